// The avatar view: a face built from part pictures (face, hair, eyes, ears, nose, mouth, and the
// background, hat and amulet the editor does not offer). Made from the avatar template by
// manejadorScript::leerDatosDelAvatar wherever an avatar is drawn; the editor's copy carries
// the tag "avatar".
#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/manager/pantallas.h"
#include "net/wire.h"

namespace game {

class avatarScript : public engine::Behaviour, public vistaDeAvatar {
public:
    void registerOperations(engine::Operations& ops) override;

    std::string idPlayerParaIdentificarObjeto;  // kept on the view; nothing reads it
    bool ponerTeclado = false;                  // kept on the view; nothing reads it

    // Picture lists, one per part (names under data/pictures/). For eyes, nose and ears even
    // indices are the light skin tone and odd ones the dark; hair and mouths are shared.
    std::vector<std::string> spriteCara;
    std::vector<std::string> spritePelo;
    std::vector<std::string> spriteOjos;
    std::vector<std::string> spriteOrejas;
    std::vector<std::string> spriteNariz;
    std::vector<std::string> spriteBoca;
    std::vector<std::string> spriteFondo;
    std::vector<std::string> spriteSombrero;
    std::vector<std::string> spriteAmuleto;

    // The images; the two eyes always show one picture, and so do the two ears.
    engine::Image* imgCara = nullptr;
    engine::Image* imgoreja1 = nullptr;
    engine::Image* imgoreja2 = nullptr;
    engine::Image* imgojos1 = nullptr;
    engine::Image* imgojos2 = nullptr;
    engine::Image* imgnariz = nullptr;
    engine::Image* imgboca = nullptr;
    engine::Image* imgpelo = nullptr;
    engine::Image* imgFondo = nullptr;
    engine::Image* imgSombrero = nullptr;
    engine::Image* imgAmuleto = nullptr;

    // Current indices.
    int NumCara = 0;
    int NumPelo = 0;
    int NumOjos = 0;
    int NumOrejas = 0;
    int NumBoca = 0;
    int NumNariz = 0;
    int NumFondo = 0;
    int NumSombrero = 0;
    int NumAmuleto = 0;

    // The editor panel's template.
    engine::Template gBotonera;

    // Shows a stored record (its parts in decimal) and, with `botonera`, opens the editor panel.
    void ponerValoresDesdeBase(const net::Avatar& avatar, bool botonera) override;
    // The avatar as the server keeps it, from the current indices: the record the editor saves.
    // Background, hat and amulet go as 0, as this program always writes them; no player id.
    net::Avatar registro() const;
    // Shows picture `valor` for one part ("cara", "ojos", ...) and remembers the index.
    void setParteDelCuerpo(std::string parteCuerpo, int valor);
    // Resets the face parts to a skin tone (1 light, 2 dark); the hair stays.
    void CambiarColor(int colorPiel);
    // Shows entry 0 for face, eyes, nose, ears, mouth and hair; the indices stay.
    void ponerPorDefecto();

private:
    static bool mostrar(engine::Image* img, const std::vector<std::string>& lista, int i);
};

// The part keys and their indices as the server record and the editor use them.
namespace parte {
inline constexpr const char* cara = "cara";
inline constexpr const char* ojos = "ojos";
inline constexpr const char* nariz = "nariz";
inline constexpr const char* orejas = "orejas";
inline constexpr const char* boca = "boca";
inline constexpr const char* pelo = "pelo";
inline constexpr const char* fondo = "fondo";
inline constexpr const char* sombrero = "sombrero";
inline constexpr const char* amuleto = "amuleto";
}  // namespace parte

}  // namespace game
