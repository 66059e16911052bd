// A slot of the match list "RedBuscarOponente", on the objects "slot1" … "slot5": free (its add
// button), request sent (the marker with its cancel button) or a match in play (the match box
// with the opponent, both scores and roll counts, whose turn it is and the play button).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ui.h"
#include "game/manager/pantallas.h"

namespace game {

// The turn labels of a slot, and their colours (red, green, blue, alpha).
inline constexpr const char* kTuTurno = "TU TURNO";
inline constexpr const char* kTurnoDelOponente = "TURNO DEL OPONENTE";
inline constexpr engine::Color kColorTuTurno{0, 40.0f / 255.0f, 1, 1};
inline constexpr engine::Color kColorTurnoDelOponente{1, 0, 0, 1};

class cuadroOponenteScript : public engine::Behaviour, public casillaDePartida {
public:
    void registerOperations(engine::Operations& ops) override;

    // Settings of the slot.
    int posicion = 0;
    engine::GameObject* solicitudEnviadaBoton = nullptr;  // the marker, with "botonCancelar" + n
    engine::GameObject* botonAgregar = nullptr;
    engine::GameObject* cuadroOponentee = nullptr;  // the match box
    engine::GameObject* botonPlay = nullptr;
    engine::GameObject* botonBorrar = nullptr;
    engine::Image* imagen = nullptr;  // the opponent's picture
    engine::GameObject* nombreOponente = nullptr;
    engine::GameObject* estado = nullptr;
    engine::GameObject* puntajeOponente = nullptr;
    engine::GameObject* tuPuntaje = nullptr;
    engine::Text* jugadasDelOponente = nullptr;
    engine::Text* jugadasMias = nullptr;
    std::vector<std::string> sprites;  // the pictures of the avatar numbers "1" … "11"
    float cadaCuanto = 7;  // seconds between two refreshes
    // State: the slot holds a match (offered or in play), and its copy of the match record.
    bool usado = false;
    bool esAnfitrionEnEsteSlot = false;
    std::string _slot, _idTorneo, _idPersona1, _idPersona2, _nivel1, _nivel2, _puntaje1, _puntaje2, _nombre1, _nombre2,
        _quienjugo, _cantidadJugadas1, _cantidadJugadas2, _avatar1, _avatar2;
    float time = 0;

    void start() override;
    void update() override;

    // Buttons.
    void GrabarNuevaPArtida();
    void CancelarMiSolicitud();
    void JugarPartidaDesdeSlot();
    void BorrarJugadaActiva();
    void actualizarSlot();
    // True when the slot can take a new match: its reads have answered, and it
    // holds no match (one withdrawn or deleted since the list opened still counts as held).
    bool VerificarSiEstaLibre() const;
    // Starts the two fill reads (host side, guest side); their routine ids.
    std::pair<std::uint64_t, std::uint64_t> obtenerJugadasEnCurso();
    void completarCuadroSlot();
    void verificarSiLeTocaJugarFuncion();
    // The picture of the host (1) or the guest (2) of the slot's match.
    void ponerImagen(int x);

    // What the manager reads for the slot (game/manager/pantallas.h).
    void ponerSolicitudEnviada(bool enviada) override;
    void completarDesdeServidor(const net::Desafioo& partida, bool anfitrion) override;
    void leTocaJugar() override;

private:
    // Once the three reads of the list's opening have answered: the add button or the marker,
    // unless the match box took the slot.
    engine::Routine mostrarAlResponder(std::uint64_t a, std::uint64_t b, std::uint64_t c);
    void mostrarTurno(bool miTurno);
    static void escribir(engine::GameObject* o, const std::string& texto);
    bool respondio_ = false;  // the reads of the list's opening have answered
    bool enviada_ = false;    // what the request-sent check said
};

}  // namespace game
