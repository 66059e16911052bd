// "RedBuscarOponente": the match list. Top to bottom: the title with the way back to the menu;
// the five slots on the left, and on the right the search for a rival, the add-match button, the
// player's matches of the last days and another player's pending match; the strip of players
// along the bottom; the challenge panel and the two notices over everything.
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/sound.h"
#include "engine/ui.h"
#include "game/manager/manejadorScript.h"
#include "game/match/RedSonidosScript.h"
#include "game/match/fotos.h"
#include "game/match/buscarAutomaticScript.h"
#include "game/match/buscarDesafioScript.h"
#include "game/match/cuadroOponenteScript.h"
#include "game/match/grupeteDePersonasScript.h"
#include "scenes/piezas.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// ---- settings ------------------------------------------------------------------------------

constexpr int kSlots = 5;
// The slots: a column on the left, 104 apart from the top.
constexpr float kSlotX = -205;
// Centre of the top slot. Slot n stands at 222 - 104 * (n - 1), so the five centres are 222, 118,
// 14, -90 and -194. The lowest edge is -242, 15 above the players' strip, whose top is -257; a
// taller slot or a wider step has to fit in that gap.
constexpr float kSlotArriba = 222;
// Must stay above the slot height of 96; the difference of 8 is the gap between neighbours.
constexpr float kEntreSlots = 104;
// Centred on -205 the slot spans -615 to 205, which leaves 33 units before the right column starts
// at 238.
constexpr Vec2 kTamSlot{820, 96};
// With the card centred 30 right of the slot's middle it spans -350 to 410, ending exactly on the
// slot's right edge. Changing the width means moving kTarjetaX by half as much.
constexpr Vec2 kTamTarjeta{760, 88};
constexpr float kTarjetaX = 30;  // the card stands right of the slot's number

// The right column.
constexpr float kColumnaX = 428;
// Centred on 428 the column spans 238 to 618. The row template, the search and offer buttons and
// the list panel all take their width from this.
constexpr float kAnchoColumna = 380;
// This is the step from row to row, not the row's height: the template draws rows 6 shorter so
// that a gap shows between them.
constexpr float kAltoFila = 60;  // the match rows, one under the other

// The strip of players along the bottom.
constexpr float kTiraY = -305;
// Six places at this step, centred on the strip, fall at -500, -300, -100, 100, 300 and 500.
constexpr float kEntreLugares = 200;
constexpr float kEscalaAvatarTira = 0.16f;  // a 440-unit avatar at about 70 units

constexpr Color kNaranja{0.98f, 0.55f, 0, 1};  // the player's own piece and counts
constexpr Color kMorado{0.56f, 0.14f, 0.67f, 1};  // the rival's
constexpr Color kCasillaTablero{0.47f, 0.61f, 1, 1};  // a board square, beside a square's number

// Binds one of the sound player's clips to a button, before its own binding.
void conSonido(GameObject& boton, game::RedSonidosScript& sonidos, const char* op) {
    // `op` is the operation's name as plain text, so the compiler can't catch a misspelt one. The
    // button keeps this binding beside the one added later, which is why callers call this first
    // and then bind the real action.
    boton.get<engine::Button>().onPress(sonidos, op);
}

// ---- templates -----------------------------------------------------------------------------

engine::Template plantillaFilaPartida() {
    // The builder captures nothing, so the template can be stored and run long after this function
    // has returned. It receives the new root and fills it in, wiring the row script's fields to
    // the labels it makes.
    return {"FilaPartida", [](GameObject& raiz) {
                // The scene comes from the root itself, so the children land in whichever scene
                // the row is made in.
                engine::Scene& scene = raiz.scene();
                raiz.setTag("btnPartidaRed");
                // 350 × 54, which leaves 5 units on each side inside the 360-wide list.
                raiz.size = {kAnchoColumna - 30, kAltoFila - 6};
                raiz.add<engine::Image>("fila_partida");
                auto& f = raiz.add<game::btnPartidasRedScript>();
                // Makes a label with no text yet and returns its Text component, which is the type
                // of the row's fields. It captures by reference, so it must not outlive this
                // builder.
                auto etiqueta = [&](const char* nombre, Vec3 lugar, Vec2 tam, float letra, Color color, bool negrita) {
                    return &crearTexto(scene, nombre, "", lugar, tam, letra, color, &raiz, negrita).get<engine::Text>();
                };
                // The two names with their squares and scores; the ids and the last player are
                // kept by the row but not shown.
                f.txt_nombre1 = etiqueta("txt_nombre1", {-95, 11, 0}, {150, 24}, 20, kNaranja, true);
                // The names mirror each other: 150 wide at ±95, they cover -170 to -20 and 20 to
                // 170, leaving the middle for the 34-wide "vs".
                f.txt_nombre2 = etiqueta("txt_nombre2", {95, 11, 0}, {150, 24}, 20, kMorado, true);
                crearTexto(scene, "txtContra", "vs", {0, 11, 0}, {34, 22}, 16, kTinta, &raiz);
                // Each player's square beside a marker, and his score beside a coin.
                auto icono = [&](const char* nombre, const char* picture, float x, Vec2 tam, Color tinte) {
                    // The icons share the second line, y = -13, with the numbers they mark; only
                    // x, size and tint vary.
                    GameObject& o = scene.create(nombre, &raiz);
                    o.localPosition = {x, -13, 0};
                    o.size = tam;
                    o.add<engine::Image>(picture, tinte);
                };
                // The second line is packed tight, so widening one piece means shifting the
                // others. On the left the square ends at -151, its number runs to about -116, the
                // coin covers -110 to -94 and the score -94 to -46; the status then takes -35 to
                // 35.
                icono("CasillaFila1", "cuadro_red", -160, {18, 18}, kCasillaTablero);
                f.txt_nivel1 = etiqueta("txt_nivel1", {-134, -13, 0}, {36, 20}, 16, kTinta, true);
                icono("MonedaFila1", "moneda", -102, {16, 16}, kBlanco);
                f.txt_puntaje1 = etiqueta("txt_puntaje1", {-70, -13, 0}, {48, 20}, 16, kTinta, false);
                f.txt_estado = etiqueta("txt_estado", {0, -13, 0}, {70, 20}, 15, Color{0.2f, 0.55f, 0.25f, 1}, false);
                icono("MonedaFila2", "moneda", 46, {16, 16}, kBlanco);
                f.txt_pntaje2 = etiqueta("txt_pntaje2", {78, -13, 0}, {48, 20}, 16, kTinta, false);
                icono("CasillaFila2", "cuadro_red", 112, {18, 18}, kCasillaTablero);
                f.txt_nivel2 = etiqueta("txt_nivel2", {138, -13, 0}, {36, 20}, 16, kTinta, true);
                f.txt_ganador = etiqueta("txt_ganador", {0, 0, 0}, {70, 20}, 15, kTinta, false);
                // These four serve as storage for the row's script. They can share one spot, and
                // be wider than their place would allow, because they are not drawn.
                for (const char* oculto : {"txt_id", "txt_jugador1", "txt_jugador2", "txt_cerradoPor"}) {
                    GameObject& o = crearTexto(scene, oculto, "", {0, 0, 0}, {340, 20}, 12, kTinta, &raiz);
                    // Only the Text component is switched off; the object stays active and the
                    // component can still hold its string.
                    o.get<engine::Text>().enabled = false;
                    engine::Text* t = &o.get<engine::Text>();
                    // The std::string is needed because comparing two const char* would compare
                    // addresses, not letters. The last `else` takes whatever name is left, so a
                    // fifth name in the list needs its own branch or it would replace
                    // txt_cerradoPor.
                    if (std::string(oculto) == "txt_id") f.txt_id = t;
                    else if (std::string(oculto) == "txt_jugador1") f.txt_jugador1 = t;
                    else if (std::string(oculto) == "txt_jugador2") f.txt_jugador2 = t;
                    else f.txt_cerradoPor = t;
                }
            }};
}

// Works like the row template: a builder without captures that fills in the root and hands the
// script its labels. The fixed texts and the coin are not kept, since the script has no field for
// them here.
engine::Template plantillaNuevoOponente() {
    return {"NuevoOponente", [](GameObject& raiz) {
                engine::Scene& scene = raiz.scene();
                raiz.setTag("btnNuevaPartida");
                raiz.size = {kAnchoColumna, 56};
                raiz.add<engine::Image>("fila_partida");
                auto& b = raiz.add<game::btnNuievaPartidaScript>();
                // The script gets the root of its own button, the object that holds everything
                // made below.
                b.parent = &raiz;
                crearTexto(scene, "txtBuscaRival", "Busca rival ahora:", {-100, 0, 0}, {160, 26}, 18, kTinta, &raiz);
                b.nombre = &crearTexto(scene, "txtNombreNuevoOponente", "", {35, 0, 0}, {150, 30}, 22, kMorado, &raiz, true)
                                .get<engine::Text>();
                GameObject& moneda = scene.create("MonedaNuevoOponente", &raiz);
                moneda.localPosition = {128, 0, 0};
                moneda.size = {28, 28};
                moneda.add<engine::Image>("moneda");
                b.moneditas = &crearTexto(scene, "txtMonedasNuevoOponente", "", {163, 0, 0}, {44, 26}, 18, kTinta, &raiz, true)
                                   .get<engine::Text>();
            }};
}

// ---- screen parts --------------------------------------------------------------------------

GameObject& crearSlot(engine::Scene& scene, int n, game::RedSonidosScript& sonidos) {
    // The slot number ends the name of each object made here, so the five slots don't share names
    // and a child can be told apart by name alone.
    const std::string k = std::to_string(n);
    GameObject& slot = scene.create("slot" + k);
    // `n` counts from 1, hence the n - 1: slot 1 stays at the top and slot 3 goes to 222 - 208 =
    // 14.
    slot.localPosition = {kSlotX, kSlotArriba - kEntreSlots * static_cast<float>(n - 1), 0};
    slot.size = kTamSlot;
    auto& c = slot.add<game::cuadroOponenteScript>();
    // The script's position also counts from 1, the same number that is painted on the slot.
    c.posicion = n;
    c.sprites = game::fotosDeAvatares();

    GameObject& numero = scene.create("NumeroSlot" + k, &slot);
    // Measured from the slot's left edge: -410 + 28 = -382. The 48-wide square then ends at -358,
    // 8 short of the card.
    numero.localPosition = {-kTamSlot.x / 2 + 28, 0, 0};
    numero.size = {48, 48};
    numero.add<engine::Image>("casilla_numero");
    crearTexto(scene, "txtNumeroSlot" + k, k, {0, 0, 0}, {44, 44}, 26, kTinta, &numero, true);

    // Free: the whole card is the add button.
    GameObject& agregar = crearBoton(scene, "botonAgregar" + k, "+  Ofrecer una partida", "tarjeta_libre", {kTarjetaX, 0, 0},
                                     kTamTarjeta, 32, &slot);
    // The sound goes on before the action, the order conSonido expects.
    conSonido(agregar, sonidos, "ruiditoBoton");
    agregar.get<engine::Button>().onPress(c, "GrabarNuevaPArtida");
    c.botonAgregar = &agregar;

    // Request sent: the marker and its cancel button.
    GameObject& enviada = scene.create("solicitudEnviada" + k, &slot);
    // Same place and size as the free card and the match box: the three are faces of one slot,
    // stacked on each other. All are left active here, and the script holds a pointer to each.
    enviada.localPosition = {kTarjetaX, 0, 0};
    enviada.size = kTamTarjeta;
    enviada.add<engine::Image>("tarjeta_espera");
    GameObject& reloj = scene.create("RelojArena" + k, &enviada);
    reloj.localPosition = {-330, 0, 0};
    reloj.size = {48, 60};
    reloj.add<engine::Image>("reloj_arena");
    crearTexto(scene, "txtSolicitudEnviada" + k, "Partida ofrecida: esperando un rival…", {-55, 0, 0}, {470, 40}, 26,
               kTinta, &enviada);
    GameObject& cancelar = crearBoton(scene, "botonCancelar" + k, "Cancelar", boton::rojo, {295, 0, 0}, {150, 58}, 24, &enviada);
    cancelar.get<engine::Button>().onPress(c, "CancelarMiSolicitud");
    c.solicitudEnviadaBoton = &enviada;

    // In play: the match box.
    GameObject& caja = scene.create("cuadroOponente" + k, &slot);
    // Positions inside the box are relative to its centre, with edges at ±380. From left to right:
    // photo to -294, names from -285 to -75, scores from -70 to 160, turn counts around 215, and
    // buttons from 258 to 378.
    caja.localPosition = {kTarjetaX, 0, 0};
    caja.size = kTamTarjeta;
    caja.add<engine::Image>("tarjeta_partida");
    c.cuadroOponentee = &caja;
    GameObject& foto = scene.create("imagenOponente" + k, &caja);
    foto.localPosition = {-330, 0, 0};
    foto.size = {72, 72};
    // The photo starts on the no-avatar picture, so the box has something to draw before a rival
    // is set.
    c.imagen = &foto.add<engine::Image>(game::kSinAvatar);
    GameObject& nombre = crearTexto(scene, "nombreOponente" + k, "", {-180, 17, 0}, {210, 34}, 28, kTinta, &caja, true);
    // A label's position is its centre, so the name and the state below share x and width as well
    // as the left alignment; together these make both texts start at -285.
    nombre.get<engine::Text>().align = engine::Align::Left;
    c.nombreOponente = &nombre;
    GameObject& estado = crearTexto(scene, "estado" + k, "", {-180, -19, 0}, {210, 28}, 22, kTinta, &caja, true);
    estado.get<engine::Text>().align = engine::Align::Left;
    c.estado = &estado;
    // The script takes the two scores, the name and the state as objects, but the turn counts as
    // Text components. That is why only the counts end in get<engine::Text>().
    c.tuPuntaje = &crearTexto(scene, "tuPuntaje" + k, "", {45, 17, 0}, {230, 26}, 20, kTinta, &caja);
    c.puntajeOponente = &crearTexto(scene, "puntajeOponente" + k, "", {45, -17, 0}, {230, 26}, 20, kTinta, &caja);
    crearTexto(scene, "txtTiradas" + k, "Tiradas", {215, 20, 0}, {90, 22}, 17, kTinta, &caja);
    // The counts sit 20 either side of the colon at 215, under the "Tiradas" heading, and read
    // like "3 : 2" with the player's own number first.
    c.jugadasMias = &crearTexto(scene, "jugadasMias" + k, "", {195, -12, 0}, {40, 30}, 26, kNaranja, &caja, true)
                         .get<engine::Text>();
    crearTexto(scene, "txtTiradasEntre" + k, ":", {215, -12, 0}, {12, 30}, 24, kTinta, &caja, true);
    c.jugadasDelOponente = &crearTexto(scene, "jugadasDelOponente" + k, "", {235, -12, 0}, {40, 30}, 26, kMorado, &caja, true)
                                .get<engine::Text>();
    GameObject& jugar = crearBoton(scene, "botonPlay" + k, "Jugar", boton::verde, {318, 15, 0}, {120, 50}, 26, &caja);
    conSonido(jugar, sonidos, "ruiditoBoton");
    jugar.get<engine::Button>().onPress(c, "JugarPartidaDesdeSlot");
    c.botonPlay = &jugar;
    GameObject& borrar = crearBoton(scene, "botonBorrar" + k, "Borrar", boton::rojo, {318, -25, 0}, {120, 34}, 18, &caja);
    borrar.get<engine::Button>().onPress(c, "BorrarJugadaActiva");
    c.botonBorrar = &borrar;
    return slot;
}

// A notice over the screen: its text and its close button, hidden.
GameObject& crearAviso(engine::Scene& scene, const char* nombre, const char* texto, const char* cerrar,
                       game::RedSonidosScript& sonidos) {
    GameObject& aviso = scene.create(nombre);
    // The cover spans the whole 1280 × 720 canvas, so its button catches presses anywhere outside
    // the box too.
    aviso.size = {1280, 720};
    aviso.add<engine::Image>("", kOscuro);
    aviso.add<engine::Button>();  // takes the clicks meant for the list below
    // Starting from a std::string is required, as two const char* can't be joined with +. The box
    // and its text take their names from the notice, which keeps the two notices apart.
    GameObject& caja = scene.create(std::string("Caja") + nombre, &aviso);
    caja.size = {600, 320};
    caja.add<engine::Image>("panel");
    crearTexto(scene, std::string("txt") + nombre, texto, {0, 50, 0}, {520, 130}, 34, kTinta, &caja, true);
    GameObject& boton = crearBoton(scene, cerrar, "Cerrar", boton::azul, {0, -95, 0}, {240, 76}, 32, &caja);
    conSonido(boton, sonidos, "CancelaruiditoBoton");
    // The closing script is added to the button itself while binding it, and the next line fetches
    // it again to set its field.
    boton.get<engine::Button>().onPress(boton.add<game::cancelarMensajitosScript>(), "cancelarMensajito");
    // It is given the outer cover, not the box: hiding the box alone would leave the dark layer in
    // place, still taking clicks.
    boton.get<game::cancelarMensajitosScript>().ocultar = &aviso;
    aviso.setActive(false);
    return aviso;
}

// Builds the challenge panel with its script on the outer cover, so the object returned is both
// what gets shown and what carries nuevoDesafioScript. The caller later finds the photo by the
// names "CajaDesafio" and "imagenDesafio", so renaming either means changing that lookup.
GameObject& crearPanelDesafio(engine::Scene& scene, game::RedSonidosScript& sonidos) {
    GameObject& panel = scene.create("nuevoDesafio");
    panel.size = {1280, 720};
    panel.add<engine::Image>("", kOscuro);
    panel.add<engine::Button>();  // takes the clicks meant for the list below
    auto& d = panel.add<game::nuevoDesafioScript>();
    GameObject& caja = scene.create("CajaDesafio", &panel);
    caja.size = {620, 420};
    caja.add<engine::Image>("panel");
    crearTexto(scene, "txtTituloDesafio", "¡Un rival te desafía!", {0, 160, 0}, {560, 60}, 44, Color{0.75f, 0.3f, 0.05f, 1}, &caja, true);
    GameObject& foto = scene.create("imagenDesafio", &caja);
    foto.localPosition = {0, 50, 0};
    foto.size = {130, 130};
    foto.add<engine::Image>(game::kSinAvatar);
    // The script keeps the photo as an object; the search script is given the Image of this same
    // object.
    d.avatar = &foto;
    d.nombre = &crearTexto(scene, "txtNombreDesafio", "", {0, -50, 0}, {520, 50}, 38, kMorado, &caja, true).get<engine::Text>();
    GameObject& jugar = crearBoton(scene, "btnJugarDesafio", "Jugar", boton::verde, {140, -140, 0}, {240, 80}, 36, &caja);
    conSonido(jugar, sonidos, "ruiditoBoton");
    jugar.get<engine::Button>().onPress(d, "jugarPartidaDelOponente");
    // Besides being bound, both buttons are handed to the script as components, so it can reach
    // them directly.
    d.btnJugar = &jugar.get<engine::Button>();
    GameObject& cerrar = crearBoton(scene, "btnCerrarDesafio", "Ahora no", boton::azul, {-140, -140, 0}, {240, 80}, 32, &caja);
    conSonido(cerrar, sonidos, "CancelaruiditoBoton");
    cerrar.get<engine::Button>().onPress(d, "Cerrar");
    d.btnCerrar = &cerrar.get<engine::Button>();
    // Hidden only once its parts are made and wired.
    panel.setActive(false);
    return panel;
}

}  // namespace

// Builds the screen in layers: the background first, the panel and notices that cover everything
// last. The sound player has to exist before the slots and buttons because they bind to it, and
// the search script gets its panels only at the end, when they have been made.
void buildRedBuscarOponente(engine::Scene& scene) {
    crearFondo(scene, "fondo_red");

    // The sound player of the list's buttons.
    GameObject& sonidosObj = scene.create("RedSonidos");
    sonidosObj.size = {1, 1};
    auto& sonidos = sonidosObj.add<game::RedSonidosScript>();
    sonidos.casetera = &sonidosObj.add<engine::SoundSource>();
    // Comes after the source is added, since the follower is meant for an object that already
    // carries one.
    conSeguidorDeSonido(sonidosObj);
    scene.create("setearRivalidad").add<game::setearRivalidadScript>();

    // The title and the way back to the menu.
    crearTexto(scene, "txtTituloRed", "Partidas en línea", {0, 318, 0}, {640, 64}, 46, kBlanco, nullptr, true);
    GameObject& volver = crearBoton(scene, "btnVolverMenuRed", "Menú", boton::azul, {-545, 318, 0}, {170, 62}, 30);
    conSonido(volver, sonidos, "CancelaruiditoBoton");
    engine::Runtime& rt = scene.runtime();
    // The capture refers to the runtime itself, not to the local name `rt`, so it stays valid
    // after this function returns, for as long as the runtime lives.
    volver.get<engine::Button>().onPress([&rt] { rt.loadScene(game::escena::yaExisteNombre); });
    crearInterruptorSonido(scene, {590, 318, 0});

    for (int n = 1; n <= kSlots; ++n) crearSlot(scene, n, sonidos);

    // The search for a rival.
    GameObject& buscador = scene.create("buscadorDesafio");
    // Level with slot 1 and as tall as a slot, so the search button and the first card line up.
    buscador.localPosition = {kColumnaX, kSlotArriba, 0};
    buscador.size = {kAnchoColumna, 96};
    auto& b = buscador.add<game::buscarDesafioScript>();
    b.imagenes = game::fotosDeAvatares();
    GameObject& buscar = crearBoton(scene, "btnBuscar", "Buscar rival", boton::verde, {0, 0, 0}, {kAnchoColumna, 96}, 36, &buscador);
    GameObject& lupa = scene.create("Lupa", &buscar);
    lupa.localPosition = {-140, 3, 0};
    lupa.size = {54, 54};
    lupa.add<engine::Image>("lupa");
    // crearBoton names the caption "txt" plus the button's name, so this lookup follows any
    // renaming of "btnBuscar". Moved to 35 and cut to 270 wide, the caption spans -100 to 170 and
    // clears the magnifier, which ends at -113.
    buscar.child("txtbtnBuscar").localPosition.x = 35;
    buscar.child("txtbtnBuscar").size.x = kAnchoColumna - 110;
    conSonido(buscar, sonidos, "ruiditoBoton");
    buscar.get<engine::Button>().onPress(b, "buscar");
    b.btnBuscar = &buscar.get<engine::Button>();

    // The automatic lists: the add-match button, the matches of the last days, a pending rival.
    GameObject& automatico = scene.create("BuscarAutomatico");
    automatico.localPosition = {kColumnaX, 0, 0};
    automatico.size = {1, 1};
    auto& a = automatico.add<game::buscarAutomaticScript>();
    // The lists get templates, not objects: no row exists until one is made from them at run time.
    a.btnPartida = plantillaFilaPartida();
    a.btnNuevoOponente = plantillaNuevoOponente();
    // The same constant gives the row template its height, so step and row change together.
    a.altoDeFila = kAltoFila;
    // Covers y 91 to 157, between the search button, which ends at 174, and the list panel, which
    // starts at 75.
    GameObject& agregar = crearBoton(scene, "btnAgregarPartida", "Ofrecer partida", boton::naranja, {kColumnaX, 124, 0},
                                     {kAnchoColumna, 66}, 30);
    conSonido(agregar, sonidos, "AgregarOponentee");
    agregar.get<engine::Button>().onPress(a, "agregarPartida");
    a.btnAgregarPartida = &agregar;

    GameObject& panel = scene.create("PanelPartidas");
    panel.localPosition = {kColumnaX, -55, 0};
    panel.size = {kAnchoColumna, 260};
    panel.add<engine::Image>("panel_lista");
    crearTexto(scene, "txtTusPartidas", "Tus partidas", {0, 106, 0}, {340, 34}, 26, kBlanco, &panel, true);
    GameObject& vista = scene.create("ListaPartidas", &panel);
    vista.localPosition = {0, -18, 0};
    // 200 units show three whole rows of 60 and a third of a fourth, a hint that the list scrolls.
    vista.size = {kAnchoColumna - 20, 200};
    auto& desplazable = vista.add<engine::ScrollView>();
    GameObject& contenido = scene.create("ContenidoPartidas", &vista);
    // Starts exactly as large as the view, so with no rows there is nothing to scroll.
    contenido.size = {kAnchoColumna - 20, 200};
    desplazable.content = &contenido;
    // The scroll view and the list script must point at the same content object, or the rows would
    // not be the ones that scroll.
    a.contenido = &contenido;
    a.desplazable = &desplazable;
    GameObject& lugar = scene.create("LugarNuevoOponente");
    // Only a marker. A 56-tall rival button centred here covers -246 to -190, which fits between
    // the list panel's end at -185 and the strip's top at -257.
    lugar.localPosition = {kColumnaX, -218, 0};
    lugar.size = {1, 1};
    a.lugarNuevoOponente = &lugar;

    // The strip of players: five others and the player himself in the last place.
    GameObject& banda = scene.create("BandaPersonas");
    banda.localPosition = {0, kTiraY, 0};
    banda.size = {1250, 96};
    banda.add<engine::Image>("panel_lista");
    auto& grupete = banda.add<game::GrupeteDePersonasScript>();
    grupete.avatar = plantillaAvatar();
    grupete.escala = kEscalaAvatarTira;
    for (int i = 0; i < 6; ++i) {
        GameObject& l = scene.create("LugarPersona" + std::to_string(i), &banda);
        // 2.5 steps is half the width of six places, so the row is centred: i = 0 gives -500 and i
        // = 5 gives 500.
        l.localPosition = {-kEntreLugares * 2.5f + kEntreLugares * static_cast<float>(i), 0, 0};
        l.size = {1, 1};
        // The places and the names are added in the same pass, so parents[i] and textos[i] belong
        // to the same person. Keep both lists equally long and in the same order.
        grupete.parents.push_back(&l);
        // The label reaches 119 right of its place: the last one ends at 619, just inside the
        // strip's edge at 625. Index 5 is the player's own place, hence the orange.
        GameObject& nombre = crearTexto(scene, "txtPersona" + std::to_string(i), "", {62, 0, 0}, {114, 30}, 20,
                                        i == 5 ? kNaranja : kBlanco, &l, true);
        nombre.get<engine::Text>().align = engine::Align::Left;
        grupete.textos.push_back(&nombre.get<engine::Text>());
    }

    // Over everything: the challenge panel and the notices.
    b.nuevoDesafio = &crearPanelDesafio(scene, sonidos);
    // The search script reaches the photo inside the panel directly. The path goes by object name,
    // one level at a time, so the photo must stay a direct child of the box.
    b.imagencitaa = &b.nuevoDesafio->child("CajaDesafio").child("imagenDesafio").get<engine::Image>();
    // Both notices come back already hidden, and the search script keeps them as whole objects to
    // show when needed.
    b.mensajeNoHaySlotLibres = &crearAviso(scene, "mensajeNoHaySlotLibres",
                                           "No tienes lugares libres: borra alguna partida para jugar otra.",
                                           "btnCerrarNoHaySlot", sonidos);
    b.noHayOponentes = &crearAviso(scene, "noHayOponentes", "No hay rivales esperando ahora. Prueba de nuevo en un rato.",
                                   "btnCerrarNoHayOponentes", sonidos);
}

}  // namespace scenes
