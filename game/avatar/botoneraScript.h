// The avatar editor's panel on "seleccionAvatar": part buttons in five sliding sub-panels, the
// skin-tone choice, and the save button that stores the avatar and opens the name panel.
#pragma once

#include <string>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/scene.h"
#include "engine/sound.h"

namespace game {

class avatarScript;

// Part-button tints of the two skin tones.
inline constexpr engine::Color kColorBotonClaro{218 / 255.0f, 168 / 255.0f, 162 / 255.0f, 1};
inline constexpr engine::Color kColorBotonOscuro{67 / 255.0f, 42 / 255.0f, 25 / 255.0f, 1};

// Sub-panel animator states.
namespace estadoPanel {
inline constexpr const char* adentro = "seMantieneAdentro";  // shown
inline constexpr const char* afuera = "seMantieneAfuera";    // hidden
inline constexpr const char* entrar = "entrarPanel";
inline constexpr const char* salir = "salePanel";
}  // namespace estadoPanel

class botoneraScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    // Containers that receive the part buttons (nothing uses ParentCuerpo).
    engine::GameObject* ParentCuerpo = nullptr;
    engine::GameObject* ParentPelo = nullptr;
    engine::GameObject* ParentOjos = nullptr;
    engine::GameObject* ParentNariz = nullptr;
    engine::GameObject* ParentOrejas = nullptr;
    engine::GameObject* ParentBoca = nullptr;
    engine::Template botonCuerpo;                 // one part button
    engine::Ref<engine::GameObject> avatar;       // the avatar being edited (tag "avatar" when unset)
    engine::Animator* PanelPelo = nullptr;        // the five sliding sub-panels
    engine::Animator* PanelOjos = nullptr;
    engine::Animator* PanelOrejas = nullptr;
    engine::Animator* PanelBoca = nullptr;
    engine::Animator* PanelNariz = nullptr;
    engine::Template pantallaNombre;              // the name panel of a new player
    engine::GameObject* btnSalvar = nullptr;
    engine::SoundSource* casetera = nullptr;
    std::string _bntSonido;

    void start() override;

    // Fills the panel for a skin choice: 0 light, 1 dark (as stored); 2 light and 3 dark also
    // reset the avatar to that tone (the skin-tone buttons).
    void iniciar(int colorPiel);
    void FuncionPanelPelo();
    void FuncionPanelOjos();
    void FuncionPanelOreja();
    void FuncionPanelBoca();
    void FuncionPanelNariz();
    // Does what FuncionPanelOjos does.
    void FuncionPanelOrejas();
    // Saves the avatar and opens the name panel.
    void GrabarContinuar();
    void crearPantallaNombre();
    void soundButton();

    // Where the part buttons of a fill go: x grows by 158 from -473; after a button at x >= 310
    // the row falls by 139. Exposed for the layout's tests.
    static std::vector<engine::Vec3> posicionesDeBotones(int cantidad);
    // The picture indices offered for a part and tone (1 light, 2 dark) out of `total`.
    static std::vector<int> indicesOfrecidos(const std::string& parteCuerpo, int quienes, int total);

private:
    engine::Routine encontrarAvatarYCompletar(int quienes, bool reiniciar);
    void abrirPanel(engine::Animator* elegido);
    avatarScript* elAvatar();
};

}  // namespace game
