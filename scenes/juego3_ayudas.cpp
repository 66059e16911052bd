/*
 * Builds the helps around the question board as scene objects: the clock, the row of help buttons,
 * the star jar, the video offer and the no-connection notice. Each function creates objects, adds
 * components and fills the pointers and settings of the game scripts, which do the work once the
 * scene runs. The row comes first among the star pieces, because the jar and the offer both take
 * the ayudaScript it returns; the notice likewise needs the script returned with the clock. Flying
 * pieces are not created here but handed to the scripts as templates. Buttons, animation events
 * and video callbacks reach their methods by name, so a renamed method or object has to be changed
 * in those strings too.
 */
#include "scenes/juego3_ayudas.h"

#include <memory>
#include <string>

#include "base/verify.h"
#include "engine/animator.h"
#include "engine/sound.h"
#include "engine/ui.h"
#include "game/coins/dineroMoneditasScript.h"
#include "game/helps/EstrellitaBtnScript.h"
#include "game/helps/bombaBtnScript.h"
#include "game/helps/estrellaScript.h"
#include "game/sound/sonidosScript.h"
#include "game/ads/recompensas.h"
#include "scenes/anuncios.h"
#include "scenes/piezas.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// ---- settings ------------------------------------------------------------------------------

// The clock: a minute a question, time bought with 10 coins; it sits between the money bar and
// the strike marks, its hint to its right.
constexpr int kTiempoReloj = 60;
constexpr int kUmbralReloj = 10;
constexpr Vec3 kReloj{0, 333, 0};
constexpr float kLadoReloj = 52;
constexpr Vec3 kPista{232, 333, 0};
// Centred at x 232, the 390-wide hint runs from 37 to 427. The clock's right edge is at 26, which
// leaves 11 units between them.
constexpr Vec2 kTamPista{390, 50};

// The row under the board: star help, star button, bomb, scissors on one tray, clear of the
// banner's strip.
constexpr float kFilaAyudas = -276;
// Centres are 144 apart and buttons 128 wide, so 16 units separate neighbours. The outer edges
// fall at -600 and -40, inside a tray that runs from -616 to -24, so the same 16 units remain at
// each end. Changing a position, the button width or the tray means redoing this sum.
constexpr float kAyudaX[4] = {-536, -392, -248, -104};
constexpr Vec2 kTamAyuda{128, 56};
constexpr Vec3 kBandeja{-320, kFilaAyudas, 0};
constexpr Vec2 kTamBandeja{592, 62};
// Checked when compiling: the tray's lower edge is -276 - 31 = -307, and that must stay above the
// banner's strip. Moving the row down or making the tray taller stops the build instead of hiding
// the helps.
static_assert(kFilaAyudas - kTamBandeja.y / 2 > kSueloConBanner, "the helps stay clear of the banner");
// Inside a help's button: the icon on the left (where flights start), the count on the right.
constexpr Vec3 kIcono{-34, 0, 0};
// Relative to the button's centre. The 60-wide label covers x from -4 to 56, which keeps it right
// of the icon's point at -34 and within the button's edge at 64.
constexpr Vec3 kCifra{26, 1, 0};
constexpr Vec2 kTamCifra{60, 44};

// The jar, right of the host.
constexpr Vec3 kTarro{420, 135, 0};
constexpr Vec2 kTamTarro{110, 130};
// In canvas units, 62 above the jar's centre: 135 + 62 = 197, just under the jar's top edge at
// 200. It is derived from kTarro, so the mouth follows when the jar is moved; the count and the
// bar below have their own positions and do not.
constexpr Vec3 kBocaDelTarro{kTarro.x, kTarro.y + 62, 0};
constexpr Vec3 kCantidadTarro{555, 150, 0};
constexpr Vec3 kBarraTarro{495, 62, 0};
constexpr float kAnchoBarra = 200;  // the jar's bar at full: estrellaScript fills up to this
constexpr int kEstrellasDelTarro = 6;
// Jar stars are 50 wide, so one landing at the limit reaches 26 + 25 = 51 from the centre, inside
// the jar's half width of 55.
constexpr float kAnchoCaida = 26;    // stars land in a band this wide either side of the centre
// Measured from the jar's centre. A 50-high star centred at -40 has its lower edge at -65, exactly
// the bottom of the 130-high jar, so this value depends on both sizes.
constexpr float kFondoTarro = -40;   // and at this height, inside the jar
// Less than a star's height of 50, so rows overlap and look piled up. Six stars make two rows, the
// second 20 units above the first.
constexpr float kAlturaFila = 20;    // three to a row, each row on the one below

// Speeds (canvas units per second): reward stars fly 1 s and reach the jar within 0.45 s from
// anywhere they drift to; a jar star falls its 110 units in 0.4 s; a clock coin scatters for
// 6 steps and crosses the 490 units from the bar in 0.3 s, so the tenth lands within 1 s.
constexpr float kRapidezEstrellitaAds = 3600;
constexpr float kRapidezEstrellaTarro = 300;
constexpr float kRapidezMonedaDispersa = 1200;
// A number of steps, unlike its neighbours, which are speeds.
constexpr float kPasosDispersionMoneda = 6;
constexpr float kRapidezMonedaReloj = 1800;

// ---- animations ----------------------------------------------------------------------------

std::shared_ptr<engine::AnimatorController> animacionReloj() {
    // Both moving states begin and end at scale 1 and angle 0, the resting pose, so going to and
    // from relojQuieto shows no jump. In exclamation the four swings of 12 degrees make two full
    // shakes, in time with the two swells.
    auto c = std::make_shared<engine::AnimatorController>();
    c->state("relojQuieto", 1);
    // Few seconds left: it shakes and swells twice.
    c->state("exclamation", 0.8f)
        .then("relojQuieto")
        .scaleKeys({{0, {1, 1, 1}}, {0.2f, {1.3f, 1.3f, 1}}, {0.4f, {1, 1, 1}}, {0.6f, {1.3f, 1.3f, 1}}, {0.8f, {1, 1, 1}}})
        .rotationKeys({{0, 0}, {0.1f, 12}, {0.3f, -12}, {0.5f, 12}, {0.7f, -12}, {0.8f, 0}});
    c->state("relojGolpea", 0.25f).then("relojQuieto").scaleKeys({{0, {1, 1, 1}}, {0.1f, {1.18f, 1.18f, 1}}, {0.25f, {1, 1, 1}}});
    return c;
}

// The shine is controlled by alpha alone. Both loops end on the alpha they start with, so the
// repeat has no visible seam; HaceTiempo pulses more than twice as fast as BrillaBoton, 0.5 s
// against 1.2 s.
std::shared_ptr<engine::AnimatorController> animacionBrillo() {
    auto c = std::make_shared<engine::AnimatorController>();
    // The single key at alpha 0 is what makes the shine invisible in this state; without it
    // nothing here would set the alpha back after a pulse.
    c->state("normal", 1).alphaKeys({{0, 0}});
    c->state("BrillaBoton", 1.2f).looping().alphaKeys({{0, 0.35f}, {0.6f, 1}, {1.2f, 0.35f}});
    c->state("HaceTiempo", 0.5f).looping().alphaKeys({{0, 0.15f}, {0.25f, 0.8f}, {0.5f, 0.15f}});
    return c;
}

// The estrellitasDeAntes event fires at 0.45 s, just before the 0.5 s entrance ends. It belongs to
// lataEntra alone, so the later knocks of tarroGolpea do not fire it again.
std::shared_ptr<engine::AnimatorController> animacionTarro() {
    auto c = std::make_shared<engine::AnimatorController>();
    // The jar settles, then the stars counted drop into it.
    c->state("lataEntra", 0.5f)
        .then("lataQuieta")
        .event(0.45f, "estrellitasDeAntes")
        .scaleKeys({{0, {0.85f, 0.85f, 1}}, {0.5f, {1, 1, 1}}});
    c->state("lataQuieta", 1);
    c->state("tarroGolpea", 0.2f).then("lataQuieta").scaleKeys({{0, {1, 1, 1}}, {0.08f, {1.08f, 0.94f, 1}}, {0.2f, {1, 1, 1}}});
    return c;
}

// Appearing leads by itself into the flight, whose full turn of -360 degrees each 0.6 s ends at
// the angle it began with. The flight loops with no next state, so estrellitaDesaparece2 has to be
// asked for.
std::shared_ptr<engine::AnimatorController> animacionEstrellitaAds() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->state("estrellitaAparece2", 0.3f).then("estrellitaVuela").scaleKeys({{0, {0, 0, 1}}, {0.2f, {1.3f, 1.3f, 1}}, {0.3f, {1, 1, 1}}});
    c->state("estrellitaVuela", 0.6f).looping().rotationKeys({{0, 0}, {0.6f, -360}});
    c->state("estrellitaDesaparece2", 0.3f).scaleKeys({{0, {1, 1, 1}}, {0.3f, {0, 0, 1}}});
    return c;
}

std::shared_ptr<engine::AnimatorController> animacionEstrellitaBtn() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->state("estrellitaAparece", 0.22f).then("estrellitaQuieta").scaleKeys({{0, {0, 0, 1}}, {0.22f, {1, 1, 1}}});
    c->state("estrellitaQuieta", 1);
    c->state("estrellitaAgranda", 0.45f).then("estrellitaGrande").scaleKeys({{0, {1, 1, 1}}, {0.45f, {1.6f, 1.6f, 1}}});
    c->state("estrellitaGrande", 1).scaleKeys({{0, {1.6f, 1.6f, 1}}});
    c->state("estrellitaDesaparece", 0.4f).scaleKeys({{0, {1.6f, 1.6f, 1}}, {0.4f, {0, 0, 1}}}).alphaKeys({{0, 1}, {0.4f, 0}});
    return c;
}

// The events sit at time 0, so each fires as its state starts, together with the movement and not
// after it. bombaLatiendo swells twice and returns to rest; bombaExplota has no next state and
// ends at 2.6 times the size with alpha 0.
std::shared_ptr<engine::AnimatorController> animacionBomba() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->state("bombaAparece", 0.15f).then("bombaQuieta").event(0, "a_funcionBombasale").scaleKeys({{0, {0, 0, 1}}, {0.15f, {1, 1, 1}}});
    c->state("bombaQuieta", 1);
    c->state("bombaLatiendo", 0.4f)
        .then("bombaQuieta")
        .event(0, "a_funcionBombaCae")
        .scaleKeys({{0, {1, 1, 1}}, {0.1f, {1.2f, 1.2f, 1}}, {0.2f, {1, 1, 1}}, {0.3f, {1.2f, 1.2f, 1}}, {0.4f, {1, 1, 1}}});
    c->state("bombaExplota", 0.3f)
        .event(0, "a_funcionComplementaria")
        .scaleKeys({{0, {1, 1, 1}}, {0.3f, {2.6f, 2.6f, 1}}})
        .alphaKeys({{0, 1}, {0.3f, 0}});
    return c;
}

// Growing ends at 1.35, tijerasGrandes holds it and the cut starts from it, so the three values
// must agree. During the cut the picture stays opaque until 0.2 s; the second snip, at 0.24 s, is
// therefore already fading.
std::shared_ptr<engine::AnimatorController> animacionTijeras() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->state("tijerasAparece", 0.15f).then("tijerasQuietas").scaleKeys({{0, {0, 0, 1}}, {0.15f, {1, 1, 1}}});
    c->state("tijerasQuietas", 1);
    c->state("tijerasSeAmplia2", 0.3f).then("tijerasGrandes").scaleKeys({{0, {1, 1, 1}}, {0.3f, {1.35f, 1.35f, 1}}});
    c->state("tijerasGrandes", 1).scaleKeys({{0, {1.35f, 1.35f, 1}}});
    // Two snips, then they go.
    c->state("tijerasCortaAnim", 0.3f)
        .rotationKeys({{0, 0}, {0.08f, -25}, {0.16f, 10}, {0.24f, -25}, {0.3f, 0}})
        .scaleKeys({{0, {1.35f, 1.35f, 1}}, {0.3f, {1, 1, 1}}})
        .alphaKeys({{0, 1}, {0.2f, 1}, {0.3f, 0}});
    return c;
}

// ---- templates -----------------------------------------------------------------------------

engine::Template plantillaMonedaReloj() {
    // The coin moves in two stages with their own speeds: it scatters at 1200 for 6 steps, then
    // heads for the clock at 1800. crearReloj checks both speeds before this template is handed
    // over.
    return {"MonedaReloj", [](GameObject& raiz) {
                raiz.size = {34, 34};
                raiz.add<engine::Image>("moneda");
                raiz.add<engine::SoundSource>();
                conSeguidorDeSonido(raiz);
                auto& m = raiz.add<game::dineroMoneditasScript>();
                m.audio = game::clip::moneditas;
                m.rapidezMoneditasPagarRelojPrimero = kRapidezMonedaDispersa;
                m.tiempoAMantenerAntesDePagarTiempo = kPasosDispersionMoneda;
                m.rapidezMoneditasPagarReloj = kRapidezMonedaReloj;
            }};
}

engine::Template plantillaEstrellitaAds() {
    auto anim = animacionEstrellitaAds();
    // The controller is built once, outside the lambda, and captured as a shared pointer. Stars
    // made from this template therefore share one controller, which the capture keeps alive after
    // this function returns. The star, bomb and scissors templates below do the same.
    return {"EstrellitaAds", [anim](GameObject& raiz) {
                raiz.size = {46, 46};
                raiz.add<engine::Image>("estrella");
                raiz.add<engine::Animator>(anim);
            }};
}

engine::Template plantillaEstrellaTarro() {
    return {"EstrellaTarro", [](GameObject& raiz) {
                raiz.setTag("stars");
                raiz.size = {50, 50};
                raiz.add<engine::Image>("estrella");
                auto& s = raiz.add<game::starsScript>();
                s.ancho = kAnchoCaida;
                s.profundidad = kFondoTarro;
                s.rapidez = kRapidezEstrellaTarro;
            }};
}

engine::Template plantillaEstrellitaVuelo() {
    auto anim = animacionEstrellitaBtn();
    return {"EstrellitaVuelo", [anim](GameObject& raiz) {
                raiz.size = {52, 52};
                raiz.add<engine::Image>("estrella");
                auto& e = raiz.add<game::EstrellaAnimScript>();
                // The script keeps the address of a component on its own object, and another
                // component is added afterwards. This relies on add returning references that stay
                // valid when more components follow.
                e.an = &raiz.add<engine::Animator>(anim);
                auto& chispas = raiz.add<engine::Particles>();
                chispas.color = Color{1, 0.9f, 0.35f, 1};
                chispas.burst = 14;
                chispas.rate = 40;
                chispas.duration = 1.2f;
                chispas.size = 7;
                e.particles = &chispas;
            }};
}

engine::Template plantillaBomba() {
    auto anim = animacionBomba();
    return {"BombaVuelo", [anim](GameObject& raiz) {
                raiz.size = {60, 60};
                raiz.add<engine::Image>("bomba");
                auto& b = raiz.add<game::bombaAnimScript>();
                b.an = &raiz.add<engine::Animator>(anim);
                auto& s = raiz.add<game::bombaAnimSonidoScript>();
                // Two separate sources, each with its own pointer in the script; the three clips
                // below are shared out between them by the script, not here.
                s.casetera = &raiz.add<engine::SoundSource>();
                s.casetera2 = &raiz.add<engine::SoundSource>();
                conSeguidorDeSonido(raiz);
                s.bombaSale = game::clip::bombaSale;
                s.bombaCae = game::clip::bombaCae;
                s.sonidoComplementario = game::clip::bombaExplota;
            }};
}

engine::Template plantillaTijeras() {
    auto anim = animacionTijeras();
    return {"TijerasVuelo", [anim](GameObject& raiz) {
                raiz.size = {60, 60};
                raiz.add<engine::Image>("tijeras");
                raiz.add<game::TijerasAnimScript>().an = &raiz.add<engine::Animator>(anim);
            }};
}

// ---- pieces --------------------------------------------------------------------------------

// A help's button on the tray: its picture (icon drawn in), the start of its flights (tagged
// `etiqueta`) and its count. Returns the button; `cifra` is its count label.
GameObject& crearBotonDeAyuda(engine::Scene& scene, const char* nombre, const char* picture, float x,
                              const char* etiqueta, const char* nombreCifra, engine::Text*& cifra,
                              GameObject* parent = nullptr) {
    GameObject& b = scene.create(nombre, parent);
    // With a parent the button sits at the parent's centre and x is ignored; without one, x places
    // it along the row. The star help uses the first way, which is why it passes 0.
    b.localPosition = parent ? Vec3{} : Vec3{x, kFilaAyudas, 0};
    b.size = kTamAyuda;
    b.add<engine::Image>(picture);
    auto& boton = b.add<engine::Button>();
    boton.interactable = false;  // until the board is complete
    // The icon object has no image, since the icon is part of the button's picture. It only marks
    // a tagged point where a flight can start; a null etiqueta means the button gets no such
    // point.
    if (etiqueta) {
        GameObject& icono = scene.create(std::string("Icono") + nombre, &b);
        icono.setTag(etiqueta);
        icono.localPosition = kIcono;
        icono.size = {1, 1};
    }
    // The caller's pointer is overwritten on each call, so it must be stored in the right script
    // before the same variable is used for the next button.
    cifra = &crearTexto(scene, nombreCifra, "", kCifra, kTamCifra, 30, kBlanco, &b, true).get<engine::Text>();
    return b;
}

// Zero, a negative number and NaN all fail this comparison. The creating functions call it before
// making their objects, so a bad speed shows up while the scene is built and not as a piece that
// never arrives.
void verificarRapidez(float rapidez, const char* que) {
    VERIFY(rapidez > 0, std::string("the speed of ") + que + " is positive");
}

}  // namespace

// `barra` is the money bar's position on the canvas; the clock's coins start from there. The
// returned script is also what crearAvisoSinConexion needs.
game::bntRelojScript& crearReloj(engine::Scene& scene, Vec3 barra) {
    verificarRapidez(kRapidezMonedaDispersa, "a scattering clock coin");
    verificarRapidez(kRapidezMonedaReloj, "a clock coin");
    GameObject& reloj = scene.create("reloj");
    reloj.localPosition = kReloj;
    reloj.size = {kLadoReloj, kLadoReloj};
    reloj.add<engine::Image>("reloj_fondo");
    auto& r = reloj.add<game::bntRelojScript>();
    auto& boton = reloj.add<engine::Button>();
    boton.interactable = false;
    boton.onPress(r, "presionarReloj");
    r.boton = &boton;
    r.an = &reloj.add<engine::Animator>(animacionReloj());
    r.casetera = &reloj.add<engine::SoundSource>();
    conSeguidorDeSonido(reloj);
    r.exclamaSound = game::clip::exclamacion;
    r.valor = kTiempoReloj;
    r.valorParaResetearReloj = kUmbralReloj;
    r.monedita = plantillaMonedaReloj();

    GameObject& anillo = scene.create("verde", &reloj);
    anillo.size = {kLadoReloj, kLadoReloj};
    auto& verde = anillo.add<engine::Image>("reloj_verde");
    // Radial filling lets the ring show part of a circle. No amount is set here; the script
    // receives the image through r.verde.
    verde.fillMethod = engine::FillMethod::Radial;
    r.verde = &verde;
    r.txtNumero = &crearTexto(scene, "txtReloj", "", {0, 0, 0}, {34, 28}, 24, kTinta, &reloj, true).get<engine::Text>();
    // The clock's coins fly in its own frame: from over the money bar into its centre.
    GameObject& meta = scene.create("bntReloj", &reloj);
    meta.size = {1, 1};
    GameObject& desde = scene.create("desde", &reloj);
    // A child's position counts from its parent, so the clock's own place is subtracted. A bar at
    // (-490, 333) gives (-490, 0): level with the clock and 490 to its left.
    desde.localPosition = {barra.x - kReloj.x, barra.y - kReloj.y, 0};
    desde.size = {1, 1};

    // Created without a parent, so kPista is a canvas position and the clock's shaking and
    // swelling do not carry the hint along.
    GameObject& pista = scene.create("TxtPresionaReloj");
    pista.localPosition = kPista;
    pista.size = kTamPista;
    pista.add<engine::Image>("burbuja_reloj");
    // Time and price come from the constants the text is about, so the wording follows when they
    // change. The label is 346 wide and shifted 10 to the right, leaving 32 units free on the
    // bubble's left and 12 on its right.
    crearTexto(scene, "txtPresionaReloj",
               "¡Toca! +" + std::to_string(kTiempoReloj) + " s por " + std::to_string(game::kPrecioDelReloj) + " monedas",
               {10, 1, 0}, {kTamPista.x - 44, kTamPista.y - 8}, 24, kTinta, &pista, true);
    pista.setActive(false);
    r.TxtPresionaReloj = &pista;
    return r;
}

game::ayudaScript& crearFilaDeAyudas(engine::Scene& scene) {
    verificarRapidez(kRapidezEstrellitaAds, "a reward star");
    GameObject& bandeja = scene.create("BandejaAyudas");
    bandeja.localPosition = kBandeja;
    bandeja.size = kTamBandeja;
    bandeja.add<engine::Image>("bandeja_ayudas");

    // The star help: its bar shines behind the button while it can be pressed.
    GameObject& ayuda = scene.create("ayudaBtn");
    ayuda.localPosition = {kAyudaX[0], kFilaAyudas, 0};
    ayuda.size = kTamAyuda;
    auto& a = ayuda.add<game::ayudaScript>();
    // Created before the button, its sibling, and 22 units larger each way, so 11 units of shine
    // show around every edge.
    GameObject& barra = scene.create("BarraEstrellas", &ayuda);
    barra.size = {kTamAyuda.x + 22, kTamAyuda.y + 22};
    barra.add<engine::Image>("brillo_ayuda");
    a.barraEstrellas = &barra.add<engine::Animator>(animacionBrillo());
    engine::Text* precio = nullptr;
    GameObject& adivinar = crearBotonDeAyuda(scene, "BtnAdivinaPalabra", "ayuda_adivinar", 0, nullptr, "txtValorAyuda",
                                             precio, &ayuda);
    adivinar.get<engine::Button>().onPress(a, "pedirAyuda2");
    a.boton = &adivinar.get<engine::Button>();
    // The price sits between the bulb and the small star drawn at the right end.
    GameObject& precioObj = precio->gameObject();
    precioObj.localPosition = {12, 1, 0};
    precioObj.size = {44, 44};
    precioObj.setActive(false);
    a.valorTxT = &precioObj;
    a.estrellitaAds = plantillaEstrellitaAds();
    a.rapidezEstrellitasAds = kRapidezEstrellitaAds;

    // One variable serves the next three buttons. Each script copies the pointer straight after
    // its button is made, before the next call replaces it.
    engine::Text* cifra = nullptr;
    GameObject& estrellita =
        crearBotonDeAyuda(scene, "EstrellitaBtn", "ayuda_estrellita", kAyudaX[1], "estrella", "txtCantEstrellitas", cifra);
    auto& e = estrellita.add<game::EstrellitaBtnScript>();
    e.buttoncito = &estrellita;
    e.cantidadTxT = cifra;
    e.Estrellita = plantillaEstrellitaVuelo();
    estrellita.get<engine::Button>().onPress(e, "presionarEstrella");

    GameObject& bomba = crearBotonDeAyuda(scene, "BombaBtn", "ayuda_bomba", kAyudaX[2], "bombas", "txtCantBombas", cifra);
    auto& b = bomba.add<game::bombaBtnScript>();
    b.buttoncito = &bomba;
    b.cantidadTxT = cifra;
    b.bombas = plantillaBomba();
    bomba.get<engine::Button>().onPress(b, "presionarBomba");

    GameObject& tijeras =
        crearBotonDeAyuda(scene, "TijerasBtn", "ayuda_tijeras", kAyudaX[3], "tijeras", "txtCantTijeras", cifra);
    auto& t = tijeras.add<game::TijerasButton>();
    t.buttoncito = &tijeras;
    t.cantidadTxT = cifra;
    t.tijeras = plantillaTijeras();
    tijeras.get<engine::Button>().onPress(t, "presionarTijeras");

    // The grey cover lies over the star help while it cannot be pressed.
    GameObject& gris = scene.create("ayudaGris");
    gris.localPosition = ayuda.localPosition;
    gris.size = kTamAyuda;
    gris.add<engine::Image>("ayuda_gris");
    auto& g = gris.add<game::ayudaGrisadoScript>();
    g.botonAyuda = &adivinar;
    gris.add<engine::Button>().onPress(g, "presionar");
    return a;
}

// Needs the ayudaScript from crearFilaDeAyudas, because the layer for the reward stars is created
// here and handed to it on the last line.
void crearTarro(engine::Scene& scene, game::ayudaScript& ayuda) {
    verificarRapidez(kRapidezEstrellaTarro, "a star falling into the jar");
    GameObject& tarro = scene.create("Estrella");
    tarro.localPosition = kTarro;
    tarro.size = kTamTarro;
    tarro.add<engine::Image>("lata");
    auto& j = tarro.add<game::estrellaScript>();
    j.stars = plantillaEstrellaTarro();
    j.numNecesarioEstrellas = kEstrellasDelTarro;
    j.alturaPorFila = kAlturaFila;
    tarro.add<engine::Animator>(animacionTarro());
    // An empty holder at the jar's centre, made before LataFrente so that the jar's front comes
    // after it among the children.
    GameObject& adentro = scene.create("lataAdentro", &tarro);
    adentro.size = {1, 1};
    GameObject& frente = scene.create("LataFrente", &tarro);
    frente.size = kTamTarro;
    frente.add<engine::Image>("lata_frente");

    // The null parent makes kCantidadTarro a canvas position. The label starts at 555 - 65 = 490,
    // which is 15 units right of the jar's edge, and does not move when the jar is knocked.
    j.cantEstrellasTXT =
        &crearTexto(scene, "txtCantEstrellas", "", kCantidadTarro, {130, 50}, 38, kBlanco, nullptr, true).get<engine::Text>();
    GameObject& marco = scene.create("MarcoBarraTarro");
    marco.localPosition = kBarraTarro;
    // The frame is 16 wider and 12 higher than the filling, a margin of 8 at each end and 6 above
    // and below.
    marco.size = {kAnchoBarra + 16, 26};
    marco.add<engine::Image>("barra_tarro");
    // At full width the bar fills the frame; estrellaScript keeps its left edge where it is.
    GameObject& relleno = scene.create("barritaEstrella", &marco);
    relleno.size = {kAnchoBarra, 14};
    relleno.add<engine::Image>("barra_tarro_relleno");
    j.barritaEstrella = &relleno;
    GameObject& chispas = scene.create("PuntajeSystem");
    chispas.localPosition = kBocaDelTarro;
    chispas.size = {1, 1};
    chispas.add<engine::Particles>().burst = 24;

    // Reward stars fly in this layer, over the board, the helps and the jar.
    GameObject& capa = scene.create("CapaEstrellitas");
    capa.size = {1, 1};
    GameObject& boca = scene.create("EstrellaPuntaje", &capa);
    boca.setTag("EstrellaPuntaje");
    boca.localPosition = kBocaDelTarro;
    boca.size = {1, 1};
    ayuda.canvas = &capa;
}

// Call this after crearFilaDeAyudas: it needs that function's script and also looks for the grey
// cover made there. It appends to the video lists of `admob`, so a second call with the same
// object would register the callbacks twice.
void crearOfertaDeEstrellas(engine::Scene& scene, game::ayudaScript& ayuda, game::admobLoginScript& admob) {
    GameObject& oferta = scene.create("MensajeVideoEstrellas");
    oferta.size = {1280, 720};
    oferta.add<engine::Image>("", kOscuro);
    oferta.add<engine::Button>();  // takes the clicks meant for what lies under it
    auto& s = oferta.add<game::ayudaScreenScript>();
    GameObject& caja = scene.create("CajaVideoEstrellas", &oferta);
    caja.size = {600, 360};
    caja.add<engine::Image>("panel");
    crearTexto(scene, "txtFaltanEstrellas", "¿Te faltan estrellas?", {0, 120, 0}, {540, 60}, 40, kTinta, &caja, true);
    s.txt = &crearTexto(scene, "txtNecesitas", "", {-22, 45, 0}, {300, 60}, 40, kTinta, &caja, true).get<engine::Text>();
    // The number ends at -22 + 150 = 128 and the star's picture begins at 134. Aligning right
    // keeps them 6 units apart however many digits there are.
    s.txt->align = engine::Align::Right;
    GameObject& estrella = scene.create("EstrellaNecesitas", &caja);
    estrella.localPosition = {160, 45, 0};
    estrella.size = {52, 52};
    estrella.add<engine::Image>("estrella");
    crearTexto(scene, "txtVideoEstrellas", "Mira un video y gana 3 estrellas", {0, -20, 0}, {540, 44}, 28, kTinta, &caja);
    // The video's reward is three stars. A loaded video makes the button take presses
    // (habilitarBotonRecompensa); without one it is off. Closing that video closes the offer.
    GameObject& video = crearBoton(scene, "btnVideoEstrellas", "Ver video", boton::naranja, {140, -115, 0}, {250, 76}, 32, &caja);
    video.get<engine::Button>().interactable = false;
    // The same purpose is used for the closing callback below. The two must match, so that this
    // offer closes after its own video and not after one shown for another purpose.
    video.get<engine::Button>().onPress(admob, "ShowRewarded", game::proposito::estrellas);
    video.add<game::ofertaDeVideoScript>();
    s.botonVideo2 = &video;
    // Both callbacks name the offer object by text, so these strings must equal the name given to
    // `oferta` above.
    admob.alCargarVideo.push_back({"MensajeVideoEstrellas", "habilitarBotonRecompensa"});
    admob.alCerrarVideo.push_back({game::proposito::estrellas, {"MensajeVideoEstrellas", "Cerrar"}});
    GameObject& cerrar = crearBoton(scene, "btnCerrarVideoEstrellas", "Cerrar", boton::azul, {-140, -115, 0}, {250, 76}, 32, &caja);
    cerrar.get<engine::Button>().onPress(s, "Cerrar");
    oferta.setActive(false);

    // Two scripts get the same offer: the star help and its grey cover. If the cover or its script
    // is not in the scene, the second link is skipped without an error and the star help keeps its
    // own.
    ayuda.MensajeAyudaParaVerVideoRecompensa = &oferta;
    if (auto* gris = scene.findOrNull("ayudaGris"))
        if (auto* g = gris->getOrNull<game::ayudaGrisadoScript>()) g->cuadroPelicula = &oferta;
}

// The caller chooses the place, in canvas units. The notice starts hidden, and the clock's script
// receives the pointer through which it can show it.
void crearAvisoSinConexion(engine::Scene& scene, game::bntRelojScript& reloj, Vec3 lugar) {
    GameObject& aviso = scene.create("reiniciaNoConection");
    aviso.localPosition = lugar;
    aviso.size = {180, 180};
    aviso.add<engine::Image>("sin_conexion");
    aviso.setActive(false);
    reloj.reiniciaNoConection = &aviso;
}

}  // namespace scenes
