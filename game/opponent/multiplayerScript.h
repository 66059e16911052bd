// The simulated opponent of "juego3": a real player drawn at random from the server, whose face
// sits beside the board and who, after the player's first and second wrong word, types a word
// into the player's own word label and submits it as its guess. Its words are other players'
// wrong words for the question with the question's answers mixed in.
//
//   1. the word pool, as free functions (tested on their own)
//   2. the avatar holder "AvatarOponente"
//   3. the opponent "Multiplayer": start, pool, turns, the typing
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "net/wire.h"

namespace game {

class letraScript;

// ---- 1. the word pool ------------------------------------------------------------------------

// Longest wrong word the opponent takes, in characters.
inline constexpr std::size_t kLargoMaximoDelPozo = 30;
// A turn is played only with more words than this in the pool.
inline constexpr std::size_t kPozoMinimo = 20;

// Other players' wrong words as the opponent may type them: only words the keyboard's keys can
// spell (alphabet::isTypeable) of at most kLargoMaximoDelPozo characters, each once, at its first
// place, in the given order. They are free text of other players, shown letter by letter.
std::vector<std::string> palabrasDelPozo(const std::vector<std::string>& incorrectas);

// A uniform integer in [a, b); an empty range gives a.
using SorteoEntero = std::function<int(int, int)>;

// Inserts each correct word, in order, at an index drawn from 0 to the pool's size − 1 (0 into
// an empty pool): a correct word never lands after the last word.
void insertarCorrectas(std::vector<std::string>& pozo, const std::vector<std::string>& correctas,
                       const SorteoEntero& sorteo);

// ---- 2. the avatar holder ----------------------------------------------------------------------

class avatarEnJugarMultiplayerScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    engine::Template Avatar;  // the empty avatar view (tag "avatar")

    // Builds the avatar of player `idPlayerrr` under this holder at (0, 0), 0.2 of its size,
    // without the editor; the fetch is this holder's routine, so it ends with the screen.
    void apareceAvatar(std::string idPlayerrr);

    static constexpr float kEscala = 0.2f;
};

// ---- 3. the opponent ---------------------------------------------------------------------------

class multiplayerScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    // Where the opponent's avatar is drawn (an avatarEnJugarMultiplayerScript).
    engine::GameObject* avatarComponente = nullptr;
    // The label it types into: the player's typed-word label, which the keyboard judges.
    engine::GameObject* contenedor = nullptr;
    // The send button's keyboard, which judges the opponent's guesses.
    letraScript* btnEnter = nullptr;
    // The drawn player (`usuario` empty: nobody was drawn, and the opponent stays idle).
    net::Usuario datosDeUsuario;
    std::vector<std::string> posiblesRespuestas;
    std::vector<std::string> respuestasCorrectas;
    // Declared with the opponent; nothing reads them.
    int fallidos = 0;
    int puntaje = 0;
    int estrellas = 0;
    int tijeras = 0;
    int bombas = 0;

    // Settings of the screen: the opponent's card (hidden while nobody plays), its name label,
    // the sign shown while a turn runs, and the look of the word field while it types.
    engine::GameObject* panel = nullptr;
    engine::Text* txtNombreOponente = nullptr;
    engine::GameObject* escribiendo = nullptr;
    engine::Image* campoPalabra = nullptr;
    std::string campoDelRival;       // the field's picture while the opponent types
    engine::Color colorDelRival{0.78f, 0.16f, 0.16f, 1};  // the typed word's colour while it types

    // Seconds of the turn: the pause before it types, each letter's delay, the pause before it
    // submits, and the chance of a typo at a letter.
    static constexpr double kPausa = 1.5;
    static constexpr float kDemoraMinima = 0.14f;
    static constexpr float kDemoraMaxima = 0.9f;
    static constexpr double kAntesDeEnviar = 1.0;
    static constexpr float kProbabilidadDeError = 0.1f;
    static constexpr double kEsperaDelPozo = 5.0;
    // The name shown when the drawn player has none.
    static constexpr const char* kNombreSinNombre = "Rival";

    void start() override;

    // After the player's first and second wrong word: one turn, when the opponent plays, has not
    // lost and holds more than kPozoMinimo words. A turn asked while another runs waits for it.
    void turnoDelOponente();
    // The word pool, 5 s after the screen starts.
    void rescatoPreguntasIncorrectas();
    void insertarPalabrasCorrectasDentroDELasIncorrectas();
    std::string seleccionarUnaPalabra();
    std::string colocarPAlabraRandomPosiblementeIncorrecta();
    std::string colocarPAlabraCorrecta();
    // A turn: the pause, the choice, the typing.
    engine::Routine coloco();
    // Types `text` letter by letter into the label, then submits it as the opponent's guess.
    engine::Routine TypeText(std::string text);
    // A turn at once, without the checks of turnoDelOponente (it still waits for a running one).
    void colocarPalabra();
    // A turn that types `text` without the pause (it still waits for a running one).
    void SetTextWithTypingAnimation(std::string text);
    // A capital letter from A to Z.
    std::string GetRandomCharacter();

    // True from a hand-over until its turn, and every turn waiting behind it, has ended: the
    // keyboard refuses the player's input meanwhile.
    bool turnoEnCurso() const { return enTurno_ || !pendientes_.empty(); }
    // The level has ended: the running and waiting turns are dropped, a half-typed word goes
    // and nothing more is submitted.
    void terminarTurnos();

private:
    void pedirTurno(std::optional<std::string> palabra);
    void empezarTurno(std::optional<std::string> palabra);
    engine::Routine turno(std::optional<std::string> palabra, std::uint64_t vuelta);
    void terminarTurno();
    void mirada(bool delRival);
    engine::Text* etiqueta() const;
    bool nivelTerminado() const;

    bool enTurno_ = false;
    // Turns asked during a turn, in order; a word is a turn of SetTextWithTypingAnimation.
    std::deque<std::optional<std::string>> pendientes_;
    // Changes when the turns are dropped, so a routine that outlived them ends quietly.
    std::uint64_t vuelta_ = 0;
    std::uint64_t turnoId_ = 0;
    std::string campoPropio_;
    engine::Color colorPropio_;
};

}  // namespace game
