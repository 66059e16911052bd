/*
 * Walks UTF-8 text by the lead byte of its characters, so that callers can count and cut in
 * characters while the storage stays in bytes. charBytes supplies the step, offsetOf turns a
 * character index into a byte offset, and at and left are both built on substr. Malformed input is
 * not rejected, but offsets are kept within the text.
 */
#include "engine/utf8.h"

namespace engine::utf8 {
namespace {

// Byte length of the character that starts with byte c; a stray continuation byte counts as one.
std::size_t charBytes(unsigned char c) {
    if (c < 0x80) return 1;
    // The high bits of the lead byte give the length: "ñ" is C3 B1, and C3 shifted right by 5 is
    // 6, so two bytes.
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}

// Byte offset of character index i (s.size() when past the end).
std::size_t offsetOf(std::string_view s, std::size_t i) {
    std::size_t off = 0;
    while (i > 0 && off < s.size()) {
        off += charBytes(static_cast<unsigned char>(s[off]));
        --i;
    }
    // A character cut short at the end of the text can carry the offset past it, hence the clamp.
    return off < s.size() ? off : s.size();
}

}  // namespace

std::size_t length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t off = 0; off < s.size(); off += charBytes(static_cast<unsigned char>(s[off]))) ++n;
    return n;
}

std::vector<std::string> chars(std::string_view s) {
    std::vector<std::string> out;
    for (std::size_t off = 0; off < s.size();) {
        std::size_t n = std::min(charBytes(static_cast<unsigned char>(s[off])), s.size() - off);
        out.emplace_back(s.substr(off, n));
        off += n;
    }
    return out;
}

std::string at(std::string_view s, std::size_t i) { return substr(s, i, 1); }

std::string substr(std::string_view s, std::size_t pos, std::size_t n) {
    std::size_t b = offsetOf(s, pos);
    // The second offset is counted from b. For "añob" with pos 1 and n 2, b is 1, the two
    // characters take 3 bytes, e is 4 and the result is "ño".
    std::size_t e = n == std::string::npos ? s.size() : b + offsetOf(s.substr(b), n);
    return std::string(s.substr(b, e - b));
}

void popBack(std::string& s) {
    if (s.empty()) return;
    std::size_t i = s.size() - 1;
    // Step back over continuation bytes (10xxxxxx) to the start of the last character.
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}

std::string left(std::string_view s, std::size_t n) { return substr(s, 0, n); }

std::string upperSpanish(std::string_view s) {
    static constexpr std::string_view lower[] = {"ñ", "á", "é", "í", "ó", "ú", "ü"};
    static constexpr std::string_view upper[] = {"Ñ", "Á", "É", "Í", "Ó", "Ú", "Ü"};
    std::string out;
    for (const std::string& c : chars(s)) {
        if (c.size() == 1 && c[0] >= 'a' && c[0] <= 'z') {
            out += static_cast<char>(c[0] - 'a' + 'A');
            continue;
        }
        bool done = false;
        // The two tables are matched by index, so they must keep the same length and order.
        for (std::size_t k = 0; k < std::size(lower); ++k)
            if (c == lower[k]) { out += upper[k]; done = true; break; }
        if (!done) out += c;
    }
    return out;
}

}  // namespace engine::utf8
