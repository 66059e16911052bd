// "Login": the start screen, the first scene. The play button downloads the questions and
// answers and takes a new player to the avatar editor, a returning one to the level map.
#include "engine/sound.h"
#include "engine/ui.h"
#include "game/manager/manejadorScript.h"
#include "game/sound/sonidosScript.h"
#include "game/startup/jugarScript.h"
#include "game/startup/verPoliticas.h"
#include "scenes/piezas.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {
// The match keyboard's word limit: the longest answer of the bank fits with room to spare.
constexpr int kCantidadMaxLetra = 16;
// The simulated opponent plays in single-player levels whose screen has it.
constexpr bool kJugamosConOponente = true;
constexpr float kEsperaMusica = 0.6f;  // the jingle starts once the screen has settled
}  // namespace

void buildLogin(engine::Scene& scene) {
    using engine::Color;
    crearFondo(scene, "fondo_login");

    engine::GameObject& manejador = scene.create("Manejador");
    auto& m = manejador.add<game::manejadorScript>();
    m.pregunta.cantidadMaxLetra = kCantidadMaxLetra;
    m.partida.jugamosConOponente = kJugamosConOponente;

    engine::GameObject& anfitrion = scene.create("Anfitrion");
    anfitrion.localPosition = {-450, -90, 0};
    anfitrion.size = {240, 360};
    anfitrion.add<engine::Image>("zorbani_contento");

    crearTexto(scene, "txtTitulo", "SONDEO", {60, 200, 0}, {900, 160}, 130, kBlanco, nullptr, true);
    crearTexto(scene, "txtSubtitulo", "El juego de lo que dice la gente", {60, 100, 0}, {900, 60}, 40,
               Color{1, 0.9f, 0.55f, 1}, nullptr, true);

    engine::GameObject& jugar = crearBoton(scene, "btnJugar", "Jugar", boton::verde, {60, -40, 0}, {360, 100}, 52);
    auto& j = jugar.add<game::jugarScript>();
    j.casetera = &jugar.add<engine::SoundSource>();
    conSeguidorDeSonido(jugar);
    j._bntSonido = game::clip::boton;
    jugar.get<engine::Button>().onPress(j, "soundButton");
    jugar.get<engine::Button>().onPress(j, "jugar");

    // Shown while the downloads run: a turning wheel and its word.
    engine::GameObject& cargando = scene.create("Loading");
    cargando.localPosition = {60, -150, 0};
    cargando.size = {340, 60};
    crearRuedaCargando(scene, "RuedaCargando", {-120, 0, 0}, 56, &cargando);
    crearTexto(scene, "txtCargando", "Cargando…", {40, 0, 0}, {260, 50}, 34, kBlanco, &cargando, true);
    cargando.setActive(false);
    j.Loading = &cargando;

    engine::GameObject& aviso = scene.create(game::kAvisoSinConexion);
    aviso.localPosition = {60, -225, 0};
    aviso.size = {820, 56};
    aviso.add<engine::Image>("", Color{0.08f, 0.06f, 0.2f, 0.75f});
    crearTexto(scene, "txtAviso", game::kTextoSinConexion, {}, {800, 56}, 24, Color{1, 0.85f, 0.4f, 1}, &aviso, true);
    aviso.setActive(false);
    j.aviso = &aviso;

    engine::GameObject& sinConexion =
        crearBoton(scene, "btnJugarSinConexion", "Jugar sin conexión", boton::naranja, {60, -300, 0}, {380, 64}, 30);
    sinConexion.get<engine::Button>().onPress(j, "jugarSinConexion");
    sinConexion.setActive(false);
    j.btnSinConexion = &sinConexion;

    engine::GameObject& politicas = crearTexto(scene, "btnPoliticas", "Política de privacidad", {505, -335, 0},
                                               {250, 36}, 22, Color{0.85f, 0.93f, 1, 1});
    politicas.add<engine::Button>().onPress(politicas.add<game::verPoliticas>(), "verPoliticasFuncion");

    crearInterruptorSonido(scene, {590, 310, 0});
    crearMusicaEntrada(scene, game::clip::entrada, kEsperaMusica, false);
}

}  // namespace scenes
