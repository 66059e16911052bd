/*
 * Pays a random prize of stars, bombs and scissors into the player's data and plays the show
 * around it. start() launches one sequence, which draws and pays the prize before the pictures
 * fly, because the flights read the counts that the payment leaves in the gana fields. Labels and
 * confetti run as routines of the panel and the fireworks re-invoke themselves, while each flight
 * is owned by its picture. cerrar hides the panel, breaks the firework chain and brings back the
 * map music that the victory sound stopped.
 */
#include "game/coins/panelGanadorNivelScript.h"

#include <cmath>

#include "engine/preferences.h"
#include "game/coins/grupoDeMonedasScript.h"
#include "game/manager/manejadorScript.h"
#include "game/sound/sonidosScript.h"

namespace game {

namespace {

constexpr int kNivelesDelPremio = 60;
constexpr float kCuentaNivel = 1.0f;
constexpr float kCuentaPremio = 1.5f;
constexpr float kVidaFuego = 6.0f;
constexpr engine::Vec3 kEscalaFuego{0.14f, 0.14f, 1};
constexpr engine::Vec3 kEscalaPapel{0.2f, 0.1f, 1};
constexpr float kAlfaPapel = 100.0f / 255.0f;

namespace sprite {
// Indexes into objetitoPanelNivelScript::sprites, so they must keep the order of that list.
constexpr int tijeras = 0, bomba = 1, estrella = 2;
}

engine::Vec3 plano(engine::Vec3 p) { return {p.x, p.y, 0}; }

}  // namespace

// The upper bound of a whole-number range is left out: range(1, 3) gives 1 or 2 and range(0, 2)
// gives 0 or 1, so the prize holds at least one star.
Premio60 sortearPremio60(engine::Random& random) {
    Premio60 p;
    p.estrellas = random.range(1, 3);
    p.bombas = random.range(0, 2);
    p.tijeras = random.range(0, 2);
    return p;
}

void panelGanadorNivelScript::registerOperations(engine::Operations& ops) {
    ops.add("rescatarValores", &panelGanadorNivelScript::rescatarValores);
    ops.add("ganaObjetoss", &panelGanadorNivelScript::ganaObjetoss);
    ops.add("InstanciarFuegoArtificial", &panelGanadorNivelScript::InstanciarFuegoArtificial);
    ops.add("SpawnPapers", &panelGanadorNivelScript::SpawnPapers);
    ops.add("sonidoFuncionFuegoArtificla", &panelGanadorNivelScript::sonidoFuncionFuegoArtificla);
    ops.add("sonidoFuncionApluadeGente", &panelGanadorNivelScript::sonidoFuncionApluadeGente);
    ops.add("sonidoFuncionViectory", &panelGanadorNivelScript::sonidoFuncionViectory);
    ops.add("btnPasarNivel", &panelGanadorNivelScript::btnPasarNivel);
    ops.add("cerrar", &panelGanadorNivelScript::cerrar);
}

float panelGanadorNivelScript::entre(float a, float b) { return random().range(a, b); }

void panelGanadorNivelScript::start() {
    exposeField("panel60Niveles.ganaEstrellas", ganaEstrellas);
    exposeField("panel60Niveles.ganaBombas", ganaBombas);
    exposeField("panel60Niveles.ganaTijeras", ganaTijeras);
    startRoutine(secuencia());
}

engine::Routine panelGanadorNivelScript::secuencia() {
    co_await engine::wait(0.1);
    startRoutine(SpawnPapers());
    rescatarValores();
    invoke("InstanciarFuegoArtificial", entre(tiempoMinimo, tiempoMaximo));
    startRoutine(ganaObjetoss());
    sonidoFuncionFuegoArtificla();
    sonidoFuncionApluadeGente();
    sonidoFuncionViectory();
}

void panelGanadorNivelScript::rescatarValores() {
    const Premio60 p = sortearPremio60(random());
    ganaEstrellas = p.estrellas;
    ganaBombas = p.bombas;
    ganaTijeras = p.tijeras;
    manejadorScript& m = elManejador(*this);
    m.jugador.estrellas += ganaEstrellas;
    m.jugador.bombas += ganaBombas;
    m.jugador.tijeras += ganaTijeras;
    startRoutine(AnimateScore(kNivelesDelPremio, kCuentaNivel, 0, numeroNivel));
    startRoutine(AnimateScore(ganaTijeras, kCuentaPremio, 0, numeroTijeras));
    startRoutine(AnimateScore(ganaBombas, kCuentaPremio, 0, numeroBombas));
    startRoutine(AnimateScore(ganaEstrellas, kCuentaPremio, 0, numeroEstrellas));
    // The prize, the save and the mark that it is paid reach the preferences in one commit:
    // closing the program at any moment pays it once.
    m.actualizarDatosUsuario();
    prefs().setInt(pref::premio60P, pref::premioPagadoHasta(m.jugador.level));
}

// Each frame shows the floor of the interpolated value, so a target of 2 from 0 shows 0 up to half
// the progress, 1 from there and 2 only at the end. The routine ends when the shown value equals
// the target; a target of 0 is met on the first step. A null label is skipped but the count still
// runs.
engine::Routine panelGanadorNivelScript::AnimateScore(int targetScore, float animationDuration, int puntaje,
                                                      engine::Text* scoreText) {
    co_await engine::nextFrame();
    float transcurrido = 0;
    while (true) {
        transcurrido += deltaTime();
        const double t = engine::glideProgress(transcurrido, animationDuration);
        const int v = static_cast<int>(std::floor(puntaje + (targetScore - puntaje) * t));
        if (scoreText) scoreText->text = std::to_string(v);
        if (v == targetScore) co_return;
        co_await engine::nextFrame();
    }
}

// A count of 0 makes no picture but its pause still passes: with 2 stars, no bomb and 1 pair of
// scissors, the stars are made at 0.3 s and the scissors at 0.6 s.
engine::Routine panelGanadorNivelScript::ganaObjetoss() {
    funcionObjetos(sprite::bomba, bombPosition, ganaBombas, {1, 1, 1});
    co_await engine::wait(0.3);
    funcionObjetos(sprite::estrella, estrePosition, ganaEstrellas, {0.6f, 0.6f, 1});
    co_await engine::wait(0.3);
    funcionObjetos(sprite::tijeras, tijePosition, ganaTijeras, {1.2f, 1.2f, 1.2f});
}

void panelGanadorNivelScript::funcionObjetos(int numSprite, engine::GameObject* cc, int cant, engine::Vec3 v) {
    if (!objetitoGanado) return;
    for (int i = 0; i < cant; ++i) {
        engine::GameObject& pieza = instantiate(objetitoGanado, &gameObject());
        pieza.setActive(true);
        auto* dueno = pieza.getOrNull<objetitoPanelNivelScript>();
        // The picture's own script runs the routine, but the code inside still uses the panel for
        // random numbers, searches and destroying, so the panel object must outlive the flight;
        // cerrar only hides it.
        if (dueno) dueno->startRoutine(vaObjetito(cc, numSprite, v, &pieza));
    }
}

// The waypoint's x and y lie around the world origin, and only its depth comes from `inicio`. A
// random direction is brought to length 1 and multiplied by a whole number from 0 to 4: direction
// (0.6, 0.8) times 3 gives (1.8, 2.4).
engine::GameObject& panelGanadorNivelScript::CreateEmptyObject(engine::GameObject& inicio) {
    engine::Vec2 p = random().insideUnitCircle();
    const float largo = p.length();
    p = largo < 0.00001f ? engine::Vec2{} : p * (1.0f / largo);
    p = p * static_cast<float>(random().range(0, 5));
    engine::GameObject& medio = scene().create(kPuntoDePaso, findOrNull(kLienzo));
    medio.size = {1, 1};
    medio.setWorldPosition({p.x, p.y, inicio.localPosition.z});
    return medio;
}

engine::Routine panelGanadorNivelScript::vaObjetito(engine::GameObject* stInicio, int numSprite, engine::Vec3 v,
                                                    engine::GameObject* pieza) {
    // The scene can change during each wait, so the objects are held by Ref and tested again
    // before they are used.
    engine::Ref<engine::GameObject> inicioObj(stInicio);
    engine::Ref<engine::GameObject> yo(pieza);
    co_await engine::wait(0.5);
    if (!yo || !inicioObj) co_return;
    engine::Ref<engine::GameObject> medio(&CreateEmptyObject(*inicioObj));
    engine::Ref<engine::GameObject> tienda(findWithTagOrNull(kTagTienda));
    // Without a shop button the picture stays where it was made.
    if (!tienda) co_return;

    // get is enough here, since funcionObjetos starts the flight only on pictures that have this
    // script.
    auto& datos = yo->get<objetitoPanelNivelScript>();
    // Under the button's parent, the button's localPosition can serve directly as the end of the
    // flight. The picture also leaves the panel, so hiding the panel does not hide it.
    yo->setParent(tienda->parent());
    yo->localScale = v;
    const engine::Vec3 inicio = plano(inicioObj->localPosition);
    yo->localPosition = inicio;
    yo->localRotation.z = entre(0, 360);
    if (datos.an) datos.an->play(estadoMoneda::objetitoUno);
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned one;
    // an index outside the list keeps the template's picture.
    if (datos.imagen && numSprite >= 0 && static_cast<std::size_t>(numSprite) < datos.sprites.size())
        datos.imagen->picture = datos.sprites[static_cast<std::size_t>(numSprite)];
    co_await engine::wait(0.22);

    const engine::Vec3 paso = medio ? plano(medio->localPosition) : inicio;
    co_await deslizar(this, pieza, inicio, paso, entre(0.15f, 0.25f));
    co_await engine::wait(0.25);
    if (!yo || !tienda) co_return;
    const engine::Vec3 fin = plano(tienda->localPosition);
    co_await deslizar(this, pieza, paso, fin, entre(0.3f, 0.5f));
    // deslizar also ends when the picture is gone, so that has to be told apart from an arrival.
    if (!yo) co_return;

    yo->localPosition = fin;
    if (tienda)
        if (auto* a = tienda->getOrNull<engine::Animator>()) a->play(estadoMoneda::tiendaAnim);
    if (datos.an) datos.an->play(estadoMoneda::objetitoDesaparece);
    if (medio) destroy(*medio);
    destroy(*yo);
}

void panelGanadorNivelScript::InstanciarFuegoArtificial() {
    if (fuegosArtificiales) {
        const engine::Vec3 donde{entre(posicionMinimaX, posicionMaximaX), entre(posicionMinimaY, posicionMaximaY), 0};
        engine::GameObject& fuego = instantiate(fuegosArtificiales, nullptr, donde);
        fuego.setActive(true);
        fuego.setParent(&gameObject(), true);
        fuego.localScale = kEscalaFuego;
        destroy(fuego, kVidaFuego);
    }
    // Each launch books the next with a fresh random delay, even without a template, so the chain
    // goes on until cerrar cancels it.
    invoke("InstanciarFuegoArtificial", entre(tiempoMinimo, tiempoMaximo));
}

engine::Routine panelGanadorNivelScript::SpawnPapers() {
    for (int i = 0; i < paperCount; ++i) {
        if (paperObject) {
            engine::GameObject& papel = instantiate(paperObject, &gameObject(), {entre(minSpawnX, maxSpawnX), spawnHeight, 0},
                                                    {0, 0, entre(0, 360)}, kEscalaPapel);
            papel.setActive(true);
            if (auto* img = papel.getOrNull<engine::Image>())
                img->color = {random().range(0, 256) / 255.0f, random().range(0, 256) / 255.0f,
                              random().range(0, 256) / 255.0f, kAlfaPapel};
            if (auto* caida = papel.getOrNull<PaperFallScript>()) {
                caida->rotationSpeed = entre(minRotationSpeed, maxRotationSpeed);
                caida->fallSpeed = entre(minFallSpeed, maxFallSpeed);
            }
        }
        co_await engine::wait(spawnDelay);
    }
}

void panelGanadorNivelScript::sonidoFuncionFuegoArtificla() {
    if (caseteraArtificiales) caseteraArtificiales->play(soundArtificial);
}

void panelGanadorNivelScript::sonidoFuncionApluadeGente() {
    if (caseteraAplaudiendo) caseteraAplaudiendo->play(soundGenteApludiendo);
}

void panelGanadorNivelScript::sonidoFuncionViectory() {
    if (engine::GameObject* musica = findWithTagOrNull(kTagMusicaMapa)) {
        // Its delayed start must not come in after the victory either.
        if (auto* entrada = musica->getOrNull<ejcucionMusicaEntradaScript>()) entrada->stopAllRoutines();
        if (auto* fuente = musica->getOrNull<engine::SoundSource>()) fuente->stop();
    }
    if (casetera) casetera->play(soundVictory);
}

void panelGanadorNivelScript::btnPasarNivel() {}

void panelGanadorNivelScript::cerrar() {
    gameObject().setActive(false);
    cancelInvoke("InstanciarFuegoArtificial");
    engine::GameObject* musica = findWithTagOrNull(kTagMusicaMapa);
    auto* fuente = musica ? musica->getOrNull<engine::SoundSource>() : nullptr;
    if (!fuente) return;
    // The victory may have stopped the entrance routine before the source had a clip; then the
    // clip comes from that script.
    if (fuente->clip.empty())
        if (auto* entrada = musica->getOrNull<ejcucionMusicaEntradaScript>()) fuente->clip = entrada->audio;
    fuente->play();
}

// ---- confetti ---------------------------------------------------------------------------------

void PaperFallScript::update() {
    // Turns first, then moves along the piece's turned down axis (sin r, -cos r): at 0 degrees it
    // goes straight down, at 90 degrees straight to +x, so a turning piece follows a curve. fmod
    // keeps the angle within one turn.
    engine::GameObject& yo = gameObject();
    yo.localRotation.z = std::fmod(yo.localRotation.z + rotationSpeed * deltaTime(), 360.0f);
    const float r = yo.localRotation.z * 3.14159265f / 180.0f;
    const float paso = fallSpeed * deltaTime();
    yo.localPosition = yo.localPosition + engine::Vec3{std::sin(r) * paso, -std::cos(r) * paso, 0};
}

}  // namespace game
