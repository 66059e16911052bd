// "Redindicadornivel": the match board. On the left the scrolling board of 76 numbered squares,
// winding up from square 1 at the bottom, with both pieces; on the right the two players, the die
// in its box and the way back to the list; the large die and the two-player intro over the
// board, the notice of an unreadable match over everything.
#include <memory>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/sound.h"
#include "engine/ui.h"
#include "game/manager/manejadorScript.h"
#include "game/map/contenedorLevelScript.h"
#include "game/match/RedSonidosScript.h"
#include "game/match/fotos.h"
#include "game/match/dadoScript.h"
#include "game/match/tableroRed.h"
#include "scenes/piezas.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// ---- settings ------------------------------------------------------------------------------

// The board: a view of 880 × 600 over a winding road of 11 rows of 7 squares.
constexpr Vec3 kTablero{-160, -10, 0};
constexpr Vec2 kTamTablero{880, 620};
constexpr int kPorFila = 7;
constexpr float kEntreColumnas = 120;
constexpr float kEntreFilas = 125;
constexpr float kLado = 100;
constexpr int kFilas = (game::kCasillasDelTablero + kPorFila - 1) / kPorFila;
constexpr float kAltoContenido = kFilas * kEntreFilas + 50;

// The pieces' walk: a hop of 0.4 s moving for its first 0.25 s, fast enough to reach the next
// square in that time.
constexpr float kTiempo1 = 0.25f;
constexpr float kTiempo2 = 0.4f;
constexpr float kRapidezFicha = 700;
// A piece stands in its square's upper corner (its own right, the rival's left), clear of most of
// the number.
constexpr float kAlturaFigura = 22;
constexpr float kLadoFigura = 28;
constexpr Vec2 kTamFigura{44, 60};

// The die drifts around its place while it spins.
constexpr float kRadioDado = 30;
constexpr float kRapidezDado = 160;

// The right column.
constexpr float kColumnaX = 470;

std::vector<std::string> carasDelDado() {
    std::vector<std::string> caras;
    for (int n = 1; n <= 6; ++n) caras.push_back("dado_" + std::to_string(n));
    return caras;
}

// Square n's place on the board's content: row by row from the bottom, every other row run
// backwards, so that the road winds up.
Vec3 lugarDeCasilla(int n) {
    const int fila = (n - 1) / kPorFila;
    int columna = (n - 1) % kPorFila;
    if (fila % 2 == 1) columna = kPorFila - 1 - columna;
    return {kEntreColumnas * (static_cast<float>(columna) - (kPorFila - 1) / 2.0f),
            -kAltoContenido / 2 + 75 + kEntreFilas * static_cast<float>(fila), 0};
}

// ---- animations ----------------------------------------------------------------------------

// The hop of a piece's figure, which stands at `base` inside the piece.
std::shared_ptr<engine::AnimatorController> animacionSalto(Vec3 base) {
    auto c = std::make_shared<engine::AnimatorController>();
    const Vec3 arriba{base.x, base.y + 30, 0};
    c->state("quieta", 1).positionKeys({{0, base}});
    c->state("saltar", kTiempo2)
        .then("quieta")
        .positionKeys({{0, base}, {kTiempo2 * 0.45f, arriba}, {kTiempo2, base}})
        .scaleKeys({{0, {1.1f, 0.9f, 1}}, {kTiempo2 * 0.3f, {0.95f, 1.08f, 1}}, {kTiempo2, {1, 1, 1}}});
    return c;
}

std::shared_ptr<engine::AnimatorController> animacionDadoGigante() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->state("quieto", 1);
    c->state("animaDadoGigante", 0.45f)
        .then("quieto")
        .scaleKeys({{0, {0.2f, 0.2f, 1}}, {0.25f, {1.15f, 1.15f, 1}}, {0.45f, {1, 1, 1}}})
        .rotationKeys({{0, -200}, {0.3f, 10}, {0.45f, 0}});
    return c;
}

std::shared_ptr<engine::AnimatorController> animacionEntrada(float desdeX) {
    auto c = std::make_shared<engine::AnimatorController>();
    const Vec3 dentro{desdeX > 0 ? 160.0f : -160.0f, 12, 0};
    c->state("espera", 1).positionKeys({{0, {desdeX, 12, 0}}});
    c->state(desdeX < 0 ? "empieza1" : "empieza2", 0.6f)
        .then("quieto")
        .positionKeys({{0, {desdeX, 12, 0}}, {0.45f, {dentro.x * 0.92f, 12, 0}}, {0.6f, dentro}});
    c->state("quieto", 1).positionKeys({{0, dentro}});
    return c;
}

// ---- screen parts --------------------------------------------------------------------------

GameObject& crearFicha(engine::Scene& scene, const char* nombre, const char* picture, GameObject& capa, float lado,
                       std::shared_ptr<engine::AnimatorController> salto) {
    GameObject& ficha = scene.create(nombre, &capa);
    ficha.localPosition = lugarDeCasilla(1);
    ficha.size = kTamFigura;
    // The figure shows once the set-up has put the piece on its square.
    GameObject& figura = scene.create(std::string("Figura") + nombre, &ficha);
    figura.localPosition = {lado, kAlturaFigura, 0};
    figura.size = kTamFigura;
    figura.add<engine::Image>(picture);
    if (salto) figura.add<engine::Animator>(std::move(salto));
    figura.setActive(false);
    return ficha;
}

// The board: squares, the road between them, and the layer over them that holds the padlocks
// and the pieces (the pieces move under the padlocks' parent, so they scroll with the board and
// are drawn over every square).
void crearTablero(engine::Scene& scene, GameObject& panel, engine::ScrollView& vista, GameObject*& capaOut) {
    GameObject& contenido = scene.create("ContenidoTablero", &panel);
    contenido.size = {kTamTablero.x, kAltoContenido};
    vista.content = &contenido;
    for (int n = 1; n < game::kCasillasDelTablero; ++n) {
        const Vec3 a = lugarDeCasilla(n), b = lugarDeCasilla(n + 1);
        GameObject& tramo = scene.create("Camino" + std::to_string(n), &contenido);
        tramo.localPosition = {(a.x + b.x) / 2, (a.y + b.y) / 2, 0};
        tramo.size = a.y == b.y ? Vec2{kEntreColumnas - kLado + 10, 26} : Vec2{26, kEntreFilas - kLado + 10};
        tramo.add<engine::Image>("", Color{1, 1, 1, 0.7f});
    }
    std::vector<game::contenedorLevelScript*> casillas;
    for (int n = 1; n <= game::kCasillasDelTablero; ++n) {
        GameObject& c = scene.create("Image" + std::to_string(n), &contenido);
        c.localPosition = lugarDeCasilla(n);
        c.size = {kLado, kLado};
        auto& cuadro = c.add<game::contenedorLevelScript>();
        cuadro.fondoColor = &c.add<engine::Image>("cuadro_red");
        // The number stands on a white disc, readable on any colour the square takes.
        GameObject& disco = scene.create("Disco", &c);
        disco.localPosition = {0, 3, 0};
        disco.size = {62, 62};
        disco.add<engine::Image>("disco_red");
        // "0" until the board numbers the square; the number then colours it.
        cuadro.txtLevel = &crearTexto(scene, "txtLevel", "0", {0, 3, 0}, {56, 44}, 30, kTinta, &c, true);
        GameObject& copia = crearTexto(scene, "numeracion", "", {0, -38, 0}, {40, 16}, 12, kTinta, &c);
        copia.get<engine::Text>().enabled = false;
        cuadro.numeracion = &copia.get<engine::Text>();
        cuadro.levelcito = n;
        if (n == game::kCasillasDelTablero) {
            GameObject& meta = scene.create("Meta", &c);
            meta.localPosition = {30, 30, 0};
            meta.size = {34, 34};
            meta.add<engine::Image>("meta_red");
        }
        casillas.push_back(&cuadro);
    }
    GameObject& capa = scene.create("CapaFichas", &contenido);
    capa.size = {kTamTablero.x, kAltoContenido};
    for (int n = 1; n <= game::kCasillasDelTablero; ++n) {
        GameObject& candado = scene.create("bloqued", &capa);
        const Vec3 lugar = lugarDeCasilla(n);
        candado.localPosition = {lugar.x + 30, lugar.y - 30, 0};
        candado.size = {36, 36};
        candado.add<engine::Image>("candado");
        casillas[static_cast<std::size_t>(n - 1)]->bloqued = &candado;
    }
    capaOut = &capa;
}

GameObject& crearJugador(engine::Scene& scene, int numero, float y, const char* papel) {
    const std::string k = std::to_string(numero);
    GameObject& tarjeta = scene.create("TarjetaJugador" + k);
    tarjeta.localPosition = {kColumnaX, y, 0};
    tarjeta.size = {320, 100};
    tarjeta.add<engine::Image>("tarjeta_partida");
    GameObject& foto = scene.create("FotoJugador" + k, &tarjeta);
    foto.localPosition = {-110, 0, 0};
    foto.size = {80, 80};
    auto& f = foto.add<game::fotoJugadorScript>();
    f.numero = numero;
    f.imagen = &foto.add<engine::Image>(game::kSinAvatar);
    f.sprites = game::fotosDeAvatares();
    GameObject& nombre = crearTexto(scene, "NombreJugador" + k, "", {45, 14, 0}, {200, 36}, 30, kTinta, &tarjeta, true);
    nombre.get<engine::Text>().align = engine::Align::Left;
    f.NombreJugadorTXT = &nombre.get<engine::Text>();
    GameObject& rol = crearTexto(scene, "txtPapel" + k, papel, {45, -20, 0}, {200, 26}, 20, kTinta, &tarjeta);
    rol.get<engine::Text>().align = engine::Align::Left;
    return tarjeta;
}

}  // namespace

void buildRedindicadornivel(engine::Scene& scene) {
    GameObject& fondo = crearFondo(scene, "fondo_tablero_red");
    fondo.setName("ImagenDeFondo");

    GameObject& sonidosObj = scene.create("RedSonidos");
    sonidosObj.size = {1, 1};
    auto& sonidos = sonidosObj.add<game::RedSonidosScript>();
    sonidos.casetera = &sonidosObj.add<engine::SoundSource>();
    conSeguidorDeSonido(sonidosObj);

    // The board.
    GameObject& marco = scene.create("MarcoTablero");
    marco.localPosition = kTablero;
    marco.size = {kTamTablero.x + 20, kTamTablero.y + 20};
    marco.add<engine::Image>("marco_tablero_red");
    GameObject& panel = scene.create("Panel");
    panel.localPosition = kTablero;
    panel.size = kTamTablero;
    auto& vista = panel.add<engine::ScrollView>();
    vista.normalizedPosition = {0, 0};
    GameObject* capa = nullptr;
    crearTablero(scene, panel, vista, capa);
    // On a shared square the two pieces stand side by side.
    GameObject& oponente = crearFicha(scene, "Oponente", "ficha_rival", *capa, -kLadoFigura, nullptr);
    GameObject& tuPersonaje = crearFicha(scene, "TuPersonaje", "ficha_tuya", *capa, kLadoFigura,
                                         animacionSalto({kLadoFigura, kAlturaFigura, 0}));
    auto& pieza = tuPersonaje.add<game::RedTuPersonajeScript>();
    pieza.anim = &tuPersonaje.child("FiguraTuPersonaje").get<engine::Animator>();
    pieza.speed = kRapidezFicha;
    pieza.tiempo1 = kTiempo1;
    pieza.tiempo2 = kTiempo2;
    pieza.numeroNivelMasAltoExistente = game::kCasillasDelTablero;
    pieza.sonido = &sonidos;

    // The players, the die and the way back.
    crearJugador(scene, 1, 250, "Anfitrión");
    crearJugador(scene, 2, 140, "Invitado");

    GameObject& tirar = scene.create("TirarDadoBtn");
    tirar.localPosition = {kColumnaX, -95, 0};
    tirar.size = {320, 250};
    tirar.add<engine::Image>("panel_lista");
    auto& control = tirar.add<game::cuadro>();
    control.sonido = &sonidos;
    auto& botonDado = tirar.add<engine::Button>();
    botonDado.interactable = false;  // until the board is set up
    botonDado.onPress(control, "TiraDados");
    crearTexto(scene, "txtTirarDado", "Tira el dado", {0, -92, 0}, {280, 40}, 32, kBlanco, &tirar, true);
    GameObject& dadoObj = scene.create("Dado", &tirar);
    dadoObj.localPosition = {0, 20, 0};
    dadoObj.size = {120, 120};
    dadoObj.add<engine::Image>("dado_6");
    auto& dado = dadoObj.add<game::dadoScript>();
    dado.caras = carasDelDado();
    dado.speed = kRapidezDado;
    dado.wanderRadius = kRadioDado;
    control.dado = &dado;

    GameObject& volver = crearBoton(scene, "btnVolverLista", "Volver a la lista", boton::azul, {kColumnaX, -290, 0},
                                    {300, 70}, 30);
    volver.get<engine::Button>().onPress(sonidos, "CancelaruiditoBoton");
    control.btnVolverLista = &volver;

    // The set-up.
    GameObject& muestra = scene.create("Redindicadornivel");
    muestra.size = {1, 1};
    auto& m = muestra.add<game::redMuestraNivelScript>();
    m.player = &tuPersonaje;
    m.oponente = &oponente;
    m.dado = &control;
    m.fondo = &fondo.get<engine::Image>();
    volver.get<engine::Button>().onPress(m, "volverALista");

    GameObject& centrar = scene.create("CentrarTablero");
    centrar.size = {1, 1};
    auto& scroll = centrar.add<game::RedCentrarObjetoScrollScript>();
    scroll.Panel = &vista;
    scroll.empieza = 0;
    scroll.nivelMaximo = game::kCasillasDelTablero;
    scroll.script1 = &pieza;

    // Over the board: the large die and the intro.
    GameObject& gigante = scene.create("DadoGigante");
    gigante.localPosition = kTablero;
    gigante.size = {240, 240};
    gigante.add<engine::Image>("dado_6");
    gigante.add<engine::Animator>(animacionDadoGigante());
    auto& g = gigante.add<game::RedDadoGigante>();
    g.dadoGigante = &gigante;
    g.caras = carasDelDado();
    g.sonido = &sonidos;
    gigante.setActive(false);
    dado.DadoGigante = &g;

    GameObject& logo = scene.create("logoJugadores");
    logo.localPosition = {kTablero.x, 150, 0};
    logo.size = {580, 230};
    logo.add<engine::Image>("logo_jugadores");
    auto& intro = logo.add<game::logoJugadoresScript>();
    intro.musica = &sonidos;
    for (int k = 1; k <= 2; ++k) {
        GameObject& p = scene.create("personaje" + std::to_string(k), &logo);
        p.size = {110, 110};
        auto& f = p.add<game::fotoJugadorScript>();
        f.numero = k;
        f.imagen = &p.add<engine::Image>(game::kSinAvatar);
        f.sprites = game::fotosDeAvatares();
        f.NombreJugadorTXT =
            &crearTexto(scene, "txtPersonaje" + std::to_string(k), "", {0, -78, 0}, {220, 36}, 28, kBlanco, &p, true)
                 .get<engine::Text>();
        auto& an = p.add<engine::Animator>(animacionEntrada(k == 1 ? -420.0f : 420.0f));
        (k == 1 ? intro.personaje1 : intro.personaje2) = &an;
    }
    GameObject& vs = scene.create("VS", &logo);
    vs.localPosition = {0, 12, 0};
    vs.size = {130, 98};
    vs.add<engine::Image>("vs");

    // The notice when the match cannot be read.
    m.aviso = &crearAvisoSinPregunta(scene, "Tablero");
}

}  // namespace scenes
