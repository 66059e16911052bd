// The question controller of "juego3", on the scene object "leerPregunta": paces the opening
// of the screen, chooses a question for the player's level, builds the answer board one slot
// at a time and keeps the count of answers still hidden. Also builds the suggestion buttons.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/scene.h"
#include "net/wire.h"

namespace game {

// What the question label "PreguntaTxt" shows until a question is chosen; it stays when none
// arrives, and the clock takes it as the sign of a lost connection.
inline constexpr const char* kSinPregunta = "Se perdio la conexión de internet.... reinicia tu celular";

// The answer list's entries grouped by their first three bytes, each group in list order, so
// that the suggestions for a text of three characters or more read only the entries that can
// begin with it. Made for one list; stale once that list changes.
class IndiceDeSugerencias {
public:
    IndiceDeSugerencias() = default;
    explicit IndiceDeSugerencias(const std::vector<std::string>& lista);
    // Made from this very list, unchanged in size.
    bool de(const std::vector<std::string>& lista) const { return lista_ == &lista && tam_ == lista.size(); }
    // The same as sugerencias(lista, prefijo, cuantas), for a prefix of at least three bytes.
    std::vector<std::string> buscar(std::string_view prefijo, std::size_t cuantas = 5) const;

private:
    static std::uint32_t clave(std::string_view s);
    const std::vector<std::string>* lista_ = nullptr;
    std::size_t tam_ = 0;
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> grupos_;
};

class leerPreguntaScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    // Settings of the screen.
    engine::GameObject* panelVideo = nullptr;
    engine::Template zorbani;
    engine::Template objetoAutoCompletado;
    engine::GameObject* parentAutocom = nullptr;
    engine::GameObject* loadingPantalla = nullptr;
    engine::Template objetoPalabra;
    engine::GameObject* recuadroNegro = nullptr;
    engine::Animator* animation = nullptr;  // the board's; "Completo" means ready to be filled
    engine::GameObject* soniditos = nullptr;  // the screen's sound effects ("Sonidos")
    std::vector<engine::GameObject*> bases;   // slot places, in board order
    // State.
    int CantidadDeRespuestas = 0;
    std::string idPregunta;
    std::vector<std::size_t> ids;  // the candidate questions: the row of each in the question list
    // True once the last slot is on the board: until then the keyboard takes no input.
    bool tableroListo = false;

    void start() override;

    engine::Routine zorbaniEntraEnAccion();
    engine::Routine inicia();
    engine::Routine desactivar();
    engine::Routine leerLaPreguntaSegunNivel();
    void habilitarPanelLaContinuacionDelJuego();
    void DeshabilitarPanelLaContinuacionDelJuego();
    engine::Routine autoCompletado(std::string palabraIngresada);

private:
    void elegirPregunta();
    const IndiceDeSugerencias& indice();
    IndiceDeSugerencias indice_;
};

// The match question screen's share of the manager's match loaders (game::pantallaDePartida):
// the question on the label of "PreguntaTxt", answer r on the slot of the object "texto" + r
// (loud: the screen holds one slot per answer).
void escribirPreguntaDePartida(const engine::Behaviour& pantalla, const std::string& pregunta);
void llenarCasillasDePartida(const engine::Behaviour& pantalla, const std::vector<net::Respuestas>& respuestas);

// Up to `cuantas` entries of `lista` that begin with `prefijo` (same characters, same case), in
// list order, repeats kept: the suggestions for a typed text.
std::vector<std::string> sugerencias(const std::vector<std::string>& lista, std::string_view prefijo,
                                     std::size_t cuantas = 5);


}  // namespace game
