// One part button of the avatar editor (tag "btnSelCuerpo"): shows one picture of a part and,
// when pressed, puts it on the avatar.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/sound.h"
#include "engine/ui.h"

namespace game {

class BtnselecCuerpoScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    engine::GameObject* imgSize = nullptr;  // the inner picture's object, moved and scaled per part
    engine::Image* image = nullptr;         // the picture
    int position = 0;                       // the picture's index in its list
    std::string parteCuerpo;                // the part key
    engine::SoundSource* casetera = nullptr;
    std::string _bntSonido;

    void iniciarCuadraditoConSuImagen(std::string img, int pos, std::string parteCuerpoA);
    // Places and scales the inner picture so that the part fills the button.
    void ModificarSizeImagen();
    // Bound to the button: puts this picture on the avatar tagged "avatar".
    void setThisImageEnAvatar();
    void soundButton();
};

}  // namespace game
