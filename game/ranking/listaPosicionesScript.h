// The leaderboard "tablaPosiciones": the scrolling list built from the best players, those just
// above the player's score, the player and those just below, under a loading cover that lifts
// once the list has scrolled itself to the player's row.
//
//   listaPosicionesScript   fetches the three lists, makes one row per player, scrolls
//   miPosicionScript        one row (tag "posicionT"): name, score, avatar; or a separator
//   textoDeOtroJugador      how another player's name is shown
#pragma once

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/scene.h"
#include "engine/sound.h"
#include "engine/ui.h"

namespace game {

// Another player's name as a row shows it: plain text on one line, its first 20 characters.
std::string textoDeOtroJugador(const std::string& nombre);

class listaPosicionesScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    std::vector<std::string> listaPosociones;  // three per row: name, score, player id
    engine::GameObject* parent = nullptr;      // receives the rows
    engine::Template posicioncita;             // the row
    float duracion = 1.5f;                     // of the automatic scroll
    engine::GameObject* pantallaLoading = nullptr;
    // Ours: the scroll view's content, which grows with the rows, and the height of a row.
    engine::GameObject* contenido = nullptr;
    float altoFila = 100;

    // Separator texts.
    static constexpr const char* kMejores = "Las Mejores 4 posiciones";
    static constexpr const char* kFlacidos = "Los Flácidos";
    // The name the player's own row takes.
    static constexpr const char* kMiPosicion = "miPosicion";

    void start() override;
    engine::Routine traerLasPosiciones();
    engine::Routine autoPosiciona(engine::ScrollView* scrollRect, float starPosition, float endPosition, float duration);
    void crearSeparador(std::string v);

private:
    // A new copy of the row template below the rows made so far; the content grows with it.
    engine::GameObject& nuevaFila();
    int filasPuestas_ = 0;
};

class miPosicionScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    engine::Text* nombre = nullptr;
    engine::Text* monedas = nullptr;
    std::string usuario;
    engine::GameObject* parent = nullptr;  // the avatar's place
    engine::Template avatar;               // the empty avatar
    engine::Image* unitos = nullptr;       // the strip behind the player's own row
    engine::Image* fondo = nullptr;
    bool esMiRegistro = false;
    engine::GameObject* separador = nullptr;
    engine::Text* descripcionTxt = nullptr;
    engine::GameObject* boton = nullptr;  // the row proper
    std::string sonidoMoneditas;
    engine::SoundSource* casetera = nullptr;
    engine::Animator* an = nullptr;  // ours: plays "mueveDinero"

    // Where the avatar sits in its place, and its scale.
    static constexpr float kAvatarX = 0;
    static constexpr float kAvatarY = -8.5f;
    static constexpr float kAvatarEscalaX = 0.2244375f;
    static constexpr float kAvatarEscalaY = 0.1856531f;
    static constexpr const char* kMueveDinero = "mueveDinero";

    void mostrarAvatar();
    engine::Routine moverUnos();
    void separadorFuncion(std::string des);
    void SonidoMoneditaYAnimacion();
};

}  // namespace game
