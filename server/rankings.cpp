// Rankings: higher score first, ties by id, players without a name left out. Every answer comes
// from the ranking index: on SQLite a walk of it in memory (a rank, neighbours, the best), on
// PostgreSQL its bucket rows (a rank) or a short walk of the score index (neighbours, the best).
#include <algorithm>

#include "server/endpoint.h"
#include "server/services.h"
#include "server/storage/player_store.h"

namespace server {

namespace {

using ranking::Ranked;

// Also the length of the list in lasMejores, so a change here moves all three tables.
constexpr int kFixedNeighbours = 3;   // the fixed-row table: 3 above, 3 below, the best 3
constexpr int kBestList = 4;          // "Las Mejores 4 posiciones"
constexpr int kScrollNeighbours = 5;  // the scrolling list: 5 above, 5 below
// Limits opponents and random players together, not each group.
constexpr int kFriends = 5;

std::string num(std::int64_t n) { return std::to_string(n); }

// Keeps the order of list: the reply has no sorting step of its own, so callers must pass the rows
// in the order the client should see.
template <class Record, class Make>
std::vector<Row> rowsOf(const std::vector<Ranked>& list, Make&& make) {
    std::vector<Row> rows;
    for (const Ranked& r : list) rows.push_back(rowOf(make(r)));
    return rows;
}

// A player for whom positionOf finds no place gets an empty list, not an error.
Outcome posicion(Request& req) {
    TRY_ASSIGN(std::optional<ranking::Position> p, ranking::positionOf(req.db(), req.text("usuario")));
    if (!p) return std::vector<Row>{};
    return std::vector<Row>{rowOf(net::posicionPErsonaje{
        .posicion = num(p->rank), .nombre = p->nombre, .puntaje = num(p->puntaje), .avatar = p->avatar})};
}

// Neighbours of the "puntaje" in the form, placed around the sender when the secret names one.
Result<std::vector<Ranked>> neighbours(Request& req, bool up, int limit) {
    // The sender is optional, and without one the score alone decides the place. The score passed
    // on is the one in the form, even when the sender is known.
    TRY_ASSIGN(std::optional<std::string> sender, req.sender());
    std::int32_t score = req.integer("puntaje");
    return up ? ranking::above(req.db(), score, sender, limit) : ranking::below(req.db(), score, sender, limit);
}

// Keeps the nearest-first order: for a score of 50 with 60, 70 and 90 above it, the rows are 60,
// 70, 90.
Outcome arriba(Request& req) {
    TRY_ASSIGN(std::vector<Ranked> list, neighbours(req, true, kFixedNeighbours));
    return rowsOf<net::posicionArriba>(list, [](const Ranked& r) {
        return net::posicionArriba{.nombre = r.nombre, .puntaje = num(r.puntaje), .avatar = r.avatar};
    });
}

// Going down, nearest first is also rank order: below 50 the rows might be 40, 30, 10.
Outcome abajo(Request& req) {
    TRY_ASSIGN(std::vector<Ranked> list, neighbours(req, false, kFixedNeighbours));
    return rowsOf<net::posicionAbajo>(list, [](const Ranked& r) {
        return net::posicionAbajo{.nombre = r.nombre, .puntaje = num(r.puntaje), .avatar = r.avatar};
    });
}

// Reads no form field, so the reply does not depend on who asks. The rows carry no rank; their
// order is the ranking.
Outcome lasMejores(Request& req) {
    TRY_ASSIGN(std::vector<Ranked> list, ranking::top(req.db(), kFixedNeighbours));
    return rowsOf<net::ListMejor>(list, [](const Ranked& r) {
        return net::ListMejor{.nombre = r.nombre, .puntaje = num(r.puntaje)};
    });
}

// Shared by the three table endpoints below, so a member added here appears in each of them.
net::PosicionTabla tabla(const Ranked& r) {
    return net::PosicionTabla{.nombre = r.nombre, .puntaje = num(r.puntaje), .usuario = r.usuario};
}

Outcome mejores(Request& req) {
    TRY_ASSIGN(std::vector<Ranked> list, ranking::top(req.db(), kBestList));
    return rowsOf<net::PosicionTabla>(list, tabla);
}

// The limit is applied before the reversal, so these are the five nearest players and not the five
// best. Neighbours found as 60, 70, 90 are served as 90, 70, 60.
Outcome listaArriba(Request& req) {
    TRY_ASSIGN(std::vector<Ranked> list, neighbours(req, true, kScrollNeighbours));
    std::reverse(list.begin(), list.end());  // rank order: the nearest comes last
    return rowsOf<net::PosicionTabla>(list, tabla);
}

// Needs no reversal, because the nearest player below is also the next in rank.
Outcome listaAbajo(Request& req) {
    TRY_ASSIGN(std::vector<Ranked> list, neighbours(req, false, kScrollNeighbours));
    return rowsOf<net::PosicionTabla>(list, tabla);
}

// Recent opponents come first and random named players fill the rest: with two opponents found,
// randomNamed is asked for three. listed starts with the player and grows with each opponent
// added, and it goes to randomNamed as the players to leave out.
Outcome amigosYContrincantes(Request& req) {
    std::string me(req.text("idplayer"));
    std::vector<std::string> listed{me};
    std::vector<Row> rows;
    // recentOpponents may be unset; the whole list then comes from randomNamed.
    if (req.services().recentOpponents) {
        TRY_ASSIGN(std::vector<std::string> opponents, req.services().recentOpponents(req.db(), me, kFriends));
        for (const std::string& id : opponents) {
            // Skips the player and an opponent met more than once. An opponent without a player
            // record is passed over below, and its place is left to a random player.
            if (std::find(listed.begin(), listed.end(), id) != listed.end()) continue;
            TRY_ASSIGN(std::optional<players::Player> p, players::find(req.db(), id));
            if (!p) continue;
            rows.push_back(rowOf(net::AmigoYEnemigo{.usuario = id, .nombre = p->nombre}));
            listed.push_back(id);
            if (static_cast<int>(rows.size()) == kFriends) return rows;
        }
    }
    // The loop returns once five rows are full, so at most four are held here and the number asked
    // for is from 1 to 5.
    TRY_ASSIGN(std::vector<players::Player> others,
               players::randomNamed(req.db(), req.random(), kFriends - static_cast<int>(rows.size()), listed));
    for (const players::Player& p : others) rows.push_back(rowOf(net::AmigoYEnemigo{.usuario = p.usuario, .nombre = p.nombre}));
    return rows;
}

}  // namespace

// The four endpoints that declare "puntaje" are the ones whose handlers go through neighbours,
// which reads it as an integer. As with the question endpoints, replies must name the record the
// handler builds.
std::vector<Endpoint> rankingEndpoints() {
    return {
        define("posicionPersonaje.php", "the player's 1-based rank").replies<net::posicionPErsonaje>().handle(posicion),
        define("posicionesPersonajesDeArriba.php", "up to 3 players ranked just above a score, nearest first")
            .integers({"puntaje"})
            .replies<net::posicionArriba>()
            .handle(arriba),
        define("posicionesPersonajeDeAbajo.php", "up to 3 players ranked just below a score, nearest first")
            .integers({"puntaje"})
            .replies<net::posicionAbajo>()
            .handle(abajo),
        define("posicionesLasMejores.php", "the best 3").replies<net::ListMejor>().handle(lasMejores),
        define("buscarMejoresPosiciones.php", "the best 4").replies<net::PosicionTabla>().handle(mejores),
        define("buscarPosicionesArriba11042022.php", "the 5 players ranked just above a score, in rank order")
            .integers({"puntaje"})
            .replies<net::PosicionTabla>()
            .handle(listaArriba),
        define("buscarPosicionesAbajo11042022.php", "the 5 players ranked just below a score, in rank order")
            .integers({"puntaje"})
            .replies<net::PosicionTabla>()
            .handle(listaAbajo),
        define("obtenerAmigosyContrincantes.php", "up to 5 others: latest match opponents first, then random players")
            .replies<net::AmigoYEnemigo>()
            .handle(amigosYContrincantes),
    };
}

}  // namespace server
