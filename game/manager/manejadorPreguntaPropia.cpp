// The manager's operations for player-written questions: the next id, the question, its answers,
// each awaited in that order so that a failure anywhere is told to the form.
#include <limits>

#include "engine/log.h"
#include "game/manager/manejadorScript.h"
#include "game/manager/pantallas.h"
#include "net/api.h"
#include "net/reply.h"

namespace game {

namespace {

bool salioBien(const net::Request& peticion) {
    return peticion.done() && peticion.error().empty() && peticion.status() >= 200 && peticion.status() < 300;
}

// The form, if it is still there, hears how the send ended.
void avisar(const engine::Ref<engine::GameObject>& formulario, bool enviada) {
    engine::GameObject* o = formulario.get();
    if (!o) return;
    if (auto* f = o->getOrNull<formularioDePregunta>()) f->preguntaEnviada(enviada);
}

}  // namespace

engine::Routine manejadorScript::RespuestaLeeultimoId(PreguntaPropia pregunta, engine::GameObject* formulario) {
    engine::Ref<engine::GameObject> destino(formulario);
    net::Request ultimo = red().resLeeultimoIDPregunta();
    co_await engine::awaitRequest(ultimo);
    auto fila = salioBien(ultimo) ? net::firstRow<net::ListadoidPreguntas>(ultimo.text())
                                  : net::Result<net::IdPreguntita>(base::failure(ultimo.error()));
    auto id = fila ? net::parseInt(fila->id) : net::Result<int>(fila.error());
    if (!id || *id < 0 || *id == std::numeric_limits<int>::max()) {
        engine::debugLog("no se pudo leer el último id de pregunta: " +
                         (id ? std::string("fuera de rango") : id.error().message));
        avisar(destino, false);  // nothing was stored
        co_return;
    }
    startRoutine(grabarPregunta(std::to_string(*id + 1), std::move(pregunta), destino.get()));
}

engine::Routine manejadorScript::grabarPregunta(std::string idpregu, PreguntaPropia pregunta,
                                                engine::GameObject* formulario) {
    engine::Ref<engine::GameObject> destino(formulario);
    net::Request fila = red().resGrabarNuevaPregunta(idpregu, pregunta.pregunta);
    co_await engine::awaitRequest(fila);
    bool enviada = salioBien(fila);
    if (!enviada) engine::debugLog("no se pudo guardar la pregunta " + idpregu + ": " + fila.error());
    for (const std::string& respuesta : pregunta.respuestas) {
        if (!enviada) break;  // an answer goes only after everything before it was stored
        if (respuesta.empty()) continue;
        net::Request r = grabarRespuesta(idpregu, respuesta);
        co_await engine::awaitRequest(r);
        enviada = salioBien(r);
        if (!enviada) engine::debugLog("no se pudo guardar una respuesta de la pregunta " + idpregu + ": " + r.error());
    }
    avisar(destino, enviada);
}

net::Request manejadorScript::grabarRespuesta(std::string idpregu, std::string pala) {
    return red().resGrabarRespuestas(idpregu, pala);
}

}  // namespace game
