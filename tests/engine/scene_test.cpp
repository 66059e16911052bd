// Scenes and objects: loading with a survivor, lookups among active objects, templates,
// destruction, the order of start and update.
#include "engine/scene.h"

#include "engine/ui.h"
#include "fixture.h"

namespace {
using namespace testing_engine;

// The long-lived manager pattern: the first copy survives, a later copy removes itself.
class Keeper : public engine::Behaviour {
public:
    // Shared by all copies and by all tests in the process, so the fixture sets it back to null
    // before each test.
    static inline Keeper* objeto = nullptr;
    int visits = 0;
    void start() override {
        // A later copy leaves before it can take over objeto or mark itself as a survivor, so the
        // first one keeps both roles.
        if (objeto && objeto != this) {
            destroy(gameObject());
            return;
        }
        objeto = this;
        scene().surviveSceneChanges(gameObject());
    }
    void onDestroy() override {
        // Only the registered copy clears the pointer. Without the check, the destruction of a
        // duplicate would wipe out the pointer to the survivor.
        if (objeto == this) objeto = nullptr;
    }
};

class SceneTest : public RuntimeTest {
protected:
    SceneTest() {
        Keeper::objeto = nullptr;
        rt.scenes().add("Login", [](engine::Scene& s) {
            s.create("Manejador").add<Keeper>();
            s.create("btnJugar").add<engine::Button>();
        });
        rt.scenes().add("Mapa", [](engine::Scene& s) { s.create("Mapa"); });
    }
};

TEST_F(SceneTest, OnlyTheSurvivorStaysAndASecondCopyRemovesItself) {
    ASSERT_TRUE(rt.loadSceneNow("Login"));
    // Keeper registers itself in start, which needs a frame to run; before that objeto is still
    // null.
    frames(1);
    Keeper* first = Keeper::objeto;
    ASSERT_NE(first, nullptr);
    // Marks this particular object. A fresh Keeper would have 0 visits, so finding 7 at the end
    // proves that the first one was kept and not rebuilt.
    first->visits = 7;

    rt.loadScene("Mapa");
    frames(1);
    EXPECT_EQ(scene().name(), "Mapa");
    EXPECT_EQ(scene().findOrNull("btnJugar"), nullptr);
    EXPECT_EQ(&scene().find<Keeper>("Manejador"), first);

    // The scene is built at the end of the first frame below, and its new Keeper starts only in
    // the second.
    rt.loadScene("Login");
    frames(2);  // the newcomer starts, destroys itself, is freed
    auto managers = 0;
    for (engine::GameObject* o : scene().objects())
        if (o->name() == "Manejador" && !o->destroyed()) ++managers;
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(Keeper::objeto, first);
    EXPECT_EQ(scene().find<Keeper>("Manejador").visits, 7);
}

TEST_F(SceneTest, UnknownSceneIsRefusedAndTheCurrentOneStays) {
    ASSERT_TRUE(rt.loadSceneNow("Login"));
    // Both ways of loading refuse the name by returning false, and each writes its own log line,
    // hence the count of 2.
    EXPECT_FALSE(rt.loadScene("NoHay"));
    EXPECT_FALSE(rt.loadSceneNow("NoHay"));
    frames(1);
    EXPECT_EQ(scene().name(), "Login");
    EXPECT_EQ(logCount("no scene named \"NoHay\""), 2);
}

TEST_F(SceneTest, ABuilderThatFailsIsLoggedAndKeepsWhatItMade) {
    rt.scenes().add("Rota", [](engine::Scene& s) {
        s.create("antes");
        // This lookup throws and cuts the builder short, so despues is not made. The load still
        // returns true and leaves a half-built scene as the current one.
        s.find("NoExiste");
        s.create("despues");
    });
    ASSERT_TRUE(rt.loadSceneNow("Rota"));
    EXPECT_EQ(scene().name(), "Rota");
    EXPECT_NE(scene().findOrNull("antes"), nullptr);
    EXPECT_EQ(scene().findOrNull("despues"), nullptr);
    EXPECT_EQ(logCount("building scene \"Rota\""), 1);
}

TEST_F(SceneTest, LookupsSeeOnlyActiveObjectsInCreationOrder) {
    engine::GameObject& panel = scene().create("panel");
    engine::GameObject& a = scene().create("slot", &panel);
    engine::GameObject& b = scene().create("slot");
    engine::GameObject& c = scene().create("slot");
    // All three share a name and a tag, so each lookup below has to choose by creation order and
    // by active state.
    for (auto* o : {&a, &b, &c}) o->setTag("objetoPalabra");

    EXPECT_EQ(&scene().find("slot"), &a);
    EXPECT_EQ(scene().findAllWithTag("objetoPalabra"), (std::vector<engine::GameObject*>{&a, &b, &c}));
    panel.setActive(false);  // hides the child too
    EXPECT_EQ(&scene().find("slot"), &b);
    EXPECT_EQ(scene().countWithTag("objetoPalabra"), 2);
    c.setActive(false);
    EXPECT_EQ(scene().findAllWithTag("objetoPalabra"), (std::vector<engine::GameObject*>{&b}));
    EXPECT_EQ(scene().findAnyOrNull("panel"), &panel);  // `exists` sees inactive objects
    // No frame runs after this, so b has not been freed yet; lookups skip a destroyed object
    // straight away. With a hidden by its parent and c inactive, no slot is left to find.
    scene().destroy(b);
    EXPECT_EQ(scene().findOrNull("slot"), nullptr);
    EXPECT_EQ(scene().findWithTagOrNull("objetoPalabra"), nullptr);
    try {
        // find throws where findOrNull returns null, and its message quotes the name that was
        // missing.
        scene().find("slot");
        FAIL() << "a loud lookup must throw";
    } catch (const engine::LookupError& e) {
        EXPECT_NE(std::string(e.what()).find("\"slot\""), std::string::npos);
    }
    EXPECT_THROW(scene().findWithTag("objetoPalabra"), engine::LookupError);
    EXPECT_THROW(panel.get<engine::Text>(), engine::LookupError);
}

TEST_F(SceneTest, TemplatesAreNeverFoundAndInstancesTakeTheirTransform) {
    int built = 0;
    // The function runs for each instance and not when the template is declared, so until
    // instantiate is called there is nothing tagged moneda in the scene.
    engine::Template moneda{"moneda", [&](engine::GameObject& root) {
                                ++built;
                                root.setTag("moneda");
                                root.createChild("brillo");
                            }};
    EXPECT_EQ(scene().countWithTag("moneda"), 0);
    engine::GameObject& parent = scene().create("canvas");
    parent.localPosition = {100, 0, 0};
    parent.localScale = {2, 2, 1};
    // The position is local to the parent, which sits at (100, 0) with scale 2: the world position
    // is 100 + 2*10 = 120 and 0 + 2*5 = 10, and the world scale is 2*0.5 = 1.
    engine::GameObject& m = scene().instantiate(moneda, &parent, {10, 5, 0}, {0, 0, 90}, {0.5f, 0.5f, 1});
    EXPECT_EQ(built, 1);
    EXPECT_EQ(m.name(), "moneda");
    EXPECT_EQ(m.parent(), &parent);
    EXPECT_EQ(m.localRotation.z, 90);
    EXPECT_EQ(m.worldPosition(), (engine::Vec3{120, 10, 0}));
    EXPECT_EQ(m.worldScale(), (engine::Vec3{1, 1, 1}));
    m.setWorldPosition({0, 0, 0});
    // Setting the world position works back through the parent: (0 - 100) / 2 = -50.
    EXPECT_EQ(m.localPosition, (engine::Vec3{-50, 0, 0}));
    EXPECT_NE(m.childOrNull("brillo"), nullptr);
    EXPECT_EQ(scene().countWithTag("moneda"), 1);
}

TEST_F(SceneTest, DelayedDestroyAndDestroyingAParentTakesItsChildren) {
    engine::GameObject& p = scene().create("p");
    auto& rp = p.add<Recorder>();
    rp.journal = &journal;
    rp.label = "p";
    auto& rc = p.createChild("c").add<Recorder>();
    rc.journal = &journal;
    rc.label = "c";
    // Turns empty once the object is destroyed, so it can be tested after p itself has become a
    // dangling reference.
    engine::Ref<engine::GameObject> ref(p);
    scene().destroy(p, 0.05);
    frames(2);
    EXPECT_TRUE(ref);
    frames(1);  // 0.05 s reached at frame 3: destroyed and freed in that frame
    EXPECT_FALSE(ref);
    // Both objects start before either updates, the third update still runs in the frame that
    // destroys them, and the parent is told of its destruction before its child.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:start", "c:start", "p:update", "c:update", "p:update", "c:update",
                                                 "p:update", "c:update", "p:destroy", "c:destroy"}));
}

TEST_F(SceneTest, StartRunsBeforeTheFirstUpdateEvenForLateObjects) {
    engine::GameObject& o = scene().create("o");
    o.setActive(false);
    auto& r = o.add<Recorder>();
    // Can be set after add because start waits for a frame in which the object is active.
    r.journal = &journal;
    frames(2);
    EXPECT_TRUE(journal.empty());  // inactive: neither start nor update
    o.setActive(true);
    frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:start", "r:update", "r:update"}));
    // Switches off this one behaviour while its object stays active; the journal stays at three
    // entries.
    r.enabled = false;
    frames(1);
    EXPECT_EQ(journal.size(), 3u);
}

// A behaviour whose update always throws must not stop the others.
class Faulty : public engine::Behaviour {
public:
    void update() override { throw std::runtime_error("update failed"); }
};

TEST_F(SceneTest, AnErrorInUpdateIsLoggedAndOthersRun) {
    // Created first, so its exception comes with the other object still to be updated. Two frames
    // give two log lines: a behaviour that throws is logged and called again on the next frame.
    scene().create("bad").add<Faulty>();
    auto& r = scene().create("good").add<Recorder>();
    r.journal = &journal;
    frames(2);
    EXPECT_EQ(logCount("update failed"), 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:start", "r:update", "r:update"}));
}

TEST_F(SceneTest, ButtonsRunBindingsOnlyWhenPressable) {
    engine::GameObject& o = scene().create("btn");
    auto& r = o.add<Recorder>();
    r.journal = &journal;
    auto& b = o.add<engine::Button>();
    b.onPress(r, "ping");
    b.onPress(r, "say", "hola");
    // An unknown operation is refused when it is bound and not when the button is pressed, and the
    // failed call adds nothing: the press below runs only the two earlier bindings, in the order
    // they were added.
    EXPECT_THROW(b.onPress(r, "noExiste"), engine::LookupError);
    EXPECT_TRUE(b.press());
    b.interactable = false;
    EXPECT_FALSE(b.press());
    b.interactable = true;
    o.setActive(false);
    EXPECT_FALSE(b.press());
    // Three presses were tried, but only the first found the button both interactable and active,
    // so each binding ran once.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:ping", "r:say hola"}));
}

TEST_F(SceneTest, SendMessageReachesEveryBehaviourWithTheOperation) {
    engine::GameObject& o = scene().create("o");
    auto& a = o.add<Recorder>();
    auto& b = o.add<Recorder>();
    a.journal = b.journal = &journal;
    a.label = "a";
    b.label = "b";
    EXPECT_EQ(o.sendMessage("ping"), 2);
    // The result is the number of behaviours that had the operation. An unknown name gives 0 here,
    // where invoke and onPress throw.
    EXPECT_EQ(o.sendMessage("nadie"), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:ping", "b:ping"}));
}

}  // namespace
