/*
 * Sets up the question screen through routines begun in start(): after 1.5 s a question is drawn
 * and its board is built slot by slot, while another routine lifts the loading cover. idPregunta
 * links the two steps: the board takes the answer rows that carry it, and none is built when it is
 * empty. tableroListo marks the end of the building, after which the keyboard is refreshed.
 * Suggestions work apart from this, through an index over the manager's answer list that indice()
 * renews when it no longer fits. Two free functions fill a match question's texts instead.
 */
#include "game/question/leerPreguntaScript.h"

#include <unordered_set>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/ui.h"
#include "engine/utf8.h"
#include "game/manager/manejadorScript.h"
#include "game/manager/vistas.h"
#include "game/question/btnAutoComScript.h"
#include "game/question/efectos.h"
#include "game/question/letraScript.h"
#include "game/question/valorPalabraScript.h"

namespace game {

// Scans the list from the start; for prefixes of three bytes or more it gives the same entries in
// the same order as the index.
std::vector<std::string> sugerencias(const std::vector<std::string>& lista, std::string_view prefijo,
                                     std::size_t cuantas) {
    std::vector<std::string> out;
    if (cuantas == 0) return out;
    for (const std::string& entrada : lista) {
        if (!entrada.starts_with(prefijo)) continue;
        out.push_back(entrada);
        // Only the first ones are kept: the rest of the list need not be read.
        if (out.size() == cuantas) break;
    }
    return out;
}

// Packs the first three bytes, not characters, into one number: "abc" gives 0x616263. The caller
// must ensure that there are three. The casts to unsigned char keep a byte above 127 from being
// sign-extended over the other two.
std::uint32_t IndiceDeSugerencias::clave(std::string_view s) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[0])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[2]));
}

// Stores a pointer to the list and row positions, not copies of the words, so the list must
// outlive the index and stay unchanged while it is used. Entries under three bytes are left out,
// since no prefix that buscar() accepts could match them. Rows are added in ascending order, which
// keeps the list's order within each group.
IndiceDeSugerencias::IndiceDeSugerencias(const std::vector<std::string>& lista) : lista_(&lista), tam_(lista.size()) {
    for (std::size_t i = 0; i < lista.size(); ++i)
        if (lista[i].size() >= 3) grupos_[clave(lista[i])].push_back(static_cast<std::uint32_t>(i));
}

std::vector<std::string> IndiceDeSugerencias::buscar(std::string_view prefijo, std::size_t cuantas) const {
    std::vector<std::string> out;
    // A shorter prefix has no key, so it finds nothing rather than reading past its end.
    if (!lista_ || prefijo.size() < 3 || cuantas == 0) return out;
    auto grupo = grupos_.find(clave(prefijo));
    if (grupo == grupos_.end()) return out;
    for (std::uint32_t i : grupo->second) {
        const std::string& entrada = (*lista_)[i];
        // The group shares only its first three bytes; a longer prefix such as "casa" must still
        // be told apart from "caso".
        if (!entrada.starts_with(prefijo)) continue;
        out.push_back(entrada);
        if (out.size() == cuantas) break;
    }
    return out;
}

void escribirPreguntaDePartida(const engine::Behaviour& pantalla, const std::string& pregunta) {
    pantalla.find<engine::Text>("PreguntaTxt").text = pregunta;
}

// Answer 0 goes to the object "texto0", answer 1 to "texto1" and so on, so the screen needs a slot
// for each answer.
void llenarCasillasDePartida(const engine::Behaviour& pantalla, const std::vector<net::Respuestas>& respuestas) {
    for (std::size_t r = 0; r < respuestas.size(); ++r)
        pantalla.find<valorPalabraScript>("texto" + std::to_string(r)).colocarRespuestaDePartida(respuestas[r]);
}

void leerPreguntaScript::registerOperations(engine::Operations& ops) {
    ops.add("habilitarPanelLaContinuacionDelJuego", &leerPreguntaScript::habilitarPanelLaContinuacionDelJuego);
    ops.add("DeshabilitarPanelLaContinuacionDelJuego", &leerPreguntaScript::DeshabilitarPanelLaContinuacionDelJuego);
    ops.add("autoCompletado", &leerPreguntaScript::autoCompletado);
}

void leerPreguntaScript::start() {
    // Named after the object: the manager's fields take the plain names (it has an idPregunta).
    exposeField("leerPregunta.CantidadDeRespuestas", CantidadDeRespuestas);
    exposeField("leerPregunta.idPregunta", idPregunta);
    exposeField("leerPregunta.tableroListo", tableroListo);
    if (loadingPantalla) loadingPantalla->setActive(true);
    // Made under the loading cover, so that no key press pays for it.
    indice();
    efecto(*this, "iniciaMusica");
    startRoutine(zorbaniEntraEnAccion());
    startRoutine(inicia());
}

engine::Routine leerPreguntaScript::zorbaniEntraEnAccion() {
    co_await engine::wait(3);
    engine::GameObject* canvas = findOrNull("Canvas2");
    if (!zorbani || !canvas) co_return;  // a screen without the host's template or canvas has none
    instantiate(zorbani, canvas, {-300, -45, 0}, {}, {1, 1, 1});
}

// The two routines start together: the question is drawn while the cover is still up, and the
// cover lifts half a second later without waiting for the board.
engine::Routine leerPreguntaScript::inicia() {
    co_await engine::wait(1.5);
    startRoutine(leerLaPreguntaSegunNivel());
    startRoutine(desactivar());
}

engine::Routine leerPreguntaScript::desactivar() {
    co_await engine::wait(0.5);
    if (loadingPantalla) loadingPantalla->setActive(false);
    if (soniditos) soniditos->sendMessage("iniciaNivelFuncion");
}

// Leaves idPregunta empty when nothing can be drawn, which is how leerLaPreguntaSegunNivel() knows
// to stop. From level 2 on, every question with answers is a candidate, whatever its own level.
void leerPreguntaScript::elegirPregunta() {
    manejadorScript& m = elManejador(*this);
    const std::string L = std::to_string(m.jugador.level);
    idPregunta.clear();
    ids.clear();
    const std::vector<std::string>& preguntas = m.listas.listaDePreguntas;

    // A question without answers would give an empty board that can never be won.
    std::unordered_set<std::string> conRespuestas;
    for (VistaRespuesta r : filas<VistaRespuesta>(m.listas.listaDeRespuestas)) conRespuestas.insert(r.idPregunta());
    auto reunir = [&](bool soloNivel1) {
        for (VistaPregunta p : filas<VistaPregunta>(preguntas)) {
            if (!conRespuestas.contains(p.id())) continue;
            if (soloNivel1 && p.levell() != "1") continue;
            // Despite the name, ids holds row positions in the question list; the question's own
            // id is read from the drawn row.
            ids.push_back(p.fila());
        }
    };
    // A new player (level 0) plays the first level's questions, as level 1 does.
    const bool primerNivel = L == "0" || L == "1";
    reunir(primerNivel);
    if (ids.empty() && primerNivel) {
        engine::debugLog("no hay preguntas del nivel 1: se elige entre todas");
        reunir(false);
    }
    if (ids.empty()) {
        engine::debugLog("no hay preguntas con respuestas para elegir");
        return;
    }
    // Relies on range() leaving out its upper end: with 5 candidates, k runs from 0 to 4.
    const int k = random().range(0, static_cast<int>(ids.size()));
    const VistaPregunta elegida(preguntas, ids[static_cast<std::size_t>(k)]);
    idPregunta = elegida.id();
    find<engine::Text>("PreguntaTxt").text = elegida.pregunta();
}

engine::Routine leerPreguntaScript::leerLaPreguntaSegunNivel() {
    elegirPregunta();
    if (idPregunta.empty()) co_return;  // the start text stays; no board

    if (animation) co_await engine::waitUntil([this] { return animation->currentState(0) == "Completo"; });

    std::size_t n = 0;
    // The list is fetched from the manager again at each use, because a refill during the wait
    // below would make a kept reference or count stale.
    for (std::size_t fila = 0; fila < VistaRespuesta::cuantas(elManejador(*this).listas.listaDeRespuestas); ++fila) {
        if (VistaRespuesta(elManejador(*this).listas.listaDeRespuestas, fila).idPregunta() != idPregunta) continue;
        // There is one slot per entry of bases: with 8 places, a ninth answer is logged and
        // dropped, and the board is still completed.
        if (n >= bases.size()) {
            engine::debugLog("la pregunta " + idPregunta + " tiene más respuestas que lugares en el tablero");
            break;
        }
        engine::GameObject& casilla =
            instantiate(objetoPalabra, recuadroNegro, {}, {}, {kEscalaCasilla, kEscalaCasilla, kEscalaCasilla});
        casilla.setActive(true);
        // The slot can be destroyed during the wait, so this tracked reference is tested before
        // the plain one is used again. In that case the routine ends without marking the board
        // ready.
        engine::Ref<engine::GameObject> viva(casilla);
        co_await engine::wait(0.1);
        if (!viva) co_return;
        if (auto* an = casilla.getOrNull<engine::Animator>()) an->play("Aparece");
        casilla.setWorldPosition(bases[n]->worldPosition());
        auto& v = casilla.get<valorPalabraScript>();
        // The list may have been refilled during the wait: read the row afresh.
        const std::vector<std::string>& lista = elManejador(*this).listas.listaDeRespuestas;
        if (fila >= VistaRespuesta::cuantas(lista)) break;
        const VistaRespuesta r(lista, fila);
        v.colocarPuntajeYPalabra(r.respuesta());
        if (v.imagenNumero)
            if (auto* t = v.imagenNumero->getInChildrenOrNull<engine::Text>()) t->text = std::to_string(n + 1);
        // n counts the places filled, while CantidadDeRespuestas counts only answers with readable
        // points: two readable rows followed by an unreadable one give 3 and 2.
        ++n;
        int puntos = 0;
        if (!valorLegible(r.valor(), puntos)) {
            // The slot stays on the board, filled, but is not one of the answers to find.
            engine::debugLog("puntos ilegibles en la respuesta " + r.id() + ": \"" + r.valor() + "\"");
            v.contada = false;
            break;
        }
        ++CantidadDeRespuestas;
    }
    // Set before the keyboard is refreshed, so the refresh already finds the board marked as
    // ready.
    tableroListo = true;
    if (auto* teclado = findOrNull<letraScript>("btnEnviar")) teclado->actualizarTeclado();
}

const IndiceDeSugerencias& leerPreguntaScript::indice() {
    const std::vector<std::string>& lista = elManejador(*this).listas.listaDeRespuestas;
    // Checked on each request, since positions taken from an earlier list would point at the wrong
    // rows; an index that still fits is reused.
    if (!indice_.de(lista)) indice_ = IndiceDeSugerencias(lista);
    return indice_;
}

void leerPreguntaScript::habilitarPanelLaContinuacionDelJuego() {
    if (panelVideo) panelVideo->setActive(true);
}

void leerPreguntaScript::DeshabilitarPanelLaContinuacionDelJuego() {
    if (panelVideo) panelVideo->setActive(false);
}

engine::Routine leerPreguntaScript::autoCompletado(std::string palabraIngresada) {
    // The old suggestions go even when the new word is too short, so deleting letters clears the
    // buttons.
    for (engine::GameObject* b : findAllWithTag("btnAutoCompletado")) destroy(*b);
    // Shown only past two characters; below that nothing is looked up.
    if (engine::utf8::length(palabraIngresada) > 2) {
        const auto* teclado = findOrNull<letraScript>("btnEnviar");
        // Suggestions that appear while the keyboard refuses input are shown but cannot be
        // pressed. On a screen without that keyboard they are enabled.
        const bool abierto = !teclado || teclado->entradaAbierta();
        std::vector<std::string> lista = indice().buscar(palabraIngresada);
        for (std::size_t k = 0; k < lista.size(); ++k) {
            // The buttons are stacked 55 units apart: offsets 0, 55, 110 for the first three, in
            // list order.
            engine::GameObject& b = instantiate(objetoAutoCompletado, parentAutocom, {0, 55.0f * k, 0}, {},
                                                {0.734f, 0.834f, 0.734f});
            b.setActive(true);
            if (auto* s = b.getOrNull<btnAutoComScript>(); s && s->textito) s->textito->text = lista[k];
            if (auto* boton = b.getOrNull<engine::Button>()) boton->interactable = abierto;
        }
    }
    co_await engine::nextFrame();
}

}  // namespace game
