/*
 * Builds the three ad views and the "admob" object that carries them. Each view is a name paired
 * with a builder, and the builder does its work when it is handed a root object: it adds a
 * vistaAnuncioScript there, creates the children and stores pointers to them in the script. The
 * two full-screen views share marcoConAnuncio for the curtain, frame, picture, slogan and close
 * button, then add their own top row. Pictures and slogans start empty, so they are to be filled
 * through those pointers.
 */
#include "scenes/anuncios.h"

#include <memory>

#include "engine/animator.h"
#include "engine/ui.h"
#include "game/ads/redSimulada.h"
#include "scenes/piezas.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

constexpr Color kVelo{0.03f, 0.04f, 0.09f, 0.95f};  // behind a full-screen ad
constexpr Color kGris{0.42f, 0.44f, 0.5f, 1};

// A full-screen ad: the house ad in its frame with its slogan, the top row over it (the tag or
// the seconds left, the message, the close button).
constexpr Vec3 kMarco{0, -5, 0};
constexpr engine::Vec2 kTamMarco{720, 500};
constexpr Vec3 kImagen{0, 50, 0};
// Inside the frame, which spans y -255 to 245, the picture takes -130 to 230 and the 70-tall
// slogan -227 to -157. Moving or resizing one means checking the other.
constexpr engine::Vec2 kTamImagen{640, 360};
constexpr Vec3 kLema{0, -192, 0};
// Above the frame's top edge at 245: the 68-tall close button spans 258 to 326 and the 84-tall
// seconds badge 250 to 334, both within the canvas's 360.
constexpr float kFilaArriba = 292;
constexpr Vec3 kCerrar{440, kFilaArriba, 0};
constexpr float kLadoCerrar = 68;

// Sets v.imagen, v.lema and v.cerrar but leaves v.tiempo alone, since only the rewarded view shows
// seconds.
void marcoConAnuncio(engine::Scene& scene, GameObject& raiz, game::vistaAnuncioScript& v) {
    raiz.size = {1280, 720};
    raiz.add<engine::Image>("", kVelo);
    raiz.add<engine::Button>();  // takes the clicks meant for the paused screen under it
    GameObject& marco = scene.create("MarcoAnuncio", &raiz);
    marco.localPosition = kMarco;
    marco.size = kTamMarco;
    marco.add<engine::Image>("marco_anuncio");
    GameObject& imagen = scene.create("ImagenAnuncio", &raiz);
    imagen.localPosition = kImagen;
    imagen.size = kTamImagen;
    v.imagen = &imagen.add<engine::Image>();
    v.lema = &crearTexto(scene, "txtAnuncioLema", "", kLema, {660, 70}, 32, kTinta, &raiz, true).get<engine::Text>();
    GameObject& cerrar = scene.create("btnCerrarAnuncio", &raiz);
    cerrar.localPosition = kCerrar;
    cerrar.size = {kLadoCerrar, kLadoCerrar};
    cerrar.add<engine::Image>("cerrar_anuncio");
    v.cerrar = &cerrar.add<engine::Button>();
}

}  // namespace

game::VistasDeAnuncio vistasDeAnuncio() {
    game::VistasDeAnuncio v;
    v.banner = {"AnuncioBanner", [](GameObject& raiz) {
                    engine::Scene& scene = raiz.scene();
                    // Half the strip's height up from the bottom edge: -360 + 22 = -338, so the
                    // strip spans -360 to -316, which is kSueloConBanner.
                    raiz.localPosition = {0, -360 + kAltoBanner / 2, 0};
                    raiz.size = {1280, kAltoBanner};
                    raiz.add<engine::Image>("franja_anuncio");
                    auto& s = raiz.add<game::vistaAnuncioScript>();
                    GameObject& imagen = scene.create("ImagenBanner", &raiz);
                    // Left to right the strip holds the picture (-598 to -534), the slogan (-520
                    // to 480) and the tag (530 to 630).
                    imagen.localPosition = {-566, 0, 0};
                    imagen.size = {64, 36};
                    s.imagen = &imagen.add<engine::Image>();
                    s.lema = &crearTexto(scene, "txtAnuncioBanner", "", {-20, 1, 0}, {1000, 36}, 24, kTinta, &raiz, true)
                                  .get<engine::Text>();
                    crearTexto(scene, "txtEtiquetaBanner", "Anuncio", {580, 1, 0}, {100, 30}, 18, kGris, &raiz);
                }};
    v.pantalla = {"AnuncioPantalla", [](GameObject& raiz) {
                      engine::Scene& scene = raiz.scene();
                      auto& s = raiz.add<game::vistaAnuncioScript>();
                      marcoConAnuncio(scene, raiz, s);
                      GameObject& etiqueta = scene.create("EtiquetaAnuncio", &raiz);
                      etiqueta.localPosition = {-440, kFilaArriba, 0};
                      etiqueta.size = {160, 48};
                      etiqueta.add<engine::Image>("etiqueta_anuncio");
                      crearTexto(scene, "txtEtiquetaAnuncio", "Anuncio", {0, 1, 0}, {140, 40}, 26, kBlanco, &etiqueta, true);
                  }};
    v.recompensa = {"AnuncioRecompensa", [](GameObject& raiz) {
                        engine::Scene& scene = raiz.scene();
                        auto& s = raiz.add<game::vistaAnuncioScript>();
                        marcoConAnuncio(scene, raiz, s);
                        GameObject& insignia = scene.create("InsigniaTiempo", &raiz);
                        insignia.localPosition = {-440, kFilaArriba, 0};
                        insignia.size = {84, 84};
                        insignia.add<engine::Image>("insignia_tiempo");
                        s.tiempo = &crearTexto(scene, "txtAnuncioTiempo", "", {0, 1, 0}, {64, 56}, 40, kBlanco, &insignia, true)
                                        .get<engine::Text>();
                        // The message spans -350 to 350, clear of the badge's right edge at -398
                        // and the close button's left edge at 406.
                        crearTexto(scene, "txtAnuncioPremio", "Mira el video hasta el final y gana tu premio",
                                   {0, kFilaArriba, 0}, {700, 50}, 30, kBlanco, &raiz, true);
                    }};
    return v;
}

// Returns the script rather than the object, so a screen can bind its own buttons and callbacks to
// it.
game::admobLoginScript& crearAdmob(engine::Scene& scene) {
    GameObject& o = scene.create("admob");
    o.size = {1, 1};
    auto& a = o.add<game::admobLoginScript>();
    a.vistas = vistasDeAnuncio();
    return a;
}

}  // namespace scenes
