/*
 * Fills the avatar editor with part buttons for a skin tone, slides its sub-panels and saves the
 * result. iniciar starts a routine that clears the old buttons, waits for the tagged avatar view
 * and makes one button per offered picture from that view's lists. The fill sets the `avatar`
 * reference when it is empty, and GrabarContinuar stores the record the view makes of its current
 * indices. Which sub-panel is open is read from the animator states; no field repeats it.
 */
#include "game/avatar/botoneraScript.h"

#include "engine/ui.h"
#include "game/avatar/BtnselecCuerpoScript.h"
#include "game/avatar/avatarScript.h"
#include "game/manager/manejadorScript.h"

namespace game {

void botoneraScript::registerOperations(engine::Operations& ops) {
    ops.add("iniciar", &botoneraScript::iniciar);
    ops.add("FuncionPanelPelo", &botoneraScript::FuncionPanelPelo);
    ops.add("FuncionPanelOjos", &botoneraScript::FuncionPanelOjos);
    ops.add("FuncionPanelOreja", &botoneraScript::FuncionPanelOreja);
    ops.add("FuncionPanelBoca", &botoneraScript::FuncionPanelBoca);
    ops.add("FuncionPanelNariz", &botoneraScript::FuncionPanelNariz);
    ops.add("FuncionPanelOrejas", &botoneraScript::FuncionPanelOrejas);
    ops.add("GrabarContinuar", &botoneraScript::GrabarContinuar);
    ops.add("crearPantallaNombre", &botoneraScript::crearPantallaNombre);
    ops.add("soundButton", &botoneraScript::soundButton);
}

void botoneraScript::start() { FuncionPanelPelo(); }

void botoneraScript::iniciar(int colorPiel) {
    // The code splits into a tone and a reset: 1 just fills for tone 2, while 3 also resets the
    // avatar to tone 2. Other codes start nothing.
    switch (colorPiel) {
        case 0: startRoutine(encontrarAvatarYCompletar(1, false)); break;
        case 1: startRoutine(encontrarAvatarYCompletar(2, false)); break;
        case 2: startRoutine(encontrarAvatarYCompletar(1, true)); break;
        case 3: startRoutine(encontrarAvatarYCompletar(2, true)); break;
        default: break;
    }
}

std::vector<engine::Vec3> botoneraScript::posicionesDeBotones(int cantidad) {
    std::vector<engine::Vec3> out;
    // x moves before it is used, so a row holds x = -315, -157, 1, 159 and 317; 317 passes 310,
    // and the sixth button starts again at -315 with y = 171.
    float x = -473, y = 310;
    for (int i = 0; i < cantidad; ++i) {
        x += 158;
        out.push_back({x, y, 0});
        if (x >= 310) {
            y -= 139;
            x = -473;
        }
    }
    return out;
}

std::vector<int> botoneraScript::indicesOfrecidos(const std::string& parteCuerpo, int quienes, int total) {
    std::vector<int> out;
    const bool compartida = parteCuerpo == parte::pelo || parteCuerpo == parte::boca;
    // Tones alternate in the unshared lists: six eye pictures give 0, 2, 4 for tone 1 and 1, 3, 5
    // for tone 2.
    const int primero = quienes == 2 ? 1 : 0;
    const int paso = compartida ? 1 : 2;
    for (int i = primero; i < total; i += paso) out.push_back(i);
    return out;
}

avatarScript* botoneraScript::elAvatar() {
    if (engine::GameObject* a = avatar.get()) return a->getOrNull<avatarScript>();
    return nullptr;
}

engine::Routine botoneraScript::encontrarAvatarYCompletar(int quienes, bool reiniciar) {
    for (engine::GameObject* b : findAllWithTag("btnSelCuerpo")) destroy(*b);
    // The view may not exist yet, as another routine fetches and builds it; this looks again at
    // 0.15 second intervals and goes on once the view is there.
    while (!avatar.get()) {
        avatar = findWithTagOrNull("avatar");
        co_await engine::wait(0.15);
    }
    avatarScript* vista = elAvatar();
    if (!vista) co_return;
    if (reiniciar) vista->CambiarColor(quienes);
    const engine::Color tinte = quienes == 2 ? kColorBotonOscuro : kColorBotonClaro;
    struct Parte {
        const char* clave;
        const std::vector<std::string>* lista;
        engine::GameObject* contenedor;
    };
    const Parte partes[] = {
        {parte::pelo, &vista->spritePelo, ParentPelo},   {parte::boca, &vista->spriteBoca, ParentBoca},
        {parte::nariz, &vista->spriteNariz, ParentNariz}, {parte::ojos, &vista->spriteOjos, ParentOjos},
        {parte::orejas, &vista->spriteOrejas, ParentOrejas},
    };
    for (const Parte& p : partes) {
        const std::vector<int> indices = indicesOfrecidos(p.clave, quienes, static_cast<int>(p.lista->size()));
        const std::vector<engine::Vec3> lugares = posicionesDeBotones(static_cast<int>(indices.size()));
        for (std::size_t k = 0; k < indices.size(); ++k) {
            engine::GameObject& boton = instantiate(botonCuerpo, p.contenedor, lugares[k], {}, {1, 1, 1});
            if (auto* img = boton.getOrNull<engine::Image>()) img->color = tinte;
            auto& script = boton.get<BtnselecCuerpoScript>();
            // The button gets the picture's index in the full list, not its place k in the panel:
            // for tone 2 the second eye button carries 3.
            script.iniciarCuadraditoConSuImagen((*p.lista)[static_cast<std::size_t>(indices[k])], indices[k], p.clave);
            script.ModificarSizeImagen();
        }
    }
}

void botoneraScript::abrirPanel(engine::Animator* elegido) {
    soundButton();
    // A panel moves only from rest: one still sliding is left alone, and choosing the panel
    // already shown leaves it open.
    for (engine::Animator* otro : {PanelPelo, PanelOjos, PanelOrejas, PanelBoca, PanelNariz})
        if (otro && otro != elegido && otro->isInState(estadoPanel::adentro)) otro->play(estadoPanel::salir);
    if (elegido && elegido->isInState(estadoPanel::afuera)) elegido->play(estadoPanel::entrar);
}

void botoneraScript::FuncionPanelPelo() { abrirPanel(PanelPelo); }
void botoneraScript::FuncionPanelOjos() { abrirPanel(PanelOjos); }
void botoneraScript::FuncionPanelOreja() { abrirPanel(PanelOrejas); }
void botoneraScript::FuncionPanelBoca() { abrirPanel(PanelBoca); }
void botoneraScript::FuncionPanelNariz() { abrirPanel(PanelNariz); }
void botoneraScript::FuncionPanelOrejas() { abrirPanel(PanelOjos); }

void botoneraScript::GrabarContinuar() {
    avatarScript* vista = elAvatar();
    // A save can come before a fill has set the reference, so the view is looked up once more;
    // without a view nothing is stored and the save button stays.
    if (!vista) {
        avatar = findWithTagOrNull("avatar");
        vista = elAvatar();
    }
    if (!vista) return;
    elManejador(*this).ActualizarAvatar(vista->registro());
    crearPantallaNombre();
    // Hiding the button keeps a second press from saving again and stacking another name panel.
    if (btnSalvar) btnSalvar->setActive(false);
    soundButton();
}

void botoneraScript::crearPantallaNombre() {
    instantiate(pantallaNombre, &find("Canvas"), {0, 0, 0}, {}, {1, 1, 0});
}

void botoneraScript::soundButton() {
    if (casetera) casetera->play(_bntSonido);
}

}  // namespace game
