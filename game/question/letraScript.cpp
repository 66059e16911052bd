/*
 * Turns key presses into a typed word, judges it against the board's slots and carries out the
 * result. Letters gather in the label "txtArmadoContenido"; a send copies that text into
 * palabraIngresada, and enter2 or enterDesdeOponente offers it to the objects tagged
 * "objetoPalabra". A hit opens slots and, once no answer is hidden, ends the level as a win or,
 * for the opponent, a loss. A miss adds a strike, and the player's first two also call the
 * opponent's turn. Both endings set terminado_ before refreshing the keyboard, because the refresh
 * reads it.
 */
#include "game/question/letraScript.h"

#include "engine/animator.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/utf8.h"
#include "game/helps/ayudas.h"
#include "game/manager/manejadorScript.h"
#include "game/opponent/multiplayerScript.h"
#include "game/question/contenedorLetritasDesScript.h"
#include "game/question/efectos.h"
#include "game/question/ganadorScript.h"
#include "game/question/leerPreguntaScript.h"
#include "game/question/puntajeScript.h"
#include "game/question/valorPalabraScript.h"

namespace game {

engine::Text& etiquetaPalabra(const engine::Behaviour& quien) {
    return quien.find<engine::Text>("txtArmadoContenido");
}

// The label grows only when the manager's letraPresionada answers true; a press it turns down adds
// no letter.
void escribirLetraContada(const engine::Behaviour& tecla, const std::string& letra) {
    if (elManejador(tecla).letraPresionada()) etiquetaPalabra(tecla).text += letra;
}

void borrarLetraContada(const engine::Behaviour& tecla) {
    if (elManejador(tecla).letraBorrada()) engine::utf8::popBack(etiquetaPalabra(tecla).text);
}

void letraScript::registerOperations(engine::Operations& ops) {
    ops.add("presionoLetra", &letraScript::presionoLetra);
    ops.add("borrarLetra", &letraScript::borrarLetra);
    ops.add("letraBorrada", &letraScript::letraBorrada);
    ops.add("sonidoPresionaLetra", &letraScript::sonidoPresionaLetra);
    ops.add("enterDesdeTeclado", &letraScript::enterDesdeTeclado);
    ops.add("enterayuda", &letraScript::enterayuda);
    ops.add("enter2", &letraScript::enter2);
    ops.add("enterOponente", &letraScript::enterOponente);
    ops.add("enterDesdeOponente", &letraScript::enterDesdeOponente);
    ops.add("turnoDelOponente", &letraScript::turnoDelOponente);
    ops.add("AnimaZorbaniContento", &letraScript::AnimaZorbaniContento);
    ops.add("AnimaZorbaniTriste", &letraScript::AnimaZorbaniTriste);
    ops.add("palabraIncorrecta", &letraScript::palabraIncorrecta);
    ops.add("pierdeUnaVida", &letraScript::pierdeUnaVida);
    ops.add("perdioAnimation", &letraScript::perdioAnimation);
    ops.add("verificarSiGano", &letraScript::verificarSiGano);
    ops.add("Ganaste", &letraScript::Ganaste);
    ops.add("palabraIncorrectaDelOponente", &letraScript::palabraIncorrectaDelOponente);
    ops.add("verificarSiGanaOponente", &letraScript::verificarSiGanaOponente);
}

void letraScript::start() {
    if (letraTxt) letraTxt->get<engine::Text>().text = letra;
    // Only the send button's copy goes further. If the keys' copies also listened to the physical
    // keyboard, one press would be handled many times.
    if (!esEnter) return;
    palabraIngresada = "";
    for (engine::GameObject* x : {x1, x2, x3, x_opo1, x_opo2, x_opo3})
        if (x) x->setActive(false);
    // Named after the object: the manager's fields take the plain names.
    exposeField("btnEnviar.palabrasIncorrectas", palabrasIncorrectas);
    exposeField("btnEnviar.palabrasIncorrectas_opo", palabrasIncorrectas_opo);
    exposeField("btnEnviar.oponentePerdio", oponentePerdio);
    onKeyPressed([this](const engine::KeyPress& k) { teclaFisica(k); });
    // Gives the buttons their state from the board at once, so they stay locked while tableroListo
    // is false.
    actualizarTeclado();
}

// ---- 1. keys ------------------------------------------------------------------------------

void letraScript::teclaFisica(const engine::KeyPress& k) {
    // Text meant for an input field would otherwise be typed into the guess as well.
    if (k.toInputField) return;
    // The window's keys press the on-screen ones, so they obey the same locks.
    std::string nombre;
    switch (k.kind) {
        case engine::KeyPress::Enter: nombre = "btnEnviar"; break;
        case engine::KeyPress::Backspace: nombre = "TeclaBorrar"; break;
        case engine::KeyPress::Character:
            // Keys are found by object name with the letter in upper case: "a" presses "TeclaA", a
            // space presses "TeclaEspacio".
            nombre = k.text == " " ? "TeclaEspacio" : "Tecla" + engine::utf8::upperSpanish(k.text);
            break;
    }
    // A character without an on-screen key finds no button and is dropped.
    if (auto* boton = findOrNull<engine::Button>(nombre)) boton->press();
}

void letraScript::presionoLetra() {
    startRoutine(sonidoTecla());
    startRoutine(escribir(letra));
}

engine::Routine letraScript::sonidoTecla() {
    co_await engine::wait(0.01);
    efecto(*this, "presionaBotoncito");
}

// The text is taken by value because the routine resumes after its caller has returned.
engine::Routine letraScript::escribir(std::string l) {
    // A word never starts with a space.
    if (l == " " && etiquetaPalabra(*this).text.empty()) co_return;
    co_await engine::wait(0.01);
    engine::Text& etiqueta = etiquetaPalabra(*this);
    etiqueta.text += l;
    // The label is the source of the word. Each key has its own palabraIngresada, which holds the
    // whole text only as of that key's last press.
    palabraIngresada = etiqueta.text;
    sugerir(palabraIngresada);
}

void letraScript::sugerir(const std::string& texto) {
    auto* lp = LeerPregunta ? LeerPregunta->getOrNull<leerPreguntaScript>()
                            : findOrNull<leerPreguntaScript>("leerPregunta");
    // Started on the question controller, so the routine belongs to that object and not to the
    // key. Without a controller there are simply no suggestions.
    if (lp) lp->startRoutine(lp->autoCompletado(texto));
}

void letraScript::borrarLetra() {
    efecto(*this, "presionaBotoncito");
    letraBorrada();
    // The delete key never sets its own palabraIngresada, so every suggestion goes.
    sugerir(palabraIngresada);
}

void letraScript::letraBorrada() {
    engine::Text& etiqueta = etiquetaPalabra(*this);
    // A letter such as ñ takes more than one byte in UTF-8, so the text is shortened through the
    // utf8 helper and not by one byte.
    if (!etiqueta.text.empty()) engine::utf8::popBack(etiqueta.text);
}

void letraScript::sonidoPresionaLetra() { efecto(*this, "presionaBotoncito"); }

void letraScript::enterDesdeTeclado() {
    // Must come before enter2, which judges palabraIngresada and not the label: the keys stored
    // the word in their own copies, not in this one.
    palabraIngresada = etiquetaPalabra(*this).text;
    sonidoPresionaLetra();
    enter2(false);
}

void letraScript::enterayuda(int) {
    // The argument plays no part: the word judged is whatever the label holds at this moment.
    palabraIngresada = etiquetaPalabra(*this).text;
    enter2(true);
}

void letraScript::enterOponente() {
    palabraIngresada = etiquetaPalabra(*this).text;
    sonidoPresionaLetra();
    enterDesdeOponente(false);
}

// ---- 2. judging ---------------------------------------------------------------------------

void letraScript::enter2(bool desdeAyuda) {
    // An empty word, or one sent after the end, costs no strike; only the suggestions are
    // refreshed.
    if (!palabraIngresada.empty() && !terminado_) {
        // Locks the send button until the verdict is in. entradaAbierta does not look at this
        // flag, so the other keys do not depend on it.
        juzgando_ = true;
        actualizarTeclado();
        auto* contenedor = findOrNull<contenedorLetritasDesScript>("ContenedorLetritas");
        bool acerto = false;
        bool yaEncontrada = false;
        for (engine::GameObject* o : findAllWithTag("objetoPalabra")) {
            auto* v = o->getOrNull<valorPalabraScript>();
            if (!v || !v->verificarSiExistePalabra(palabraIngresada)) continue;
            // The search goes on after a used slot, since another may accept the same text. With
            // one used and one free match, the free one opens and no strike falls; with only the
            // used one, acerto stays false.
            if (v->usada) {
                yaEncontrada = true;
                continue;
            }
            acerto = true;
            if (desdeAyuda) {
                engine::debugLog("ayuda abre palabra");
                v->acertadoyMostrarRespuestaDesdeAyuda();
            } else {
                v->acertadoyMostrarRespuesta();
            }
            // Each slot that the word opens gets its own flight of letters; without the container
            // the slots open with no flight.
            if (contenedor) contenedor->startRoutine(contenedor->creadorDePalabrasAnimacionHacia(v));
        }
        if (acerto) {
            // Read after the loop, when every slot that accepts the word has been told to open;
            // reading it earlier could miss some of them.
            const int quedan = leer().CantidadDeRespuestas;
            AnimaZorbaniContento();
            if (quedan == 0) Ganaste();
        } else {
            // A found answer typed again is a strike, but it is no wrong word: the simulated
            // opponent replays wrong words, and this one is right.
            if (!yaEncontrada)
                elManejador(*this).guardarPalabraIncorrecta(leer().idPregunta,
                                                           palabraIngresada);
            palabraIncorrecta();
        }
        // Emptied whatever the verdict, because the opponent types into this same label and
        // leftover letters would join its word.
        etiquetaPalabra(*this).text.clear();
        palabraIngresada = "";
        juzgando_ = false;
        // The verdict may have ended the level or started the opponent's turn, so the keys are
        // worked out afresh instead of simply reopened.
        actualizarTeclado();
    }
    sugerir(palabraIngresada);
}

void letraScript::enterDesdeOponente(bool desdeAyuda) {
    // Leaves before the label is cleared and without a strike.
    if (palabraIngresada.empty()) return;
    if (!terminado_) {
        juzgando_ = true;
        actualizarTeclado();
        auto* contenedor = findOrNull<contenedorLetritasDesScript>("ContenedorLetritas");
        bool acerto = false;
        for (engine::GameObject* o : findAllWithTag("objetoPalabra")) {
            auto* v = o->getOrNull<valorPalabraScript>();
            // Used slots are passed over, so a word found earlier is a miss for the opponent
            // unless a free slot accepts it too. Unlike in enter2, a miss is not saved with the
            // manager.
            if (!v || v->usada || !v->verificarSiExistePalabra(palabraIngresada)) continue;
            acerto = true;
            if (desdeAyuda) {
                engine::debugLog("ayuda abre palabra");
                v->acertadoyMostrarRespuestaDesdeAyuda();
            } else {
                v->acertadoyMostrarRespuestaDesdeElOponente();
            }
            if (contenedor) contenedor->startRoutine(contenedor->creadorDePalabrasAnimacionHacia(v));
        }
        if (acerto) verificarSiGanaOponente(leer().CantidadDeRespuestas);
        else palabraIncorrectaDelOponente();
        juzgando_ = false;
        actualizarTeclado();
    }
    // Also done when the level has ended and the word went unjudged, so no half-finished text
    // stays on the screen.
    etiquetaPalabra(*this).text.clear();
    palabraIngresada = "";
}

void letraScript::turnoDelOponente() {
    // The simulated opponent is the object "Multiplayer"; a screen without it has no opponent.
    engine::GameObject* rival = findOrNull("Multiplayer");
    if (!rival) return;
    engine::guarded("turnoDelOponente", [rival] { rival->sendMessage("turnoDelOponente"); });
}

void letraScript::terminarOponente() {
    if (auto* rival = findOrNull<multiplayerScript>("Multiplayer")) rival->terminarTurnos();
}

void letraScript::AnimaZorbaniContento() {
    if (engine::GameObject* z = findWithTagOrNull("zorbani")) z->sendMessage("zorbaniContento");
}

void letraScript::AnimaZorbaniTriste() {
    if (engine::GameObject* z = findWithTagOrNull("zorbani")) z->sendMessage("zorbaniTriste");
}

leerPreguntaScript& letraScript::leer() const {
    // Judging cannot do without the controller, so these lookups are the ones without OrNull.
    // entradaAbierta and actualizarTeclado use the OrNull forms and take a missing controller as a
    // board that is not ready.
    if (LeerPregunta) return LeerPregunta->get<leerPreguntaScript>();
    return find<leerPreguntaScript>("leerPregunta");
}

bool letraScript::entradaAbierta() const {
    const auto* lp = LeerPregunta ? LeerPregunta->getOrNull<leerPreguntaScript>()
                                  : findOrNull<leerPreguntaScript>("leerPregunta");
    // The opponent types into the player's own label: while its turn runs, the player's
    // letters would join its word.
    const auto* rival = findOrNull<multiplayerScript>("Multiplayer");
    return lp && lp->tableroListo && !terminado_ && !(rival && rival->turnoEnCurso());
}

void letraScript::actualizarTeclado() {
    // Call this on the send button's copy: terminado_ and juzgando_ belong to each copy, and a
    // key's own would not know that the level has ended.
    const bool abierto = entradaAbierta();
    for (engine::GameObject* t : findAllWithTag("tecla"))
        if (auto* b = t->getOrNull<engine::Button>()) b->interactable = abierto;
    for (engine::GameObject* s : findAllWithTag("btnAutoCompletado"))
        if (auto* b = s->getOrNull<engine::Button>()) b->interactable = abierto;
    if (Enter) Enter->interactable = abierto && !juzgando_;
    const auto* lp = LeerPregunta ? LeerPregunta->getOrNull<leerPreguntaScript>()
                                  : findOrNull<leerPreguntaScript>("leerPregunta");
    // The helps get the board and the ending separately, since a closed keyboard alone does not
    // tell which of the reasons closed it.
    ajustarAyudas(*this, abierto, lp && lp->tableroListo, terminado_);
}

void letraScript::reanudarJuego() {
    // Cleared before the refresh, which would otherwise keep the keys locked. With the count back
    // at 0, the next miss is strike 1 again.
    terminado_ = false;
    palabrasIncorrectas = 0;
    actualizarTeclado();
}

// ---- 3. strikes, win and loss -------------------------------------------------------------

void letraScript::mostrarMarca(engine::GameObject* marca) {
    if (!marca) return;
    marca->setActive(true);
    if (auto* an = marca->getOrNull<engine::Animator>()) an->play("xAparece");
}

void letraScript::palabraIncorrecta() {
    ++palabrasIncorrectas;
    // Strikes 1 and 2 show their mark and call the opponent's turn; strike 3 shows x3 and loses
    // the level. A fourth miss would be counted but do nothing more.
    if (palabrasIncorrectas < 1 || palabrasIncorrectas > 3) return;
    mostrarMarca(palabrasIncorrectas == 1 ? x1 : palabrasIncorrectas == 2 ? x2 : x3);
    efecto(*this, "ruiditoPerder");
    pierdeUnaVida();
    if (palabrasIncorrectas < 3) turnoDelOponente();
    else perdioAnimation();
}

void letraScript::pierdeUnaVida() {
    AnimaZorbaniTriste();
    if (auto* fondo = findOrNull<engine::Animator>("ImagenDeFondo")) fondo->play("animation");
}

void letraScript::perdioAnimation() {
    // The screen ends once: a clock running out after the third strike changes nothing.
    if (terminado_) return;
    // Set first, so that the refresh locks the keys even while an opponent's turn is still under
    // way.
    terminado_ = true;
    actualizarTeclado();
    terminarOponente();
    engine::debugLog("PerdisteEeee!");
    if (_panelPerdedor) {
        _panelPerdedor->setActive(true);
        if (auto* an = _panelPerdedor->getOrNull<engine::Animator>()) an->play("aparece");
    }
    efecto(*this, "perdiooPartida");
}

void letraScript::verificarSiGano(int ncantidad) {
    AnimaZorbaniContento();
    if (ncantidad == 0) Ganaste();
}

void letraScript::Ganaste() {
    if (terminado_) return;
    terminado_ = true;
    actualizarTeclado();
    terminarOponente();
    manejadorScript& m = elManejador(*this);
    m.pregunta.contadorLetra = 0;
    m.pregunta.conteoPalabras = 0;
    m.pregunta.conteoCorrecto = 0;
    m.pregunta.conteoIncorrecto = 0;
    // Points won during play are added to the bar alone. If the manager holds 100 and the bar 120,
    // this line is what keeps the 20; without a bar the manager's figure stays.
    if (auto* barra = findOrNull<puntajeScript>("Puntaje")) m.jugador.puntaje = barra->puntaje;
    m.jugador.level += 1;
    startRoutine(mostrarGanador());
}

engine::Routine letraScript::mostrarGanador() {
    // terminado_ is already set, so nothing can be typed or judged during this second before the
    // panel.
    co_await engine::wait(1);
    if (_panelGanador) {
        _panelGanador->setActive(true);
        if (auto* g = _panelGanador->getOrNull<ganadorScript>()) g->encender();
    }
    co_await engine::wait(5);
}

void letraScript::palabraIncorrectaDelOponente() {
    ++palabrasIncorrectas_opo;
    if (palabrasIncorrectas_opo < 1 || palabrasIncorrectas_opo > 3) return;
    mostrarMarca(palabrasIncorrectas_opo == 1 ? x_opo1 : palabrasIncorrectas_opo == 2 ? x_opo2 : x_opo3);
    efecto(*this, "ruiditoPerder");
    AnimaZorbaniTriste();
    // Unlike the player's third strike, this one does not end the screen: terminado_ stays false
    // and the player goes on.
    if (palabrasIncorrectas_opo == 3) {
        engine::debugLog("Perdio El Oponente!");
        oponentePerdio = true;
    }
}

void letraScript::verificarSiGanaOponente(int ncantidad) {
    AnimaZorbaniContento();
    if (ncantidad == 0) {
        // The opponent's win is the player's loss, so it takes the same ending as a third strike,
        // including its guard against ending twice.
        perdioAnimation();
        engine::debugLog("Gana oponente!!!");
    }
}

}  // namespace game
