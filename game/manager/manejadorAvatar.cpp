// The manager's avatar operations: the one way an avatar is drawn anywhere, and the server
// record's creation and update.
#include "game/manager/manejadorScript.h"
#include "game/manager/pantallas.h"
#include "net/api.h"
#include "net/reply.h"

namespace game {

net::Avatar caraPorDefecto() {
    net::Avatar a;
    a.ojos = a.boca = a.cabello = a.nariz = a.oreja = a.colorbody = a.fondo = a.sombrero = a.amuleto = "0";
    return a;
}

engine::Routine manejadorScript::leerDatosDelAvatar(std::string miId, engine::Template avatarObjetoVacio,
                                                    engine::GameObject* parent, float xx, float yy, float sizeX,
                                                    float sizeY, bool muestraBotonera) {
    // The parent may go with its screen while the fetch is out.
    engine::Ref<engine::GameObject> padre(parent);
    net::Request peticion = red().leerAvatares2(miId);
    co_await engine::awaitRequest(peticion);
    // No reply, an unreadable one or one without rows: the default face. Later rows are ignored.
    net::Avatar cara = caraPorDefecto();
    auto leido = net::read<net::ListadoDeAvatares>(peticion.text());
    if (leido && !leido->list.empty()) cara = leido->list.front();
    if (!padre) co_return;
    engine::GameObject& vista =
        instantiate(avatarObjetoVacio, padre.get(), {xx, yy, 0}, {}, {sizeX, sizeY, 1});
    vista.setActive(true);
    vista.get<vistaDeAvatar>().ponerValoresDesdeBase(cara, muestraBotonera);
}

void manejadorScript::CrearAvatar(net::Avatar avatar) {
    avatar.idplayer = jugador.idPlayer;
    red().crearAvatar(avatar);
}

void manejadorScript::ActualizarAvatar(net::Avatar avatar) {
    avatar.idplayer = jugador.idPlayer;
    red().actualizarAvatar(avatar);
}

}  // namespace game
