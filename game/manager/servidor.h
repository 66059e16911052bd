// The game server as the game sees it: the program connects its client once, before the first
// scene (app/main.cpp); the tests connect a client over a fake transport.
#pragma once

#include "net/api.h"

namespace game {

// Makes `api` the server calls of the game (nullptr disconnects).
void conectarServidor(net::Api* api);
// The connected server calls; throws std::logic_error when nothing is connected.
net::Api& servidor();
bool hayServidor();

}  // namespace game
