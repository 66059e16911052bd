/*
 * Simulates an ad network with timed coroutines on an overlay object. An ad moves through its
 * states from new to loading, loaded, open and used; cargar and mostrar start a routine, and the
 * routine later reports the outcome through the ad's events. Routines hold the ad weakly and check
 * its state again after each wait, so an ad dropped or destroyed meanwhile ends them quietly.
 * Full-screen ads share one counter in the network, which pauses the scene with the first and
 * resumes it with the last.
 */
#include "game/ads/redSimulada.h"

#include <cmath>

#include "engine/runtime.h"

namespace game {

namespace {

AjustesDeAnuncios gAjustes;
// Borrowed, not owned: whoever sets it must keep the network alive until another, or nullptr,
// takes its place.
RedDeAnuncios* gRedPuesta = nullptr;

// Calls an event from a copy: the handler may replace or clear the ad's events.
template <class F, class... A>
void avisar(const F& evento, A&&... args) {
    // The copy also keeps the running function object alive when its handler calls destruir, which
    // empties the events.
    F copia = evento;
    if (copia) copia(std::forward<A>(args)...);
}

}  // namespace

void configurarAnuncios(const AjustesDeAnuncios& ajustes) { gAjustes = ajustes; }
const AjustesDeAnuncios& ajustesDeAnuncios() { return gAjustes; }
void usarRedDeAnuncios(RedDeAnuncios* red) { gRedPuesta = red; }

// A network that was put in place wins. Otherwise the overlay's child is found by name and reused,
// so the views passed by later callers are ignored while it exists.
RedDeAnuncios& redDeAnuncios(const engine::Behaviour& quien, const VistasDeAnuncio& vistas) {
    if (gRedPuesta) return *gRedPuesta;
    engine::GameObject& capa = quien.scene().overlay();
    if (engine::GameObject* o = capa.childOrNull("RedDeAnuncios"))
        if (auto* r = o->getOrNull<redSimuladaScript>()) return *r;
    engine::GameObject& o = quien.scene().create("RedDeAnuncios", &capa);
    o.size = {1, 1};
    auto& r = o.add<redSimuladaScript>();
    r.vistas = vistas;
    return r;
}

const std::vector<AnuncioDeLaCasa>& anunciosDeLaCasa() {
    // Static, because ads keep a pointer to their entry and need it to stay valid.
    static const std::vector<AnuncioDeLaCasa> kCasa = {
        {"tienda", "anuncio_tienda", "¡Tus ayudas te esperan en la tienda!"},
        {"mundos", "anuncio_mundos", "¿Llegarás a La Panza Flácida?"},
        {"pregunta", "anuncio_pregunta", "¡Crea tu propia pregunta!"},
        {"partida", "anuncio_partida", "Reta a otros jugadores en línea"},
    };
    return kCasa;
}

// ---- one ad -------------------------------------------------------------------------------

class AnuncioSimulado final : public Anuncio, public std::enable_shared_from_this<AnuncioSimulado> {
public:
    enum class Estado { Nuevo, Cargando, Cargado, Fallido, Abierto, Usado, Destruido };

    // Instances must be owned by a shared_ptr, as crear makes them: the routines and events rely
    // on weak_from_this and shared_from_this.
    AnuncioSimulado(redSimuladaScript& red, TipoDeAnuncio tipo) : red_(red), tipo_(tipo) {}

    TipoDeAnuncio tipo() const override { return tipo_; }
    bool sePuedeMostrar() const override { return estado == Estado::Cargado && tipo_ != TipoDeAnuncio::Banner; }

    void cargar() override {
        redSimuladaScript* red = red_.get();
        // A second call during a load is ignored, so one load gives one answer. A used or failed
        // ad may load again.
        if (!red || estado == Estado::Destruido || estado == Estado::Cargando || estado == Estado::Abierto) return;
        estado = Estado::Cargando;
        // The weak pointer lets the owner drop the ad while its load is still waiting.
        red->startRoutine(red->cargando(weak_from_this()));
    }

    void mostrar() override {
        redSimuladaScript* red = red_.get();
        if (!red || estado == Estado::Destruido) return;
        if (tipo_ == TipoDeAnuncio::Banner) {
            // A banner that is already on the screen is not shown twice.
            if (estado == Estado::Cargado && !vista) vista = &red->mostrarVista(red->vistas.banner, *casa);
            return;
        }
        if (estado != Estado::Cargado) {
            red->startRoutine(red->fallando(weak_from_this(), kNoEstaCargado));
            return;
        }
        if (red->sale(gAjustes.fallo)) {
            // A failed show uses the ad up: it must be loaded again before another try. The state
            // changes now although the error is reported a frame later.
            estado = Estado::Usado;
            red->startRoutine(red->fallando(weak_from_this(), kNoSePudoMostrar));
            return;
        }
        estado = Estado::Abierto;
        const bool video = tipo_ == TipoDeAnuncio::Recompensa;
        duracion = video ? gAjustes.video : gAjustes.intersticial;
        desde = red->time();
        engine::GameObject& v = red->mostrarVista(video ? red->vistas.recompensa : red->vistas.pantalla, *casa);
        vista = &v;
        if (auto* s = v.getOrNull<vistaAnuncioScript>()) {
            // Writes the first number before any frame has passed; mostrando keeps it up to date
            // afterwards.
            if (s->tiempo) s->tiempo->text = std::to_string(static_cast<int>(std::ceil(duracion)));
            if (s->cerrar) {
                std::weak_ptr<AnuncioSimulado> yo = weak_from_this();
                // A video can be closed at once, while an interstitial's button waits for
                // mostrando to enable it.
                s->cerrar->interactable = video;
                // The button holds a weak pointer, so a view that outlives its ad does nothing
                // when pressed. Closing by hand passes false, which skips the reward.
                s->cerrar->onPress([yo] {
                    if (auto a = yo.lock()) a->cerrar(false);
                });
            }
        }
        red->abrir();
        red->startRoutine(red->mostrando(weak_from_this()));
    }

    void destruir() override {
        if (estado == Estado::Destruido) return;
        // Keeps the ad alive to the end of this method, since clearing the events may release its
        // last owner.
        auto yo = shared_from_this();
        // Read before the state is overwritten: only an open ad holds a place in the pause counter
        // and must give it back.
        const bool abierto = estado == Estado::Abierto;
        estado = Estado::Destruido;
        eventos = {};
        quitarVista();
        if (abierto)
            if (redSimuladaScript* red = red_.get()) red->cerrarUno();
    }

    // The network's side.
    void cargo(bool conRelleno) {
        auto yo = shared_from_this();
        redSimuladaScript* red = red_.get();
        if (!red) return;
        if (!conRelleno) {
            estado = Estado::Fallido;
            avisar(eventos.falloAlCargar, std::string(kSinRelleno));
            return;
        }
        casa = &red->elegir();
        // The state and the banner's view are set before the event, so that a handler may call
        // mostrar straight away.
        estado = Estado::Cargado;
        if (tipo_ == TipoDeAnuncio::Banner) vista = &red->mostrarVista(red->vistas.banner, *casa);
        avisar(eventos.cargado, "red simulada, anuncio de la casa \"" + std::string(casa->nombre) + "\"");
    }

    void cerrar(bool visto) {
        // The close button and the end of the countdown both come here. The first one changes the
        // state and the other stops at this check, so the reward and the close are reported once.
        if (estado != Estado::Abierto) return;
        auto yo = shared_from_this();
        estado = Estado::Usado;
        quitarVista();
        if (visto && tipo_ == TipoDeAnuncio::Recompensa) avisar(eventos.ganado);
        avisar(eventos.cerrado);
        // Runs after the events on purpose: if the cerrado handler opens another ad, the counter
        // goes 1, 2, 1 and the scene stays paused between the two.
        if (redSimuladaScript* red = red_.get()) red->cerrarUno();
    }

    void quitarVista() {
        if (engine::GameObject* v = vista.get())
            if (redSimuladaScript* red = red_.get()) red->destroy(*v);
        vista = nullptr;
    }

    Estado estado = Estado::Nuevo;
    const AnuncioDeLaCasa* casa = nullptr;
    engine::Ref<engine::GameObject> vista;
    double desde = 0, duracion = 0;
    bool abiertoAvisado = false;

private:
    engine::Ref<redSimuladaScript> red_;
    TipoDeAnuncio tipo_;
};

// ---- the network ----------------------------------------------------------------------------

engine::Random& redSimuladaScript::azar() {
    if (!sembrado_) {
        // Marked even when no seed is set, so the settings are consulted once, on the first draw.
        sembrado_ = true;
        // Its own sequence from the same seed: the game's draws stay where they were.
        if (const auto semilla = runtime().settings().seed) azar_.seed(*semilla ^ 0xad5eed5eedULL);
    }
    return azar_;
}

bool redSimuladaScript::sale(double probabilidad) {
    // Certain outcomes take no draw: shares of 0 and 1 leave the sequence untouched. With 0.25, a
    // drawn 0.1 succeeds and 0.6 does not.
    if (probabilidad >= 1) return true;
    if (probabilidad <= 0) return false;
    return azar().value() < probabilidad;
}

const AnuncioDeLaCasa& redSimuladaScript::elegir() {
    const auto& casa = anunciosDeLaCasa();
    // The drawn number is used directly as an index, so the upper bound, 4 with the present list,
    // must be exclusive.
    return casa[static_cast<std::size_t>(azar().range(0, static_cast<int>(casa.size())))];
}

engine::GameObject& redSimuladaScript::mostrarVista(const engine::Template& plantilla, const AnuncioDeLaCasa& casa) {
    engine::GameObject& v = instantiate(plantilla, &scene().overlay());
    if (auto* s = v.getOrNull<vistaAnuncioScript>()) {
        if (s->imagen) s->imagen->picture = casa.imagen;
        if (s->lema) s->lema->text = casa.lema;
    }
    return v;
}

void redSimuladaScript::abrir() {
    ++abiertos_;
    runtime().pauseScene(true);
}

void redSimuladaScript::cerrarUno() {
    // Each abrir needs one matching call here; the counter never goes below zero.
    if (abiertos_ > 0) --abiertos_;
    if (abiertos_ == 0) runtime().pauseScene(false);
}

void redSimuladaScript::inicializar(std::function<void()> listo) { startRoutine(inicializando(std::move(listo))); }

std::shared_ptr<Anuncio> redSimuladaScript::crear(TipoDeAnuncio tipo, const std::string&) {
    return std::make_shared<AnuncioSimulado>(*this, tipo);
}

engine::Routine redSimuladaScript::inicializando(std::function<void()> listo) {
    // Waiting a frame keeps `listo` from running inside the caller's inicializar.
    co_await engine::nextFrame();
    if (listo) listo();
}

engine::Routine redSimuladaScript::cargando(std::weak_ptr<AnuncioSimulado> anuncio) {
    co_await engine::wait(gAjustes.latencia);
    std::shared_ptr<AnuncioSimulado> a = anuncio.lock();
    // An ad destroyed during the wait is no longer in the loading state and gets no answer.
    if (!a || a->estado != AnuncioSimulado::Estado::Cargando) co_return;
    a->cargo(sale(gAjustes.relleno));
}

engine::Routine redSimuladaScript::fallando(std::weak_ptr<AnuncioSimulado> anuncio, std::string error) {
    co_await engine::nextFrame();
    // If the ad was destroyed in that frame its events are empty, and nothing is reported.
    if (std::shared_ptr<AnuncioSimulado> a = anuncio.lock()) avisar(a->eventos.falloAlMostrar, error);
}

engine::Routine redSimuladaScript::mostrando(std::weak_ptr<AnuncioSimulado> anuncio) {
    for (;;) {
        co_await engine::nextFrame();
        std::shared_ptr<AnuncioSimulado> a = anuncio.lock();
        if (!a || a->estado != AnuncioSimulado::Estado::Abierto) co_return;
        if (!a->abiertoAvisado) {
            a->abiertoAvisado = true;
            avisar(a->eventos.abierto);
            // The handler may have closed or destroyed the ad, so the state is read again before
            // the countdown goes on.
            if (a->estado != AnuncioSimulado::Estado::Abierto) co_return;
        }
        const double pasado = time() - a->desde;
        const double resta = a->duracion - pasado;
        if (auto* v = a->vista.get())
            if (auto* s = v->getOrNull<vistaAnuncioScript>()) {
                // Rounds up, so 11.8 seconds left reads 12 and 0 appears only at the end. The tiny
                // subtraction stops a rounding error just above 12 from showing 13.
                if (s->tiempo) s->tiempo->text = std::to_string(std::max(0, static_cast<int>(std::ceil(resta - 1e-9))));
                if (s->cerrar && pasado + 1e-9 >= kCerrarIntersticialDesde) s->cerrar->interactable = true;
            }
        if (resta <= 1e-9) {
            // Reaching the end counts as watched, which makes a video pay its reward before it
            // closes.
            a->cerrar(true);
            co_return;
        }
    }
}

}  // namespace game
