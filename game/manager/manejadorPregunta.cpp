// The manager's operations of question play: the match question and its answers, other
// players' wrong words, the counted typing of the match keyboard and the report of a wrong word.
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/ui.h"
#include "engine/utf8.h"
#include "game/manager/manejadorScript.h"
#include "net/api.h"
#include "net/reply.h"
#include "game/question/valorPalabraScript.h"

namespace game {

namespace {

void pausa(double segundos) {
    if (segundos > 0) std::this_thread::sleep_for(std::chrono::duration<double>(segundos));
}

}  // namespace

void manejadorScript::RedleerPregunta() {
    for (int intento = 1; intento <= intentosDeLectura; ++intento) {
        net::Request r = red().mostrarPregunta(partida.esAnfitrion, partida.M_nivel1, partida.M_nivel2);
        bool listo = false;
        try {
            auto fila = net::randomRow(net::read<net::ListadoPregunta>(r.text()),
                                       [this](int lo, int hi) { return random().range(lo, hi); });
            if (!fila) throw std::runtime_error(fila.error());
            pregunta.pregunta01 = fila->pregunta;
            pregunta.idPregunta = fila->id;
            find<engine::Text>("PreguntaTxt").text = pregunta.pregunta01;
            listo = true;
        } catch (const std::exception&) {
            // Guarded step: what was copied stays, and the read is made again.
        }
        if (listo) {
            recuperarRespuestas();
            return;
        }
        engine::debugLog("no hay Datos");
        if (intento < intentosDeLectura) pausa(pausaEntreIntentos);
    }
}

void manejadorScript::recuperarRespuestas() {
    for (int intento = 1; intento <= intentosDeLectura; ++intento) {
        net::Request r = red().recuperarLetras(pregunta.idPregunta);
        bool listo = false;
        try {
            auto respuestas = net::read<net::ListadoRespuesta>(r.text());
            if (!respuestas) throw std::runtime_error(respuestas.error());
            pregunta.conteoPalabras = static_cast<int>(respuestas->list.size());
            pregunta.palabraManejador.assign(respuestas->list.size(), std::string());
            for (std::size_t k = 0; k < respuestas->list.size(); ++k) {
                const net::Respuestas& fila = respuestas->list[k];
                pregunta.palabraManejador[k] = fila.palabra;
                auto& casilla = find<valorPalabraScript>("texto" + std::to_string(k));
                casilla.usada = true;
                casilla.palabra = fila.palabra;
                casilla.palabra1 = fila.palabra1;
                casilla.palabra2 = fila.palabra2;
                casilla.palabra3 = fila.palabra3;
                casilla.palabra4 = fila.palabra4;
                casilla.palabra5 = fila.palabra5;
                casilla.palabra6 = fila.palabra6;
                casilla.palabra7 = fila.palabra7;
                casilla.palabra8 = fila.palabra8;
                casilla.palabra9 = fila.palabra9;
                casilla.palabra10 = fila.palabra10;
                casilla.valor = fila.valor;
            }
            listo = true;
        } catch (const std::exception&) {
            // Guarded step: what was copied stays, and the read is made again.
        }
        if (listo) return;
        engine::debugLog("no hay Datos");
        if (intento < intentosDeLectura) pausa(pausaEntreIntentos);
    }
}

std::vector<std::string> manejadorScript::traerRespuestasIncorrectas(std::string idpreguntita) {
    std::vector<std::string> lista;
    net::Request r = red().traerRespuestasIncorrectas(idpreguntita);
    auto filas = net::read<net::ListadoRespuestaIncorrecta>(r.text());
    if (filas)
        for (const net::RespuestasIncorrectas& f : filas->list) lista.push_back(f.incorrecta);
    return lista;
}

void manejadorScript::letraPresionada(std::string g) {
    if (pregunta.contadorLetra >= pregunta.cantidadMaxLetra) return;
    ++pregunta.contadorLetra;
    find<engine::Text>("txtArmadoContenido").text += g;
}

void manejadorScript::letraBorrada() {
    if (pregunta.contadorLetra <= 0) return;
    --pregunta.contadorLetra;
    engine::utf8::popBack(find<engine::Text>("txtArmadoContenido").text);
}

void manejadorScript::guardarPalabraIncorrecta(std::string idPregunta, std::string palabraIncorrecta) {
    red().guardarPalabraIncorrecta(idPregunta, palabraIncorrecta, jugador.idPlayer);
}

}  // namespace game
