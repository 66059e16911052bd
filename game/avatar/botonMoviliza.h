// A small wandering motion for buttons: the object drifts towards random points of an area and
// draws a new point when it arrives.
#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"

namespace game {

// The area the wandering stays in; the die control of the match board provides it on the
// scene object "CanvasGeneral".
class areaDeVagar {
public:
    virtual ~areaDeVagar() = default;
    virtual engine::Vec3 centroDelArea() const = 0;
    virtual engine::Vec3 tamanoDelArea() const = 0;
};

class botonMoviliza : public engine::Behaviour {
public:
    float speed = 1;             // units per second
    engine::Vec3 targetPosition;
    engine::Vec3 towardsTarget;  // what is left to the target, as of the last frame
    float wanderRadius = 5;      // kept on the object; the motion does not use it

    void start() override;
    void update() override;

private:
    bool nuevoDestino();
    bool tieneDestino_ = false;
};

}  // namespace game
