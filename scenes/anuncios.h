// What every screen with ads shares: the room the banner takes at the bottom of the screen, the
// views the simulated network shows on the overlay, and the screen's ad service "admob".
#pragma once

#include "engine/scene.h"
#include "game/ads/admobLoginScript.h"
#include "game/ads/red.h"

namespace scenes {

// The banner is a strip the full width of the canvas and this tall at its bottom edge; a screen
// that shows banners keeps its controls above kSueloConBanner.
inline constexpr float kAltoBanner = 44;
inline constexpr float kSueloConBanner = -360 + kAltoBanner;

// The views: the banner "AnuncioBanner"; the interstitial "AnuncioPantalla" with its close button
// "btnCerrarAnuncio"; the rewarded video "AnuncioRecompensa" with the seconds left
// "txtAnuncioTiempo" and "btnCerrarAnuncio".
game::VistasDeAnuncio vistasDeAnuncio();

// The screen's ad service: the object "admob" with those views.
game::admobLoginScript& crearAdmob(engine::Scene& scene);

}  // namespace scenes
