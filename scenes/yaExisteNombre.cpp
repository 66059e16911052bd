// "yaExisteNombre": the menu of a registered player, with the greeting and the ways out.
#include "engine/runtime.h"
#include "engine/sound.h"
#include "engine/ui.h"
#include "game/avatar/avataresNumerados.h"
#include "game/manager/manejadorScript.h"
#include "game/question/agreupadorScript.h"
#include "game/question/objPalabraScript.h"
#include "game/sound/sonidosScript.h"
#include "game/startup/jugarScript.h"
#include "game/startup/ponernombreScript.h"
#include "game/startup/verPoliticas.h"
#include "scenes/piezas.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {
constexpr float kEsperaMusica = 0.3f;
// The player's own avatar, right of the buttons; the holder scales the avatar's 0.8 down to fit.
constexpr engine::Vec3 kLugarMiAvatar{535, 70, 0};
// With that 0.8, the avatar ends at 0.52 * 0.8 = 0.416 of its own size.
constexpr float kEscalaSosten = 0.52f;

// The word swarm: answer words drift out from the centre while they appear, then fly into the
// play button.
constexpr int kPalabrasEnjambre = 12;
// Seconds from one word to the next; at this pace twelve words take about 3 seconds to come out.
constexpr float kCadaPalabra = 0.25f;
constexpr float kTamanoPalabraMax = 1.0f;
constexpr float kDispersionPalabra = 420;
constexpr float kRapidezPalabraDispersa = 260;
constexpr float kRapidezPalabra = 520;
// Has to equal the position of "btnIrAlMapa" in the menu table, {0, 150, 0}. If only the button
// moved, the words would still fly to the old place.
constexpr engine::Vec3 kFinalDeLasPalabras{0, 150, 0};  // the play button

// Template for one word bubble. The text starts empty, and the script gets a pointer to it. The
// script also gets two speeds, 260 for the drift outwards and 520 for the flight, so a word goes
// in twice as fast as it spreads.
engine::Template plantillaPalabraVoladora() {
    return {"PalabraVoladora", [](engine::GameObject& raiz) {
                raiz.setTag("objPalabra");
                raiz.size = {240, 64};
                raiz.add<engine::Image>("burbuja_palabra");
                auto& p = raiz.add<game::objPalabraScript>();
                p.texto = &crearTexto(raiz.scene(), "txtPalabraVoladora", "", {0, 2, 0}, {216, 44}, 30, kTinta, &raiz, true)
                               .get<engine::Text>();
                p.rapidezDePalabritaPrimero = kRapidezPalabraDispersa;
                p.rapidezDePalabrita = kRapidezPalabra;
                p.randomPalabraDistancia = kDispersionPalabra;
                p.casetera1 = &raiz.add<engine::SoundSource>();
                conSeguidorDeSonido(raiz);
                p.gotita = game::clip::burbujita;
            }};
}

void crearEnjambre(engine::Scene& scene) {
    // At the canvas's origin: a word's start and target are read in the swarm's own frame.
    engine::GameObject& grupo = scene.create("AgrupadorDepalabras");
    grupo.size = {1, 1};
    auto& a = grupo.add<game::agreupadorScript>();
    a.objPalabras = plantillaPalabraVoladora();
    a.cantidad = kPalabrasEnjambre;
    a.cadaCuantoUnaPalabra = kCadaPalabra;
    a.tamanoPalabra = kTamanoPalabraMax;
    // An unseen marker for the target. No pointer to it is handed to the swarm's script here, so
    // its name is the only handle and must keep this spelling.
    engine::GameObject& final = scene.create("FinalDeLasPalabas");
    final.localPosition = kFinalDeLasPalabras;
    final.size = {1, 1};
}
}  // namespace

void buildYaExisteNombre(engine::Scene& scene) {
    crearFondo(scene, "fondo_menu");
    crearEnjambre(scene);

    // Starts as the greeting for an empty name; ponernombreScript gets the object so that it can
    // change the text.
    engine::GameObject& saludo =
        crearTexto(scene, "txtSaludo", game::saludoPara(""), {0, 282, 0}, {1000, 80}, 58, kBlanco, nullptr, true);
    engine::GameObject& poner = scene.create("Saludo");
    poner.add<game::ponernombreScript>().texto = &saludo;

    engine::GameObject& anfitrion = scene.create("Anfitrion");
    anfitrion.localPosition = {-530, -170, 0};
    anfitrion.size = {200, 300};
    anfitrion.add<engine::Image>("zorbani_quieto");

    engine::GameObject& miAvatar = scene.create("MiAvatar");
    miAvatar.localPosition = kLugarMiAvatar;
    // The scale sits on the holder, so an avatar placed under it shrinks while its own scale stays
    // untouched.
    miAvatar.localScale = {kEscalaSosten, kEscalaSosten, 1};
    miAvatar.size = {kLadoAvatar, kLadoAvatar};
    miAvatar.add<game::sutentoMiAvatarScript>().Avatar = plantillaAvatar();

    engine::GameObject& menu = scene.create("Menu");
    auto& j = menu.add<game::jugarScript>();
    j.casetera = &menu.add<engine::SoundSource>();
    conSeguidorDeSonido(menu);
    j._bntSonido = game::clip::boton;

    // One button of the menu. The script's method (op) and the scene it leads to (escena) are
    // separate fields, and escena serves only the check in the loop below, so a change to one
    // needs the matching change to the other.
    struct Opcion {
        const char* nombre;
        const char* texto;
        const char* picture;
        engine::Vec3 lugar;
        engine::Vec2 tam;
        const char* op;
        const char* escena;
    };
    // Paired buttons are 400 wide at x = -225 and 225, which leaves 50 between them; their rows
    // are 115 apart, which leaves 19 between buttons 96 high.
    const Opcion opciones[] = {
        {"btnIrAlMapa", "Jugar", boton::verde, {0, 150, 0}, {420, 110}, "jugar3", game::escena::indicadornivel2},
        {"btnCambiarNombre", "Cambiar nombre", boton::azul, {-225, 15, 0}, {400, 96}, "cambiarNombre", game::escena::nombre},
        {"btnMiAvatar", "Mi avatar", boton::azul, {225, 15, 0}, {400, 96}, "irASeleccionarAvatar",
         game::escena::seleccionAvatar},
        {"btnPosiciones", "Posiciones", boton::naranja, {-225, -100, 0}, {400, 96}, "irAPosiciones",
         game::escena::tablaPosiciones},
        {"btnMultijugador", "Multijugador", boton::naranja, {225, -100, 0}, {400, 96}, "IRaMultiplayer",
         game::escena::RedBuscarOponente},
        {"btnCreaTuPregunta", "Crea tu pregunta", boton::morado, {0, -215, 0}, {400, 96}, "CreaTusPreguntas",
         game::escena::hazTuPregunta},
    };
    for (const Opcion& o : opciones) {
        engine::GameObject& b = crearBoton(scene, o.nombre, o.texto, o.picture, o.lugar, o.tam, 36);
        auto& boton = b.get<engine::Button>();
        // Two handlers per button, both on the one shared script: the click sound, then the
        // option's own method.
        boton.onPress(j, "soundButton");
        boton.onPress(j, o.op);
        // A button whose screen is not registered takes no press.
        if (!scene.runtime().scenes().has(o.escena)) boton.interactable = false;
    }

    engine::GameObject& politicas = crearTexto(scene, "btnPoliticas", "Política de privacidad", {505, -335, 0},
                                               {250, 36}, 22, engine::Color{0.85f, 0.93f, 1, 1});
    // The text object is its own button and also carries the script that answers the press.
    politicas.add<engine::Button>().onPress(politicas.add<game::verPoliticas>(), "verPoliticasFuncion");

    crearInterruptorSonido(scene, {590, 310, 0});
    crearMusicaEntrada(scene, game::clip::fondo, kEsperaMusica, true);
}

}  // namespace scenes
