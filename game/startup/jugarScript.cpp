/*
 * Takes the player from the start screen into the menus. jugar() launches secuenciaDeInicio, which
 * starts two download routines and then polls the manager's lists. The lists' sizes, not the end
 * of the downloads, let it go on, which is how jugarSinConexion can release it with the kept copy.
 * The name buttons store the typed name in the manager and save it before they change scene; the
 * other menu buttons just load one.
 */
#include "game/startup/jugarScript.h"

#include "engine/ui.h"
#include "game/manager/manejadorScript.h"

namespace game {

void jugarScript::registerOperations(engine::Operations& ops) {
    ops.add("jugar", &jugarScript::jugar);
    ops.add("soundButton", &jugarScript::soundButton);
    ops.add("desdeAvatarAIndicadorNivel", &jugarScript::desdeAvatarAIndicadorNivel);
    ops.add("FuncionDesdeAvatar", &jugarScript::FuncionDesdeAvatar);
    ops.add("volverDePosiciones2", &jugarScript::volverDePosiciones2);
    ops.add("jugar3", &jugarScript::jugar3);
    ops.add("volverDePosiciones", &jugarScript::volverDePosiciones);
    ops.add("cambiarNombre", &jugarScript::cambiarNombre);
    ops.add("volverAYaExistenombre", &jugarScript::volverAYaExistenombre);
    ops.add("irAPosiciones", &jugarScript::irAPosiciones);
    ops.add("IRaMultiplayer", &jugarScript::IRaMultiplayer);
    ops.add("CreaTusPreguntas", &jugarScript::CreaTusPreguntas);
    ops.add("irASeleccionarAvatar", &jugarScript::irASeleccionarAvatar);
    ops.add("jugarSinConexion", &jugarScript::jugarSinConexion);
}

void jugarScript::apagarBoton() {
    if (auto* b = gameObject().getOrNull<engine::Button>()) b->interactable = false;
}

// ---- start-up ---------------------------------------------------------------------------------

void jugarScript::jugar() {
    // enMarcha_ is not cleared again, so one object runs the sequence at most once and a second
    // press cannot start another pair of downloads.
    if (enMarcha_) return;
    enMarcha_ = true;
    apagarBoton();
    if (Loading) Loading->setActive(true);
    // The button named btnJugar may sit on another object, so it is switched off as well as this
    // object's own.
    if (auto* b = findOrNull<engine::Button>("btnJugar")) b->interactable = false;
    startRoutine(secuenciaDeInicio());
}

engine::Routine jugarScript::secuenciaDeInicio() {
    manejadorScript& m = elManejador(*this);
    // Both downloads run side by side, as this screen's routines.
    startRoutine(descargar(true));
    startRoutine(descargar(false));
    while (m.listas.listaDePreguntas.size() < 2) co_await engine::wait(0.01);
    while (m.listas.listaDeRespuestas.size() <= 1) co_await engine::wait(0.01);
    // Reached with at least two questions and two answers; two questions and one answer would
    // still wait. An earlier failed attempt may have left the notice and the button up, so both
    // go.
    if (aviso) aviso->setActive(false);
    if (btnSinConexion) btnSinConexion->setActive(false);
    co_await engine::wait(0.5);
    m.verificarSiExiste();
}

engine::Routine jugarScript::descargar(bool preguntas) {
    manejadorScript& m = elManejador(*this);
    for (;;) {
        if (preguntas) co_await m.ObtenerTodasLasPreguntas();
        else co_await m.ObtenerTodasLasRespuestas();
        // The state is read after the attempt has finished. Only Hecha ends the loop; filled lists
        // alone do not, so retries can go on behind the kept copy.
        if ((preguntas ? m.estadoPreguntas() : m.estadoRespuestas()) == manejadorScript::Descarga::Hecha) co_return;
        mostrarAviso();
        co_await engine::wait(kReintentoSegundos);
    }
}

void jugarScript::mostrarAviso() {
    manejadorScript& m = elManejador(*this);
    // Once the lists are filled (from the kept copy) the start goes on: no notice then.
    if (m.listas.listaDePreguntas.size() >= 2 && m.listas.listaDeRespuestas.size() > 1) return;
    if (aviso) aviso->setActive(true);
    // The notice shows on failure in any case, but the button needs a kept copy to offer.
    if (btnSinConexion && m.hayCopiaGuardada()) btnSinConexion->setActive(true);
}

void jugarScript::jugarSinConexion() {
    manejadorScript& m = elManejador(*this);
    // On failure the button stays for another try. On success the waiting secuenciaDeInicio sees
    // the filled lists and hides the notice itself.
    if (!m.usarCopiaGuardada()) return;
    if (btnSinConexion) btnSinConexion->setActive(false);
}

void jugarScript::soundButton() {
    if (casetera) casetera->play(_bntSonido);
}

// ---- names ------------------------------------------------------------------------------------

void jugarScript::desdeAvatarAIndicadorNivel() {
    auto* campo = findOrNull<engine::InputField>("InputField");
    // An empty name stops here, before the button goes off, so the player can type one and press
    // again.
    if (!campo || campo->text().empty()) return;
    soundButton();
    apagarBoton();
    // The button is already off, so a second press during the delay cannot queue another call.
    invoke("FuncionDesdeAvatar", 0.3);
}

void jugarScript::FuncionDesdeAvatar() {
    manejadorScript& m = elManejador(*this);
    // The name as it reads now, at the end of the delay.
    m.jugador.nombreUsuario = find<engine::InputField>("InputField").text();
    m.actualizarDatosUsuario();
    loadScene(escena::indicadornivel2);
}

void jugarScript::volverDePosiciones2() {
    auto* campo = findOrNull<engine::InputField>("InputField");
    if (!campo || campo->text().empty()) return;
    manejadorScript& m = elManejador(*this);
    m.jugador.nombreUsuario = campo->text();
    // The new name has to be in the manager before this save, and the save is called before the
    // scene changes.
    m.actualizarDatosUsuario();
    loadScene(escena::yaExisteNombre);
}

// ---- moves between screens ------------------------------------------------------------------

void jugarScript::jugar3() { loadScene(escena::indicadornivel2); }
void jugarScript::volverDePosiciones() { loadScene(escena::indicadornivel2); }
void jugarScript::cambiarNombre() { loadScene(escena::nombre); }
void jugarScript::volverAYaExistenombre() { loadScene(escena::yaExisteNombre); }
void jugarScript::irAPosiciones() { loadScene(escena::tablaPosiciones); }
void jugarScript::IRaMultiplayer() { loadScene(escena::RedBuscarOponente); }
void jugarScript::CreaTusPreguntas() {
    // Written before the load, so the next screen finds it false.
    elManejador(*this).traspaso.preguntaDesdeMapa = false;
    loadScene(escena::hazTuPregunta);
}
void jugarScript::irASeleccionarAvatar() { loadScene(escena::seleccionAvatar); }

}  // namespace game
