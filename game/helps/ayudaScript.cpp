/*
 * Sells the answer to a hidden word for stars, and offers a video reward to a player who is short
 * of them. The price is read once at start; affordability and open input are kept as two flags,
 * and the button works only when both hold. A use submits a random hidden answer through the
 * keyboard and then takes the price from the manager. The reward is credited at once, and the
 * three flying stars only bring the jar up to it as they land. The other two scripts show the
 * offer and cover the button while it cannot be pressed.
 */
#include "game/helps/ayudaScript.h"

#include "engine/math.h"
#include "engine/random.h"
#include "game/helps/estrellaScript.h"
#include "game/manager/manejadorScript.h"
#include "game/question/efectos.h"
#include "game/question/letraScript.h"
#include "game/question/valorPalabraScript.h"

namespace game {

namespace {

// The reward: three stars that drift for a second, then head for the jar.
constexpr int kEstrellasDeRecompensa = 3;
constexpr double kDeriva = 1.0;

}  // namespace

std::string textoNecesitas(int precio) { return "Necesitas " + std::to_string(precio) + "x"; }

// ---- ayudaScript --------------------------------------------------------------------------

void ayudaScript::registerOperations(engine::Operations& ops) {
    ops.add("activaOno", &ayudaScript::activaOno);
    ops.add("AdivinarPalabra", &ayudaScript::AdivinarPalabra);
    ops.add("pedirAyuda2", &ayudaScript::pedirAyuda2);
    ops.add("pantallaVerVideo", &ayudaScript::pantallaVerVideo);
    ops.add("recibeMonedas", &ayudaScript::recibeMonedas);
    ops.add("habilitarTodoDeNuevo", &ayudaScript::habilitarTodoDeNuevo);
    ops.add("modificarEstrellas", &ayudaScript::modificarEstrellas);
}

void ayudaScript::start() {
    cuantoValeLaAyuda = elManejador(*this).traspaso.estrellasNecesarias;
    if (valorTxT) {
        valorTxT->setActive(true);
        valorTxT->get<engine::Text>().text = std::to_string(cuantoValeLaAyuda);
    }
    if (!barraEstrellas) barraEstrellas = findOrNull<engine::Animator>("BarraEstrellas");
    activaOno();
}

// A price of 0 or less means the help is off, not free. With a price of 5, 5 stars are enough and
// 4 are not.
bool ayudaScript::alcanza() const {
    return cuantoValeLaAyuda > 0 && elManejador(*this).jugador.estrellas >= cuantoValeLaAyuda;
}

void ayudaScript::activaOno() {
    habilitada_ = alcanza();
    mostrarBoton();
}

void ayudaScript::permitir(bool entradaAbierta) {
    permitida_ = entradaAbierta;
    mostrarBoton();
}

void ayudaScript::mostrarBoton() {
    const bool usable = habilitada_ && permitida_;
    if (boton) boton->interactable = usable;
    // The bar shines while the help can be pressed.
    const int brillo = usable ? 1 : 0;
    // brillo_ holds the last state played, so repeated calls do not restart the bar's animation.
    if (barraEstrellas && brillo != brillo_) barraEstrellas->play(usable ? "BrillaBoton" : "normal");
    brillo_ = brillo;
}

void ayudaScript::AdivinarPalabra() { usar(false); }

void ayudaScript::pedirAyuda2() { usar(true); }

void ayudaScript::usar(bool ofrecerVideo) {
    auto* teclado = findOrNull<letraScript>("btnEnviar");
    if (!teclado || !teclado->entradaAbierta()) return;
    etiquetaPalabra(*this).text.clear();
    // The manager's stars decide, never a copy on the screen.
    if (!alcanza()) {
        if (ofrecerVideo && cuantoValeLaAyuda > 0) pantallaVerVideo();
        return;
    }
    // No hidden answer, no charge.
    valorPalabraScript* elegida = casillaOcultaAlAzar(*this);
    if (!elegida) return;
    // The answer goes in as if typed: the keyboard's word is set and then submitted. front() needs
    // the chosen box to hold at least one word.
    teclado->palabraIngresada = elegida->Palabras.front();
    teclado->enter2(true);
    cambiarEstrellas(*this, -cuantoValeLaAyuda, true);
}

void ayudaScript::pantallaVerVideo() {
    if (MensajeAyudaParaVerVideoRecompensa) MensajeAyudaParaVerVideoRecompensa->setActive(true);
}

void ayudaScript::recibeMonedas() {
    if (MensajeAyudaParaVerVideoRecompensa) MensajeAyudaParaVerVideoRecompensa->setActive(false);
    efecto(*this, "pideAyuda");
    // The manager has the three at once; the jar counts them as they land.
    cambiarEstrellas(*this, kEstrellasDeRecompensa, false);
    startRoutine(entregarEstrellas());
}

engine::Routine ayudaScript::entregarEstrellas() {
    co_await engine::nextFrame();
    const engine::Vec3 desde = gameObject().worldPosition();
    for (int i = 0; i < kEstrellasDeRecompensa; ++i) {
        // dx and dy are added at each step of the drift, not per second: a dx of 2 over 50 steps
        // moves the star 100 units.
        const float dx = random().range(-4.2f, 6.3f);
        const float dy = random().range(-4.2f, 6.3f);
        engine::GameObject& e = instantiate(estrellitaAds, canvas, {}, {}, {1.045f, 1.045f, 1.045f});
        e.setActive(true);
        e.setWorldPosition(desde);
        if (auto* an = e.getOrNull<engine::Animator>()) an->play("estrellitaAparece2");
        // This script runs the flight, not the star, so the star can vanish while the routine
        // lives; vueloEstrellita tests its Ref after each wait.
        startRoutine(vueloEstrellita(engine::Ref<engine::GameObject>(e), dx, dy));
    }
    if (barraEstrellas) {
        barraEstrellas->play("HaceTiempo");
        // -1 matches neither state, so the activaOno booked below is sure to replace "HaceTiempo"
        // with the right one.
        brillo_ = -1;
    }
    invoke("activaOno", 3);
}

engine::Routine ayudaScript::vueloEstrellita(engine::Ref<engine::GameObject> estrella, float dx, float dy) {
    engine::GameObject* meta = findWithTagOrNull("EstrellaPuntaje");
    if (!meta) {
        // Nowhere to fly to: it lands where it is.
        aterrizar(*estrella);
        co_return;
    }
    // Target and star are compared by localPosition, so both must lie in the same parent space.
    targetPosition = meta->localPosition;
    engine::Vec3 p = estrella->localPosition;
    double t = 0;
    bool llego = false;
    for (;;) {
        co_await engine::wait(0.01);
        engine::GameObject* e = estrella.get();
        if (!e) co_return;
        if (t < kDeriva) {
            p.x += dx;
            p.y += dy;
            e->localPosition = {p.x, p.y, 0};
        } else {
            // The distance is taken before the step, so the landing comes one pass after the
            // arrival, and the test for 0 needs stepTowards to stop exactly on the target.
            const float distancia = engine::distance(e->localPosition, targetPosition);
            e->localPosition = engine::stepTowards(e->localPosition, targetPosition, rapidezEstrellitasAds * deltaTime());
            if (distancia == 0 && !llego) {
                // Without this flag each later pass at the target would add one more star to the
                // jar.
                llego = true;
                aterrizar(*e);
            }
        }
        t += deltaTime();
        // After landing, the loop waits for the animator to enter its last state. Without an
        // animator it ends at once, and destroying the star ends it through the test above.
        if (auto* an = e->getOrNull<engine::Animator>(); llego && (!an || an->isInState("estrellitaDesaparece2"))) break;
    }
}

void ayudaScript::aterrizar(engine::GameObject& estrella) {
    if (auto* an = estrella.getOrNull<engine::Animator>()) an->play("estrellitaDesaparece2");
    efecto(*this, "ayudaSonidoEstrella");
    // The manager already holds the reward, so a missing jar costs the player nothing.
    if (auto* tarro = findOrNull<estrellaScript>("Estrella")) tarro->sumarUno();
    destroy(estrella, 2);
}

void ayudaScript::habilitarTodoDeNuevo() {}

void ayudaScript::modificarEstrellas() {
    if (!alcanza()) return;
    cambiarEstrellas(*this, -cuantoValeLaAyuda, true);
}

// ---- ayudaScreenScript --------------------------------------------------------------------

void ayudaScreenScript::registerOperations(engine::Operations& ops) {
    ops.add("habilitarBotonRecompensa", &ayudaScreenScript::habilitarBotonRecompensa);
    ops.add("Cerrar", &ayudaScreenScript::Cerrar);
}

void ayudaScreenScript::start() {
    if (txt) txt->text = textoNecesitas(elManejador(*this).traspaso.estrellasNecesarias);
}

void ayudaScreenScript::habilitarBotonRecompensa() {
    if (botonVideo2)
        if (auto* b = botonVideo2->getOrNull<engine::Button>()) b->interactable = true;
}

void ayudaScreenScript::Cerrar() { gameObject().setActive(false); }

// ---- ayudaGrisadoScript -------------------------------------------------------------------

void ayudaGrisadoScript::registerOperations(engine::Operations& ops) {
    ops.add("presionar", &ayudaGrisadoScript::presionar);
}

void ayudaGrisadoScript::update() {
    if (!botonAyuda) return;
    const auto* b = botonAyuda->getOrNull<engine::Button>();
    // The cover is moved far away rather than switched off, so this update keeps running and can
    // bring it back over the button. A button object without a Button component counts as
    // unusable.
    if (b && b->interactable) gameObject().setWorldPosition({90000, 8000, 1});
    else gameObject().setWorldPosition(botonAyuda->worldPosition());
}

void ayudaGrisadoScript::presionar() {
    // Before the board is complete and after the level's end the help is simply off.
    const auto* teclado = findOrNull<letraScript>("btnEnviar");
    if (!teclado || !teclado->entradaAbierta()) return;
    if (elManejador(*this).traspaso.estrellasNecesarias <= 0) return;
    if (cuadroPelicula) cuadroPelicula->setActive(true);
}

}  // namespace game
