// The driver's commands and outputs on a small scene.
#include "app/driver.h"
#include "app/options.h"

#include <sstream>

#include "engine/sound.h"
#include "engine/ui.h"
#include "engine/utf8.h"
#include "fixture.h"

namespace {
using namespace testing_engine;

// A key of an on-screen keyboard: appends its letter and notes the frame of each press.
class Key : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override { ops.add("press", &Key::press); }
    std::string letter;
    engine::Text* word = nullptr;
    std::vector<std::uint64_t>* frames = nullptr;
    void press() {
        // The frame is noted before the word changes, so even a delete on an empty word leaves its
        // entry.
        frames->push_back(runtime().frameCount());
        // An empty letter marks the delete key. popBack takes off a whole character, so a two-byte
        // Ñ goes in one press.
        if (letter.empty()) engine::utf8::popBack(word->text);
        else word->text += letter;
    }
};

class Jukebox : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override { ops.add("play", &Jukebox::play); }
    int plays = 0;
    // Exposing the counter is what lets a script read and change it with get and set.
    void start() override { exposeField("plays", plays); }
    void play() {
        ++plays;
        // The parity of the new count picks both source and sound: the first press makes plays 1
        // and uses the second source with "acierto", the second makes it 2 and uses the first
        // source with "_error".
        gameObject().getAll<engine::SoundSource>()[plays % 2]->play(plays % 2 ? "acierto" : "_error");
    }
};

class DriverTest : public RuntimeTest {
protected:
    DriverTest() {
        rt.scenes().add("Teclado", [this](engine::Scene& s) {
            auto& word = s.create("txtArmadoContenido").add<engine::Text>();
            // The type command finds keys by these object names, with the letter in upper case and
            // words for space and delete.
            for (auto [name, letter] : std::vector<std::pair<std::string, std::string>>{
                     {"TeclaA", "A"}, {"TeclaÑ", "Ñ"}, {"TeclaEspacio", " "}, {"TeclaBorrar", ""}}) {
                engine::GameObject& k = s.create(name);
                auto& key = k.add<Key>();
                key.letter = letter;
                key.word = &word;
                key.frames = &pressFrames;
                k.add<engine::Button>().onPress(key, "press");
            }
            engine::GameObject& off = s.create("TeclaZ");
            // This key exists but refuses presses, which must give a different error from a letter
            // with no key at all.
            off.add<engine::Button>().interactable = false;
            engine::GameObject& sonidos = s.create("Sonidos");
            // Jukebox indexes sources 0 and 1, so both must be on the object before it is pressed.
            sonidos.add<engine::SoundSource>();
            sonidos.add<engine::SoundSource>();
            sonidos.add<engine::Button>().onPress(sonidos.add<Jukebox>(), "play");
            engine::GameObject& hidden = s.create("Oculto");
            hidden.setTag("t");
            // Tagged but inactive: exists still answers yes, while active says no and count t
            // leaves it out.
            hidden.setActive(false);
            s.create("InputField").add<engine::InputField>().characterLimit = 3;
        });
        rt.scenes().add("Otra", [](engine::Scene& s) { s.create("Solo").setTag("t"); });
        // Loading runs no frame, so frame numbers in the tests start from 0.
        rt.loadSceneNow("Teclado");
    }
    // Each call makes a new Driver on the same runtime, so the scene, the typed word and the frame
    // count carry over from one script to the next.
    std::string run(const std::string& script) {
        std::ostringstream out;
        std::istringstream in(script);
        app::Driver(rt, out).run(in);
        return out.str();
    }
    std::vector<std::uint64_t> pressFrames;
};

TEST_F(DriverTest, QueriesPrintOneLineEach) {
    // The two blank lines in the expected text are answers too: the word is still empty, and the
    // preference has never been set.
    EXPECT_EQ(run("scene\n"
                  "exists Oculto\n"
                  "active Oculto   # inactive\n"
                  "exists Nadie\n"
                  "count t\n"
                  "interactable TeclaZ\n"
                  "interactable TeclaA\n"
                  "text txtArmadoContenido\n"
                  "get nothing\n"
                  "pref name\n"
                  "sound Sonidos\n"),
              "Teclado\nyes\nno\nno\n0\nno\nyes\n\nerror: unknown field \"nothing\"\n\nnone\n");
}

TEST_F(DriverTest, TypeLeavesOneFrameBetweenKeysAndAfterTheLast) {
    // The driver receives a backslash and a b, which stand for the delete key. The presses are A,
    // Ñ, space, A and delete, leaving "AÑ " with its final space. Five presses fall on frames 0 to
    // 4, and the frame after the last brings the count to 5.
    EXPECT_EQ(run("type aÑ a\\b\ntext txtArmadoContenido\n"), "AÑ \n");
    EXPECT_EQ(pressFrames, (std::vector<std::uint64_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(rt.frameCount(), 5u);
    // A failed command prints its error and the script goes on to the next line.
    EXPECT_EQ(run("type aZ\ntype q\n"),
              "error: key \"TeclaZ\" is not interactable\nerror: no key \"Teclaq\" on this screen\n");
}

TEST_F(DriverTest, PressWaitSetGetSoundAndErrors) {
    // Two presses bring plays to 2, so the last sound is "_error". The input is cut to "abc" by
    // the field's limit of three, and nothing after quit runs, so the final scene prints no line.
    std::string out = run("press Sonidos\n"
                          "wait 0.5\n"
                          "press Sonidos\n"
                          "get plays\n"
                          "sound Sonidos\n"
                          "set plays 10\n"
                          "get plays\n"
                          "set plays diez\n"
                          "press Nadie\n"
                          "press TeclaZ\n"
                          "press Oculto\n"
                          "wait x\n"
                          "input InputField abcdef\n"
                          "text InputField\n"
                          "bogus\n"
                          "quit\n"
                          "scene\n");
    EXPECT_EQ(out,
              "2\n_error\n10\n"
              "error: bad value for field \"plays\": expected a number, got \"diez\"\n"
              "error: no active object named \"Nadie\"\n"
              "error: \"TeclaZ\" is not interactable\n"
              "error: no active object named \"Oculto\"\n"
              "error: wait needs a number of seconds, got \"x\"\n"
              "abc\n"
              "error: unknown command \"bogus\"\n");
    // Half a second at 60 frames a second is 30 frames; the presses and the refused wait add none.
    EXPECT_EQ(rt.frameCount(), 30u);
}

TEST_F(DriverTest, LoadLogTreeAndScreenshotHeadless) {
    // Marks earlier lines as read, so the first log command prints just the two written below.
    engine::DebugLog::instance().takeUnread();
    engine::debugLog("uno");
    engine::debugLog("dos");
    // Each log ends with "end", and the second finds nothing unread. After the load, count t gives
    // 1 because the tagged object in this scene is active.
    std::string out = run("log\nlog\nload Otra\nscene\ncount t\ntree\nload Nada\nscreenshot x.png\n");
    EXPECT_EQ(out,
              "uno\ndos\nend\nend\nOtra\n1\nSolo tag=t active\n"
              "error: no scene named \"Nada\"\n"
              "error: screenshots need --window\n");
}

TEST(DriverComments, OnlyAHashAtTheStartOrAfterABlankStartsAComment) {
    EXPECT_EQ(app::stripComment("  # all comment"), "");
    EXPECT_EQ(app::stripComment("press btn # why"), "press btn");
    // The hash follows a character other than a blank, so it belongs to the value.
    EXPECT_EQ(app::stripComment("set nombre Nº#1"), "set nombre Nº#1");
}

TEST(AdsOption, ReadsEachKeyAndRefusesBadKeysAndValues) {
    std::string error;
    // fill=1 and fail=0 sit on the ends of the accepted range, which are allowed.
    auto o = app::parseOptions({"--headless", "--ads", "fill=1,latency=0.5,fail=0,video=5,inter=2"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->ads.fill, 1.0);
    EXPECT_EQ(o->ads.latency, 0.5);
    EXPECT_EQ(o->ads.fail, 0.0);
    EXPECT_EQ(o->ads.video, 5.0);
    EXPECT_EQ(o->ads.inter, 2.0);
    auto parcial = app::parseAdsOptions("fail=0.25", error);
    ASSERT_TRUE(parcial) << error;
    // A key left out stays empty instead of becoming 0, so callers can tell the two apart.
    EXPECT_FALSE(parcial->fill);
    EXPECT_EQ(parcial->fail, 0.25);

    // Covers values outside their range, an unknown key, missing values, a trailing comma, a
    // repeated key, non-finite numbers and text after a number.
    for (const char* malo : {"fill=2", "color=1", "fill=-0.1", "fail=1.5", "latency=-1", "video=0", "inter=0",
                             "video=x", "fill=", "fill", "", "fill=1,", "fill=1,fill=0", "latency=nan",
                             "video=inf", "fill=0.5x"}) {
        // Cleared each time so that the check below cannot pass on the message of the previous
        // case.
        error.clear();
        EXPECT_FALSE(app::parseOptions({"--ads", malo}, error)) << malo;
        EXPECT_NE(error.find("--ads"), std::string::npos) << malo << ": " << error;
    }
}

}  // namespace
