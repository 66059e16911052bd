/*
 * Fits text into a rectangle by measuring its words once at size 1, then choosing the largest size
 * step at which greedily broken lines fit. Labels and input fields are first reduced to a TextBox
 * in canvas units; layout() looks that request up in a two-generation cache and runs compute() on
 * a miss. Widths are sums of unscaled FreeType advances, or of a fixed estimate when no face could
 * be opened, so one measurement serves every size tried.
 */
#include "engine/text_layout.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace engine {
namespace {

// The shape of a missing font: a common width and DejaVu's line spacing.
constexpr float kEstimatedAdvance = 0.6f;
constexpr float kEstimatedLineHeight = 1.164f;
// Layouts per cache generation: two generations keep what the last frames used.
constexpr std::size_t kCacheGeneration = 4096;

// Decodes one code point at `i` and moves past it; a broken byte reads as U+FFFD.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // The mask keeps the lead byte's payload bits: E2 82 AC has extra = 2, so the mask is 0x0F and
    // the value grows 0x2, 0x82, 0x20AC.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call decodes it afresh; the lead byte
        // already was, so the caller's loop still advances.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// A piece of a paragraph: a word, or the run of spaces between two words.
struct Piece {
    std::size_t begin, end;  // bytes of the text
    float width;             // at size 1
    bool space;
};

// The 1e-4 absorbs division error, so a size already on a step stays there. 7.3 is 29.2 steps: it
// floors to 7.25 and ceils to 7.5.
float floorToStep(float s) { return std::floor(s / kTextSizeStep + 1e-4f) * kTextSizeStep; }
float ceilToStep(float s) { return std::ceil(s / kTextSizeStep - 1e-4f) * kTextSizeStep; }

}  // namespace

// ---- fonts --------------------------------------------------------------------------------

struct TextLayouter::FreeType {
    FT_Library lib = nullptr;
    FreeType() {
        if (FT_Init_FreeType(&lib) != 0) {
            // A null library makes each Face skip loading and keep the estimates.
            lib = nullptr;
            debugLog("text layout: FreeType could not start; widths are estimated");
        }
    }
    ~FreeType() {
        if (lib) FT_Done_FreeType(lib);
    }
};

struct TextLayouter::Face {
    FT_Face face = nullptr;
    float lineHeight = kEstimatedLineHeight;  // at size 1
    struct Glyph {
        float advance;  // at size 1
    };
    std::unordered_map<char32_t, Glyph> glyphs;

    Face(FT_Library lib, const std::optional<std::filesystem::path>& file) {
        if (!lib || !file) return;
        // A face with no units per em is refused too, because every metric here is divided by that
        // number.
        if (FT_New_Face(lib, file->c_str(), 0, &face) != 0 || face->units_per_EM == 0) {
            debugLog("text layout: the font " + file->string() + " could not be read; widths are estimated");
            if (face) FT_Done_Face(face);
            face = nullptr;
            return;
        }
        lineHeight = static_cast<float>(face->height) / static_cast<float>(face->units_per_EM);
    }
    ~Face() {
        if (face) FT_Done_Face(face);
    }
    const Glyph& glyph(char32_t cp) {
        if (auto it = glyphs.find(cp); it != glyphs.end()) return it->second;
        Glyph g{kEstimatedAdvance};
        if (face) {
            FT_Fixed adv = 0;
            // FT_LOAD_NO_SCALE gives the advance in font units: 1024 in a font of 2048 units per
            // em is 0.5 at size 1. A character the font lacks has index 0 and is measured as the
            // font's missing-glyph shape.
            if (FT_Get_Advance(face, FT_Get_Char_Index(face, cp), FT_LOAD_NO_SCALE, &adv) == 0)
                g.advance = static_cast<float>(adv) / static_cast<float>(face->units_per_EM);
        }
        return glyphs.emplace(cp, g).first->second;
    }
    // Width of a run of text at size 1: the sum of the advances. No kerning, as the window's
    // renderer draws these fonts without it.
    float width(std::string_view s) {
        float w = 0;
        for (std::size_t i = 0; i < s.size();) w += glyph(nextCodePoint(s, i)).advance;
        return w;
    }
};

// ---- the cache ----------------------------------------------------------------------------

struct TextLayouter::Key {
    // Owns its text, because a cached entry outlives the string that the request only views.
    std::string text;
    float w, h, maxSize, minFraction, offsetX;
    bool bold, oneLine;
    Align align;
};

namespace {
// The same fields as Key with a borrowed text, so a cache hit copies no string.
struct KeyView {
    std::string_view text;
    float w, h, maxSize, minFraction, offsetX;
    bool bold, oneLine;
    Align align;
};
KeyView viewOf(const TextBox& r) {
    return {r.text, r.box.x, r.box.y, r.maxSize, r.minFraction, r.offsetX, r.bold, r.oneLine, r.align};
}
std::size_t hashOf(const KeyView& k) {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    for (float f : {k.w, k.h, k.maxSize, k.minFraction, k.offsetX}) mix(std::bit_cast<std::uint32_t>(f));
    // Bold is bit 0, oneLine bit 1 and the alignment starts at bit 2: bold, right-aligned text
    // packs to 1 + 8 = 9.
    mix(static_cast<std::size_t>(k.bold) | static_cast<std::size_t>(k.oneLine) << 1 |
        static_cast<std::size_t>(k.align) << 2);
    return h;
}
}  // namespace

struct TextLayouter::KeyHash {
    using is_transparent = void;
    std::size_t operator()(const Key& k) const {
        return hashOf({k.text, k.w, k.h, k.maxSize, k.minFraction, k.offsetX, k.bold, k.oneLine, k.align});
    }
    // Both overloads end in hashOf, as lookup by KeyView needs the hash its stored Key got.
    std::size_t operator()(const KeyView& k) const { return hashOf(k); }
};

namespace {
struct KeyEqual {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        // A new TextBox field that affects the result must be added here, to Key, KeyView, viewOf
        // and the hash; otherwise requests differing only in it would share one layout.
        return std::string_view(a.text) == std::string_view(b.text) && a.w == b.w && a.h == b.h &&
               a.maxSize == b.maxSize && a.minFraction == b.minFraction && a.offsetX == b.offsetX && a.bold == b.bold &&
               a.oneLine == b.oneLine && a.align == b.align;
    }
};
}  // namespace

struct TextLayouter::Cache {
    using Map = std::unordered_map<Key, TextLayout, KeyHash, KeyEqual>;
    Map current, previous;
};

// ---- the layouter -------------------------------------------------------------------------

TextLayouter::TextLayouter(const std::optional<std::filesystem::path>& regular,
                           const std::optional<std::filesystem::path>& bold)
    : ft_(std::make_unique<FreeType>()),
      regular_(std::make_unique<Face>(ft_->lib, regular)),
      bold_(std::make_unique<Face>(ft_->lib, bold)),
      cache_(std::make_unique<Cache>()) {}

// The faces go before the library (members end in reverse order).
TextLayouter::~TextLayouter() = default;

TextLayouter::Face& TextLayouter::face(bool bold) { return bold ? *bold_ : *regular_; }

float TextLayouter::width(std::string_view text, float size, bool bold) { return face(bold).width(text) * size; }

float TextLayouter::lineHeight(float size, bool bold) { return face(bold).lineHeight * size; }

std::size_t TextLayouter::cached() const { return cache_->current.size() + cache_->previous.size(); }

const TextLayout& TextLayouter::layout(const TextBox& request) {
    const KeyView view = viewOf(request);
    Cache& c = *cache_;
    if (auto it = c.current.find(view); it != c.current.end()) return it->second;
    if (auto it = c.previous.find(view); it != c.previous.end()) {
        // Moving the map node keeps the layout without recomputing or copying it. This path skips
        // the size check, so `current` can pass kCacheGeneration until the next miss.
        auto node = c.previous.extract(it);
        return c.current.insert(std::move(node)).position->second;
    }
    if (c.current.size() >= kCacheGeneration) {
        // Entries not used since the last rotation are freed here, which is why a returned
        // reference lasts only until the next call.
        c.previous = std::move(c.current);
        c.current = Cache::Map{};
    }
    Key key{std::string(request.text), view.w, view.h, view.maxSize, view.minFraction, view.offsetX, view.bold,
            view.oneLine, view.align};
    return c.current.emplace(std::move(key), compute(request)).first->second;
}

TextLayout TextLayouter::compute(const TextBox& r) {
    Face& f = face(r.bold);
    const float W = std::max(0.0f, r.box.x), H = std::max(0.0f, r.box.y);
    // A largest size below one step rounds to 0 and gives a layout without lines.
    const float maxSize = floorToStep(std::max(0.0f, r.maxSize));
    TextLayout out;
    out.size = maxSize;
    out.lineHeight = f.lineHeight * maxSize;
    if (r.text.empty() || maxSize <= 0) return out;  // nothing drawn: nothing outside

    // Paragraphs (split at '\n') of words and the space runs between them, measured at size 1.
    std::vector<std::vector<Piece>> paragraphs(1);
    const std::string_view t = r.text;
    float widest = 0;
    for (std::size_t i = 0; i < t.size();) {
        // Each '\n' opens a paragraph, so "a\n" has two, the second empty.
        if (t[i] == '\n') {
            paragraphs.emplace_back();
            ++i;
            continue;
        }
        std::size_t j = i;
        bool space = !r.oneLine && t[i] == ' ';
        if (r.oneLine) j = t.size();
        else
            while (j < t.size() && t[j] != '\n' && (t[j] == ' ') == space) ++j;
        float w = f.width(t.substr(i, j - i));
        paragraphs.back().push_back(Piece{i, j, w, space});
        if (!space) widest = std::max(widest, w);
        i = j;
    }

    // Greedy breaking at a size: each line takes words while they fit the width.
    struct Span {
        // Both ends are inclusive; an empty paragraph has both equal to its piece count.
        std::size_t first, last;  // pieces (words) of a paragraph
        std::size_t paragraph;
        float width;              // at size 1
    };
    auto breakAt = [&](float size, std::vector<Span>* spans) {
        // The box is brought to size 1 instead of scaling every word: a width of 120 at size 24
        // leaves 5.
        const float limit = size > 0 ? W / size : 0;
        int lines = 0;
        bool within = true;
        for (std::size_t p = 0; p < paragraphs.size(); ++p) {
            const auto& ps = paragraphs[p];
            std::size_t k = 0;
            while (k < ps.size() && ps[k].space) ++k;
            if (k == ps.size()) {  // an empty paragraph still takes a line
                ++lines;
                if (spans) spans->push_back(Span{k, k, p, 0});
                continue;
            }
            while (k < ps.size()) {
                std::size_t first = k, last = k;
                float w = ps[k].width;
                std::size_t next = k + 1;
                // A word follows each inner space run, so both are taken together. Trailing spaces
                // have no word after them and never count towards the width.
                while (next + 1 < ps.size() && ps[next].space) {
                    float more = w + ps[next].width + ps[next + 1].width;
                    if (more > limit * (1 + 1e-5f)) break;
                    w = more;
                    last = next + 1;
                    next += 2;
                }
                // Only a line of a single word can be over the limit here, as further words join
                // only while they fit.
                if (w > limit * (1 + 1e-5f)) within = false;
                ++lines;
                if (spans) spans->push_back(Span{first, last, p, w});
                k = last + 1;
                while (k < ps.size() && ps[k].space) ++k;
            }
        }
        bool tallEnough = static_cast<float>(lines) * f.lineHeight * size <= H * (1 + 1e-5f) + 1e-4f;
        return within && tallEnough;
    };

    // The largest size from maxSize down to the floor that fits; sizes are monotone (a smaller
    // size never needs more lines), so a binary search over the steps finds it.
    const float floorSize = std::clamp(ceilToStep(maxSize * std::clamp(r.minFraction, 0.0f, 1.0f)), 0.0f, maxSize);
    float size = maxSize;
    if (!breakAt(maxSize, nullptr)) {
        auto search = [&](long lo, long hi) {  // largest k in [lo, hi] with a fit, or lo - 1
            long best = lo - 1;
            while (lo <= hi) {
                long mid = lo + (hi - lo) / 2;
                if (breakAt(static_cast<float>(mid) * kTextSizeStep, nullptr)) {
                    best = mid;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
            return best;
        };
        // maxSize itself has just failed, so the search starts one step below: 32 is step 128, top
        // is 127. With a fraction of 0.45 the floor is 14.4, raised to 14.5, step 58.
        long top = static_cast<long>(std::lround(maxSize / kTextSizeStep)) - 1;
        long bottom = std::max(1L, static_cast<long>(std::lround(floorSize / kTextSizeStep)));
        long k = search(bottom, top);
        // When floor and largest size coincide, as for input fields, the range is empty, search()
        // returns bottom - 1 and the branches below decide.
        if (k >= bottom) {
            size = static_cast<float>(k) * kTextSizeStep;
        } else if (widest * floorSize > W) {
            // A word too wide at the floor: smaller still, never broken.
            const float wordFits = std::min(floorSize, floorToStep(W / widest));
            // With W = 100 and a widest word of 8, wordFits is at most 12.5, step 50. The search
            // goes on below it because the lines must also fit the height; if no step does, the
            // word's width alone sets the size.
            long below = search(1, static_cast<long>(std::lround(wordFits / kTextSizeStep)));
            size = below >= 1 ? static_cast<float>(below) * kTextSizeStep : std::max(wordFits, kTextSizeStep);
        } else {
            // Here the words fit the width but the lines are too tall: the size stays at the floor
            // and the text overflows, reported through `fits`.
            size = floorSize > 0 ? floorSize : kTextSizeStep;
        }
    }

    std::vector<Span> spans;
    out.fits = breakAt(size, &spans);
    out.size = size;
    out.lineHeight = f.lineHeight * size;
    // Centres the block vertically with y up: three lines of height 20 get tops at 30, 10 and -10.
    const float blockTop = out.lineHeight * static_cast<float>(spans.size()) / 2;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const Span& s = spans[i];
        const auto& ps = paragraphs[s.paragraph];
        TextLine line;
        // Cuts from the first word to the last, keeping the spaces between them; an empty
        // paragraph leaves the text empty.
        if (s.first < ps.size()) line.text = std::string(t.substr(ps[s.first].begin, ps[s.last].end - ps[s.first].begin));
        line.width = s.width * size;
        line.top = blockTop - out.lineHeight * static_cast<float>(i);
        line.x = r.offsetX + (r.align == Align::Left    ? -W / 2
                              : r.align == Align::Right ? W / 2 - line.width
                                                        : -line.width / 2);
        out.lines.push_back(std::move(line));
    }
    return out;
}

// ---- labels of objects --------------------------------------------------------------------

namespace {
struct Rect {
    Vec2 box;
    float scale;
};
Rect rectOf(const GameObject& o) {
    Vec3 s = o.worldScale();
    // A mirrored object has a negative scale, but its box must keep a positive size.
    float sx = std::abs(s.x), sy = std::abs(s.y);
    return {{o.size.x * sx, o.size.y * sy}, std::min(sx, sy)};
}
}  // namespace

const TextLayout& TextLayouter::layout(const Text& label) {
    Rect r = rectOf(label.gameObject());
    return layout(TextBox{label.text, r.box, label.fontSize * r.scale, label.minFontFraction, label.bold, label.align});
}

const TextLayout& TextLayouter::layout(const InputField& field) {
    Rect r = rectOf(field.gameObject());
    const bool placeholder = field.text().empty() && !field.focused();
    const std::string& shown = placeholder ? field.placeholder : field.text();
    const float maxSize = field.fontSize * r.scale;
    // Measured at the largest size, since the final one is not known before the layout.
    const float caret = width("|", maxSize, false);
    // Inside the padding, less the caret's room on the right.
    Vec2 box{std::max(0.0f, r.box.x - 2 * kInputPadding * r.scale - caret), r.box.y};
    // The box lost the caret's width, so its centre moves left by half of that to keep the left
    // edge at the padding. At scale 1, a field 200 wide with a caret of 8 has a box of 168 centred
    // at -4, starting at -88.
    return layout(TextBox{shown, box, maxSize, 1, false, Align::Left, true, -caret / 2});
}

}  // namespace engine
