/*
 * Sells shop items for coins or for a watched video, and shows what was won in a prize box.
 * comprar adds the goods to the manager's player data, then either charges the money bar or saves
 * directly, and hands the names of the goods to a new cuadroTiendaScript. The box reads the totals
 * back from the same player data and counts each one up. An item for video starts hidden and comes
 * into view through poner. tiendaScript covers the shop with a loading picture while it opens.
 */
#include "game/shop/itemScript.h"

#include "base/verify.h"
#include "engine/animator.h"
#include "game/ads/admobLoginScript.h"
#include "game/ads/recompensas.h"
#include "game/manager/manejadorScript.h"
#include "game/question/puntajeScript.h"

namespace game {

namespace {

constexpr double kSonidoTras = 0.3;
constexpr double kPonerTras = 1.0;
constexpr double kEntreCosas = 0.7;
constexpr double kCuentaTras = 0.3;
constexpr double kCadaNumero = 0.1;

}  // namespace

// ---- an item ------------------------------------------------------------------------------

void itemScript::registerOperations(engine::Operations& ops) {
    ops.add("sacar", &itemScript::sacar);
    ops.add("poner", &itemScript::poner);
    ops.add("comprar", &itemScript::comprar);
    ops.add("comprarConPublicidad", &itemScript::comprarConPublicidad);
    ops.add("soundganaObjeto", &itemScript::soundganaObjeto);
}

engine::Button* itemScript::boton() { return gameObject().getOrNull<engine::Button>(); }

void itemScript::start() {
    // The label is drawn from the price, never the other way round.
    if (costoProductotxt && !esParaPublicidad) costoProductotxt->text = std::to_string(precio);
    // A video item stays out of sight and untouchable until poner is called.
    if (esParaPublicidad) sacar();
}

void itemScript::mostrar(bool visible) {
    if (auto* img = gameObject().getOrNull<engine::Image>()) img->enabled = visible;
    for (engine::GameObject* o : objets)
        if (o) o->setActive(visible);
}

void itemScript::sacar() {
    // The object itself stays active; only its button, its image and the objects in objets are
    // switched off.
    if (auto* b = boton()) b->interactable = false;
    mostrar(false);
}

engine::Routine itemScript::poner() {
    // comprado_ is tested after the wait, so a purchase made during that second also keeps the
    // item off.
    co_await engine::wait(kPonerTras);
    // Bought once on this visit, it stays off whatever video loads next.
    if (comprado_) co_return;
    if (auto* b = boton()) b->interactable = true;
    mostrar(true);
}

void itemScript::comprar() {
    if (comprado_) return;
    if (auto* b = boton()) b->interactable = true;
    auto* barra = findOrNull<puntajeScript>("Puntaje");
    // The video item was paid by its video: no coins are asked or taken.
    if (!esParaPublicidad && (!barra || barra->puntaje < precio)) return;
    invoke("soundganaObjeto", kSonidoTras);

    manejadorScript& m = elManejador(*this);
    std::vector<std::string> cosas;
    // Adds one kind to the player's count, shows its icon and notes its name. The order of the
    // calls below becomes the order of the prize box.
    auto dar = [&](bool si, int& cuenta, int cuantas, engine::GameObject* icono, const char* nombre) {
        if (!si) return;
        cuenta += cuantas;
        if (icono) {
            icono->setActive(true);
            if (auto* an = icono->getOrNull<engine::Animator>()) an->play("tijeAnimaAparecee");
        }
        cosas.emplace_back(nombre);
    };
    dar(boolTijeras, m.jugador.tijeras, cantidadTijeras, GTijeras, cosa::tijeras);
    dar(boolBombas, m.jugador.bombas, cantidadBombas, GBombas, cosa::bombas);
    dar(boolEstrellas, m.jugador.estrellas, cantidadEstrellas, GEstrellas, cosa::estrellas);

    // The counts are already raised when this runs. A missing bar gets this far only for a video
    // item, as the test above turns the others away.
    if (esParaPublicidad || !barra) m.actualizarDatosUsuario();
    else barra->SubtractScore(precio, precio > 0);
    colocarCuadroTienda(cosas);
    if (seDebeDesactivar) {
        comprado_ = true;
        if (auto* b = boton()) b->interactable = false;
    }
}

void itemScript::comprarConPublicidad() {
    // Goes off at once, so a second tap cannot ask for another video; comprar switches it on
    // again.
    if (auto* b = boton()) b->interactable = false;
    if (admobLoginScript* a = servicioDeAnuncios(*this)) a->ShowRewarded(proposito::tienda);
}

void itemScript::colocarCuadroTienda(std::vector<std::string> cosas) {
    if (!cuadro) return;
    engine::GameObject& caja = instantiate(cuadro, findOrNull("Canvas"));
    caja.setActive(true);
    // The routine is started on the box rather than on the item, so it belongs to the box that it
    // fills.
    if (auto* c = caja.getOrNull<cuadroTiendaScript>()) c->startRoutine(c->queGano(std::move(cosas)));
}

void itemScript::soundganaObjeto() {
    if (!grabadora) return;
    grabadora->clip = sonidoGanaObjeto;
    grabadora->play();
}

// ---- the prize box --------------------------------------------------------------------------

engine::Routine objetoGanadoScript::ponerValor(std::string s, int g) {
    if (img) img->picture = s;
    co_await engine::wait(kCuentaTras);
    // With g at 3 the label shows 0, 1 and 2 for 0.1 s each and then rests on 3; with g at 0 the
    // loop is skipped and 0 is written directly.
    for (int i = 0; i < g; ++i) {
        if (txt) txt->text = std::to_string(i);
        co_await engine::wait(kCadaNumero);
    }
    if (txt) txt->text = std::to_string(g);
}

void cuadroTiendaScript::registerOperations(engine::Operations& ops) {
    ops.add("destruir", &cuadroTiendaScript::destruir);
}

engine::Routine cuadroTiendaScript::queGano(std::vector<std::string> cosas) {
    // Keeps lugar within objetos in the loop below, where every name takes one place.
    VERIFY(cosas.size() <= objetos.size(), "the prize box has a place for every kind bought");
    VERIFY(sprites.size() == 3, "the prize box has the pictures of a bomb, scissors and a star");
    // All places start hidden, so those without a prize stay empty.
    for (objetoGanadoScript* o : objetos) o->gameObject().setActive(false);
    co_await engine::wait(kEntreCosas);
    const manejadorScript& m = elManejador(*this);
    std::size_t lugar = 0;
    for (const std::string& c : cosas) {
        objetoGanadoScript* o = objetos[lugar++];
        o->gameObject().setActive(true);
        if (c == cosa::bombas) {
            // Counts up to the total the player now holds, not to the amount just bought: 2 bombs
            // added to 3 count up to 5.
            o->startRoutine(o->ponerValor(sprites[0], m.jugador.bombas));
            co_await engine::wait(kEntreCosas);
        } else if (c == cosa::tijeras) {
            o->startRoutine(o->ponerValor(sprites[1], m.jugador.tijeras));
            co_await engine::wait(kEntreCosas);
        } else if (c == cosa::estrellas) {
            // No pause follows, since comprar lists the stars last.
            o->startRoutine(o->ponerValor(sprites[2], m.jugador.estrellas));
        }
    }
}

void cuadroTiendaScript::destruir() { destroy(gameObject()); }

// ---- the shop's start -----------------------------------------------------------------------

void tiendaScript::registerOperations(engine::Operations& ops) {
    ops.add("Aparecer", &tiendaScript::Aparecer);
    ops.add("Desaparecer", &tiendaScript::Desaparecer);
}

void tiendaScript::start() {
    Aparecer();
    // Takes the cover down by operation name, so the text has to match the one registered above.
    invoke("Desaparecer", kCubierta);
}

void tiendaScript::Aparecer() {
    if (loading) loading->setActive(true);
}

void tiendaScript::Desaparecer() {
    if (loading) loading->setActive(false);
}

}  // namespace game
