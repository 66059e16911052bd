// "hazTuPregunta": the form for a player's own question: the question, eight answers, the send
// button, the thanks once it is stored or the notice when it is not, and the way back.
#include <array>
#include <string>

#include "engine/sound.h"
#include "engine/ui.h"
#include "game/sound/sonidosScript.h"
#include "game/startup/volverBtnScript.h"
#include "game/submission/GuardarPreguntaScri.h"
#include "scenes/piezas.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kTextoEnviado = "¡Gracias! Tu pregunta fue enviada y la revisaremos antes de publicarla.";
constexpr const char* kTextoNoEnviado = "No pudimos enviar tu pregunta. Inténtalo de nuevo.";

constexpr Vec2 kTamCampoPregunta{1040, 76};
constexpr Vec2 kTamCampoRespuesta{470, 62};
// With the number at x - 265 and the field at x + 10, the left column spans -575 to -40 and the
// right one -5 to 530, both inside the panel's ±590.
constexpr float kColumnaRespuesta = 285;   // answers 1–4 left, 5–8 right
constexpr float kPrimeraRespuestaY = 78;
// Fields 62 tall leave a gap of 12 between rows; the four rows sit at 78, 4, -70 and -144.
constexpr float kPasoRespuesta = 74;
constexpr Color kCortina{0.04f, 0.05f, 0.12f, 0.7f};
constexpr Color kEtiqueta{0.36f, 0.25f, 0.12f, 1};

// Returns the input field and not its object, since the form's script keeps pointers to the
// fields. It sets no character limit.
engine::InputField& crearCampo(engine::Scene& scene, std::string nombre, Vec3 lugar, Vec2 tam, std::string ayuda,
                               float letra, GameObject* padre) {
    GameObject& campo = scene.create(std::move(nombre), padre);
    campo.localPosition = lugar;
    campo.size = tam;
    campo.add<engine::Image>("campo_texto");
    auto& entrada = campo.add<engine::InputField>();
    entrada.placeholder = std::move(ayuda);
    entrada.fontSize = letra;
    return entrada;
}

// A message over the form: a curtain that takes the clicks, a panel with its text and a button.
GameObject& crearMensaje(engine::Scene& scene, const char* nombre, const char* etiqueta, const char* texto,
                         const char* nombreBoton, const char* picture) {
    // Has no parent, so it covers the canvas from its centre. The inner panel is named "Panel"
    // plus this name, and the button hangs from that panel; callers rely on both names to find the
    // button.
    GameObject& m = scene.create(nombre);
    m.size = {1280, 720};
    m.add<engine::Image>("", kCortina);
    m.add<engine::Button>();
    GameObject& panel = scene.create(std::string("Panel") + nombre, &m);
    panel.size = {720, 340};
    panel.add<engine::Image>("panel");
    crearTexto(scene, etiqueta, texto, {0, 50, 0}, {620, 170}, 38, kTinta, &panel, true);
    crearBoton(scene, nombreBoton, "Aceptar", picture, {0, -105, 0}, {260, 76}, 34, &panel);
    // Starts hidden, and its button has no handler yet; the caller binds one.
    m.setActive(false);
    return m;
}

}  // namespace

// Builds the form and connects it to one GuardarPreguntaScri, which receives pointers to the nine
// fields, the send button and the two messages. The messages are created last, once the form they
// cover is complete.
void buildHazTuPregunta(engine::Scene& scene) {
    crearFondo(scene, "fondo_menu");
    crearTexto(scene, "txtTituloPregunta", "Crea tu pregunta", {0, 318, 0}, {700, 70}, 54, kBlanco, nullptr, true);

    GameObject& panel = scene.create("PanelPregunta");
    panel.localPosition = {0, -4, 0};
    panel.size = {1180, 560};
    panel.add<engine::Image>("panel");

    // Holds only the script; the visible parts hang from the panel.
    GameObject& formulario = scene.create("Formulario");
    auto& f = formulario.add<game::GuardarPreguntaScri>();

    // The labels start where the question's field starts.
    const float izquierda = -kTamCampoPregunta.x / 2;
    // A text is placed by its centre, so half its width is added to the left edge: -520 + 150 here
    // and -520 + 330 for the wider label below. Both then start at -520, level with the question's
    // field.
    crearTexto(scene, "txtEtiquetaPregunta", "Tu pregunta", {izquierda + 150, 238, 0}, {300, 40}, 30, kEtiqueta, &panel, true)
        .get<engine::Text>()
        .align = engine::Align::Left;
    f.pregunta = &crearCampo(scene, "InputPregunta", {0, 186, 0}, kTamCampoPregunta, "Nombra algo que…", 30, &panel);
    crearTexto(scene, "txtEtiquetaRespuestas", "Respuestas (la primera no puede faltar)", {izquierda + 330, 128, 0},
               {660, 40}, 28, kEtiqueta, &panel, true)
        .get<engine::Text>()
        .align = engine::Align::Left;

    // Addresses of the script's eight separate members, so that one loop can fill them. The order
    // matters: entry i receives the field "InputRespuesta" with number i + 1.
    std::array<engine::InputField**, 8> destinos = {&f.respuesta1, &f.respuesta2, &f.respuesta3, &f.respuesta4,
                                                     &f.respuesta5, &f.respuesta6, &f.respuesta7, &f.respuesta8};
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i + 1);
        // The first four go left and the rest right, and i % 4 picks the row. For i = 5 that is
        // the right column, second row: y = 78 - 74 = 4, the field for answer 6.
        const float x = i < 4 ? -kColumnaRespuesta : kColumnaRespuesta;
        const float y = kPrimeraRespuestaY - static_cast<float>(i % 4) * kPasoRespuesta;
        crearTexto(scene, "txtNumeroRespuesta" + n, n + ".", {x - 265, y, 0}, {50, 50}, 30, kEtiqueta, &panel, true);
        *destinos[i] = &crearCampo(scene, "InputRespuesta" + n, {x + 10, y, 0}, kTamCampoRespuesta, "Respuesta " + n,
                                   30, &panel);
    }

    GameObject& ok = crearBoton(scene, "btnOK", "Enviar", boton::verde, {0, -228, 0}, {300, 80}, 38, &panel);
    // The script keeps this pointer so it can switch the button on and off as the fields change.
    f.botonOK = &ok.get<engine::Button>();
    f.botonOK->interactable = false;  // until the question and the first answer hold text
    ok.get<engine::Button>().onPress(f, "guardarPreguntayRespuestas");

    // Shown during the short wait before the level map opens.
    GameObject& cargando = crearRuedaCargando(scene, "LoadingPregunta", {0, -322, 0}, 60);
    cargando.setActive(false);

    GameObject& volver = crearBoton(scene, "btnVolver", "Volver", boton::azul, {-500, -322, 0}, {240, 70}, 34);
    auto& v = volver.add<game::volverBtnScript>();
    // The same wheel created above, which must exist before the way back is wired to it.
    v.loading = &cargando;
    volver.get<engine::Button>().onPress(v, "volverDePregunta");

    crearInterruptorSonido(scene, {590, 318, 0});

    f.mensaje = &crearMensaje(scene, "mensajeEnviado", "txtEnviado", kTextoEnviado, "btnCerrarMensajeEnviado",
                              boton::verde);
    // The lookup goes by name through the panel crearMensaje made, so a change to the message's
    // name or the button's name must be repeated here.
    f.mensaje->child("PanelmensajeEnviado").child("btnCerrarMensajeEnviado").get<engine::Button>().onPress(f, "cerrar");
    f.mensajeNoEnviado = &crearMensaje(scene, "mensajeNoEnviado", "txtNoEnviado", kTextoNoEnviado,
                                       "btnCerrarMensajeNoEnviado", boton::naranja);
    // The failure notice closes through its own operation, "cerrarNoEnviado", so the script can
    // treat it differently from the thanks.
    f.mensajeNoEnviado->child("PanelmensajeNoEnviado")
        .child("btnCerrarMensajeNoEnviado")
        .get<engine::Button>()
        .onPress(f, "cerrarNoEnviado");
}

}  // namespace scenes
