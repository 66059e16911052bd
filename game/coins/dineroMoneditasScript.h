// A flying coin. Payout mode: one per coin won, from the win panel to the money bar, adding one
// to the coin label (the text tagged "dinero") as it lands. Clock mode (`esParaComprarTiempo`):
// one of the coins a purchase of time sends from "desde" into "bntReloj", each refilling the
// clock "reloj" as it lands; the clock starts its flight.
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
    // The clock coin's flight, run by the clock: it scatters for tiempoAMantenerAntesDePagarTiempo
    // steps, then heads for "bntReloj" and refills the clock. The clock's threshold
    // (`dineroNecesario`) does not change it.
    engine::Routine accionRestarMonedita(int dineroNecesario);

private:
    engine::Routine accionMonedita();
};

}  // namespace game
