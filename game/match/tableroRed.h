// The match board "Redindicadornivel": the numbered squares "Image1" … "Image76" (Part of the
// map's contenedorLevelScript), the player's piece "TuPersonaje" and the opponent's piece
// "Oponente", the players' names and pictures, the two-player intro and the auto-scroll. The die
// is in game/match/dadoScript.h.
//
//   redMuestraNivelScript          the board's set-up: squares, padlocks, pieces, then the die
//   RedTuPersonajeScript           the player's piece and its walk
//   fotoJugadorScript              a player's picture and name
//   logoJugadoresScript            the two-player intro, then the board music
//   RedCentrarObjetoScrollScript   scrolls the board to the player's square
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/ui.h"

namespace game {

class contenedorLevelScript;
class cuadro;
class RedSonidosScript;
class RedTuPersonajeScript;

// The square "Image" + n of the board, or nullptr when the board has none.
contenedorLevelScript* casillaDelTablero(const engine::Behaviour& quien, int n);

class redMuestraNivelScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    // Settings of the board.
    engine::GameObject* player = nullptr;    // the player's piece (RedTuPersonajeScript)
    engine::GameObject* oponente = nullptr;  // the opponent's piece
    cuadro* dado = nullptr;                  // the die control, on once the set-up is done
    engine::GameObject* aviso = nullptr;     // the notice shown when the match cannot be read
    engine::Image* fondo = nullptr;          // "ImagenDeFondo"
    int intentosDeAnfitrion = 3;             // reads of the match before the notice
    double pausaDeAnfitrion = 0.5;
    double esperaAviso = 3;                  // the notice shows this long, then the list opens

    void start() override;
    // The set-up, 0.5 s after the board opens.
    engine::Routine verificadorDeNivel();
    void posicionarPErsonajes();
    // The back button: the match list.
    void volverALista();

    // True once the set-up has placed the pieces.
    bool listo() const { return listo_; }

private:
    bool listo_ = false;
};

class RedTuPersonajeScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    int nivelActual = 0;  // the square at set-up; during a walk one ahead of the square stood on
    int numeroDelDado = 0;
    int nivelDespuesDeDados = 0;
    bool tiroCompletado = false;
    float time = 0;
    float speed = 1;
    float tiempo1 = 0;  // the moving part of a hop, in seconds
    float tiempo2 = 0;  // a whole hop
    engine::Vec3 targetPosition;
    engine::Vec3 towardsTarget;
    engine::Animator* anim = nullptr;  // the piece's figure: "saltar" for a hop
    int numeroNivelMasAltoExistente = 0;
    RedSonidosScript* sonido = nullptr;
    bool colocado = false;  // the set-up has put the piece on its square

    void start() override;
    void update() override;

    void recalcularPosition();
    void avanzar();
    void camina();
    engine::Routine cambiaParent(int cuadri);
    engine::Routine parentar();
    engine::Routine aJugaar();
    void calcularNuevaPosicion();
    // Under the square's own object, so that the piece scrolls with the board.
    void sobreCasilla(int n);

private:
    int objetivo_ = 0;      // the square walked to
    bool llego_ = false;    // the arrival is handled once a walk
};

class fotoJugadorScript : public engine::Behaviour {
public:
    int numero = 0;  // 1 the host's picture, 2 the guest's
    engine::Image* imagen = nullptr;
    std::vector<std::string> sprites;  // the pictures of the avatar numbers "1" … "11"
    std::string _avatar1, _avatar2;
    engine::Text* NombreJugadorTXT = nullptr;

    void start() override;
    void ponerImagen(int x);
};

class logoJugadoresScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    engine::Animator* personaje1 = nullptr;
    engine::Animator* personaje2 = nullptr;
    RedSonidosScript* musica = nullptr;
    double duracion = 5;  // the intro shows this long, then the board music starts

    void start() override;
    engine::Routine desactivar();
};

class RedCentrarObjetoScrollScript : public engine::Behaviour {
public:
    engine::GameObject* miniPanel = nullptr;
    engine::ScrollView* Panel = nullptr;
    float empieza = 0;
    float termina = 0;
    int nivelMaximo = 0;
    RedTuPersonajeScript* script1 = nullptr;
    float nivelActual1 = 0;

    void start() override;
    engine::Routine AutoScroll(engine::ScrollView* scrollRect, float starPosition, float duration);
};

}  // namespace game
