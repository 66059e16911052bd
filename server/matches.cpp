// Online matches: the offer, the search that holds a challenge for one searcher, the start of a
// match, its turns and its end, and the reads of the match list.
//
// A match goes Offered -> (Held) -> In play -> Closed or Won; a withdrawn offer is deleted (Free
// again). Held is an offered match with a holder: the search holds what it answers in the same
// transaction, so two searchers never get the same challenge; RedBloquearTorneo then only
// confirms (and renews) the hold. A hold lapses after matches::kHoldLapseMs.
//
// Refusals, with nothing changed: 404 when the match does not exist, 403 when the sender is not
// the player the script needs (the holder, a player of the match, the player of that side), 409
// when the match is not in a state that allows the change or the move is out of turn.
#include "server/endpoint.h"
#include "server/storage/match_store.h"

namespace server {

namespace {

using matches::Match;
namespace st = matches::state;

std::vector<Row> none() { return {}; }

Outcome done(Result<void> r) {
    TRY(r);
    return none();
}

Refusal noMatch() { return Refusal{404, "no such match"}; }
Refusal notOpen() { return Refusal{409, "the challenge is no longer open"}; }
Refusal notInPlay() { return Refusal{409, "the match is not in play"}; }
Refusal lapsed() { return Refusal{409, "the hold has lapsed"}; }
Refusal notHolder() { return Refusal{403, "the challenge is not held by this player"}; }
Refusal notPlayer() { return Refusal{403, "the sender is not a player of this match"}; }

// The player the bearer secret proved (the dispatcher has checked it on every changing script).
Result<std::string> senderOf(Request& req) {
    TRY_ASSIGN(std::optional<std::string> s, req.sender());
    if (!s) return failure("a signed script ran without a sender");
    return std::move(*s);
}

// Runs decide on the locked match that the id field names, with the sender; 404 when there is none.
template <class Decide>
Outcome onMatch(Request& req, std::string_view idField, Decide&& decide) {
    TRY_ASSIGN(std::string sender, senderOf(req));
    TRY_ASSIGN(std::optional<Match> m, matches::lock(req.db(), req.integer(idField)));
    if (!m) return noMatch();
    return decide(*m, sender);
}

Row existe(bool yes) { return rowOf(net::Eexiste{.existe = yes ? "1" : "0"}); }

// ---- offers, search, hold, start ----

Outcome grabarRegistro(Request& req) {
    return done(matches::offer(req.db(), req.text("jugador1solicita"), req.integer("posicion1"), req.text("avatar1"),
                               req.text("nombre1"), req.now()));
}

Outcome solicitudEnviada(Request& req) {
    TRY_ASSIGN(std::int64_t n, matches::openOffers(req.db(), req.text("jugador1solicita"), req.integer("posicion1")));
    return std::vector<Row>{rowOf(net::Eexiste{.existe = std::to_string(n)})};
}

Outcome cancelarSolicitud(Request& req) {
    return done(matches::withdraw(req.db(), req.text("jugador1solicita"), req.integer("posicion1")));
}

Outcome buscarContrincante(Request& req) {
    TRY_ASSIGN(std::optional<net::Oponente> found,
               matches::searchAndHold(req.db(), req.text("jugador1solicita"), req.now()));
    std::vector<Row> rows;
    if (found) rows.push_back(rowOf(*found));
    return rows;
}

Outcome bloquearTorneo(Request& req) {
    return onMatch(req, "id", [&](const Match& m, const std::string& sender) -> Outcome {
        if (m.heldBy(sender, req.now())) return done(matches::renewHold(req.db(), m.id, req.now()));
        // Sent right after the search and never awaited, it may come after the confirmation.
        if (m.state == st::kPlaying && m.guest == sender) return none();
        if (m.state == st::kOffered && m.holder == sender) return lapsed();
        return notHolder();
    });
}

Outcome liberarTorneo(Request& req) {
    return onMatch(req, "M_idTorneo", [&](const Match& m, const std::string& sender) -> Outcome {
        if (m.state != st::kOffered || m.holder != sender) return notHolder();
        return done(matches::release(req.db(), m.id));
    });
}

Outcome verificarAbierto(Request& req) {
    TRY_ASSIGN(std::optional<Match> m, matches::find(req.db(), req.integer("id")));
    return std::vector<Row>{existe(m && m->state == st::kOffered)};
}

Outcome confirmarPartida(Request& req) {
    return onMatch(req, "idDesafio", [&](const Match& m, const std::string& guest) -> Outcome {
        if (m.state != st::kOffered) {
            if (m.participant(guest)) return notOpen();  // a second confirmation: still one guest
            return notHolder();
        }
        if (m.holder != guest) return notHolder();
        if (!m.heldBy(guest, req.now())) return lapsed();
        return done(matches::start(req.db(), m.id, guest, req.text("avatar2"), req.text("nombre2"), req.integer("posicion2"),
                                   req.now()));
    });
}

// ---- in play ----

// One handler for the four turn updates: a side (1 host, 2 guest) and whether it is the square of
// a won question or the roll itself. The turn rule is the one RedDevolverSiYaJugo.php reports: a
// side rolls when its player did not play last, or when the square of his last roll came (a won
// question goes on with another roll); the square comes once for a roll that waits for it.
Handler turno(int side, bool withSquare) {
    return [side, withSquare](Request& req) -> Outcome {
        return onMatch(req, "M_idTorneo", [&](const Match& m, const std::string& player) -> Outcome {
            if (!m.participant(player)) return notPlayer();
            if (m.player(side) != player) return Refusal{403, "this side of the match is the other player's"};
            if (m.state != st::kPlaying) return notInPlay();
            std::string n = std::to_string(side);
            std::int32_t rolls = req.integer("M_cantidadJugadas" + n);
            if (withSquare) {
                if (m.lastRoll(side) != matches::roll::kOpen)
                    return Refusal{409, "no roll of this player waits for its square"};
                return done(matches::recordSquare(req.db(), m.id, side, rolls, req.integer("M_nivel" + n), req.now()));
            }
            if (m.quienjugo == player && m.lastRoll(side) != matches::roll::kWon)
                return Refusal{409, "not this player's turn: he played last and did not win his roll"};
            return done(matches::recordRoll(req.db(), m.id, side, rolls, player, req.now()));
        });
    };
}

Outcome cerrarPartida(Request& req) {
    return onMatch(req, "M_idTorneo", [&](const Match& m, const std::string& player) -> Outcome {
        if (!m.participant(player)) return notPlayer();
        if (m.state != st::kPlaying) return notInPlay();
        return done(matches::close(req.db(), m.id));
    });
}

Outcome cerrarYPonerGanador(Request& req) {
    return onMatch(req, "M_idTorneo", [&](const Match& m, const std::string& winner) -> Outcome {
        if (!m.participant(winner)) return notPlayer();
        if (m.state != st::kPlaying) return notInPlay();
        return done(matches::win(req.db(), m.id, winner));
    });
}

Outcome devolverSiYaJugo(Request& req) {
    TRY_ASSIGN(std::optional<Match> m, matches::find(req.db(), req.integer("id")));
    return std::vector<Row>{existe(m && m->quienjugo == req.text("quienjugo"))};
}

Outcome eliminarViejas(Request& req) {
    return done(matches::deleteIdle(req.db(), req.text("jugador1solicita"), req.now() - matches::kPlayWindowMs));
}

// ---- reads ----

template <class Record>
Outcome one(Result<std::optional<Record>> r) {
    TRY(r);
    std::vector<Row> rows;
    if (*r) rows.push_back(rowOf(**r));
    return rows;
}

Outcome many(Result<std::vector<net::Partida>> r) {
    TRY(r);
    std::vector<Row> rows;
    for (const net::Partida& p : *r) rows.push_back(rowOf(p));
    return rows;
}

Outcome datosTorneo(Request& req) { return one(matches::record(req.db(), req.integer("idDesafio"))); }

Outcome anfitrion(Request& req) {
    TRY_ASSIGN(std::optional<net::Desafioo> d, matches::record(req.db(), req.integer("idDesafio")));
    std::vector<Row> rows;
    if (d) rows.push_back(rowOf(net::recordAs<net::Anfitrioon>(*d)));
    return rows;
}

Outcome datosJugador1(Request& req) {
    return one(matches::inSlot(req.db(), 1, req.text("jugador1solicita"), req.integer("posicion1")));
}

Outcome datosJugador2(Request& req) {
    return one(matches::inSlot(req.db(), 2, req.text("jugador2recibe"), req.integer("posicion2")));
}

Outcome misPartidasJugando(Request& req) {
    return many(matches::playingSince(req.db(), req.text("jugador1solicita"), req.now() - matches::kPlayWindowMs));
}

}  // namespace

std::vector<Endpoint> matchEndpoints() {
    return {
        define("RedGrabarRegistro.php", "offers a challenge from the host at a slot (once while it is open)")
            .integers({"posicion1"})
            .field("avatar1", Field::ShownText)
            .field("nombre1", Field::ShownText)
            .signedBy("jugador1solicita")
            .handle(grabarRegistro),
        define("RedObtenerSolicitudEnviada.php", "the number of the host's open challenges at a slot")
            .field("jugador1solicita", Field::PlayerId)
            .integers({"posicion1"})
            .replies<net::Eexiste>()
            .handle(solicitudEnviada),
        define("RedCancelarMiSolicitud.php", "withdraws the host's challenge at a slot that nobody has confirmed")
            .integers({"posicion1"})
            .signedBy("jugador1solicita")
            .handle(cancelarSolicitud),
        define("RedBuscarContrincante.php", "the oldest free challenge of another player, held for the searcher")
            .signedBy("jugador1solicita")
            .replies<net::Oponente>()
            .handle(buscarContrincante),
        define("RedBloquearTorneo.php", "confirms the sender's hold of a challenge")
            .integers({"id"})
            .signedByAnyPlayer()
            .handle(bloquearTorneo),
        define("RedLiberarTorneo.php", "releases the sender's hold of a challenge")
            .integers({"M_idTorneo"})
            .signedByAnyPlayer()
            .handle(liberarTorneo),
        define("RedVerificarABIERTO.php", "\"1\" while the challenge is offered or held, else \"0\"")
            .integers({"id"})
            .replies<net::Eexiste>()
            .handle(verificarAbierto),
        define("RedConfirmarPartida.php", "the holder plays the challenge: a match in play with that guest")
            .integers({"idDesafio", "posicion2"})
            .field("avatar2", Field::ShownText)
            .field("nombre2", Field::ShownText)
            .signedBy("jugador2recibe")
            .handle(confirmarPartida),
        define("RedObtenerDatosTorneo.php", "one match by id").integers({"idDesafio"}).replies<net::Desafioo>().handle(datosTorneo),
        define("RedObtenerDatosJugador1.php", "the match in play in that slot of the host's list")
            .field("jugador1solicita", Field::PlayerId)
            .integers({"posicion1"})
            .replies<net::Desafioo>()
            .handle(datosJugador1),
        define("RedObtenerDatosJugador2.php", "the match in play in that slot of the guest's list")
            .field("jugador2recibe", Field::PlayerId)
            .integers({"posicion2"})
            .replies<net::Desafioo>()
            .handle(datosJugador2),
        define("RedObtenerAnfitrion.php", "both players and both squares of one match")
            .integers({"idDesafio"})
            .replies<net::Anfitrioon>()
            .handle(anfitrion),
        define("RedActualizarJugada1SinLevel.php", "the host's roll count and the last player")
            .integers({"M_cantidadJugadas1", "M_idTorneo"})
            .signedBy("M_quienjugo")
            .handle(turno(1, false)),
        define("RedActualizarJugada2SinLevel.php", "the guest's roll count and the last player")
            .integers({"M_cantidadJugadas2", "M_idTorneo"})
            .signedBy("M_quienjugo")
            .handle(turno(2, false)),
        define("RedactualizarJugada1.php", "the host's square, roll count and the last player")
            .integers({"M_nivel1", "M_cantidadJugadas1", "M_idTorneo"})
            .signedBy("M_quienjugo")
            .handle(turno(1, true)),
        define("RedActualizarJugada2.php", "the guest's square, roll count and the last player")
            .integers({"M_nivel2", "M_cantidadJugadas2", "M_idTorneo"})
            .signedBy("M_quienjugo")
            .handle(turno(2, true)),
        define("RedDevolverSiYaJugo.php", "\"1\" while that player is the last to have played, else \"0\"")
            .field("quienjugo", Field::PlayerId)
            .integers({"id"})
            .replies<net::Eexiste>()
            .handle(devolverSiYaJugo),
        define("RedCerrarPartida.php", "a player of the match closes it").integers({"M_idTorneo"}).signedByAnyPlayer().handle(cerrarPartida),
        define("RedCerrarTorneoYPonerGanador.php", "closes the match with the sender as winner")
            .integers({"M_idTorneo"})
            .signedBy("idganador")
            .handle(cerrarYPonerGanador),
        define("redEliminarMisPartidasViejas092022.php", "deletes the player's matches with no move for three days")
            .signedBy("jugador1solicita")
            .handle(eliminarViejas),
        define("redMisPartidasMenos3DiasJugando.php", "the player's matches in play with a move in the last three days")
            .field("jugador1solicita", Field::PlayerId)
            .replies<net::Partida>()
            .handle(misPartidasJugando),
    };
}

Result<std::vector<std::string>> recentOpponents(sql::Connection& db, std::string_view player, int limit) {
    return matches::recentOpponents(db, player, limit);
}

}  // namespace server
