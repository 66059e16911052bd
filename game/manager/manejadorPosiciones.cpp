// The manager's leaderboard operations: the scrolling list's three fetches, each for one visit
// of the leaderboard, the friends-and-rivals list, and the fixed-row table.
#include <algorithm>

#include "engine/log.h"
#include "game/manager/manejadorScript.h"
#include "game/manager/pantallas.h"
#include "game/manager/vistas.h"
#include "net/api.h"
#include "net/reply.h"

namespace game {

namespace {

// Each fetch sends its request through red(), suspends in esperarRespuesta, lets leer turn the
// request into rows or an error, and stores the result in `listas` or `tabla`. The scrolling
// fetches share a visit number: nuevaVisitaDePosiciones must run before them, a reply from an
// older visit is dropped, and listaTerminada tells when a list is settled for a given visit. The
// fixed table runs as one chain in posiciones: the player's own row, the neighbours found by its
// points, the merge in organizarPosiciones, the drawing, and at the end the best three.
constexpr int kFilasTablaFija = 10;
// The fixed table begins at row 1, 2 or 3 for those ranks; any later rank begins at row 4,
// below the best three.
constexpr int kFilaDespuesDeLosMejores = 4;
constexpr int kMejoresTres = 3;

// A finished read as `Listado`, or why it is not one: a request that failed, never came back
// in time or whose text is not such a reply.
template <class Listado>
net::Result<Listado> leer(const net::Request& peticion) {
    // Tested first because esperarRespuesta can also return at its deadline, with the request
    // still running and no result to read.
    if (!peticion.done()) return base::failure("no reply in time");
    if (!peticion.error().empty()) return base::failure(peticion.error());
    return net::read<Listado>(peticion.text());
}

// The rows of a finished read appended to `lista`; a read that failed leaves one empty row of
// `entradas` in their place, and its reason in the debug log under `cual`.
template <class Listado>
void anotarFilas(std::vector<std::string>& lista, const net::Request& peticion, std::size_t entradas,
                 const char* cual) {
    auto leido = leer<Listado>(peticion);
    if (leido) {
        net::appendRows(lista, *leido);
    } else {
        engine::debugLog(std::string("no se pudo leer la lista de ") + cual + ": " + leido.error().message);
        // A list is flat, one string per entry, so an empty row is `entradas` empty strings: with
        // 4 entries per row, a failed read adds 4.
        lista.insert(lista.end(), entradas, std::string());
    }
}

}  // namespace

// Looks at the request once per frame and returns either when it is done or when limiteDeEspera
// has passed, without saying which; leer makes that distinction afterwards. It holds a bare
// pointer, so the request must outlive the wait: the callers keep it as a local and co_await this
// routine.
engine::Routine manejadorScript::esperarRespuesta(const net::Request* peticion) {
    const double hasta = time() + limiteDeEspera;
    while (!peticion->done() && time() < hasta) co_await engine::nextFrame();
}

// ---- the scrolling list -------------------------------------------------------------------

int manejadorScript::nuevaVisitaDePosiciones() {
    listas.listaDeLasPosicionesMejores.clear();
    listas.listaDeLasPosicionesArriba.clear();
    listas.listaDeLasPosicionesAbajo.clear();
    // Raising the number makes every scrolling fetch still in flight stale. A fetch copies the
    // number when it starts, so one started before this call counts for the old visit and its
    // reply is discarded.
    return ++tabla.visitaPosiciones;
}

// The mark is the visit's number and not a flag, so nothing has to be reset between visits: a list
// finished in visit 3 holds 3, and when visit 4 asks, 3 == 4 is false until its own fetch ends.
void manejadorScript::terminarLista(ListaDePosiciones lista, int visita) {
    switch (lista) {
        case ListaDePosiciones::Mejores: tabla.mejoresTerminadas = visita; break;
        case ListaDePosiciones::Arriba: tabla.arribaTerminadas = visita; break;
        case ListaDePosiciones::Abajo: tabla.abajoTerminadas = visita; break;
    }
}

// True means the fetch of that visit has ended, not that it brought rows: a failed read is marked
// as finished too.
bool manejadorScript::listaTerminada(ListaDePosiciones lista, int visita) const {
    switch (lista) {
        case ListaDePosiciones::Mejores: return tabla.mejoresTerminadas == visita;
        case ListaDePosiciones::Arriba: return tabla.arribaTerminadas == visita;
        case ListaDePosiciones::Abajo: return tabla.abajoTerminadas == visita;
    }
    return false;
}

engine::Routine manejadorScript::generarListaDeMejoresPosiciones() {
    // Copied before the wait, because the member may have moved on by the time the reply arrives.
    const int visita = tabla.visitaPosiciones;
    net::Request peticion = red().buscarMejoresPosiciones();
    co_await esperarRespuesta(&peticion);
    if (visita != tabla.visitaPosiciones) co_return;  // a later visit has begun: not its reply
    auto leido = leer<net::ListadoDePosicionesEnTabla>(peticion);
    if (leido) {
        // Emptied again although the visit began empty: a second fetch within the same visit then
        // replaces the rows instead of doubling them.
        listas.listaDeLasPosicionesMejores.clear();
        net::appendRows(listas.listaDeLasPosicionesMejores, *leido);
    } else {
        engine::debugLog("no se pudo leer la lista de los mejores: " + leido.error().message);
    }
    // Reached after a failure as well, so whoever polls listaTerminada stops waiting. Unlike the
    // lists above and below, this one gets no blank row then and stays empty.
    terminarLista(ListaDePosiciones::Mejores, visita);
}

engine::Routine manejadorScript::generarListaDeArribaPosiciones() {
    const int visita = tabla.visitaPosiciones;
    net::Request peticion = red().buscarPosicionesArriba11042022(jugador.puntaje);
    co_await esperarRespuesta(&peticion);
    // Must come before the clear and before terminarLista: a late reply would otherwise wipe the
    // rows of the newer visit and overwrite its mark with an older number.
    if (visita != tabla.visitaPosiciones) co_return;
    listas.listaDeLasPosicionesArriba.clear();
    anotarFilas<net::ListadoDePosicionesEnTabla>(listas.listaDeLasPosicionesArriba, peticion, VistaPosicion::kEntradas,
                                                 "arriba");
    terminarLista(ListaDePosiciones::Arriba, visita);
}

// Works like generarListaDeArribaPosiciones, with the player's points at the moment of sending as
// the key of the search.
engine::Routine manejadorScript::generarListaDeAbajoPosiciones() {
    const int visita = tabla.visitaPosiciones;
    net::Request peticion = red().buscarPosicionesAbajo11042022(jugador.puntaje);
    co_await esperarRespuesta(&peticion);
    if (visita != tabla.visitaPosiciones) co_return;
    listas.listaDeLasPosicionesAbajo.clear();
    anotarFilas<net::ListadoDePosicionesEnTabla>(listas.listaDeLasPosicionesAbajo, peticion, VistaPosicion::kEntradas,
                                                 "abajo");
    terminarLista(ListaDePosiciones::Abajo, visita);
}

engine::Routine manejadorScript::devolverSeisPersonasAlAzar() {
    // This list belongs to no visit and has no finished mark; it is empty from here until the wait
    // ends, then holds the rows or one blank row.
    listas.listaDeAmighosYEnemigos.clear();
    net::Request peticion = red().obtenerAmigosyContrincantes(jugador.idPlayer);
    co_await esperarRespuesta(&peticion);
    anotarFilas<net::ListadoDeAmigosYEnemigos>(listas.listaDeAmighosYEnemigos, peticion, VistaAmigo::kEntradas,
                                               "amigos y contrincantes");
}

// ---- the fixed-row table ------------------------------------------------------------------

engine::Routine manejadorScript::posiciones(tablaFijaDePosiciones* tablaFija) {
    EstadoTabla& t = tabla;
    net::Request propia = red().posicionPersonaje(jugador.idPlayer);
    co_await esperarRespuesta(&propia);
    auto fila = leer<net::ListadoPosicionPersonaje>(propia);
    // The order of the tests matters: the list can be looked at only if the read succeeded, and
    // front() needs a row. The rank must be a number because organizarPosiciones computes the
    // neighbours' ranks from it.
    if (!fila || fila->list.empty() || !net::parseInt(fila->list.front().posicion)) {
        engine::debugLog("no se pudo leer la posición del jugador: " +
                         (fila ? std::string("sin un número de posición") : fila.error().message));
        co_return;  // the table stays unfilled
    }
    const net::posicionPErsonaje& yo = fila->list.front();
    // Stored before the next two requests, which both take the player's points from here to find
    // the neighbours.
    t.posicionPersonajeNumero = yo.posicion;
    t.posicionPersonajeUsuario = yo.nombre;
    t.posicionPersonajePuntaje = yo.puntaje;
    t.posicionPeronajeAvatar = yo.avatar;

    // A side that cannot be read stays as it was.
    net::Request arriba = red().posicionesPersonajesDeArriba(t.posicionPersonajePuntaje);
    co_await esperarRespuesta(&arriba);
    if (auto leido = leer<net::ListadoPosicionArriba>(arriba)) {
        // Name, points and avatar are parallel columns, where index k is one player in all three;
        // they are cleared and filled together.
        t.nombreArriba.clear();
        t.puntajeArriba.clear();
        t.avatarArriba.clear();
        for (const net::posicionArriba& a : leido->list) {
            t.nombreArriba.push_back(a.nombre);
            t.puntajeArriba.push_back(a.puntaje);
            t.avatarArriba.push_back(a.avatar);
        }
    }
    net::Request abajo = red().posicionesPersonajeDeAbajo(t.posicionPersonajePuntaje);
    co_await esperarRespuesta(&abajo);
    if (auto leido = leer<net::ListadoPosicionAbajo>(abajo)) {
        t.nombreAbajo.clear();
        t.puntajeAbajo.clear();
        t.avatarAbajo.clear();
        for (const net::posicionAbajo& a : leido->list) {
            t.nombreAbajo.push_back(a.nombre);
            t.puntajeAbajo.push_back(a.puntaje);
            t.avatarAbajo.push_back(a.avatar);
        }
    }
    // The merge comes before the drawing, which reads only the merged columns and the copy of the
    // player's rank.
    organizarPosiciones();
    completarListadoPosicion(tablaFija);
    co_await lasMejores3Posiciones(tablaFija);
}

// Rebuilds the four posi columns as one run of consecutive ranks around the player. With rank 7,
// three players above and two below, the rows are numbered 4, 5, 6, 7, 8, 9: for k = 2 the first
// is 7 - 2 - 1 = 4, and the last is 7 + 1 + 1 = 9.
void manejadorScript::organizarPosiciones() {
    EstadoTabla& t = tabla;
    t.posiNumero.clear();
    t.posiNombre.clear();
    t.posiPuntaje.clear();
    t.posiAvatar.clear();
    const auto leido = net::parseInt(t.posicionPersonajeNumero);
    if (!leido) return;  // no rank, no table
    const int rango = *leido;
    // The shortest column sets the count, so an index k is valid in all three even if their
    // lengths differ.
    const std::size_t arriba = std::min({t.nombreArriba.size(), t.puntajeArriba.size(), t.avatarArriba.size()});
    const std::size_t abajo = std::min({t.nombreAbajo.size(), t.puntajeAbajo.size(), t.avatarAbajo.size()});
    auto poner = [&t](std::string numero, const std::string& nombre, const std::string& puntaje,
                      const std::string& avatar) {
        t.posiNumero.push_back(std::move(numero));
        t.posiNombre.push_back(nombre);
        t.posiPuntaje.push_back(puntaje);
        t.posiAvatar.push_back(avatar);
    };
    // The reply above comes nearest first: the table shows it farthest first.
    for (std::size_t k = arriba; k-- > 0;)
        poner(std::to_string(rango - static_cast<int>(k) - 1), t.nombreArriba[k], t.puntajeArriba[k], t.avatarArriba[k]);
    poner(t.posicionPersonajeNumero, t.posicionPersonajeUsuario, t.posicionPersonajePuntaje, t.posicionPeronajeAvatar);
    // completarListadoPosicion compares each row's number with this copy to find the player's own
    // row.
    t.copiaPosicion = t.posicionPersonajeNumero;
    for (std::size_t k = 0; k < abajo; ++k)
        poner(std::to_string(rango + static_cast<int>(k) + 1), t.nombreAbajo[k], t.puntajeAbajo[k], t.avatarAbajo[k]);
}

void manejadorScript::completarListadoPosicion(tablaFijaDePosiciones* tablaFija) {
    const EstadoTabla& t = tabla;
    // The columns are empty when organizarPosiciones found no readable rank.
    if (!tablaFija || t.posiNumero.empty()) return;
    const std::string& primero = t.posiNumero.front();
    int inicio = kFilaDespuesDeLosMejores;
    // The first merged rank picks the starting row: "2" starts at row 2, while "5" matches none of
    // the three and leaves the start at row 4.
    for (int r = 1; r <= kMejoresTres; ++r)
        if (primero == std::to_string(r)) inicio = r;
    for (std::size_t i = 0; i < t.posiNumero.size(); ++i) {
        const int fila = inicio + static_cast<int>(i);
        // Rows that do not fit are dropped from the low end: a block starting at row 4 shows at
        // most seven, rows 4 to 10.
        if (fila > kFilasTablaFija) break;
        tablaFija->mostrarFila(fila,
                               net::posicionPErsonaje{.posicion = t.posiNumero[i],
                                                      .nombre = t.posiNombre[i],
                                                      .puntaje = t.posiPuntaje[i],
                                                      .avatar = t.posiAvatar[i]},
                               t.posiNumero[i] == t.copiaPosicion);
    }
}

engine::Routine manejadorScript::lasMejores3Posiciones(tablaFijaDePosiciones* tablaFija) {
    net::Request peticion = red().posicionesLasMejores();
    co_await esperarRespuesta(&peticion);
    auto leido = leer<net::ListadoMejores>(peticion);
    // A failed read draws nothing, so the rows keep what completarListadoPosicion or an earlier
    // call put there.
    if (!leido) {
        engine::debugLog("no se pudo leer la lista de los tres mejores: " + leido.error().message);
        co_return;
    }
    // Fewer than three: the rows past the reply keep their texts.
    const std::size_t n = std::min<std::size_t>(leido->list.size(), kMejoresTres);
    for (std::size_t i = 0; i < n; ++i) tablaFija->mostrarMejor(static_cast<int>(i) + 1, leido->list[i]);
}

}  // namespace game
