// What a watched video pays: each video is shown for one purpose, and its reward goes to that
// purpose's payee alone, looked up when the reward comes.
//
//   purpose      payee (object)                    what it gets
//   "adivina"    "AdivinaAds" (advinaScript)        a hidden answer opened, while the level is played
//   "estrellas"  "ayudaBtn" (ayudaScript)           three stars (recibeMonedas)
//   "continuar"  "PanelPerdedor" (reiniciarScript)  the lost level goes on (vioTodaLaPubli, continuarConAds)
//   "tienda"     "Item4" (itemScript)               the video item (comprar)
//   "regalo"     "RegaloVideo" (verVideoScript)     the star gift (ganoPremio)
//   "repetir"    "PanelPerdedorRed" (by name)       a replay of the match square (vioTodoElVideo,
//                                                   then reiniciarPoderContinuarRepiteLevel)
//
// ofertaDeVideoScript keeps an offer's button interactable only while its screen has a video.
#pragma once

#include <string_view>

#include "engine/behaviour.h"
#include "engine/ui.h"

namespace game {

class admobLoginScript;

namespace proposito {
inline constexpr const char* adivina = "adivina";
inline constexpr const char* estrellas = "estrellas";
inline constexpr const char* continuar = "continuar";
inline constexpr const char* tienda = "tienda";
inline constexpr const char* regalo = "regalo";
inline constexpr const char* repetir = "repetir";
}  // namespace proposito

// Pays the reward of a video shown for `proposito` to its payee; false when the payee is not
// on the screen or refuses it (then nothing is paid).
bool pagarRecompensa(const engine::Behaviour& quien, std::string_view proposito);

// The screen's ad service, or nullptr.
admobLoginScript* servicioDeAnuncios(const engine::Behaviour& quien);
// True while the screen's ad service holds a rewarded video not yet paid.
bool hayVideo(const engine::Behaviour& quien);

// On an offer's button: interactable only while the screen has a rewarded video.
class ofertaDeVideoScript : public engine::Behaviour {
public:
    engine::Button* boton = nullptr;  // the object's own when not set
    void start() override;
    void update() override;
};

}  // namespace game
