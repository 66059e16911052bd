#include "game/match/dadoScript.h"

#include "engine/animator.h"
#include "engine/random.h"
#include "game/manager/manejadorScript.h"
#include "game/match/RedSonidosScript.h"
#include "game/match/tableroRed.h"
#include "net/reply.h"

namespace game {

namespace {

// A count or square of the manager plus `mas`, as text; a field that holds no number counts 0.
std::string sumar(const std::string& campo, int mas) {
    auto n = net::parseInt(campo);
    return std::to_string((n ? *n : 0) + mas);
}

}  // namespace

// ---- the die ------------------------------------------------------------------------------------

void dadoScript::start() {
    lugar_ = gameObject().localPosition;
    exposeField("Dado.ran", ran);
    exposeField("Dado.tiraDados", tiraDados);
}

void dadoScript::update() {
    if (!tiraDados) return;
    tiempoDadoGirando += deltaTime();
    // Drawn anew every frame: the spin ends on the first frame past 1 s that draws 1, and on
    // the first frame past 2 s at the latest.
    const int r = random().range(1, 3);
    if (tiempoDadoGirando < static_cast<float>(r)) aleatorioGiro();
    else frenaMuestra();
}

void dadoScript::aleatorioGiro() {
    engine::Vec3 aqui = gameObject().localPosition;
    if (engine::Vec2{towardsTarget.x, towardsTarget.y}.length() < 2) {
        // Around the die's own place, so that it never drifts off its corner.
        const engine::Vec3 p = random().insideUnitSphere();
        targetPosition = {lugar_.x + p.x * wanderRadius, lugar_.y + p.y * wanderRadius, 0};
        establecerCaraDelDado();
    }
    towardsTarget = {targetPosition.x - aqui.x, targetPosition.y - aqui.y, 0};
    const float largo = towardsTarget.length();
    if (largo <= 0.00001f) return;
    const float paso = std::min(largo, speed * deltaTime());
    gameObject().localPosition = {aqui.x + towardsTarget.x / largo * paso, aqui.y + towardsTarget.y / largo * paso, aqui.z};
}

void dadoScript::establecerCaraDelDado() {
    if (random().range(0, 2) == 0) ran = random().range(1, 7);
    else ran = ran + 1 > 6 ? 1 : ran + 1;
    if (auto* img = gameObject().getOrNull<engine::Image>(); img && static_cast<std::size_t>(ran) <= caras.size())
        img->picture = caras[static_cast<std::size_t>(ran - 1)];
}

void dadoScript::frenaMuestra() {
    tiempoDadoGirando = 0;
    tiraDados = false;
    gameObject().localPosition = lugar_;
    if (DadoGigante) {
        DadoGigante->gameObject().setActive(true);
        DadoGigante->cambiar(ran);
        if (auto* an = DadoGigante->gameObject().getOrNull<engine::Animator>()) an->play("animaDadoGigante");
        DadoGigante->startRoutine(DadoGigante->tiempoDeVida());
    }
    completarDatosManejadorYActualizarBase();
}

void dadoScript::completarDatosManejadorYActualizarBase() {
    manejadorScript& m = elManejador(*this);
    EstadoPartida& p = m.partida;
    // The new square stays in the manager: a won question sends it.
    if (p.esAnfitrion) {
        p.M_nivel1 = sumar(p.M_nivel1, ran);
        p.M_cantidadJugadas1 = sumar(p.M_cantidadJugadas1, 1);
        p.M_quienjugo = p.M_idPersona1;
        m.redActualizarJugada1SinNivel();
    } else {
        p.M_nivel2 = sumar(p.M_nivel2, ran);
        p.M_cantidadJugadas2 = sumar(p.M_cantidadJugadas2, 1);
        p.M_quienjugo = p.M_idPersona2;
        m.redActualizarJugada2SinNivel();
    }
}

// ---- the large die ------------------------------------------------------------------------------

void RedDadoGigante::cambiar(int x) {
    engine::GameObject& yo = dadoGigante ? *dadoGigante : gameObject();
    if (auto* img = yo.getOrNull<engine::Image>(); img && x >= 1 && static_cast<std::size_t>(x) <= caras.size())
        img->picture = caras[static_cast<std::size_t>(x - 1)];
    numeroCorresponde = x;
    if (sonido) sonido->efectoGigateDadoSound();
}

engine::Routine RedDadoGigante::tiempoDeVida() {
    co_await engine::wait(1.5);
    if (auto* pieza = findOrNull<RedTuPersonajeScript>("TuPersonaje")) {
        pieza->tiroCompletado = true;
        pieza->recalcularPosition();
        pieza->numeroDelDado = numeroCorresponde;
        pieza->nivelDespuesDeDados = pieza->nivelActual + pieza->numeroDelDado;
    }
    gameObject().setActive(false);
}

// ---- the die control ----------------------------------------------------------------------------

void cuadro::registerOperations(engine::Operations& ops) {
    ops.add("TiraDados", &cuadro::TiraDados);
    ops.add("habilitar", &cuadro::habilitar);
}

void cuadro::start() {
    if (auto* b = gameObject().getOrNull<engine::Button>()) b->interactable = habilitado_ && !tirado_;
}

void cuadro::habilitar() {
    habilitado_ = true;
    if (auto* b = gameObject().getOrNull<engine::Button>()) b->interactable = !tirado_;
}

void cuadro::TiraDados() {
    // Before the set-up a roll could move the opponent's square; after one, the visit's roll is made.
    if (!habilitado_ || tirado_) return;
    tirado_ = true;
    if (auto* b = gameObject().getOrNull<engine::Button>()) b->interactable = false;
    if (btnVolverLista)
        if (auto* b = btnVolverLista->getOrNull<engine::Button>()) b->interactable = false;
    if (dado) dado->tiraDados = true;
    if (sonido) sonido->TiraDadosSonido();
}

}  // namespace game
