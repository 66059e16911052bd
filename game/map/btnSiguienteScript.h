// The level map's advance: the next-level button with its caption and the scene's other ways
// out, the world panels, the start of the scene (the celebration of a won level and the
// sixty-level prize) and the square board of the worlds.
//
//   1. the world table, the star help's price, the square board's table
//   2. btnSiguienteScript          "NextLevelBtn" (tag "btnLevel"), caption "txtNivel"
//   3. fondoNivelScript            a world panel
//   4. muestraLevelCorrectoScript  the scene's start; the square board "Image1"–"Image15"
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/map/conjuntoLevelsScript.h"

namespace game {

// ---- 1. tables ----------------------------------------------------------------------------

// A world: the panel that shows it (0, 1, 2), its first level and its looks.
struct Mundo {
    int panel = 0;
    int primerNivel = 0;
    const char* animacionIcono = "";
    const char* animacionAnfitrion = "";
    const char* nombre = "";
};

// The world of the level shown on the button: 0–59, 60–119, 120–179; none outside.
std::optional<Mundo> mundoDeNivel(int nivel);

// The star help's price for a level, by the square board's ranges: 15 or less 3, 16–30 7,
// 31–45 12, 46–60 16, 61–75 20, 76–90 31, 91–105 45, 106–120 60, 121 and above 75.
int estrellasParaNivel(int nivel);

// A row of the square board: what it shows for the levels up to `hasta`.
struct FilaTablero {
    int hasta = 0;
    const char* titulo = "";
    std::optional<Color32> fondo;       // "ImagenDeFondo"; none: unchanged
    std::optional<Color32> contenedor;  // "Contenedor"; none: unchanged
    int estrellasNecesarias = 0;
    enum class Adorno { Ninguno, Hielo, Flacido, Roto } adorno = Adorno::Ninguno;
    int primerCuadro = 1;
};
// The row for level L; none above 135 (nothing changes then).
std::optional<FilaTablero> filaDelTablero(int nivel);

// The sixty-level prize is due when the player's level passes a multiple of 60 that the
// preference "premio60P" (the last one paid) has not reached; a missing preference counts as
// paid up to the level rounded down to a multiple of 60.
bool premioPendiente(const engine::Preferences& prefs, int nivel);

// ---- 2. the next-level button ---------------------------------------------------------------

class btnSiguienteScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    // Settings of the scene.
    engine::Text* txtNivel = nullptr;
    engine::Template bolita;
    std::vector<engine::GameObject*> niveles;  // the world panels, one per world
    engine::GameObject* loading = nullptr;      // the cover while the question screen loads

    int valor = 0;

    void start() override;
    // The caption, the world and the progress display for the current state; after a won
    // level the celebration. Also sets the star help's price from the level.
    void mostrarNivel();
    // The celebration: the coins won fly into the shop, the ball flies to the display.
    void haPasadoElNivel();
    // One more on the caption (the ball calls it).
    void sumarUnNivelSoloBoton();
    // Plays the next level: the button takes no second press; the ad, the cover, and after
    // 0.2 s the question screen.
    void siguienteNivel();
    void pasarNivel();
    void indicadorNivel2();
    void tiendaFuncion();
    void crearNivel();

private:
    void escribirCaption();
};

// ---- 3. a world panel ---------------------------------------------------------------------

class fondoNivelScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    engine::GameObject* Zorbani = nullptr;  // the host on the panel (no operation uses it)
    engine::Animator* animacionZorbani = nullptr;
    engine::Animator* animacionIconoNivel = nullptr;
    engine::GameObject* barraTexto = nullptr;  // the progress display (no operation uses it)
    engine::Text* nombreNivel = nullptr;

    void nivel1();
    void nivel2();
    void nivel3();

private:
    void vestir(int panel);
};

// ---- 4. the scene's start and the square board --------------------------------------------

class muestraLevelCorrectoScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    engine::GameObject* hielo1 = nullptr;
    engine::GameObject* hielo2 = nullptr;
    engine::GameObject* hielo3 = nullptr;
    engine::GameObject* flacido1 = nullptr;
    engine::GameObject* flacido2 = nullptr;
    engine::GameObject* flacido3 = nullptr;
    engine::GameObject* roto = nullptr;
    engine::GameObject* panel60Niveles = nullptr;

    void start() override;
    // The caption and world; the sixty-level prize panel when it is due (the flag
    // terminaLos60Niveles is cleared either way).
    void arrancar();
    // The square board for the player's level: title, colours, the star help's price, the
    // decorations and the fifteen squares' numbers and padlocks.
    void viejaFuncionOld();
};

}  // namespace game
