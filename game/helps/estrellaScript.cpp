/*
 * Keeps the jar's label, bar and stars in step with valorInt, a local copy of the manager's star
 * count. cambiarValor and sumarUno change the copy, then colocarValoresIniciales restarts the bar
 * and label animations and ajustarTarro matches the objects tagged "stars" to the count. Bar and
 * label routines are cancelled through their stored handles, while a jar filling ends itself once
 * llenado_ has moved on. Each star made by apareceStar then falls by its own routine, caer.
 */
#include "game/helps/estrellaScript.h"

#include <algorithm>
#include <vector>

#include "engine/animator.h"
#include "engine/math.h"
#include "engine/random.h"
#include "game/manager/manejadorScript.h"

namespace game {

namespace {

constexpr float kAnchoLleno = 200;   // the bar's width for a full jar
constexpr double kTiempoBarra = 2.0;  // seconds the bar takes to reach its width
constexpr double kTiempoCuenta = 0.5;  // seconds the label takes to count to its number
const engine::Vec3 kEscalaEstrella{0.4774278f, 0.4774278f, 0};
const engine::Vec3 kCaidaDesde{0, 70, 0};

}  // namespace

void estrellaScript::registerOperations(engine::Operations& ops) {
    ops.add("cambiarValor", &estrellaScript::cambiarValor);
    ops.add("sumarUno", &estrellaScript::sumarUno);
    ops.add("apareceStar", &estrellaScript::apareceStar);
    ops.add("estrellitasDeAntes", &estrellaScript::estrellitasDeAntes);
    ops.add("modificarEleccionAvatar", &estrellaScript::modificarEleccionAvatar);
}

void estrellaScript::start() {
    if (barritaEstrella) {
        // Taken before the width changes, because the position is the bar's centre: centre 100 and
        // width 200 give a left edge of 0, and a width of 50 then needs centre 25.
        izquierda_ = barritaEstrella->localPosition.x - barritaEstrella->size.x / 2;
        barritaEstrella->size.x = valorActual;
        barritaEstrella->localPosition.x = izquierda_ + valorActual / 2;
    }
    valorInt = elManejador(*this).jugador.estrellas;
    if (valor)
        if (auto* t = valor->getOrNull<engine::Text>()) t->text = std::to_string(valorInt);
    // Writing first sets mostrado_ to the count, so the next call finds the label up to date and
    // animates only the bar.
    escribir(valorInt, numNecesarioEstrellas);
    colocarValoresIniciales(valorInt, numNecesarioEstrellas);
}

void estrellaScript::cambiarValor(int xx) {
    valorInt = xx;
    colocarValoresIniciales(valorInt, numNecesarioEstrellas);
    ajustarTarro();
}

// With the manager at 5, a copy of 4 becomes 5 and a further call leaves it there; a copy of 7
// drops to 5.
void estrellaScript::sumarUno() {
    // A copy of the manager's count: it catches up with it, never passes it.
    valorInt = std::min(valorInt + 1, elManejador(*this).jugador.estrellas);
    if (auto* an = gameObject().getOrNull<engine::Animator>()) an->play("tarroGolpea");
    colocarValoresIniciales(valorInt, numNecesarioEstrellas);
    ajustarTarro();
}

void estrellaScript::ajustarTarro() {
    ++llenado_;  // a filling under way stops here
    // The inner max keeps the upper bound from falling below 0, since std::clamp needs ordered
    // bounds. With 6 needed, a count of 9 gives 6.
    const auto objetivo = static_cast<std::size_t>(std::clamp(valorInt, 0, std::max(numNecesarioEstrellas, 0)));
    std::vector<engine::GameObject*> dentro = findAllWithTag("stars");
    for (; dentro.size() > objetivo; dentro.pop_back()) destroy(*dentro.back());
    for (std::size_t i = dentro.size(); i < objetivo; ++i) apareceStar();
}

void estrellaScript::colocarValoresIniciales(int cantidadEstrellas, int maxEstrellas) {
    stopRoutine(barra_);
    stopRoutine(cuenta_);
    const int maximo = std::max(maxEstrellas, 1);
    // Only the bar uses the clamped count: 8 of 6 fills it to 200 while the label still reads
    // "6/8".
    const int cuenta = std::clamp(cantidadEstrellas, 0, std::max(maxEstrellas, 0));
    // 3 of 6 gives 3 * 200 / 6 = 100; maximo is at least 1, so the division is defined.
    barra_ = startRoutine(animarBarra(static_cast<float>(cuenta) * kAnchoLleno / static_cast<float>(maximo)));
    // The label counts from the number it shows.
    if (mostrado_ == cantidadEstrellas) escribir(cantidadEstrellas, maxEstrellas);
    else cuenta_ = startRoutine(contar(mostrado_, cantidadEstrellas, maxEstrellas));
}

engine::Routine estrellaScript::animarBarra(float destino) {
    // Starting from the current width lets a bar interrupted halfway go on without a jump.
    const float desde = valorActual;
    double t = 0;
    for (;;) {
        const float ancho = desde + (destino - desde) * engine::glideProgress(static_cast<float>(t), kTiempoBarra);
        valorActual = ancho;
        if (barritaEstrella) {
            barritaEstrella->size.x = ancho;
            barritaEstrella->localPosition.x = izquierda_ + ancho / 2;
        }
        // Tested after drawing, so the bar is also drawn once with t at or past the full time.
        if (t >= kTiempoBarra) break;
        co_await engine::nextFrame();
        t += deltaTime();
    }
}

engine::Routine estrellaScript::contar(int desde, int hasta, int maximo) {
    const int pasos = std::abs(hasta - desde);
    // The total time is fixed, so 2 to 6 takes four steps of 0.125 s. The caller starts this only
    // when the numbers differ, which keeps pasos above 0.
    const double cada = kTiempoCuenta / pasos;
    for (int n = desde; n != hasta;) {
        co_await engine::wait(cada);
        n += hasta > n ? 1 : -1;
        escribir(n, maximo);
    }
}

void estrellaScript::escribir(int cantidad, int maximo) {
    // Recorded at each step, even without a label, so a cancelled count resumes from the last
    // number written.
    mostrado_ = cantidad;
    if (cantEstrellasTXT) cantEstrellasTXT->text = std::to_string(maximo) + "/" + std::to_string(cantidad);
}

void estrellaScript::apareceStar() {
    engine::GameObject* adentro = findOrNull("lataAdentro");
    if (!adentro || !stars) return;
    // Counted before the new star exists: with 3 per row, a count of 0 to 2 adds no height and a
    // count of 3 adds one alturaPorFila.
    const int dentro = static_cast<int>(findAllWithTag("stars").size());
    engine::GameObject& s = instantiate(stars, adentro, kCaidaDesde, {}, kEscalaEstrella);
    if (auto* caida = s.getOrNull<starsScript>(); caida && estrellasPorFila > 0)
        caida->profundidad += alturaPorFila * static_cast<float>(dentro / estrellasPorFila);
    s.setActive(true);
}

engine::Routine estrellaScript::estrellitasDeAntes() {
    // One filling at a time: a new one, or a change of the count, ends this one.
    const int mio = ++llenado_;
    for (engine::GameObject* s : findAllWithTag("stars")) destroy(*s);
    const int cuantas = std::clamp(valorInt, 0, std::max(numNecesarioEstrellas, 0));
    for (int i = 0; i < cuantas; ++i) {
        apareceStar();
        co_await engine::wait(0.01);
        // Checked after the wait because ajustarTarro or another filling can run while this one is
        // suspended.
        if (llenado_ != mio) co_return;
    }
    co_await engine::wait(10);
}

void estrellaScript::modificarEleccionAvatar() {
    if (auto* chispas = findOrNull<engine::Particles>("PuntajeSystem")) chispas->play();
    valorInt = elManejador(*this).jugador.estrellas;
    if (valor)
        if (auto* t = valor->getOrNull<engine::Text>()) t->text = std::to_string(valorInt);
    colocarValoresIniciales(valorInt, numNecesarioEstrellas);
}

// ---- a star in the jar --------------------------------------------------------------------

void starsScript::start() { startRoutine(caer()); }

engine::Routine starsScript::caer() {
    // The landing point is drawn once, so profundidad must have its row height before this runs.
    const engine::Vec3 meta{random().range(-ancho, ancho), profundidad, 0};
    for (;;) {
        co_await engine::wait(0.01);
        engine::GameObject& yo = gameObject();
        const float d = engine::distance(yo.localPosition, meta);
        yo.localPosition = engine::stepTowards(yo.localPosition, meta, rapidez * deltaTime());
        // d was measured before the step, so a star already within 0.9 still moves once more
        // before the routine ends.
        if (d <= 0.9f) break;
    }
}

}  // namespace game
