/*
 * Runs one answer slot, from taking its answer to opening it and paying its points. A typed word,
 * a help or the opponent ends in marcarEncontrada, which marks the slot used and lowers the hidden
 * count in leerPreguntaScript. Marking and showing are separate: usada governs matching and
 * counting, while destapada_ is set by destaparCasilla once the cover goes and stops a second
 * flip. Helps also run the win test, after the count has been lowered.
 */
#include "game/question/valorPalabraScript.h"

#include <charconv>

#include "engine/log.h"
#include "engine/ui.h"
#include "game/question/efectos.h"
#include "game/question/leerPreguntaScript.h"
#include "game/question/letraScript.h"
#include "game/question/puntajeScript.h"

namespace game {

bool valorLegible(std::string_view valor, int& puntos) {
    int v = 0;
    // The whole text has to be consumed: "12 " stops before the space and fails, as do "+5" and
    // "1000", while "007" reads as 7. On failure puntos keeps its former value.
    auto [p, ec] = std::from_chars(valor.data(), valor.data() + valor.size(), v);
    if (valor.empty() || ec != std::errc() || p != valor.data() + valor.size() || v < 0 || v > 999) return false;
    puntos = v;
    return true;
}

void valorPalabraScript::registerOperations(engine::Operations& ops) {
    ops.add("acertadoyMostrarRespuesta", &valorPalabraScript::acertadoyMostrarRespuesta);
    ops.add("acertadoyMostrarRespuestaDesdeAyuda", &valorPalabraScript::acertadoyMostrarRespuestaDesdeAyuda);
    ops.add("acertadoyMostrarRespuestaDesdeElOponente", &valorPalabraScript::acertadoyMostrarRespuestaDesdeElOponente);
    ops.add("verificaSiGana", &valorPalabraScript::verificaSiGana);
    ops.add("LoDanioBomba", &valorPalabraScript::LoDanioBomba);
    ops.add("LoAdivinaAds", &valorPalabraScript::LoAdivinaAds);
    ops.add("LoDanioConTijeras", &valorPalabraScript::LoDanioConTijeras);
    ops.add("animationGo", &valorPalabraScript::animationGo);
    ops.add("mostrarValor", &valorPalabraScript::mostrarValor);
    ops.add("sonidoLeGolpean", &valorPalabraScript::sonidoLeGolpean);
    ops.add("destaparCasilla", &valorPalabraScript::destaparCasilla);
}

void valorPalabraScript::start() {
    if (!an) an = gameObject().getOrNull<engine::Animator>();
}

void valorPalabraScript::colocarPuntajeYPalabra(const net::Respuestas& respuesta) {
    palabra = respuesta.palabra;
    valor = respuesta.valor;
    // Every form goes in, empty ones too: a filled slot always has eleven.
    for (const std::string* f : {&respuesta.palabra, &respuesta.palabra1, &respuesta.palabra2, &respuesta.palabra3,
                                 &respuesta.palabra4, &respuesta.palabra5, &respuesta.palabra6, &respuesta.palabra7,
                                 &respuesta.palabra8, &respuesta.palabra9, &respuesta.palabra10})
        Palabras.push_back(*f);
    if (txtPalabra) txtPalabra->get<engine::Text>().text = palabra;
    if (txtPuntaje) txtPuntaje->get<engine::Text>().text = valor;
}

void valorPalabraScript::colocarRespuestaDePartida(const net::Respuestas& respuesta) {
    // Used from the outset, so marcarEncontrada returns at once for such a slot and the hidden
    // count is not touched. The forms go to palabra1 to palabra10, not to Palabras, which
    // verificarSiExistePalabra searches.
    usada = true;
    palabra = respuesta.palabra;
    palabra1 = respuesta.palabra1;
    palabra2 = respuesta.palabra2;
    palabra3 = respuesta.palabra3;
    palabra4 = respuesta.palabra4;
    palabra5 = respuesta.palabra5;
    palabra6 = respuesta.palabra6;
    palabra7 = respuesta.palabra7;
    palabra8 = respuesta.palabra8;
    palabra9 = respuesta.palabra9;
    palabra10 = respuesta.palabra10;
    valor = respuesta.valor;
}

// Unused alternatives are stored as empty strings, so an empty xx matches them; callers have to
// rule out empty input first.
bool valorPalabraScript::verificarSiExistePalabra(std::string_view xx) const {
    // Exact: case, accents and spaces all count; nothing is trimmed.
    for (const std::string& forma : Palabras)
        if (forma == xx) return true;
    return false;
}

void valorPalabraScript::marcarEncontrada() {
    // A bomb and a typed word can both reach one slot: only the first counts.
    if (usada) return;
    // Set before the checks below, so a slot that was never counted still drops out of matching.
    usada = true;
    if (!contada) return;
    auto* lp = findOrNull<leerPreguntaScript>("leerPregunta");
    if (!lp) return;
    if (lp->CantidadDeRespuestas <= 0) {
        engine::debugLog("CantidadDeRespuestas bajaría de 0 (\"" + palabra + "\")");
        return;
    }
    --lp->CantidadDeRespuestas;
}

void valorPalabraScript::playOwn(std::string_view state) {
    // Plays on this object's own animator; an may have been set to a different one, since start()
    // fills it only when it is null.
    if (auto* own = gameObject().getOrNull<engine::Animator>()) own->play(state);
}

void valorPalabraScript::acertadoyMostrarRespuesta() { marcarEncontrada(); }

void valorPalabraScript::acertadoyMostrarRespuestaDesdeAyuda() {
    marcarEncontrada();
    efecto(*this, "ruiditoGanar");
    // An already opened slot stays open rather than flipping again.
    if (!destapada_) playOwn("RevelaPalabra");
}

void valorPalabraScript::acertadoyMostrarRespuestaDesdeElOponente() {
    // Tested here as well as in marcarEncontrada, because a slot that is already used must not
    // turn red or be credited to the opponent.
    if (usada) return;
    descubiertaPorOponente = true;
    if (imagenRoja) imagenRoja->setActive(true);
    marcarEncontrada();
}

void valorPalabraScript::verificaSiGana() {
    auto* lp = findOrNull<leerPreguntaScript>("leerPregunta");
    auto* teclado = findOrNull<letraScript>("btnEnviar");
    // Passes on the count as it stands, so the slot has to be marked found before this runs, as
    // abrirDesdeAyuda does.
    if (lp && teclado) teclado->verificarSiGano(lp->CantidadDeRespuestas);
}

void valorPalabraScript::golpeDeBomba() {
    if (an) an->play("AtacadoPorBomba");
}

void valorPalabraScript::abrirDesdeAyuda() {
    acertadoyMostrarRespuestaDesdeAyuda();
    verificaSiGana();
}

engine::Routine valorPalabraScript::LoDanioBomba() {
    golpeDeBomba();
    co_await engine::wait(0.3);
    abrirDesdeAyuda();
}

engine::Routine valorPalabraScript::LoAdivinaAds() {
    golpeDeBomba();
    co_await engine::wait(0.3);
    abrirDesdeAyuda();
}

void valorPalabraScript::LoDanioConTijeras() {
    // With danioConTijera at 2, the first cut leaves 1 and shows imagesDaniadas[1], the second
    // leaves 0 and shows imagesDaniadas[0], and the third opens the slot. A cut without a matching
    // picture still counts but leaves the cover as it was.
    if (danioConTijera <= 0) {
        abrirDesdeAyuda();
        return;
    }
    --danioConTijera;
    if (imagenGris && static_cast<std::size_t>(danioConTijera) < imagesDaniadas.size())
        imagenGris->get<engine::Image>().picture = imagesDaniadas[static_cast<std::size_t>(danioConTijera)];
}

void valorPalabraScript::animationGo() {
    if (mostrarUnaVez) return;
    mostrarUnaVez = true;
    startRoutine(golpeaYRevela());
}

engine::Routine valorPalabraScript::golpeaYRevela() {
    sonidoLeGolpean();
    // Four hits of 0.08 s and the short pause below take about 0.33 s, long enough for a help to
    // open the slot, hence the fresh look at destapada_ and the animator state afterwards.
    for (int i = 0; i < 4; ++i) {
        playOwn("esGolpeadaPorPalabras");
        co_await engine::wait(0.08);
    }
    co_await engine::wait(0.005);
    auto* own = gameObject().getOrNull<engine::Animator>();
    if (destapada_ || (own && own->isInState("palabraRevelada"))) {
        // Opened by a help meanwhile: it stays open.
        if (own) own->play("palabraRevelada");
        co_return;
    }
    engine::debugLog("se ejecuta animacioooon");
    efecto(*this, "ruiditoGanar");
    playOwn("RevelaPalabra");
}

void valorPalabraScript::mostrarValor() {
    if (imagenNumero) imagenNumero->setActive(false);
    // The label takes the text as it came, even when it is unreadable; only a value that
    // valorLegible accepts reaches the money bar.
    if (txtPuntaje) txtPuntaje->get<engine::Text>().text = valor;
    int puntos = 0;
    if (!valorLegible(valor, puntos)) return;
    if (auto* barra = findOrNull<puntajeScript>("Puntaje")) barra->colocarPuntaje(puntos);
}

void valorPalabraScript::sonidoLeGolpean() {
    if (casetera1 && !seVaDestruyendoSound.empty()) casetera1->play(seVaDestruyendoSound);
}

void valorPalabraScript::destaparCasilla() {
    // Read by golpeaYRevela and acertadoyMostrarRespuestaDesdeAyuda, which then leave the reveal
    // animation alone.
    destapada_ = true;
    if (imagenGris) imagenGris->setActive(false);
    if (imagenNumero) imagenNumero->setActive(false);
}

}  // namespace game
