// A flying coin. Payout mode: one per coin won, from the win panel to the money bar, adding one
// to the coin label (the text tagged "dinero") as it lands. The clock's coins (`esParaComprarTiempo`)
// are started by the clock itself.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/sound.h"

namespace game {

class dineroMoneditasScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;
    float rapidezMoneditas = 0;
    float maxDistance = 0;
    engine::SoundSource* grabadora = nullptr;
    std::string audio;
    float rapidezMoneditasPagarRelojPrimero = 0;
    float tiempoAMantenerAntesDePagarTiempo = 0;
    float rapidezMoneditasPagarReloj = 0;
    bool esParaComprarTiempo = false;

    void start() override;
    void ejecutarSonidoDeMonedaa();

private:
    engine::Routine accionMonedita();
};

}  // namespace game
