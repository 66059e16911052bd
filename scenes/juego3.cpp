// "juego3": the single-player question screen. Top to bottom: the money bar, the clock and the
// strike marks, the question, then the answer board on the left with the row of helps under it,
// the simulated opponent's card right beside the board, and the host, the guess with a video and
// the star jar, the typed word and the phone keyboard on the right, all clear of the banner's
// strip at the bottom; the star offer, the win and loss panels over everything, the loading cover last.
// The helps' parts are in scenes/juego3_ayudas.cpp.
#include <memory>
#include <string>

#include "data/alphabet.h"
#include "engine/animator.h"
#include "engine/sound.h"
#include "engine/ui.h"
#include "game/ads/advinaScript.h"
#include "game/ads/recompensas.h"
#include "game/opponent/multiplayerScript.h"
#include "game/question/btnAutoComScript.h"
#include "game/question/contenedorLetritasDesScript.h"
#include "game/question/leerPreguntaScript.h"
#include "game/question/letraScript.h"
#include "game/question/letritaDestructivaScript.h"
#include "game/question/reiniciarScript.h"
#include "game/question/valorPalabraScript.h"
#include "game/sound/sonidosScript.h"
#include "scenes/anuncios.h"
#include "scenes/juego3_ayudas.h"
#include "scenes/piezas.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// ---- settings ------------------------------------------------------------------------------

// Top row: the money bar, the clock at the centre, the strike marks; the question under it.
constexpr Vec3 kBarra{-490, 334, 0};
constexpr Vec3 kMarcas[3] = {{470, 334, 0}, {530, 334, 0}, {590, 334, 0}};
constexpr Vec3 kPregunta{0, 266, 0};

// The board: two columns of four places, numbered down the left column first.
constexpr Vec3 kTablero{-320, -21, 0};
constexpr Vec2 kTamTablero{620, 438};
constexpr float kColumnas[2] = {-468, -172};
constexpr float kFilas[4] = {129, 29, -71, -171};
constexpr float kEntradaTablero = 0.8f;  // the board settles before the first answer arrives

// The host walks into "Canvas2" at (-300, -45), so the canvas sits where that lands him right
// of the opponent's card, above the keyboard, at 0.8 of his size.
constexpr Vec3 kLienzoAnfitrion{450, 148, 0};

// The opponent's card, in the gap between the board and the host, from under the question's
// banner to over the typed word. Inside it, top to bottom: its caption, its face on a ring, its
// name, its three strike marks and the sign shown while it types.
constexpr Vec3 kTarjetaRival{63, 98, 0};
constexpr Vec2 kTamTarjetaRival{124, 240};
constexpr Vec3 kTituloRival{0, 102, 0};
constexpr Vec3 kCaraRival{0, 42, 0};
constexpr float kAroRival = 100;
constexpr Vec3 kNombreRival{0, -28, 0};
constexpr Vec2 kTamNombreRival{112, 38};
constexpr float kMarcasRivalY = -67;
constexpr float kMarcasRivalX[3] = {-34, 0, 34};
constexpr float kLadoMarcaRival = 30;
constexpr Vec3 kEscribeRival{0, -101, 0};
constexpr Color kTintaRival{0.78f, 0.16f, 0.16f, 1};  // the rival's typed word, on its red field
constexpr Color kRosaRival{1.0f, 0.82f, 0.8f, 1};
constexpr float kEscalaAnfitrion = 0.8f;

// The typed word over the keyboard (tecladoDePregunta).
constexpr Vec3 kCampoPalabra{330, -40, 0};
constexpr Vec2 kTamCampoPalabra{560, 52};
// Five suggestions rise 55 apart from here: the lowest clears the typed word.
constexpr Vec3 kSugerencias{330, 10, 0};

// The guess with a video, between the host and the star jar.
constexpr Vec3 kAdivinaAds{318, 152, 0};
constexpr float kLadoAdivinaAds = 90;
constexpr int kVideosPorNivel = 2;

// The letter flight and the payout.
constexpr float kLetraMax = 1.3f;           // letters grow to 1.3 of their size
constexpr float kCadaLetra = 0.03f;
constexpr float kDispersionLetra = 120;
constexpr float kRapidezLetraDispersa = 300;
constexpr float kRapidezLetra = 1600;

// ---- animations ----------------------------------------------------------------------------

std::shared_ptr<engine::AnimatorController> animacionTablero() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->state("TableroEntra", kEntradaTablero)
        .then("Completo")
        .scaleKeys({{0, {0.92f, 0.92f, 1}}, {kEntradaTablero, {1, 1, 1}}})
        .alphaKeys({{0, 0}, {kEntradaTablero, 1}});
    c->state("Completo", 1);
    return c;
}

std::shared_ptr<engine::AnimatorController> animacionCasilla() {
    const float e = game::kEscalaCasilla;
    auto c = std::make_shared<engine::AnimatorController>();
    // Not yet placed: nothing shows until "Aparece".
    c->state("Esperando", 1).scaleKeys({{0, {0, 0, e}}});
    c->state("Aparece", 0.25f).then("palabraQuieta").scaleKeys({{0, {0, 0, e}}, {0.18f, {e * 1.08f, e * 1.08f, e}}, {0.25f, {e, e, e}}});
    c->state("palabraQuieta", 1);
    c->state("esGolpeadaPorPalabras", 0.08f)
        .then("palabraQuieta")
        .scaleKeys({{0, {e, e, e}}, {0.04f, {e * 1.05f, e * 0.95f, e}}, {0.08f, {e, e, e}}});
    // The cover flips: it goes at the half-turn.
    c->state("RevelaPalabra", 0.4f)
        .then("palabraRevelada")
        .event(0.2f, "destaparCasilla")
        .scaleKeys({{0, {e, e, e}}, {0.2f, {e, 0, e}}, {0.4f, {e, e, e}}});
    c->state("palabraRevelada", 1);
    c->state("AtacadoPorBomba", 0.3f).then("palabraQuieta").rotationKeys({{0, 0}, {0.08f, 8}, {0.16f, -8}, {0.24f, 4}, {0.3f, 0}});
    return c;
}

std::shared_ptr<engine::AnimatorController> animacionMarca() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->state("xQuieta", 1);
    c->state("xAparece", 0.3f).then("xQuieta").scaleKeys({{0, {0, 0, 1}}, {0.2f, {1.3f, 1.3f, 1}}, {0.3f, {1, 1, 1}}});
    c->state("desaparecePerdedor", 0.4f).scaleKeys({{0, {1, 1, 1}}, {0.4f, {0, 0, 1}}});
    return c;
}

std::shared_ptr<engine::AnimatorController> animacionFondo() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->state("quieto", 1);
    // A life lost: the stage lights flicker.
    c->state("animation", 0.45f).then("quieto").alphaKeys({{0, 1}, {0.1f, 0.45f}, {0.25f, 1}, {0.35f, 0.6f}, {0.45f, 1}});
    return c;
}

std::shared_ptr<engine::AnimatorController> animacionAdivinaAds() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->state("botonAdsQuieto", 1);
    c->state("botonAdsAparece", 0.35f).scaleKeys({{0, {0.3f, 0.3f, 1}}, {0.2f, {1.15f, 1.15f, 1}}, {0.35f, {1, 1, 1}}});
    c->state("botonAdsDesaparece", 0.3f).scaleKeys({{0, {1, 1, 1}}, {0.3f, {0.85f, 0.85f, 1}}});
    c->state("botonAdsDesaparecido", 0.3f).scaleKeys({{0, {1, 1, 1}}, {0.3f, {0.8f, 0.8f, 1}}}).alphaKeys({{0, 1}, {0.3f, 0.45f}});
    return c;
}

std::shared_ptr<engine::AnimatorController> animacionPanelPerdedor() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->state("panelQuieto", 1);
    c->state("aparece", 0.35f).then("panelQuieto").alphaKeys({{0, 0}, {0.35f, kOscuro.a}});
    return c;
}

// ---- templates -----------------------------------------------------------------------------

engine::Template plantillaCasilla() {
    auto anim = animacionCasilla();
    return {"Casilla", [anim](GameObject& raiz) {
                auto& v = vestirCasilla(raiz.scene(), raiz, anim, "");
                // Two cuts show on the cover; the third opens it.
                v.danioConTijera = 2;
                v.imagesDaniadas = {"casilla_tapa_rota_0", "casilla_tapa_rota_1"};
                v.imagenRoja->setTag("marcaOponente");
            }};
}

engine::Template plantillaSugerencia() {
    return {"Sugerencia", [](GameObject& raiz) {
                raiz.setTag("btnAutoCompletado");
                raiz.size = {462, 48};  // the picture's shape
                raiz.add<engine::Image>("sugerencia");
                auto& s = raiz.add<game::btnAutoComScript>();
                raiz.add<engine::Button>().onPress(s, "presionarAutocompletado");
                s.textito = &crearTexto(raiz.scene(), "txtSugerencia", "", {0, 1, 0}, {420, 44}, 34, kTinta, &raiz, true)
                                 .get<engine::Text>();
            }};
}

engine::Template plantillaLetrita() {
    return {"Letrita", [](GameObject& raiz) {
                raiz.setTag("letritaDestructiva");
                raiz.size = {60, 60};
                auto& t = raiz.add<engine::Text>("", 46);
                t.color = kOro;
                t.bold = true;
                auto& l = raiz.add<game::letritaDestructivaScript>();
                l.texto = &t;
                l.randomPalabraDistancia = kDispersionLetra;
                l.rapidezDePalabritaPrimero = kRapidezLetraDispersa;
                l.rapidezDePalabrita = kRapidezLetra;
                l.casetera1 = &raiz.add<engine::SoundSource>();
                conSeguidorDeSonido(raiz);
                l.laser = game::clip::boton;
            }};
}

// ---- screen parts --------------------------------------------------------------------------

GameObject& crearTecla(engine::Scene& scene, std::string nombre, Vec3 lugar, Vec2 tam, const char* picture,
                       GameObject* leer) {
    GameObject& t = scene.create(std::move(nombre));
    t.localPosition = lugar;
    t.size = tam;
    t.add<engine::Image>(picture);
    t.add<engine::Button>();
    auto& l = t.add<game::letraScript>();
    l.LeerPregunta = leer;
    return t;
}

GameObject& crearPanelPerdedor(engine::Scene& scene, game::admobLoginScript& admob) {
    GameObject& panel = scene.create("PanelPerdedor");
    panel.size = {1280, 720};
    panel.add<engine::Image>("", kOscuro);
    panel.add<engine::Animator>(animacionPanelPerdedor());
    auto& r = panel.add<game::reiniciarScript>();

    GameObject& caja = scene.create("CajaPerdedor", &panel);
    caja.size = {640, 400};
    caja.add<engine::Image>("panel");
    crearTexto(scene, "txtPerdiste", "¡Perdiste!", {0, 140, 0}, {560, 70}, 56, Color{0.75f, 0.18f, 0.18f, 1}, &caja, true);
    crearTexto(scene, "txtTresFallos", "Tres palabras que no estaban en la encuesta.", {0, 60, 0}, {560, 80}, 28, kTinta, &caja);

    // It shows a video; the video's reward goes on with the level. Off while no video is ready.
    GameObject& video = crearBoton(scene, "btnContinuarConVideo", "Seguir con video", boton::naranja, {155, -100, 0}, {290, 80}, 27, &caja);
    video.get<engine::Button>().interactable = false;
    video.get<engine::Button>().onPress(admob, "ShowRewarded", game::proposito::continuar);
    video.add<game::ofertaDeVideoScript>();
    GameObject& volver = crearBoton(scene, "btnVolverPerdedor", "Volver al mapa", boton::azul, {-155, -100, 0}, {290, 80}, 27, &caja);
    volver.get<engine::Button>().onPress(r, "volverInicio");

    GameObject& cargando = scene.create("CargandoPerdedor", &caja);
    cargando.localPosition = {0, -10, 0};
    cargando.size = {56, 56};
    cargando.add<engine::Image>("cargando");
    cargando.setActive(false);
    r.loading = &cargando;

    GameObject& premio = scene.create("GrabadoraGanarecompensa");
    premio.size = {1, 1};
    premio.add<engine::SoundSource>().clip = game::clip::acierto;
    conSeguidorDeSonido(premio);

    panel.setActive(false);
    return panel;
}

// The simulated opponent: its card "PanelOponente" beside the board with the avatar holder
// "AvatarOponente", the name "txtNombreOponente", the marks "PerdedorOponente1" to
// "PerdedorOponente3" (hidden until struck) and the sign "RivalEscribe"; the opponent itself on
// "Multiplayer", typing into the player's label and judged by the send button.
void crearRival(engine::Scene& scene, game::letraScript& envio, GameObject& palabra, engine::Image& campo,
                std::shared_ptr<engine::AnimatorController> animMarca) {
    GameObject& tarjeta = scene.create("PanelOponente");
    tarjeta.localPosition = kTarjetaRival;
    tarjeta.size = kTamTarjetaRival;
    tarjeta.add<engine::Image>("tarjeta_rival");
    crearTexto(scene, "txtTituloOponente", "RIVAL", kTituloRival, {100, 24}, 18, kRosaRival, &tarjeta, true);
    GameObject& aro = scene.create("AroOponente", &tarjeta);
    aro.localPosition = kCaraRival;
    aro.size = {kAroRival, kAroRival};
    aro.add<engine::Image>("marco_avatar_rival");
    GameObject& cara = scene.create("AvatarOponente", &tarjeta);
    cara.localPosition = kCaraRival;
    cara.size = {1, 1};
    cara.add<game::avatarEnJugarMultiplayerScript>().Avatar = plantillaAvatar();
    GameObject& nombre = crearTexto(scene, "txtNombreOponente", game::multiplayerScript::kNombreSinNombre, kNombreRival,
                                    kTamNombreRival, 22, kBlanco, &tarjeta, true);

    GameObject* marcas[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Vec3 lugar{kMarcasRivalX[i], kMarcasRivalY, 0};
        GameObject& hueco = scene.create("MarcaVaciaOponente" + std::to_string(i + 1), &tarjeta);
        hueco.localPosition = lugar;
        hueco.size = {kLadoMarcaRival, kLadoMarcaRival};
        hueco.add<engine::Image>("marca_vacia");
        GameObject& x = scene.create("PerdedorOponente" + std::to_string(i + 1), &tarjeta);
        x.localPosition = lugar;
        x.size = {kLadoMarcaRival, kLadoMarcaRival};
        x.add<engine::Image>("marca_x");
        x.add<engine::Animator>(animMarca);
        marcas[i] = &x;
    }
    envio.x_opo1 = marcas[0];
    envio.x_opo2 = marcas[1];
    envio.x_opo3 = marcas[2];

    GameObject& escribe = scene.create("RivalEscribe", &tarjeta);
    escribe.localPosition = kEscribeRival;
    escribe.size = {112, 30};
    escribe.add<engine::Image>("pildora_rival");
    crearTexto(scene, "txtRivalEscribe", "escribe…", {0, 0, 0}, {100, 24}, 18, kTintaRival, &escribe, true);

    GameObject& rival = scene.create("Multiplayer");
    rival.size = {1, 1};
    auto& m = rival.add<game::multiplayerScript>();
    m.avatarComponente = &cara;
    m.contenedor = &palabra;
    m.btnEnter = &envio;
    m.panel = &tarjeta;
    m.txtNombreOponente = &nombre.get<engine::Text>();
    m.escribiendo = &escribe;
    m.campoPalabra = &campo;
    m.campoDelRival = "campo_palabra_rival";
    m.colorDelRival = kTintaRival;
}

}  // namespace

void buildJuego3(engine::Scene& scene) {
    // Stage and sounds.
    GameObject& fondo = crearFondo(scene, "fondo_juego");
    fondo.setName("ImagenDeFondo");
    fondo.add<engine::Animator>(animacionFondo());
    GameObject& sonidos = crearSonidos(scene);
    game::admobLoginScript& admob = crearAdmob(scene);
    admob.pantallaJuego = true;

    // The question.
    GameObject& banner = scene.create("BannerPregunta");
    banner.localPosition = kPregunta;
    banner.size = {1116, 80};  // the picture's shape, a little lower than it is drawn at 1200 wide
    banner.add<engine::Image>("banner_pregunta");
    crearTexto(scene, "PreguntaTxt", game::kSinPregunta, {kPregunta.x, kPregunta.y + 2, 0}, {1060, 70}, 28, kTinta, nullptr, true);

    // Strike marks over their empty places.
    GameObject* marcas[3] = {};
    auto animMarca = animacionMarca();
    for (int i = 0; i < 3; ++i) marcas[i] = &crearMarcaDeFallo(scene, i + 1, kMarcas[i], animMarca);

    // The clock, and under the board the row of helps.
    game::bntRelojScript& reloj = crearReloj(scene, kBarra);
    game::ayudaScript& ayuda = crearFilaDeAyudas(scene);

    // The board. Its background settles, then the answers arrive one by one into the places.
    GameObject& tablero = scene.create("TableroFondo");
    tablero.localPosition = kTablero;
    tablero.size = kTamTablero;
    tablero.add<engine::Image>("tablero");
    auto& animTablero = tablero.add<engine::Animator>(animacionTablero());
    // Slots and letters share one frame, the canvas's: the letters aim at the slots' positions.
    GameObject& recuadro = scene.create("recuadroNegro");
    recuadro.size = {1, 1};
    std::vector<GameObject*> bases;
    for (int c = 0; c < 2; ++c)
        for (int f = 0; f < 4; ++f) {
            GameObject& b = scene.create("Base" + std::to_string(c * 4 + f + 1), &recuadro);
            b.localPosition = {kColumnas[c], kFilas[f], 0};
            b.size = {1, 1};
            bases.push_back(&b);
        }
    crearAvisoSinConexion(scene, reloj, kTablero);

    // The host walks in here; the star jar stands right of him.
    GameObject& lienzo = scene.create("Canvas2");
    lienzo.localPosition = kLienzoAnfitrion;
    lienzo.localScale = {kEscalaAnfitrion, kEscalaAnfitrion, 1};
    lienzo.size = {1, 1};
    crearTarro(scene, ayuda);

    // The typed word and its suggestions.
    GameObject& campo = scene.create("CampoPalabra");
    campo.localPosition = kCampoPalabra;
    campo.size = kTamCampoPalabra;
    auto& imagenCampo = campo.add<engine::Image>("campo_palabra");
    GameObject& palabra = crearTexto(scene, "txtArmadoContenido", "", kCampoPalabra,
                                     {kTamCampoPalabra.x - 20, kTamCampoPalabra.y}, 36, kTinta, nullptr, true);

    // The guess with a video: hidden until a video has loaded, then one more way to open an answer.
    GameObject& adivina = scene.create("AdivinaAds");
    adivina.localPosition = kAdivinaAds;
    adivina.size = {1, 1};
    auto& guess = adivina.add<game::advinaScript>();
    guess.maximosPorJugada = kVideosPorNivel;
    GameObject& botonAds = scene.create("btnAdivinaAds", &adivina);
    botonAds.size = {kLadoAdivinaAds, kLadoAdivinaAds};
    botonAds.add<engine::Image>("boton_adivina_video");
    guess.boton = &botonAds.add<engine::Button>();
    guess.boton->onPress(admob, "ShowRewarded", game::proposito::adivina);
    guess.an = &botonAds.add<engine::Animator>(animacionAdivinaAds());
    GameObject& rotulo = crearTexto(scene, "txtAdivinaAds", "Adivina con video", {0, -kLadoAdivinaAds / 2 - 26, 0},
                                    {104, 48}, 20, kBlanco, &adivina, true);
    guess.grupoObjetos = {&botonAds, &rotulo};

    // The question controller.
    GameObject& leer = scene.create("leerPregunta");
    leer.size = {1, 1};
    auto& lp = leer.add<game::leerPreguntaScript>();
    lp.zorbani = plantillaZorbani();
    lp.objetoAutoCompletado = plantillaSugerencia();
    lp.objetoPalabra = plantillaCasilla();
    lp.recuadroNegro = &recuadro;
    lp.animation = &animTablero;
    lp.soniditos = &sonidos;
    lp.bases = bases;

    // The keyboard.
    const Teclado teclado = tecladoDePregunta();
    for (const LugarDeTecla& k : teclado.letras) {
        GameObject& t = crearTecla(scene, "Tecla" + k.letra, k.lugar, k.tam, "tecla", &leer);
        t.setTag("tecla");
        auto& l = t.get<game::letraScript>();
        l.letra = k.letra;
        l.letraTxt = &crearTexto(scene, "txtTecla" + k.letra, "", {0, 3, 0}, k.tam, 32, kTinta, &t, true);
        t.get<engine::Button>().onPress(l, "presionoLetra");
    }
    GameObject& borrar = crearTecla(scene, "TeclaBorrar", teclado.borrar.lugar, teclado.borrar.tam, "tecla_borrar", &leer);
    borrar.setTag("tecla");
    borrar.get<engine::Button>().onPress(borrar.get<game::letraScript>(), "borrarLetra");
    crearTexto(scene, "txtTeclaBorrar", "⌫", {0, 3, 0}, {80, 56}, 34, kTinta, &borrar, true);

    GameObject& espacio = crearTecla(scene, "TeclaEspacio", teclado.espacio.lugar, teclado.espacio.tam, "tecla_espacio", &leer);
    espacio.setTag("tecla");
    espacio.get<game::letraScript>().letra = std::string(alphabet::kSpace);
    espacio.get<engine::Button>().onPress(espacio.get<game::letraScript>(), "presionoLetra");
    crearTexto(scene, "txtTeclaEspacio", "espacio", {0, 3, 0}, {200, 56}, 26, Color{0.4f, 0.42f, 0.48f, 1}, &espacio);

    GameObject& enviar = crearTecla(scene, "btnEnviar", teclado.enviar.lugar, teclado.enviar.tam, "tecla_enviar", &leer);
    crearTexto(scene, "txtEnviar", "Enviar", {0, 3, 0}, {150, 56}, 30, kBlanco, &enviar, true);
    auto& envio = enviar.get<game::letraScript>();
    envio.esEnter = true;
    envio.Enter = &enviar.get<engine::Button>();
    envio.Enter->onPress(envio, "enterDesdeTeclado");
    envio.x1 = marcas[0];
    envio.x2 = marcas[1];
    envio.x3 = marcas[2];

    // The opponent, under the letters that fly over its card to the board.
    crearRival(scene, envio, palabra, imagenCampo, animMarca);

    // The letter flight starts at the typed word and draws over the board.
    GameObject& contenedor = scene.create("ContenedorLetritas");
    contenedor.localPosition = kCampoPalabra;
    contenedor.size = {1, 1};
    auto& letritas = contenedor.add<game::contenedorLetritasDesScript>();
    letritas.letritaDestructiva = plantillaLetrita();
    letritas.sizeLetra = kLetraMax;
    letritas.cadaCuantoUnaPalabra = kCadaLetra;
    GameObject& capaLetras = scene.create("CapaLetras");
    capaLetras.setTag("panel");
    capaLetras.size = {1, 1};

    // Suggestions draw over the host and the helps.
    GameObject& sugerencias = scene.create("parentAutocom");
    sugerencias.localPosition = kSugerencias;
    sugerencias.size = {1, 1};
    lp.parentAutocom = &sugerencias;

    // The panel that offers to continue the game; the question controller shows and hides it.
    GameObject& video = scene.create("PanelVideo");
    video.size = {1280, 720};
    video.add<engine::Image>("", kOscuro);
    GameObject& cajaVideo = scene.create("CajaVideo", &video);
    cajaVideo.size = {600, 320};
    cajaVideo.add<engine::Image>("panel");
    crearTexto(scene, "txtVideo", "Mira un video para seguir jugando", {0, 60, 0}, {520, 90}, 32, kTinta, &cajaVideo, true);
    GameObject& cerrar = crearBoton(scene, "btnCerrarVideo", "Cerrar", boton::azul, {0, -80, 0}, {240, 76}, 32, &cajaVideo);
    cerrar.get<engine::Button>().onPress(lp, "DeshabilitarPanelLaContinuacionDelJuego");
    video.setActive(false);
    lp.panelVideo = &video;
    crearOfertaDeEstrellas(scene, ayuda, admob);

    // The panels, then the money bar above them: the payout's coins fly into it.
    envio._panelGanador = &crearPanelGanador(scene, "siguienteNivelActualizado", "volverInicio", "Inicio");
    envio._panelPerdedor = &crearPanelPerdedor(scene, admob);

    crearBarraDinero(scene, kBarra);

    // The loading cover, over everything while the screen opens.
    GameObject& cubierta = crearCubiertaDeCarga(scene, "loadingPantalla", "RuedaCargandoJuego", "txtCargandoJuego",
                                                "Preparando la pregunta…", 600);
    lp.loadingPantalla = &cubierta;
}

}  // namespace scenes
