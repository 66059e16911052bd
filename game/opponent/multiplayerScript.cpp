/*
 * Plays the rival on the question screen: it builds a pool of words from wrong answers and the
 * correct ones, types guesses letter by letter and submits them through btnEnter. Requests go
 * through pedirTurno, which runs one turn at a time and queues the rest; a finished turn starts
 * the next one waiting or has the keyboard refreshed. enTurno_ marks a turn under way, and vuelta_
 * lets a turn notice that terminarTurnos cancelled it. start saves the field's own look before the
 * first turn, since mirada restores it afterwards.
 */
#include "game/opponent/multiplayerScript.h"

#include <algorithm>
#include <unordered_set>

#include "base/verify.h"
#include "data/alphabet.h"
#include "engine/random.h"
#include "engine/utf8.h"
#include "game/manager/manejadorScript.h"
#include "game/question/leerPreguntaScript.h"
#include "game/question/letraScript.h"
#include "game/question/valorPalabraScript.h"

namespace game {

// ---- 1. the word pool ------------------------------------------------------------------------

std::vector<std::string> palabrasDelPozo(const std::vector<std::string>& incorrectas) {
    std::vector<std::string> pozo;
    std::unordered_set<std::string> vistas;
    for (const std::string& palabra : incorrectas) {
        // The keyboard never starts a word with a space, so such a text came from elsewhere.
        if (!alphabet::isTypeable(palabra) || palabra.starts_with(alphabet::kSpace)) continue;
        if (engine::utf8::length(palabra) > kLargoMaximoDelPozo) continue;
        // A repeated word is kept once, at its first place. The comparison is by exact text, so
        // words that differ in case or accent both stay.
        if (vistas.insert(palabra).second) pozo.push_back(palabra);
    }
    return pozo;
}

void insertarCorrectas(std::vector<std::string>& pozo, const std::vector<std::string>& correctas,
                       const SorteoEntero& sorteo) {
    for (const std::string& correcta : correctas) {
        const int tam = static_cast<int>(pozo.size());
        // sorteo must exclude its upper bound and return 0 for an empty pool. With 4 words the
        // index is 0 to 3, so the answer goes in front of an existing word; the size is read
        // afresh because each insertion makes the pool one longer.
        const int i = sorteo(0, tam);
        VERIFY(i >= 0 && i <= std::max(tam - 1, 0), "a correct word goes in at an index of the pool");
        pozo.insert(pozo.begin() + i, correcta);
    }
}

// ---- 2. the avatar holder ----------------------------------------------------------------------

void avatarEnJugarMultiplayerScript::registerOperations(engine::Operations& ops) {
    ops.add("apareceAvatar", &avatarEnJugarMultiplayerScript::apareceAvatar);
}

void avatarEnJugarMultiplayerScript::apareceAvatar(std::string idPlayerrr) {
    manejadorScript& m = elManejador(*this);
    startRoutine(m.leerDatosDelAvatar(std::move(idPlayerrr), Avatar, &gameObject(), 0, 0, kEscala, kEscala, false));
}

// ---- 3. the opponent ---------------------------------------------------------------------------

void multiplayerScript::registerOperations(engine::Operations& ops) {
    ops.add("turnoDelOponente", &multiplayerScript::turnoDelOponente);
    ops.add("rescatoPreguntasIncorrectas", &multiplayerScript::rescatoPreguntasIncorrectas);
    ops.add("colocarPalabra", &multiplayerScript::colocarPalabra);
    ops.add("SetTextWithTypingAnimation", &multiplayerScript::SetTextWithTypingAnimation);
    ops.add("terminarTurnos", &multiplayerScript::terminarTurnos);
}

void multiplayerScript::start() {
    exposeField("Multiplayer.posiblesRespuestas", posiblesRespuestas);
    exposeField("Multiplayer.respuestasCorrectas", respuestasCorrectas);
    if (campoPalabra) campoPropio_ = campoPalabra->picture;
    if (engine::Text* t = etiqueta()) colorPropio_ = t->color;
    if (escribiendo) escribiendo->setActive(false);

    // Switched off, or with nobody drawn, there is no rival on the screen and it never plays.
    manejadorScript* m = elManejadorOrNull(*this);
    if (m && m->partida.jugamosConOponente) {
        auto sorteado = m->traerUsuarioRandomDatosDesdeBD();
        if (sorteado && !sorteado->usuario.empty()) datosDeUsuario = *sorteado;
    }
    // Leaving here also skips building the pool, and turnoDelOponente does not play with an empty
    // one.
    if (datosDeUsuario.usuario.empty()) {
        if (panel) panel->setActive(false);
        return;
    }
    if (txtNombreOponente)
        txtNombreOponente->text = datosDeUsuario.nombre.empty() ? kNombreSinNombre : datosDeUsuario.nombre;
    if (avatarComponente)
        if (auto* holder = avatarComponente->getOrNull<avatarEnJugarMultiplayerScript>())
            holder->apareceAvatar(datosDeUsuario.usuario);
    // The pool is built later because it reads the question id and the words of the answer slots,
    // which have to be filled by then.
    invoke("rescatoPreguntasIncorrectas", kEsperaDelPozo);
}

void multiplayerScript::turnoDelOponente() {
    const manejadorScript* m = elManejadorOrNull(*this);
    if (!m || !m->partida.jugamosConOponente) return;
    if (btnEnter && btnEnter->oponentePerdio) return;
    // The pool must hold more than kPozoMinimo words, counting the answers mixed into it.
    // colocarPalabra and SetTextWithTypingAnimation go straight to pedirTurno without this test.
    if (posiblesRespuestas.size() <= kPozoMinimo) return;
    pedirTurno(std::nullopt);
}

void multiplayerScript::rescatoPreguntasIncorrectas() {
    std::vector<std::string> incorrectas;
    const auto* lp = findOrNull<leerPreguntaScript>("leerPregunta");
    if (manejadorScript* m = elManejadorOrNull(*this); m && lp && !lp->idPregunta.empty())
        incorrectas = m->traerRespuestasIncorrectas(lp->idPregunta);
    // The answers are added after this filter, so they enter whatever their length, and a question
    // without an id still gives a pool made of its answers alone.
    posiblesRespuestas = palabrasDelPozo(incorrectas);
    for (engine::GameObject* o : findAllWithTag("objetoPalabra"))
        if (const auto* v = o->getOrNull<valorPalabraScript>(); v && !v->palabra.empty())
            respuestasCorrectas.push_back(v->palabra);
    insertarPalabrasCorrectasDentroDELasIncorrectas();
}

void multiplayerScript::insertarPalabrasCorrectasDentroDELasIncorrectas() {
    insertarCorrectas(posiblesRespuestas, respuestasCorrectas, [this](int a, int b) { return random().range(a, b); });
}

// The real share of answers is above two in ten: with 12 wrong words and 4 answers in the pool it
// is 0.8 * 4/16 + 0.2 = 0.4.
std::string multiplayerScript::seleccionarUnaPalabra() {
    // Eight in ten from the pool (where the answers are mixed in), two in ten an answer.
    if (random().range(0, 10) < 8) return colocarPAlabraRandomPosiblementeIncorrecta();
    return colocarPAlabraCorrecta();
}

std::string multiplayerScript::colocarPAlabraRandomPosiblementeIncorrecta() {
    if (posiblesRespuestas.empty()) return {};
    return posiblesRespuestas[static_cast<std::size_t>(random().range(0, static_cast<int>(posiblesRespuestas.size())))];
}

std::string multiplayerScript::colocarPAlabraCorrecta() {
    if (respuestasCorrectas.empty()) return {};
    return respuestasCorrectas[static_cast<std::size_t>(random().range(0, static_cast<int>(respuestasCorrectas.size())))];
}

engine::Routine multiplayerScript::coloco() {
    co_await engine::wait(kPausa);
    if (engine::Text* t = etiqueta()) t->text.clear();
    const std::string palabra = seleccionarUnaPalabra();
    // The empty word is dropped, not submitted.
    if (palabra.empty()) co_return;
    engine::Routine escribir = TypeText(palabra);
    co_await std::move(escribir);
}

// Without a label this returns before the submission, so the turn passes with no guess.
engine::Routine multiplayerScript::TypeText(std::string text) {
    engine::Text* t = etiqueta();
    if (!t) co_return;
    t->text.clear();
    // Splitting by UTF-8 character adds an accented letter whole; adding single bytes would put
    // invalid text on the label.
    const std::vector<std::string> letras = engine::utf8::chars(text);
    for (const std::string& letra : letras) {
        const float demora = random().range(kDemoraMinima, kDemoraMaxima);
        t->text += letra;
        if (random().value() < kProbabilidadDeError) {
            // A slip of the finger, seen for a moment and taken back.
            t->text += GetRandomCharacter();
            // A slip doubles the time of its letter: one demora with the wrong character showing
            // and one after its removal.
            co_await engine::wait(demora);
            engine::utf8::popBack(t->text);
        }
        co_await engine::wait(demora);
    }
    co_await engine::wait(kAntesDeEnviar);
    if (btnEnter) btnEnter->enterOponente();
}

void multiplayerScript::colocarPalabra() { pedirTurno(std::nullopt); }

void multiplayerScript::SetTextWithTypingAnimation(std::string text) { pedirTurno(std::move(text)); }

std::string multiplayerScript::GetRandomCharacter() {
    return std::string(1, static_cast<char>('A' + random().range(0, 26)));
}

// Cancels the running turn and the waiting ones. It may be called from inside the turn, through
// the turn's own guess, so vuelta_ goes up: a turn started with 4 then sees 5 and skips
// terminarTurno.
void multiplayerScript::terminarTurnos() {
    pendientes_.clear();
    if (!enTurno_) return;
    ++vuelta_;
    stopRoutine(turnoId_);
    enTurno_ = false;
    if (engine::Text* t = etiqueta()) t->text.clear();
    mirada(false);
}

// ---- turns ---------------------------------------------------------------------------------------

void multiplayerScript::pedirTurno(std::optional<std::string> palabra) {
    if (nivelTerminado()) return;
    if (enTurno_) {
        // An empty optional waits as it is: its word is chosen when the turn is played, not when
        // it is requested.
        pendientes_.push_back(std::move(palabra));
        return;
    }
    empezarTurno(std::move(palabra));
}

void multiplayerScript::empezarTurno(std::optional<std::string> palabra) {
    // Under way from this moment: the keyboard, which may be judging the strike that handed the
    // turn over, keeps its keys shut when it opens them again.
    enTurno_ = true;
    mirada(true);
    if (btnEnter) btnEnter->actualizarTeclado();
    turnoId_ = startRoutine(turno(std::move(palabra), vuelta_));
}

engine::Routine multiplayerScript::turno(std::optional<std::string> palabra, std::uint64_t vuelta) {
    engine::Routine jugada = palabra ? TypeText(*palabra) : coloco();
    co_await std::move(jugada);
    // The guess may have ended the level, which dropped the turns already.
    if (vuelta != vuelta_) co_return;
    terminarTurno();
}

void multiplayerScript::terminarTurno() {
    enTurno_ = false;
    mirada(false);
    // Starts at most one waiting turn, whose own end comes back here for the next, so they play in
    // the order requested. The keyboard is refreshed with enTurno_ false only when no turn is left
    // to start.
    while (!pendientes_.empty()) {
        std::optional<std::string> siguiente = std::move(pendientes_.front());
        pendientes_.pop_front();
        // A turn that waited is played only while the opponent is still in the game.
        if (nivelTerminado() || (btnEnter && btnEnter->oponentePerdio)) continue;
        empezarTurno(std::move(siguiente));
        return;
    }
    pendientes_.clear();
    if (btnEnter) btnEnter->actualizarTeclado();
}

void multiplayerScript::mirada(bool delRival) {
    // Without a picture for the rival the field keeps its own, and the turn shows through the text
    // colour and escribiendo.
    if (campoPalabra) campoPalabra->picture = delRival && !campoDelRival.empty() ? campoDelRival : campoPropio_;
    if (engine::Text* t = etiqueta()) t->color = delRival ? colorDelRival : colorPropio_;
    if (escribiendo) escribiendo->setActive(delRival);
}

engine::Text* multiplayerScript::etiqueta() const {
    // A contenedor without a Text gives null; the search by name is used only when contenedor is
    // not set. Callers must test the result.
    if (contenedor) return contenedor->getOrNull<engine::Text>();
    return findOrNull<engine::Text>("txtArmadoContenido");
}

bool multiplayerScript::nivelTerminado() const { return btnEnter && btnEnter->terminado(); }

}  // namespace game
