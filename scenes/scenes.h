// Every scene of the game, registered by name in one table.
#pragma once

#include "engine/scene.h"

namespace scenes {

// The scene that proves the runtime before the game's own screens exist.
inline constexpr const char* kDemoScene = "Demo";

// Adds one entry per scene to the table.
void registerScenes(engine::SceneTable& table);

// Builders.
void buildDemo(engine::Scene& scene);
void buildLogin(engine::Scene& scene);
void buildSeleccionAvatar(engine::Scene& scene);
void buildNombre(engine::Scene& scene);
void buildYaExisteNombre(engine::Scene& scene);
void buildIndicadornivel2(engine::Scene& scene);
void buildJuego3(engine::Scene& scene);
void buildTablaPosiciones(engine::Scene& scene);
void buildHazTuPregunta(engine::Scene& scene);
void buildTienda(engine::Scene& scene);
void buildRedBuscarOponente(engine::Scene& scene);
void buildRedindicadornivel(engine::Scene& scene);
void buildRedJuego(engine::Scene& scene);

}  // namespace scenes
