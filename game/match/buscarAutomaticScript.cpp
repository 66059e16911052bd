/*
 * Fills the match list from queries whose results land in the manager's lists. Two routines start
 * side by side: one decides whether the add-match button shows, the other lays out the match rows
 * and then, if the player has few matches, a button for a pending opponent. Each starts its query,
 * waits, and only then reads the manager's list. The row and button classes at the end just show
 * the data handed to them or read by player id.
 */
#include "game/match/buscarAutomaticScript.h"

#include <algorithm>

#include "game/manager/manejadorScript.h"
#include "game/manager/vistas.h"
#include "game/match/cuadroOponenteScript.h"

namespace game {

namespace {

// Five matches or more (a list holds 16 entries a match): no pending opponent is offered.
constexpr std::size_t kPartidasSinPendientes = 74;

}  // namespace

void buscarAutomaticScript::registerOperations(engine::Operations& ops) {
    ops.add("agregarPartida", &buscarAutomaticScript::agregarPartida);
}

void buscarAutomaticScript::start() {
    // Sent before the old matches are deleted and before any list is queried.
    elManejador(*this).enviarCierrePendiente();
    borrarPartidasViejas();
    startRoutine(miRegistroPendiente());
    startRoutine(partidasYPendientes());
}

void buscarAutomaticScript::borrarPartidasViejas() {
    listaPartidas.clear();
    elManejador(*this).RedEliminarMisPartidasViejasFuncion();
}

engine::Routine buscarAutomaticScript::miRegistroPendiente() {
    manejadorScript& m = elManejador(*this);
    // Hidden until the answer can be read, so the player cannot add a match while his pending ones
    // are unknown.
    if (btnAgregarPartida) btnAgregarPartida->setActive(false);
    startRoutine(m.redConsultarMiRegistroPendiente());
    // A fixed wait, not tied to the query's end: the list is taken as it stands after it.
    co_await engine::wait(esperaPendiente);
    // Shown only while the player has no pending match of his own.
    if (btnAgregarPartida && m.listas.listaDeMisPartidasPendiente.size() < 2) btnAgregarPartida->setActive(true);
}

engine::Routine buscarAutomaticScript::partidasYPendientes() {
    manejadorScript& m = elManejador(*this);
    startRoutine(m.RedMisPartidasMenos3DiasJugandoFuncion());
    co_await engine::wait(esperaPartidas);
    listaPartidas = m.listas.listaDeMisPartidasJugando;
    if (listaPartidas.size() >= 2) colocarPartidas();
    // Four matches make 64 entries and go on to the pending query; five make 80 and stop here.
    if (listaPartidas.size() > kPartidasSinPendientes) co_return;

    // The routine's number is kept so its end can be awaited; the fixed wait that follows is
    // therefore a minimum, and a slow query extends it.
    const std::uint64_t consulta = startRoutine(m.RedConsultarContrincantePendienteMenos2MinFuncion());
    co_await engine::wait(esperaPartidas);
    // The list the button reads is this query's, not one left by an earlier visit.
    co_await engine::waitUntil([this, consulta] { return !routineRunning(consulta); });
    colocarNuevaPartidasAAceptar();
}

void buscarAutomaticScript::colocarPartidas() {
    // Rows of an earlier layout go first, so laying out again does not double them.
    for (engine::GameObject* f : findAllWithTag("btnPartidaRed")) destroy(*f);
    const std::size_t n = VistaPartida::cuantas(listaPartidas);
    // The content holds every row, the first at its top; the view shows it from the top.
    float alto = altoDeFila * static_cast<float>(n);
    if (contenido) {
        // Never shorter than the view, so a few rows still start at its top instead of floating in
        // its middle.
        if (desplazable) alto = std::max(alto, desplazable->gameObject().size.y);
        contenido->size.y = alto;
    }
    for (VistaPartida fila : filas<VistaPartida>(listaPartidas)) {
        // Positions count from the content's centre. Three rows of 60 make it 180 high, with rows
        // at 60, 0 and -60; in a view 400 high the first row moves up to 170.
        const float y = alto / 2 - altoDeFila * (static_cast<float>(fila.fila()) + 0.5f);
        engine::GameObject& row = instantiate(btnPartida, contenido ? contenido : &gameObject(), {0, y, 0}, {}, {1, 1, 0});
        row.setActive(true);
        row.get<btnPartidasRedScript>().colocarvaloresAPartidaRed(fila.partida(), "abierto");
    }
    if (desplazable) desplazable->normalizedPosition.y = 1;
}

void buscarAutomaticScript::colocarNuevaPartidasAAceptar() {
    for (engine::GameObject* b : findAllWithTag("btnNuevaPartida")) destroy(*b);
    listaPartidasPreJugando = elManejador(*this).listas.listaContrincantePendiente;
    // Too short a list, or one without a single match, leaves no button, the old one being already
    // gone.
    if (listaPartidasPreJugando.size() <= 2 || VistaPartida::cuantas(listaPartidasPreJugando) == 0) return;
    engine::GameObject* lugar = lugarNuevoOponente ? lugarNuevoOponente : &gameObject();
    engine::GameObject& boton = instantiate(btnNuevoOponente, lugar, {0, 0, 0}, {}, {1, 1, 0});
    boton.setActive(true);
    // Only the first pending match gets a button, and only once its host's data are read.
    const net::Partida primera = VistaPartida(listaPartidasPreJugando, 0).partida();
    // The button must exist before its script can read the host's data, so a failed read removes
    // it again.
    if (!boton.get<btnNuievaPartidaScript>().cargarPreJugadaOponente(primera.jugador1solicita)) destroy(boton);
}

void buscarAutomaticScript::agregarPartida() {
    // Slots are found by name from slot1 up to the first missing number, so a gap in the numbering
    // would hide the slots after it. With no free slot nothing happens.
    for (int n = 1; auto* c = findOrNull<cuadroOponenteScript>("slot" + std::to_string(n)); ++n)
        if (c->VerificarSiEstaLibre()) {
            c->GrabarNuevaPArtida();
            return;
        }
}

// ---- a match row --------------------------------------------------------------------------------

void btnPartidasRedScript::colocarvaloresAPartidaRed(const net::Partida& p, const std::string& estado) {
    // Skips labels the row's template does not have.
    auto poner = [](engine::Text* t, const std::string& v) {
        if (t) t->text = v;
    };
    poner(txt_id, p.id);
    poner(txt_jugador1, p.jugador1solicita);
    poner(txt_jugador2, p.jugador2recibe);
    poner(txt_estado, estado);
    poner(txt_cerradoPor, p.quienjugo);
    poner(txt_puntaje1, p.jugador1puntaje);
    poner(txt_pntaje2, p.jugador2puntaje);
    poner(txt_nombre1, p.nombre1);
    poner(txt_nombre2, p.nombre2);
    poner(txt_nivel1, p.jugador1nivel);
    poner(txt_nivel2, p.jugador2nivel);
    poner(txt_ganador, "");
}

// ---- the new-opponent button ---------------------------------------------------------------------

bool btnNuievaPartidaScript::cargarPreJugadaOponente(const std::string& idPlayer) {
    // Emptied before the read, so a failure leaves no data of a previous player behind.
    listado.clear();
    auto datos = elManejador(*this).consultarDatosDePlayer(idPlayer);
    if (!datos) return false;
    // Walks the member pointers of DatoPlayer, so the list follows the order in which membersOf
    // gives them.
    for (const auto& miembro : net::membersOf<net::DatoPlayer>()) listado.push_back((*datos).*miembro.field);
    if (nombre) nombre->text = datos->nombre;
    if (moneditas) moneditas->text = datos->puntaje;
    return true;
}

}  // namespace game
