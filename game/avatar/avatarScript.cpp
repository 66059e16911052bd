/*
 * Draws a face from lists of pictures and remembers one index per part. ponerValoresDesdeBase
 * turns the stored text into indices, setParteDelCuerpo and CambiarColor change them, and registro
 * turns them back into text for storage. Pictures go through mostrar, which checks the index
 * first, so the order of a list is part of the stored data: moving an entry changes the faces
 * already saved.
 */
#include "game/avatar/avatarScript.h"

#include "game/avatar/botoneraScript.h"
#include "net/reply.h"

namespace game {

void avatarScript::registerOperations(engine::Operations& ops) {
    ops.add("CambiarColor", &avatarScript::CambiarColor);
    ops.add("ponerPorDefecto", &avatarScript::ponerPorDefecto);
}

// Returns whether the index exists, and sets the picture only when there is an image. A null image
// therefore makes it a pure check. With 5 entries, 0 to 4 pass while -1 and 5 fail; the sign is
// tested before the cast, which would turn -1 into a huge number.
bool avatarScript::mostrar(engine::Image* img, const std::vector<std::string>& lista, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= lista.size()) return false;
    if (img) img->picture = lista[static_cast<std::size_t>(i)];
    return true;
}

void avatarScript::ponerValoresDesdeBase(const net::Avatar& avatar, bool botonera) {
    // The background, hat and amulet keep their pictures.
    auto nOjos = net::parseInt(avatar.ojos), nBoca = net::parseInt(avatar.boca), nPelo = net::parseInt(avatar.cabello),
         nNariz = net::parseInt(avatar.nariz), nOreja = net::parseInt(avatar.oreja),
         nCara = net::parseInt(avatar.colorbody);
    // Check every index before showing any, so a bad value shows the default face, not a mix.
    const bool validos = nOjos && nBoca && nPelo && nNariz && nOreja && nCara &&
                         mostrar(nullptr, spriteCara, *nCara) && mostrar(nullptr, spriteOjos, *nOjos) &&
                         mostrar(nullptr, spriteNariz, *nNariz) && mostrar(nullptr, spriteOrejas, *nOreja) &&
                         mostrar(nullptr, spriteBoca, *nBoca) && mostrar(nullptr, spritePelo, *nPelo);
    // Eyes and ears have two images each but one index, so both sides always get the same picture.
    if (validos) {
        mostrar(imgCara, spriteCara, *nCara);
        mostrar(imgojos1, spriteOjos, *nOjos);
        mostrar(imgojos2, spriteOjos, *nOjos);
        mostrar(imgnariz, spriteNariz, *nNariz);
        mostrar(imgoreja1, spriteOrejas, *nOreja);
        mostrar(imgoreja2, spriteOrejas, *nOreja);
        mostrar(imgboca, spriteBoca, *nBoca);
        mostrar(imgpelo, spritePelo, *nPelo);
    } else {
        // Entry 0 is the default of each list. An image whose list is empty keeps the picture it
        // has.
        for (auto [img, lista] : {std::pair{imgCara, &spriteCara}, {imgojos1, &spriteOjos}, {imgojos2, &spriteOjos},
                                  {imgnariz, &spriteNariz}, {imgoreja1, &spriteOrejas}, {imgoreja2, &spriteOrejas},
                                  {imgboca, &spriteBoca}, {imgpelo, &spritePelo}})
            mostrar(img, *lista, 0);
    }
    // A value that is not a number is remembered as 0; stored values are always ours, in decimal.
    NumCara = nCara ? *nCara : 0;
    NumBoca = nBoca ? *nBoca : 0;
    NumOjos = nOjos ? *nOjos : 0;
    NumOrejas = nOreja ? *nOreja : 0;
    NumPelo = nPelo ? *nPelo : 0;
    NumNariz = nNariz ? *nNariz : 0;
    // These three are not read from the stored avatar and start again at 0.
    NumFondo = 0;
    NumSombrero = 0;
    NumAmuleto = 0;
    if (botonera) {
        engine::GameObject& panel = instantiate(gBotonera, &find("Canvas"), {0, 128, 0}, {}, {1, 1, 1});
        // Must come after the indices are set, because the panel starts from the face index just
        // remembered.
        panel.get<botoneraScript>().iniciar(NumCara);
    }
}

net::Avatar avatarScript::registro() const {
    net::Avatar a;
    a.ojos = std::to_string(NumOjos);
    a.boca = std::to_string(NumBoca);
    a.cabello = std::to_string(NumPelo);
    a.nariz = std::to_string(NumNariz);
    a.oreja = std::to_string(NumOrejas);
    a.colorbody = std::to_string(NumCara);
    // Written as fixed zeros, whatever indices are remembered for these three parts.
    a.fondo = a.sombrero = a.amuleto = "0";
    return a;
}

void avatarScript::setParteDelCuerpo(std::string parteCuerpo, int valor) {
    struct Parte {
        const char* clave;
        engine::Image* a;
        engine::Image* b;
        std::vector<std::string>* lista;
        int* indice;
    };
    // Built on each call because the rows point at this object's own images, lists and indices. A
    // part with a single image has nullptr as its second, which mostrar accepts. A new part needs
    // a row here before a button can set it.
    const Parte partes[] = {
        {parte::cara, imgCara, nullptr, &spriteCara, &NumCara},
        {parte::ojos, imgojos1, imgojos2, &spriteOjos, &NumOjos},
        {parte::nariz, imgnariz, nullptr, &spriteNariz, &NumNariz},
        {parte::orejas, imgoreja1, imgoreja2, &spriteOrejas, &NumOrejas},
        {parte::boca, imgboca, nullptr, &spriteBoca, &NumBoca},
        {parte::pelo, imgpelo, nullptr, &spritePelo, &NumPelo},
        {parte::fondo, imgFondo, nullptr, &spriteFondo, &NumFondo},
        {parte::sombrero, imgSombrero, nullptr, &spriteSombrero, &NumSombrero},
        {parte::amuleto, imgAmuleto, nullptr, &spriteAmuleto, &NumAmuleto},
    };
    for (const Parte& p : partes) {
        if (parteCuerpo != p.clave) continue;
        // An index past the list shows nothing new and is not remembered.
        if (!mostrar(nullptr, *p.lista, valor)) return;
        mostrar(p.a, *p.lista, valor);
        mostrar(p.b, *p.lista, valor);
        *p.indice = valor;
        // Keys are unique, so the search ends here; an unknown key runs through the table and
        // changes nothing.
        return;
    }
}

void avatarScript::CambiarColor(int colorPiel) {
    // Other tones are refused before anything changes, so the index below can only be 0 or 1.
    if (colorPiel != 1 && colorPiel != 2) return;
    const int i = colorPiel - 1;  // light tone entry 0, dark tone entry 1
    // The hair is left out of the tone: neither its picture nor its index changes here.
    mostrar(imgCara, spriteCara, i);
    mostrar(imgojos1, spriteOjos, i);
    mostrar(imgojos2, spriteOjos, i);
    mostrar(imgnariz, spriteNariz, i);
    mostrar(imgoreja1, spriteOrejas, i);
    mostrar(imgoreja2, spriteOrejas, i);
    mostrar(imgboca, spriteBoca, i);
    NumCara = NumOjos = NumOrejas = NumBoca = NumNariz = NumFondo = NumSombrero = NumAmuleto = i;
}

// Shows the first entry of each list for the face and hair; the background, hat and amulet
// pictures are not touched.
void avatarScript::ponerPorDefecto() {
    mostrar(imgCara, spriteCara, 0);
    mostrar(imgojos1, spriteOjos, 0);
    mostrar(imgojos2, spriteOjos, 0);
    mostrar(imgnariz, spriteNariz, 0);
    mostrar(imgoreja1, spriteOrejas, 0);
    mostrar(imgoreja2, spriteOrejas, 0);
    mostrar(imgboca, spriteBoca, 0);
    mostrar(imgpelo, spritePelo, 0);
}

}  // namespace game
