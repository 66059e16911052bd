/*
 * Numbers the board squares and spins a decoration, both from their per-frame update. A square
 * watches its label for the placeholder and swaps in levelcito once it appears, so the number may
 * be set after the square is created.
 */
#include "game/map/contenedorLevelScript.h"

#include <cmath>
#include <string>

#include "engine/random.h"

namespace game {

void contenedorLevelScript::registerOperations(engine::Operations& ops) {
    ops.add("colorear", &contenedorLevelScript::colorear);
    ops.add("personajeCayoEnEsteCuadradito", &contenedorLevelScript::personajeCayoEnEsteCuadradito);
}

void contenedorLevelScript::update() {
    engine::Text* numero = txtLevel ? txtLevel->getOrNull<engine::Text>() : nullptr;
    if (!numero) return;
    if (findOrNull(kNivelesNormales)) {
        if (numero->text == "1") numero->text = std::to_string(levelcito);
    } else if (numero->text == "0") {
        // Once the label holds a number other than 0 this branch no longer matches, so the random
        // colour is drawn once and then stays.
        numero->text = std::to_string(levelcito);
        if (numeracion) numeracion->text = numero->text;
        colorear();
    }
}

void contenedorLevelScript::colorear() {
    const int r = random().range(1, 254), g = random().range(1, 254), b = random().range(1, 254);
    if (fondoColor) fondoColor->color = {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

void contenedorLevelScript::personajeCayoEnEsteCuadradito() { BoolpersonajeCayoEnEsteCuadradito = true; }

void girarSolcitoScript::update() {
    // About (0, 0, -1): clockwise on screen; kept within one turn.
    float& z = gameObject().localRotation.z;
    // fmod keeps the sign, so the angle runs from 0 down towards -360: at -350 with speed 90 and
    // half a second, -395 becomes -35.
    z = std::fmod(z - static_cast<float>(speed) * deltaTime(), 360.0f);
}

}  // namespace game
