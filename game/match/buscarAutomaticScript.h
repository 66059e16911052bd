// The automatic lists of the match list "RedBuscarOponente": the player's matches of the last
// three days as rows, a button for another player's fresh pending match, and the add-match
// button, each laid out after its fixed wait.
//
//   buscarAutomaticScript   the lists and their waits
//   btnPartidasRedScript    one row of a match (tag "btnPartidaRed")
//   btnNuievaPartidaScript  the new-opponent button (tag "btnNuevaPartida")
#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "net/wire.h"

namespace game {

class buscarAutomaticScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    // Settings of the lists.
    engine::Template btnPartida;        // a match row
    engine::Template btnNuevoOponente;  // the new-opponent button
    engine::GameObject* btnAgregarPartida = nullptr;
    engine::GameObject* contenido = nullptr;         // the rows' parent, the content of a scroll view
    engine::ScrollView* desplazable = nullptr;       // that scroll view
    engine::GameObject* lugarNuevoOponente = nullptr;  // the new-opponent button's parent
    float altoDeFila = 60;       // rows stand this far apart, the first at the top
    double esperaPendiente = 3;  // the fixed waits before a list is read
    double esperaPartidas = 3.2;
    // The lists as the queries left them.
    std::vector<std::string> listaPartidas;
    std::vector<std::string> listaPartidasPreJugando;

    // Sends a won match's close still pending, deletes the old matches, starts the lists.
    void start() override;

    void borrarPartidasViejas();
    void colocarPartidas();
    void colocarNuevaPartidasAAceptar();
    // The add-match button: offers a match in the first free slot.
    void agregarPartida();

private:
    engine::Routine miRegistroPendiente();
    engine::Routine partidasYPendientes();
};

class btnPartidasRedScript : public engine::Behaviour {
public:
    engine::Text* txt_id = nullptr;
    engine::Text* txt_jugador1 = nullptr;
    engine::Text* txt_jugador2 = nullptr;
    engine::Text* txt_estado = nullptr;
    engine::Text* txt_cerradoPor = nullptr;
    engine::Text* txt_puntaje1 = nullptr;
    engine::Text* txt_pntaje2 = nullptr;
    engine::Text* txt_nombre1 = nullptr;
    engine::Text* txt_nombre2 = nullptr;
    engine::Text* txt_nivel1 = nullptr;
    engine::Text* txt_nivel2 = nullptr;
    engine::Text* txt_ganador = nullptr;  // the list has no winner: it stays empty

    // Each label shows the member of its name; the last player is the row's closing player.
    void colocarvaloresAPartidaRed(const net::Partida& partida, const std::string& estado);
};

class btnNuievaPartidaScript : public engine::Behaviour {
public:
    engine::Text* nombre = nullptr;
    engine::Text* moneditas = nullptr;
    engine::GameObject* parent = nullptr;
    std::vector<std::string> listado;  // the player's data: id, user, name, stars, score, video date, level

    // Reads a player's data and shows his name and score; false when they cannot be read.
    bool cargarPreJugadaOponente(const std::string& idPlayer);
};

}  // namespace game
