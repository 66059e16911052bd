/*
 * Splits a form body into name and value pairs, undoes their URL encoding and collects them in a
 * Form, stopping at the first bad escape or repeated name. The value checks further down are
 * separate from that parsing and keep no state, so callers pick the ones a field needs. Decoding
 * yields raw bytes that may be invalid UTF-8; the two text checks find that out by walking the
 * string through one shared decoder.
 */
#include "server/form.h"

#include <charconv>

#include "server/log_text.h"

namespace server {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Result<std::string> decode(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Both hex digits must exist: "%41" at i = 0 has size 3 and passes, "%4" is refused.
            if (i + 2 >= in.size()) return failure("bad percent escape in the form");
            int hi = hexValue(in[i + 1]);
            int lo = hexValue(in[i + 2]);
            if (hi < 0 || lo < 0) return failure("bad percent escape in the form");
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Decodes one UTF-8 sequence at text[i]; returns its code point and moves i past it, or -1.
long nextCodePoint(std::string_view text, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b = byte(i);
    int length = 0;
    long cp = 0;
    if (b < 0x80) { length = 1; cp = b; }
    else if ((b & 0xe0) == 0xc0) { length = 2; cp = b & 0x1f; }
    else if ((b & 0xf0) == 0xe0) { length = 3; cp = b & 0x0f; }
    else if ((b & 0xf8) == 0xf0) { length = 4; cp = b & 0x07; }
    else return -1;
    // A sequence cut off by the end of the text fails here, before its missing bytes are read.
    if (i + length > text.size()) return -1;
    for (int k = 1; k < length; ++k) {
        unsigned char c = byte(i + k);
        if ((c & 0xc0) != 0x80) return -1;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (c & 0x3f);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr long kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[length] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return -1;
    i += length;
    return cp;
}

}  // namespace

const std::string* Form::find(std::string_view name) const {
    for (const auto& [k, v] : fields_)
        if (k == name) return &v;
    return nullptr;
}

Result<Form> parseForm(std::string_view body) {
    Form form;
    std::size_t start = 0;
    // The bound is inclusive, so an empty body or a trailing '&' gives one empty pair, which is
    // skipped; after the last pair start is size + 1 and the loop ends.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        std::string_view pair = body.substr(start, end - start);
        if (!pair.empty()) {
            std::size_t eq = pair.find('=');
            // Splitting comes before decoding, so an escaped "%26" or "%3D" stays data. Only the
            // first '=' separates: "a=1=2" has the value "1=2", and a pair without '=' is a name
            // with an empty value.
            TRY_ASSIGN(std::string name, decode(pair.substr(0, eq)));
            TRY_ASSIGN(std::string value,
                       decode(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1)));
            // Compares decoded names, so "a" and "%61" count as the same field.
            if (form.find(name)) return failure("field " + logQuoted(name) + " given twice");
            form.add(std::move(name), std::move(value));
        }
        start = end + 1;
    }
    return form;
}

std::optional<std::int32_t> parseInt32(std::string_view text) {
    // The longest value, "-2147483648", has 11 characters.
    if (text.empty() || text.size() > 11) return std::nullopt;
    std::int32_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first non-digit, so "12x" is caught by the end check and an
    // out-of-range number by ec.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

bool isPlayerId(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool isStorableText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        long cp = nextCodePoint(text, i);
        // Returning at once matters: on failure i has not moved, and going on would loop forever.
        if (cp <= 0) return false;  // invalid, or NUL
    }
    return true;
}

std::optional<std::string> shownTextProblem(std::string_view text, std::size_t maxCharacters) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        long cp = nextCodePoint(text, i);
        if (cp < 0) return "is not UTF-8";
        if (cp < 0x20 || cp == 0x7f || (cp >= 0x80 && cp <= 0x9f)) return "has a control character";
        ++count;
    }
    // Checked after the whole walk, so a bad character is reported ahead of excess length.
    if (count > maxCharacters) return "is longer than " + std::to_string(maxCharacters) + " characters";
    return std::nullopt;
}

}  // namespace server
