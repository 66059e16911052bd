// The question form "hazTuPregunta": a question, eight answers and the send button. A send
// stores the question and its answers on the server in order; only when all of them were
// stored are the fields cleared and the thanks shown, otherwise a notice shows and the fields
// stay as they are.
//
//   the text rules: what a question and an answer may hold, as they are sent
//   GuardarPreguntaScri: the form
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/behaviour.h"
#include "engine/ui.h"
#include "game/manager/pantallas.h"

namespace game {

// ---- text rules -----------------------------------------------------------------------------

inline constexpr std::size_t kLargoPregunta = 150;
inline constexpr std::size_t kLargoRespuesta = 16;  // when the manager sets no cantidadMaxLetra

// Without spaces at either end, each run of spaces (or other blank and control characters)
// one space.
std::string limpiarEspacios(std::string_view texto);
// True for a character an answer may hold: a letter (accented vowels, Ü and Ñ included) or a
// space.
bool esLetraDeRespuesta(std::string_view caracter);
// The characters an answer may hold, in order; the others are left out.
std::string soloLetrasDeRespuesta(std::string_view texto);
// The question as it is sent: spaces tidied, at most kLargoPregunta characters.
std::string textoDePregunta(std::string_view texto);
// An answer as it is sent: its letters, spaces tidied, in capitals, at most `largo` characters.
std::string textoDeRespuesta(std::string_view texto, std::size_t largo);

// ---- the form -------------------------------------------------------------------------------

class GuardarPreguntaScri : public engine::Behaviour, public formularioDePregunta {
public:
    void registerOperations(engine::Operations& ops) override;

    engine::InputField* pregunta = nullptr;
    engine::InputField* respuesta1 = nullptr;
    engine::InputField* respuesta2 = nullptr;
    engine::InputField* respuesta3 = nullptr;
    engine::InputField* respuesta4 = nullptr;
    engine::InputField* respuesta5 = nullptr;
    engine::InputField* respuesta6 = nullptr;
    engine::InputField* respuesta7 = nullptr;
    engine::InputField* respuesta8 = nullptr;
    engine::GameObject* mensaje = nullptr;  // the thanks, shown once a send has been stored
    engine::Button* botonOK = nullptr;
    engine::GameObject* mensajeNoEnviado = nullptr;  // ours: the notice of a send that failed

    // Field limits from the manager's cantidadMaxLetra, the answer filters, the button state.
    void start() override;
    // The button takes a press exactly when the question and the first answer hold text and no
    // send is under way.
    void update() override;
    // Sends the question and its answers (nothing when the question or answer 1 is empty).
    void guardarPreguntayRespuestas();
    void abrir();
    void cerrar();
    void cerrarNoEnviado();

    void preguntaEnviada(bool enviada) override;

private:
    std::array<engine::InputField*, 8> respuestas() const;
    std::size_t largoRespuesta() const;
    void actualizarBoton();
    bool enviando_ = false;
};

}  // namespace game
