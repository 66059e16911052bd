// The star jar of "juego3", on "Estrella": the player's stars as "needed/have", a fill bar, and
// stars that drop into the jar ("lataAdentro").
//
//   estrellaScript   the jar
//   starsScript      a star falling into the jar (tag "stars")
#pragma once

#include <cstdint>

#include "engine/behaviour.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace game {

class estrellaScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    // Settings of the screen.
    engine::GameObject* valor = nullptr;  // a label with the plain count, where the screen has one
    int valorInt = 0;  // the count shown: a copy of the manager's stars, which it never exceeds
    engine::Template stars;
    engine::GameObject* barritaEstrella = nullptr;  // the fill bar; its width grows to 200 when full
    engine::Text* cantEstrellasTXT = nullptr;  // "needed/have": "6/3"
    float valorActual = 0;  // the bar's width now
    int numNecesarioEstrellas = 6;
    // The stars pile up: each row of `estrellasPorFila` lands `alturaPorFila` above the one
    // before (0: all on the jar's floor).
    int estrellasPorFila = 3;
    float alturaPorFila = 0;

    void start() override;

    void cambiarValor(int xx);
    // One reward star landed: one more, up to the manager's count.
    void sumarUno();
    // Redraws the label and the bar for `cantidadEstrellas` of `maxEstrellas`; a call cancels
    // the one still drawing.
    void colocarValoresIniciales(int cantidadEstrellas, int maxEstrellas);
    int getValorActual() const { return valorInt; }
    void apareceStar();
    // Empties the jar and drops one star per star counted, at most numNecesarioEstrellas.
    engine::Routine estrellitasDeAntes();
    // After an avatar was bought with stars: sparks on "PuntajeSystem", the manager's count shown.
    void modificarEleccionAvatar();

private:
    engine::Routine animarBarra(float destino);
    engine::Routine contar(int desde, int hasta, int maximo);
    void escribir(int cantidad, int maximo);
    // Drops or takes out stars until the jar holds one per star counted, at most
    // numNecesarioEstrellas.
    void ajustarTarro();
    std::uint64_t barra_ = 0, cuenta_ = 0;
    int llenado_ = 0;        // the filling under way
    int mostrado_ = 0;       // the number the label shows
    float izquierda_ = 0;    // the bar's left edge, kept while its width changes
};

class starsScript : public engine::Behaviour {
public:
    float ancho = 0;        // half the width of the landing band
    float profundidad = 0;  // the landing height
    float rapidez = 0;
    void start() override;

private:
    engine::Routine caer();
};

}  // namespace game
