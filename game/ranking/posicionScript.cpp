#include "game/ranking/posicionScript.h"

#include "game/manager/manejadorScript.h"
#include "game/ranking/listaPosicionesScript.h"
#include "net/reply.h"

namespace game {

namespace {
constexpr int kFilas = 10;
}

// ---- a row --------------------------------------------------------------------------------

void posicionScript::registerOperations(engine::Operations& ops) {
    ops.add("colocarAvatar", &posicionScript::colocarAvatar);
}

void posicionScript::start() {
    if (lleno_) return;
    if (auto* t = puntaje ? puntaje->getOrNull<engine::Text>() : nullptr) t->text.clear();
    if (posicion) posicion->text.clear();
    if (todoAvatar) todoAvatar->setActive(false);
}

void posicionScript::colocarAvatar(int a) {
    if (a == 0) {
        if (todoAvatar) todoAvatar->setActive(false);
        return;
    }
    const std::string* dibujos[] = {&Avatar1, &Avatar2, &Avatar3, &Avatar4, &Avatar5, &Avatar6};
    if (a < 1 || a > 6) return;
    if (todoAvatar) todoAvatar->setActive(true);
    if (auto* img = avatar ? avatar->getOrNull<engine::Image>() : nullptr) img->picture = *dibujos[a - 1];
}

void posicionScript::mostrar(const net::posicionPErsonaje& jugador, bool esElJugador) {
    if (posicion) posicion->text = jugador.posicion;
    mostrarNombreYPuntaje(jugador.nombre, jugador.puntaje);
    // A number that cannot be read is no avatar of the six, and changes nothing.
    if (auto n = net::parseInt(jugador.avatar)) colocarAvatar(*n);
    if (esElJugador && nombre) nombre->color = kAzul;
}

void posicionScript::mostrarNombreYPuntaje(const std::string& nombreTxt, const std::string& puntajeTxt) {
    lleno_ = true;
    if (nombre) nombre->text = textoDeOtroJugador(nombreTxt);
    if (auto* t = puntaje ? puntaje->getOrNull<engine::Text>() : nullptr) t->text = puntajeTxt;
}

// ---- the panel ----------------------------------------------------------------------------

void EjecutarPosicionesScript::registerOperations(engine::Operations& ops) {
    ops.add("abrir", &EjecutarPosicionesScript::abrir);
    ops.add("cerrar", &EjecutarPosicionesScript::cerrar);
}

void EjecutarPosicionesScript::abrir() {
    if (tabla) tabla->setActive(true);
    if (pedida_) return;
    pedida_ = true;
    // This object's routine, so closing the panel does not stop the reads.
    startRoutine(elManejador(*this).posiciones(this));
}

void EjecutarPosicionesScript::cerrar() {
    if (tabla) tabla->setActive(false);
}

posicionScript* EjecutarPosicionesScript::fila(int n) {
    if (n < 1 || n > kFilas) return nullptr;
    // Inactive too: the panel may be closed while the reads come in.
    engine::GameObject* o = scene().findAnyOrNull("posicion" + std::to_string(n));
    return o ? o->getOrNull<posicionScript>() : nullptr;
}

void EjecutarPosicionesScript::mostrarFila(int n, const net::posicionPErsonaje& jugador, bool esElJugador) {
    if (posicionScript* f = fila(n)) f->mostrar(jugador, esElJugador);
}

void EjecutarPosicionesScript::mostrarMejor(int n, const net::ListMejor& mejor) {
    posicionScript* f = fila(n);
    if (!f) return;
    f->mostrarNombreYPuntaje(mejor.nombre, mejor.puntaje);
    // Row n of the best three is rank n: a row that had no rank shows it.
    if (f->posicion && f->posicion->text.empty()) f->posicion->text = std::to_string(n);
}

}  // namespace game
