// Shared helpers at their edges: the two movement rules, random ranges, ids, paths, text
// lengths in characters, field text forms.
#include "engine/fields.h"
#include "engine/math.h"
#include "engine/path.h"
#include "engine/random.h"
#include "engine/ui.h"
#include "engine/utf8.h"
#include "fixture.h"

namespace {
using namespace testing_engine;
using engine::Vec3;

TEST(Movement, AStepNeverPassesItsTarget) {
    struct Case {
        Vec3 from, to;
        float step;
        Vec3 expected;
    };
    // In the diagonal case the distance is 5, so a step of 2.5 covers half of it and lands on
    // (1.5, 2, 0).
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},     // partway
        {{0, 0, 0}, {10, 0, 0}, 10, {10, 0, 0}},   // lands exactly
        {{0, 0, 0}, {10, 0, 0}, 25, {10, 0, 0}},   // would overshoot: stops on it
        {{5, 5, 0}, {5, 5, 0}, 1, {5, 5, 0}},      // already there (no 0/0)
        {{0, 0, 0}, {3, 4, 0}, 2.5f, {1.5f, 2, 0}},
        {{0, 0, 0}, {10, 0, 0}, -4, {0, 0, 0}},    // no step backwards
    };
    for (const Case& c : cases) EXPECT_EQ(engine::stepTowards(c.from, c.to, c.step), c.expected);
}

// The last two arguments are elapsed time and duration: 1 of 2 is halfway, and times outside the
// duration stop at the nearer end. A zero or negative duration gives the target even at time 0,
// with no division by it.
TEST(Movement, AGlideIsClampedAndAZeroDurationEndsAtOnce) {
    Vec3 a{0, 0, 0}, b{100, -50, 0};
    EXPECT_EQ(engine::glide(a, b, 0, 2), a);
    EXPECT_EQ(engine::glide(a, b, 1, 2), (Vec3{50, -25, 0}));
    EXPECT_EQ(engine::glide(a, b, 5, 2), b);
    EXPECT_EQ(engine::glide(a, b, -1, 2), a);
    EXPECT_EQ(engine::glide(a, b, 0, 0), b);
    EXPECT_EQ(engine::glide(a, b, 0, -3), b);
    engine::Glide g{a, b, 0.5f};
    EXPECT_FALSE(g.done());
    g.advance(0.25f);
    EXPECT_EQ(g.position(), (Vec3{50, -25, 0}));
    // The time is now 0.75 of 0.5 seconds, and the position must stay on the target, not run past
    // it.
    g.advance(0.5f);
    EXPECT_TRUE(g.done());
    EXPECT_EQ(g.position(), b);
}

TEST(RandomDraws, IntegerRangesNeverGiveTheirTopAndEmptyRangesGiveTheBottom) {
    engine::Random r(42);
    // With 15 possible values and 2000 draws, a generator that works will hit both 15 and 29; the
    // fixed seed makes the outcome repeatable.
    bool sawBottom = false, sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(15, 30);
        ASSERT_GE(v, 15);
        ASSERT_LT(v, 30);
        sawBottom |= v == 15;
        sawTop |= v == 29;
    }
    EXPECT_TRUE(sawBottom && sawTop);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(r.range(0, 1), 0);
    EXPECT_EQ(r.range(6, 6), 6);
    EXPECT_EQ(r.range(9, 2), 9);
    // The width of this range is 2^32 - 1, too large for an int, so a plain subtraction of the
    // bounds would overflow.
    int big = r.range(-2147483647 - 1, 2147483647);
    EXPECT_LT(big, 2147483647);
}

TEST(RandomDraws, RealRangesStayClosedAndCanReachBothEnds) {
    EXPECT_EQ(engine::Random::unitFromBits(0), 0.0f);
    // All bits set must give exactly 1, which is how a real range can return its top while an
    // integer range cannot.
    EXPECT_EQ(engine::Random::unitFromBits(~0ull), 1.0f);
    engine::Random r(7);
    for (int i = 0; i < 2000; ++i) {
        float v = r.range(-4.2f, 6.3f);
        ASSERT_GE(v, -4.2f);
        ASSERT_LE(v, 6.3f);
        // Equal ends must give back that exact value, with no rounding drift.
        float w = r.range(0.3f, 0.3f);
        ASSERT_EQ(w, 0.3f);
        engine::Vec2 c = r.insideUnitCircle();
        ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
        // The small allowance covers rounding in the length, which the squared comparison for the
        // circle does without.
        ASSERT_LE(r.insideUnitSphere().length(), 1.0001f);
    }
}

TEST(RandomDraws, SameSeedSameDrawsAndIdsAre32LowercaseHex) {
    engine::Random a(99), b(99);
    // Both generators must make the same calls in the same order, since each draw moves the
    // sequence on.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
    std::string id = a.id128();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(id, a.id128());
    // The argument counts bytes, each written as two digits, so 16 gives 32 characters.
    std::string secret = engine::osRandomHex(16);
    EXPECT_EQ(secret.size(), 32u);
    EXPECT_EQ(secret.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(Paths, LengthAndPointsWrapPastTheEnd) {
    const std::vector<Vec3> pts{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    EXPECT_FLOAT_EQ(engine::pathLength(pts, false), 20);
    // A closed path adds the side from (10, 10) back to the origin, of length √200.
    EXPECT_FLOAT_EQ(engine::pathLength(pts, true), 20 + std::sqrt(200.0f));
    EXPECT_EQ(engine::pointAlong(pts, false, 5), (Vec3{5, 0, 0}));
    EXPECT_EQ(engine::pointAlong(pts, false, 15), (Vec3{10, 5, 0}));
    // The open path is 20 long, so 25 becomes 5, and in the next line -5 becomes 15, five units up
    // the second side.
    EXPECT_EQ(engine::pointAlong(pts, false, 25), (Vec3{5, 0, 0}));   // wraps
    EXPECT_EQ(engine::pointAlong(pts, false, -5), (Vec3{10, 5, 0}));  // from the end
    // A path with no points gives the zero vector, and a single point is returned whatever the
    // distance, although its length of 0 leaves nothing to wrap by.
    EXPECT_EQ(engine::pointAlong({}, false, 3), (Vec3{}));
    EXPECT_EQ(engine::pointAlong({{1, 2, 3}}, false, 3), (Vec3{1, 2, 3}));
}

TEST(Text, LengthsAndEditsCountCharactersNotBytes) {
    // Ñ and ú take two bytes each in UTF-8, so the word has seven bytes but five characters.
    EXPECT_EQ(engine::utf8::length("Ñandú"), 5u);
    EXPECT_EQ(engine::utf8::at("Ñandú", 4), "ú");
    EXPECT_EQ(engine::utf8::substr("¿Qué?", 1, 3), "Qué");
    std::string s = "AÑ";
    engine::utf8::popBack(s);
    EXPECT_EQ(s, "A");
    engine::utf8::popBack(s);
    // The string is already empty here, and one more delete must leave it so.
    engine::utf8::popBack(s);
    EXPECT_EQ(s, "");
    EXPECT_EQ(engine::utf8::upperSpanish("ñandú x"), "ÑANDÚ X");
}

class InputFieldTest : public RuntimeTest {};

TEST_F(InputFieldTest, TheCharacterLimitCountsCharacters) {
    auto& f = scene().create("InputField").add<engine::InputField>();
    f.characterLimit = 4;
    // Five characters are cut to four. After the backspace there is room for á, which fills the
    // field again, so z is refused.
    f.setText("ÑÑÑÑÑ");
    EXPECT_EQ(f.text(), "ÑÑÑÑ");
    f.backspace();
    f.type("á");
    f.type("z");
    EXPECT_EQ(f.text(), "ÑÑÑá");
}

TEST(Fields, TextFormsOfIntegersFlagsAndLists) {
    engine::FieldRegistry reg;
    int level = 3;
    bool flag = false;
    std::vector<std::string> lista{"1", "¿Qué?", ""};
    // A field is a reader, a writer and an owner; these three have a null owner, since nothing
    // here removes them.
    reg.add("level", {[&] { return engine::fieldToText(level); },
                      [&](std::string_view v) { engine::fieldFromText(v, level); }, nullptr});
    reg.add("flag", {[&] { return engine::fieldToText(flag); }, [&](std::string_view v) { engine::fieldFromText(v, flag); },
                     nullptr});
    reg.add("lista", {[&] { return engine::fieldToText(lista); },
                      [&](std::string_view v) { engine::fieldFromText(v, lista); }, nullptr});
    EXPECT_EQ(reg.get("level"), "3");
    // Items are joined with a bar, so the empty third one shows as the bar at the end.
    EXPECT_EQ(reg.get("lista"), "1|¿Qué?|");
    // set returns an empty string on success and an error message otherwise.
    EXPECT_EQ(reg.set("level", "-12"), "");
    EXPECT_EQ(level, -12);
    // The whole text must be a number; the leading 12 is not accepted on its own.
    EXPECT_NE(reg.set("level", "12a"), "");
    EXPECT_EQ(level, -12);  // a bad value changes nothing
    EXPECT_EQ(reg.set("flag", "true"), "");
    EXPECT_TRUE(flag);
    EXPECT_EQ(reg.set("lista", "a|b"), "");
    EXPECT_EQ(lista, (std::vector<std::string>{"a", "b"}));
    // Empty text means a list with no items, not a list holding one empty string.
    EXPECT_EQ(reg.set("lista", ""), "");
    EXPECT_TRUE(lista.empty());
    EXPECT_FALSE(reg.get("nada").has_value());
    EXPECT_NE(reg.set("nada", "1"), "");

    // A second owner of a name (a duplicate that then removes itself) does not take it away.
    int first = 1, second = 2;
    // Only the addresses matter: they tell the two owners apart, and the values are never read.
    int owner1 = 0, owner2 = 0;
    reg.add("n", {[&] { return engine::fieldToText(first); }, [](std::string_view) {}, &owner1});
    reg.add("n", {[&] { return engine::fieldToText(second); }, [](std::string_view) {}, &owner2});
    EXPECT_EQ(reg.get("n"), "2");
    // The later registration hid the earlier one without replacing it, so removing owner2 brings
    // back the value 1.
    reg.removeOwnedBy(&owner2);
    EXPECT_EQ(reg.get("n"), "1");
}

}  // namespace
