// The die of the match board "Redindicadornivel".
//
//   cuadro          the die control "TirarDadoBtn": one roll a visit, once the board is set up
//   dadoScript      the die "Dado": spins 1 to 2 s, drifting, then stops on a face
//   RedDadoGigante  the large die "DadoGigante": shows the face, then hands the roll to the piece
#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/ui.h"

namespace game {

class RedDadoGigante;
class RedSonidosScript;

class dadoScript : public engine::Behaviour {
public:
    bool tiraDados = false;
    float tiempoDadoGirando = 0;
    int ran = 0;  // the face shown, 1 to 6; 0 before the first
    std::vector<std::string> caras;  // the six faces' pictures
    engine::Vec3 targetPosition;
    engine::Vec3 towardsTarget;
    float speed = 1;
    float wanderRadius = 5;
    RedDadoGigante* DadoGigante = nullptr;
    int dadoNum = 1;

    void start() override;
    void update() override;

    void frenaMuestra();
    void aleatorioGiro();
    void establecerCaraDelDado();
    void completarDatosManejadorYActualizarBase();

private:
    engine::Vec3 lugar_;  // where the die stands: it drifts around this place
};

class RedDadoGigante : public engine::Behaviour {
public:
    engine::GameObject* dadoGigante = nullptr;  // with an image and an animator
    std::vector<std::string> caras;
    int numeroCorresponde = 0;
    RedSonidosScript* sonido = nullptr;

    void cambiar(int x);
    engine::Routine tiempoDeVida();
};

class cuadro : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    engine::Vec3 center;
    engine::Vec3 size;
    RedSonidosScript* sonido = nullptr;
    dadoScript* dado = nullptr;
    engine::GameObject* btnVolverLista = nullptr;  // back to the list, before the roll only

    void start() override;
    // The die control's press: a roll, once a visit and only after the set-up.
    void TiraDados();
    // The board is set up: the die takes its roll.
    void habilitar();

private:
    bool habilitado_ = false;
    bool tirado_ = false;
};

}  // namespace game
