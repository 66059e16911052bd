/*
 * Builds the leaderboard by joining the manager's three fetched lists with the player's own entry,
 * then makes one row for each named player and scrolls to the player's row. The flat list holds
 * three strings per player, and its order (best, above, player, below) is the order on screen.
 * Rows and separators are copies of one template, both placed by nuevaFila. The loading cover
 * stays up until autoPosiciona starts to scroll, and the player's row plays its coin effect when
 * the scroll ends.
 */
#include "game/ranking/listaPosicionesScript.h"

#include <algorithm>

#include "engine/utf8.h"
#include "game/manager/manejadorScript.h"
#include "game/manager/vistas.h"

namespace game {

namespace {
constexpr std::size_t kLargoNombre = 20;
constexpr double kPaso = 0.01;  // the builder's and the scroll's step
constexpr engine::Color kRojo{1, 0, 0, 1};
}  // namespace

std::string textoDeOtroJugador(const std::string& nombre) {
    // Control characters would break the line or draw nothing: a space stands in.
    std::string plano;
    // Goes character by character, so a multi-byte letter is kept whole and only one-byte
    // characters are tested: "Ana", a line break and "Luz" become "Ana Luz".
    for (const std::string& c : engine::utf8::chars(nombre)) {
        const bool control = c.size() == 1 && (static_cast<unsigned char>(c[0]) < 0x20 || c[0] == 0x7f);
        plano += control ? std::string(" ") : c;
    }
    return engine::utf8::left(plano, kLargoNombre);
}

// ---- the list -----------------------------------------------------------------------------

void listaPosicionesScript::registerOperations(engine::Operations& ops) {
    ops.add("traerLasPosiciones", &listaPosicionesScript::traerLasPosiciones);
    ops.add("crearSeparador", &listaPosicionesScript::crearSeparador);
}

void listaPosicionesScript::start() { startRoutine(traerLasPosiciones()); }

engine::Routine listaPosicionesScript::traerLasPosiciones() {
    using Lista = manejadorScript::ListaDePosiciones;
    manejadorScript& m = elManejador(*this);
    if (pantallaLoading) pantallaLoading->setActive(true);
    // Taken before the fetches start; each wait below asks whether a list has ended for this
    // visit.
    const int visita = m.nuevaVisitaDePosiciones();
    // The three fetches run side by side on the manager; the list takes each in its turn once
    // it has ended, read or not.
    m.startRoutine(m.generarListaDeMejoresPosiciones());
    m.startRoutine(m.generarListaDeArribaPosiciones());
    m.startRoutine(m.generarListaDeAbajoPosiciones());
    // Copies a list to the end of listaPosociones and empties the manager's own.
    auto tomar = [this](std::vector<std::string>& lista) {
        listaPosociones.insert(listaPosociones.end(), lista.begin(), lista.end());
        lista.clear();
    };
    while (!m.listaTerminada(Lista::Mejores, visita)) co_await engine::wait(kPaso);
    // Counted before tomar empties the list; read afterwards it would be 0, and no row would fall
    // under the best heading.
    const std::size_t mejores = VistaPosicion::cuantas(m.listas.listaDeLasPosicionesMejores);
    tomar(m.listas.listaDeLasPosicionesMejores);
    while (!m.listaTerminada(Lista::Arriba, visita)) co_await engine::wait(kPaso);
    tomar(m.listas.listaDeLasPosicionesArriba);
    // The player's entry follows the same order of name, score and id, and goes in between the
    // players above and those below.
    listaPosociones.insert(listaPosociones.end(),
                           {m.jugador.nombreUsuario, std::to_string(m.jugador.puntaje), m.jugador.idPlayer});
    while (!m.listaTerminada(Lista::Abajo, visita)) co_await engine::wait(kPaso);
    tomar(m.listas.listaDeLasPosicionesAbajo);

    // One row per player, one step each. A row without a name (a list that could not be
    // read) is skipped but still counted. The separators head the best part and the rest.
    int n = 0, k = 0, p = 0;
    bool conMejores = false, conFlacidos = false, marcado = false;
    for (VistaPosicion fila : filas<VistaPosicion>(listaPosociones)) {
        const bool deLosMejores = fila.fila() < mejores;
        ++n;
        if (!fila.nombre().empty()) {
            if (deLosMejores && !conMejores) {
                crearSeparador(kMejores);
                conMejores = true;
            }
            if (!deLosMejores && !conFlacidos) {
                crearSeparador(kFlacidos);
                conFlacidos = true;
            }
            ++k;
            engine::GameObject& o = nuevaFila();
            auto& r = o.get<miPosicionScript>();
            r.nombre->text = textoDeOtroJugador(fila.nombre());
            r.monedas->text = fila.puntaje();
            r.usuario = fila.usuario();
            // Only the first match is marked. A player who is also among the best is marked there,
            // and the later entry stays an ordinary row.
            if (!marcado && r.usuario == m.jugador.idPlayer) {
                r.esMiRegistro = true;
                o.setName(kMiPosicion);
                marcado = true;
                p = k;
            }
            // Comes after esMiRegistro and usuario are set, since it reads both.
            r.mostrarAvatar();
        }
        co_await engine::wait(kPaso);
    }
    // With 20 entries and the player in the fifth row shown, fin is 1 - 5/20 = 0.75. Without a
    // marked row p is 0 and the list stays at 1, where it starts. The max keeps an empty list from
    // dividing by zero.
    const float fin = 1.0f - static_cast<float>(p) / static_cast<float>(std::max(n, 1));
    startRoutine(autoPosiciona(&find<engine::ScrollView>("ListaPosiciones"), 1.0f, fin, duracion));
}

engine::GameObject& listaPosicionesScript::nuevaFila() {
    // Rows are placed by their centres: with altoFila at 100 the first sits at -50 and the second
    // at -150.
    const int i = filasPuestas_++;
    engine::GameObject& o =
        instantiate(posicioncita, parent, {0, -(static_cast<float>(i) + 0.5f) * altoFila, 0}, {}, {1, 1, 1});
    o.setActive(true);
    if (contenido) {
        // The rows hang from the content's top edge, which moves up as the content grows.
        const float vista = contenido->parent() ? contenido->parent()->size.y : 0;
        // Never shorter than the visible area: in a view 800 high, 5 rows of 100 leave the content
        // at 800, while 12 rows make it 1200 and put the parent at 600.
        contenido->size.y = std::max(vista, static_cast<float>(filasPuestas_) * altoFila);
        if (parent) parent->localPosition.y = contenido->size.y / 2;
    }
    return o;
}

void listaPosicionesScript::crearSeparador(std::string v) {
    // A separator takes up a place in the column like a row, but traerLasPosiciones leaves it out
    // of n and k.
    nuevaFila().get<miPosicionScript>().separadorFuncion(std::move(v));
}

engine::Routine listaPosicionesScript::autoPosiciona(engine::ScrollView* scrollRect, float starPosition,
                                                     float endPosition, float duration) {
    co_await engine::wait(1);
    if (engine::GameObject* musica = findOrNull("musicaFondo")) musica->sendMessage("sonidoDeFondoFuncion");
    co_await engine::wait(1);
    if (pantallaLoading) pantallaLoading->setActive(false);
    // The position is written before the end test and t is capped at 1, so the last pass lands
    // exactly on endPosition however long the last frame was. A duration of 0 or less gets there
    // in a single step.
    for (float t = 0;;) {
        const float v = std::clamp(starPosition + (endPosition - starPosition) * std::min(t, 1.0f), 0.0f, 1.0f);
        scrollRect->normalizedPosition = {v, v};
        if (t >= 1) break;
        co_await engine::wait(kPaso);
        t += duration > 0 ? static_cast<float>(deltaTime()) / duration : 1.0f;
    }
    for (engine::GameObject* o : findAllWithTag("posicionT")) {
        auto* r = o->getOrNull<miPosicionScript>();
        if (r && r->esMiRegistro) r->SonidoMoneditaYAnimacion();
    }
}

// ---- a row --------------------------------------------------------------------------------

void miPosicionScript::registerOperations(engine::Operations& ops) {
    ops.add("mostrarAvatar", &miPosicionScript::mostrarAvatar);
    ops.add("moverUnos", &miPosicionScript::moverUnos);
    ops.add("separadorFuncion", &miPosicionScript::separadorFuncion);
    ops.add("SonidoMoneditaYAnimacion", &miPosicionScript::SonidoMoneditaYAnimacion);
}

void miPosicionScript::mostrarAvatar() {
    if (esMiRegistro) {
        if (fondo) fondo->color = kRojo;
        startRoutine(moverUnos());
    } else if (unitos) {
        unitos->enabled = false;
    }
    manejadorScript& m = elManejador(*this);
    // The row's own routine: the fetch ends with the row.
    startRoutine(m.leerDatosDelAvatar(usuario, avatar, parent, kAvatarX, kAvatarY, kAvatarEscalaX, kAvatarEscalaY,
                                      false));
}

engine::Routine miPosicionScript::moverUnos() {
    if (!unitos) co_return;
    unitos->textureOffset = {3.31f, -3.8f};
    // Has no end of its own: the strip keeps drifting for as long as the row's routine runs.
    for (;;) {
        co_await engine::wait(kPaso);
        unitos->textureOffset = unitos->textureOffset + engine::Vec2{-0.001f, -0.003f};
    }
}

void miPosicionScript::separadorFuncion(std::string des) {
    // Turns a fresh row into a heading by swapping the row proper for the separator part.
    if (boton) boton->setActive(false);
    if (separador) separador->setActive(true);
    if (descripcionTxt) descripcionTxt->text = std::move(des);
}

void miPosicionScript::SonidoMoneditaYAnimacion() {
    if (an) an->play(kMueveDinero);
    if (casetera) casetera->play(sonidoMoneditas);
}

}  // namespace game
