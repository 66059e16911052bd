// Sound: the named effects on their sources, mute, the entry music, and the host's idle
// routine and voice.
#include "tests/game/fixture.h"

#include <set>

#include "engine/animator.h"
#include "engine/sound.h"
#include "game/sound/sonidosScript.h"
#include "game/sound/zorbaniScript.h"
#include "scenes/piezas.h"

namespace gametest {
namespace {

// Checks which clip each sound effect starts on which source, how mute reaches the sources, and
// how the host's animation states and voice lines go together. Each test begins on "Login" and
// adds the objects it needs; the host tests build the host on top of that. Operations are called
// directly or by name, frames are run where an effect needs time, and the outcome is read from
// each source's last started clip and volume. The mute flag lives in the manager's shared state,
// which outlasts a scene change.
class SoundTest : public GameTest {
protected:
    void SetUp() override { cargar("Login"); }
};

TEST_F(SoundTest, EachEffectPutsItsClipOnItsSource) {
    engine::GameObject& o = scenes::crearSonidos(escena());
    auto& s = o.get<game::sonidosScript>();
    frames(1);
    struct Caso {
        const char* op;
        engine::SoundSource* fuente;
        const char* clip;
    };
    // Each row pairs an operation's registered name with its source and clip. Operations are
    // called by name, so renaming one without changing its registration stops the test at the
    // ASSERT.
    const Caso casos[] = {
        {"presionaBotoncito", s.grabadora, "burbujita"},
        {"ruiditoGanar", s.grabadoraDeGanarOPerder, "acierto"},
        {"ruiditoPerder", s.grabadoraDeGanarOPerder, "error"},
        {"ganoPartida", s.grabadoraPartidaTerminada, "ganoPartida"},
        {"perdiooPartida", s.grabadoraPartidaTerminada, "perdioPartida"},
        {"Gana2", s.grabadoraGanador2, "ganoPartida2"},
        {"pideAyuda", s.grabadoraMonedasCaen, "moneditas"},
        {"pideAyuda2", s.grabadoraMonedasCaen, "moneditas"},
        {"ayudaSonidoEstrella", s.grabadoraAyuda, "ayudaBlop"},
        {"iniciaMusica", s.grabadoraMusica, "musica1"},
        {"iniciaNivelFuncion", s.grabadoraIniciaNivel, "iniciaNivel"},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(s.call(c.op)) << c.op;
        EXPECT_EQ(c.fuente->lastStarted(), c.clip) << c.op;
    }
    // A correct word and then a wrong one share a source: the second cuts the first.
    s.ruiditoGanar();
    s.ruiditoPerder();
    EXPECT_EQ(s.grabadoraDeGanarOPerder->lastStarted(), "error");
}

TEST_F(SoundTest, MuteSilencesEverySourceOfAFollowedObjectAndTwoPressesRestoreIt) {
    engine::GameObject& o = scenes::crearSonidos(escena());
    frames(1);
    ASSERT_TRUE(presionar("btnSonido"));
    EXPECT_TRUE(m().traspaso.Silencio);
    EXPECT_NE(escena().findOrNull("cruz"), nullptr) << "the cross shows";
    // The sources take the new volume while a frame runs, not during the press, so one frame
    // passes before the volumes are read. The same holds after the second press.
    frames(1);
    for (engine::SoundSource* f : o.getAll<engine::SoundSource>()) EXPECT_EQ(f->volume, 0) << "every source";

    // The second press removes the cross from the scene altogether rather than hiding it, so the
    // lookup must give null.
    ASSERT_TRUE(presionar("btnSonido"));
    EXPECT_FALSE(m().traspaso.Silencio);
    EXPECT_EQ(escena().findOrNull("cruz"), nullptr);
    frames(1);
    for (engine::SoundSource* f : o.getAll<engine::SoundSource>()) EXPECT_EQ(f->volume, 1);
}

TEST_F(SoundTest, TheCrossShowsOnANewScreenWhileSoundIsOff) {
    // The flag is set before the load, so the new screen has to build its cross from the stored
    // state, with no press on that screen.
    m().traspaso.Silencio = true;
    cargar("yaExisteNombre");
    EXPECT_NE(escena().findOrNull("cruz"), nullptr);
}

TEST_F(SoundTest, EntryMusicStartsAfterItsDelayEvenWhenMuted) {
    m().traspaso.Silencio = true;
    cargar("yaExisteNombre");
    auto& fuente = escena().find<engine::SoundSource>("musicaEntrada");
    // The delay ends between 0.2 and 0.4 s. Mute only brings the volume to 0: the clip starts all
    // the same.
    correr(0.2);
    EXPECT_EQ(fuente.lastStarted(), "");
    correr(0.2);
    EXPECT_EQ(fuente.lastStarted(), "fondo");
    EXPECT_EQ(fuente.volume, 0);
}

class HostTest : public SoundTest {
protected:
    void SetUp() override {
        // The base SetUp must run first, because it loads the scene the host is placed in. The
        // frame after the instantiation lets the host's scripts start before the tests use them.
        SoundTest::SetUp();
        host = &escena().instantiate(scenes::plantillaZorbani(), nullptr);
        frames(1);
        z = &host->get<game::zorbaniScript>();
        voz = &host->child("ZorbaniFigura").get<game::zorbaniSonidosScript>();
    }
    engine::GameObject* host = nullptr;
    game::zorbaniScript* z = nullptr;
    game::zorbaniSonidosScript* voz = nullptr;
};

TEST_F(HostTest, AnIdlePickDuringAReactionIsSkipped) {
    z->zorbaniContento();
    correr(0.5);
    // Tries each of the three idle choices while the happy reaction is still playing; none may
    // replace it.
    for (int c = 0; c < 3; ++c) z->elegirMovimiento(c);
    EXPECT_TRUE(z->an->isInState(game::estadoZorbani::contento)) << "a reaction is never cut by a fidget";
    z->zorbaniTriste();
    z->elegirMovimiento(1);
    EXPECT_TRUE(z->an->isInState(game::estadoZorbani::triste));
    // 2.5 s lets the sad reaction run out and the host return to its quiet state, the state in
    // which an idle pick takes effect.
    correr(2.5);
    ASSERT_TRUE(z->an->isInState(game::estadoZorbani::quieto));
    z->elegirMovimiento(2);
    EXPECT_TRUE(z->an->isInState(game::estadoZorbani::pensando));
    z->zorbaniContento();
    EXPECT_TRUE(z->an->isInState(game::estadoZorbani::contento)) << "a reaction replaces a fidget at once";
}

TEST_F(HostTest, TheIdleRoutineFidgetsEveryFifteenToTwentyNineSeconds) {
    int cambios = 0;
    std::string antes = z->an->currentState();
    // 60 * 61 frames are 61 s at 60 frames a second. With gaps of 29 s two fidgets fit, the second
    // at 58 s; with gaps of 15 s four fit, the fourth at 60 s and the fifth only at 75 s.
    for (int i = 0; i < 60 * 61; ++i) {
        frames(1);
        const std::string ahora = z->an->currentState();
        // Counts only changes into a state other than quiet, so the return from a fidget is not
        // counted as another one.
        if (ahora != antes && ahora != game::estadoZorbani::quieto) ++cambios;
        antes = ahora;
    }
    EXPECT_GE(cambios, 2) << "at least two fidgets in a minute";
    EXPECT_LE(cambios, 4) << "at most four";
}

TEST_F(HostTest, ReactionsSpeakAndTheSadLinesAreAllUsed) {
    auto& fuente = *voz->casetera1;
    z->zorbaniContento();
    correr(0.2);
    // The happy line is picked at random, so the test accepts any one of the set.
    const std::set<std::string> risas = {"voz_risa", "voz_siBebe", "voz_bienBebitoEntro", "voz_obvio",
                                         "voz_excelentePuntajeBebe"};
    EXPECT_EQ(risas.count(fuente.lastStarted()), 1u) << fuente.lastStarted();

    std::set<std::string> tristes;
    // With four lines drawn evenly, the chance that 80 draws miss one is about 4 * 0.75^80, less
    // than one in a billion. The set must match exactly, so an unexpected line fails too.
    for (int i = 0; i < 80; ++i) {
        voz->sonidoTriste();
        tristes.insert(fuente.lastStarted());
    }
    EXPECT_EQ(tristes, (std::set<std::string>{"voz_noVaEstar", "voz_noLoPuedoSoportar", "voz_comoLoHundisAlUltimo",
                                              "voz_ayNoAparecio"}));
    z->zorbaniSeTocaPanza();
    correr(0.3);
    EXPECT_EQ(fuente.lastStarted(), "gelatina");
    z->zorbaniPensando();
    correr(0.3);
    EXPECT_EQ(fuente.lastStarted(), "pensativo");
    EXPECT_EQ(host->child("ZorbaniFigura").get<engine::Image>().picture, "zorbani_pensando") << "the pose follows";
}

}  // namespace
}  // namespace gametest
