// The search for an opponent on the match list "RedBuscarOponente", and the small pieces around
// it.
//
//   buscarDesafioScript       the search control "buscadorDesafio": finds a free slot, asks the
//                             server for a challenge and shows it in the challenge panel
//   nuevoDesafioScript        the challenge panel "nuevoDesafio": play it or decline it
//   cancelarMensajitosScript  the close button of a notice
//   setearRivalidadScript     turns the board's two-player intro on
#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ui.h"
#include "game/manager/pantallas.h"

namespace game {

class buscarDesafioScript : public engine::Behaviour, public buscadorDePartida {
public:
    void registerOperations(engine::Operations& ops) override;

    // Settings of the control.
    engine::GameObject* nuevoDesafio = nullptr;  // the challenge panel
    std::vector<std::string> imagenes;           // the pictures of the avatar numbers "1" … "11"
    engine::Image* imagencitaa = nullptr;        // the panel's picture
    engine::GameObject* mensajeNoHaySlotLibres = nullptr;
    engine::GameObject* noHayOponentes = nullptr;
    engine::Button* btnBuscar = nullptr;
    // State.
    bool QueDaAlgunoLibre = false;
    std::string slotLibre;

    // A challenge still held when the list opens goes back to the server.
    void start() override;
    // The offer display, every frame: a pending offer fills the hidden panel and shows it. The
    // search button is off while the panel shows or a search is out.
    void update() override;

    // The search button.
    void buscar();
    // The same without the no-free-slot notice.
    void buscarAutomatic();
    void algoEncontro();
    void colocarImagen(const std::string& xx);
    // The search button: off while the panel shows or a search is out.
    void actualizarBoton();
    // Shows the no-free-slot notice.
    void mostrarNoHaySlotLibres();

    void noHuboOponentes() override;

private:
    // True when a slot of the list can take a match (slotLibre names the last one seen).
    bool hayAlgunoLibre();
    engine::Routine buscarYEsperar();
    bool buscando_ = false;
};

class nuevoDesafioScript : public engine::Behaviour, public desafioDePartida {
public:
    void registerOperations(engine::Operations& ops) override;

    // Settings of the panel.
    engine::GameObject* avatar = nullptr;
    engine::Text* nombre = nullptr;
    engine::Button* btnJugar = nullptr;
    engine::Button* btnCerrar = nullptr;
    // The challenge shown.
    std::string idDesafio, avatarNumero, idOponente, nombreOponente;

    // Decline.
    void Cerrar();
    // Play: the challenge takes the first free slot of the list, then the board opens.
    void jugarPartidaDelOponente();
    // The number of the first free slot, 0 when none is.
    int buscarSlotLibre();
    void Cerrar2();

    void desafioConfirmado(bool confirmado) override;
};

class cancelarMensajitosScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;
    engine::GameObject* ocultar = nullptr;
    void cancelarMensajito();
};

class setearRivalidadScript : public engine::Behaviour {
public:
    void start() override;
};

}  // namespace game
