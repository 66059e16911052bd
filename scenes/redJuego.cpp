// "RedJuego": the match question. Top to bottom: the money bar and the strike marks, the
// question; the answer board on the left, the square being played, the typed word and the
// keyboard on the right, clear of the banner's strip; the win panel, the lose panel and the
// match-winner panel over everything, the loading cover and the notice of a question that could
// not be read last.
#include <memory>
#include <string>

#include "data/alphabet.h"
#include "engine/animator.h"
#include "engine/sound.h"
#include "engine/ui.h"
#include "game/ads/recompensas.h"
#include "game/match/preguntaRed.h"
#include "game/question/ganadorScript.h"
#include "game/question/leerPreguntaScript.h"
#include "game/question/valorPalabraScript.h"
#include "game/sound/sonidosScript.h"
#include "scenes/anuncios.h"
#include "scenes/piezas.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// ---- settings ------------------------------------------------------------------------------

// The top row and the question, as on the single-player screen.
constexpr Vec3 kBarra{-490, 334, 0};
constexpr Vec3 kPanelCasilla{330, 122, 0};
constexpr Vec2 kTamPanelCasilla{560, 172};
constexpr Vec3 kMarcas[3] = {{470, 334, 0}, {530, 334, 0}, {590, 334, 0}};
constexpr Vec3 kPregunta{0, 266, 0};

// The board: eight answer slots in two columns of four, numbered down the left column first.
constexpr int kCasillas = 8;
constexpr Vec3 kTablero{-320, -21, 0};
constexpr Vec2 kTamTablero{620, 438};
constexpr float kColumnas[2] = {-468, -172};
constexpr float kFilas[4] = {129, 29, -71, -171};

// The typed word over the keyboard (tecladoDePregunta).
constexpr Vec3 kCampoPalabra{330, -40, 0};
constexpr Vec2 kTamCampoPalabra{560, 52};
static_assert(kTablero.y - kTamTablero.y / 2 > kSueloConBanner, "the board stays clear of the banner");

// ---- animations ----------------------------------------------------------------------------

std::shared_ptr<engine::AnimatorController> animacionCasilla() {
    const float e = game::kEscalaCasilla;
    auto c = std::make_shared<engine::AnimatorController>();
    c->state("palabraQuieta", 1).scaleKeys({{0, {e, e, e}}});
    // The cover flips: it goes at the half-turn.
    c->state("RevelaPalabra", 0.4f)
        .then("palabraRevelada")
        .event(0.2f, "destaparCasilla")
        .scaleKeys({{0, {e, e, e}}, {0.2f, {e, 0, e}}, {0.4f, {e, e, e}}});
    c->state("palabraRevelada", 1).scaleKeys({{0, {e, e, e}}});
    return c;
}

std::shared_ptr<engine::AnimatorController> animacionMarca() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->state("xQuieta", 1);
    c->state("xAparece", 0.3f).then("xQuieta").scaleKeys({{0, {0, 0, 1}}, {0.2f, {1.3f, 1.3f, 1}}, {0.3f, {1, 1, 1}}});
    return c;
}

// ---- screen parts --------------------------------------------------------------------------

// Answer slot "texto" + n: the slot of the single-player board, filled by the match loader.
GameObject& crearCasilla(engine::Scene& scene, int n, Vec3 lugar, std::shared_ptr<engine::AnimatorController> anim) {
    GameObject& raiz = scene.create("texto" + std::to_string(n));
    raiz.localPosition = lugar;
    raiz.localScale = {game::kEscalaCasilla, game::kEscalaCasilla, game::kEscalaCasilla};
    vestirCasilla(scene, raiz, std::move(anim), std::to_string(n + 1));
    return raiz;
}

GameObject& crearTecla(engine::Scene& scene, std::string nombre, Vec3 lugar, Vec2 tam, const char* picture) {
    GameObject& t = scene.create(std::move(nombre));
    t.setTag("teclaRed");
    t.localPosition = lugar;
    t.size = tam;
    t.add<engine::Image>(picture);
    t.add<engine::Button>().interactable = false;  // until the board is up
    t.add<game::RedLetraScript>();
    return t;
}

GameObject& crearPanelPerdedor(engine::Scene& scene, game::admobLoginScript& admob) {
    GameObject& panel = scene.create("PanelPerdedorRed");
    panel.size = {1280, 720};
    panel.add<engine::Image>("", kOscuro);
    panel.add<engine::Button>();  // takes the clicks meant for the board below
    auto& c = panel.add<game::ContinuarONOScript>();
    c.admob1 = &admob.gameObject();
    GameObject& caja = scene.create("CajaPerdedorRed", &panel);
    caja.size = {640, 400};
    caja.add<engine::Image>("panel");
    crearTexto(scene, "txtPerdisteRed", "¡Perdiste el turno!", {0, 140, 0}, {560, 70}, 50, Color{0.75f, 0.18f, 0.18f, 1},
               &caja, true);
    crearTexto(scene, "txtTresFallosRed", "Tres palabras que no estaban en la encuesta: tu ficha vuelve a su casilla.",
               {0, 50, 0}, {560, 90}, 27, kTinta, &caja);
    // It shows a video; watched to its end, the video's reward replays the square
    // (vioTodoElVideo, then reiniciarPoderContinuarRepiteLevel). Off while no video is ready.
    GameObject& repetir = crearBoton(scene, "btnRepetirConVideo", "Repetir con video", boton::naranja, {155, -100, 0},
                                     {290, 80}, 27, &caja);
    repetir.get<engine::Button>().interactable = false;
    repetir.get<engine::Button>().onPress(admob, "ShowRewarded", game::proposito::repetir);
    repetir.add<game::ofertaDeVideoScript>();
    c.btnRepetir = &repetir;
    GameObject& volver = crearBoton(scene, "btnVolverRed", "Volver a la lista", boton::azul, {-155, -100, 0}, {290, 80}, 27, &caja);
    volver.get<engine::Button>().onPress(c, "CancelarYVolverAlInicio");
    c.butonVolver = &volver;
    panel.setActive(false);
    return panel;
}

GameObject& crearGanadorDeTorneo(engine::Scene& scene) {
    GameObject& panel = scene.create("GanadorDeTorneo");
    panel.size = {1280, 720};
    panel.add<engine::Image>("", kOscuro);
    panel.add<engine::Button>();  // takes the clicks meant for the win panel below
    GameObject& caja = scene.create("CajaGanadorDeTorneo", &panel);
    caja.size = {660, 440};
    caja.add<engine::Image>("logo_jugadores");
    GameObject& meta = scene.create("MetaGanador", &caja);
    meta.localPosition = {0, 95, 0};
    meta.size = {110, 110};
    meta.add<engine::Image>("meta_red");
    crearTexto(scene, "txtGanasteLaPartida", "¡Ganaste la partida!", {0, -20, 0}, {580, 70}, 52, kOro, &caja, true);
    crearTexto(scene, "txtLlegasteALaMeta", "Llegaste a la meta antes que tu rival.", {0, -80, 0}, {560, 44}, 28, kBlanco,
               &caja);
    GameObject& menu = crearBoton(scene, "btnVolverMenu", "Menú", boton::verde, {0, -160, 0}, {260, 80}, 34, &caja);
    menu.get<engine::Button>().onPress(menu.add<game::RedTriunfadorBTNSxript>(), "volverAExisteNombre");
    panel.setActive(false);
    return panel;
}

}  // namespace

void buildRedJuego(engine::Scene& scene) {
    crearFondo(scene, "fondo_juego");
    crearSonidos(scene);
    game::admobLoginScript& admob = crearAdmob(scene);

    // The question and the square it belongs to.
    GameObject& banner = scene.create("BannerPregunta");
    banner.localPosition = kPregunta;
    banner.size = {1116, 80};
    banner.add<engine::Image>("banner_pregunta");
    crearTexto(scene, "PreguntaTxt", "", {kPregunta.x, kPregunta.y + 2, 0}, {1060, 70}, 28, kTinta, nullptr, true);
    // The square being played, above the typed word.
    GameObject& casilla = scene.create("PanelCasillaRed");
    casilla.localPosition = kPanelCasilla;
    casilla.size = kTamPanelCasilla;
    casilla.add<engine::Image>("panel_partida_red");
    GameObject& ficha = scene.create("FichaCasillaRed", &casilla);
    ficha.localPosition = {-185, 0, 0};
    ficha.size = {90, 124};
    ficha.add<engine::Image>("ficha_tuya");
    GameObject& txtCasilla = crearTexto(scene, "txtCasilla", "", {85, 35, 0}, {340, 64}, 52, kTinta, &casilla, true);
    crearTexto(scene, "txtConsignaRed", "Encuentra todas las respuestas para quedarte en esta casilla.", {85, -45, 0},
               {340, 70}, 24, kTinta, &casilla);

    // Strike marks over their empty places, hidden until struck.
    std::vector<GameObject*> marcas;
    auto animMarca = animacionMarca();
    for (int i = 0; i < 3; ++i) {
        GameObject& x = crearMarcaDeFallo(scene, i + 1, kMarcas[i], animMarca);
        x.setActive(false);
        marcas.push_back(&x);
    }

    // The board.
    GameObject& tablero = scene.create("TableroFondo");
    tablero.localPosition = kTablero;
    tablero.size = kTamTablero;
    tablero.add<engine::Image>("tablero");
    auto animCasilla = animacionCasilla();
    for (int c = 0; c < 2; ++c)
        for (int f = 0; f < 4; ++f) crearCasilla(scene, c * 4 + f, {kColumnas[c], kFilas[f], 0}, animCasilla);

    // The typed word and the keyboard.
    GameObject& campo = scene.create("CampoPalabra");
    campo.localPosition = kCampoPalabra;
    campo.size = kTamCampoPalabra;
    campo.add<engine::Image>("campo_palabra");
    crearTexto(scene, "txtArmadoContenido", "", kCampoPalabra, {kTamCampoPalabra.x - 20, kTamCampoPalabra.y}, 36, kTinta,
               nullptr, true);
    const Teclado teclado = tecladoDePregunta();
    for (const LugarDeTecla& k : teclado.letras) {
        GameObject& t = crearTecla(scene, "Tecla" + k.letra, k.lugar, k.tam, "tecla");
        auto& l = t.get<game::RedLetraScript>();
        l.letra = k.letra;
        l.letraTxt = &crearTexto(scene, "txtTecla" + k.letra, "", {0, 3, 0}, k.tam, 32, kTinta, &t, true);
        t.get<engine::Button>().onPress(l, "presionoLetra");
    }
    GameObject& borrar = crearTecla(scene, "TeclaBorrar", teclado.borrar.lugar, teclado.borrar.tam, "tecla_borrar");
    borrar.get<engine::Button>().onPress(borrar.get<game::RedLetraScript>(), "borrarLetra");
    crearTexto(scene, "txtTeclaBorrar", "⌫", {0, 3, 0}, {80, 56}, 34, kTinta, &borrar, true);
    GameObject& espacio = crearTecla(scene, "TeclaEspacio", teclado.espacio.lugar, teclado.espacio.tam, "tecla_espacio");
    espacio.get<game::RedLetraScript>().letra = std::string(alphabet::kSpace);
    espacio.get<engine::Button>().onPress(espacio.get<game::RedLetraScript>(), "presionoLetra");
    crearTexto(scene, "txtTeclaEspacio", "espacio", {0, 3, 0}, {200, 56}, 26, Color{0.4f, 0.42f, 0.48f, 1}, &espacio);
    GameObject& enviar = crearTecla(scene, "btnEnviarRed", teclado.enviar.lugar, teclado.enviar.tam, "tecla_enviar");
    crearTexto(scene, "txtEnviarRed", "Enviar", {0, 3, 0}, {150, 56}, 30, kBlanco, &enviar, true);
    auto& envio = enviar.get<game::RedLetraScript>();
    envio.esEnter = true;
    envio.perdedores = marcas;
    enviar.get<engine::Button>().onPress(envio, "enterDesdeTeclado");

    // The panels, then the money bar above them.
    GameObject& ganador = crearPanelGanador(scene, "RedContinuarGAnaste", "RedVolver", "Lista");
    ganador.get<game::ganadorScript>().pagaElTablero = false;
    envio._panelGanador = &ganador;
    envio._panelPerdedor = &crearPanelPerdedor(scene, admob);
    envio.GAnadorDeTorneo = &crearGanadorDeTorneo(scene);

    crearBarraDinero(scene, kBarra);

    // The loading cover, and the notice of a question that could not be read.
    GameObject& cubierta = crearCubiertaDeCarga(scene, "loadingRed", "RuedaCargandoRed", "txtCargandoRed",
                                                "Preparando la pregunta de tu casilla…", 700);

    GameObject& aviso = crearAvisoSinPregunta(scene, "PreguntaRed");

    GameObject& leer = scene.create("RedLeerPregunta");
    leer.size = {1, 1};
    auto& lp = leer.add<game::RedLeerPregunta>();
    lp.loadingPantalla = &cubierta;
    lp.aviso = &aviso;
    lp.txtCasilla = &txtCasilla.get<engine::Text>();
}

}  // namespace scenes
