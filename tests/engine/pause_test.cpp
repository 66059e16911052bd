// The pause of the current scene and the overlay above every scene.
#include <sstream>

#include "app/driver.h"
#include "engine/animator.h"
#include "engine/routine.h"
#include "engine/ui.h"
#include "fixture.h"

namespace {
using namespace testing_engine;

// Writes each step of its sequences, and each update, with the game time it ran at.
class Reloj : public engine::Behaviour {
public:
    std::vector<std::string> pasos;
    int updates = 0;
    // invoke("llamada", 0.2) finds its target among the registered operations; without this entry
    // it would throw.
    void registerOperations(engine::Operations& ops) override { ops.add("llamada", &Reloj::llamada); }
    void update() override { ++updates; }
    void llamada() { marcar("llamada"); }
    engine::Routine espera(double s) {
        marcar("antes");
        co_await engine::wait(s);
        marcar("despues");
    }
    // Has no end of its own. It leaves one mark for each frame the scene runs, so a count of marks
    // that stands still shows that frame waits are held.
    engine::Routine cadaCuadro() {
        for (;;) {
            co_await engine::nextFrame();
            marcar("cuadro");
        }
    }
    // Stamps the step with the game's clock, which runs on through a pause, and not with the
    // scene's. A one-second scene wait begun at 0.02 and held for two seconds therefore shows
    // 3.02. Two decimals round off the frame fractions: 61/60 prints as 1.02.
    void marcar(const std::string& que) {
        char t[16];
        std::snprintf(t, sizeof t, "%.2f", runtime().time());
        pasos.push_back(que + "@" + t);
    }
};

class PauseTest : public RuntimeTest {
protected:
    // One frame runs before each test, so Reloj has started and the clocks already read 1/60 s.
    // The expected times below all include that 0.02.
    PauseTest() {
        rt.scenes().add("A", [](engine::Scene& s) { s.create("escena").add<Reloj>(); });
        rt.scenes().add("B", [](engine::Scene& s) { s.create("otra").add<Reloj>(); });
        rt.loadSceneNow("A");
        frames(1);
    }
    Reloj& enEscena() { return scene().find<Reloj>("escena"); }
    // A survivor made now.
    Reloj& sobreviviente() {
        engine::GameObject& o = scene().create("sobreviviente");
        // Marking the object as a survivor takes it out of the scene's pause as well as out of its
        // unloading, so its waits follow the game's clock.
        scene().surviveSceneChanges(o);
        return o.add<Reloj>();
    }
    void segundos(double s) { rt.runFor(s); }
};

TEST_F(PauseTest, APausedRoutineResumesWhereItWasAndSurvivorsGoOn) {
    Reloj& r = enEscena();
    Reloj& s = sobreviviente();
    r.startRoutine(r.espera(1.0));
    s.startRoutine(s.espera(1.0));
    segundos(0.5);
    rt.pauseScene(true);
    // The survivor gets 2.5 s in all, so its one-second wait runs out during the pause, at 1/60 +
    // 1 = 1.017. The scene's clock stops at 1/60 + 0.5 = 0.517.
    segundos(2.0);
    // The survivor's wait ended on the game's clock; the scene's has half a second to go.
    ASSERT_EQ(s.pasos.size(), 2u);
    EXPECT_EQ(s.pasos[1], "despues@1.02");
    ASSERT_EQ(r.pasos.size(), 1u);
    EXPECT_NEAR(rt.sceneTime(), 0.52, 0.01);
    rt.pauseScene(false);
    // 0.45 s falls short of the half second left, and 0.1 s more passes it. On the game's clock
    // the wait ends at 1/60 + 0.5 + 2.0 + 0.5 = 3.017, printed as 3.02.
    segundos(0.45);
    EXPECT_EQ(r.pasos.size(), 1u);
    segundos(0.1);
    ASSERT_EQ(r.pasos.size(), 2u);
    EXPECT_EQ(r.pasos[1], "despues@3.02");
}

TEST_F(PauseTest, UpdatesFrameWaitsDelayedCallsDestroysAndAnimatorsWaitWhilePaused) {
    Reloj& r = enEscena();
    r.startRoutine(r.cadaCuadro());
    // This call is due after 0.2 s and the destroy below after 0.3 s. Both must lie beyond the two
    // frames run before the pause (0.033 s) and within the 1.0 s spent paused, or the checks could
    // not tell a held timer from one not yet due.
    r.invoke("llamada", 0.2);
    auto c = std::make_shared<engine::AnimatorController>();
    // One full turn a second. The 0.5 s run after the pause gives about half a turn, so the angle
    // must differ from the saved one; a whole second would bring it back to where it was.
    c->state("Gira", 1.0f).looping().rotationKeys({{0, 0}, {1.0f, 360}});
    engine::GameObject& girando = scene().create("girando");
    girando.add<engine::Animator>(c);
    engine::GameObject& efimero = scene().create("efimero");
    scene().destroy(efimero, 0.3);
    frames(2);
    rt.pauseScene(true);
    const int updates = r.updates;
    const std::size_t pasos = r.pasos.size();
    const float giro = girando.localRotation.z;
    segundos(1.0);
    EXPECT_EQ(r.updates, updates);
    EXPECT_EQ(r.pasos.size(), pasos);  // neither frames nor the delayed call
    EXPECT_EQ(girando.localRotation.z, giro);
    EXPECT_EQ(scene().findOrNull("efimero"), &efimero);
    rt.pauseScene(false);
    segundos(0.5);
    EXPECT_GT(r.updates, updates);
    EXPECT_NE(girando.localRotation.z, giro);
    EXPECT_EQ(scene().findOrNull("efimero"), nullptr);
    int llamadas = 0;
    // The list mixes these marks with those of cadaCuadro, and each ends in its time, so they are
    // matched by prefix. Exactly one means the held call was neither lost nor repeated.
    for (const std::string& p : r.pasos) llamadas += p.starts_with("llamada") ? 1 : 0;
    EXPECT_EQ(llamadas, 1);
}

TEST_F(PauseTest, ARoutineStartedDuringThePauseWaitsItsWholeLengthAfterIt) {
    // A survivor (the ad service) calls into the paused scene: the call's first step runs at
    // once, its wait counts from the end of the pause.
    Reloj& r = enEscena();
    rt.pauseScene(true);
    segundos(1.0);
    r.startRoutine(r.espera(0.3));
    ASSERT_EQ(r.pasos.size(), 1u);
    segundos(2.0);
    EXPECT_EQ(r.pasos.size(), 1u);
    rt.pauseScene(false);
    // None of the 2.0 s spent paused after the start counts towards the 0.3 s wait: after 0.25 s
    // of running it is still short, and after 0.35 s it is over.
    segundos(0.25);
    EXPECT_EQ(r.pasos.size(), 1u);
    segundos(0.1);
    EXPECT_EQ(r.pasos.size(), 2u);
    // The scene's clock, which the object keeps, counted only the time it ran.
    EXPECT_NEAR(r.time(), rt.time() - 3.0, 1e-9);
}

TEST_F(PauseTest, ThePausedScenesButtonsAndKeysTakeNothingAndTheDriverSaysWhy) {
    engine::GameObject& b = scene().create("boton");
    auto& boton = b.add<engine::Button>();
    // Both buttons share this counter, so the zero below covers the driver's two commands and the
    // click together.
    int presiones = 0;
    boton.onPress([&] { ++presiones; });
    engine::GameObject& tecla = scene().create("TeclaA");
    tecla.add<engine::Button>().onPress([&] { ++presiones; });
    int teclas = 0;
    enEscena().onKeyPressed([&](const engine::KeyPress&) { ++teclas; });
    std::ostringstream salida;
    app::Driver driver(rt, salida);

    rt.pauseScene(true);
    EXPECT_FALSE(boton.canPress());
    driver.execute("press boton");
    driver.execute("type a");
    rt.keyPressed(engine::KeyPress{engine::KeyPress::Character, "a", false});
    rt.click({0, 0});
    EXPECT_EQ(salida.str(), "error: \"boton\" is paused\nerror: key \"TeclaA\" is paused\n");
    EXPECT_EQ(presiones, 0);
    EXPECT_EQ(teclas, 0);

    rt.pauseScene(false);
    // Emptied so that the next check sees only what this press writes. The count of 1 also shows
    // that the presses refused during the pause were not kept for later.
    salida.str("");
    driver.execute("press boton");
    EXPECT_EQ(salida.str(), "");
    EXPECT_EQ(presiones, 1);
}

TEST_F(PauseTest, ASceneLoadedWhilePausedStartsPausedAndStartsWhenItEnds) {
    rt.pauseScene(true);
    rt.loadSceneNow("B");
    segundos(0.5);
    Reloj& otra = scene().find<Reloj>("otra");
    // The pause outlasts the change of scene: B is built at once, so its object can be found, but
    // its start is held.
    EXPECT_FALSE(otra.started());
    rt.pauseScene(false);
    frames(2);
    EXPECT_TRUE(otra.started());
    // Start and the first update share a frame, so two frames give two updates.
    EXPECT_EQ(otra.updates, 2);
}

TEST_F(PauseTest, TheOverlayStaysAboveEverySceneSurvivesLoadsAndIsNeverPaused) {
    engine::GameObject& capa = scene().overlay();
    EXPECT_EQ(&scene().overlay(), &capa);
    engine::GameObject& arriba = scene().create("arriba", &capa);
    arriba.size = {200, 200};
    int arribaPresiones = 0;
    arriba.add<engine::Button>().onPress([&] { ++arribaPresiones; });
    Reloj& enCapa = arriba.add<Reloj>();
    // capa, arriba and enCapa are used after this load, so they stay valid only because the load
    // leaves the overlay and its children in place.
    rt.loadSceneNow("B");
    // A scene object made after the overlay, in the same place.
    engine::GameObject& debajo = scene().create("debajo");
    debajo.size = {200, 200};
    int debajoPresiones = 0;
    debajo.add<engine::Button>().onPress([&] { ++debajoPresiones; });

    // Stops the test here if there are no roots, since back() on an empty container is undefined.
    ASSERT_FALSE(scene().roots().empty());
    EXPECT_EQ(scene().roots().back(), &capa);
    EXPECT_TRUE(scene().onOverlay(arriba));
    EXPECT_FALSE(scene().onOverlay(debajo));
    // Both squares cover this point, and the overlay's wins although debajo was created later.
    EXPECT_EQ(rt.objectAt({0, 0}), &arriba);

    rt.pauseScene(true);
    EXPECT_FALSE(rt.held(arriba));
    EXPECT_TRUE(rt.held(debajo));
    frames(3);
    rt.click({0, 0});
    EXPECT_EQ(arribaPresiones, 1);
    EXPECT_EQ(debajoPresiones, 0);
    EXPECT_GE(enCapa.updates, 3);
    EXPECT_EQ(scene().findOrNull("arriba"), &arriba);
}

}  // namespace
