// "seleccionAvatar": the avatar editor. The player's avatar on the left, the part panel on the
// right; saving opens the name panel of a new player. Beside them, the panel of numbered
// avatars that unlock with stars.
#include <string>

#include "engine/ui.h"
#include "game/avatar/avataresNumerados.h"
#include "game/avatar/avataryTecladoScript.h"
#include "game/helps/estrellaScript.h"
#include "scenes/piezas.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Stars at which each numbered avatar opens, 1 to 11.
constexpr int kPrecios[game::kAvataresNumerados] = {0, 0, 5, 5, 10, 10, 15, 20, 25, 30, 40};

constexpr Vec2 kTamTile{150, 150};
// Measured centre to centre, so the 150-wide tiles stand 22 apart. Six of them span 5 * 172 + 150
// = 1010, which fits the 1120-wide panel.
constexpr float kPasoTile = 172;
constexpr float kFilaTiles1 = 62;
constexpr float kFilaTiles2 = -122;
// The rest go to the second row: with 11 avatars that is 6 above and 5 below.
constexpr int kTilesPrimeraFila = 6;
constexpr Color kCortina{0.04f, 0.05f, 0.12f, 0.7f};
constexpr Color kMarron{0.45f, 0.22f, 0.05f, 1};

// Tile n: the picture, and over it the padlock with the price.
game::destrabarAvatarScript& crearTile(engine::Scene& scene, GameObject& panel, int n) {
    const std::string k = std::to_string(n);
    const bool primera = n <= kTilesPrimeraFila;
    const int enFila = primera ? kTilesPrimeraFila : game::kAvataresNumerados - kTilesPrimeraFila;
    // Index within the row, from 0; the next line turns it into an offset that centres the row on
    // x = 0. Tile 1 is i = 0 of 6 and lands at (0 - 2.5) * 172 = -430; tile 7 is i = 0 of 5 and
    // lands at (0 - 2) * 172 = -344.
    const int i = primera ? n - 1 : n - 1 - kTilesPrimeraFila;
    const float x = (static_cast<float>(i) - static_cast<float>(enFila - 1) / 2) * kPasoTile;

    GameObject& tile = scene.create("btnAvatar" + k, &panel);
    tile.localPosition = {x, primera ? kFilaTiles1 : kFilaTiles2, 0};
    tile.size = kTamTile;
    tile.add<engine::Image>("tecla_cuadro");
    auto& d = tile.add<game::destrabarAvatarScript>();
    d.numerito = k;
    // n counts from 1 and the table from 0: tile 3 reads kPrecios[2], which is 5. The padlock's
    // label reads the same entry, so the label and the script agree.
    d.estrellasNecesarias = kPrecios[n - 1];
    tile.add<engine::Button>().onPress(d, "presionar", k);
    GameObject& dibujo = scene.create("imgAvatarNumerado" + k, &tile);
    dibujo.size = {128, 128};
    dibujo.add<engine::Image>(game::avatarNumerado(n).c_str());

    // The plate, its icon, the star and the price hang from one object, so the script can treat
    // the lock as a whole through bloqueado. It is made after the picture in order to lie over it.
    GameObject& candado = scene.create("candado" + k, &tile);
    candado.size = kTamTile;
    candado.add<engine::Image>("tapa_candado");
    GameObject& icono = scene.create("iconoCandado" + k, &candado);
    icono.localPosition = {0, 22, 0};
    icono.size = {62, 62};
    icono.add<engine::Image>("candado_avatar");
    GameObject& estrella = scene.create("iconoPrecio" + k, &candado);
    estrella.localPosition = {-26, -42, 0};
    estrella.size = {34, 34};
    estrella.add<engine::Image>("estrella");
    crearTexto(scene, "txtPrecio" + k, std::to_string(kPrecios[n - 1]), {16, -42, 0}, {60, 38}, 30, kBlanco, &candado,
               true);
    d.bloqueado = &candado;
    return d;
}

// Builds the curtain with everything inside it and fills the script passed in: its tiles in number
// order, then its panel. That script belongs to an object outside the curtain, so hiding the
// curtain does not hide the script's owner. The curtain is returned switched off.
GameObject& crearPanelAvatares(engine::Scene& scene, game::panelAvataresScript& p) {
    GameObject& cortina = scene.create("panelAvatares");
    cortina.size = {1280, 720};
    cortina.add<engine::Image>("", kCortina);
    cortina.add<engine::Button>();  // the editor below takes no press while it is open
    GameObject& panel = scene.create("PanelAvataresNumerados", &cortina);
    panel.size = {1120, 600};
    panel.add<engine::Image>("panel");
    crearTexto(scene, "txtTituloAvatares", "Avatares con estrellas", {0, 236, 0}, {560, 64}, 44, kMarron, &panel, true);

    crearTexto(scene, "txtTuAvatar", "Tu avatar", {-440, 236, 0}, {150, 40}, 26, kTinta, &panel, true);
    GameObject& elegido = scene.create("AvatarElegido", &panel);
    elegido.localPosition = {-440, 180, 0};
    elegido.size = {76, 76};
    elegido.add<engine::Image>("avatar_sin_numero");
    auto& a = elegido.add<game::AvatarScript>();
    // Lets a loop fill eleven separate fields by number: n = 1 writes sprite1 and n = 11 writes
    // sprite11. The array ends there, so kAvataresNumerados cannot go beyond 11 without a new
    // field here.
    std::string* sprites[] = {&a.sprite1, &a.sprite2, &a.sprite3, &a.sprite4, &a.sprite5,  &a.sprite6,
                              &a.sprite7, &a.sprite8, &a.sprite9, &a.sprite10, &a.sprite11};
    for (int n = 1; n <= game::kAvataresNumerados; ++n) *sprites[n - 1] = game::avatarNumerado(n);
    a.imagen = &elegido;

    GameObject& estrella = scene.create("Estrella", &panel);
    estrella.localPosition = {430, 220, 0};
    estrella.size = {150, 64};
    estrella.add<engine::Image>("campo_texto");
    GameObject& icono = scene.create("iconoEstrella", &estrella);
    icono.localPosition = {-42, 0, 0};
    icono.size = {46, 46};
    icono.add<engine::Image>("estrella");
    // The star jar's script, with only its plain count: the sparks "PuntajeSystem" greet a
    // tile bought with stars.
    auto& c = estrella.add<game::estrellaScript>();
    c.valor = &crearTexto(scene, "txtEstrellas", "0", {24, 0, 0}, {80, 48}, 34, kTinta, &estrella, true);
    GameObject& chispas = scene.create("PuntajeSystem", &estrella);
    chispas.size = {1, 1};
    auto& brillo = chispas.add<engine::Particles>();
    brillo.burst = 24;
    brillo.speed = 160;
    brillo.size = 7;
    brillo.lifetime = 0.6f;

    // Runs from 1 up, so tiles[0] belongs to avatar 1. The list keeps the addresses of scripts
    // that sit on the tiles, not copies of them.
    for (int n = 1; n <= game::kAvataresNumerados; ++n) p.tiles.push_back(&crearTile(scene, panel, n));

    GameObject& cerrar = crearBoton(scene, "btnCerrarAvatares", "Cerrar", boton::azul, {0, -246, 0}, {240, 70}, 32, &panel);
    cerrar.get<engine::Button>().onPress(p, "cerrar");
    p.panel = &cortina;
    // Closed until the opening button is pressed; the switch-off comes once the whole panel is
    // built.
    cortina.setActive(false);
    return cortina;
}

}  // namespace

void buildSeleccionAvatar(engine::Scene& scene) {
    crearFondo(scene, "fondo_editor");
    crearTexto(scene, "txtTituloEditor", "Crea tu avatar", {310, 300, 0}, {600, 70}, 52, kMarron, nullptr, true);

    engine::GameObject& lienzo = scene.create("Canvas");
    lienzo.localPosition = kLienzoEditor;
    lienzo.size = {1280, 720};

    engine::GameObject& editor = scene.create("AvatarYTeclado");
    editor.add<game::avataryTecladoScript>().avatar = plantillaAvatar();

    GameObject& abrir = crearBoton(scene, "btnAvataresNumerados", "Avatares con estrellas", boton::naranja,
                                   {310, -300, 0}, {400, 72}, 30);
    // The script lives on the opening button, which stays active while the panel is closed and can
    // therefore open it again.
    auto& p = abrir.add<game::panelAvataresScript>();
    crearPanelAvatares(scene, p);  // over the editor and its button
    abrir.get<engine::Button>().onPress(p, "abrir");
}

}  // namespace scenes
