// The helps of "juego3", built by buildJuego3 in their places: the clock at the top centre, the
// row of helps under the board, the star jar right of the host, the star offer and the
// lost-connection notice.
#pragma once

#include "engine/scene.h"
#include "game/ads/admobLoginScript.h"
#include "game/helps/ayudaScript.h"
#include "game/helps/bntRelojScript.h"

namespace scenes {

// The clock "reloj" with its ring, its seconds "txtReloj", the coin target "bntReloj", the coin
// start "desde" (over the money bar at `barra`) and the hint "TxtPresionaReloj".
game::bntRelojScript& crearReloj(engine::Scene& scene, engine::Vec3 barra);

// The row under the board: the star help "ayudaBtn" (button "BtnAdivinaPalabra", price
// "txtValorAyuda", bar "BarraEstrellas"), the star button "EstrellitaBtn", "BombaBtn",
// "TijerasBtn", and the grey cover "ayudaGris". Made before the board: bombs and scissors fly as
// the slots' siblings and so draw over it.
game::ayudaScript& crearFilaDeAyudas(engine::Scene& scene);

// The jar "Estrella" with "lataAdentro", its bar, "txtCantEstrellas" and the sparks
// "PuntajeSystem"; then the layer the reward stars fly in, with their landing point
// "EstrellaPuntaje" at the jar's mouth.
void crearTarro(engine::Scene& scene, game::ayudaScript& ayuda);

// The star offer "MensajeVideoEstrellas" ("txtNecesitas", "btnVideoEstrellas",
// "btnCerrarVideoEstrellas"), hidden, wired to the help and its grey cover; its video button
// shows the screen's video for three stars.
void crearOfertaDeEstrellas(engine::Scene& scene, game::ayudaScript& ayuda, game::admobLoginScript& admob);

// The lost-connection notice "reiniciaNoConection" over the board, hidden, wired to the clock.
void crearAvisoSinConexion(engine::Scene& scene, game::bntRelojScript& reloj, engine::Vec3 lugar);

}  // namespace scenes
