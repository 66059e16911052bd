// The leaderboard's fixed-row table: rows named "posicion" + the row number (1 to 10) around
// the player's rank, with the best three on top, on the panel "TablaFija".
//
//   posicionScript            one row: rank, name, score and the whole-picture avatar
//   EjecutarPosicionesScript  opens the panel and fills it the first time
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/ui.h"
#include "game/manager/pantallas.h"

namespace game {

class posicionScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    engine::GameObject* avatar = nullptr;  // carries the picture
    engine::Text* nombre = nullptr;
    engine::GameObject* puntaje = nullptr;  // carries the score label
    engine::Text* posicion = nullptr;       // the rank
    engine::GameObject* todoAvatar = nullptr;
    std::string Avatar1, Avatar2, Avatar3, Avatar4, Avatar5, Avatar6;  // pictures

    static constexpr engine::Color kAzul{0, 0, 1, 1};

    // Score and rank empty, no avatar (unless the table was filled already).
    void start() override;
    // 0 hides the avatar; 1 to 6 show that picture; anything else changes nothing.
    void colocarAvatar(int a);
    // Ours: the row shows a player; the player's own name in blue.
    void mostrar(const net::posicionPErsonaje& jugador, bool esElJugador);
    void mostrarNombreYPuntaje(const std::string& nombreTxt, const std::string& puntajeTxt);

private:
    bool lleno_ = false;  // filled before it started: start() leaves it as it is
};

class EjecutarPosicionesScript : public engine::Behaviour, public tablaFijaDePosiciones {
public:
    void registerOperations(engine::Operations& ops) override;

    engine::GameObject* tabla = nullptr;  // the panel with the rows

    // Opens the panel; the first time, the table is filled.
    void abrir();
    void cerrar();

    void mostrarFila(int fila, const net::posicionPErsonaje& jugador, bool esElJugador) override;
    void mostrarMejor(int fila, const net::ListMejor& mejor) override;

private:
    posicionScript* fila(int n);
    bool pedida_ = false;
};

}  // namespace game
