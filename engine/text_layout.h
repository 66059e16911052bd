// Text layout: the size a label is drawn at and where its lines go, measured with the font files
// the window draws with (DejaVu Sans, regular and bold), so a headless run and the window agree.
//
//   1. TextLine, TextLayout: the result, in canvas units
//   2. TextBox: what is laid out
//   3. TextLayouter: measures and lays out, with a cache
//
// The rules: a label's largest size is its fontSize times the object's world scale (the smaller
// of x and y, so text is never stretched); it shrinks, down to a floor (minFontFraction of the
// largest size), until its lines fit its rectangle (size × world scale). Lines break at spaces
// and at '\n', never inside a word; a word wider than the rectangle at the floor shrinks further
// instead. Sizes are multiples of kTextSizeStep (the largest size rounded down to one).
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

class Text;
class InputField;

enum class Align { Left, Center, Right };

// Shrunk sizes are multiples of this (canvas units): few distinct sizes to draw.
inline constexpr float kTextSizeStep = 0.25f;
// An input field's text keeps this far from its left and right edges (object units).
inline constexpr float kInputPadding = 12;

// ---- 1. the result ------------------------------------------------------------------------

struct TextLine {
    std::string text;
    float x = 0;      // left edge, from the object's centre
    float top = 0;    // top edge, from the object's centre (y up)
    float width = 0;
};

struct TextLayout {
    float size = 0;        // the font size used, canvas units
    float lineHeight = 0;  // from the font's metrics at that size
    std::vector<TextLine> lines;
    bool fits = true;      // every line lies inside the rectangle
};

// ---- 2. what is laid out ------------------------------------------------------------------

struct TextBox {
    std::string_view text;
    Vec2 box;                   // width and height, canvas units
    float maxSize = 32;         // canvas units
    float minFraction = 0.45f;  // the floor, as a fraction of maxSize
    bool bold = false;
    Align align = Align::Center;
    bool oneLine = false;       // never broken (an input field): the whole text counts as one word
    float offsetX = 0;          // the box's centre, right of the object's centre
};

// ---- 3. the layouter ----------------------------------------------------------------------

class TextLayouter {
public:
    // Without a font file the widths are estimated (every character 0.6 of the size).
    TextLayouter(const std::optional<std::filesystem::path>& regular, const std::optional<std::filesystem::path>& bold);
    ~TextLayouter();
    TextLayouter(const TextLayouter&) = delete;
    TextLayouter& operator=(const TextLayouter&) = delete;

    // Lays out a text in its box; the same request gives the same layout, from the cache. The
    // reference holds until the next call.
    const TextLayout& layout(const TextBox& request);
    // A label in its object's rectangle.
    const TextLayout& layout(const Text& label);
    // What an input field shows (its text, or its placeholder while empty and unfocused) on one
    // line inside its padding, with room left for the caret after it.
    const TextLayout& layout(const InputField& field);
    // Width of a text on one line, and the height of a line, at a size (canvas units).
    float width(std::string_view text, float size, bool bold);
    float lineHeight(float size, bool bold);
    // Layouts kept in the cache now (a benchmark and test hook).
    std::size_t cached() const;

private:
    struct Face;
    struct Key;
    struct KeyHash;
    struct Cache;
    Face& face(bool bold);
    TextLayout compute(const TextBox& request);

    struct FreeType;
    std::unique_ptr<FreeType> ft_;
    std::unique_ptr<Face> regular_, bold_;
    std::unique_ptr<Cache> cache_;
};

}  // namespace engine
