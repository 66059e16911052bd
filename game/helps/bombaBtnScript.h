// The two helps paid in items, one help of two kinds: the bomb opens the hidden answer it
// hits; the scissors cut it, and the cut that finds no cover left opens it.
//
//   botonDeArticulo      what both buttons do: the count, the use, the colour and the 4 s lock
//   bombaBtnScript       "BombaBtn", with the manager's bombas
//   TijerasButton        "TijerasBtn", with the manager's tijeras
//   vueloDeArticulo      what both flights do, with the table of their differences
//   bombaAnimScript      the flying bomb (VaATirarBomba)
//   TijerasAnimScript    the flying scissors (VaACortar)
//   bombaAnimSonidoScript the bomb's sounds, played by its animation events
#pragma once

#include <string>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/scene.h"
#include "engine/sound.h"
#include "engine/ui.h"
#include "game/helps/ayudas.h"

namespace game {

class manejadorScript;
class valorPalabraScript;

// ---- the buttons ---------------------------------------------------------------------------

class botonDeArticulo : public engine::Behaviour {
public:
    engine::GameObject* buttoncito = nullptr;
    engine::Text* cantidadTxT = nullptr;
    int cantidad = 0;  // the manager's count as shown

    void start() override;
    // White while there is an item, else dark.
    void estaOperable();
    engine::Routine pausarTemporalmente();

    void mostrar();
    void permitir(bool si) { boton_.permitir(si); }
    // An item whose flight found no hidden answer at its end: paid back and saved.
    void reembolsar();

protected:
    // The use: with an item and a hidden answer, one item fewer (saved) and a flight at it.
    void usar();
    virtual int& existencias(manejadorScript& m) const = 0;
    virtual const engine::Template& plantilla() const = 0;

private:
    BotonDeAyuda boton_;
};

class bombaBtnScript : public botonDeArticulo {
public:
    void registerOperations(engine::Operations& ops) override;
    engine::Template bombas;
    void presionarBomba() { usar(); }

protected:
    int& existencias(manejadorScript& m) const override;
    const engine::Template& plantilla() const override { return bombas; }
};

class TijerasButton : public botonDeArticulo {
public:
    void registerOperations(engine::Operations& ops) override;
    engine::Template tijeras;
    void presionarTijeras() { usar(); }

protected:
    int& existencias(manejadorScript& m) const override;
    const engine::Template& plantilla() const override { return tijeras; }
};

// ---- the flights ---------------------------------------------------------------------------

// Where the two flights differ.
struct DiferenciasDeVuelo {
    const char* etiquetaInicio;  // the object they start from
    const char* aparece;         // played at the start, then a wait of 0.15 s
    engine::Vec3 desvio;         // the waypoint, from the start
    const char* entreGlides;     // played between the glides (0.3 s of wait before or after)
    bool animarAntesDeEsperar;
    const char* alFinal;         // played at the target, then a wait of 0.3 s
    bool registrar;              // writes the start and the target to the debug log
};

class vueloDeArticulo : public engine::Behaviour {
public:
    engine::Animator* an = nullptr;
    // Set by the button that throws it.
    engine::Ref<valorPalabraScript> objetivo;  // the slot picked when it was paid
    engine::Ref<botonDeArticulo> boton;

    void start() override;

protected:
    engine::Routine volar(DiferenciasDeVuelo d);
    // The hit on the slot that is still hidden; nothing left to hit pays the item back.
    virtual engine::Routine efecto() = 0;
    virtual DiferenciasDeVuelo diferencias() const = 0;
    // The target if it is still hidden, else another hidden slot (it becomes the target), else
    // nullptr: a slot typed or opened during the flight gives way.
    valorPalabraScript* vigente();
};

class bombaAnimScript : public vueloDeArticulo {
public:
    void registerOperations(engine::Operations& ops) override;
    engine::Routine VaATirarBomba() { return volar(diferencias()); }

protected:
    engine::Routine efecto() override;
    DiferenciasDeVuelo diferencias() const override;
};

class TijerasAnimScript : public vueloDeArticulo {
public:
    void registerOperations(engine::Operations& ops) override;
    engine::Routine VaACortar() { return volar(diferencias()); }

protected:
    engine::Routine efecto() override;
    DiferenciasDeVuelo diferencias() const override;
};

class bombaAnimSonidoScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;
    engine::SoundSource* casetera = nullptr;
    engine::SoundSource* casetera2 = nullptr;
    std::string bombaSale, bombaCae, sonidoComplementario;
    void a_funcionBombasale();
    void a_funcionBombaCae();
    void a_funcionComplementaria();
};

}  // namespace game
