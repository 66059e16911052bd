/*
 * Drifts an object at `speed` towards random points of the area that a component of
 * "CanvasGeneral" provides. start draws the first point; update walks towards it, records what is
 * left, and draws again once that is short enough.
 */
#include "game/avatar/botonMoviliza.h"

#include "engine/random.h"

namespace game {

namespace {
constexpr float kLlegada = 0.05f;
}

void botonMoviliza::start() { tieneDestino_ = nuevoDestino(); }

bool botonMoviliza::nuevoDestino() {
    engine::GameObject* lienzo = findOrNull("CanvasGeneral");
    if (!lienzo) return false;
    const areaDeVagar* area = nullptr;
    for (const auto& c : lienzo->components())
        if ((area = dynamic_cast<const areaDeVagar*>(c.get()))) break;
    if (!area) return false;
    const engine::Vec3 centro = area->centroDelArea(), tamano = area->tamanoDelArea();
    // Half the size goes to either side of the centre: centre 10 and width 40 give x between -10
    // and 30.
    targetPosition = {centro.x + random().range(-tamano.x / 2, tamano.x / 2),
                      centro.y + random().range(-tamano.y / 2, tamano.y / 2), 0};
    const engine::Vec3 aqui = gameObject().localPosition;
    towardsTarget = {targetPosition.x - aqui.x, targetPosition.y - aqui.y, 0};
    return true;
}

void botonMoviliza::update() {
    if (!tieneDestino_ || towardsTarget.length() < kLlegada) {
        tieneDestino_ = nuevoDestino();
        // Without an area the object stays put and the next frame asks again.
        if (!tieneDestino_) return;
    }
    engine::GameObject& o = gameObject();
    const engine::Vec3 aqui = o.localPosition;
    // The shared step rule: straight towards the point and never past it.
    o.localPosition = engine::stepTowards(aqui, {targetPosition.x, targetPosition.y, aqui.z}, speed * deltaTime());
    towardsTarget = {targetPosition.x - o.localPosition.x, targetPosition.y - o.localPosition.y, 0};
}

}  // namespace game
