/*
 * Tidies and checks what a player typed as a question with answers, then hands it to a routine on
 * the manager. The same text rules serve the button state and the send, so the button is enabled
 * only for text that would also pass the check at sending. enviando_ spans the whole exchange:
 * guardarPreguntayRespuestas sets it and preguntaEnviada clears it, which keeps a second send from
 * starting in between.
 */
#include "game/submission/GuardarPreguntaScri.h"

#include "engine/utf8.h"
#include "game/manager/manejadorScript.h"

namespace game {

// ---- text rules -----------------------------------------------------------------------------

namespace {

bool esBlanco(const std::string& c) {
    // The cast matters where char is signed: a lone byte above 0x7f would otherwise be negative
    // and pass as blank.
    return c.size() == 1 && (static_cast<unsigned char>(c[0]) <= 0x20 || c[0] == 0x7f);
}

// The letters an answer may hold besides A to Z, in both cases.
constexpr std::string_view kLetrasEspanolas[] = {"Á", "É", "Í", "Ó", "Ú", "Ü", "Ñ", "á", "é", "í", "ó", "ú", "ü", "ñ"};

}  // namespace

std::string limpiarEspacios(std::string_view texto) {
    std::string out;
    bool espacio = false;
    for (const std::string& c : engine::utf8::chars(texto)) {
        if (esBlanco(c)) {
            // A blank is only noted here and written before the next visible character. Leading
            // blanks find out empty and trailing ones are never followed by anything, so "  a   b
            // " gives "a b".
            espacio = !out.empty();
            continue;
        }
        if (espacio) out += ' ';
        espacio = false;
        out += c;
    }
    return out;
}

bool esLetraDeRespuesta(std::string_view c) {
    if (c.size() == 1) {
        const char x = c[0];
        return x == ' ' || (x >= 'A' && x <= 'Z') || (x >= 'a' && x <= 'z');
    }
    // Characters of more than one byte are compared whole with the list, so an accented letter
    // outside it, such as "à", is refused.
    for (std::string_view l : kLetrasEspanolas)
        if (c == l) return true;
    return false;
}

std::string soloLetrasDeRespuesta(std::string_view texto) {
    std::string out;
    for (const std::string& c : engine::utf8::chars(texto))
        if (esLetraDeRespuesta(c)) out += c;
    return out;
}

std::string textoDePregunta(std::string_view texto) {
    // The first tidying keeps surplus blanks from using up the 150 characters; the second removes
    // a space left at the end by the cut.
    return limpiarEspacios(engine::utf8::left(limpiarEspacios(texto), kLargoPregunta));
}

std::string textoDeRespuesta(std::string_view texto, std::size_t largo) {
    // Filtering comes first because a dropped character can leave two spaces together: "SI - NO"
    // becomes "SI  NO" and then "SI NO". A tab is dropped by the filter too, so it joins its
    // neighbours instead of becoming a space.
    const std::string letras = limpiarEspacios(soloLetrasDeRespuesta(texto));
    // Cut after tidying, and tidy again: a cut may end on a space.
    return limpiarEspacios(engine::utf8::upperSpanish(engine::utf8::left(letras, largo)));
}

// ---- the form -------------------------------------------------------------------------------

void GuardarPreguntaScri::registerOperations(engine::Operations& ops) {
    ops.add("guardarPreguntayRespuestas", &GuardarPreguntaScri::guardarPreguntayRespuestas);
    ops.add("abrir", &GuardarPreguntaScri::abrir);
    ops.add("cerrar", &GuardarPreguntaScri::cerrar);
    ops.add("cerrarNoEnviado", &GuardarPreguntaScri::cerrarNoEnviado);
}

std::array<engine::InputField*, 8> GuardarPreguntaScri::respuestas() const {
    return {respuesta1, respuesta2, respuesta3, respuesta4, respuesta5, respuesta6, respuesta7, respuesta8};
}

std::size_t GuardarPreguntaScri::largoRespuesta() const {
    // The match keyboard's limit, so every answer can be typed there.
    const manejadorScript* m = elManejadorOrNull(*this);
    // No manager, zero and a negative limit all lead to kLargoRespuesta, 16.
    const int largo = m ? m->pregunta.cantidadMaxLetra : 0;
    return largo > 0 ? static_cast<std::size_t>(largo) : kLargoRespuesta;
}

void GuardarPreguntaScri::start() {
    if (pregunta) {
        pregunta->characterLimit = static_cast<int>(kLargoPregunta);
        pregunta->onChanged = [this](const std::string&) { actualizarBoton(); };
    }
    const int largo = static_cast<int>(largoRespuesta());
    for (engine::InputField* campo : respuestas()) {
        if (!campo) continue;
        campo->characterLimit = largo;
        // Only letters and spaces go in; anything else is dropped as it is typed.
        campo->onChanged = [this, campo](const std::string& texto) {
            // Filtering a filtered text changes nothing, so if setText raises onChanged again, the
            // second pass finds both texts equal and stops there.
            const std::string letras = soloLetrasDeRespuesta(texto);
            if (letras != texto) campo->setText(letras);
            actualizarBoton();
        };
        // Text already in the field before the handler was set has to be filtered once by hand.
        campo->setText(soloLetrasDeRespuesta(campo->text()));
    }
    actualizarBoton();
}

void GuardarPreguntaScri::update() { actualizarBoton(); }

void GuardarPreguntaScri::actualizarBoton() {
    if (!botonOK) return;
    botonOK->interactable = !enviando_ && pregunta && respuesta1 && !textoDePregunta(pregunta->text()).empty() &&
                            !textoDeRespuesta(respuesta1->text(), largoRespuesta()).empty();
}

void GuardarPreguntaScri::guardarPreguntayRespuestas() {
    // Checked here as well as in the button state, since this operation is also registered by
    // name.
    if (enviando_ || !pregunta || !respuesta1) return;
    PreguntaPropia p;
    p.pregunta = textoDePregunta(pregunta->text());
    const auto campos = respuestas();
    for (std::size_t i = 0; i < campos.size(); ++i)
        if (campos[i]) p.respuestas[i] = textoDeRespuesta(campos[i]->text(), largoRespuesta());
    // Leaving before enviando_ is set keeps the form usable. Answers 2 to 8 may be empty, and each
    // keeps its own position.
    if (p.pregunta.empty() || p.respuestas[0].empty()) return;
    enviando_ = true;
    actualizarBoton();
    if (mensajeNoEnviado) mensajeNoEnviado->setActive(false);
    manejadorScript& m = elManejador(*this);
    // The routine gets its own question data, so later edits in the fields do not alter what is
    // being sent.
    m.startRoutine(m.RespuestaLeeultimoId(std::move(p), &gameObject()));
}

void GuardarPreguntaScri::preguntaEnviada(bool enviada) {
    // Cleared on success and failure alike; otherwise the button would stay off for good.
    enviando_ = false;
    if (enviada) {
        if (pregunta) pregunta->setText("");
        for (engine::InputField* campo : respuestas())
            if (campo) campo->setText("");
        abrir();
    } else if (mensajeNoEnviado) {
        mensajeNoEnviado->setActive(true);  // the fields stay as they are, to try again
    }
    actualizarBoton();
}

void GuardarPreguntaScri::abrir() {
    if (mensaje) mensaje->setActive(true);
}

void GuardarPreguntaScri::cerrar() {
    if (mensaje) mensaje->setActive(false);
}

void GuardarPreguntaScri::cerrarNoEnviado() {
    if (mensajeNoEnviado) mensajeNoEnviado->setActive(false);
}

}  // namespace game
