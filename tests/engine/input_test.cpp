// Input as the window delivers it (clicks at canvas points, key presses), scroll views, and the
// network pump the headless frame waits on.
#include "engine/ui.h"
#include "fixture.h"

namespace {
using namespace testing_engine;

class InputTest : public RuntimeTest {};

TEST_F(InputTest, AClickPressesTheTopmostButtonUnderThePoint) {
    std::vector<std::string> hits;
    auto button = [&](const std::string& name, engine::Vec3 pos, engine::GameObject* parent = nullptr) -> engine::GameObject& {
        engine::GameObject& o = scene().create(name, parent);
        o.localPosition = pos;
        o.size = {100, 50};
        o.add<engine::Button>().onPress([&hits, name] { hits.push_back(name); });
        return o;
    };
    engine::GameObject& panel = button("panel", {200, 100, 0});
    panel.localScale = {2, 2, 1};
    button("child", {10, 0, 0}, &panel);   // drawn after its parent: on top; world centre (220, 100)
    button("elsewhere", {-300, -200, 0});

    rt.click({225, 100});   // inside both: the child wins
    rt.click({110, 100});   // only the scaled panel (100..300; the scaled child is 120..320)
    rt.click({-300, -224}); // bottom edge of "elsewhere" (y up)
    rt.click({0, 0});       // nothing there
    EXPECT_EQ(hits, (std::vector<std::string>{"child", "panel", "elsewhere"}));
    scene().find("child").get<engine::Button>().interactable = false;
    rt.click({225, 100});  // a disabled button on top still takes the click
    EXPECT_EQ(hits.size(), 3u);
}

// Types physical keys into a word, the way the game's keyboard presses its own buttons.
class KeyListener : public engine::Behaviour {
public:
    std::string heard;
    void start() override {
        onKeyPressed([this](const engine::KeyPress& k) {
            if (k.toInputField) return;
            if (k.kind == engine::KeyPress::Character) heard += k.text;
            else if (k.kind == engine::KeyPress::Backspace) heard += "<";
            else heard += "\n";
        });
    }
};

TEST_F(InputTest, KeysGoToTheFocusedFieldAndToListenersOnActiveObjects) {
    auto& listener = scene().create("teclado").add<KeyListener>();
    engine::GameObject& fieldObj = scene().create("InputField");
    fieldObj.localPosition = {0, -100, 0};
    auto& field = fieldObj.add<engine::InputField>();
    frames(1);
    using K = engine::KeyPress;
    rt.keyPressed({K::Character, "ñ"});
    rt.keyPressed({K::Backspace, {}});
    rt.keyPressed({K::Enter, {}});
    EXPECT_EQ(listener.heard, "ñ<\n");
    rt.click({0, -100});  // focus the field: keys now reach it (and listeners see toInputField)
    EXPECT_TRUE(field.focused());
    rt.keyPressed({K::Character, "Ñ"});
    rt.keyPressed({K::Character, "o"});
    rt.keyPressed({K::Backspace, {}});
    EXPECT_EQ(field.text(), "Ñ");
    EXPECT_EQ(listener.heard, "ñ<\n");
    rt.click({500, 300});  // clicking elsewhere drops the focus
    EXPECT_FALSE(field.focused());
    listener.gameObject().setActive(false);
    rt.keyPressed({K::Character, "x"});
    EXPECT_EQ(listener.heard, "ñ<\n");
    scene().destroy(listener.gameObject());
    rt.keyPressed({K::Character, "y"});  // no handler of a destroyed object runs
    frames(1);
}

TEST_F(InputTest, AScrollViewPlacesItsContentByNormalisedPosition) {
    engine::GameObject& view = scene().create("lista");
    view.size = {400, 300};
    auto& sv = view.add<engine::ScrollView>();
    engine::GameObject& content = scene().create("contenido", &view);
    content.size = {400, 1300};
    sv.content = &content;
    sv.normalizedPosition = {0, 1};  // top edge shown
    sv.apply();
    EXPECT_FLOAT_EQ(content.localPosition.y, -500);
    sv.normalizedPosition.y = 0;
    frames(1);  // applied every frame
    EXPECT_FLOAT_EQ(content.localPosition.y, 500);
    sv.normalizedPosition.y = 3;  // clamped
    sv.apply();
    EXPECT_FLOAT_EQ(sv.normalizedPosition.y, 1);
    rt.scroll({0, 0}, -2);  // wheel down two steps
    EXPECT_FLOAT_EQ(sv.normalizedPosition.y, 0.8f);
}

TEST_F(InputTest, TheHeadlessFrameWaitsForRequestsInFlight) {
    struct FakeClient {
        int pending = 3;        // requests still running
        int delivered = 0;      // completions handed to the game
        int finished = 0;       // requests done but not yet delivered
        std::vector<std::string> calls;
        void poll() {
            calls.push_back("poll");
            delivered += finished;
            finished = 0;
        }
        bool inFlight() const { return pending > 0; }
        void waitForAny(double) {
            calls.push_back("wait");
            --pending;
            ++finished;
        }
    } client;
    rt.setRequestPump(engine::requestPumpFor(client));
    int seenAtUpdate = -1;
    class Probe : public engine::Behaviour {
    public:
        FakeClient* c;
        int* seen;
        void update() override { *seen = c->delivered; }
    };
    auto& p = scene().create("probe").add<Probe>();
    p.c = &client;
    p.seen = &seenAtUpdate;
    frames(1);
    EXPECT_EQ(seenAtUpdate, 3);  // every completion was delivered before the frame's work
    EXPECT_EQ(client.calls,
              (std::vector<std::string>{"poll", "wait", "poll", "wait", "poll", "wait", "poll"}));
}

TEST_F(InputTest, OnlyWebAddressesAreOpened) {
    rt.openUrl("https://example.org/politica");
    rt.openUrl("file:///etc/passwd");
    rt.openUrl("https://example.org/a b");
    EXPECT_EQ(logCount("open in browser: https://example.org/politica"), 1);
    EXPECT_EQ(logCount("not opened"), 2);
}

}  // namespace
