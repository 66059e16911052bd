// The level map's path of level buttons ("indicadornivel2"): the five map sections, each a
// picture carrying its own path, and one button per level of the section holding the player's
// level, the current one with the player's avatar.
//
//   1. the section tables and the button tints
//   2. imagenYRutaScript     a section picture's path, for the alternative layout
//   3. btnLevelFollowScript  one level button on its path (tag "botonNivel", "BtnNivel" + n)
//   4. conjuntoLevelsScript  lays the map out
#pragma once

#include <cstdint>
#include <optional>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/path.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace game {

// ---- 1. tables ----------------------------------------------------------------------------

// One section of the map: its picture (1 to 5) and the levels it draws, first to last.
struct SeccionDelMapa {
    int imagen = 0;
    int primero = 0;
    int ultimo = 0;
    int botones() const { return ultimo - primero + 1; }
};

// The section of the map layout for the level laid out: 1–30, 31–61, 62–82, 83–103, 104–137.
std::optional<SeccionDelMapa> seccionDelMapa(int nivel);
// The section of the alternative layout: 1–30, 31–61, 62–92, 93–123, 124–154.
std::optional<SeccionDelMapa> seccionAlternativa(int nivel);
// The level whose button the map marks as the player's: a new player (level 0 or less) stands
// on button 1, and a player past the last section (138 and above) on button 137.
int nivelEnElMapa(int nivel);

// A colour as bytes 0–255, as the button tints are given.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    engine::Color normalizado() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    friend bool operator==(Color32, Color32) = default;
};

namespace tinte {
inline constexpr Color32 pasado{48, 181, 224, 255};
inline constexpr Color32 actual{255, 255, 255, 255};
inline constexpr Color32 adelante{0, 0, 0, 255};
}  // namespace tinte

// The tint of button `i` on a map where the player stands on `actual`.
Color32 tinteDeBoton(int i, int actual);

// Tags and names the map's objects are found by.
inline constexpr const char* kTagBotonNivel = "botonNivel";
inline constexpr const char* kTagPreAvatar = "preAvatar";
inline constexpr const char* kMiNivel = "miNivel";

// ---- 2. a section picture's path ----------------------------------------------------------

class imagenYRutaScript : public engine::Behaviour {
public:
    engine::Path* ruta = nullptr;
};

// ---- 3. a level button --------------------------------------------------------------------

class btnLevelFollowScript : public engine::Behaviour {
public:
    // Settings of the template.
    engine::Text* txtLevel = nullptr;
    engine::Image* imgPrincipal = nullptr;
    engine::Image* imgCandado = nullptr;  // a padlock; no operation changes it
    engine::GameObject* preAvatar = nullptr;
    engine::Template Avatar;               // the empty avatar handed to the avatar builder
    engine::Color textoClaro{1, 1, 1, 1};  // the number on a dark face
    engine::Color textoOscuro{0.13f, 0.16f, 0.22f, 1};  // the number on a light face

    engine::Path* pathCreator = nullptr;
    float distance = 0;
    int numLevel = 0;

    // Places itself again at `distance` along its path.
    void start() override;
    // Places and labels the button for `level`, tinted `colorcito`; with `colocarAvatar` it
    // shows the holder and fetches the player's avatar into it as its own routine, so the fetch
    // ends with the map.
    void crearNivel(engine::Path* fPathCreator, float dist, int level, Color32 colorcito, bool colocarAvatar);

private:
    void colocar();
};

// ---- 4. the map ---------------------------------------------------------------------------

class conjuntoLevelsScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    // Settings of the scene.
    engine::Template btnLevel;
    engine::GameObject* imagePath1 = nullptr;
    engine::GameObject* imagePath2 = nullptr;
    engine::GameObject* imagePath3 = nullptr;
    engine::GameObject* imagePath4 = nullptr;
    engine::GameObject* imagePath5 = nullptr;

    engine::Path* pathCreator = nullptr;
    engine::GameObject* parentGeneral = nullptr;
    engine::GameObject* parentMiNivel = nullptr;
    int level = 0;

    void start() override;
    // Lays out the map for the player's level (at scene start).
    void ponerNivelesEntablero2();
    // The alternative layout: every section 30 steps long, sections of 31 levels; it replaces
    // the buttons laid out before.
    void ponerNivelesEntablero();

private:
    engine::GameObject* imagen(int i) const;
    void mostrarSolo(int i);
    void quitarBotones();
    void colocarBotones(const SeccionDelMapa& s, float step, int actual);
};

}  // namespace game
