// The manager's avatar operations: the one way an avatar is drawn anywhere, and the server
// record's creation and update.
#include "engine/log.h"
#include "game/avatar/avatarScript.h"
#include "game/manager/manejadorScript.h"
#include "net/api.h"
#include "net/reply.h"

namespace game {

engine::Routine manejadorScript::leerDatosDelAvatar(std::string miId, engine::Template avatarObjetoVacio,
                                                    engine::GameObject* parent, float xx, float yy, float sizeX,
                                                    float sizeY, bool muestraBotonera) {
    // The parent may go with its screen while the fetch is out.
    engine::Ref<engine::GameObject> padre(parent);
    std::vector<std::string> lista;
    net::Request peticion = red().leerAvatares2(miId);
    co_await engine::awaitRequest(peticion);
    auto leido = net::read<net::ListadoDeAvatares>(peticion.text());
    if (leido && !leido->list.empty()) {
        net::appendRows(lista, *leido);
    } else {
        // No reply, an unreadable one or one without rows: the default face, every part 0.
        lista.assign(10, "0");
    }
    if (!padre) co_return;
    engine::GameObject& vista =
        instantiate(avatarObjetoVacio, padre.get(), {xx, yy, 0}, {}, {sizeX, sizeY, 1});
    vista.setActive(true);
    vista.get<avatarScript>().ponerValoresDesdeBase(lista[1], lista[2], lista[3], lista[4], lista[5], lista[6],
                                                    lista[7], lista[8], lista[9], muestraBotonera);
}

void manejadorScript::CrearAvatar(std::string ojos, std::string pelo, std::string nariz, std::string oreja,
                                  std::string boca, std::string cuerpo, std::string fondo, std::string sombrero,
                                  std::string amuleto) {
    red().crearAvatar(net::Avatar{.idplayer = idPlayer, .ojos = ojos, .boca = boca, .cabello = pelo, .nariz = nariz,
                                  .oreja = oreja, .colorbody = cuerpo, .fondo = fondo, .sombrero = sombrero,
                                  .amuleto = amuleto});
}

void manejadorScript::ActualizarAvatar(std::string ojos, std::string pelo, std::string nariz, std::string oreja,
                                       std::string boca, std::string cuerpo, std::string fondo, std::string sombrero,
                                       std::string amuleto) {
    red().actualizarAvatar(net::Avatar{.idplayer = idPlayer, .ojos = ojos, .boca = boca, .cabello = pelo,
                                       .nariz = nariz, .oreja = oreja, .colorbody = cuerpo, .fondo = fondo,
                                       .sombrero = sombrero, .amuleto = amuleto});
}

}  // namespace game
