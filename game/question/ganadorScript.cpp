/*
 * Runs the win panel from encender(): strikes become stars, the stars are credited, and two
 * independent routines start, one sounding the stars and one handling the board's coins. Stars,
 * and coins when the panel pays them, are in the manager's jugador before pagar() saves. The
 * flying coins only show what was already credited. The other operations leave the panel by
 * loading another scene.
 */
#include "game/question/ganadorScript.h"

#include <algorithm>
#include <limits>

#include "engine/animator.h"
#include "engine/sound.h"
#include "engine/ui.h"
#include "game/manager/manejadorScript.h"
#include "game/question/efectos.h"
#include "game/question/letraScript.h"
#include "game/question/valorPalabraScript.h"

namespace game {

int estrellasPorFallos(int fallos) {
    switch (fallos) {
        case 0: return 3;
        case 1: return 2;
        case 2: return 1;
        default: return 0;
    }
}

// The addition itself is made in 64 bits, so a balance of 2147483647 plus 5 gives 2147483647
// instead of wrapping round.
int sumaAcotada(std::int64_t a, std::int64_t b) {
    const std::int64_t s = a + b;
    return static_cast<int>(std::clamp<std::int64_t>(s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int monedasDelTablero(const std::vector<engine::GameObject*>& casillas) {
    std::int64_t suma = 0;
    for (const engine::GameObject* o : casillas) {
        const auto* v = o->getOrNull<valorPalabraScript>();
        // Tagged objects without the slot script are passed over, as are the opponent's finds.
        if (!v || v->descubiertaPorOponente) continue;
        int puntos = 0;
        if (valorLegible(v->valor, puntos)) suma += puntos;
    }
    return sumaAcotada(0, suma);
}

namespace {

std::string_view quedaAbierta(int i) { return i == 2 ? "GquedaAbierta" : "quedaAbierta"; }
std::string_view vaHacia(int i) {
    return i == 0 ? "vaHaciaEstrella" : i == 1 ? "vaHaciaEstrella2" : "vaHaciaEstrella3";
}

// Text that is not a readable number counts as 0, so the coin counter then goes on from 1.
int entero(const std::string& s) {
    int v = 0;
    return valorLegible(s, v) ? v : 0;
}

}  // namespace

void ganadorScript::registerOperations(engine::Operations& ops) {
    ops.add("encender", &ganadorScript::encender);
    ops.add("siguienteNivelActualizado", &ganadorScript::siguienteNivelActualizado);
    ops.add("volverInicio", &ganadorScript::volverInicio);
    ops.add("RedContinuarGAnaste", &ganadorScript::RedContinuarGAnaste);
    ops.add("RedVolver", &ganadorScript::RedVolver);
}

void ganadorScript::encender() {
    manejadorScript& m = elManejador(*this);
    mostradas_.clear();
    if (auto* teclado = findOrNull<letraScript>("btnEnviar")) {
        const int estrellas = estrellasPorFallos(teclado->palabrasIncorrectas);
        engine::GameObject* todas[3] = {estrella1, estrella2, estrella3};
        for (int i = 0; i < estrellas; ++i) {
            engine::GameObject* e = todas[i];
            // A star object missing from the panel is not shown, but it still counts in the stars
            // credited below.
            if (!e) continue;
            e->setActive(true);
            if (auto* an = e->getOrNull<engine::Animator>()) an->play(i == 2 ? "Gabre" : "abre");
            mostradas_.push_back(e);
        }
        // Added before pagar() starts, so that its save includes the stars.
        m.jugador.estrellas += estrellas;
    }
    startRoutine(secuenciaEstrellas());
    efecto(*this, "ganoPartida");
    efecto(*this, "Gana2");
    if (txtEstrellas) txtEstrellas->get<engine::Text>().text = std::to_string(m.jugador.estrellas);
    startRoutine(pagar());
    m.traspaso.terminaLos60Niveles = m.jugador.level % 60 == 0;
}

engine::Routine ganadorScript::secuenciaEstrellas() {
    co_await engine::wait(0.01);
    engine::GameObject* todas[3] = {estrella1, estrella2, estrella3};
    animEstrellas_.clear();
    // Kept parallel to mostradas_: index k means the same star in both, with an empty reference
    // for a star that has no animator.
    for (engine::GameObject* e : mostradas_) animEstrellas_.emplace_back(e->getOrNull<engine::Animator>());
    // The waits' conditions capture only `this` and numbers: what a condition captures must be
    // trivially copyable inside a co_await.
    for (std::size_t k = 0; k < animEstrellas_.size(); ++k) {
        engine::GameObject* e = mostradas_[k];
        // The state names depend on the star's place in the panel, not on its place among those
        // shown: if estrella1 is not set, k = 0 is estrella2 and i is 1.
        const int i = static_cast<int>(std::find(todas, todas + 3, e) - todas);
        if (animEstrellas_[k]) {
            co_await engine::waitUntil([this, k, i] {
                auto* an = animEstrellas_[k].get();
                // An animator that has gone ends the wait; otherwise the sequence would hang here.
                return !an || an->isInState(quedaAbierta(i));
            });
            // The next condition also holds before the flight state has begun, so without this
            // pause it could pass at once and the sound would come early.
            co_await engine::wait(0.03);
            co_await engine::waitUntil([this, k, i] {
                auto* an = animEstrellas_[k].get();
                return !an || !an->isInState(vaHacia(i));
            });
        }
        if (auto* sonido = e->getOrNull<engine::SoundSource>()) sonido->play();
    }
}

engine::Routine ganadorScript::pagar() {
    manejadorScript& m = elManejador(*this);
    const int monedas = monedasDelTablero(findAllWithTag("objetoPalabra"));
    // When the points were paid as they were found, the total is only displayed, and the save
    // keeps the stars.
    if (!pagaElTablero) {
        if (txtPuntaje) txtPuntaje->get<engine::Text>().text = std::to_string(monedas);
        m.actualizarDatosUsuario();
        co_return;
    }
    m.traspaso.pasoNivel = true;
    m.traspaso.monedasGanadas = monedas;
    co_await engine::nextFrame();
    // The whole sum is credited at once, before the animation, and clamped so that a large balance
    // cannot overflow.
    m.jugador.puntaje = sumaAcotada(m.jugador.puntaje, monedas);
    // Everything the win gives is in the manager now: keep it, so that leaving the panel by
    // any way (back, closing the game) loses nothing.
    m.actualizarDatosUsuario();
    engine::Text* contador = txtPuntaje ? &txtPuntaje->get<engine::Text>() : nullptr;
    // Display only: for 40 coins the counter goes up 40 times, one flying coin each, while the
    // balance stays as it is.
    for (int c = 0; c < monedas; ++c) {
        co_await engine::wait(0.01);
        if (contador) contador->text = std::to_string(entero(contador->text) + 1);
        instantiate(moneditasVerdes, &gameObject(), {}, {}, {1, 1, 0}).setActive(true);
    }
}

void ganadorScript::siguienteNivelActualizado() {
    if (engine::GameObject* admob = findOrNull("admob")) admob->sendMessage("DestroyBanner");
    // Disabled before the scene change, so a second press cannot repeat the save and the load.
    if (buton) buton->get<engine::Button>().interactable = false;
    elManejador(*this).actualizarDatosUsuario();
    loadScene(escena::tablaPosiciones);
}

void ganadorScript::volverInicio() {
    if (butonVolver) butonVolver->get<engine::Button>().interactable = false;
    loadScene(escena::Login);
}

void ganadorScript::RedContinuarGAnaste() {
    if (buton) buton->get<engine::Button>().interactable = false;
    manejadorScript& m = elManejador(*this);
    // The match result goes into the manager before the side's update is called; host and guest
    // each have their own.
    m.RedactualizarModoNormal();
    // Called by name: a manager without the side updates sends none.
    m.call(m.partida.esAnfitrion ? "redActualizarJugada1" : "redActualizarJugada2");
    loadScene(escena::Redindicadornivel);
}

void ganadorScript::RedVolver() {
    if (butonVolver) butonVolver->get<engine::Button>().interactable = false;
    loadScene(escena::RedBuscarOponente);
}

}  // namespace game
