// Two small pieces of the level map that other boards use too.
//
//   contenedorLevelScript  a numbered board square ("Image" + n): the square board of the map
//                          and the match board
//   girarSolcitoScript     a decoration that turns clockwise
#pragma once

#include "engine/behaviour.h"
#include "engine/ui.h"

namespace game {

// The object whose presence marks a board of the normal levels.
inline constexpr const char* kNivelesNormales = "NivelesNormales";

class contenedorLevelScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    engine::GameObject* txtLevel = nullptr;  // its label shows the number
    engine::Text* numeracion = nullptr;      // a second copy of the number
    engine::GameObject* bloqued = nullptr;   // the padlock over the square
    int levelcito = 0;
    engine::Image* fondoColor = nullptr;
    bool BoolpersonajeCayoEnEsteCuadradito = false;

    // Replaces the placeholder ("1" on a board of the normal levels, else "0") with levelcito.
    void update() override;
    // A random background: red, green and blue each in 1–253.
    void colorear();
    void personajeCayoEnEsteCuadradito();
};

class girarSolcitoScript : public engine::Behaviour {
public:
    int speed = 0;  // degrees per second
    void update() override;
};

}  // namespace game
