/*
 * Searches for an opponent and offers the one found in a panel. The search runs as a routine in
 * the manager, and update watches the manager's posible fields: an id there opens the panel with a
 * copy of the data. The panel either releases that match or asks to confirm it in a free slot, and
 * desafioConfirmado takes the outcome. Clearing the posible fields is what stops update from
 * opening the panel again.
 */
#include "game/match/buscarDesafioScript.h"

#include "engine/log.h"
#include "game/manager/manejadorScript.h"
#include "game/match/cuadroOponenteScript.h"
#include "game/match/fotos.h"

namespace game {

namespace {

// The slot "slot" + n of the list, or nullptr past the last one.
cuadroOponenteScript* casilla(const engine::Behaviour& quien, int n) {
    return quien.findOrNull<cuadroOponenteScript>("slot" + std::to_string(n));
}

}  // namespace

// ---- the search control -----------------------------------------------------------------------

void buscarDesafioScript::registerOperations(engine::Operations& ops) {
    ops.add("buscar", &buscarDesafioScript::buscar);
    ops.add("buscarAutomatic", &buscarDesafioScript::buscarAutomatic);
}

void buscarDesafioScript::start() {
    manejadorScript& m = elManejador(*this);
    // A match still held from an earlier visit is released first, because clearing the fields
    // loses its id.
    if (!m.partida.posibleIdTorneo.empty()) m.redLiberarTorneo(m.partida.posibleIdTorneo);
    m.limpiarPosibles();
}

void buscarDesafioScript::update() {
    // The panel comes first, so the search button is disabled in the same frame it opens.
    algoEncontro();
    actualizarBoton();
}

void buscarDesafioScript::actualizarBoton() {
    const bool panelAbierto = nuevoDesafio && nuevoDesafio->activeSelf();
    if (btnBuscar) btnBuscar->interactable = !panelAbierto && !buscando_;
}

bool buscarDesafioScript::hayAlgunoLibre() {
    QueDaAlgunoLibre = false;
    // Does not stop at the first free slot, so slotLibre ends as the last one: with 2 and 5 free
    // it holds "5". With none free it keeps its former value, and only QueDaAlgunoLibre tells.
    for (int n = 1; cuadroOponenteScript* c = casilla(*this, n); ++n)
        if (c->VerificarSiEstaLibre()) {
            slotLibre = std::to_string(n);
            QueDaAlgunoLibre = true;
        }
    return QueDaAlgunoLibre;
}

void buscarDesafioScript::buscar() {
    // One search at a time: buscando_ stays set until the running routine ends.
    if (buscando_) return;
    if (hayAlgunoLibre()) {
        startRoutine(buscarYEsperar());
        return;
    }
    engine::debugLog("No Hay nuevas partidas Libres, Deberás Borrar alguna partida");
    mostrarNoHaySlotLibres();
}

void buscarDesafioScript::buscarAutomatic() {
    if (buscando_) return;
    // Same search as buscar, but a full list is only logged, with no message on screen.
    if (hayAlgunoLibre()) startRoutine(buscarYEsperar());
    else engine::debugLog("No Hay nuevas partidas Libres, es el automatic");
}

engine::Routine buscarDesafioScript::buscarYEsperar() {
    buscando_ = true;
    // The manager's routine is awaited inside this one, so buscando_ falls only when the whole
    // search is over.
    engine::Routine busqueda = elManejador(*this).buscarOponentes(this);
    co_await std::move(busqueda);
    buscando_ = false;
}

void buscarDesafioScript::mostrarNoHaySlotLibres() {
    if (mensajeNoHaySlotLibres) mensajeNoHaySlotLibres->setActive(true);
}

void buscarDesafioScript::noHuboOponentes() {
    if (noHayOponentes) noHayOponentes->setActive(true);
}

void buscarDesafioScript::algoEncontro() {
    const EstadoPartida& p = elManejador(*this).partida;
    // An open panel is left alone, so its data cannot change under the player while he decides.
    if (p.posibleIdTorneo.empty() || !nuevoDesafio || nuevoDesafio->activeSelf()) return;
    auto& panel = nuevoDesafio->get<nuevoDesafioScript>();
    panel.avatarNumero = p.posibleAvatar;
    if (panel.nombre) panel.nombre->text = p.posibleNombre;
    // The panel keeps its own id, which is the one later confirmed.
    panel.idDesafio = p.posibleIdTorneo;
    panel.idOponente = p.posibleOponente;
    panel.nombreOponente = p.posibleNombre;
    colocarImagen(p.posibleAvatar);
    // Shown last, once filled, so the previous opponent never appears.
    nuevoDesafio->setActive(true);
}

void buscarDesafioScript::colocarImagen(const std::string& xx) {
    if (!imagencitaa) return;
    // An avatar without a photo leaves the present picture in place.
    if (const std::string* foto = fotoDeAvatar(imagenes, xx)) imagencitaa->picture = *foto;
}

// ---- the challenge panel ----------------------------------------------------------------------

void nuevoDesafioScript::registerOperations(engine::Operations& ops) {
    ops.add("Cerrar", &nuevoDesafioScript::Cerrar);
    ops.add("jugarPartidaDelOponente", &nuevoDesafioScript::jugarPartidaDelOponente);
}

void nuevoDesafioScript::Cerrar() {
    manejadorScript& m = elManejador(*this);
    // The order matters: the release needs the id that limpiarPosibles erases, and the fields must
    // be empty before the panel closes, or the next update would open it again.
    m.redLiberarTorneo(m.partida.posibleIdTorneo);
    m.limpiarPosibles();
    Cerrar2();
}

// Returns the first free slot; 0 can mean none because slots count from 1.
int nuevoDesafioScript::buscarSlotLibre() {
    for (int n = 1; cuadroOponenteScript* c = casilla(*this, n); ++n)
        if (c->VerificarSiEstaLibre()) return n;
    return 0;
}

void nuevoDesafioScript::jugarPartidaDelOponente() {
    // Both buttons stay disabled until Cerrar2, so the same challenge cannot be confirmed twice,
    // or released while its confirmation runs.
    for (engine::Button* b : {btnJugar, btnCerrar})
        if (b) b->interactable = false;
    manejadorScript& m = elManejador(*this);
    // Looked up again now, since slots may have filled after the search began.
    const int slot = buscarSlotLibre();
    if (slot == 0) {
        // Every slot took a match while the panel showed: there is no slot to play it in.
        m.redLiberarTorneo(idDesafio);
        m.limpiarPosibles();
        Cerrar2();
        if (auto* buscador = findOrNull<buscarDesafioScript>("buscadorDesafio")) buscador->mostrarNoHaySlotLibres();
        return;
    }
    startRoutine(m.redConfirmarPartida(idDesafio, std::to_string(slot), this));
}

// On refusal the panel closes and the search control shows its no-opponents message. On success
// the player is written in as side 2 of the match before the scene changes.
void nuevoDesafioScript::desafioConfirmado(bool confirmado) {
    manejadorScript& m = elManejador(*this);
    if (!confirmado) {
        Cerrar2();
        if (auto* buscador = findOrNull<buscarDesafioScript>("buscadorDesafio")) buscador->noHuboOponentes();
        return;
    }
    // The guest plays the first turn of a new match, from the first square.
    EstadoPartida& p = m.partida;
    p.M_nivel2 = "1";
    p.M_nombre2 = m.jugador.nombreUsuario;
    p.M_idPersona2 = m.jugador.idPlayer;
    p.M_puntaje2 = "0";
    p.M_avatar2 = m.jugador.avatar;
    // Level and score go in as text, like the other fields here; the host's side is not touched.
    p.M_quienjugo = m.jugador.idPlayer;
    m.limpiarPosibles();
    Cerrar2();
    loadScene(escena::Redindicadornivel);
}

void nuevoDesafioScript::Cerrar2() {
    // Must precede actualizarBoton, which reads whether the panel is active to decide if the
    // search button may be pressed.
    gameObject().setActive(false);
    if (auto* buscador = findOrNull<buscarDesafioScript>("buscadorDesafio")) buscador->actualizarBoton();
    // Ready for the next challenge shown.
    for (engine::Button* b : {btnJugar, btnCerrar})
        if (b) b->interactable = true;
}

// ---- small pieces -------------------------------------------------------------------------------

void cancelarMensajitosScript::registerOperations(engine::Operations& ops) {
    ops.add("cancelarMensajito", &cancelarMensajitosScript::cancelarMensajito);
}

void cancelarMensajitosScript::cancelarMensajito() {
    if (ocultar) ocultar->setActive(false);
}

// Placing this script in a scene is enough to set the flag when it starts; nothing here clears it.
void setearRivalidadScript::start() { elManejador(*this).partida.activarRivalidad = true; }

}  // namespace game
