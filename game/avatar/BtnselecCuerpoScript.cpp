/*
 * Holds a picture, its index and its part key, and passes the last two to the avatar when pressed.
 * iniciarCuadraditoConSuImagen must fill them before ModificarSizeImagen, which picks the zoom by
 * part key.
 */
#include "game/avatar/BtnselecCuerpoScript.h"

#include "game/avatar/avatarScript.h"

namespace game {

void BtnselecCuerpoScript::registerOperations(engine::Operations& ops) {
    ops.add("ModificarSizeImagen", &BtnselecCuerpoScript::ModificarSizeImagen);
    ops.add("setThisImageEnAvatar", &BtnselecCuerpoScript::setThisImageEnAvatar);
    ops.add("soundButton", &BtnselecCuerpoScript::soundButton);
}

void BtnselecCuerpoScript::iniciarCuadraditoConSuImagen(std::string img, int pos, std::string parteCuerpoA) {
    if (image) image->picture = std::move(img);
    position = pos;
    parteCuerpo = std::move(parteCuerpoA);
}

void BtnselecCuerpoScript::ModificarSizeImagen() {
    if (!imgSize) return;
    struct Zoom {
        const char* clave;
        engine::Vec3 lugar;
        float escala;
    };
    // One row per part that needs enlarging: for parte::boca the picture moves to (1.6, 32.7) and
    // grows 3.3158 times. Parts without a row keep their place and size.
    static constexpr Zoom zooms[] = {
        {parte::ojos, {89, -58, 0}, 3.8815f},
        {parte::boca, {1.6f, 32.7f, 0}, 3.3158f},
        {parte::nariz, {1, -26, 0}, 3.8991f},
        {parte::orejas, {247, -30, 0}, 5.46623f},
    };
    for (const Zoom& z : zooms) {
        if (parteCuerpo != z.clave) continue;
        imgSize->localPosition = z.lugar;
        imgSize->localScale = {z.escala, z.escala, 0};
        return;
    }
}

void BtnselecCuerpoScript::setThisImageEnAvatar() {
    soundButton();
    // The avatar checks the index against its own list, so none is checked here.
    findWithTag("avatar").get<avatarScript>().setParteDelCuerpo(parteCuerpo, position);
}

void BtnselecCuerpoScript::soundButton() {
    if (casetera) casetera->play(_bntSonido);
}

}  // namespace game
