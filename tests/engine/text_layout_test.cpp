// Text layout: sizes chosen to fit, lines broken at spaces only, measured with the window's font.
#include "engine/text_layout.h"

#include <sstream>

#include "app/driver.h"
#include "engine/ui.h"
#include "fixture.h"

namespace {
using namespace testing_engine;
using engine::Align;
using engine::TextBox;
using engine::TextLayout;

// The words of a text, in order, whatever the line breaks.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Puts one space back at each break, so the result equals the source text only if its words were
// separated by single spaces and each break took exactly one of them. A break inside a word would
// show up as an extra space.
std::string joined(const TextLayout& l) {
    std::string all;
    for (const auto& line : l.lines) all += (all.empty() ? "" : " ") + line.text;
    return all;
}

class TextLayoutTest : public RuntimeTest {
protected:
    engine::TextLayouter& layouter() { return rt.textLayout(); }
    // Every line inside the box (centred on the origin), the block no taller than the box.
    static void expectInside(const TextLayout& l, engine::Vec2 box) {
        // A line's x is its left edge, measured from the centre of the box: in a box 200 wide it
        // runs from -100 to 100. The 1e-3 tolerance absorbs float rounding.
        for (const auto& line : l.lines) {
            EXPECT_GE(line.x, -box.x / 2 - 1e-3f) << line.text;
            EXPECT_LE(line.x + line.width, box.x / 2 + 1e-3f) << line.text;
        }
        // Only the height of the block is compared with the box, not where the block sits in it.
        EXPECT_LE(l.lineHeight * static_cast<float>(l.lines.size()), box.y + 1e-3f);
    }
};

TEST_F(TextLayoutTest, ASmallBoxShrinksTheTextAndBreaksItOnlyAtSpaces) {
    struct Case {
        const char* what;
        std::string text;
        engine::Vec2 box;
        float size;
        std::size_t lines;      // how many lines it takes
        bool belowFloor;        // a word too wide at the floor goes smaller still
    };
    const Case cases[] = {
        {"a short word keeps its size", "SOL", {200, 60}, 32, 1, false},
        {"a long phrase shrinks and takes two lines", "QUITARSE LOS ZAPATOS", {192, 71}, 25, 2, false},
        {"a phrase that fits one line when shrunk stays on one", "CASA DE CAMPAÑA", {345, 40}, 28, 1, false},
        {"a long word shrinks below the floor, unbroken", "TELETRANSPORTARSE", {120, 60}, 32, 1, true},
        {"each word too wide: one word a line, below the floor", "EXTRATERRESTRES MALABARISTAS", {90, 80}, 32, 2,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fourth value is the floor as a share of the wanted size: 0.45 of 32 is 14.4. The
        // text is bold here, which makes it wider and so harder to fit.
        const TextLayout& l = layouter().layout(TextBox{c.text, c.box, c.size, 0.45f, true});
        EXPECT_TRUE(l.fits);
        expectInside(l, c.box);
        EXPECT_EQ(l.lines.size(), c.lines);
        EXPECT_EQ(joined(l), c.text);  // single spaces in the text: every break took one, no word was cut
        EXPECT_LE(l.size, c.size);
        // Checked in both directions: a phrase that can break must stop at the floor, while a
        // single word wider than the box has to go under it. For a wanted size of 32, below the
        // floor means under 14.4.
        EXPECT_EQ(l.size < 0.45f * c.size, c.belowFloor) << l.size;
        // The second layout asks for one step more with a floor of 1, so ordinary shrinking cannot
        // rescue it. The first result is read again after this call, so its reference has to stay
        // valid when another text is laid out.
        if (!c.belowFloor && l.size < c.size) {
            // The largest size that fits: one step up does not.
            const TextLayout& up = layouter().layout(TextBox{c.text, c.box, l.size + engine::kTextSizeStep, 1, true});
            EXPECT_FALSE(up.fits) << "size " << l.size << " is not the largest that fits";
        }
    }
}

TEST_F(TextLayoutTest, TooManyWordsStayAtTheFloorAndSayTheyDoNotFit) {
    const std::string text = "una frase muy larga que no cabe de ninguna manera en una caja tan pequeña";
    // The floor is 0.5 of 30, which gives the 15 expected below. A text that does not fit is still
    // laid out in full, so its words are compared even though it overflows the box.
    const TextLayout& l = layouter().layout(TextBox{text, {160, 40}, 30, 0.5f});
    EXPECT_FALSE(l.fits);
    EXPECT_FLOAT_EQ(l.size, 15);
    EXPECT_EQ(words(joined(l)), words(text));
}

TEST_F(TextLayoutTest, LineBreaksAlignmentAndTheFontsOwnMetrics) {
    // The box is 400 wide and centred on the origin, so a left-aligned line starts at -200 and a
    // right-aligned one ends at 200. The newline forces a break although both words would fit on
    // one line.
    const TextLayout& two = layouter().layout(TextBox{"Hola\nmundo", {400, 200}, 30, 0.45f, false, Align::Left});
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_EQ(two.lines[0].text, "Hola");
    EXPECT_EQ(two.lines[1].text, "mundo");
    EXPECT_FLOAT_EQ(two.size, 30);
    EXPECT_FLOAT_EQ(two.lines[0].x, -200);
    // The y axis points up: the first line's top is the higher number, and the next is one line
    // height less.
    EXPECT_FLOAT_EQ(two.lines[0].top - two.lines[1].top, two.lineHeight);
    EXPECT_FLOAT_EQ(two.lines[0].top, two.lineHeight);  // the block is centred: two lines, one above
    const TextLayout& right = layouter().layout(TextBox{"Hola", {400, 200}, 30, 0.45f, false, Align::Right});
    EXPECT_FLOAT_EQ(right.lines[0].x + right.lines[0].width, 200);

    // Widths come from DejaVu Sans, not from a count of characters; bold is wider.
    EXPECT_GT(layouter().width("WWWW", 20, false), 2 * layouter().width("iiii", 20, false));
    EXPECT_GT(layouter().width("SONDEO", 20, true), layouter().width("SONDEO", 20, false));
    EXPECT_NEAR(layouter().lineHeight(100, false), 116.4f, 0.5f);  // DejaVu's line spacing
}

TEST_F(TextLayoutTest, ALabelIsLaidOutInItsScaledRectangleAndCached) {
    engine::GameObject& padre = scene().create("Padre");
    // The parent's scale halves the 240 by 64 rectangle to 120 by 32 and the wanted size from 30
    // to 15, so the label is fitted on the scaled values.
    padre.localScale = {0.5f, 0.5f, 1};
    engine::GameObject& o = scene().create("Etiqueta", &padre);
    o.size = {240, 64};
    auto& t = o.add<engine::Text>("CACAHUETE", 30);
    t.bold = true;
    const TextLayout& half = layouter().layout(t);
    // The size is copied as a number, because the same label is laid out again at full scale
    // before the two are compared.
    const float halfSize = half.size;
    EXPECT_TRUE(half.fits);
    EXPECT_LE(halfSize, 15);  // the rectangle and the size both scale
    padre.localScale = {1, 1, 1};
    EXPECT_FLOAT_EQ(layouter().layout(t).size, 2 * halfSize);

    // The count is taken after the full-scale layout, so that entry already exists. The two calls
    // that follow must return the same address and add no entry.
    const std::size_t kept = layouter().cached();
    const TextLayout* first = &layouter().layout(t);
    EXPECT_EQ(&layouter().layout(t), first);
    EXPECT_EQ(layouter().cached(), kept);
}

TEST_F(TextLayoutTest, AnInputFieldKeepsItsTextOnOneLineInsideItsPadding) {
    engine::GameObject& o = scene().create("Campo");
    o.size = {300, 60};
    auto& f = o.add<engine::InputField>();
    f.fontSize = 40;
    f.placeholder = "Tu nombre";
    // With no text typed, the placeholder is what gets laid out. The field is 300 wide, so its
    // left edge is at -150 and the text starts one padding further in.
    const TextLayout& empty = layouter().layout(f);
    ASSERT_EQ(empty.lines.size(), 1u);
    EXPECT_EQ(empty.lines[0].text, "Tu nombre");
    EXPECT_NEAR(empty.lines[0].x, -150 + engine::kInputPadding, 1e-3f);

    // The space would let a label break here. An input field may not, so the only way to fit is a
    // size under 40, with the padding kept free on the right as well.
    f.setText("ABCDEFGHIJKLMNOP QRSTUVWXYZ");
    const TextLayout& full = layouter().layout(f);
    ASSERT_EQ(full.lines.size(), 1u);
    EXPECT_EQ(full.lines[0].text, f.text());
    EXPECT_TRUE(full.fits);
    EXPECT_LT(full.size, 40);
    EXPECT_LE(full.lines[0].x + full.lines[0].width, 150 - engine::kInputPadding);
}

TEST_F(TextLayoutTest, TheDriverTellsWhetherALabelFitsAndAtWhatSize) {
    rt.scenes().add("Etiquetas", [](engine::Scene& s) {
        engine::GameObject& cabe = s.create("Cabe");
        cabe.size = {300, 60};
        cabe.add<engine::Text>("Hola", 30);
        engine::GameObject& encoge = s.create("Encoge");
        encoge.size = {100, 40};
        encoge.add<engine::Text>("PALABRA", 40);
        engine::GameObject& llena = s.create("Llena");
        llena.size = {100, 20};
        llena.add<engine::Text>("demasiadas palabras para tan poco sitio", 20);
        // Copies of one template share a name: every one counts.
        for (const char* t : {"SOL", "MARIPOSA MONARCA GIGANTE"}) {
            engine::GameObject& copia = s.create("Copia");
            copia.size = {120, 40};
            copia.add<engine::Text>(t, 30);
        }
        // A field counts as a label for the fit command, whereas the bare object created after it
        // has none and must give an error.
        s.create("Campo").add<engine::InputField>().setText("Ana");
        s.create("Mudo");
    });
    rt.loadSceneNow("Etiquetas");
    std::ostringstream out;
    std::istringstream in("fit Cabe\nfit Encoge\nfit Llena\nfit Copia\nfit Campo\nfit Mudo\nfit Nadie\n");
    app::Driver(rt, out).run(in);
    std::istringstream lines(out.str());
    std::vector<std::string> got;
    for (std::string l; std::getline(lines, l);) got.push_back(l);
    // Each command answers with exactly one line, errors included. The count is asserted first
    // because the checks below index the answers by position.
    ASSERT_EQ(got.size(), 7u) << out.str();
    EXPECT_EQ(got[0], "yes 30");
    EXPECT_TRUE(got[1].starts_with("yes ")) << got[1];
    EXPECT_LT(std::stof(got[1].substr(4)), 40);
    EXPECT_EQ(got[2], "no 9");  // stuck at the floor, 45 % of 20 rounded up to a step
    // The short copy fits and the long one does not, so one failing copy makes the answer for the
    // shared name a no.
    EXPECT_TRUE(got[3].starts_with("no ")) << got[3];
    EXPECT_TRUE(got[4].starts_with("yes ")) << got[4];
    EXPECT_EQ(got[5], "error: \"Mudo\" has no label");
    EXPECT_EQ(got[6], "error: no active object named \"Nadie\"");
}

}  // namespace
