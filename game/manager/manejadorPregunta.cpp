// The manager's operations of question play: the match question and its answers, other
// players' wrong words, the counted typing of the match keyboard and the report of a wrong word.
#include "engine/log.h"
#include "engine/random.h"
#include "game/manager/manejadorScript.h"
#include "game/manager/pantallas.h"
#include "net/api.h"
#include "net/reply.h"

namespace game {

// Picks a random question for the match from the side and the two levels, then loads its answers,
// and hands both to the screen if there is one. Each of the two steps has its own set of
// intentosDeLectura tries, with a pause between tries but none after the last; when they run out,
// the routine ends with a log line and the screen is not told. The question's id must be stored
// before recuperarRespuestas runs, since that is where it takes the id from. The typing counter is
// separate state, kept between zero and its maximum.
engine::Routine manejadorScript::RedleerPregunta(pantallaDePartida* pantalla) {
    for (int intento = 1; intento <= intentosDeLectura; ++intento) {
        net::Request r = red().mostrarPregunta(partida.esAnfitrion, partida.M_nivel1, partida.M_nivel2);
        auto fila = net::randomRow(net::read<net::ListadoPregunta>(r.text()),
                                   [this](int lo, int hi) { return random().range(lo, hi); });
        if (fila) {
            pregunta.pregunta01 = fila->pregunta;
            pregunta.idPregunta = fila->id;
            if (pantalla) pantalla->mostrarPreguntaDePartida(pregunta.pregunta01);
            co_await recuperarRespuestas(pantalla);
            co_return;
        }
        engine::debugLog("no hay Datos");
        if (intento < intentosDeLectura) co_await engine::wait(pausaEntreIntentos);
    }
}

engine::Routine manejadorScript::recuperarRespuestas(pantallaDePartida* pantalla) {
    for (int intento = 1; intento <= intentosDeLectura; ++intento) {
        net::Request r = red().recuperarLetras(pregunta.idPregunta);
        auto respuestas = net::read<net::ListadoRespuesta>(r.text());
        // A question without answers gives no board to play: a failed read like any other.
        if (respuestas && !respuestas->list.empty()) {
            // verificarConteo compares the correct answers with this number, so it must match the
            // answers given to the screen. Count and words change only on a good read; a failed
            // one leaves the previous question's values.
            pregunta.conteoPalabras = static_cast<int>(respuestas->list.size());
            pregunta.palabraManejador.clear();
            for (const net::Respuestas& fila : respuestas->list) pregunta.palabraManejador.push_back(fila.palabra);
            if (pantalla) pantalla->colocarRespuestasDePartida(respuestas->list);
            co_return;
        }
        engine::debugLog("no hay Datos");
        if (intento < intentosDeLectura) co_await engine::wait(pausaEntreIntentos);
    }
}

// An empty list can mean that there are no wrong words or that the read failed; the caller cannot
// tell which.
std::vector<std::string> manejadorScript::traerRespuestasIncorrectas(std::string idpreguntita) {
    std::vector<std::string> lista;
    net::Request r = red().traerRespuestasIncorrectas(idpreguntita);
    auto filas = net::read<net::ListadoRespuestaIncorrecta>(r.text());
    if (filas)
        for (const net::RespuestasIncorrectas& f : filas->list) lista.push_back(f.incorrecta);
    return lista;
}

bool manejadorScript::letraPresionada() {
    // At the limit the count stays and the caller gets false: with a maximum of 8, the eighth
    // letter returns true and the ninth false.
    if (pregunta.contadorLetra >= pregunta.cantidadMaxLetra) return false;
    ++pregunta.contadorLetra;
    return true;
}

bool manejadorScript::letraBorrada() {
    // Keeps the count from going below zero, which would let more letters in than the maximum.
    if (pregunta.contadorLetra <= 0) return false;
    --pregunta.contadorLetra;
    return true;
}

void manejadorScript::guardarPalabraIncorrecta(std::string idPregunta, std::string palabraIncorrecta) {
    red().guardarPalabraIncorrecta(idPregunta, palabraIncorrecta, jugador.idPlayer);
}

}  // namespace game
