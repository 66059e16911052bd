// The coins of the level map and the shop, and the scrolling background.
//
//   deslizar              the timed glide every flying piece of these screens uses
//   grupoDeMonedasScript  "GrupoDeMonedas": the "+N" label and one flying coin per coin won
//   monedaAnimScript      one coin: the map flight into the shop button, or the shop flight
//   movingNumbersScript   scrolls its image's texture
#pragma once

#include <string>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/scene.h"
#include "engine/sound.h"

namespace game {

inline constexpr const char* kGrupoDeMonedas = "GrupoDeMonedas";
inline constexpr const char* kInicioMonedas = "inicioMonedas";
inline constexpr const char* kTagTienda = "btnTienda";
inline constexpr const char* kLienzo = "Canvas";
inline constexpr const char* kPuntoDePaso = "middle2";
// At most this many coins fly at once; the label still shows every coin.
inline constexpr int kMaxMonedasVolando = 60;

// Animation states the flights play.
namespace estadoMoneda {
inline constexpr const char* textoAparece = "textoAparecePuntaje";  // the "+N" label
inline constexpr const char* objetitoUno = "objetitoUno";
inline constexpr const char* objetitoDesaparece = "objetitoDesaparece";
inline constexpr const char* tiendaAnim = "tiendaAnim";  // on the shop button
}  // namespace estadoMoneda

// Glides the local (x, y) of `pieza` from a to b over d seconds of frame time, z = 0, one step
// a frame (`reloj` gives the frame time); ends at once when the piece is gone.
engine::Routine deslizar(const engine::Behaviour* reloj, engine::GameObject* pieza, engine::Vec3 a, engine::Vec3 b,
                         float d);

class grupoDeMonedasScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    // Settings of the scene.
    engine::Template monedita;
    engine::Template txtCant;  // carries the label holder txtCant
    engine::SoundSource* casetera = nullptr;
    std::string monedasSalen;
    std::string monedasDepositan;
    float soundCuandoSeDepositan = 0;

    // The "+N" label after 1 s, the coins into the shop button, the two sounds.
    void verificarSitengoMonedasganadas(int cantMonedas);
    // The label, then the coins with the shop flight into `finalObjeto`; no sounds.
    void aparecenMonedas(int cantMonedas, engine::GameObject* finalObjeto);
    void soundMonedasSalenFuncion();
    void soundMonedasDepositanFuncion();

private:
    void crearEtiqueta(int cantMonedas);
    engine::Routine mostrarEtiqueta(engine::GameObject* etiqueta, int cantMonedas);
};

class monedaAnimScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    engine::Template middlePrefab;  // the waypoint of the shop flight
    engine::Animator* an = nullptr;

    // The map flight (vaObjetito).
    void iniciarDesdeIndicaNivel();
    // The shop flight into `final1`.
    void iniciarDesdeTienda(engine::GameObject* final1);
    // The same, into the active object named `final1`.
    void iniciarDesdeTiendaHacia(std::string final1);
    // The map flight's waypoint "middle2" under "Canvas", near `inicio`.
    engine::GameObject& CreateEmptyObject(engine::GameObject& inicio);

private:
    engine::Routine vaObjetito();
    engine::Routine vaMoneditaEnTienda(engine::GameObject* finalP);
    void jugar(const char* estado);
};

class movingNumbersScript : public engine::Behaviour {
public:
    float velocidadX = 0;  // texture widths per second
    float velocidadY = 0;
    float verx = 0;  // the offset, kept in [0, 1)
    float very = 0;
    void update() override;
};

}  // namespace game
