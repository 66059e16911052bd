// "tablaPosiciones": the leaderboard. The scrolling list of the best players and of those around
// the player's score under a loading cover, the fixed-row table on its own panel, and the way
// back to the level map.
#include <memory>
#include <string>

#include "engine/animator.h"
#include "engine/sound.h"
#include "engine/ui.h"
#include "game/avatar/avataresNumerados.h"
#include "game/manager/manejadorScript.h"
#include "game/ranking/listaPosicionesScript.h"
#include "game/ranking/posicionScript.h"
#include "game/sound/sonidosScript.h"
#include "game/startup/jugarScript.h"
#include "scenes/piezas.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The scrolling list.
constexpr Vec3 kLugarLista{0, -18, 0};
constexpr Vec2 kTamLista{820, 560};
constexpr float kAnchoFila = 800;
constexpr float kAltoFila = 100;
constexpr float kDuracionScroll = 1.5f;
constexpr float kLugarAvatarX = -330;  // the row's avatar, left; name in the middle, score right
constexpr float kNombreX = -40;
constexpr float kMonedaX = 220;
constexpr float kMonedasX = 310;
constexpr float kPulsoDinero = 0.6f;  // seconds of the own row's "mueveDinero" pulse

// The fixed table.
constexpr int kFilasFijas = 10;
constexpr Vec2 kTamPanelFijo{780, 680};
// Rows go down from here in steps of 48. With ten rows the last centre is 222 - 9 * 48 = -210 and
// its lower edge -233, just above the close button's top at -255. More rows or a larger step would
// run into that button.
constexpr float kPrimeraFilaFija = 222;
constexpr float kPasoFilaFija = 48;

constexpr Color kTextoFila{0.13f, 0.16f, 0.22f, 1};
constexpr Color kCortina{0.04f, 0.05f, 0.12f, 0.7f};

// Rest state and money pulse of a row. The pulse swells, dips slightly under full size and is back
// at exactly 1 after 0.6 seconds, so the change to the rest state shows no jump. The middle keys
// fall at 0.18 and 0.36 seconds. The pulse's name comes from the row script's own constant, which
// keeps the two in step.
std::shared_ptr<engine::AnimatorController> animacionFila() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->state("filaQuieta", 1);
    c->state(game::miPosicionScript::kMueveDinero, kPulsoDinero)
        .then("filaQuieta")
        .scaleKeys({{0, {1, 1, 1}}, {kPulsoDinero * 0.3f, {1.05f, 1.12f, 1}}, {kPulsoDinero * 0.6f, {0.98f, 0.96f, 1}},
                    {kPulsoDinero, {1, 1, 1}}});
    return c;
}

// Template for one row of the scrolling list. The root carries the script and holds two
// alternative faces of equal size: the player entry under "Boton" and the ribbon under
// "separador". The ribbon starts hidden, so an untouched row is a player entry. The lambda points
// the script's fields at parts of the row it is building, so rows do not share parts.
engine::Template plantillaFila() {
    return {"posicioncita", [](GameObject& raiz) {
                engine::Scene& scene = raiz.scene();
                raiz.setTag("posicionT");
                raiz.size = {kAnchoFila, kAltoFila};
                auto& r = raiz.add<game::miPosicionScript>();
                r.an = &raiz.add<engine::Animator>(animacionFila());
                r.casetera = &raiz.add<engine::SoundSource>();
                conSeguidorDeSonido(raiz);
                r.sonidoMoneditas = game::clip::moneditas;
                r.avatar = plantillaAvatar();

                GameObject& boton = scene.create("Boton", &raiz);
                boton.size = {kAnchoFila, kAltoFila};
                r.boton = &boton;
                // The background is 10 smaller than the row, which leaves a gap of 10 between rows
                // stacked 100 apart; the "unitos" picture lies another 8 inside it on each side.
                GameObject& fondo = scene.create("fondoFila", &boton);
                fondo.size = {kAnchoFila - 10, kAltoFila - 10};
                r.fondo = &fondo.add<engine::Image>("fila_posicion");
                GameObject& unitos = scene.create("unitos", &boton);
                unitos.size = {kAnchoFila - 26, kAltoFila - 26};
                r.unitos = &unitos.add<engine::Image>("unitos");
                // A holder with a place and a size but no picture of its own; the script receives
                // it as parent, together with the avatar template.
                GameObject& lugar = scene.create("lugarAvatar", &boton);
                lugar.localPosition = {kLugarAvatarX, 0, 0};
                lugar.size = {100, 90};
                r.parent = &lugar;
                r.nombre = &crearTexto(scene, "txtNombrePosicion", "", {kNombreX, 0, 0}, {420, 60}, 34, kTextoFila, &boton,
                                       true)
                                .get<engine::Text>();
                GameObject& moneda = scene.create("iconoMoneda", &boton);
                moneda.localPosition = {kMonedaX, 0, 0};
                moneda.size = {46, 46};
                moneda.add<engine::Image>("moneda");
                r.monedas =
                    &crearTexto(scene, "txtMonedas", "", {kMonedasX, 0, 0}, {130, 56}, 34, kTextoFila, &boton, true)
                         .get<engine::Text>();

                GameObject& separador = scene.create("separador", &raiz);
                // Full row size, so a ribbon takes the same slot in the list as a player and one
                // row height holds for both.
                separador.size = {kAnchoFila, kAltoFila};
                GameObject& cinta = scene.create("cintaSeparador", &separador);
                cinta.size = {620, 76};
                cinta.add<engine::Image>("cinta_separador");
                r.descripcionTxt = &crearTexto(scene, "txtSeparador", "", {0, 4, 0}, {560, 56}, 36, kBlanco, &separador, true)
                                        .get<engine::Text>();
                separador.setActive(false);
                r.separador = &separador;
            }};
}

// One row of the fixed table, "posicion" + n: rank, avatar, name, score.
void crearFilaFija(engine::Scene& scene, GameObject& panel, int n) {
    const std::string k = std::to_string(n);
    GameObject& fila = scene.create("posicion" + k, &panel);
    fila.localPosition = {0, kPrimeraFilaFija - static_cast<float>(n - 1) * kPasoFilaFija, 0};
    fila.size = {700, 46};
    // Odd rows are nearly opaque and even ones fainter, which tells neighbours apart: row 1 gets
    // 0.95, row 2 gets 0.75.
    fila.add<engine::Image>("fila_posicion", Color{1, 1, 1, n % 2 ? 0.95f : 0.75f});
    auto& p = fila.add<game::posicionScript>();
    p.posicion = &crearTexto(scene, "txtRango" + k, "", {-300, 0, 0}, {80, 40}, 28, kTextoFila, &fila, true)
                      .get<engine::Text>();
    GameObject& todo = scene.create("todoAvatar" + k, &fila);
    todo.localPosition = {-225, 0, 0};
    todo.size = {44, 44};
    GameObject& imagen = scene.create("imgAvatar" + k, &todo);
    imagen.size = {42, 42};
    imagen.add<engine::Image>(game::avatarNumerado(1).c_str());
    p.avatar = &imagen;
    p.todoAvatar = &todo;
    // Centred at -20 with width 340, the name runs from -190 to 150, between the avatar's right
    // edge at -203 and the score's left edge at 185. Left alignment makes the names start in one
    // column.
    p.nombre = &crearTexto(scene, "txtNombre" + k, "", {-20, 0, 0}, {340, 40}, 28, kTextoFila, &fila)
                    .get<engine::Text>();
    p.nombre->align = engine::Align::Left;
    GameObject& puntaje = crearTexto(scene, "txtPuntaje" + k, "", {260, 0, 0}, {150, 40}, 28, kTextoFila, &fila, true);
    p.puntaje = &puntaje;
    p.Avatar1 = game::avatarNumerado(1);
    p.Avatar2 = game::avatarNumerado(2);
    p.Avatar3 = game::avatarNumerado(3);
    p.Avatar4 = game::avatarNumerado(4);
    p.Avatar5 = game::avatarNumerado(5);
    p.Avatar6 = game::avatarNumerado(6);
}

// Builds the fixed table closed. Its close button gets no handler here, because the script that
// opens and closes the table belongs to another object; buildTablaPosiciones connects it through
// the child names used here.
GameObject& crearTablaFija(engine::Scene& scene) {
    GameObject& tabla = scene.create("TablaFija");
    tabla.size = {1280, 720};
    // The curtain takes the clicks meant for the list below it.
    tabla.add<engine::Image>("", kCortina);
    tabla.add<engine::Button>();
    GameObject& panel = scene.create("PanelTablaFija", &tabla);
    panel.size = kTamPanelFijo;
    panel.add<engine::Image>("panel");
    crearTexto(scene, "txtTituloTablaFija", "Tu lugar en la tabla", {0, 288, 0}, {560, 60}, 42, kTinta, &panel, true);
    for (int n = 1; n <= kFilasFijas; ++n) crearFilaFija(scene, panel, n);
    crearBoton(scene, "btnCerrarTablaFija", "Cerrar", boton::azul, {0, -288, 0}, {240, 66}, 32, &panel);
    tabla.setActive(false);
    return tabla;
}

}  // namespace

// Creation order is the layering: list, loading cover, buttons, fixed table. Moving a block
// changes what covers what, and so what can be pressed.
void buildTablaPosiciones(engine::Scene& scene) {
    crearFondo(scene, "fondo_menu");
    crearTexto(scene, "txtPosiciones", "Posiciones", {0, 314, 0}, {600, 76}, 60, kBlanco, nullptr, true);

    GameObject& vista = scene.create("ListaPosiciones");
    vista.localPosition = kLugarLista;
    vista.size = kTamLista;
    vista.add<engine::Image>("", Color{0.03f, 0.08f, 0.16f, 0.35f});
    // Three nested parts: the view stays in place, the scroll view moves the content, and the rows
    // hang from "Filas" inside it. The list script receives both inner objects, so it and the
    // scroll view work on the same content.
    GameObject& contenido = scene.create("ContenidoPosiciones", &vista);
    contenido.size = kTamLista;
    GameObject& filas = scene.create("Filas", &contenido);
    filas.size = {1, 1};
    auto& scroll = vista.add<engine::ScrollView>();
    scroll.content = &contenido;

    GameObject& musica = scene.create("musicaFondo");
    musica.size = {1, 1};
    auto& fondoMusical = musica.add<game::musicaDeFondoScript>();
    fondoMusical.casetera = &musica.add<engine::SoundSource>();
    fondoMusical.casetera->loop = true;
    conSeguidorDeSonido(musica);

    GameObject& ejecutar = scene.create("EjecutarPosiciones");
    auto& e = ejecutar.add<game::EjecutarPosicionesScript>();

    // Not switched off here, so the scene opens covered; the list script gets the cover as
    // pantallaLoading.
    GameObject& cargando = scene.create("loadingPosiciones");
    cargando.size = {1280, 720};
    cargando.add<engine::Image>("", Color{0.04f, 0.05f, 0.12f, 0.92f});
    cargando.add<engine::Button>();  // nothing below it takes a press while it shows
    crearRuedaCargando(scene, "RuedaPosiciones", {0, 40, 0}, 90, &cargando);
    crearTexto(scene, "txtCargandoPosiciones", "Cargando posiciones…", {0, -50, 0}, {600, 60}, 40, kBlanco, &cargando, true);

    GameObject& lista = scene.create("listaPosiciones");
    auto& l = lista.add<game::listaPosicionesScript>();
    l.parent = &filas;
    l.contenido = &contenido;
    l.posicioncita = plantillaFila();
    l.duracion = kDuracionScroll;
    // The same constant sizes the row template. If the two differed, the height the script works
    // with would not match the rows drawn.
    l.altoFila = kAltoFila;
    l.pantallaLoading = &cargando;

    // Above the cover: the way back works while the list loads.
    GameObject& volver = crearBoton(scene, "btnVolverPosiciones", "Volver", boton::verde, {-500, -322, 0}, {240, 70}, 34);
    auto& j = volver.add<game::jugarScript>();
    j.casetera = &volver.add<engine::SoundSource>();
    conSeguidorDeSonido(volver);
    j._bntSonido = game::clip::boton;
    // Two handlers on one button, the click sound and the way back. Both are named by strings, so
    // the compiler does not catch a misspelt one.
    volver.get<engine::Button>().onPress(j, "soundButton");
    volver.get<engine::Button>().onPress(j, "volverDePosiciones");
    GameObject& verTabla = crearBoton(scene, "btnTablaFija", "Mi lugar", boton::naranja, {500, -322, 0}, {240, 70}, 34);
    verTabla.get<engine::Button>().onPress(e, "abrir");

    crearInterruptorSonido(scene, {590, 314, 0});

    // Over everything while it is open.
    GameObject& tablaFija = crearTablaFija(scene);
    // Filled last: the script had to exist before the button that calls it, while the table has to
    // be created after the rest to lie on top.
    e.tabla = &tablaFija;
    // The path must match the names given in crearTablaFija.
    tablaFija.child("PanelTablaFija").child("btnCerrarTablaFija").get<engine::Button>().onPress(e, "cerrar");
}

}  // namespace scenes
