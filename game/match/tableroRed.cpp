/*
 * Prepares the match board from the stored squares of both players, walks the player's piece after
 * a throw and then opens the question screen. The set-up reads the match, sets the padlocks,
 * places both pieces and then enables the die; the piece's own start-up routine waits for its
 * colocado flag. The walk runs in update once tiroCompletado is set and compares nivelActual with
 * nivelDespuesDeDados to know when to stop. The auto-scroll reads the same nivelActual, so it
 * depends on the set-up having written it.
 */
#include "game/match/tableroRed.h"

#include <algorithm>

#include "engine/log.h"
#include "game/manager/manejadorScript.h"
#include "game/map/contenedorLevelScript.h"
#include "game/match/RedSonidosScript.h"
#include "game/match/dadoScript.h"
#include "game/match/fotos.h"
#include "net/reply.h"

namespace game {

namespace {

// The background of a board below square 80: (119, 155, 255).
constexpr engine::Color kFondoTablero{0.46666667f, 0.60784316f, 1, 1};
constexpr int kSinFondo = 80;

// A square field of the manager as a number; 0 when it holds none.
int casillaDe(const std::string& nivel) {
    auto n = net::parseInt(nivel);
    return n ? *n : 0;
}

// A piece's figure shows once the piece stands on its square.
void mostrarFigura(engine::GameObject& pieza) {
    for (engine::GameObject* hijo : pieza.children()) hijo->setActive(true);
}

}  // namespace

contenedorLevelScript* casillaDelTablero(const engine::Behaviour& quien, int n) {
    return quien.findOrNull<contenedorLevelScript>("Image" + std::to_string(n));
}

// ---- set-up -------------------------------------------------------------------------------------

void redMuestraNivelScript::registerOperations(engine::Operations& ops) {
    ops.add("volverALista", &redMuestraNivelScript::volverALista);
}

void redMuestraNivelScript::start() { startRoutine(verificadorDeNivel()); }

engine::Routine redMuestraNivelScript::verificadorDeNivel() {
    co_await engine::wait(0.5);
    manejadorScript& m = elManejador(*this);
    bool leido = false;
    // Pauses between two reads but not after the last. With the defaults of 3 reads and 0.5 s, an
    // unreadable match adds two pauses, 1 s in all, before the notice.
    for (int intento = 1; intento <= intentosDeAnfitrion && !leido; ++intento) {
        leido = m.RedObtenerAnfitrion();
        if (!leido && intento < intentosDeAnfitrion) co_await engine::wait(pausaDeAnfitrion);
    }
    if (!leido) {
        // No match to play: the notice, then the list; the die never turns on.
        if (aviso) aviso->setActive(true);
        co_await engine::wait(esperaAviso);
        loadScene(escena::RedBuscarOponente);
        co_return;
    }
    const int a = casillaDe(m.partida.esAnfitrion ? m.partida.M_nivel1 : m.partida.M_nivel2);
    auto* pieza = player ? player->getOrNull<RedTuPersonajeScript>() : nullptr;
    if (pieza) pieza->nivelActual = a;
    // From square 80 up, the background, star count, square numbers and padlocks are left as they
    // were.
    if (a < kSinFondo) {
        if (fondo) fondo->color = kFondoTablero;
        m.traspaso.estrellasNecesarias = 3;
        for (int i = 1; i <= kCasillasDelTablero; ++i) {
            contenedorLevelScript* c = casillaDelTablero(*this, i);
            if (!c) break;  // the set-up stops at the first missing square
            c->levelcito = i;
            // With the piece on square 5, squares 1 to 5 lose their padlock and 6 onward show it.
            if (c->bloqued) c->bloqued->setActive(a < i);
        }
    }
    // The order matters: the pieces are placed first, then colocado releases the parentar routine,
    // and the die comes last so that no throw starts from a square not yet read.
    posicionarPErsonajes();
    listo_ = true;
    if (pieza) pieza->colocado = true;
    if (dado) dado->habilitar();
}

void redMuestraNivelScript::posicionarPErsonajes() {
    const EstadoPartida& p = elManejador(*this).partida;
    const int a = casillaDe(p.esAnfitrion ? p.M_nivel1 : p.M_nivel2);
    const int b = casillaDe(p.esAnfitrion ? p.M_nivel2 : p.M_nivel1);
    // A square with no object leaves its piece where it was (and unseen).
    if (contenedorLevelScript* c = casillaDelTablero(*this, a); c && player) {
        player->setWorldPosition(c->gameObject().worldPosition());
        if (auto* pieza = player->getOrNull<RedTuPersonajeScript>()) pieza->sobreCasilla(a);
        mostrarFigura(*player);
    }
    if (contenedorLevelScript* c = casillaDelTablero(*this, b); c && oponente) {
        oponente->setWorldPosition(c->gameObject().worldPosition());
        engine::GameObject* padre = c->bloqued ? c->bloqued->parent() : &c->gameObject();
        if (padre) oponente->setParent(padre, true);
        mostrarFigura(*oponente);
    }
}

void redMuestraNivelScript::volverALista() { loadScene(escena::RedBuscarOponente); }

// ---- the player's piece -------------------------------------------------------------------------

void RedTuPersonajeScript::registerOperations(engine::Operations& ops) {
    ops.add("recalcularPosition", &RedTuPersonajeScript::recalcularPosition);
    ops.add("calcularNuevaPosicion", &RedTuPersonajeScript::calcularNuevaPosicion);
}

void RedTuPersonajeScript::start() {
    exposeField("TuPersonaje.nivelActual", nivelActual);
    exposeField("TuPersonaje.nivelDespuesDeDados", nivelDespuesDeDados);
    exposeField("TuPersonaje.tiroCompletado", tiroCompletado);
    startRoutine(parentar());
}

void RedTuPersonajeScript::sobreCasilla(int n) {
    contenedorLevelScript* c = casillaDelTablero(*this, n);
    if (!c) return;
    engine::GameObject* padre = c->bloqued ? c->bloqued->parent() : &c->gameObject();
    if (padre) gameObject().setParent(padre, true);
}

engine::Routine RedTuPersonajeScript::parentar() {
    co_await engine::wait(0.6);
    // Once the set-up has read the square, however long its reads took.
    co_await engine::waitUntil([this] { return colocado; });
    // During a walk cambiaParent attaches the piece, so the starting square must not claim it
    // back.
    if (!tiroCompletado) sobreCasilla(nivelActual);
}

void RedTuPersonajeScript::update() {
    if (tiroCompletado) camina();
}

// While a walk runs, nivelActual names the square the current hop heads for. With the counter at 6
// and a goal of 9 the piece hops to 6, 7 and 8; the last landing raises the counter to 9 and the
// next frame stops, with the piece on 8.
void RedTuPersonajeScript::camina() {
    // tiroCompletado stays set after the arrival, so without this flag each later frame would
    // report the landing and start aJugaar again.
    if (llego_) return;
    // The second test drops the rest of a throw that runs past the board: with a last square of 76
    // the counter stops at 77 even if the goal is 80.
    if (nivelActual >= nivelDespuesDeDados || nivelActual - 1 >= numeroNivelMasAltoExistente) {
        llego_ = true;
        manejadorScript& m = elManejador(*this);
        // The counter runs one ahead: the piece stands on nivelActual - 1.
        m.partida.RedLlegoALaFinal = nivelActual >= numeroNivelMasAltoExistente;
        if (contenedorLevelScript* c = casillaDelTablero(*this, nivelActual - 1)) c->personajeCayoEnEsteCuadradito();
        time = 0;
        engine::debugLog("A Jugaar");
        startRoutine(aJugaar());
        return;
    }
    if (time == 0 && anim) anim->play("saltar");  // a hop begins
    time += deltaTime();
    // The piece moves while time is below tiempo1, then rests until time passes tiempo2. Setting
    // time back to 0 is what makes the next frame start a new hop.
    if (time < tiempo1) avanzar();
    if (time > tiempo2) {
        if (sonido) sonido->fichaSaltaFuncionSound();
        recalcularPosition();
        time = 0;
    }
}

void RedTuPersonajeScript::avanzar() {
    // The square is read afresh every step: the board may scroll under the piece.
    if (contenedorLevelScript* c = casillaDelTablero(*this, objetivo_)) targetPosition = c->gameObject().worldPosition();
    targetPosition.z = 0;
    const engine::Vec3 aqui = gameObject().worldPosition();
    towardsTarget = {targetPosition.x - aqui.x, targetPosition.y - aqui.y, 0};
    // The piece keeps its own depth. A hop covers about speed * tiempo1 units at most, so squares
    // further apart than that leave the piece short of its target when the hop ends.
    gameObject().setWorldPosition(engine::stepTowards(aqui, {targetPosition.x, targetPosition.y, aqui.z}, speed * deltaTime()));
}

void RedTuPersonajeScript::recalcularPosition() {
    ++nivelActual;
    if (contenedorLevelScript* c = casillaDelTablero(*this, nivelActual)) {
        objetivo_ = nivelActual;
        targetPosition = c->gameObject().worldPosition();
        targetPosition.z = 0;
    } else if (nivelActual <= numeroNivelMasAltoExistente) {
        // A square missing inside the board: the walk ends where the piece stands.
        engine::debugLog("no hay casilla " + std::to_string(nivelActual) + " en el tablero");
        // Setting the goal to the counter makes camina stop on its next frame: if square 41 is
        // missing, both are 41 and the piece stays on 40.
        nivelDespuesDeDados = nivelActual;
    }
    startRoutine(cambiaParent(nivelActual));
}

// cuadri is fixed when the hop begins, but nivelActual is read after the delay. Once the counter
// has reached the goal it names a square beyond the landing, and the piece is not attached there.
engine::Routine RedTuPersonajeScript::cambiaParent(int cuadri) {
    co_await engine::wait(0.5);
    if (nivelActual < nivelDespuesDeDados && nivelActual != numeroNivelMasAltoExistente) sobreCasilla(cuadri);
}

// The sum uses nivelActual as it stands at the call, so whether the counter already runs one ahead
// shifts the landing by one square.
void RedTuPersonajeScript::calcularNuevaPosicion() { nivelDespuesDeDados = nivelActual + numeroDelDado; }

engine::Routine RedTuPersonajeScript::aJugaar() {
    co_await engine::wait(1);
    loadScene(escena::RedJuego);
}

// ---- names and pictures -------------------------------------------------------------------------

void fotoJugadorScript::start() {
    const EstadoPartida& p = elManejador(*this).partida;
    _avatar1 = p.M_avatar1;
    _avatar2 = p.M_avatar2;
    // Both avatar numbers are copied before this test, so a later ponerImagen call has them
    // whatever numero is.
    if (numero != 1 && numero != 2) return;
    if (NombreJugadorTXT) NombreJugadorTXT->text = numero == 1 ? p.M_nombre1 : p.M_nombre2;
    ponerImagen(numero);
}

void fotoJugadorScript::ponerImagen(int x) {
    if (!imagen || (x != 1 && x != 2)) return;
    if (const std::string* foto = fotoDeAvatar(sprites, x == 1 ? _avatar1 : _avatar2)) imagen->picture = *foto;
}

// ---- the intro ----------------------------------------------------------------------------------

void logoJugadoresScript::registerOperations(engine::Operations& ops) {
    ops.add("desactivar", &logoJugadoresScript::desactivar);
}

void logoJugadoresScript::start() {
    if (!elManejador(*this).partida.activarRivalidad) {
        // No intro and no board music.
        gameObject().setActive(false);
        return;
    }
    if (personaje1) personaje1->play("empieza1");
    if (personaje2) personaje2->play("empieza2");
    if (musica) musica->empiezaBatallaa();
    startRoutine(desactivar());
}

engine::Routine logoJugadoresScript::desactivar() {
    co_await engine::wait(duracion);
    if (musica) musica->primerNivel();
    gameObject().setActive(false);
}

// ---- the auto-scroll ----------------------------------------------------------------------------

void RedCentrarObjetoScrollScript::start() {
    if (miniPanel) miniPanel->setActive(true);
    startRoutine(AutoScroll(Panel, empieza, 2));
}

engine::Routine RedCentrarObjetoScrollScript::AutoScroll(engine::ScrollView* scrollRect, float starPosition,
                                                         float duration) {
    // The square is read after this delay because the set-up writes nivelActual no earlier than
    // 0.5 s after the board opens.
    co_await engine::wait(1.5);
    float t = 0;
    nivelActual1 = script1 ? static_cast<float>(script1->nivelActual) : 0;
    // Square 38 with a nivelMaximo of 76 gives 0.5; a nivelMaximo of 0 gives 0 and avoids the
    // division.
    const float objetivo = nivelMaximo > 0 ? nivelActual1 / static_cast<float>(nivelMaximo) : 0;
    termina = objetivo;
    while (t < 1) {
        t += deltaTime() / duration;
        // The movement is linear: from 0 to 0.5 over 2 s, the position after 1 s is 0.25. The
        // clamp makes the last frame, where t may pass 1, end on the target.
        if (scrollRect) scrollRect->normalizedPosition.y = starPosition + std::clamp(t, 0.0f, 1.0f) * (objetivo - starPosition);
        co_await engine::nextFrame();
    }
}

}  // namespace game
