// Pieces shared by the scene builders: labels and buttons in the game's look, the templates of
// objects made at run time (the avatar view, the editor panel, a part button, the name panel,
// the host), the objects every screen may carry (the sound effects "Sonidos", the mute switch,
// the entry music, the money bar, the loading wheel and the loading cover), and what the question
// screens share (an answer slot, the strike marks, the notice of an unread match question, the
// win panel, the keyboard's layout).
//
//   1. look: colours and sizes
//   2. labels and buttons
//   3. templates
//   4. screen objects (and the parts of the question screens)
//   5. the question screens' keyboard
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace game {
class valorPalabraScript;
}

namespace scenes {

// ---- 1. look ----------------------------------------------------------------------------------

inline constexpr engine::Color kBlanco{1, 1, 1, 1};
inline constexpr engine::Color kTinta{0.13f, 0.16f, 0.22f, 1};
inline constexpr engine::Color kCrema{1.0f, 0.97f, 0.88f, 1};
inline constexpr engine::Color kApagado{0.55f, 0.55f, 0.6f, 0.7f};  // a greyed button
inline constexpr engine::Color kOscuro{0.05f, 0.06f, 0.12f, 0.72f};  // behind panels and covers
inline constexpr engine::Color kOro{0.96f, 0.83f, 0.36f, 1};         // coins and wins

// Button pictures under data/pictures/ (400 × 110, so buttons keep that shape).
namespace boton {
inline constexpr const char* verde = "boton_verde";
inline constexpr const char* azul = "boton_azul";
inline constexpr const char* naranja = "boton_naranja";
inline constexpr const char* morado = "boton_morado";
inline constexpr const char* rojo = "boton_rojo";
}  // namespace boton

// ---- 2. labels and buttons --------------------------------------------------------------------

// A label: `size` is its rectangle, `fontSize` in canvas units.
engine::GameObject& crearTexto(engine::Scene& scene, std::string name, std::string text, engine::Vec3 pos,
                               engine::Vec2 size, float fontSize, engine::Color color = kTinta,
                               engine::GameObject* parent = nullptr, bool bold = false);

// A button with a picture and a white caption in its child "txt" + name. Bind it with
// `obj.get<engine::Button>().onPress(...)`.
engine::GameObject& crearBoton(engine::Scene& scene, std::string name, std::string caption, const char* picture,
                               engine::Vec3 pos, engine::Vec2 size, float fontSize,
                               engine::GameObject* parent = nullptr);

// A full-screen background picture.
engine::GameObject& crearFondo(engine::Scene& scene, const char* picture);

// ---- 3. templates -----------------------------------------------------------------------------

// Side of the avatar view at scale 1 (the editor's size); other screens scale it down.
inline constexpr float kLadoAvatar = 440;

// The editor's "Canvas" sits left of the centre so the avatar and the panel share the wide
// screen; the name panel, made under it, moves back by this much to be centred.
inline constexpr engine::Vec3 kLienzoEditor{-330, -40, 0};

// The avatar view (avatarScript, tag "avatar"), with the editor panel as its gBotonera.
engine::Template plantillaAvatar();
// The editor panel (botoneraScript) with its tabs, sub-panels, skin-tone buttons and save.
engine::Template plantillaBotonera();
// One part button (BtnselecCuerpoScript, tag "btnSelCuerpo").
engine::Template plantillaBotonCuerpo();
// The new player's name panel: "InputField" and "btnAceptarNombre".
engine::Template plantillaPantallaNombre();
// The host (tag "zorbani") with his poses, animations and voice.
engine::Template plantillaZorbani();

// ---- 4. screen objects ------------------------------------------------------------------------

// The sound effects of a screen: the object "Sonidos" with its eight sources and clips.
engine::GameObject& crearSonidos(engine::Scene& scene);
// The mute switch: the sound icon "btnSonido" with the cross "cruz" over it.
engine::GameObject& crearInterruptorSonido(engine::Scene& scene, engine::Vec3 pos);
// A screen's entry music: `clip` after `espera` seconds, looping when asked.
engine::GameObject& crearMusicaEntrada(engine::Scene& scene, const char* clip, float espera, bool repetir);
// Adds the mute follower to an object that carries sound sources.
void conSeguidorDeSonido(engine::GameObject& obj);
// The money bar "Puntaje" (puntajeScript, tag "barraDinero") at `pos`: its count "TxtDinero" (tag
// "dinero"), its sparks, its coin sound and its animations.
engine::GameObject& crearBarraDinero(engine::Scene& scene, engine::Vec3 pos, engine::GameObject* parent = nullptr);
// A turning wheel: the picture "cargando", `lado` on a side, one turn a second.
engine::GameObject& crearRuedaCargando(engine::Scene& scene, std::string name, engine::Vec3 pos, float lado,
                                       engine::GameObject* parent = nullptr);
// A loading cover over the whole screen, night blue: the wheel `rueda` and under it the caption
// `texto` on the label `nombreTexto`, `anchoTexto` wide.
engine::GameObject& crearCubiertaDeCarga(engine::Scene& scene, std::string name, std::string rueda,
                                         std::string nombreTexto, std::string texto, float anchoTexto,
                                         engine::GameObject* parent = nullptr);
// An answer slot of the question screens on `raiz` (valorPalabraScript, tag "objetoPalabra"): the
// word and its points, the cover "imagenGris", the number "imagenNumero" reading `numero` and
// the red mark "imagenRoja", hidden.
game::valorPalabraScript& vestirCasilla(engine::Scene& scene, engine::GameObject& raiz,
                                        std::shared_ptr<engine::AnimatorController> anim, std::string numero);
// Strike mark `n` (1 to 3) of a question screen at `lugar`: its empty place "MarcaVacia" + n and
// over it the mark "Perdedor" + n (PerdedorScript, tag "perdedor") played by `anim`.
engine::GameObject& crearMarcaDeFallo(engine::Scene& scene, int n, engine::Vec3 lugar,
                                      std::shared_ptr<engine::AnimatorController> anim);
// The notice that a match's question could not be read, hidden: "aviso" + `nombre` over the
// whole screen, its box "CajaAviso" + `nombre` and the text "txtAviso" + `nombre`.
engine::GameObject& crearAvisoSinPregunta(engine::Scene& scene, const std::string& nombre);
// The win panel "PanelGanador" (ganadorScript), hidden: its three stars, the coins won, the
// player's stars, and the buttons "btnContinuarGanador" and "btnVolverGanador" (captioned
// `textoVolver`), bound to the panel's operations `continuar` and `volver`.
engine::GameObject& crearPanelGanador(engine::Scene& scene, const char* continuar, const char* volver,
                                      const char* textoVolver);

// ---- 5. the question screens' keyboard -------------------------------------------------------

// Where a key of the phone keyboard goes.
struct LugarDeTecla {
    std::string letra;  // the letter key's letter; empty on the delete, space and send keys
    engine::Vec3 lugar;
    engine::Vec2 tam;
};

// The phone keyboard right of the board on "juego3" and "RedJuego": three letter rows, the delete
// key at the end of the third, then space and send; keys 56 apart, clear of the banner.
struct Teclado {
    std::vector<LugarDeTecla> letras;  // row by row, left to right
    LugarDeTecla borrar, espacio, enviar;
};
Teclado tecladoDePregunta();

}  // namespace scenes
