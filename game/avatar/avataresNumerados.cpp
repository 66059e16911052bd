/*
 * Offers whole numbered pictures as tiles that stars can unlock, and shows the chosen picture or
 * the player's own part-built avatar. Choice and stars live in the manager's `jugador`: a press
 * changes them there and then calls actualizarDatosUsuario, while the picture view takes its copy
 * at start. A tile counts as locked while its padlock object is active, so the padlock has to be
 * decided before a press is judged.
 */
#include "game/avatar/avataresNumerados.h"

#include "game/manager/manejadorScript.h"

namespace game {

std::string avatarNumerado(int n) { return "avatar_numerado_" + std::to_string(n); }

int numeroDeAvatar(const std::string& texto) {
    // Comparing with the exact decimal text keeps out near misses: "7" gives 7, while "07", "+7",
    // "12" and an empty text give 0.
    for (int n = 1; n <= kAvataresNumerados; ++n)
        if (texto == std::to_string(n)) return n;
    return 0;
}

// ---- the chosen picture ---------------------------------------------------------------------

void AvatarScript::registerOperations(engine::Operations& ops) {
    ops.add("ponerImagen", &AvatarScript::ponerImagen);
}

void AvatarScript::start() {
    _avatar1 = elManejador(*this).jugador.avatar;
    ponerImagen();
}

void AvatarScript::ponerImagen() {
    const std::string* dibujos[] = {&sprite1, &sprite2, &sprite3, &sprite4, &sprite5, &sprite6,
                                    &sprite7, &sprite8, &sprite9, &sprite10, &sprite11};
    // Besides 0 the results run from 1 to 11, so n - 1 stays inside the list: "7" reads
    // dibujos[6], which is sprite7. The list must keep its order.
    const int n = numeroDeAvatar(_avatar1);
    if (n == 0 || !imagen) return;
    if (auto* img = imagen->getOrNull<engine::Image>()) img->picture = *dibujos[n - 1];
}

// ---- a tile -----------------------------------------------------------------------------------

void destrabarAvatarScript::registerOperations(engine::Operations& ops) {
    ops.add("presionar", &destrabarAvatarScript::presionar);
}

void destrabarAvatarScript::start() { decidirCandado(); }

void destrabarAvatarScript::decidirCandado() {
    // The panel's start, the tile's own start and a press can come in whichever order; the first
    // to arrive decides.
    if (decidido_) return;
    decidido_ = true;
    const EstadoJugador& j = elManejador(*this).jugador;
    // Opening a tile this way costs nothing.
    if (bloqueado && (numerito == j.avatar || j.estrellas >= estrellasNecesarias)) bloqueado->setActive(false);
}

void destrabarAvatarScript::presionar(int avatar) {
    decidirCandado();
    manejadorScript& m = elManejador(*this);
    // A tile without a padlock object counts as open.
    if (!bloqueado || !bloqueado->activeSelf()) {
        m.jugador.avatar = std::to_string(avatar);
        m.actualizarDatosUsuario();
        loadScene(escena::nombre);
        return;
    }
    // The padlock outlived its one decision, for instance because the stars grew since: decided at
    // 3 stars with a price of 5, then pressed at 8, the tile opens and 3 stars remain.
    if (m.jugador.estrellas < estrellasNecesarias) return;
    m.jugador.avatar = std::to_string(avatar);
    bloqueado->setActive(false);
    m.jugador.estrellas -= estrellasNecesarias;
    // Quietly: a screen may show no star counter.
    if (engine::GameObject* estrella = findOrNull("Estrella")) estrella->sendMessage("modificarEleccionAvatar");
    m.actualizarDatosUsuario();
}

// ---- the panel ---------------------------------------------------------------------------------

void panelAvataresScript::registerOperations(engine::Operations& ops) {
    ops.add("abrir", &panelAvataresScript::abrir);
    ops.add("cerrar", &panelAvataresScript::cerrar);
}

void panelAvataresScript::start() {
    for (destrabarAvatarScript* t : tiles) t->decidirCandado();
}

void panelAvataresScript::abrir() {
    if (panel) panel->setActive(true);
}

void panelAvataresScript::cerrar() {
    if (panel) panel->setActive(false);
}

// ---- the own-avatar holder ----------------------------------------------------------------------

void sutentoMiAvatarScript::registerOperations(engine::Operations& ops) {
    ops.add("apareceAvatar", &sutentoMiAvatarScript::apareceAvatar);
}

void sutentoMiAvatarScript::start() { apareceAvatar(); }

void sutentoMiAvatarScript::apareceAvatar() {
    manejadorScript& m = elManejador(*this);
    const float escala = pantallaIndicadorNivel ? kEscalaMapa : kEscala;
    // The holder's own routine: the fetch ends with the screen.
    startRoutine(m.leerDatosDelAvatar(m.jugador.idPlayer, Avatar, &gameObject(), 0, 0, escala, escala, false));
}

}  // namespace game
