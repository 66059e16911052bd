/*
 * Runs the level map: picks the world, caption and star price for the player's level, stages the
 * celebration of a won level and leads to other scenes. muestraLevelCorrectoScript starts it by
 * calling mostrarNivel on the button, which dresses one world panel and sets up the progress
 * display. The manager's traspaso carries the shared state: pasoNivel and monedasGanadas are
 * consumed here once, while estrellasNecesarias is filled in here. After a win the caption and
 * display stay one level behind until the ball created by haPasadoElNivel catches them up. The
 * square board is a separate path through viejaFuncionOld, driven by kTablero.
 */
#include "game/map/btnSiguienteScript.h"

#include <array>
#include <initializer_list>

#include "game/coins/grupoDeMonedasScript.h"
#include "game/manager/manejadorScript.h"
#include "game/map/btnShowLevelScript.h"
#include "game/map/contenedorLevelScript.h"

namespace game {

// ---- tables -------------------------------------------------------------------------------

namespace {

// Ordered by first level, 60 apart: mundoDeNivel finds a row as level / 60 and vestir by panel
// number, so row k must be panel k and start at k × 60.
constexpr std::array<Mundo, 3> kMundos = {{
    {0, 0, "sombreritoBaila", "zorbaCocina", "Tiempos de cocina"},
    {1, 60, "noHaceNada", "zorbaniComeTorta", "Tortas y postres"},
    {2, 120, "tortaComida", "zorbaniMuyLleno", "La Panza Flácida"},
}};
constexpr int kNivelesPorMundo = 60;

using A = FilaTablero::Adorno;
constexpr Color32 kAzulClaro{140, 180, 236, 255};
// Rows must rise by hasta, since filaDelTablero takes the first one that reaches the level;
// primerCuadro is hasta - 14, so the fifteen squares end on hasta.
const std::array<FilaTablero, 9> kTablero = {{
    {15, "Mundo Inicial", Color32{119, 155, 255, 255}, std::nullopt, 3, A::Ninguno, 1},
    {30, "Mundo Secundario", Color32{119, 155, 136, 255}, Color32{119, 155, 136, 255}, 7, A::Ninguno, 16},
    {45, "Mundo Rarooo", Color32{0, 0, 0, 255}, kAzulClaro, 12, A::Hielo, 31},
    {60, "Flaaaaaacido", Color32{0, 0, 0, 255}, kAzulClaro, 16, A::Flacido, 46},
    {75, "Mundo QUINTO", Color32{120, 150, 255, 255}, kAzulClaro, 20, A::Ninguno, 61},
    {90, "¡Nivel Tardío!", Color32{120, 150, 255, 255}, kAzulClaro, 31, A::Ninguno, 76},
    {105, "¡Nivel Roto!", std::nullopt, std::nullopt, 45, A::Roto, 91},
    {120, "UN NIVEL CUALQUIERA", std::nullopt, kAzulClaro, 60, A::Ninguno, 106},
    {135, "Nivel Sondeomax", std::nullopt, kAzulClaro, 75, A::Ninguno, 121},
}};
constexpr int kCuadros = 15;

}  // namespace

std::optional<Mundo> mundoDeNivel(int nivel) {
    // Division truncates toward zero, so without this test -5 / 60 would give 0 and pick the first
    // world.
    if (nivel < 0) return std::nullopt;
    const int k = nivel / kNivelesPorMundo;
    if (k >= static_cast<int>(kMundos.size())) return std::nullopt;
    return kMundos[static_cast<std::size_t>(k)];
}

std::optional<FilaTablero> filaDelTablero(int nivel) {
    for (const FilaTablero& f : kTablero)
        if (nivel <= f.hasta) return f;
    return std::nullopt;
}

int estrellasParaNivel(int nivel) {
    const std::optional<FilaTablero> f = filaDelTablero(nivel);
    // Level 136 has no row, so it gets the last row's price, 75.
    return f ? f->estrellasNecesarias : kTablero.back().estrellasNecesarias;
}

// Compares whole blocks of sixty: with 60 paid, level 119 gives 1 > 1 and nothing is due, while
// level 120 gives 2 > 1 and the prize is.
bool premioPendiente(const engine::Preferences& prefs, int nivel) {
    const int pagado = prefs.hasKey(pref::premio60P) ? prefs.getInt(pref::premio60P) : pref::premioPagadoHasta(nivel);
    return nivel / 60 > pagado / 60;
}

// ---- the next-level button ------------------------------------------------------------------

void btnSiguienteScript::registerOperations(engine::Operations& ops) {
    ops.add("mostrarNivel", &btnSiguienteScript::mostrarNivel);
    ops.add("haPasadoElNivel", &btnSiguienteScript::haPasadoElNivel);
    ops.add("sumarUnNivelSoloBoton", &btnSiguienteScript::sumarUnNivelSoloBoton);
    ops.add("siguienteNivel", &btnSiguienteScript::siguienteNivel);
    ops.add("pasarNivel", &btnSiguienteScript::pasarNivel);
    ops.add("indicadorNivel2", &btnSiguienteScript::indicadorNivel2);
    ops.add("tiendaFuncion", &btnSiguienteScript::tiendaFuncion);
    ops.add("crearNivel", &btnSiguienteScript::crearNivel);
}

void btnSiguienteScript::start() { exposeField("NextLevelBtn.valor", valor); }

void btnSiguienteScript::escribirCaption() {
    if (txtNivel) txtNivel->text = "Nivel " + std::to_string(valor);
}

void btnSiguienteScript::mostrarNivel() {
    manejadorScript& m = elManejador(*this);
    m.traspaso.estrellasNecesarias = estrellasParaNivel(m.jugador.level);
    // Read once: the celebration clears it, and the display still has to know a level was won.
    const bool paso = m.traspaso.pasoNivel;
    // A player who has just reached 60 sees the caption start at 59, and the ball adds the missing
    // one.
    valor = paso ? m.jugador.level - 1 : m.jugador.level;
    escribirCaption();
    if (paso) haPasadoElNivel();

    // All panels are hidden first so that only one world shows; when valor is 180 or more, none is
    // shown again.
    for (engine::GameObject* panel : niveles)
        if (panel) panel->setActive(false);
    auto* muestra = [this]() -> btnShowLevelScript* {
        engine::GameObject* o = findWithTagOrNull(kTagMostrarNivel);
        return o ? o->getOrNull<btnShowLevelScript>() : nullptr;
    }();
    if (const std::optional<Mundo> mundo = mundoDeNivel(valor)) {
        const std::size_t k = static_cast<std::size_t>(mundo->panel);
        if (k < niveles.size() && niveles[k]) {
            niveles[k]->setActive(true);
            if (auto* f = niveles[k]->getOrNull<fondoNivelScript>()) {
                if (k == 0) f->nivel1();
                else if (k == 1) f->nivel2();
                else f->nivel3();
            }
        }
        // After a win only the offset is stored. For a player now at 60, valor 59 still selects
        // the first world, the display reads "59/60" and the ball's arrival turns it into "60/60".
        if (muestra) muestra->restarFuncion(mundo->primerNivel, !paso);
    }
    // Comes after restarFuncion because the provisional count subtracts the offset set there.
    if (paso && muestra) muestra->ponerNivelProvisorio(valor);
}

void btnSiguienteScript::haPasadoElNivel() {
    manejadorScript& m = elManejador(*this);
    // Cleared at once so that the next visit to the map does not celebrate the same win.
    m.traspaso.pasoNivel = false;
    if (auto* grupo = findOrNull<grupoDeMonedasScript>(kGrupoDeMonedas))
        grupo->verificarSitengoMonedasganadas(m.traspaso.monedasGanadas);
    // Zeroed even when no coin group is found, so the same coins are not handed over twice.
    m.traspaso.monedasGanadas = 0;
    if (!bolita) return;
    // The ball begins as a child of the button; its own routine later moves it under the display's
    // parent.
    engine::GameObject& b = instantiate(bolita, &gameObject());
    b.setActive(true);
    b.localScale = {1, 1, 1};
}

void btnSiguienteScript::sumarUnNivelSoloBoton() {
    ++valor;
    escribirCaption();
}

void btnSiguienteScript::siguienteNivel() {
    // One press only: a second would show a second ad and load the screen twice.
    if (auto* b = gameObject().getOrNull<engine::Button>()) b->interactable = false;
    if (engine::GameObject* admob = findOrNull("admob")) {
        admob->sendMessage("DestroyBanner");
        admob->sendMessage("ShowInterstitialAd");
    }
    if (loading) loading->setActive(true);
    // Scheduled by name, so this text must match the one in registerOperations; the delay leaves
    // the cover time to appear before the scene changes.
    invoke("pasarNivel", 0.2);
}

void btnSiguienteScript::pasarNivel() { loadScene(escena::juego3); }
void btnSiguienteScript::indicadorNivel2() { loadScene(escena::indicadornivel2); }
void btnSiguienteScript::tiendaFuncion() { loadScene(escena::tienda); }
void btnSiguienteScript::crearNivel() {
    // The form's way back leads here.
    elManejador(*this).traspaso.preguntaDesdeMapa = true;
    loadScene(escena::hazTuPregunta);
}

// ---- a world panel ------------------------------------------------------------------------

void fondoNivelScript::registerOperations(engine::Operations& ops) {
    ops.add("nivel1", &fondoNivelScript::nivel1);
    ops.add("nivel2", &fondoNivelScript::nivel2);
    ops.add("nivel3", &fondoNivelScript::nivel3);
}

// The index is used without a check, so panel must be 0, 1 or 2.
void fondoNivelScript::vestir(int panel) {
    const Mundo& m = kMundos[static_cast<std::size_t>(panel)];
    if (animacionIconoNivel) animacionIconoNivel->play(m.animacionIcono);
    if (animacionZorbani) animacionZorbani->play(m.animacionAnfitrion);
    if (nombreNivel) nombreNivel->text = m.nombre;
}

void fondoNivelScript::nivel1() { vestir(0); }
void fondoNivelScript::nivel2() { vestir(1); }
void fondoNivelScript::nivel3() { vestir(2); }

// ---- the scene's start and the square board -----------------------------------------------

void muestraLevelCorrectoScript::registerOperations(engine::Operations& ops) {
    ops.add("arrancar", &muestraLevelCorrectoScript::arrancar);
    ops.add("viejaFuncionOld", &muestraLevelCorrectoScript::viejaFuncionOld);
}

void muestraLevelCorrectoScript::start() { arrancar(); }

void muestraLevelCorrectoScript::arrancar() {
    if (auto* siguiente = findOrNull<btnSiguienteScript>("NextLevelBtn")) siguiente->mostrarNivel();
    manejadorScript& m = elManejador(*this);
    m.traspaso.terminaLos60Niveles = false;
    if (panel60Niveles && premioPendiente(prefs(), m.jugador.level)) panel60Niveles->setActive(true);
}

void muestraLevelCorrectoScript::viejaFuncionOld() {
    manejadorScript& m = elManejador(*this);
    const int L = m.jugador.level;
    const std::optional<FilaTablero> fila = filaDelTablero(L);
    // Above 135 everything is left alone, the star price included, unlike estrellasParaNivel,
    // which falls back to the last row.
    if (!fila) return;
    if (auto* t = findOrNull<engine::Text>("TextPrincipal")) t->text = fila->titulo;
    if (fila->fondo)
        if (auto* img = findOrNull<engine::Image>("ImagenDeFondo")) img->color = fila->fondo->normalizado();
    if (fila->contenedor)
        if (auto* img = findOrNull<engine::Image>("Contenedor")) img->color = fila->contenedor->normalizado();
    m.traspaso.estrellasNecesarias = fila->estrellasNecesarias;
    auto mostrar = [](std::initializer_list<engine::GameObject*> adornos) {
        for (engine::GameObject* o : adornos)
            if (o) o->setActive(true);
    };
    switch (fila->adorno) {
        case FilaTablero::Adorno::Hielo: mostrar({hielo1, hielo2, hielo3}); break;
        case FilaTablero::Adorno::Flacido: mostrar({flacido1, flacido2, flacido3}); break;
        case FilaTablero::Adorno::Roto: mostrar({roto}); break;
        case FilaTablero::Adorno::Ninguno: break;
    }
    for (int i = 1; i <= kCuadros; ++i) {
        auto* cuadro = findOrNull<contenedorLevelScript>("Image" + std::to_string(i));
        if (!cuadro) continue;
        // For level 20 the row starts at 16, so Image1 gets 16 and Image5 gets 20; those five have
        // their padlocks hidden, while those of Image6 to Image15 are left as they are.
        cuadro->levelcito = fila->primerCuadro + i - 1;
        if (cuadro->bloqued && cuadro->levelcito <= L) cuadro->bloqued->setActive(false);
    }
}

}  // namespace game
