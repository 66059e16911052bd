// The show's host (tag "zorbani"): reactions played by the question screen, fidgets of his own
// between them, and his voice lines and noises on his animations' events.
#pragma once

#include <string>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/sound.h"
#include "engine/ui.h"

namespace game {

// The host's animation states.
namespace estadoZorbani {
inline constexpr const char* quieto = "ZorbaniQuieto";  // ours: standing between the others
inline constexpr const char* contento = "ZorbaniContento";
inline constexpr const char* triste = "ZorbaniTriste";
inline constexpr const char* mostrandoArriba = "ZorbaniMostrandoArriba";
inline constexpr const char* seTocaPanza = "ZorbaniSeTocaPanza";
inline constexpr const char* pensando = "ZorbaniPensando";
}  // namespace estadoZorbani

class zorbaniScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    engine::Animator* an = nullptr;

    void start() override;
    void zorbaniContento();
    void zorbaniTriste();
    void zorbaniMostrandoArriba();
    void zorbaniSeTocaPanza();
    void zorbaniPensando();
    // The idle routine: every 15 to 29 s a fidget, unless a reaction is playing.
    engine::Routine MovimientosRandom();
    // One idle pick with the drawn choice c (0, 1 or 2).
    void elegirMovimiento(int c);
};

class zorbaniSonidosScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    engine::SoundSource* casetera1 = nullptr;
    std::string gelatinasound;
    std::string PensativoSound;
    std::string risaSound, siBebe, bienBebitoEntro, obvio, excelentePuntajeBebe;
    std::string noVaEstar, nolopuedoSoportar, comoloUndisAlUltimo, ayNoAparecio;
    std::string sibebe, noestaMal;  // kept with the host; no event plays them

    void sonidoPiensa();
    void sonidoTocaLaPanza();
    // One of five laughs and cheers, chosen uniformly.
    void sonidoRisa();
    // One of the four sad lines, chosen uniformly.
    void sonidoTriste();

private:
    void tocar(const std::string& c);
};

// Ours: the animations' events set the host's picture, one per pose.
class poseZorbaniScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;
    engine::Image* figura = nullptr;
    void ponerPose(std::string picture);
};

}  // namespace game
