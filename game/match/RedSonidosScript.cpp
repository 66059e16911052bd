/*
 * Plays the match screens' sounds through one shared source. Each registered operation hands its
 * clip name to tocar, which sets up the source and starts it, so the last call decides what is
 * heard.
 */
#include "game/match/RedSonidosScript.h"

namespace game {

void RedSonidosScript::registerOperations(engine::Operations& ops) {
    ops.add("ruiditoBoton", &RedSonidosScript::ruiditoBoton);
    ops.add("CancelaruiditoBoton", &RedSonidosScript::CancelaruiditoBoton);
    ops.add("AgregarOponentee", &RedSonidosScript::AgregarOponentee);
    ops.add("empiezaBatallaa", &RedSonidosScript::empiezaBatallaa);
    ops.add("primerNivel", &RedSonidosScript::primerNivel);
    ops.add("TiraDadosSonido", &RedSonidosScript::TiraDadosSonido);
    ops.add("efectoGigateDadoSound", &RedSonidosScript::efectoGigateDadoSound);
    ops.add("fichaSaltaFuncionSound", &RedSonidosScript::fichaSaltaFuncionSound);
}

// Without a source the call is silently ignored. The loop flag is written on every call because
// the source is shared: otherwise an effect played after the music would inherit its looping.
void RedSonidosScript::tocar(const std::string& clip, bool repetir) {
    if (!casetera) return;
    casetera->playOnStart = false;
    casetera->loop = repetir;
    casetera->play(clip);
}

void RedSonidosScript::ruiditoBoton() { tocar(Botoncito, false); }
void RedSonidosScript::CancelaruiditoBoton() { tocar(BotoncitoCAncelar, false); }
void RedSonidosScript::AgregarOponentee() { tocar(AgregarOponente, false); }
void RedSonidosScript::empiezaBatallaa() { tocar(empiezaBatalla, false); }
// The one clip that loops; an effect that cuts it clears the loop, and the music returns only when
// this is called again.
void RedSonidosScript::primerNivel() { tocar(musicaNivel1, true); }
void RedSonidosScript::TiraDadosSonido() { tocar(DadosSounds, false); }
void RedSonidosScript::efectoGigateDadoSound() { tocar(efecToDadoGiganteSound, false); }
void RedSonidosScript::fichaSaltaFuncionSound() { tocar(fichaSalta, false); }

}  // namespace game
