// Sound effects and music.
//
//   sonidosScript                  the named effects of a screen, on the object "Sonidos"
//   musicaDeFondoScript            background music played on request ("musicaFondo")
//   ejcucionMusicaEntradaScript    a screen's entry music, started after a delay
//   desactivaMusicaScript          the mute switch and its cross
//   verificaSonidoScript           the mute follower: every object with sound sources carries one
//
// Clips are names of <name>.wav in the sounds folder (see kClip below for the ones we make).
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/sound.h"

namespace game {

// The clips made at build time (data/sound).
namespace clip {
inline constexpr const char* burbujita = "burbujita";
inline constexpr const char* boton = "boton";
inline constexpr const char* acierto = "acierto";
inline constexpr const char* error = "error";
inline constexpr const char* ganoPartida = "ganoPartida";
inline constexpr const char* ganoPartida2 = "ganoPartida2";
inline constexpr const char* perdioPartida = "perdioPartida";
inline constexpr const char* moneditas = "moneditas";
inline constexpr const char* ayudaBlop = "ayudaBlop";
inline constexpr const char* iniciaNivel = "iniciaNivel";
inline constexpr const char* musica1 = "musica1";
inline constexpr const char* fondo = "fondo";
inline constexpr const char* entrada = "entrada";
inline constexpr const char* gelatina = "gelatina";
inline constexpr const char* pensativo = "pensativo";
inline constexpr const char* exclamacion = "exclamacion";    // the clock's warning
inline constexpr const char* bombaSale = "bombaSale";        // a bomb leaves its button
inline constexpr const char* bombaCae = "bombaCae";          // a bomb falls on its answer
inline constexpr const char* bombaExplota = "bombaExplota";  // a bomb goes off
}  // namespace clip

class sonidosScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    // Sources: each plays one clip at a time.
    engine::SoundSource* grabadora = nullptr;
    engine::SoundSource* grabadoraDeGanarOPerder = nullptr;
    engine::SoundSource* grabadoraPartidaTerminada = nullptr;
    engine::SoundSource* grabadoraMonedasCaen = nullptr;
    engine::SoundSource* grabadoraMusica = nullptr;
    engine::SoundSource* grabadoraGanador2 = nullptr;
    engine::SoundSource* grabadoraAyuda = nullptr;
    engine::SoundSource* grabadoraIniciaNivel = nullptr;
    // Clips.
    std::string burbujita = clip::burbujita;
    std::string acierto = clip::acierto;
    std::string _error = clip::error;
    std::string _GanoPartida = clip::ganoPartida;
    std::string _GanoPartida2 = clip::ganoPartida2;
    std::string _PerdioPartida = clip::perdioPartida;
    std::string _moneditas = clip::moneditas;
    std::string _musica1 = clip::musica1;
    std::string _ayudaBlop = clip::ayudaBlop;
    std::string _iniciaNivel = clip::iniciaNivel;

    void presionaBotoncito();
    void ruiditoGanar();
    void ruiditoPerder();
    void ganoPartida();
    void perdiooPartida();
    void Gana2();
    void pideAyuda();
    void pideAyuda2();
    void ayudaSonidoEstrella();
    void iniciaMusica();
    void iniciaNivelFuncion();

private:
    static void tocar(engine::SoundSource* fuente, const std::string& clip);
};

class musicaDeFondoScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;
    std::string sonidoDeFondo = clip::fondo;
    engine::SoundSource* casetera = nullptr;
    void sonidoDeFondoFuncion();
};

class ejcucionMusicaEntradaScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;
    float TiempoEspera = 0;  // seconds of delay, measured in frame time
    std::string audio;
    engine::SoundSource* grabadora = nullptr;  // the object's own source, taken at start
    void start() override;
    engine::Routine ejecutarSonido();
};

class desactivaMusicaScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;
    engine::GameObject* cruz = nullptr;  // drawn over the sound icon while sound is off
    void start() override;
    void silenciar();
};

class verificaSonidoScript : public engine::Behaviour {
public:
    // Every frame: each sound source of this object at volume 0 while sound is off, else 1.
    void update() override;
};

}  // namespace game
