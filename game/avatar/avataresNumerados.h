// The numbered avatars: eleven whole pictures, one chosen by number (the manager's `avatar`,
// "1" to "11") and unlocked with stars; and the holder that shows the player's own part-built
// avatar on a screen.
//
//   AvatarScript             the picture of the chosen number ("AvatarElegido")
//   destrabarAvatarScript    a tile "btnAvatar" + n with its padlock "candado" + n
//   panelAvataresScript      the tiles' panel: opens and closes it, decides the padlocks
//   sutentoMiAvatarScript    the own-avatar holder "MiAvatar"
#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace game {

// How many numbered avatars there are.
inline constexpr int kAvataresNumerados = 11;
// The picture of numbered avatar n (data/pictures/avatar_numerado_<n>.svg).
std::string avatarNumerado(int n);
// The number a text names when it is exactly "1" … "11", else 0.
int numeroDeAvatar(const std::string& texto);

class AvatarScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    std::string sprite1, sprite2, sprite3, sprite4, sprite5, sprite6, sprite7, sprite8, sprite9, sprite10, sprite11;
    std::string _avatar1;               // the number shown, from the manager at start
    engine::GameObject* imagen = nullptr;
    engine::GameObject* imagen2 = nullptr;  // kept; nothing uses it

    void start() override;
    // Shows the picture of _avatar1; any text but "1" … "11" leaves the image as it is.
    void ponerImagen();
};

class destrabarAvatarScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    engine::GameObject* bloqueado = nullptr;  // the padlock
    int estrellasNecesarias = 0;
    std::string numerito;

    void start() override;
    // The padlock goes when this is the current choice or the stars reach the price. Decided
    // once: later calls change nothing.
    void decidirCandado();
    // An open tile chooses the avatar and goes on to "nombre"; a locked one the player can pay
    // for opens, paid, and the screen stays; otherwise nothing.
    void presionar(int avatar);

private:
    bool decidido_ = false;
};

class panelAvataresScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    engine::GameObject* panel = nullptr;
    std::vector<destrabarAvatarScript*> tiles;

    // The padlocks are decided when the screen starts, from the stars at that moment, though
    // the panel opens later.
    void start() override;
    void abrir();
    void cerrar();
};

class sutentoMiAvatarScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    engine::Template Avatar;               // the empty avatar
    bool pantallaIndicadorNivel = false;  // a small holder, on the level map

    static constexpr float kEscalaMapa = 0.2f;
    static constexpr float kEscala = 0.8f;

    void start() override;
    // Builds the player's own avatar under the holder.
    void apareceAvatar();
};

}  // namespace game
