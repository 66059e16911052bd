// The privacy-policy link: opens the address the build sets, or the page shipped in data/.
#pragma once

#include <string>

#include "engine/behaviour.h"

namespace game {

class verPoliticas : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;
    void verPoliticasFuncion();
    // The address opened: the build's setting, else the shipped page as a file address.
    std::string direccion() const;
};

}  // namespace game
