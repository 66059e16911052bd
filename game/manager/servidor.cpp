/*
 * Keeps one shared pointer to the server client, borrowed and not deleted here, which must be
 * connected before the first call.
 */
#include "game/manager/servidor.h"

#include <stdexcept>

namespace game {
namespace {
net::Api* conectado = nullptr;
}

void conectarServidor(net::Api* api) { conectado = api; }

net::Api& servidor() {
    if (!conectado) throw std::logic_error("no game server is connected (game::conectarServidor)");
    return *conectado;
}

bool hayServidor() { return conectado != nullptr; }

}  // namespace game
