// "indicadornivel2": the level map. Top to bottom: the world panel, the player's stars, the
// spinning sun, the video star gift and the progress display; the section of the map with its
// road and level buttons; the ways out (create a question, the square board, the next level, the
// other layout, the shop), clear of the banner's strip. Over them the coins won, the level ball,
// the square board, the sixty-level prize panel and the loading cover.
// Everything but the background and the mute switch sits under "Canvas" at the canvas's origin,
// so the flights' local positions are canvas positions.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/verify.h"
#include "engine/animator.h"
#include "engine/path.h"
#include "engine/runtime.h"
#include "engine/sound.h"
#include "engine/ui.h"
#include "game/ads/recompensas.h"
#include "game/ads/verVideoScript.h"
#include "game/avatar/avataresNumerados.h"
#include "game/coins/grupoDeMonedasScript.h"
#include "game/coins/panelGanadorNivelScript.h"
#include "game/manager/manejadorScript.h"
#include "game/map/btnShowLevelScript.h"
#include "game/map/btnSiguienteScript.h"
#include "game/map/conjuntoLevelsScript.h"
#include "game/map/contenedorLevelScript.h"
#include "game/question/txtCant.h"
#include "game/sound/sonidosScript.h"
#include "game/sound/zorbaniScript.h"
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

// The clips of this screen (data/sound/generar_sonidos.cpp makes them).
constexpr const char* kMusicaMapa = "musicaMapa";
constexpr const char* kMonedasSalen = "monedasSalen";
constexpr const char* kMonedasDepositan = "monedasDepositan";
constexpr const char* kBrilloBolita = "brilloBolita";
constexpr const char* kVictoria = "victoria";
constexpr const char* kFuegos = "fuegosArtificiales";
constexpr const char* kAplausos = "aplausos";
constexpr float kEsperaMusica = 0.2f;

constexpr Color kOroMapa{0.98f, 0.84f, 0.32f, 1};
constexpr Color kMorado{0.45f, 0.22f, 0.62f, 1};

// Top row.
constexpr Vec3 kMundo{-400, 300, 0};
// The top row from left to right: the world panel spans -630 to -170, the avatar -150 to -62, the
// sun -42 to 42 and the progress display 160 to 560. Widening one of them means checking its
// neighbour.
constexpr Vec2 kTamMundo{460, 96};
constexpr Vec3 kSol{0, 304, 0};
constexpr Vec3 kMiAvatar{-106, 304, 0};  // the player's own avatar (88 wide), between the world and the sun
constexpr Vec3 kMuestra{360, 300, 0};
constexpr Vec2 kTamMuestra{400, 96};
constexpr Vec3 kInterruptor{600, 318, 0};
constexpr int kGiroEstrellaRegalo = 90;  // degrees per second while a gift is armed
constexpr float kAnchoBarra = 200;  // a full world's bar

// The section: a 1180 × 430 picture whose road runs 520 either side of its centre, on rows
// 130 apart (turns of radius 65), so a button's avatar clears the row above.
constexpr Vec3 kSeccion{0, 25, 0};
constexpr Vec2 kTamSeccion{1180, 430};
constexpr float kBordeX = 520;
// Positions inside the section, not on the canvas. Neighbouring rows are 130 apart, exactly twice
// kRadioVuelta, so a half-circle of that radius joins one row to the next; the rows and the radius
// must change together.
constexpr float kFilaArriba = 135, kFilaMedio = 5, kFilaAbajo = -125;
constexpr float kRadioVuelta = 65;

// A level button reads 60 units: 800 at the button's scale of 0.075. The avatar's holder scales
// the avatar (440 at 0.1332953 in its holder) to kLadoAvatarMapa and stands it on the button.
constexpr float kLadoBoton = 800;
// Sizes and positions inside the button are given in its own 800-unit space, so a value there is
// multiplied by 0.075 to get canvas units.
constexpr float kEscalaBoton = 0.075f;
constexpr float kLadoAvatarMapa = 58;
constexpr float kEscalaAvatarEnSoporte = 0.1332953f;
constexpr float kAvatarEnSoporteY = 143.5f;
// Undoes the scales above and below the holder. The avatar's 440 units shrink to about 58.6 in the
// holder, and a holder scale of about 13.19 makes that 773, which the button's 0.075 brings to 58
// on the canvas.
constexpr float kEscalaSoporte = kLadoAvatarMapa / (kLadoAvatar * kEscalaAvatarEnSoporte * kEscalaBoton);
constexpr float kCentroAvatarSobreBoton = 52;  // canvas units above the button's centre
// Solves for the holder's height in button units. The avatar sits 143.5 above the holder's origin,
// about 1892 once scaled, so the holder goes to about -1199; the sum, 693, times 0.075 gives the
// wanted 52.
constexpr float kSoporteY =
    (kCentroAvatarSobreBoton - kAvatarEnSoporteY * kEscalaSoporte * kEscalaBoton) / kEscalaBoton;

// Bottom row, above the banner's strip: the ways out, and either side of the next level the
// player's stars and the video star gift.
constexpr float kFilaBotones = -262;
constexpr Vec3 kSiguiente{0, -258, 0};
constexpr Vec2 kTamSiguiente{210, 92};
constexpr Vec3 kEstrellasMapa{-175, kFilaBotones, 0};
constexpr Vec2 kTamEstrellasMapa{116, 62};
constexpr Vec3 kRegalo{185, kFilaBotones, 0};
constexpr Vec2 kTamRegalo{148, 80};
// Checked when compiling: the next-level button's lower edge is -258 - 46 = -304 and that of the
// 80-tall buttons is -262 - 40 = -302, both above the banner's top at -316. The 40 is half the
// height given to the ways out and the gift.
static_assert(kSiguiente.y - kTamSiguiente.y / 2 > kSueloConBanner && kFilaBotones - 40 > kSueloConBanner,
              "the map's buttons stay clear of the banner");
constexpr Vec3 kMedio{200, 60, 0};  // the ball's waypoint, between the button and the display

// The coins won start just above the next-level button.
constexpr Vec3 kGrupoMonedas{0, -180, 0};
// The next-level button's top edge is at -212, so the coins start 18 units above it.
constexpr Vec3 kInicioMonedas{0, -194, 0};
constexpr float kDepositoMonedas = 1.3f;  // seconds until most coins are in the shop

// The backgrounds scroll slowly right and up (texture sizes per second).
constexpr float kFondoX = 0.012f, kFondoY = 0.007f;
constexpr int kGiroSol = 30;    // degrees per second
constexpr int kGiroRayos = 24;

// The prize panel, in canvas units (the script's defaults suit a frame a few units wide).
constexpr float kFuegoMinX = -560, kFuegoMaxX = 560, kFuegoMinY = -300, kFuegoMaxY = 300;
constexpr float kFuegoCadaMin = 0.6f, kFuegoCadaMax = 1.4f;
constexpr int kPapeles = 40;
constexpr float kPapelCada = 0.08f;
constexpr float kPapelAltura = 330;  // above the prize box
constexpr float kPapelMinX = -600, kPapelMaxX = 600;
constexpr float kPapelGiroMin = 60, kPapelGiroMax = 150;
constexpr float kPapelCaidaMin = 40, kPapelCaidaMax = 90;

// ---- the sections' paths --------------------------------------------------------------------

// A path drawn as straight runs, wavy runs and arcs.
class Trazo {
public:
    // The start goes in at once, so the list is not empty when ondulado reads its last point.
    explicit Trazo(Vec3 inicio) { pts_.push_back(inicio); }
    Trazo& hasta(Vec3 b) {
        pts_.push_back(b);
        return *this;
    }
    // A run to b whose points swing `amplitud` either side of the straight line.
    Trazo& ondulado(Vec3 b, float amplitud, int ondas) {
        // A copy and not a reference: the push_back calls below may move the vector's storage,
        // which would leave a reference dangling.
        const Vec3 a = pts_.back();
        // Eight points to a wave, so four waves give 32. The sine is back at zero when t reaches
        // 1, so the run ends on b and the next piece joins without a jump.
        const int n = ondas * 8;
        for (int i = 1; i <= n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            Vec3 p = a + (b - a) * t;
            // The swing is added to y alone, which suits the horizontal runs it is used for. With
            // four waves the first crest comes at the second point, where t = 1/16.
            p.y += amplitud * std::sin(t * static_cast<float>(ondas) * 2 * 3.14159265f);
            pts_.push_back(p);
        }
        return *this;
    }
    // An arc about c of radius r from angle a0 to a1 (degrees, counter-clockwise from +x).
    Trazo& arco(Vec3 c, float r, float a0, float a1) {
        // Sixteen steps turn a half-circle into pieces of 11.25 degrees. The loop begins at 1, so
        // the point at a0 is not added: the run before must already end there. When a1 is less
        // than a0 the arc goes clockwise.
        constexpr int kPasos = 16;
        for (int i = 1; i <= kPasos; ++i) {
            const float a = (a0 + (a1 - a0) * static_cast<float>(i) / kPasos) * 3.14159265f / 180.0f;
            pts_.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a), 0});
        }
        return *this;
    }
    // Refers to this object's own list. The path functions return a vector by value, so the points
    // are copied before the temporary Trazo is destroyed.
    const std::vector<Vec3>& puntos() const { return pts_; }

private:
    std::vector<Vec3> pts_;
};

// 1: three rows from the bottom left, climbing.
std::vector<Vec3> caminoSubiendo() {
    // The angles decide which way a turn bulges. On the right, -90 to 90 passes through 0 and
    // swings outwards; on the left, 270 to 90 passes through 180. Starting the left turn at -90
    // would reach the same ends but bend in over the rows.
    const float r = kRadioVuelta;
    return Trazo({-kBordeX, kFilaAbajo, 0})
        .hasta({kBordeX, kFilaAbajo, 0})
        .arco({kBordeX, kFilaAbajo + r, 0}, r, -90, 90)
        .hasta({-kBordeX, kFilaMedio, 0})
        .arco({-kBordeX, kFilaMedio + r, 0}, r, 270, 90)
        .hasta({kBordeX, kFilaArriba, 0})
        .puntos();
}

// 2: three rows from the top left, going down.
std::vector<Vec3> caminoBajando() {
    // The climbing path turned upside down: each centre lies a radius below its row, and the arcs
    // start at 90 degrees, the top of the circle, going to -90 on the right and 270 on the left.
    const float r = kRadioVuelta;
    return Trazo({-kBordeX, kFilaArriba, 0})
        .hasta({kBordeX, kFilaArriba, 0})
        .arco({kBordeX, kFilaArriba - r, 0}, r, 90, -90)
        .hasta({-kBordeX, kFilaMedio, 0})
        .arco({-kBordeX, kFilaMedio - r, 0}, r, 90, 270)
        .hasta({kBordeX, kFilaAbajo, 0})
        .puntos();
}

// 3: a spiral inwards, from the bottom left round the edge to the middle row.
std::vector<Vec3> caminoEspiral() {
    // Smaller than kRadioVuelta because these are quarter turns at corners, not half-circles
    // between rows. On the left side the path leaves the top corner at y = 75 and starts the last
    // corner at 65, so only a 10-unit straight run lies between them.
    constexpr float r = 60;
    return Trazo({-kBordeX, kFilaAbajo, 0})
        .hasta({kBordeX - r, kFilaAbajo, 0})
        .arco({kBordeX - r, kFilaAbajo + r, 0}, r, -90, 0)
        .hasta({kBordeX, kFilaArriba - r, 0})
        .arco({kBordeX - r, kFilaArriba - r, 0}, r, 0, 90)
        .hasta({-kBordeX + r, kFilaArriba, 0})
        .arco({-kBordeX + r, kFilaArriba - r, 0}, r, 90, 180)
        .hasta({-kBordeX, kFilaMedio + r, 0})
        .arco({-kBordeX + r, kFilaMedio + r, 0}, r, 180, 270)
        .hasta({kBordeX - 140, kFilaMedio, 0})
        .puntos();
}

// 4: nine columns, up and down, left to right.
std::vector<Vec3> caminoColumnas() {
    constexpr int kColumnas = 9;
    // Eight gaps over 1040 units make columns 130 apart, so the turns have radius 65.
    const float paso = 2 * kBordeX / (kColumnas - 1);
    const float r = paso / 2;
    // The straight parts stop a radius short of the outer rows, at 70 and -60, so that the tops
    // and bottoms of the turns just reach 135 and -125.
    const float arriba = kFilaArriba - r, abajo = kFilaAbajo + r;
    Trazo t({-kBordeX, abajo, 0});
    for (int k = 0; k < kColumnas; ++k) {
        const float x = -kBordeX + paso * static_cast<float>(k);
        // Even columns go up and odd ones down. The path starts at the foot of column 0, so its
        // first run climbs, and column 8, also even, ends at the top right.
        const bool sube = k % 2 == 0;
        t.hasta({x, sube ? arriba : abajo, 0});
        // The last column has no neighbour to turn towards.
        if (k + 1 == kColumnas) break;
        // From 180 down to 0 the arc passes over the top; from 180 up to 360 it passes under the
        // bottom.
        if (sube) t.arco({x + r, arriba, 0}, r, 180, 0);
        else t.arco({x + r, abajo, 0}, r, 180, 360);
    }
    return t.puntos();
}

// 5: three wavy rows from the top right, going down.
std::vector<Vec3> caminoOndulado() {
    // The wavy rows end on their straight line, so the arcs start just where a row stops. This
    // path begins on the right, so its first turn is on the left.
    const float r = kRadioVuelta;
    constexpr float kOnda = 8;
    constexpr int kOndas = 4;
    return Trazo({kBordeX, kFilaArriba, 0})
        .ondulado({-kBordeX, kFilaArriba, 0}, kOnda, kOndas)
        .arco({-kBordeX, kFilaArriba - r, 0}, r, 90, 270)
        .ondulado({kBordeX, kFilaMedio, 0}, kOnda, kOndas)
        .arco({kBordeX, kFilaMedio - r, 0}, r, 90, -90)
        .ondulado({-kBordeX, kFilaAbajo, 0}, kOnda, kOndas)
        .puntos();
}

// What sets one section apart from another. The path is kept as a function, so its points are
// worked out when the section is built and not when the table is.
struct Seccion {
    const char* picture;
    std::vector<Vec3> (*camino)();
    Color camino1;  // the road
    Color camino2;  // the dashes along its middle
};

// The position here fixes the object's name and slot: entry 0 becomes "imagePath1" and goes to
// conjuntoLevelsScript's imagePath1, and so on. Reordering the table changes which path a slot
// gets.
const Seccion kSecciones[5] = {
    {"seccion_1", caminoSubiendo, {0.98f, 0.93f, 0.78f, 1}, {0.55f, 0.42f, 0.25f, 0.8f}},
    {"seccion_2", caminoBajando, {1.0f, 0.97f, 0.9f, 1}, {0.72f, 0.45f, 0.2f, 0.8f}},
    {"seccion_3", caminoEspiral, {1.0f, 0.92f, 0.96f, 1}, {0.8f, 0.3f, 0.52f, 0.8f}},
    {"seccion_4", caminoColumnas, {0.95f, 0.86f, 0.72f, 1}, {0.42f, 0.26f, 0.16f, 0.8f}},
    {"seccion_5", caminoOndulado, {0.93f, 0.9f, 1.0f, 1}, {0.42f, 0.33f, 0.7f, 0.8f}},
};
// The step is shorter than a strip, 12 against 16, so neighbouring strips overlap by 4 and leave
// no gaps on the straight runs.
constexpr float kAnchoCamino = 42, kPasoCamino = 12, kLargoTramo = 16;
constexpr float kLadoRaya = 9, kPasoRaya = 36;

// A section picture with its path (for both layouts) and its road laid along it.
GameObject& crearSeccion(engine::Scene& scene, GameObject& lienzo, int i) {
    // The index must be 0 to 4, as it is not checked. The path's points, the road's strips and the
    // dashes are all in the section's local space, so moving the section moves them together.
    const Seccion& s = kSecciones[i];
    GameObject& o = scene.create("imagePath" + std::to_string(i + 1), &lienzo);
    o.localPosition = kSeccion;
    o.size = kTamSeccion;
    o.add<engine::Image>(s.picture);
    const std::vector<Vec3> puntos = s.camino();
    auto& ruta = o.add<engine::Path>(puntos, false);
    // The script shares the Path component with the drawn road, so whatever follows ruta stays on
    // the picture's road.
    o.add<game::imagenYRutaScript>().ruta = &ruta;
    const float largo = engine::pathLength(puntos, false);
    // The road: short plain strips turned along the path (a picture's soft edge would show
    // where copies overlap), rounded at both ends.
    for (float d = 0; d <= largo; d += kPasoCamino) {
        // The strip's direction comes from two points, one unit behind and one ahead. At the ends
        // one of them is clamped to the path: at d = 0 they lie at 0 and 1, which still gives a
        // direction.
        const Vec3 a = engine::pointAlong(puntos, false, std::max(d - 1, 0.0f));
        const Vec3 b = engine::pointAlong(puntos, false, std::min(d + 1, largo - 0.01f));
        GameObject& p = scene.create("Camino", &o);
        p.localPosition = engine::pointAlong(puntos, false, d);
        // atan2 gives radians and the rotation is in degrees.
        p.localRotation.z = std::atan2(b.y - a.y, b.x - a.x) * 180.0f / 3.14159265f;
        p.size = {kLargoTramo, kAnchoCamino};
        p.add<engine::Image>("", s.camino1);
    }
    // A round dot as wide as the road at each end covers the square edge of the strips there.
    for (float d : {0.0f, largo - 0.01f}) {
        GameObject& p = scene.create("Camino", &o);
        p.localPosition = engine::pointAlong(puntos, false, d);
        p.size = {kAnchoCamino, kAnchoCamino};
        p.add<engine::Image>("punto_camino", s.camino1);
    }
    // Begins half a step in, at 18, then 54, 90 and so on, so no dash sits on the very start of
    // the road. The dashes are created after the strips they lie on.
    for (float d = kPasoRaya / 2; d <= largo; d += kPasoRaya) {
        GameObject& p = scene.create("Raya", &o);
        p.localPosition = engine::pointAlong(puntos, false, d);
        p.size = {kLadoRaya, kLadoRaya};
        p.add<engine::Image>("punto_camino", s.camino2);
    }
    // All five sections share one place, so each starts hidden and the map shows the one it needs.
    o.setActive(false);
    return o;
}

// ---- animations ----------------------------------------------------------------------------

std::shared_ptr<engine::AnimatorController> pulso(const char* quieto, const char* estado, float largo, float cuanto) {
    // A rest state and a single pulse that returns to it by itself. The peak comes at 40% of the
    // length: the progress display's pulse of 0.4 s reaches 1.1 at 0.16 s. The state names must be
    // the ones the scripts play.
    auto c = std::make_shared<engine::AnimatorController>();
    c->state(quieto, 1);
    c->state(estado, largo)
        .then(quieto)
        .scaleKeys({{0, {1, 1, 1}}, {largo * 0.4f, {cuanto, cuanto, 1}}, {largo, {1, 1, 1}}});
    return c;
}

std::shared_ptr<engine::AnimatorController> animacionAnfitrionMundo() {
    // One set of states serves the three world panels, each of which can play the one for its own
    // host. The looping tracks end on the value they start with, so no jump shows when they
    // repeat.
    auto c = std::make_shared<engine::AnimatorController>();
    c->state("zorbaQuieto", 1);
    c->state("zorbaCocina", 1.2f).looping().rotationKeys({{0, 0}, {0.3f, 6}, {0.9f, -6}, {1.2f, 0}});
    c->state("zorbaniComeTorta", 0.6f).looping().scaleKeys({{0, {1, 1, 1}}, {0.3f, {1.07f, 1.07f, 1}}, {0.6f, {1, 1, 1}}});
    c->state("zorbaniMuyLleno", 1.6f)
        .looping()
        .scaleKeys({{0, {1, 1, 1}}, {0.8f, {1.1f, 0.95f, 1}}, {1.6f, {1, 1, 1}}});
    return c;
}

std::shared_ptr<engine::AnimatorController> animacionIconoMundo() {
    // Built like the host's states and shared in the same way; "noHaceNada" has no keys, so it
    // moves nothing.
    auto c = std::make_shared<engine::AnimatorController>();
    c->state("iconoQuieto", 1);
    c->state("sombreritoBaila", 0.8f).looping().rotationKeys({{0, 0}, {0.2f, 12}, {0.6f, -12}, {0.8f, 0}});
    c->state("noHaceNada", 1);
    c->state("tortaComida", 1.0f).looping().scaleKeys({{0, {1, 1, 1}}, {0.5f, {0.9f, 0.9f, 1}}, {1.0f, {1, 1, 1}}});
    return c;
}

std::shared_ptr<engine::AnimatorController> animacionBolita() {
    namespace eb = game::estadoBolita;
    auto c = std::make_shared<engine::AnimatorController>();
    // The ball waits at scale zero, which keeps it out of sight while its object stays active.
    c->state(eb::espera, 1).scaleKeys({{0, {0, 0, 1}}});
    // Overshoots to 1.3 before settling at 1 and passes into the hovering state by itself. The
    // vanishing state below names no successor and ends at scale and alpha zero.
    c->state(eb::aparece, 0.22f).then(eb::suspendida).scaleKeys({{0, {0, 0, 1}}, {0.15f, {1.3f, 1.3f, 1}}, {0.22f, {1, 1, 1}}});
    c->state(eb::suspendida, 0.5f).looping().scaleKeys({{0, {1, 1, 1}}, {0.25f, {1.15f, 1.15f, 1}}, {0.5f, {1, 1, 1}}});
    c->state(eb::normal, 1).scaleKeys({{0, {1, 1, 1}}});
    c->state(eb::desaparece, 0.3f).scaleKeys({{0, {1, 1, 1}}, {0.3f, {0, 0, 1}}}).alphaKeys({{0, 1}, {0.3f, 0}});
    return c;
}

// The coins and prize pictures: hidden until their flight shows them.
std::shared_ptr<engine::AnimatorController> animacionPieza() {
    namespace em = game::estadoMoneda;
    namespace eb = game::estadoBolita;
    auto c = std::make_shared<engine::AnimatorController>();
    c->state("piezaEspera", 1).alphaKeys({{0, 0}});
    // The wait leaves the piece at alpha 0, so the states that show it set alpha back to 1 with a
    // key of their own; without it the piece would fly unseen.
    c->state(em::objetitoUno, 0.22f).scaleKeys({{0, {0.4f, 0.4f, 1}}, {0.15f, {1.25f, 1.25f, 1}}, {0.22f, {1, 1, 1}}}).alphaKeys({{0, 1}});
    c->state(em::objetitoDesaparece, 0.2f).alphaKeys({{0, 1}, {0.2f, 0}});
    c->state(eb::aparece, 0.22f).scaleKeys({{0, {0, 0, 1}}, {0.22f, {1, 1, 1}}}).alphaKeys({{0, 1}});
    c->state(eb::normal, 1).alphaKeys({{0, 1}});
    c->state(eb::desaparece, 0.3f).alphaKeys({{0, 1}, {0.3f, 0}});
    return c;
}

// The prize pictures keep the scale their flight gives them: no scale track.
std::shared_ptr<engine::AnimatorController> animacionPremio() {
    namespace em = game::estadoMoneda;
    auto c = std::make_shared<engine::AnimatorController>();
    c->state("piezaEspera", 1).alphaKeys({{0, 0}});
    // Alpha alone brings the picture in, over 0.12 s. A scale key here would fight with the size
    // the flight sets.
    c->state(em::objetitoUno, 0.22f).alphaKeys({{0, 0}, {0.12f, 1}});
    c->state(em::objetitoDesaparece, 0.2f).alphaKeys({{0, 1}, {0.2f, 0}});
    return c;
}

std::shared_ptr<engine::AnimatorController> animacionEtiquetaMonedas() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->state("etiquetaQuieta", 1);
    // Rises into view, stays while the coins fly, then fades.
    c->state(game::estadoMoneda::textoAparece, 3.8f)
        .positionKeys({{0, {0, -12, 0}}, {0.35f, {0, 8, 0}}})
        .alphaKeys({{0, 0}, {0.3f, 1}, {3.2f, 1}, {3.8f, 0}});
    return c;
}

std::shared_ptr<engine::AnimatorController> animacionFuego() {
    auto c = std::make_shared<engine::AnimatorController>();
    // Grows to full size by 0.35 s, starts to fade at 0.5 s and is gone at 1 s. The state that
    // follows holds alpha at 0, so the burst does not come back into view.
    c->state("fuegoExplota", 1.0f)
        .then("fuegoApagado")
        .scaleKeys({{0, {0.2f, 0.2f, 1}}, {0.35f, {1, 1, 1}}, {1.0f, {1.1f, 1.1f, 1}}})
        .alphaKeys({{0, 1}, {0.5f, 1}, {1.0f, 0}});
    c->state("fuegoApagado", 1).alphaKeys({{0, 0}});
    return c;
}

// ---- templates -----------------------------------------------------------------------------

engine::Template plantillaBotonNivel() {
    // Describes one level button at its full 800 units; the small scale is not applied here. The
    // builder stores the face, number, padlock and avatar holder in btnLevelFollowScript, which
    // can then dress each button for its level.
    return {"BtnNivel", [](GameObject& raiz) {
                engine::Scene& scene = raiz.scene();
                raiz.setTag(game::kTagBotonNivel);
                raiz.size = {kLadoBoton, kLadoBoton};
                auto& b = raiz.add<game::btnLevelFollowScript>();
                GameObject& cara = scene.create("imgPrincipal", &raiz);
                cara.size = {kLadoBoton, kLadoBoton};
                b.imgPrincipal = &cara.add<engine::Image>("nivel_boton");
                GameObject& aro = scene.create("imgAro", &raiz);
                aro.size = {kLadoBoton, kLadoBoton};
                aro.add<engine::Image>("nivel_aro");
                // 660 × 400 at the button's scale: three digits at 22 units.
                b.txtLevel = &crearTexto(scene, "txtBtnNivel", "", {0, 8, 0}, {660, 400}, 300, kBlanco, &raiz, true)
                                  .get<engine::Text>();
                GameObject& candado = scene.create("imgCandado", &raiz);
                // The lower right corner of the button: 300 units become 22.5 on the canvas, 21 to
                // the right of the centre and 21 below it. Hidden at first.
                candado.localPosition = {280, -280, 0};
                candado.size = {300, 300};
                b.imgCandado = &candado.add<engine::Image>("candado");
                candado.setActive(false);
                GameObject& soporte = scene.create(game::kTagPreAvatar, &raiz);
                soporte.setTag(game::kTagPreAvatar);
                // The holder carries the position and scale worked out above, so an avatar built
                // from the template needs no sizes of its own for the map. It stays hidden and
                // empty here; the script has the template to fill it with.
                soporte.localPosition = {0, kSoporteY, 0};
                soporte.localScale = {kEscalaSoporte, kEscalaSoporte, 1};
                soporte.size = {1, 1};
                soporte.setActive(false);
                b.preAvatar = &soporte;
                b.Avatar = plantillaAvatar();
            }};
}

engine::Template plantillaBolita() {
    return {"Bolita", [](GameObject& raiz) {
                raiz.size = {70, 70};
                raiz.add<engine::Image>("bolita");
                auto& b = raiz.add<game::bolitaLevelScript>();
                // The script keeps pointers to the animator, particles and sound source on this
                // same object, so they live and go together.
                b.an = &raiz.add<engine::Animator>(animacionBolita());
                auto& brillo = raiz.add<engine::Particles>();
                brillo.loop = true;
                // At 45 a second and half a second of life, about 22 sparks are alive at a time
                // once the first burst of 12 has faded.
                brillo.rate = 45;
                brillo.burst = 12;
                brillo.speed = 90;
                brillo.lifetime = 0.5f;
                brillo.size = 7;
                brillo.color = kOroMapa;
                b.particles = &brillo;
                b.casetera = &raiz.add<engine::SoundSource>();
                // In these screens the call comes after the object's sound sources have been
                // added.
                conSeguidorDeSonido(raiz);
                b.brillitoBolita = kBrilloBolita;
            }};
}

engine::Template plantillaMonedaMapa() {
    return {"MonedaMapa", [](GameObject& raiz) {
                raiz.setTag("moneditaMapa");
                raiz.size = {40, 40};
                raiz.add<engine::Image>("moneda");
                auto& m = raiz.add<game::monedaAnimScript>();
                m.an = &raiz.add<engine::Animator>(animacionPieza());
                // An object with a size and no picture, so it is a place and not something seen.
                m.middlePrefab = {"middle", [](GameObject& o) { o.size = {1, 1}; }};
            }};
}

engine::Template plantillaEtiquetaMonedas() {
    return {"txtCantMonedas", [](GameObject& raiz) {
                raiz.size = {200, 60};
                raiz.add<engine::Image>("barra_fondo");
                auto& t = raiz.add<engine::Text>("", 44);
                t.color = kOroMapa;
                t.bold = true;
                // The text is on the root itself, next to the picture, so the animation's position
                // and alpha keys act on one object.
                raiz.add<game::txtCant>().texui = &t;
                raiz.add<engine::Animator>(animacionEtiquetaMonedas());
            }};
}

engine::Template plantillaPremio() {
    return {"ObjetitoPremio", [](GameObject& raiz) {
                raiz.size = {70, 70};
                auto& o = raiz.add<game::objetitoPanelNivelScript>();
                o.imagen = &raiz.add<engine::Image>("estrella");
                // Scissors, bomb, star: the reverse of the order of the items in crearPanelPremio,
                // so an index into one list does not fit the other.
                o.sprites = {"premio_tijeras", "premio_bomba", "estrella"};
                o.an = &raiz.add<engine::Animator>(animacionPremio());
            }};
}

engine::Template plantillaFuego() {
    return {"FuegoArtificial", [](GameObject& raiz) {
                raiz.size = {10, 10};
                // The picture and its animator are on a child, so the scale keys of the burst
                // leave the root's own position and scale free for whoever places the firework.
                GameObject& destello = raiz.scene().create("Destello", &raiz);
                destello.size = {1400, 1400};
                destello.add<engine::Image>("fuego_artificial");
                destello.add<engine::Animator>(animacionFuego());
            }};
}

engine::Template plantillaPapel() {
    return {"Papel", [](GameObject& raiz) {
                raiz.size = {120, 120};
                // Added without a picture, as the template does not choose what a piece of
                // confetti looks like.
                raiz.add<engine::Image>();
                raiz.add<game::PaperFallScript>();
            }};
}

// ---- screen parts --------------------------------------------------------------------------

GameObject& crearPanelMundo(engine::Scene& scene, GameObject& lienzo, int i, const char* icono,
                            std::shared_ptr<engine::AnimatorController> anfitrion,
                            std::shared_ptr<engine::AnimatorController> animIcono) {
    // Indexed by i without a check, so only worlds 0, 1 and 2 can be built.
    static const char* const kPoses[3] = {"zorbani_quieto", "zorbani_contento", "zorbani_panza"};
    const std::string n = std::to_string(i + 1);
    GameObject& panel = scene.create("PanelMundo" + n, &lienzo);
    panel.localPosition = kMundo;
    panel.size = kTamMundo;
    panel.add<engine::Image>("panel");
    // Receives the host, both animators and the name's text here. Its barraTexto is set later in
    // buildIndicadornivel2, because the progress display does not exist yet.
    auto& f = panel.add<game::fondoNivelScript>();
    GameObject& host = scene.create("ZorbaniMundo" + n, &panel);
    host.localPosition = {-190, 0, 0};
    host.size = {60, 90};
    host.add<engine::Image>(kPoses[i]);
    f.Zorbani = &host;
    // Moves only this call's own pointer. The caller keeps its copy, so the three panels still
    // share one controller.
    f.animacionZorbani = &host.add<engine::Animator>(std::move(anfitrion));
    GameObject& ic = scene.create("IconoMundo" + n, &panel);
    ic.localPosition = {-124, 0, 0};
    ic.size = {60, 60};
    ic.add<engine::Image>(icono);
    f.animacionIconoNivel = &ic.add<engine::Animator>(std::move(animIcono));
    f.nombreNivel = &crearTexto(scene, "txtNombreMundo" + n, "", {58, 2, 0}, {290, 60}, 34, kMorado, &panel, true)
                         .get<engine::Text>();
    // The three panels lie on the same spot, so at most one should be visible at a time.
    panel.setActive(false);
    return panel;
}

GameObject& crearMuestra(engine::Scene& scene, GameObject& lienzo) {
    GameObject& m = scene.create("MostrarNivel", &lienzo);
    m.setTag(game::kTagMostrarNivel);
    m.localPosition = kMuestra;
    m.size = kTamMuestra;
    m.add<engine::Image>("panel");
    auto& s = m.add<game::btnShowLevelScript>();
    // Pulses to 1.1 for 0.4 s in the state named for the ball's arrival.
    m.add<engine::Animator>(pulso("levelShowQuieto", game::estadoBolita::aceptaBolita, 0.4f, 1.1f));
    GameObject& estrella = scene.create("EstrellaNivel", &m);
    estrella.localPosition = {-160, 0, 0};
    estrella.size = {56, 56};
    estrella.add<engine::Image>("estrella");
    GameObject& pista = scene.create("BarraFondo", &m);
    pista.localPosition = {-20, 0, 0};
    pista.size = {kAnchoBarra, 24};
    pista.add<engine::Image>("barra_fondo");
    // A point at the left end of the track, x = -120, so the bar's local position is measured from
    // where the filling starts. The bar begins at width 0, and 200 is the full track.
    GameObject& inicio = scene.create("BarraInicio", &m);
    inicio.localPosition = {-20 - kAnchoBarra / 2, 0, 0};
    inicio.size = {1, 1};
    GameObject& barra = scene.create("barritaEstrella", &inicio);
    barra.size = {0, 24};
    barra.add<engine::Image>("barra_relleno");
    s.barritaEstrella = &barra;
    s.Nivelcito = &crearTexto(scene, "Nivelcito", "0/60", {138, 2, 0}, {110, 56}, 32, kTinta, &m, true).get<engine::Text>();
    // Must agree with the "0/60" shown until the script writes the real count.
    s.CantNiveles = 60;
    return m;
}

// The square board of the worlds: fifteen numbered squares with their padlocks, the title, and
// the decorations of its rows.
void crearTableroMundos(engine::Scene& scene, GameObject& lienzo, game::muestraLevelCorrectoScript& arranque,
                        GameObject& abrir) {
    // The whole board hangs from this one panel, so switching it on or off shows or hides
    // everything, including the layer that takes the clicks.
    GameObject& panel = scene.create("PanelMundos", &lienzo);
    panel.size = {1280, 720};
    panel.add<engine::Image>("", Color{0.03f, 0.05f, 0.15f, 0.6f});
    panel.add<engine::Button>();  // takes the clicks meant for the map below
    GameObject& fondo = scene.create("ImagenDeFondo", &panel);
    fondo.size = {900, 560};
    fondo.add<engine::Image>("tablero_mundos", Color{0.24f, 0.28f, 0.45f, 1});
    GameObject& marco = scene.create("Contenedor", &panel);
    marco.size = {860, 420};
    marco.add<engine::Image>("marco_mundos");
    crearTexto(scene, "TextPrincipal", "", {0, 240, 0}, {800, 64}, 46, kBlanco, &panel, true);
    // An empty object found by its name and not by a pointer, so the constant has to match what
    // the scripts look for.
    scene.create(game::kNivelesNormales, &panel).size = {1, 1};

    for (int i = 0; i < 15; ++i) {
        GameObject& c = scene.create("Image" + std::to_string(i + 1), &panel);
        // Five columns 150 apart and three rows 130 apart, from the top left. The integer division
        // gives the row: i = 7 is column 2 of row 1, the centre square at (0, 0).
        c.localPosition = {-300.0f + 150.0f * static_cast<float>(i % 5), 130.0f - 130.0f * static_cast<float>(i / 5), 0};
        c.size = {120, 120};
        auto& cuadro = c.add<game::contenedorLevelScript>();
        cuadro.fondoColor = &c.add<engine::Image>("cuadro_nivel", Color{1.0f, 0.95f, 0.82f, 1});
        // Keeps the text's object, whereas numeracion below keeps the Text component itself; the
        // two fields have different types.
        cuadro.txtLevel = &crearTexto(scene, "txtLevel", "1", {0, 4, 0}, {110, 70}, 46, kTinta, &c, true);
        cuadro.numeracion = &crearTexto(scene, "numeracion", "", {-36, 40, 0}, {40, 26}, 18, kTinta, &c).get<engine::Text>();
        GameObject& candado = scene.create("bloqued", &c);
        candado.localPosition = {40, -40, 0};
        candado.size = {40, 40};
        candado.add<engine::Image>("candado");
        cuadro.bloqued = &candado;
    }

    // Each decoration names the script's member that will point to it, so the table both places
    // the pictures and wires them.
    struct Adorno {
        const char* nombre;
        const char* picture;
        Vec3 lugar;
        GameObject** destino;
    };
    // Several share a corner, as "hielo1" and "flacido1" do at (-410, 230). They all start hidden,
    // and the script is left to show the ones that belong together.
    const Adorno adornos[] = {
        {"hielo1", "hielo", {-410, 230, 0}, &arranque.hielo1},   {"hielo2", "hielo", {410, 230, 0}, &arranque.hielo2},
        {"hielo3", "hielo", {-410, -240, 0}, &arranque.hielo3},  {"flacido1", "flacido", {-410, 230, 0}, &arranque.flacido1},
        {"flacido2", "flacido", {410, 230, 0}, &arranque.flacido2}, {"flacido3", "flacido", {410, -240, 0}, &arranque.flacido3},
        {"roto", "roto", {360, -200, 0}, &arranque.roto},
    };
    for (const Adorno& a : adornos) {
        GameObject& o = scene.create(a.nombre, &panel);
        o.localPosition = a.lugar;
        o.size = {70, 70};
        o.add<engine::Image>(a.picture);
        o.setActive(false);
        *a.destino = &o;
    }

    GameObject& cerrar = crearBoton(scene, "btnCerrarMundos", "Cerrar", boton::azul, {0, -242, 0}, {220, 60}, 32, &panel);
    // Capturing a reference by reference refers to the object itself, so the handler stays valid
    // after this function returns, as long as the panel lives.
    cerrar.get<engine::Button>().onPress([&panel] { panel.setActive(false); });
    panel.setActive(false);

    auto& b = abrir.get<engine::Button>();
    // The button gets two handlers: this one shows the board, and the one registered after it
    // calls the start script's "viejaFuncionOld".
    b.onPress([&panel] { panel.setActive(true); });
    b.onPress(arranque, "viejaFuncionOld");
}

GameObject& crearPanelPremio(engine::Scene& scene, GameObject& lienzo) {
    // Builds the prize panel hidden and passes the script every range and clip it needs, since the
    // ranges must be in canvas units. The script also gets pointers to the number, the three prize
    // places and their counts.
    GameObject& panel = scene.create("panel60Niveles", &lienzo);
    panel.size = {1280, 720};
    panel.add<engine::Image>("", Color{0.03f, 0.05f, 0.15f, 0.55f});
    panel.add<engine::Button>();  // takes the clicks meant for the map below
    auto& p = panel.add<game::panelGanadorNivelScript>();
    // One source for each of the three sounds, so the victory, the fireworks and the applause can
    // sound at the same time.
    p.casetera = &panel.add<engine::SoundSource>();
    p.caseteraArtificiales = &panel.add<engine::SoundSource>();
    p.caseteraAplaudiendo = &panel.add<engine::SoundSource>();
    conSeguidorDeSonido(panel);
    p.soundVictory = kVictoria;
    p.soundArtificial = kFuegos;
    p.soundGenteApludiendo = kAplausos;
    p.fuegosArtificiales = plantillaFuego();
    p.tiempoMinimo = kFuegoCadaMin;
    p.tiempoMaximo = kFuegoCadaMax;
    p.posicionMinimaX = kFuegoMinX;
    p.posicionMaximaX = kFuegoMaxX;
    p.posicionMinimaY = kFuegoMinY;
    p.posicionMaximaY = kFuegoMaxY;
    p.paperObject = plantillaPapel();
    p.paperCount = kPapeles;
    p.spawnDelay = kPapelCada;
    p.spawnHeight = kPapelAltura;
    p.minSpawnX = kPapelMinX;
    p.maxSpawnX = kPapelMaxX;
    p.minRotationSpeed = kPapelGiroMin;
    p.maxRotationSpeed = kPapelGiroMax;
    p.minFallSpeed = kPapelCaidaMin;
    p.maxFallSpeed = kPapelCaidaMax;
    p.objetitoGanado = plantillaPremio();

    // At the canvas's origin: the prize pictures start from their places' local positions.
    GameObject& caja = scene.create("CajaPremio", &panel);
    caja.size = {640, 470};
    caja.add<engine::Image>("panel");
    crearTexto(scene, "txtTituloPremio", "¡Completaste 60 niveles!", {0, 196, 0}, {580, 60}, 42, kMorado, &caja, true);
    GameObject& rayos = scene.create("RayosPremio", &caja);
    // The same centre as the big number created next, so the rays turn behind it.
    rayos.localPosition = {0, 98, 0};
    rayos.size = {170, 170};
    rayos.add<engine::Image>("rayos_premio");
    rayos.add<game::girarSolcitoScript>().speed = kGiroRayos;
    p.numeroNivel = &crearTexto(scene, "txtNumeroNivel", "0", {0, 98, 0}, {220, 110}, 96, kTinta, &caja, true)
                         .get<engine::Text>();
    crearTexto(scene, "txtNiveles", "niveles", {0, 26, 0}, {300, 40}, 30, kTinta, &caja);
    crearTexto(scene, "txtTuPremio", "Tu premio", {0, -16, 0}, {300, 40}, 30, kMorado, &caja, true);

    // Like the board's decorations, each row carries the addresses of the script's members to
    // fill: the icon, where a prize picture starts, and the count beside it.
    struct Item {
        const char* lugar;
        const char* picture;
        const char* etiqueta;
        float x;
        GameObject** inicio;
        engine::Text** texto;
    };
    const Item items[] = {
        {"estrePosition", "estrella", "txtNumeroEstrellas", -190, &p.estrePosition, &p.numeroEstrellas},
        {"bombPosition", "premio_bomba", "txtNumeroBombas", 0, &p.bombPosition, &p.numeroBombas},
        {"tijePosition", "premio_tijeras", "txtNumeroTijeras", 190, &p.tijePosition, &p.numeroTijeras},
    };
    for (const Item& it : items) {
        GameObject& icono = scene.create(it.lugar, &caja);
        // Icon and count form a pair about x: for the bombs at 0 the icon spans -71 to -1 and the
        // count 0 to 80.
        icono.localPosition = {it.x - 36, -82, 0};
        icono.size = {70, 70};
        icono.add<engine::Image>(it.picture);
        *it.inicio = &icono;
        *it.texto = &crearTexto(scene, it.etiqueta, "0", {it.x + 40, -82, 0}, {80, 64}, 48, kTinta, &caja, true)
                         .get<engine::Text>();
    }
    GameObject& cerrar = crearBoton(scene, "btnCerrarPanel60", "Continuar", boton::verde, {0, -180, 0}, {260, 76}, 34, &caja);
    // One press runs both operations: "btnPasarNivel" is registered first and "cerrar" second, so
    // keep them in this order.
    cerrar.get<engine::Button>().onPress(p, "btnPasarNivel");
    cerrar.get<engine::Button>().onPress(p, "cerrar");
    panel.setActive(false);
    return panel;
}

// The player's stars and the video star gift: its button "btnVerVideo" shows the video, whose
// reward pays the gift; "txtGanoEstrellas" tells of it.
void crearRegaloVideo(engine::Scene& scene, GameObject& lienzo, game::admobLoginScript& admob) {
    GameObject& contador = scene.create("EstrellasMapa", &lienzo);
    contador.localPosition = kEstrellasMapa;
    contador.size = kTamEstrellasMapa;
    contador.add<engine::Image>("pastilla");
    GameObject& estrella = scene.create("EstrellaMapa", &contador);
    estrella.localPosition = {-32, 1, 0};
    estrella.size = {40, 40};
    estrella.add<engine::Image>("estrella");
    crearTexto(scene, "txtEstrellasMapa", "", {20, 1, 0}, {66, 44}, 32, kTinta, &contador, true);
    // A point on the star, so the sparks come out of it and not out of the middle of the counter.
    GameObject& chispas = scene.create("EstrellaSystem", &contador);
    chispas.localPosition = {-32, 1, 0};
    chispas.size = {1, 1};
    auto& p = chispas.add<engine::Particles>();
    p.burst = 24;
    p.color = kOroMapa;

    GameObject& regalo = scene.create("RegaloVideo", &lienzo);
    regalo.localPosition = kRegalo;
    regalo.size = {1, 1};
    auto& r = regalo.add<game::verVideoScript>();
    // The gift's script gets the counter as the place of the player's stars; the button, the
    // turning star and the message are handed over as they are created below.
    r.estrellaArriba = &contador;
    r.casetera = &regalo.add<engine::SoundSource>();
    r.casetera->clip = game::clip::acierto;
    conSeguidorDeSonido(regalo);
    GameObject& boton = crearBoton(scene, "btnVerVideo", "+3 estrellas", boton::naranja, {}, kTamRegalo, 28, &regalo);
    auto& b = boton.get<engine::Button>();
    // The press asks the ad service for a rewarded video, with the gift as its purpose so the
    // reward can be told from others, and also tells the gift's own script through "verVideo".
    b.onPress(admob, "ShowRewarded", game::proposito::regalo);
    b.onPress(r, "verVideo");
    r.botonMovie = &boton;
    GameObject& gira = scene.create("EstrellaGira", &boton);
    // Near the button's upper right corner: 74 - 14 = 60 across and 40 - 12 = 28 up.
    gira.localPosition = {kTamRegalo.x / 2 - 14, kTamRegalo.y / 2 - 12, 0};
    gira.size = {26, 26};
    gira.add<engine::Image>("estrella");
    gira.add<game::girarSolcitoScript>().speed = kGiroEstrellaRegalo;
    r.estrellaGira = &gira;

    GameObject& gano = crearTexto(scene, "txtGanoEstrellas", "¡Ganaste 3 estrellas!", {0, 175, 0}, {620, 76}, 50, kOroMapa,
                                  &lienzo, true);
    auto anim = std::make_shared<engine::AnimatorController>();
    // The message is an active object kept at alpha 0, so it can be played at any time. "2Gano"
    // pops it in, holds it until 1.2 s, fades it by 1.6 s and falls back to this state.
    anim->state("ganoQuieto", 1).alphaKeys({{0, 0}});
    anim->state("2Gano", 1.6f)
        .then("ganoQuieto")
        .scaleKeys({{0, {0.4f, 0.4f, 1}}, {0.25f, {1.15f, 1.15f, 1}}, {0.4f, {1, 1, 1}}})
        .alphaKeys({{0, 1}, {1.2f, 1}, {1.6f, 0}});
    gano.add<engine::Animator>(anim);
    r.textoAnimado = &gano;

    // The gift is named by its object and its operation, not by a pointer, so "RegaloVideo" must
    // stay equal to the name the object was created with above.
    admob.alCargarVideo.push_back({"RegaloVideo", "habilitando"});
}

GameObject& crearCubierta(engine::Scene& scene, GameObject& lienzo) {
    GameObject& cubierta = crearCubiertaDeCarga(scene, "loadingNivel", "RuedaCargandoNivel", "txtCargandoNivel",
                                                "Cargando el nivel…", 600, &lienzo);
    // A button without a handler, there to take the clicks while the level loads.
    cubierta.add<engine::Button>();
    cubierta.setActive(false);
    return cubierta;
}

}  // namespace

// Builds the map from back to front and wires it as it goes. The order also follows the pointers:
// the world panels exist before the next-level button lists them, and the start script before the
// board and the prize panel are tied to it.
void buildIndicadornivel2(engine::Scene& scene) {
    VERIFY(kFondoX > 0 && kFondoY > 0, "the map's background scrolls at positive speeds");
    VERIFY(kGiroSol > 0 && kGiroRayos > 0, "the decorations turn at positive speeds");
    VERIFY(kPapelGiroMin > 0 && kPapelGiroMax >= kPapelGiroMin, "confetti spins at positive speeds");
    VERIFY(kPapelCaidaMin > 0 && kPapelCaidaMax >= kPapelCaidaMin, "confetti falls at positive speeds");
    VERIFY(kFuegoCadaMin > 0 && kFuegoCadaMax >= kFuegoCadaMin, "fireworks come at positive intervals");
    VERIFY(kDepositoMonedas > 0 && kEsperaMusica > 0, "the map's sounds wait positive times");

    // The background, scrolling.
    GameObject& fondo = crearFondo(scene, "fondo_mapa");
    fondo.setName("FondoMapa");
    auto& mov = fondo.add<game::movingNumbersScript>();
    mov.velocidadX = kFondoX;
    mov.velocidadY = kFondoY;

    GameObject& lienzo = scene.create(game::kLienzo);
    lienzo.size = {1280, 720};
    // Made early because the video gift binds its button to this service.
    game::admobLoginScript& admob = crearAdmob(scene);

    // The five sections, hidden until the map shows the player's, then the buttons' holders:
    // the current level's button over the others.
    GameObject* secciones[5] = {};
    for (int i = 0; i < 5; ++i) secciones[i] = &crearSeccion(scene, lienzo, i);
    GameObject& conjunto = scene.create("ConjuntoLevels", &lienzo);
    conjunto.size = {1, 1};
    auto& c = conjunto.add<game::conjuntoLevelsScript>();
    // The level buttons are not created here: the script gets the template and the five sections
    // and has what it needs to lay them out.
    c.btnLevel = plantillaBotonNivel();
    c.imagePath1 = secciones[0];
    c.imagePath2 = secciones[1];
    c.imagePath3 = secciones[2];
    c.imagePath4 = secciones[3];
    c.imagePath5 = secciones[4];
    scene.create(game::kMiNivel, &lienzo).size = {1, 1};

    // Top row: the world panels, the sun, the progress display.
    auto animAnfitrion = animacionAnfitrionMundo();
    auto animIcono = animacionIconoMundo();
    // In world order, the order in which btnSiguienteScript receives them too.
    std::vector<GameObject*> mundos = {
        &crearPanelMundo(scene, lienzo, 0, "sombrero_cocinero", animAnfitrion, animIcono),
        &crearPanelMundo(scene, lienzo, 1, "torta", animAnfitrion, animIcono),
        &crearPanelMundo(scene, lienzo, 2, "torta_comida", animAnfitrion, animIcono),
    };
    GameObject& sol = scene.create("Solcito", &lienzo);
    sol.localPosition = kSol;
    sol.size = {84, 84};
    sol.add<engine::Image>("solcito");
    sol.add<game::girarSolcitoScript>().speed = kGiroSol;
    GameObject& miAvatar = scene.create("MiAvatar", &lienzo);
    miAvatar.localPosition = kMiAvatar;
    // The avatar's full side times the scale the script uses for the map, so the object's size
    // matches what is drawn in it.
    miAvatar.size = {kLadoAvatar * game::sutentoMiAvatarScript::kEscalaMapa, kLadoAvatar * game::sutentoMiAvatarScript::kEscalaMapa};
    auto& sosten = miAvatar.add<game::sutentoMiAvatarScript>();
    sosten.Avatar = plantillaAvatar();
    sosten.pantallaIndicadorNivel = true;
    GameObject& muestra = crearMuestra(scene, lienzo);
    crearRegaloVideo(scene, lienzo, admob);
    // The display is created after the panels, so this link can only be made now.
    for (GameObject* m : mundos) m->get<game::fondoNivelScript>().barraTexto = &muestra;
    GameObject& medio = scene.create(game::kPuntoMedio, &lienzo);
    medio.localPosition = kMedio;
    medio.size = {1, 1};

    // Bottom row: the ways out. A button whose screen is not registered takes no press.
    GameObject& siguiente = crearBoton(scene, "NextLevelBtn", "Nivel", boton::verde, kSiguiente, kTamSiguiente, 44, &lienzo);
    siguiente.setTag(game::kTagSiguienteNivel);
    siguiente.add<engine::Animator>(pulso("nextLevelQuieto", game::estadoBolita::subeNivel, 0.35f, 1.12f));
    // crearBoton names a caption "txt" plus the button's name. It is fetched under that name first
    // and renamed afterwards; a later lookup has to use "txtNivel".
    GameObject& caption = siguiente.child("txtNextLevelBtn");
    caption.setName("txtNivel");
    auto& s = siguiente.add<game::btnSiguienteScript>();
    s.txtNivel = &caption.get<engine::Text>();
    s.bolita = plantillaBolita();
    s.niveles = mundos;
    siguiente.get<engine::Button>().onPress(s, "siguienteNivel");

    struct Salida {
        const char* nombre;
        const char* texto;
        const char* picture;
        float x;
        float ancho;
    };
    // With the stars, the next level and the gift between them, the row leaves small gaps: the
    // left pair spans -630 to -434 and -425 to -245, the stars begin at -233, the gift ends at
    // 259, and the right pair spans 267 to 433 and 443 to 633.
    const Salida salidas[] = {
        {"btnCrearPregunta", "Crea tu pregunta", boton::morado, -532, 196},
        {"btnMundos", "Mundos", boton::azul, -335, 180},
        {"btnOtroMapa", "Otro mapa", boton::azul, 350, 166},
        {"btnTienda", "Tienda", boton::naranja, 538, 190},
    };
    // Filled in the table's order and used by index below: 0 creates a question, 1 opens the
    // board, 2 changes the layout and 3 is the shop. Reordering the table would bind the wrong
    // actions.
    GameObject* botones[4] = {};
    for (int i = 0; i < 4; ++i)
        botones[i] = &crearBoton(scene, salidas[i].nombre, salidas[i].texto, salidas[i].picture, {salidas[i].x, kFilaBotones, 0},
                                 {salidas[i].ancho, 80}, 30, &lienzo);
    GameObject& crear = *botones[0];
    crear.get<engine::Button>().onPress(s, "crearNivel");
    if (!scene.runtime().scenes().has(game::escena::hazTuPregunta)) crear.get<engine::Button>().interactable = false;
    // Goes to the script that holds the sections and the button template, as changing the layout
    // is its work.
    botones[2]->get<engine::Button>().onPress(c, "ponerNivelesEntablero");
    GameObject& tienda = *botones[3];
    tienda.setTag(game::kTagTienda);
    tienda.add<engine::Animator>(pulso("tiendaQuieta", game::estadoMoneda::tiendaAnim, 0.15f, 1.1f));
    tienda.get<engine::Button>().onPress(s, "tiendaFuncion");
    if (!scene.runtime().scenes().has(game::escena::tienda)) tienda.get<engine::Button>().interactable = false;

    // The coins won.
    GameObject& inicio = scene.create(game::kInicioMonedas, &lienzo);
    inicio.localPosition = kInicioMonedas;
    inicio.size = {1, 1};
    GameObject& grupo = scene.create(game::kGrupoDeMonedas, &lienzo);
    grupo.localPosition = kGrupoMonedas;
    grupo.size = {1, 1};
    auto& g = grupo.add<game::grupoDeMonedasScript>();
    g.monedita = plantillaMonedaMapa();
    g.txtCant = plantillaEtiquetaMonedas();
    g.casetera = &grupo.add<engine::SoundSource>();
    conSeguidorDeSonido(grupo);
    g.monedasSalen = kMonedasSalen;
    g.monedasDepositan = kMonedasDepositan;
    g.soundCuandoSeDepositan = kDepositoMonedas;

    // The scene's start, the square board, the prize panel and the cover.
    GameObject& arranque = scene.create("MuestraLevelCorrecto", &lienzo);
    arranque.size = {1, 1};
    // Created before the board, which stores its seven decorations in this script and binds the
    // opening button to it.
    auto& a = arranque.add<game::muestraLevelCorrectoScript>();
    crearTableroMundos(scene, lienzo, a, *botones[1]);
    a.panel60Niveles = &crearPanelPremio(scene, lienzo);
    // The cover is made last, so the next-level script created far above gets its pointer only
    // now.
    s.loading = &crearCubierta(scene, lienzo);

    crearInterruptorSonido(scene, kInterruptor);
    // The tag lets other code find the music's object without a pointer.
    crearMusicaEntrada(scene, kMusicaMapa, kEsperaMusica, true).setTag(game::kTagMusicaMapa);
}

}  // namespace scenes
