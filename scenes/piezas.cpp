/*
 * Builds the objects that screens are put together from: labels, buttons, avatar, host, money bar,
 * loading cover, slots, win panel and keyboard layout. The `crear...` functions make objects in
 * the scene at once and return one for further wiring, while the `plantilla...` functions return a
 * template whose builder fills a root object when a copy is made. Both give the game scripts
 * pointers to their parts, such as texts, animators and sound sources. Templates nest: the avatar
 * carries the editor panel, which carries the part button and the name panel. Siblings draw in
 * creation order, so the order of calls is also the order of layers.
 */
#include "scenes/piezas.h"

#include <array>
#include <memory>
#include <string_view>

#include "data/alphabet.h"

#include "engine/animator.h"
#include "engine/sound.h"
#include "engine/ui.h"
#include "game/avatar/BtnselecCuerpoScript.h"
#include "game/avatar/avatarScript.h"
#include "game/avatar/botoneraScript.h"
#include "game/coins/dineroMoneditasScript.h"
#include "game/question/puntajeScript.h"
#include "game/question/PerdedorScript.h"
#include "game/question/ganadorScript.h"
#include "game/question/valorPalabraScript.h"
#include "game/question/leerPreguntaScript.h"
#include "game/sound/sonidosScript.h"
#include "game/sound/zorbaniScript.h"
#include "game/startup/jugarScript.h"
#include "scenes/anuncios.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// ---- labels and buttons -----------------------------------------------------------------------

GameObject& crearTexto(engine::Scene& scene, std::string name, std::string text, Vec3 pos, Vec2 size, float fontSize,
                       Color color, GameObject* parent, bool bold) {
    GameObject& o = scene.create(std::move(name), parent);
    o.localPosition = pos;
    o.size = size;
    auto& t = o.add<engine::Text>(std::move(text), fontSize);
    t.color = color;
    t.bold = bold;
    return o;
}

// Makes the picture, the press area and the caption, but wires no action: the caller adds it with
// `onPress` on the returned object. The caption's object is named "txt" plus the button's whole
// name, so "btnSalvar" gets "txtbtnSalvar". `name` is copied into `create` and not moved, because
// it is read again for the caption. The caption is 20 units narrower than the button, so `size.x`
// must stay above 20.
GameObject& crearBoton(engine::Scene& scene, std::string name, std::string caption, const char* picture, Vec3 pos,
                       Vec2 size, float fontSize, GameObject* parent) {
    GameObject& b = scene.create(name, parent);
    b.localPosition = pos;
    b.size = size;
    b.add<engine::Image>(picture);
    b.add<engine::Button>();
    // The caption sits a little above the centre: the picture's lower edge is its shadow.
    crearTexto(scene, "txt" + name, std::move(caption), {0, size.y * 0.03f, 0}, {size.x - 20, size.y}, fontSize,
               kBlanco, &b, true);
    return b;
}

// Covers the whole 1280 x 720 screen, so a screen calls this before it makes anything else; a
// later call would paint over what is already there.
GameObject& crearFondo(engine::Scene& scene, const char* picture) {
    GameObject& f = scene.create("Fondo");
    f.size = {1280, 720};
    f.add<engine::Image>(picture);
    return f;
}

// The calls in this file come after the object's sound sources have been added. Keep that order: a
// call placed earlier would depend on the script looking for its sources later on.
void conSeguidorDeSonido(GameObject& obj) { obj.add<game::verificaSonidoScript>(); }

// ---- the avatar view ----------------------------------------------------------------------------

namespace {

// Picture names count from zero: ("ojos", 8) gives "ojos_0" to "ojos_7". A count of zero gives an
// empty list, which `plantillaAvatar` can't take, since it reads entry 0 of its lists for the
// first look.
std::vector<std::string> numeradas(const std::string& base, int cantidad) {
    std::vector<std::string> out;
    for (int i = 0; i < cantidad; ++i) out.push_back(base + "_" + std::to_string(i));
    return out;
}

// How many pictures each part list holds (data/pictures/dibujar_avatar.py draws them).
constexpr int kCaras = 2, kPelos = 9, kOjos = 8, kOrejas = 8, kNarices = 8, kBocas = 7;
constexpr int kFondos = 2, kSombreros = 2, kAmuletos = 2;

// The ear pictures are drawn 5 % of the side further out than they sit on the face.
constexpr float kCorrimientoOreja = kLadoAvatar * 0.05f;

// Each layer is a full avatar square centred on the root, so a part's place on the face comes from
// where it is drawn inside its picture, not from a position here. Mirroring flips the square about
// its own centre: a feature drawn left of the middle lands equally far to the right. The returned
// image belongs to the new child, and the avatar script only points at it.
engine::Image* capa(engine::Scene& scene, GameObject& raiz, const char* name, const std::string& picture,
                    float x = 0, bool espejo = false) {
    GameObject& o = scene.create(name, &raiz);
    o.size = {kLadoAvatar, kLadoAvatar};
    o.localPosition = {x, 0, 0};
    if (espejo) o.localScale = {-1, 1, 1};  // the right eye and ear are the left ones mirrored
    return &o.add<engine::Image>(picture);
}

}  // namespace

engine::Template plantillaAvatar() {
    return {"Avatar", [](GameObject& raiz) {
                engine::Scene& scene = raiz.scene();
                raiz.setTag("avatar");
                raiz.size = {kLadoAvatar, kLadoAvatar};
                auto& v = raiz.add<game::avatarScript>();
                // The lists must be filled before the layers are made, because each layer takes
                // entry 0 of its list as its first picture.
                v.spriteCara = numeradas("cara", kCaras);
                v.spritePelo = numeradas("pelo", kPelos);
                v.spriteOjos = numeradas("ojos", kOjos);
                v.spriteOrejas = numeradas("orejas", kOrejas);
                v.spriteNariz = numeradas("nariz", kNarices);
                v.spriteBoca = numeradas("boca", kBocas);
                v.spriteFondo = numeradas("fondo", kFondos);
                v.spriteSombrero = numeradas("sombrero", kSombreros);
                v.spriteAmuleto = numeradas("amuleto", kAmuletos);
                // Bottom to top: background, ears (behind the face), face, eyes, nose, mouth,
                // hair, hat, amulet.
                v.imgFondo = capa(scene, raiz, "imgFondo", v.spriteFondo[0]);
                // The two ears take opposite shifts. The mirror flips the second picture but not
                // its position, so its sign is turned by hand: with a side of 200 the first ear
                // moves +10 and the second -10, both towards the face. With equal signs one ear
                // would drift outwards.
                v.imgoreja1 = capa(scene, raiz, "imgoreja1", v.spriteOrejas[0], kCorrimientoOreja);
                v.imgoreja2 = capa(scene, raiz, "imgoreja2", v.spriteOrejas[0], -kCorrimientoOreja, true);
                v.imgCara = capa(scene, raiz, "imgCara", v.spriteCara[0]);
                v.imgojos1 = capa(scene, raiz, "imgojos1", v.spriteOjos[0]);
                v.imgojos2 = capa(scene, raiz, "imgojos2", v.spriteOjos[0], 0, true);
                v.imgnariz = capa(scene, raiz, "imgnariz", v.spriteNariz[0]);
                v.imgboca = capa(scene, raiz, "imgboca", v.spriteBoca[0]);
                v.imgpelo = capa(scene, raiz, "imgpelo", v.spritePelo[0]);
                v.imgSombrero = capa(scene, raiz, "imgSombrero", v.spriteSombrero[0]);
                v.imgAmuleto = capa(scene, raiz, "imgAmuleto", v.spriteAmuleto[0]);
                // Only the template is handed over; no object of the editor panel is made while
                // the avatar itself is being built.
                v.gBotonera = plantillaBotonera();
            }};
}

// ---- the editor panel ---------------------------------------------------------------------------

namespace {

// Panel layout in the panel's own units (it sits at (0, 128) under the editor's "Canvas").
constexpr float kPanelX = 640;           // the part area's centre, right of the avatar
// The tabs are 56 high, so they reach down to 112 - 28 = 84. The backing of the parts ends at -46
// + 120 = 74, which leaves 10 units between them.
constexpr float kPestanasY = 112;        // the tab row
constexpr float kRejillaY = -215;        // origin of the part buttons' rows (first row at +310)
// Five buttons of 105 take 525 of the backing's 610 units. The scale also shrinks the distances
// inside the container: a first row at +310 appears at -215 + 310 * 0.7 = 2, and its 130-unit
// buttons, 91 high after scaling, stay under the backing's top at 74.
constexpr float kEscalaRejilla = 0.7f;   // 150-unit buttons at 105: five fit beside the avatar
constexpr float kFondoRejillaY = -46;
// More than the screen's width of 1280, so whatever is visible in the open position ends up off
// the right edge: even something at x = -640 moves to 760. A smaller value could leave part of a
// closed sub-panel in sight.
constexpr float kFuera = 1400;           // a hidden sub-panel waits off the right edge
constexpr float kDeslizar = 0.25f;       // seconds a sub-panel takes to slide in or out
// The middle of the two skin buttons, which sit 60 units to either side of it. They are 84 wide,
// so 36 units stay free between them.
constexpr Vec3 kPielY{0, -328, 0};
constexpr Vec3 kGuardar{kPanelX, -290, 0};

// Two resting states and two slides. `entrar` and `salir` pass on to `adentro` and `afuera` by
// themselves, and each slide ends on the position its resting state holds, so there is no jump at
// the change. The resting states have no `then`: a panel stays put until another state is played.
// The keys set the panel's whole position, so an offset given to the panel object itself would be
// overwritten; offsets belong on its children.
std::shared_ptr<engine::AnimatorController> deslizable() {
    auto c = std::make_shared<engine::AnimatorController>();
    const Vec3 fuera{kFuera, 0, 0}, dentro{0, 0, 0};
    c->state(game::estadoPanel::afuera, 1).positionKeys({{0, fuera}});
    c->state(game::estadoPanel::entrar, kDeslizar).then(game::estadoPanel::adentro).positionKeys({{0, fuera}, {kDeslizar, dentro}});
    c->state(game::estadoPanel::adentro, 1).positionKeys({{0, dentro}});
    c->state(game::estadoPanel::salir, kDeslizar).then(game::estadoPanel::afuera).positionKeys({{0, dentro}, {kDeslizar, fuera}});
    return c;
}

}  // namespace

// Builds the sub-panels first and the tabs, skin buttons and save button after them, so these draw
// over a sub-panel as it slides past. The presses name operations of `botoneraScript` as text, so
// renaming one there means changing its string here too.
engine::Template plantillaBotonera() {
    return {"Botonera", [](GameObject& raiz) {
                engine::Scene& scene = raiz.scene();
                raiz.size = {10, 10};
                auto& b = raiz.add<game::botoneraScript>();
                b.casetera = &raiz.add<engine::SoundSource>();
                conSeguidorDeSonido(raiz);
                b._bntSonido = game::clip::boton;
                b.botonCuerpo = plantillaBotonCuerpo();
                b.pantallaNombre = plantillaPantallaNombre();
                b.ParentCuerpo = &scene.create("ParentCuerpo", &raiz);

                // One controller serves the five sub-panels, so a change to a slide or its timing
                // applies to all of them.
                auto controlador = deslizable();
                // The last two members point at fields of the script, so the loop can store what
                // it makes straight into them: for the first row, `*s.animador` is `b.PanelPelo`
                // and `*s.destino` is `b.ParentPelo`. They point into the script component and are
                // used only while this builder runs. A new kind of part needs a row here and one
                // in `pestanas`.
                struct Sub {
                    const char* panel;
                    const char* contenedor;
                    engine::Animator** animador;
                    GameObject** destino;
                };
                const Sub subs[] = {
                    {"PanelPelo", "ParentPelo", &b.PanelPelo, &b.ParentPelo},
                    {"PanelOjos", "ParentOjos", &b.PanelOjos, &b.ParentOjos},
                    {"PanelOrejas", "ParentOrejas", &b.PanelOrejas, &b.ParentOrejas},
                    {"PanelBoca", "ParentBoca", &b.PanelBoca, &b.ParentBoca},
                    {"PanelNariz", "ParentNariz", &b.PanelNariz, &b.ParentNariz},
                };
                for (const Sub& s : subs) {
                    GameObject& panel = scene.create(s.panel, &raiz);
                    // The panel is placed outside from the start, where the state `afuera` holds
                    // it as well, so it doesn't depend on the animator's first step to be out of
                    // sight.
                    panel.localPosition = {kFuera, 0, 0};
                    *s.animador = &panel.add<engine::Animator>(controlador);
                    GameObject& fondo = scene.create("FondoPartes", &panel);
                    fondo.localPosition = {kPanelX, kFondoRejillaY, 0};
                    fondo.size = {610, 240};
                    fondo.add<engine::Image>("panel");
                    GameObject& cont = scene.create(s.contenedor, &panel);
                    cont.localPosition = {kPanelX, kRejillaY, 0};
                    // The scale is on the container and not on the panel, so it shrinks the part
                    // buttons put into it and leaves the backing at its full 610 x 240.
                    cont.localScale = {kEscalaRejilla, kEscalaRejilla, 1};
                    *s.destino = &cont;
                }

                struct Pestana {
                    const char* nombre;
                    const char* texto;
                    const char* op;
                };
                // The operation names don't all follow the panel names: the ears use
                // "FuncionPanelOreja", without the final s of "PanelOrejas". They can't be put
                // together from the other strings.
                const Pestana pestanas[] = {
                    {"TabPelo", "Pelo", "FuncionPanelPelo"},   {"TabOjos", "Ojos", "FuncionPanelOjos"},
                    {"TabOrejas", "Orejas", "FuncionPanelOreja"}, {"TabBoca", "Boca", "FuncionPanelBoca"},
                    {"TabNariz", "Nariz", "FuncionPanelNariz"},
                };
                // The tabs stand at 400, 520, 640, 760 and 880, centred on `kPanelX`, with 120 -
                // 112 = 8 units between neighbours. For another number of tabs the start has to
                // move as well: it is `kPanelX` minus 60 for each tab beyond the first.
                float x = kPanelX - 240;
                for (const Pestana& p : pestanas) {
                    GameObject& t = scene.create(p.nombre, &raiz);
                    t.localPosition = {x, kPestanasY, 0};
                    t.size = {112, 56};
                    t.add<engine::Image>("pestana");
                    t.add<engine::Button>().onPress(b, p.op);
                    crearTexto(scene, std::string("txt") + p.nombre, p.texto, {}, {100, 52}, 24,
                               Color{0.45f, 0.27f, 0.08f, 1}, &t, true);
                    x += 120;
                }

                // The label's lower edge is at -328 + 66 - 20 = -282 and the skin buttons' upper
                // edge at -328 + 42 = -286, so only 4 units part them. A taller label would touch
                // the buttons.
                crearTexto(scene, "txtTonoDePiel", "Tono de piel", {kPielY.x, kPielY.y + 66, 0}, {300, 40}, 28, kTinta,
                           &raiz, true);
                GameObject& clara = scene.create("btnPielClara", &raiz);
                clara.localPosition = {kPielY.x - 60, kPielY.y, 0};
                clara.size = {84, 84};
                clara.add<engine::Image>("piel_clara");
                // Both skin buttons run the same operation, and only the text argument tells them
                // apart. It is passed as a string, so a wrong value here still compiles.
                clara.add<engine::Button>().onPress(b, "iniciar", "2");
                GameObject& oscura = scene.create("btnPielOscura", &raiz);
                oscura.localPosition = {kPielY.x + 60, kPielY.y, 0};
                oscura.size = {84, 84};
                oscura.add<engine::Image>("piel_oscura");
                oscura.add<engine::Button>().onPress(b, "iniciar", "3");

                GameObject& salvar = crearBoton(scene, "btnSalvar", "Guardar", boton::verde, kGuardar, {300, 84}, 38, &raiz);
                salvar.get<engine::Button>().onPress(b, "GrabarContinuar");
                b.btnSalvar = &salvar;
            }};
}

// The inner image is made without a picture, to be filled in for each copy. The script gets the
// same child twice: as an object, for its size, and as an image component, for its picture.
// Pressing a copy runs the operation on that copy's own script. The width of 150 is what
// `kEscalaRejilla` is worked out from, so change the two together.
engine::Template plantillaBotonCuerpo() {
    return {"BtnSelCuerpo", [](GameObject& raiz) {
                engine::Scene& scene = raiz.scene();
                raiz.setTag("btnSelCuerpo");
                raiz.size = {150, 130};
                raiz.add<engine::Image>("tecla_cuadro");
                auto& s = raiz.add<game::BtnselecCuerpoScript>();
                s.casetera = &raiz.add<engine::SoundSource>();
                conSeguidorDeSonido(raiz);
                s._bntSonido = game::clip::boton;
                raiz.add<engine::Button>().onPress(s, "setThisImageEnAvatar");
                GameObject& dentro = scene.create("imgSize", &raiz);
                dentro.size = {100, 100};
                s.imgSize = &dentro;
                s.image = &dentro.add<engine::Image>();
            }};
}

engine::Template plantillaPantallaNombre() {
    return {"PantallaNombre", [](GameObject& raiz) {
                engine::Scene& scene = raiz.scene();
                GameObject& contenido = scene.create("ContenidoNombre", &raiz);
                // Takes back the offset of the editor's canvas: with the root at the canvas's
                // origin, this child lands on the centre of the screen. The curtain then covers
                // the full 1280 x 720, and the panel is centred without its own correction.
                contenido.localPosition = {-kLienzoEditor.x, -kLienzoEditor.y, 0};
                // The curtain takes the clicks meant for the editor below it.
                GameObject& cortina = scene.create("Cortina", &contenido);
                cortina.size = {1280, 720};
                cortina.add<engine::Image>("", Color{0.05f, 0.05f, 0.12f, 0.6f});
                cortina.add<engine::Button>();
                // Made after the curtain, so it lies on top of it; the other way round, the
                // curtain would cover the field and the button.
                GameObject& panel = scene.create("PanelNombre", &contenido);
                panel.size = {600, 400};
                panel.add<engine::Image>("panel");
                crearTexto(scene, "txtPideNombre", "¿Cómo te llamas?", {0, 120, 0}, {560, 60}, 44, kTinta, &panel, true);
                GameObject& campo = scene.create("InputField", &panel);
                campo.localPosition = {0, 20, 0};
                campo.size = {460, 80};
                campo.add<engine::Image>("campo_texto");
                auto& entrada = campo.add<engine::InputField>();
                entrada.placeholder = "Tu nombre";
                entrada.characterLimit = 16;
                entrada.fontSize = 40;
                GameObject& aceptar =
                    crearBoton(scene, "btnAceptarNombre", "Aceptar", boton::verde, {0, -110, 0}, {300, 84}, 38, &panel);
                auto& j = aceptar.add<game::jugarScript>();
                j.casetera = &aceptar.add<engine::SoundSource>();
                conSeguidorDeSonido(aceptar);
                j._bntSonido = game::clip::boton;
                // The same script as on the name change screen but another operation: here the
                // player goes on from the avatar editor, there the press runs
                // "volverDePosiciones2".
                aceptar.get<engine::Button>().onPress(j, "desdeAvatarAIndicadorNivel");
            }};
}

// ---- the host -----------------------------------------------------------------------------------

namespace {

// `quieto` loops, and the other states play once and fall back to it. Each state sets its own
// picture with an event at time 0, and that is also how the quiet picture returns after a
// reaction. The moves end at the base position or at rotation 0, so the change back to `quieto`
// doesn't jump. Every state keys the position, even those that only turn, so a hop cut short by
// another state doesn't leave the figure in the air.
std::shared_ptr<engine::AnimatorController> animacionZorbani() {
    namespace ez = game::estadoZorbani;
    auto c = std::make_shared<engine::AnimatorController>();
    const Vec3 base{0, 0, 0};
    c->state(ez::quieto, 2.4f)
        .looping()
        .event(0, "ponerPose", "zorbani_quieto")
        .positionKeys({{0, base}})
        .scaleKeys({{0, {1, 1, 1}}, {1.2f, {1.02f, 0.985f, 1}}, {2.4f, {1, 1, 1}}});
    // Two hops, the second lower (34, then 22), are over at 0.8 s; the last key at 1.6 s only
    // keeps the happy picture standing for another 0.8 s. If the length changes, move the last key
    // with it.
    c->state(ez::contento, 1.6f)
        .then(ez::quieto)
        .event(0, "ponerPose", "zorbani_contento")
        .event(0.1f, "sonidoRisa")
        .positionKeys({{0, base}, {0.2f, {0, 34, 0}}, {0.4f, base}, {0.6f, {0, 22, 0}}, {0.8f, base}, {1.6f, base}});
    c->state(ez::triste, 2.0f)
        .then(ez::quieto)
        .event(0, "ponerPose", "zorbani_triste")
        .event(0.15f, "sonidoTriste")
        .positionKeys({{0, base}, {0.4f, {0, -12, 0}}, {1.6f, {0, -12, 0}}, {2.0f, base}});
    c->state(ez::mostrandoArriba, 1.8f)
        .then(ez::quieto)
        .event(0, "ponerPose", "zorbani_arriba")
        .positionKeys({{0, base}, {0.3f, {0, 8, 0}}, {1.5f, {0, 8, 0}}, {1.8f, base}});
    c->state(ez::seTocaPanza, 1.8f)
        .then(ez::quieto)
        .event(0, "ponerPose", "zorbani_panza")
        .event(0.2f, "sonidoTocaLaPanza")
        .positionKeys({{0, base}})
        .rotationKeys({{0, 0}, {0.3f, 3}, {0.6f, -3}, {0.9f, 3}, {1.2f, -2}, {1.8f, 0}});
    // The head-over tilt is reached at 0.4 s, held until 1.8 s and undone by 2.2 s, the length of
    // the state, so the figure is upright again when `quieto` takes over.
    c->state(ez::pensando, 2.2f)
        .then(ez::quieto)
        .event(0, "ponerPose", "zorbani_pensando")
        .event(0.2f, "sonidoPiensa")
        .positionKeys({{0, base}})
        .rotationKeys({{0, 0}, {0.4f, 4}, {1.8f, 4}, {2.2f, 0}});
    return c;
}

}  // namespace

engine::Template plantillaZorbani() {
    return {"Zorbani", [](GameObject& raiz) {
                engine::Scene& scene = raiz.scene();
                raiz.setTag("zorbani");
                raiz.size = {200, 300};
                auto& z = raiz.add<game::zorbaniScript>();
                // The animations move the figure inside the host, so a screen can still walk
                // the host himself in.
                GameObject& figura = scene.create("ZorbaniFigura", &raiz);
                figura.size = {200, 300};
                // The pose and sound scripts share this object with the animator that raises
                // events such as "ponerPose" and "sonidoRisa". Moving one of them to the root
                // would part it from that animator. The host's own script stays on the root and
                // reaches the animator through its pointer.
                auto& pose = figura.add<game::poseZorbaniScript>();
                pose.figura = &figura.add<engine::Image>("zorbani_quieto");
                z.an = &figura.add<engine::Animator>(animacionZorbani());
                auto& voz = figura.add<game::zorbaniSonidosScript>();
                voz.casetera1 = &figura.add<engine::SoundSource>();
                conSeguidorDeSonido(figura);
                voz.gelatinasound = game::clip::gelatina;
                voz.PensativoSound = game::clip::pensativo;
                voz.risaSound = "voz_risa";
                voz.siBebe = "voz_siBebe";
                voz.bienBebitoEntro = "voz_bienBebitoEntro";
                voz.obvio = "voz_obvio";
                voz.excelentePuntajeBebe = "voz_excelentePuntajeBebe";
                voz.noVaEstar = "voz_noVaEstar";
                voz.nolopuedoSoportar = "voz_noLoPuedoSoportar";
                voz.comoloUndisAlUltimo = "voz_comoLoHundisAlUltimo";
                voz.ayNoAparecio = "voz_ayNoAparecio";
                // A different field from `siBebe` above: the two differ only in one capital letter
                // and hold different clips. Mixing them up compiles and plays the wrong voice.
                voz.sibebe = "voz_siBebeSuave";
                voz.noestaMal = "voz_noEstaMal";
            }};
}

// ---- screen objects -----------------------------------------------------------------------------

GameObject& crearSonidos(engine::Scene& scene) {
    // Eight sources sit on one object, so a sound started on one doesn't have to take the place of
    // another. They are all of the same type, so the script's fields are what tells them apart.
    // The addresses are kept while more components are added, which relies on a component staying
    // where it is once added.
    GameObject& o = scene.create("Sonidos");
    o.size = {1, 1};
    auto& s = o.add<game::sonidosScript>();
    s.grabadora = &o.add<engine::SoundSource>();
    s.grabadoraDeGanarOPerder = &o.add<engine::SoundSource>();
    s.grabadoraPartidaTerminada = &o.add<engine::SoundSource>();
    s.grabadoraMonedasCaen = &o.add<engine::SoundSource>();
    s.grabadoraMusica = &o.add<engine::SoundSource>();
    s.grabadoraMusica->loop = true;  // the question screen's music runs for as long as the screen
    s.grabadoraGanador2 = &o.add<engine::SoundSource>();
    s.grabadoraAyuda = &o.add<engine::SoundSource>();
    s.grabadoraIniciaNivel = &o.add<engine::SoundSource>();
    conSeguidorDeSonido(o);
    return o;
}

// The cross is a child of the button, so it moves with it and draws over its picture. It starts
// hidden, and the script holds the pointer needed to change that.
GameObject& crearInterruptorSonido(engine::Scene& scene, Vec3 pos) {
    GameObject& b = scene.create("btnSonido");
    b.localPosition = pos;
    b.size = {70, 70};
    b.add<engine::Image>("sonido");
    auto& m = b.add<game::desactivaMusicaScript>();
    b.add<engine::Button>().onPress(m, "silenciar");
    GameObject& cruz = scene.create("cruz", &b);
    cruz.size = {70, 70};
    cruz.add<engine::Image>("cruz");
    cruz.setActive(false);
    m.cruz = &cruz;
    return b;
}

// The script receives only the clip and the seconds to wait, so whether the music repeats has to
// be set on the source here. Login passes 0.6 and false: the music waits for the screen to settle
// and plays once.
GameObject& crearMusicaEntrada(engine::Scene& scene, const char* clip, float espera, bool repetir) {
    GameObject& o = scene.create("musicaEntrada");
    o.size = {1, 1};
    auto& fuente = o.add<engine::SoundSource>();
    fuente.loop = repetir;
    auto& m = o.add<game::ejcucionMusicaEntradaScript>();
    m.audio = clip;
    m.TiempoEspera = espera;
    conSeguidorDeSonido(o);
    return o;
}

// ---- the money bar ------------------------------------------------------------------------------

namespace {

constexpr float kCuentaRegresiva = 1.0f;  // seconds the bar takes to count a charge down
static_assert(kCuentaRegresiva > 0, "the money bar counts a charge down over a positive time");

// `golpeaMoneda` swells the bar and `sacaDinero` shrinks it; both end at scale 1 and return to
// `normalMoneda` by themselves. `puntajeResta` has no `then`: it goes on pulsing until another
// state is played, so whoever starts it must also end it.
std::shared_ptr<engine::AnimatorController> animacionBarra() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->state("normalMoneda", 1);
    c->state("golpeaMoneda", 0.15f).then("normalMoneda").scaleKeys({{0, {1, 1, 1}}, {0.07f, {1.1f, 1.1f, 1}}, {0.15f, {1, 1, 1}}});
    c->state("sacaDinero", 0.2f).then("normalMoneda").scaleKeys({{0, {1, 1, 1}}, {0.1f, {0.92f, 0.92f, 1}}, {0.2f, {1, 1, 1}}});
    c->state("puntajeResta", 0.4f).looping().alphaKeys({{0, 1}, {0.2f, 0.6f}, {0.4f, 1}});
    return c;
}

}  // namespace

// The script gets the same label twice: the object in `puntajeTxt` and its text component in
// `scoreText`. The figure is 180 wide and centred at 22, so it runs from -68 to 112 inside a bar
// from -120 to 120 and leaves 52 units free at the left end. The tags belong to the bar and to the
// figure separately; don't swap them.
GameObject& crearBarraDinero(engine::Scene& scene, Vec3 pos, GameObject* parent) {
    GameObject& barra = scene.create("Puntaje", parent);
    barra.setTag("barraDinero");
    barra.localPosition = pos;
    barra.size = {240, 56};
    barra.add<engine::Image>("barra_dinero");
    auto& puntaje = barra.add<game::puntajeScript>();
    GameObject& cifra = crearTexto(scene, "TxtDinero", "0", {22, 1, 0}, {180, 48}, 32, kBlanco, &barra, true);
    cifra.setTag("dinero");
    puntaje.puntajeTxt = &cifra;
    puntaje.scoreText = &cifra.get<engine::Text>();
    auto& chispas = barra.add<engine::Particles>();
    chispas.color = kOro;
    puntaje.puntajeParticulas = &chispas;
    barra.add<engine::SoundSource>();
    conSeguidorDeSonido(barra);
    puntaje.audio = game::clip::moneditas;
    puntaje.animationDuration = kCuentaRegresiva;
    puntaje.an = &barra.add<engine::Animator>(animacionBarra());
    return barra;
}

// ---- loading ------------------------------------------------------------------------------------

GameObject& crearRuedaCargando(engine::Scene& scene, std::string name, Vec3 pos, float lado, GameObject* parent) {
    GameObject& rueda = scene.create(std::move(name), parent);
    rueda.localPosition = pos;
    rueda.size = {lado, lado};
    rueda.add<engine::Image>("cargando");
    auto giro = std::make_shared<engine::AnimatorController>();
    // One full turn ends at the same picture it began with, so the loop shows no seam. Any other
    // angle than a multiple of 360 would make the wheel jump once a second.
    giro->state("Girar", 1.0f).looping().rotationKeys({{0, 0}, {1.0f, -360}});
    rueda.add<engine::Animator>(giro);
    return rueda;
}

// Unlike the notices, this cover is returned visible, and its colour is fully opaque, so it hides
// what was made before it until the caller switches it off. The names come from the caller, so
// that a scene can tell its covers and their parts apart.
GameObject& crearCubiertaDeCarga(engine::Scene& scene, std::string name, std::string rueda, std::string nombreTexto,
                                 std::string texto, float anchoTexto, GameObject* parent) {
    GameObject& cubierta = scene.create(std::move(name), parent);
    cubierta.size = {1280, 720};
    cubierta.add<engine::Image>("", Color{0.08f, 0.06f, 0.2f, 1});
    crearRuedaCargando(scene, std::move(rueda), {0, 20, 0}, 90, &cubierta);
    crearTexto(scene, std::move(nombreTexto), std::move(texto), {0, -60, 0}, {anchoTexto, 50}, 34, kBlanco, &cubierta,
               true);
    return cubierta;
}

// Dresses a root that the caller has already made. The layers depend on the order of creation: the
// cover is made after the word and its score and hides them, the number comes after the cover and
// stays readable on it, and the red picture goes on top of everything, hidden at first. The word
// runs from -131 to 55 and the score from 73 to 137, so a wider word box soon meets the score.
game::valorPalabraScript& vestirCasilla(engine::Scene& scene, GameObject& raiz,
                                        std::shared_ptr<engine::AnimatorController> anim, std::string numero) {
    constexpr Vec2 kTamCasilla{300, 84};
    raiz.setTag("objetoPalabra");
    raiz.size = kTamCasilla;
    raiz.add<engine::Image>("casilla");
    auto& v = raiz.add<game::valorPalabraScript>();
    v.an = &raiz.add<engine::Animator>(std::move(anim));
    v.casetera1 = &raiz.add<engine::SoundSource>();
    conSeguidorDeSonido(raiz);
    v.seVaDestruyendoSound = game::clip::burbujita;
    v.txtPalabra = &crearTexto(scene, "txtPalabra", "", {-38, 0, 0}, {186, 70}, 25, kTinta, &raiz, true);
    v.txtPuntaje = &crearTexto(scene, "txtPuntaje", "", {105, 0, 0}, {64, 60}, 28, kBlanco, &raiz, true);
    GameObject& tapa = scene.create("imagenGris", &raiz);
    tapa.size = kTamCasilla;
    tapa.add<engine::Image>("casilla_tapa");
    v.imagenGris = &tapa;
    GameObject& numeroObj = scene.create("imagenNumero", &raiz);
    numeroObj.size = {56, 56};
    numeroObj.add<engine::Image>("casilla_numero");
    // A child of the number's picture, so hiding `imagenNumero` takes the figure away with it.
    crearTexto(scene, "txtNumero", std::move(numero), {0, 0, 0}, {56, 56}, 30, kTinta, &numeroObj, true);
    v.imagenNumero = &numeroObj;
    GameObject& roja = scene.create("imagenRoja", &raiz);
    roja.size = kTamCasilla;
    roja.add<engine::Image>("casilla_roja");
    roja.setActive(false);
    v.imagenRoja = &roja;
    return v;
}

// Makes two siblings in the same place: the empty mark, which stays, and over it the cross, which
// is the one returned. For n = 1 they are "MarcaVacia1" and "Perdedor1". The cross is not switched
// off here, so how it looks at first is up to the controller passed in.
GameObject& crearMarcaDeFallo(engine::Scene& scene, int n, Vec3 lugar, std::shared_ptr<engine::AnimatorController> anim) {
    GameObject& hueco = scene.create("MarcaVacia" + std::to_string(n));
    hueco.localPosition = lugar;
    hueco.size = {48, 48};
    hueco.add<engine::Image>("marca_vacia");
    GameObject& x = scene.create("Perdedor" + std::to_string(n));
    x.setTag("perdedor");
    x.localPosition = lugar;
    x.size = {48, 48};
    x.add<engine::Image>("marca_x");
    x.add<game::PerdedorScript>().an = &x.add<engine::Animator>(std::move(anim));
    return x;
}

// `nombre` ends the names of all three objects, so several of these notices can live in one scene.
// The notice starts hidden; the caller keeps the reference to show it.
GameObject& crearAvisoSinPregunta(engine::Scene& scene, const std::string& nombre) {
    GameObject& aviso = scene.create("aviso" + nombre);
    aviso.size = {1280, 720};
    aviso.add<engine::Image>("", kOscuro);
    GameObject& caja = scene.create("CajaAviso" + nombre, &aviso);
    caja.size = {640, 260};
    caja.add<engine::Image>("panel");
    crearTexto(scene, "txtAviso" + nombre, game::kSinPregunta, {0, 0, 0}, {560, 160}, 36, kTinta, &caja, true);
    aviso.setActive(false);
    return aviso;
}

// ---- the win panel ------------------------------------------------------------------------------

namespace {

constexpr float kRapidezMoneda = 900;  // a payout coin's flight to the money bar

// A win-panel star: `retraso` seconds hidden, then it pops open and stays.
std::shared_ptr<engine::AnimatorController> animacionEstrella(const char* abre, const char* queda, float retraso) {
    // The wait is part of the opening state, so the three stars can be started together and still
    // open in turn. With `retraso` 0.3 the star has no size until 0.3 s, swells to 1.25 at 0.6 s
    // and settles at 1 at 0.75 s. With 0 the first two keys fall on the same moment with the same
    // value, and the star grows at once.
    auto c = std::make_shared<engine::AnimatorController>();
    c->state("estrellaOculta", 1).scaleKeys({{0, {0, 0, 1}}});
    const float fin = retraso + 0.45f;
    c->state(abre, fin).then(queda).scaleKeys(
        {{0, {0, 0, 1}}, {retraso, {0, 0, 1}}, {retraso + 0.3f, {1.25f, 1.25f, 1}}, {fin, {1, 1, 1}}});
    c->state(queda, 1);
    return c;
}

engine::Template plantillaMonedita() {
    return {"Monedita", [](GameObject& raiz) {
                raiz.setTag("monedita");
                raiz.size = {40, 40};
                raiz.add<engine::Image>("moneda");
                raiz.add<engine::SoundSource>();
                conSeguidorDeSonido(raiz);
                auto& m = raiz.add<game::dineroMoneditasScript>();
                m.rapidezMoneditas = kRapidezMoneda;
                m.audio = game::clip::moneditas;
            }};
}

// The empty star is always in view and shows the place of a star that wasn't won. The full one
// lies over it at the same size and starts switched off; it is the one returned.
GameObject& crearEstrella(engine::Scene& scene, GameObject& caja, const char* nombre, Vec3 lugar, float lado,
                          std::shared_ptr<engine::AnimatorController> anim) {
    GameObject& hueco = scene.create(std::string("Hueco") + nombre, &caja);
    hueco.localPosition = lugar;
    hueco.size = {lado, lado};
    hueco.add<engine::Image>("estrella_vacia");
    GameObject& e = scene.create(nombre, &caja);
    e.localPosition = lugar;
    e.size = {lado, lado};
    e.add<engine::Image>("estrella");
    e.add<engine::Animator>(std::move(anim));
    e.add<engine::SoundSource>().clip = game::clip::ayudaBlop;
    conSeguidorDeSonido(e);
    e.setActive(false);
    return e;
}

}  // namespace

// The two operations are names of `ganadorScript` methods, passed in so that each screen can
// choose where its buttons lead. The panel is returned hidden, with its texts, stars and buttons
// already in the script's fields.
GameObject& crearPanelGanador(engine::Scene& scene, const char* continuarOp, const char* volverOp, const char* textoVolver) {
    GameObject& panel = scene.create("PanelGanador");
    panel.size = {1280, 720};
    panel.add<engine::Image>("", kOscuro);
    auto& g = panel.add<game::ganadorScript>();
    g.moneditasVerdes = plantillaMonedita();

    GameObject& caja = scene.create("CajaGanador", &panel);
    caja.size = {640, 450};
    caja.add<engine::Image>("panel");
    crearTexto(scene, "txtGanaste", "¡Ganaste!", {0, 176, 0}, {560, 62}, 52, Color{0.2f, 0.55f, 0.25f, 1}, &caja, true);
    g.estrella1 = &crearEstrella(scene, caja, "estrella1", {-130, 72, 0}, 100, animacionEstrella("abre", "quedaAbierta", 0));
    g.estrella2 = &crearEstrella(scene, caja, "estrella2", {0, 84, 0}, 110, animacionEstrella("abre", "quedaAbierta", 0.3f));
    // The third star's states are called "Gabre" and "GquedaAbierta"; code that plays "abre" on
    // all three would not find that state here. Started together, each star begins to grow just as
    // the one before it reaches its largest size, at 0.3 s and 0.6 s.
    g.estrella3 = &crearEstrella(scene, caja, "estrella3", {130, 72, 0}, 100, animacionEstrella("Gabre", "GquedaAbierta", 0.6f));

    GameObject& moneda = scene.create("MonedaGanada", &caja);
    moneda.localPosition = {-150, -25, 0};
    moneda.size = {44, 44};
    moneda.add<engine::Image>("moneda");
    crearTexto(scene, "txtMonedasGanadas", "Monedas ganadas", {-10, -5, 0}, {220, 30}, 22, kTinta, &caja);
    g.txtPuntaje = &crearTexto(scene, "txtPuntajeGanado", "0", {-10, -40, 0}, {220, 44}, 38, kTinta, &caja, true);
    GameObject& estrella = scene.create("EstrellaTotal", &caja);
    estrella.localPosition = {130, -25, 0};
    estrella.size = {40, 40};
    estrella.add<engine::Image>("estrella");
    g.txtEstrellas = &crearTexto(scene, "txtEstrellasGanador", "", {185, -25, 0}, {90, 44}, 34, kTinta, &caja, true);

    GameObject& continuar = crearBoton(scene, "btnContinuarGanador", "Continuar", boton::verde, {140, -150, 0}, {250, 76}, 34, &caja);
    continuar.get<engine::Button>().onPress(g, continuarOp);
    g.buton = &continuar;
    GameObject& volver = crearBoton(scene, "btnVolverGanador", textoVolver, boton::azul, {-140, -150, 0}, {250, 76}, 34, &caja);
    volver.get<engine::Button>().onPress(g, volverOp);
    g.butonVolver = &volver;

    panel.setActive(false);
    return panel;
}

// ---- the question screens' keyboard --------------------------------------------------------------

namespace {

constexpr float kCentroTeclado = 330;
// From key centre to key centre. With keys 52 wide it leaves 4 units between neighbours, and the
// rows, 60 apart with keys 56 high, leave the same 4. A row of ten runs from 330 - 252 - 26 = 52
// to 608, inside the screen's right edge at 640.
constexpr float kPaso = 56;
constexpr Vec2 kTamTecla{52, 56};
constexpr float kFilasTeclado[4] = {-100, -160, -220, -280};
static_assert(kFilasTeclado[3] - kTamTecla.y / 2 > kSueloConBanner, "the keyboard stays clear of the banner");
constexpr std::array<std::string_view, 3> kFilasLetras = {"QWERTYUIOP", "ASDFGHJKLÑ", "ZXCVBNM"};

// The keys as laid out, one entry per key of the keyboard's letter set, and the set itself: the
// build fails when the layout and the set part ways.
constexpr bool layoutCubreElAlfabeto() {
    // Walks the rows key by key, refuses any key the alphabet doesn't know and compares the count:
    // 10 + 10 + 7 letters and the space make 28. Delete and send are not counted, as they type
    // nothing.
    std::size_t teclas = 0;
    for (std::string_view fila : kFilasLetras) {
        while (!fila.empty()) {
            // The Ñ takes two bytes in UTF-8 and the other letters one, so the second row has ten
            // keys but eleven bytes. `tecladoDePregunta` cuts its rows in the same way; another
            // letter of more than one byte needs its own case in both places.
            std::string_view tecla = fila.starts_with("Ñ") ? fila.substr(0, 2) : fila.substr(0, 1);
            if (!alphabet::isKey(tecla)) return false;
            fila.remove_prefix(tecla.size());
            ++teclas;
        }
    }
    return teclas + 1 == alphabet::kKeys.size();  // + the space key
}
static_assert(layoutCubreElAlfabeto(), "the keyboard must lay out every key of alphabet::kKeys once");

}  // namespace

// Only works out names, places and sizes and makes no objects. The letters come out in reading
// order, row by row from the left.
Teclado tecladoDePregunta() {
    Teclado t;
    for (std::size_t f = 0; f < kFilasLetras.size(); ++f) {
        std::string_view fila = kFilasLetras[f];
        // Rows of fewer keys start half a key in, as on a phone.
        const float inicio = kCentroTeclado - 4.5f * kPaso + (f == 2 ? kPaso / 2 : 0);
        // `col` counts keys and not bytes, so the Ñ moves the next key on by one step only. The
        // third row starts at 78 + 28 = 106, and its last key, M, stands at 106 + 6 * 56 = 442.
        for (int col = 0; !fila.empty(); ++col) {
            std::string letra(fila.starts_with("Ñ") ? fila.substr(0, 2) : fila.substr(0, 1));
            fila.remove_prefix(letra.size());
            t.letras.push_back({letra, {inicio + col * kPaso, kFilasTeclado[f], 0}, kTamTecla});
        }
    }
    const float derecha = kCentroTeclado + 4.5f * kPaso + kTamTecla.x / 2;  // right edge of the rows
    // The right edge of the M: 442 + 26 = 468. The delete key fills what is left of the row after
    // a gap of 8, from 476 to 608, so it is 132 wide and centred at 542. The 6 stands for the
    // seven letters of that row and must follow when the row changes.
    const float finZ = kCentroTeclado - 4.5f * kPaso + kPaso / 2 + 6 * kPaso + kTamTecla.x / 2;
    t.borrar = {"", {(finZ + 8 + derecha) / 2, kFilasTeclado[2], 0}, {derecha - finZ - 8, kTamTecla.y}};
    const float izquierda = kCentroTeclado - 4.5f * kPaso - kTamTecla.x / 2;
    // The space key ends under the seventh key of the full rows, at 330 + 84 + 26 = 440. It runs
    // from 52 to 440, 388 wide, and the send key takes the rest after a gap of 8, from 448 to 608,
    // 160 wide. Both outer edges line up with the rows above.
    const float finEspacio = kCentroTeclado + 1.5f * kPaso + kTamTecla.x / 2;
    t.espacio = {"", {(izquierda + finEspacio) / 2, kFilasTeclado[3], 0}, {finEspacio - izquierda, kTamTecla.y}};
    t.enviar = {"", {(finEspacio + 8 + derecha) / 2, kFilasTeclado[3], 0}, {derecha - finEspacio - 8, kTamTecla.y}};
    return t;
}

}  // namespace scenes
