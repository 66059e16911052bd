#include "game/match/grupeteDePersonasScript.h"

#include "game/manager/manejadorScript.h"
#include "game/manager/vistas.h"

namespace game {

namespace {

// The places for other players; the last place is the player's own.
constexpr std::size_t kOtros = 5;

}  // namespace

void GrupeteDePersonasScript::start() { startRoutine(ponerAvataresYnombres()); }

engine::Routine GrupeteDePersonasScript::ponerAvataresYnombres() {
    manejadorScript& m = elManejador(*this);
    const std::uint64_t busqueda = startRoutine(m.devolverSeisPersonasAlAzar());
    const double desde = time();
    co_await engine::waitUntil([this, busqueda, desde] { return !routineRunning(busqueda) || time() - desde >= esperaMaxima; });

    auto poner = [&](std::size_t i, const std::string& id, const std::string& nombre) {
        if (i >= parents.size()) return;
        startRoutine(m.leerDatosDelAvatar(id, avatar, parents[i], lugarAvatar.x, lugarAvatar.y, escala, escala, false));
        if (i < textos.size() && textos[i]) textos[i]->text = nombre;
    };
    // A failed read leaves a person without an id: he has no place.
    std::size_t i = 0;
    for (VistaAmigo persona : filas<VistaAmigo>(m.listas.listaDeAmighosYEnemigos)) {
        if (i == kOtros) break;
        if (persona.usuario().empty()) continue;
        poner(i++, persona.usuario(), persona.nombre());
    }
    poner(kOtros, m.jugador.idPlayer, m.jugador.nombreUsuario);
}

}  // namespace game
