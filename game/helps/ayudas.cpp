/*
 * Connects the helps with the level, the hidden answers and the player's stars. Level state flows
 * one way, from the keyboard's behaviour to each help found by name, and a help the scene lacks is
 * skipped. Star changes go to the manager first, are saved, and are then copied to the labels. A
 * button's lock after a use is a flag of its own, so it never overwrites what the level permits.
 */
#include "game/helps/ayudas.h"

#include <cstdio>
#include <string>

#include "engine/log.h"
#include "game/helps/EstrellitaBtnScript.h"
#include "game/helps/ayudaScript.h"
#include "game/helps/bntRelojScript.h"
#include "game/helps/bombaBtnScript.h"
#include "game/helps/estrellaScript.h"
#include "game/manager/manejadorScript.h"
#include "game/question/valorPalabraScript.h"

namespace game {

namespace {

// The bomb takes the longest, about 1.6 s until its slot opens: 0.15 + 0.15 + 0.3 + 0.4 + 0.3 +
// 0.3.
constexpr double kBloqueo = 4.0;  // seconds a button stays locked after a use: a flight is shorter

// %g keeps six significant digits and drops trailing zeros, so 1.250000 is written as 1.25.
std::string numero(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
    return b;
}

}  // namespace

void ajustarAyudas(const engine::Behaviour& teclado, bool entradaAbierta, bool tableroListo, bool terminado) {
    const bool enJuego = tableroListo && !terminado;
    if (auto* a = teclado.findOrNull<ayudaScript>("ayudaBtn")) a->permitir(entradaAbierta);
    if (auto* e = teclado.findOrNull<EstrellitaBtnScript>("EstrellitaBtn")) e->permitir(enJuego);
    if (auto* b = teclado.findOrNull<bombaBtnScript>("BombaBtn")) b->permitir(enJuego);
    if (auto* t = teclado.findOrNull<TijerasButton>("TijerasBtn")) t->permitir(enJuego);
    // The clock gets both flags apart, because a board that is not ready only disables its button,
    // while the level's end also stops the countdown.
    if (auto* r = teclado.findOrNull<bntRelojScript>("reloj")) r->estadoDelNivel(tableroListo, terminado);
}

bool hayPanelAbierto(const engine::Behaviour& quien) {
    for (const char* panel : {"PanelGanador", "PanelPerdedor", "PanelVideo", "MensajeVideoEstrellas"})
        if (quien.findOrNull(panel)) return true;
    return false;
}

std::vector<valorPalabraScript*> casillasOcultas(const engine::Behaviour& quien) {
    std::vector<valorPalabraScript*> out;
    for (engine::GameObject* o : quien.findAllWithTag("objetoPalabra")) {
        auto* v = o->getOrNull<valorPalabraScript>();
        // A slot not yet filled has no answer to open.
        if (v && !v->usada && !v->Palabras.empty() && !v->Palabras.front().empty()) out.push_back(v);
    }
    return out;
}

valorPalabraScript* casillaOcultaAlAzar(const engine::Behaviour& quien) {
    std::vector<valorPalabraScript*> ocultas = casillasOcultas(quien);
    if (ocultas.empty()) return nullptr;
    // The index is used unchecked, so the empty case must return first and the upper bound must be
    // exclusive: 3 slots need 0 to 2.
    return ocultas[static_cast<std::size_t>(quien.random().range(0, static_cast<int>(ocultas.size())))];
}

void cambiarEstrellas(const engine::Behaviour& quien, int delta, bool tambienElTarro) {
    manejadorScript& m = elManejador(quien);
    // No floor is applied: 2 stars and a delta of -5 give -3, so a caller that charges checks the
    // balance beforehand.
    m.jugador.estrellas += delta;
    m.actualizarDatosUsuario();
    mostrarEstrellas(quien, tambienElTarro);
}

void mostrarEstrellas(const engine::Behaviour& quien, bool tambienElTarro) {
    if (auto* b = quien.findOrNull<EstrellitaBtnScript>("EstrellitaBtn")) b->mostrar();
    if (!tambienElTarro) return;
    if (auto* tarro = quien.findOrNull<estrellaScript>("Estrella"))
        tarro->cambiarValor(elManejador(quien).jugador.estrellas);
}

// Changes the tint alone; whether the button reacts is decided by BotonDeAyuda.
void colorearBoton(engine::GameObject* boton, bool operable) {
    if (!boton) return;
    if (auto* img = boton->getOrNull<engine::Image>())
        img->color = operable ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 35.0f / 255.0f};
}

engine::Routine BotonDeAyuda::bloquearUnRato() {
    bloquear(true);
    co_await engine::wait(kBloqueo);
    // Unlocking recomputes interactable from both flags, so a level that ended during the wait
    // keeps the button off.
    bloquear(false);
}

void registrarVuelo(engine::Vec3 inicio, engine::Vec3 objetivo) {
    engine::debugLog("posi inicial: " + numero(inicio.x) + "," + numero(inicio.y) + "," + numero(inicio.z));
    engine::debugLog("objetivo: " + numero(objetivo.x) + "," + numero(objetivo.y));
}

}  // namespace game
