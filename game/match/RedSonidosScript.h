// The sound player of the match screens, on the object "RedSonidos": one source and the eight
// clips of the list and the board. A new clip cuts the one playing.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/sound.h"

namespace game {

// The match screens' clips (data/sound).
namespace clipRed {
inline constexpr const char* Botoncito = "Botoncito";
inline constexpr const char* BotoncitoCAncelar = "BotoncitoCAncelar";
inline constexpr const char* AgregarOponente = "AgregarOponente";
inline constexpr const char* empiezaBatalla = "empiezaBatalla";
inline constexpr const char* musicaNivel1 = "musicaNivel1";
inline constexpr const char* DadosSounds = "DadosSounds";
inline constexpr const char* efecToDadoGiganteSound = "efecToDadoGiganteSound";
inline constexpr const char* fichaSalta = "fichaSalta";
}  // namespace clipRed

class RedSonidosScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    engine::SoundSource* casetera = nullptr;
    std::string Botoncito = clipRed::Botoncito;
    std::string BotoncitoCAncelar = clipRed::BotoncitoCAncelar;
    std::string AgregarOponente = clipRed::AgregarOponente;
    std::string empiezaBatalla = clipRed::empiezaBatalla;
    std::string musicaNivel1 = clipRed::musicaNivel1;
    std::string DadosSounds = clipRed::DadosSounds;
    std::string efecToDadoGiganteSound = clipRed::efecToDadoGiganteSound;
    std::string fichaSalta = clipRed::fichaSalta;

    void ruiditoBoton();
    void CancelaruiditoBoton();
    void AgregarOponentee();
    void empiezaBatallaa();
    void primerNivel();  // the board music, looped
    void TiraDadosSonido();
    void efectoGigateDadoSound();
    void fichaSaltaFuncionSound();

private:
    void tocar(const std::string& clip, bool repetir);
};

}  // namespace game
