// The start screen's play button, the name panel's confirm button, and the menu buttons that
// move between screens.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/sound.h"

namespace game {

class manejadorScript;

class jugarScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    engine::GameObject* Loading = nullptr;  // loading indicator, shown while the downloads run
    engine::SoundSource* casetera = nullptr;
    std::string _bntSonido;
    // Ours, on the start screen: the notice shown while the server cannot be reached, and the
    // button that starts with the kept copy of the downloads.
    engine::GameObject* aviso = nullptr;
    engine::GameObject* btnSinConexion = nullptr;

    // Play button of "Login": the start-up sequence.
    void jugar();
    void soundButton();
    // Confirm button of the new player's name panel.
    void desdeAvatarAIndicadorNivel();
    // 0.3 s later: takes the name, saves, opens the level map.
    void FuncionDesdeAvatar();
    // Confirm button of the name change screen.
    void volverDePosiciones2();
    void jugar3();
    void volverDePosiciones();
    void cambiarNombre();
    void volverAYaExistenombre();
    void irAPosiciones();
    void IRaMultiplayer();
    void CreaTusPreguntas();
    void irASeleccionarAvatar();
    // Ours: starts with the kept copy of the downloads while the server cannot be reached.
    void jugarSinConexion();

private:
    engine::Routine secuenciaDeInicio();
    engine::Routine descargar(bool preguntas);
    void mostrarAviso();
    void apagarBoton();
    bool enMarcha_ = false;
};

}  // namespace game
