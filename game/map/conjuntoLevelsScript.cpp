/*
 * Draws one section of the level map as buttons strung along a path. The player's level comes from
 * the manager, is clamped to the table's limits and picks a section; that section's picture
 * supplies the path, and colocarBotones sets one button per level on it, a fixed step apart. Each
 * button keeps its path and distance, so it can place itself again in its own start. The map's
 * start must set the two parents before laying out, since the buttons hang from them.
 */
#include "game/map/conjuntoLevelsScript.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/manager/manejadorScript.h"

namespace game {

// ---- tables -------------------------------------------------------------------------------

namespace {

// Rows must stay ascending and without gaps: the clamps take the first row's primero and the last
// row's ultimo as the limits, so a level in a gap would pass the clamp and still find no section.
constexpr SeccionDelMapa kSecciones[] = {{1, 1, 30}, {2, 31, 61}, {3, 62, 82}, {4, 83, 103}, {5, 104, 137}};
constexpr SeccionDelMapa kSeccionesAlternativas[] = {{1, 1, 30}, {2, 31, 61}, {3, 62, 92}, {4, 93, 123}, {5, 124, 154}};
constexpr float kEscalaBoton = 0.075f;
// Where the avatar stands in its holder, and its scale there.
constexpr float kAvatarX = 0, kAvatarY = 143.5f, kEscalaAvatar = 0.1332953f;

// Both ends of a row count as inside, so 30 gives section 1 and 31 gives section 2. A level
// outside the table, such as 0, gives nullopt. N is deduced from the array, so a table may gain
// rows freely.
template <std::size_t N>
std::optional<SeccionDelMapa> buscar(const SeccionDelMapa (&tabla)[N], int nivel) {
    for (const SeccionDelMapa& s : tabla)
        if (nivel >= s.primero && nivel <= s.ultimo) return s;
    return std::nullopt;
}

}  // namespace

std::optional<SeccionDelMapa> seccionDelMapa(int nivel) { return buscar(kSecciones, nivel); }
std::optional<SeccionDelMapa> seccionAlternativa(int nivel) { return buscar(kSeccionesAlternativas, nivel); }

int nivelEnElMapa(int nivel) {
    // The upper limit is read from the last row, so it moves along when a section is added.
    return std::clamp(nivel, kSecciones[0].primero, std::end(kSecciones)[-1].ultimo);
}

// With actual at 40 in section 31–61, buttons 31 to 39 get pasado, 40 gets actual and 41 to 61 get
// adelante.
Color32 tinteDeBoton(int i, int actual) {
    if (i < actual) return tinte::pasado;
    if (i == actual) return tinte::actual;
    return tinte::adelante;
}

// ---- a level button ---------------------------------------------------------------------

void btnLevelFollowScript::start() { colocar(); }

void btnLevelFollowScript::colocar() {
    if (pathCreator) gameObject().setWorldPosition(pathCreator->pointAtDistance(distance));
}

void btnLevelFollowScript::crearNivel(engine::Path* fPathCreator, float dist, int level, Color32 colorcito,
                                      bool colocarAvatar) {
    engine::GameObject& yo = gameObject();
    // Hidden first, whatever state the template left it in; only the player's own button shows it
    // again below.
    if (preAvatar) preAvatar->setActive(false);
    yo.localScale = {kEscalaBoton, kEscalaBoton, 0};
    pathCreator = fPathCreator;
    distance = dist;
    numLevel = level;
    colocar();
    const std::string numero = std::to_string(level);
    yo.setName("BtnNivel" + numero);
    const engine::Color cara = colorcito.normalizado();
    if (txtLevel) {
        txtLevel->text = numero;
        // The number reads on whatever face the tint gives the button.
        const float luz = 0.299f * cara.r + 0.587f * cara.g + 0.114f * cara.b;
        // White has a luminance of 1 and takes the dark text; black has 0 and takes the light one.
        // The passed tint (48, 181, 224) comes to about 0.57, just under the limit, so its number
        // is light too.
        txtLevel->color = luz > 0.6f ? textoOscuro : textoClaro;
    }
    if (imgPrincipal) imgPrincipal->color = cara;
    // Past this point only the player's button goes on, and only if it has a holder.
    if (!colocarAvatar || !preAvatar) return;
    preAvatar->setName(std::string(kTagPreAvatar) + numero);
    preAvatar->setActive(true);
    // Without a manager (a map shown on its own) there is no player to draw.
    if (manejadorScript* m = elManejadorOrNull(*this))
        startRoutine(m->leerDatosDelAvatar(m->jugador.idPlayer, Avatar, preAvatar, kAvatarX, kAvatarY, kEscalaAvatar,
                                           kEscalaAvatar, false));
}

// ---- the map ------------------------------------------------------------------------------

void conjuntoLevelsScript::registerOperations(engine::Operations& ops) {
    ops.add("ponerNivelesEntablero2", &conjuntoLevelsScript::ponerNivelesEntablero2);
    ops.add("ponerNivelesEntablero", &conjuntoLevelsScript::ponerNivelesEntablero);
}

void conjuntoLevelsScript::start() {
    parentGeneral = &gameObject();
    parentMiNivel = findOrNull(kMiNivel);
    ponerNivelesEntablero2();
}

// Pictures count from 1, the array from 0; any other number gives nullptr.
engine::GameObject* conjuntoLevelsScript::imagen(int i) const {
    engine::GameObject* const todas[] = {imagePath1, imagePath2, imagePath3, imagePath4, imagePath5};
    return i >= 1 && i <= 5 ? todas[i - 1] : nullptr;
}

// Passing 0 hides all five, since no picture has that number.
void conjuntoLevelsScript::mostrarSolo(int i) {
    for (int k = 1; k <= 5; ++k)
        if (engine::GameObject* o = imagen(k)) o->setActive(k == i);
}

void conjuntoLevelsScript::quitarBotones() {
    for (engine::GameObject* padre : {parentGeneral, parentMiNivel}) {
        if (!padre) continue;
        // A copy of the child list, so destroying buttons cannot disturb the loop. Children
        // without a btnLevelFollowScript stay.
        const std::vector<engine::GameObject*> hijos = padre->children();
        for (engine::GameObject* hijo : hijos)
            if (hijo->getOrNull<btnLevelFollowScript>()) destroy(*hijo);
    }
}

// The first button stands at distance 0 and the last at step × (count − 1). With 30 buttons on a
// path of length 300 the step is 10 and the last one stands at 290, one step before the end.
void conjuntoLevelsScript::colocarBotones(const SeccionDelMapa& s, float step, int actual) {
    float d = 0;
    for (int i = s.primero; i <= s.ultimo; ++i) {
        // The player's button goes under its own parent when the scene has one, else it joins the
        // others.
        engine::GameObject* padre = i == actual && parentMiNivel ? parentMiNivel : parentGeneral;
        engine::GameObject& boton = instantiate(btnLevel, padre);
        boton.setActive(true);
        boton.get<btnLevelFollowScript>().crearNivel(pathCreator, d, i, tinteDeBoton(i, actual), i == actual);
        d += step;
    }
}

void conjuntoLevelsScript::ponerNivelesEntablero2() {
    level = elManejador(*this).jugador.level;
    // The field level keeps the player's real level; only the clamped copy chooses the section and
    // the marked button.
    const int actual = nivelEnElMapa(level);
    const std::optional<SeccionDelMapa> s = seccionDelMapa(actual);
    engine::GameObject* picture = s ? imagen(s->imagen) : nullptr;
    mostrarSolo(picture ? s->imagen : 0);
    if (!picture) return;
    // Here the path sits on the picture itself, while the alternative layout reads it from the
    // picture's imagenYRutaScript.
    pathCreator = picture->getOrNull<engine::Path>();
    if (!pathCreator) return;
    colocarBotones(*s, pathCreator->length() / static_cast<float>(s->botones()), actual);
}

void conjuntoLevelsScript::ponerNivelesEntablero() {
    level = elManejador(*this).jugador.level;
    // Its sections end at 154: a player outside them stands on the first or the last button.
    const int actual = std::clamp(level, kSeccionesAlternativas[0].primero, std::end(kSeccionesAlternativas)[-1].ultimo);
    const std::optional<SeccionDelMapa> s = seccionAlternativa(actual);
    engine::GameObject* picture = s ? imagen(s->imagen) : nullptr;
    auto* ruta = picture ? picture->getOrNull<imagenYRutaScript>() : nullptr;
    // Checked before anything is removed, so a section without a picture or path leaves the
    // present map as it was.
    if (!ruta || !ruta->ruta) return;
    quitarBotones();
    mostrarSolo(s->imagen);
    pathCreator = ruta->ruta;
    // The step is a thirtieth of the path whatever the section's size. In a section of 31 levels
    // the last button is 30 steps along, exactly at the path's end; in the first, with 30, it
    // stops one step short.
    colocarBotones(*s, pathCreator->length() / 30.0f, actual);
}

}  // namespace game
