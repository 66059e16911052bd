// "tienda": the shop. Top to bottom: the money bar, the title and the way back; the four items in
// a row (three for coins, the fourth for a video); over them the prize box of a purchase and, as
// the shop opens, the loading cover. The banner takes the strip below the items.
#include <memory>
#include <string>
#include <vector>

#include "base/verify.h"
#include "engine/animator.h"
#include "engine/sound.h"
#include "engine/ui.h"
#include "game/shop/itemScript.h"
#include "game/sound/sonidosScript.h"
#include "game/startup/volverBtnScript.h"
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

constexpr Color kMorado{0.45f, 0.22f, 0.62f, 1};

constexpr Vec3 kBarra{-470, 302, 0};
constexpr Vec3 kTitulo{0, 302, 0};
constexpr Vec3 kVolver{480, 302, 0};
constexpr Vec3 kSubtitulo{0, 222, 0};

// The items: cards in a row, their bottom edge clear of the banner.
constexpr float kFilaItems = -18;
constexpr Vec2 kTamTarjeta{270, 380};
// Cards stand 300 apart and are 270 wide, which leaves 30 between them; the outer edges at 585
// stay inside the half width of 640.
constexpr float kColumnasItems[4] = {-450, -150, 150, 450};
constexpr float kIconos = 78;       // the bundle's pictures, in the card's upper part
constexpr float kNombre = -50;      // the bundle's name
constexpr float kPrecio = -138;     // the price pill
// The cards' lower edge is -18 - 190 = -208. Taller cards or a lower row that reach the banner's
// limit stop the build.
static_assert(kFilaItems - kTamTarjeta.y / 2 > kSueloConBanner, "the items stay clear of the banner");

// What an item gives and for what: the price in coins (0 for the video item).
struct Oferta {
    const char* nombre;      // "Item1" ...
    const char* titulo;      // the bundle's name on the card
    int tijeras, bombas, estrellas;
    int precio;
    bool video;
};
// The three counts are scissors, bombs and stars, in that order. Offers are matched to columns by
// position, so the order here is the order on screen.
constexpr Oferta kOfertas[4] = {
    {"Item1", "3 tijeras", 3, 0, 0, 30, false},
    {"Item2", "3 bombas", 0, 3, 0, 40, false},
    {"Item3", "5 estrellas", 0, 0, 5, 50, false},
    {"Item4", "1 bomba\ny 1 tijera", 1, 1, 0, 0, true},
};

// ---- animations ----------------------------------------------------------------------------

// The pictures that pop out of a card when its bundle is bought.
std::shared_ptr<engine::AnimatorController> animacionCompra() {
    auto c = std::make_shared<engine::AnimatorController>();
    // Fully transparent, so an idle picture does not show even when its object is active.
    c->state("compraQuieta", 1).alphaKeys({{0, 0}});
    // Over 0.8 seconds the picture rises by 90, from 78 to 168, swells to 1.3 and settles at 1. It
    // stays opaque for 0.5 seconds and then fades out, so it ends unseen although no state
    // follows. The position keys are in the card's frame, where x = 0 is the centre line.
    c->state("tijeAnimaAparecee", 0.8f)
        .positionKeys({{0, {0, kIconos, 0}}, {0.8f, {0, kIconos + 90, 0}}})
        .scaleKeys({{0, {0.6f, 0.6f, 1}}, {0.25f, {1.3f, 1.3f, 1}}, {0.8f, {1, 1, 1}}})
        .alphaKeys({{0, 1}, {0.5f, 1}, {0.8f, 0}});
    return c;
}

// Entrance of the prize box: it grows from 0.7 to slightly over full size at 0.2 seconds and
// settles at 1, so the rest state takes over without a jump. The state named in then() is defined
// after it, so a rename has to be made in both places.
std::shared_ptr<engine::AnimatorController> animacionCaja() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->state("cajaAparece", 0.3f).then("cajaQuieta").scaleKeys({{0, {0.7f, 0.7f, 1}}, {0.2f, {1.05f, 1.05f, 1}}, {0.3f, {1, 1, 1}}});
    c->state("cajaQuieta", 1);
    return c;
}

// ---- templates -----------------------------------------------------------------------------

// The prize box "cuadroTienda": three places in a row and the button that closes it.
engine::Template plantillaCuadro() {
    // Made once and captured by value: the lambda keeps the controller alive after this function
    // returns, and the boxes built from the template share it.
    auto anim = animacionCaja();
    return {"cuadroTienda", [anim](GameObject& raiz) {
                engine::Scene& scene = raiz.scene();
                raiz.size = {1280, 720};
                raiz.add<engine::Image>("", kOscuro);
                raiz.add<engine::Button>();  // takes the clicks meant for the items under it
                auto& c = raiz.add<game::cuadroTiendaScript>();
                // One picture name per kind. The order differs from that of Oferta, which has the
                // scissors first, so an index into one does not fit the other.
                c.sprites = {"bomba", "tijeras", "estrella"};
                GameObject& caja = scene.create("CajaTienda", &raiz);
                caja.size = {640, 420};
                caja.add<engine::Image>("panel");
                caja.add<engine::Animator>(anim);
                crearTexto(scene, "txtCuadroTienda", "¡Ya es tuyo! Ahora tienes", {0, 150, 0}, {580, 56}, 36, kMorado, &caja, true);
                // The places stand at x = -190, 0 and 190, and objetos lists them from left to
                // right. Each starts hidden, so a purchase of fewer kinds need not show an empty
                // place.
                for (int i = 0; i < 3; ++i) {
                    const std::string n = std::to_string(i + 1);
                    GameObject& lugar = scene.create("objetoGanado" + n, &caja);
                    lugar.localPosition = {-190.0f + 190.0f * static_cast<float>(i), 45, 0};
                    lugar.size = {96, 96};
                    auto& o = lugar.add<game::objetoGanadoScript>();
                    o.img = &lugar.add<engine::Image>("estrella");
                    o.txt = &crearTexto(scene, "txtObjetoGanado" + n, "0", {0, -84, 0}, {120, 60}, 46, kTinta, &lugar, true)
                                 .get<engine::Text>();
                    lugar.setActive(false);
                    c.objetos.push_back(&o);
                }
                VERIFY(c.objetos.size() == 3, "the prize box has a place for each of the three kinds");
                GameObject& cerrar = crearBoton(scene, "btnCerrarCuadro", "Aceptar", boton::verde, {0, -145, 0}, {260, 76}, 34, &caja);
                cerrar.get<engine::Button>().onPress(c, "destruir");
            }};
}

// ---- screen parts --------------------------------------------------------------------------

// A picture of the bundle on the card, and the one that pops out of it on a purchase.
GameObject& crearIcono(engine::Scene& scene, GameObject& tarjeta, const std::string& nombre, const char* picture,
                       float x, float lado) {
    GameObject& i = scene.create(nombre, &tarjeta);
    i.localPosition = {x, kIconos, 0};
    i.size = {lado, lado};
    i.add<engine::Image>(picture);
    return i;
}

// Made inactive, at the point where the animation's position keys begin, so the picture does not
// jump as it starts. It returns a pointer because the item has one such field per kind, filled
// only when the offer has that kind.
GameObject* crearSalto(engine::Scene& scene, GameObject& tarjeta, const std::string& nombre, const char* picture,
                       const std::shared_ptr<engine::AnimatorController>& anim) {
    GameObject& s = scene.create(nombre, &tarjeta);
    s.localPosition = {0, kIconos, 0};
    s.size = {90, 90};
    s.add<engine::Image>(picture);
    s.add<engine::Animator>(anim);
    s.setActive(false);
    return &s;
}

// Builds one item from its offer: the card with its script, the visible parts, then the pictures
// that pop out. The video flag chooses the handler, the pictures and the look of the price pill.
// Only a video item also gets a waiting slot behind the card and a list of its parts.
void crearItem(engine::Scene& scene, GameObject& lienzo, const Oferta& f, float x, const engine::Template& cuadro,
               const std::shared_ptr<engine::AnimatorController>& salto) {
    const std::string n = f.nombre;
    if (f.video) {
        // Where the video item stands while no video is ready.
        GameObject& hueco = scene.create("Hueco" + n, &lienzo);
        // Same place and size as the card and made before it, so the card covers the slot whenever
        // it shows.
        hueco.localPosition = {x, kFilaItems, 0};
        hueco.size = kTamTarjeta;
        hueco.add<engine::Image>("hueco_tienda");
        crearTexto(scene, "txtHueco" + n, "Buscando un video…", {0, 0, 0}, {220, 80}, 26, kTinta, &hueco);
    }
    GameObject& tarjeta = scene.create(n, &lienzo);
    tarjeta.localPosition = {x, kFilaItems, 0};
    tarjeta.size = kTamTarjeta;
    tarjeta.add<engine::Image>(f.video ? "tarjeta_video" : "tarjeta_tienda");
    auto& item = tarjeta.add<game::itemScript>();
    auto& boton = tarjeta.add<engine::Button>();
    boton.onPress(item, f.video ? "comprarConPublicidad" : "comprar");
    item.precio = f.precio;
    item.esParaPublicidad = f.video;
    item.seDebeDesactivar = f.video;
    // The flags are worked out from the counts, so the two cannot disagree. Item4, with 1, 1 and
    // 0, sets boolTijeras and boolBombas and leaves boolEstrellas false.
    item.boolTijeras = f.tijeras > 0;
    item.boolBombas = f.bombas > 0;
    item.boolEstrellas = f.estrellas > 0;
    item.cantidadTijeras = f.tijeras;
    item.cantidadBombas = f.bombas;
    item.cantidadEstrellas = f.estrellas;
    item.cuadro = cuadro;
    item.grabadora = &tarjeta.add<engine::SoundSource>();
    conSeguidorDeSonido(tarjeta);
    item.sonidoGanaObjeto = game::clip::acierto;

    std::vector<GameObject*> partes;
    if (f.video) {
        // At -48 and 48 with a side of 96, the two pictures meet at x = 0 without overlapping. The
        // pair is fixed, not read from the counts: a video offer with other contents needs a
        // change here.
        partes.push_back(&crearIcono(scene, tarjeta, "IconoBomba" + n, "bomba", -48, 96));
        partes.push_back(&crearIcono(scene, tarjeta, "IconoTijeras" + n, "tijeras", 48, 96));
    } else {
        // Takes the first kind with a nonzero count, tested as scissors, bombs, stars: Item2 has 0
        // scissors and 3 bombs, so it shows "bomba". A coin offer of two kinds would show only the
        // first.
        const char* picture = f.tijeras ? "tijeras" : f.bombas ? "bomba" : "estrella";
        partes.push_back(&crearIcono(scene, tarjeta, "Icono" + n, picture, 0, 130));
    }
    partes.push_back(&crearTexto(scene, "txtNombre" + n, f.titulo, {0, kNombre, 0}, {240, 70}, 32, kTinta, &tarjeta, true));
    GameObject& pastilla = scene.create("Precio" + n, &tarjeta);
    pastilla.localPosition = {0, kPrecio, 0};
    pastilla.size = {210, 64};
    pastilla.add<engine::Image>(f.video ? "precio_video" : "precio_tienda");
    GameObject& icono = scene.create("IconoPrecio" + n, &pastilla);
    icono.localPosition = {f.video ? -74.0f : -52.0f, 0, 0};
    icono.size = {44, 44};
    icono.add<engine::Image>(f.video ? "icono_video" : "moneda");
    GameObject& precio = crearTexto(scene, "txtPrecio" + n, f.video ? "Ver video" : "", {f.video ? 24.0f : 18.0f, 2, 0},
                                    {f.video ? 130.0f : 110.0f, 50}, f.video ? 27.0f : 36.0f, kBlanco, &pastilla, true);
    item.costoProductotxt = &precio.get<engine::Text>();
    partes.push_back(&pastilla);
    // For Item4 the list has four entries: two pictures, the name and the pill. The pill's icon
    // and text are its children and need no entry. The card itself is left out.
    if (f.video) item.objets = partes;

    // Only the kinds in the offer get a picture; the script's fields for the others keep their
    // defaults.
    if (f.tijeras) item.GTijeras = crearSalto(scene, tarjeta, "GTijeras" + n, "tijeras", salto);
    if (f.bombas) item.GBombas = crearSalto(scene, tarjeta, "GBombas" + n, "bomba", salto);
    if (f.estrellas) item.GEstrellas = crearSalto(scene, tarjeta, "GEstrellas" + n, "estrella", salto);
}

GameObject& crearCubierta(engine::Scene& scene, GameObject& lienzo) {
    GameObject& cubierta = crearCubiertaDeCarga(scene, "loadingTienda", "RuedaCargandoTienda", "txtCargandoTienda",
                                                "Abriendo la tienda…", 600, &lienzo);
    cubierta.add<engine::Button>();  // nothing is bought while the shop opens
    cubierta.setActive(false);
    return cubierta;
}

}  // namespace

void buildTienda(engine::Scene& scene) {
    crearFondo(scene, "fondo_tienda");
    crearSonidos(scene);
    game::admobLoginScript& admob = crearAdmob(scene);
    admob.pantallaTienda = true;

    GameObject& lienzo = scene.create("Canvas");
    lienzo.size = {1280, 720};

    crearBarraDinero(scene, kBarra, &lienzo);
    GameObject& titulo = scene.create("TituloTienda", &lienzo);
    titulo.localPosition = kTitulo;
    titulo.size = {340, 80};
    titulo.add<engine::Image>("pastilla");
    crearTexto(scene, "txtTituloTienda", "Tienda", {0, 2, 0}, {300, 64}, 48, kMorado, &titulo, true);
    crearTexto(scene, "txtSubtituloTienda", "Cambia tus monedas por ayudas", {0, kSubtitulo.y, 0}, {760, 50}, 32, kTinta,
               &lienzo, true);
    GameObject& volver = crearBoton(scene, "btnVolverTienda", "Volver", boton::azul, kVolver, {220, 76}, 34, &lienzo);
    auto& v = volver.add<game::volverBtnScript>();
    volver.get<engine::Button>().onPress(v, "volverIndicaNivel");

    // One template and one controller serve all four items.
    const engine::Template cuadro = plantillaCuadro();
    const auto salto = animacionCompra();
    for (int i = 0; i < 4; ++i) crearItem(scene, lienzo, kOfertas[i], kColumnasItems[i], cuadro, salto);

    GameObject& tienda = scene.create("Tienda", &lienzo);
    tienda.size = {1, 1};
    // The right side of an assignment is evaluated first, so the cover exists before the script is
    // added. As the last child of the canvas, the cover lies over the items and the back button.
    tienda.add<game::tiendaScript>().loading = &crearCubierta(scene, lienzo);
}

}  // namespace scenes
