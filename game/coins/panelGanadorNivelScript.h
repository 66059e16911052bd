// The sixty-level prize panel "panel60Niveles" over the level map: the prize of stars, bombs
// and scissors paid and saved at once, the labels counting up, the prize pictures flying into
// the shop button, confetti, fireworks and the victory sounds. "btnCerrarPanel60" closes it.
//
//   panelGanadorNivelScript   the panel
//   objetitoPanelNivelScript  one flying prize picture
//   PaperFallScript           one piece of confetti
#pragma once

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sound.h"
#include "engine/ui.h"

namespace game {

// The tag of the map music, which the victory sound silences.
inline constexpr const char* kTagMusicaMapa = "fondoNivel";

// The three prize draws: 1–2 stars, 0–1 bomb, 0–1 pair of scissors.
struct Premio60 {
    int estrellas = 0;
    int bombas = 0;
    int tijeras = 0;
};

class panelGanadorNivelScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    // Settings of the scene, with their defaults.
    engine::Text* numeroNivel = nullptr;
    engine::Text* numeroTijeras = nullptr;
    engine::Text* numeroBombas = nullptr;
    engine::Text* numeroEstrellas = nullptr;
    engine::GameObject* tijePosition = nullptr;
    engine::GameObject* bombPosition = nullptr;
    engine::GameObject* estrePosition = nullptr;
    engine::SoundSource* casetera = nullptr;
    engine::SoundSource* caseteraArtificiales = nullptr;
    engine::SoundSource* caseteraAplaudiendo = nullptr;
    std::string soundVictory;
    std::string soundArtificial;
    std::string soundGenteApludiendo;
    engine::Template fuegosArtificiales;
    float tiempoMinimo = 1, tiempoMaximo = 3;
    float posicionMinimaX = -5, posicionMaximaX = 5;
    float posicionMinimaY = -3, posicionMaximaY = 3;
    engine::Template paperObject;
    int paperCount = 10;
    float spawnDelay = 0.1f;
    float spawnHeight = 20;
    float minSpawnX = -5, maxSpawnX = 5;
    float minRotationSpeed = 50, maxRotationSpeed = 150;
    float minFallSpeed = 1, maxFallSpeed = 3;
    engine::Template objetitoGanado;
    int ganaEstrellas = 0, ganaBombas = 0, ganaTijeras = 0;

    void start() override;
    // Draws and pays the prize, starts the label counts and saves the player's data with the
    // preference "premio60P", all in one frame.
    void rescatarValores();
    // Counts a label from puntaje up to targetScore over animationDuration seconds.
    engine::Routine AnimateScore(int targetScore, float animationDuration, int puntaje, engine::Text* scoreText);
    engine::Routine ganaObjetoss();
    // `cant` flying pictures of picture `numSprite` from `cc`, at scale `v`.
    void funcionObjetos(int numSprite, engine::GameObject* cc, int cant, engine::Vec3 v);
    // One picture's flight into the shop button; a routine of the picture, so closing the panel
    // leaves it flying.
    engine::Routine vaObjetito(engine::GameObject* stInicio, int numSprite, engine::Vec3 v, engine::GameObject* pieza);
    engine::GameObject& CreateEmptyObject(engine::GameObject& inicio);
    void InstanciarFuegoArtificial();
    engine::Routine SpawnPapers();
    void sonidoFuncionFuegoArtificla();
    void sonidoFuncionApluadeGente();
    // Stops the map music, then plays the victory.
    void sonidoFuncionViectory();
    // The panel's own button: does nothing.
    void btnPasarNivel();
    // "btnCerrarPanel60": hides the panel, stops its fireworks and confetti, and plays the map
    // music again.
    void cerrar();

private:
    engine::Routine secuencia();
    float entre(float a, float b);
};

// The prize drawn with the game's random numbers.
Premio60 sortearPremio60(engine::Random& random);

class objetitoPanelNivelScript : public engine::Behaviour {
public:
    engine::Image* imagen = nullptr;
    std::vector<std::string> sprites;  // 0 scissors, 1 bomb, 2 star
    engine::Animator* an = nullptr;
};

class PaperFallScript : public engine::Behaviour {
public:
    float fallSpeed = 1;
    float rotationSpeed = 100;
    // Turns about its own forward axis and moves along its own down axis.
    void update() override;
};

}  // namespace game
