// Pending matches: the quick way to a match, beside the slot offers. A host announces a pending
// match and renews it while he waits; other players see it for two minutes after the last renewal;
// one of them takes it (pre-playing), and either player then starts it (playing: a match in play
// like any other) or puts it back to pending (the guest left).
//
// What the forms leave open, as this server reads them:
//   - "jugador1solicita" names the player who sends the request, whose secret must come with it:
//     the host on creating it, the player who takes it on pre-playing, either of its two players
//     on starting it or putting it back. "nombre1" is that sender's name (on pre-playing it
//     becomes the guest's name, nombre2).
//   - "idpartida" is the pending match's id, as the two pending lists answer it, except on creating
//     one, where there is no id yet: there it is the slot of the host's list that the match takes
//     once it is in play (posicion1).
//   - A host has at most one pending or pre-playing match at a time; creating another while it is
//     live does nothing, creating one after it lapsed makes it afresh.
#include "server/endpoint.h"
#include "server/storage/match_store.h"

namespace server {

namespace {

using matches::Match;
namespace st = matches::state;

// At most this many pending matches of others in one reply; the match list shows the first.
constexpr int kPendingListed = 50;

Outcome done(Result<void> r) {
    TRY(r);
    return std::vector<Row>{};
}

Outcome many(Result<std::vector<net::Partida>> r) {
    TRY(r);
    std::vector<Row> rows;
    for (const net::Partida& p : *r) rows.push_back(rowOf(p));
    return rows;
}

bool live(const Match& m, std::int64_t now) { return now - m.movedMs < matches::kPendingWindowMs; }

Refusal notPlayer() { return Refusal{403, "the sender is not a player of this match"}; }
Refusal notPreplaying() { return Refusal{409, "the match is not pre-playing"}; }

template <class Decide>
Outcome onMatch(Request& req, Decide&& decide) {
    TRY_ASSIGN(std::optional<std::string> sender, req.sender());
    if (!sender) return failure("a signed script ran without a sender");
    TRY_ASSIGN(std::optional<Match> m, matches::lock(req.db(), req.integer("idpartida")));
    if (!m) return Refusal{404, "no such match"};
    return decide(*m, *sender);
}

Outcome crear(Request& req) {
    return done(matches::createPending(req.db(), req.text("jugador1solicita"), req.integer("idpartida"), req.text("nombre1"),
                                       req.now()));
}

Outcome renovar(Request& req) {
    return onMatch(req, [&](const Match& m, const std::string& sender) -> Outcome {
        if (!m.participant(sender)) return notPlayer();
        if (m.state != st::kPending && m.state != st::kPreplaying) return Refusal{409, "the match is not pending"};
        return done(matches::renewPending(req.db(), m.id, req.now()));
    });
}

Outcome prejugando(Request& req) {
    return onMatch(req, [&](const Match& m, const std::string& guest) -> Outcome {
        if (m.host == guest) return Refusal{409, "a player cannot take his own pending match"};
        if (m.state != st::kPending || !live(m, req.now())) return Refusal{409, "the pending match is no longer offered"};
        return done(matches::take(req.db(), m.id, guest, req.text("nombre1"), req.now()));
    });
}

Outcome aJugando(Request& req) {
    return onMatch(req, [&](const Match& m, const std::string& sender) -> Outcome {
        if (!m.participant(sender)) return notPlayer();
        if (m.state != st::kPreplaying) return notPreplaying();
        return done(matches::play(req.db(), m.id, req.now()));
    });
}

Outcome aPendiente(Request& req) {
    return onMatch(req, [&](const Match& m, const std::string& sender) -> Outcome {
        if (!m.participant(sender)) return notPlayer();
        if (m.state != st::kPreplaying) return notPreplaying();
        return done(matches::untake(req.db(), m.id, req.now()));
    });
}

Outcome pendientesDeOtros(Request& req) {
    return many(matches::pendingOfOthers(req.db(), req.text("jugador1solicita"), req.now() - matches::kPendingWindowMs,
                                         kPendingListed));
}

Outcome miPendiente(Request& req) {
    return many(matches::ownPending(req.db(), req.text("jugador1solicita"), req.now() - matches::kPendingWindowMs));
}

}  // namespace

std::vector<Endpoint> pendingMatchEndpoints() {
    return {
        define("redCrearPartidaPendiente.php", "the host's pending match (idpartida: his slot for it once in play)")
            .integers({"idpartida"})
            .field("nombre1", Field::ShownText)
            .signedBy("jugador1solicita")
            .handle(crear),
        define("redActualizarFechaDePendiente.php", "renews a pending or pre-playing match's time")
            .integers({"idpartida"})
            .signedByAnyPlayer()
            .handle(renovar),
        define("redActualizarPartidaPrejugando092022.php", "the sender takes another player's pending match")
            .integers({"idpartida"})
            .field("nombre1", Field::ShownText)
            .signedBy("jugador1solicita")
            .handle(prejugando),
        define("redActualizarPartidaPrejugandoAJugando.php", "a player of a pre-playing match starts it")
            .integers({"idpartida"})
            .signedBy("jugador1solicita")
            .handle(aJugando),
        define("redActualizarPartidaAPendiente.php", "a player of a pre-playing match puts it back to pending")
            .integers({"idpartida"})
            .signedBy("jugador1solicita")
            .handle(aPendiente),
        define("redConsultarContrincantePendienteMenos2Min.php", "other players' pending matches renewed in the last two minutes")
            .field("jugador1solicita", Field::PlayerId)
            .replies<net::Partida>()
            .handle(pendientesDeOtros),
        define("redConsultarMiRegistroPendiente.php", "the player's own live pending or pre-playing match")
            .field("jugador1solicita", Field::PlayerId)
            .replies<net::Partida>()
            .handle(miPendiente),
    };
}

}  // namespace server
