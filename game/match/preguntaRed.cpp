/*
 * Plays the question of a match square: it loads the question, lays its answers out in the slots,
 * judges each typed word and ends in the win or the lose panel. The loader hands itself to the
 * manager's read, and the answers that come back through it decide whether there is a board to
 * play; only then is the keyboard opened. The counts of words, hits and strikes live in the
 * manager, while the enter key "btnEnviarRed" holds the typed word and whether the round is over.
 * The panels' buttons then replay the question or leave it, clearing the counters first.
 */
#include "game/match/preguntaRed.h"

#include "engine/animator.h"
#include "engine/log.h"
#include "game/manager/manejadorScript.h"
#include "game/question/efectos.h"
#include "game/question/ganadorScript.h"
#include "game/question/leerPreguntaScript.h"
#include "game/question/letraScript.h"
#include "game/question/puntajeScript.h"
#include "game/question/valorPalabraScript.h"

namespace game {

namespace {

// The tag of the match keyboard's keys.
constexpr const char* kTeclaRed = "teclaRed";

RedLetraScript* enterDe(const engine::Behaviour& quien) { return quien.findOrNull<RedLetraScript>("btnEnviarRed"); }

// conteoPalabras is left alone: it is the size of the board, not the progress on it.
void ponerContadoresACero(manejadorScript& m) {
    m.pregunta.contadorLetra = 0;
    m.pregunta.conteoIncorrecto = 0;
    m.pregunta.conteoCorrecto = 0;
}

}  // namespace

// ---- loading the question -----------------------------------------------------------------------

void RedLeerPregunta::start() {
    if (loadingPantalla) loadingPantalla->setActive(true);
    if (aviso) aviso->setActive(false);
    tima = 0;
    const EstadoPartida& p = elManejador(*this).partida;
    // Each side has its own square in the record: the host's is M_nivel1, the guest's M_nivel2.
    if (txtCasilla) txtCasilla->text = "Casilla " + (p.esAnfitrion ? p.M_nivel1 : p.M_nivel2);
}

void RedLeerPregunta::update() {
    if (listo) return;
    tima += deltaTime();
    if (tima < 1) return;
    // Set before the routine starts, so that the frames that follow do not start a second read.
    listo = true;
    startRoutine(leer());
}

engine::Routine RedLeerPregunta::leer() {
    engine::Routine lectura = elManejador(*this).RedleerPregunta(this);
    co_await std::move(lectura);
    // Set only by colocarRespuestasDePartida, and only when at least one answer found a slot. It
    // stays false when no answers were handed over at all.
    if (!tableroListo_) {
        // No question of that square, or none with answers: nothing to play, and no strike.
        engine::debugLog("no hay tablero para la casilla");
        if (loadingPantalla) loadingPantalla->setActive(false);
        if (aviso) aviso->setActive(true);
        co_await engine::wait(esperaAviso);
        loadScene(escena::RedBuscarOponente);
        co_return;
    }
    co_await engine::wait(0.5);
    if (loadingPantalla) loadingPantalla->setActive(false);
    // start closed the keys, and this is what opens them. It goes through the enter key because
    // teclado checks that key's own terminado_.
    if (RedLetraScript* enter = enterDe(*this)) enter->teclado(true);
}

void RedLeerPregunta::mostrarPreguntaDePartida(const std::string& pregunta) { escribirPreguntaDePartida(*this, pregunta); }

// Walks "texto0", "texto1" and so on up to the first name that is not found, so the slots must be
// numbered without a gap. With 3 answers and 6 slots, texto0 to texto2 are filled and numbered 1
// to 3, texto3 to texto5 are hidden, and puestas ends at 3.
void RedLeerPregunta::colocarRespuestasDePartida(const std::vector<net::Respuestas>& respuestas) {
    std::size_t puestas = 0;
    for (std::size_t r = 0;; ++r) {
        engine::GameObject* casilla = findOrNull("texto" + std::to_string(r));
        if (!casilla) break;
        auto& v = casilla->get<valorPalabraScript>();
        if (r >= respuestas.size()) {
            // Beyond the answers: no slot, and nothing to pay.
            casilla->setActive(false);
            continue;
        }
        v.colocarRespuestaDePartida(respuestas[r]);
        if (v.imagenNumero)
            if (auto* t = v.imagenNumero->getInChildrenOrNull<engine::Text>()) t->text = std::to_string(r + 1);
        ++puestas;
    }
    manejadorScript& m = elManejador(*this);
    if (puestas < respuestas.size()) {
        // More answers than slots: the board plays those it shows.
        engine::debugLog("la pregunta " + m.pregunta.idPregunta + " tiene más respuestas que casillas");
        // With 8 answers and 6 slots this becomes 6, so that enter searches just the slots that
        // exist.
        m.pregunta.conteoPalabras = static_cast<int>(puestas);
    }
    tableroListo_ = puestas > 0;
}

// ---- the keys -----------------------------------------------------------------------------------

void RedLetraScript::registerOperations(engine::Operations& ops) {
    ops.add("presionoLetra", &RedLetraScript::presionoLetra);
    ops.add("borrarLetra", &RedLetraScript::borrarLetra);
    ops.add("enterDesdeTeclado", &RedLetraScript::enterDesdeTeclado);
    ops.add("enter", &RedLetraScript::enter);
    ops.add("Ganaste", &RedLetraScript::Ganaste);
    ops.add("sonidoPresionaLetra", &RedLetraScript::sonidoPresionaLetra);
}

void RedLetraScript::start() {
    palabraIngresada = "";
    if (letraTxt) letraTxt->get<engine::Text>().text = letra;
    // Each key writes its own letter; what follows is for the enter key alone, which keeps the
    // strikes for the whole keyboard.
    if (!esEnter) return;
    exposeField("btnEnviarRed.variablePerdedor", variablePerdedor);
    // Closed until the board is up.
    teclado(false);
}

// Acts on all the keys with the tag, not just this one. Once the round is over, a call to open
// them leaves them closed.
void RedLetraScript::teclado(bool abierto) {
    for (engine::GameObject* t : findAllWithTag(kTeclaRed))
        if (auto* b = t->getOrNull<engine::Button>()) b->interactable = abierto && !terminado_;
}

void RedLetraScript::sonidoPresionaLetra() { efecto(*this, "presionaBotoncito"); }

void RedLetraScript::presionoLetra() {
    sonidoPresionaLetra();
    escribirLetraContada(*this, letra);
}

void RedLetraScript::borrarLetra() {
    sonidoPresionaLetra();
    borrarLetraContada(*this);
}

void RedLetraScript::enterDesdeTeclado() {
    sonidoPresionaLetra();
    // enter judges palabraIngresada and not the label, so the label has to be copied first.
    palabraIngresada = etiquetaPalabra(*this).text;
    enter();
}

// Compares the word with each slot not yet found and does not stop at the first hit, so a word
// accepted by two slots opens and counts both. A word already found matches nothing any more, and
// typing it again costs a strike.
void RedLetraScript::enter() {
    manejadorScript& m = elManejador(*this);
    if (!palabraIngresada.empty() && !terminado_) {
        // Read once before the loop, because Ganaste sets conteoPalabras to 0 while the loop is
        // still running.
        const int n = m.pregunta.conteoPalabras;
        for (int i = 0; i < n; ++i) {
            auto* v = findOrNull<valorPalabraScript>("texto" + std::to_string(i));
            if (!v || v->descubierta) continue;
            const std::string* formas[] = {&v->palabra,  &v->palabra1, &v->palabra2, &v->palabra3,
                                           &v->palabra4, &v->palabra5, &v->palabra6, &v->palabra7,
                                           &v->palabra8, &v->palabra9, &v->palabra10};
            bool coincide = false;
            // The comparison is exact. The typed word is known not to be empty here, so a form
            // left empty cannot match.
            for (const std::string* f : formas) coincide = coincide || *f == palabraIngresada;
            if (!coincide) continue;
            v->descubierta = true;
            if (v->txtPalabra) v->txtPalabra->get<engine::Text>().text = v->palabra;
            v->mostrarValor();
            if (auto* an = v->gameObject().getOrNull<engine::Animator>()) an->play("RevelaPalabra");
            existePalabra = true;
            efecto(*this, "ruiditoGanar");
            m.SumarConteoCorrecto();
            // The entry is looked up by the slot's main word, so typing one of the other forms
            // crosses it off too. It is overwritten and not erased, which keeps the other entries
            // at their positions.
            std::vector<std::string>& palabras = m.pregunta.palabraManejador;
            for (std::size_t k = 0; k < palabras.size() && k < static_cast<std::size_t>(n); ++k)
                if (palabras[k] == v->palabra) palabras[k] = "xxx";
            if (m.verificarConteo()) Ganaste();
        }
        if (!existePalabra && !terminado_) {
            ++variablePerdedor;
            // The strike's mark, "Perdedor" + its number, hidden until now.
            const std::size_t k = static_cast<std::size_t>(variablePerdedor - 1);
            // Strike 1 lights perdedores[0]. A strike beyond the end of the list, or on an unset
            // mark, shows nothing but still counts below.
            if (engine::GameObject* marca = k < perdedores.size() ? perdedores[k] : nullptr) {
                marca->setActive(true);
                if (auto* img = marca->getOrNull<engine::Image>()) img->color = {1, 1, 1, 1};
                if (auto* an = marca->getOrNull<engine::Animator>()) an->play("xAparece");
            }
            efecto(*this, "ruiditoPerder");
            if (m.SumarConteoIncorrecto()) perdio();
        }
    }
    // Done for an empty word or a finished round too: existePalabra left true would spare the next
    // wrong word its strike.
    existePalabra = false;
    m.pregunta.contadorLetra = 0;
    etiquetaPalabra(*this).text.clear();
}

void RedLetraScript::perdio() {
    terminado_ = true;
    teclado(false);
    engine::debugLog("PerdisteEeee!");
    if (_panelPerdedor) _panelPerdedor->setActive(true);
    // mostrarPanelGanador closes the match when this is set, so after a loss a won replay does not
    // by itself win the match.
    elManejador(*this).partida.RedLlegoALaFinal = false;
    efecto(*this, "perdiooPartida");
}

void RedLetraScript::Ganaste() {
    // Keeps the level from rising twice when the loop in enter goes on after the winning word, or
    // when the operation is called again.
    if (terminado_) return;
    // Words typed while the panel is on its way would meet cleared counters.
    terminado_ = true;
    teclado(false);
    manejadorScript& m = elManejador(*this);
    m.pregunta.contadorLetra = 0;
    m.pregunta.conteoPalabras = 0;
    m.pregunta.conteoCorrecto = 0;
    m.pregunta.conteoIncorrecto = 0;
    if (engine::GameObject* ayuda = findOrNull("ayudaBtn")) ayuda->localPosition = {7000, 888, 8888};
    efecto(*this, "ganoPartida");
    // Without a score bar on the scene the player's score stays as it was; the level rises either
    // way.
    if (auto* barra = findOrNull<puntajeScript>("Puntaje")) m.jugador.puntaje = barra->puntaje;
    m.jugador.level += 1;
    startRoutine(mostrarPanelGanador());
}

engine::Routine RedLetraScript::mostrarPanelGanador() {
    // The wait leaves the last word's reveal in view before the panel covers it.
    co_await engine::wait(2);
    if (_panelGanador) {
        _panelGanador->setActive(true);
        if (auto* g = _panelGanador->getOrNull<ganadorScript>()) g->encender();
    }
    manejadorScript& m = elManejador(*this);
    if (m.partida.RedLlegoALaFinal) {
        // The piece reached the end of the board and its question is won: the match is too.
        m.partida.RedLlegoALaFinal = false;
        m.RedCerrarJuegoYPonerGanador();
        if (GAnadorDeTorneo) GAnadorDeTorneo->setActive(true);
    }
}

// ---- the lose panel -----------------------------------------------------------------------------

void ContinuarONOScript::registerOperations(engine::Operations& ops) {
    ops.add("vioTodoElVideo", &ContinuarONOScript::vioTodoElVideo);
    ops.add("reiniciarPoderContinuarRepiteLevel", &ContinuarONOScript::reiniciarPoderContinuarRepiteLevel);
    ops.add("leDaOtraOportunidad", &ContinuarONOScript::leDaOtraOportunidad);
    ops.add("CancelarYVolverAlInicio", &ContinuarONOScript::CancelarYVolverAlInicio);
}

void ContinuarONOScript::vioTodoElVideo() { destrabar = true; }

// The delayed call goes by name, so this text has to stay in step with the name registered above.
void ContinuarONOScript::reiniciarPoderContinuarRepiteLevel() { invoke("leDaOtraOportunidad", 0.5); }

// Does nothing unless vioTodoElVideo has set destrabar. The counters are cleared before the scene
// loads, so the replay does not inherit the strikes of the lost round.
void ContinuarONOScript::leDaOtraOportunidad() {
    if (destrabar) {
        if (btnRepetir) btnRepetir->get<engine::Button>().interactable = false;
        ponerContadoresACero(elManejador(*this));
        loadScene(escena::RedJuego);
    }
    // Each replay needs a video watched to its end.
    destrabar = false;
}

void ContinuarONOScript::CancelarYVolverAlInicio() {
    // The counters outlive the scene in the manager, so giving up has to clear them as a replay
    // does.
    ponerContadoresACero(elManejador(*this));
    if (butonVolver) butonVolver->get<engine::Button>().interactable = false;
    loadScene(escena::RedBuscarOponente);
}

// ---- the match-winner panel ---------------------------------------------------------------------

void RedTriunfadorBTNSxript::registerOperations(engine::Operations& ops) {
    ops.add("volverAExisteNombre", &RedTriunfadorBTNSxript::volverAExisteNombre);
}

void RedTriunfadorBTNSxript::volverAExisteNombre() { loadScene(escena::yaExisteNombre); }

}  // namespace game
