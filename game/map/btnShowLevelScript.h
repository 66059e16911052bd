// The level map's progress display and the level ball that flies to it after a won level.
//
//   btnShowLevelScript  "n/m" and the bar of the current world (object "MostrarNivel", tag
//                       "btnLevelShow")
//   bolitaLevelScript   the ball: from the next-level button past "middle" to the display
#pragma once

#include <string>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/sound.h"
#include "engine/ui.h"

namespace game {

inline constexpr const char* kTagMostrarNivel = "btnLevelShow";
inline constexpr const char* kTagSiguienteNivel = "btnLevel";
inline constexpr const char* kPuntoMedio = "middle";

// Animation states the ball's flight plays.
namespace estadoBolita {
inline constexpr const char* espera = "bolitaEspera";  // ours: not shown yet
inline constexpr const char* aparece = "bolitaAparece";
inline constexpr const char* suspendida = "bolitaSuspendida";
inline constexpr const char* normal = "bolitaNormal";
inline constexpr const char* desaparece = "bolitaDesaparece";
inline constexpr const char* subeNivel = "nextLevelSubeNivel";          // on the next-level button
inline constexpr const char* aceptaBolita = "levelShowAceptaBolita";    // on the display
}  // namespace estadoBolita

class btnShowLevelScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    // Settings of the scene.
    engine::Text* Nivelcito = nullptr;
    int CantNiveles = 60;
    // The bar; its width grows from its parent's origin, which is the bar's left end.
    engine::GameObject* barritaEstrella = nullptr;

    int restaSegunNivel = 0;
    int valor = 0;

    void start() override;
    // The player's level in the current world, as text and bar.
    void valorReal();
    // restaSegunNivel = numero; then valorReal() when asked.
    void restarFuncion(int numero, bool valorReal);
    // Shows c (the level just passed) until the ball arrives; valor stays.
    void ponerNivelProvisorio(int c);
    // The bar from valorActual to cantidadEstrellas × 200 ÷ maxEstrellas over 1 s.
    engine::Routine AnimarWidth(int cantidadEstrellas, int maxEstrellas, float valorActual);

    // The bar's width now.
    float anchoBarra() const;

private:
    void ponerAncho(float ancho);
};

class bolitaLevelScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    engine::Animator* an = nullptr;
    engine::Particles* particles = nullptr;
    engine::SoundSource* casetera = nullptr;
    std::string brillitoBolita;

    void start() override;
    // The flight, once: a missing next-level button, "middle" or display ends it silently.
    engine::Routine vaBolitaLevel();
    void soundBrillitobolita();
};

}  // namespace game
