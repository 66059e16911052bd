#include "server/log_text.h"

namespace server {

namespace {

constexpr std::string_view kCut = "...";

// The length of the UTF-8 sequence at text[i], or 0 when the bytes there are not one.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b = byte(i);
    std::size_t length = b < 0x80 ? 1 : (b & 0xe0) == 0xc0 ? 2 : (b & 0xf0) == 0xe0 ? 3 : (b & 0xf8) == 0xf0 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    unsigned char next = length > 1 ? byte(i + 1) : 0;
    if ((length == 2 && b < 0xc2) || (b == 0xe0 && next < 0xa0) || (b == 0xed && next >= 0xa0) ||
        (b == 0xf0 && next < 0x90) || (b == 0xf4 && next >= 0x90) || b > 0xf4)
        return 0;
    return length;
}

void appendHex(std::string& out, unsigned char c) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 0xf]);
}

// Appends text with its control characters escaped, at most `characters` characters and (with the
// cut mark) `bytes` bytes; quotes and backslashes too when `quoting`.
void appendEscaped(std::string& out, std::string_view text, std::size_t characters, std::size_t bytes, bool quoting) {
    std::size_t start = out.size();
    std::size_t fits = start;  // where a cut goes: what is kept still leaves room for the mark
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (count == characters) {
            out += kCut;
            return;
        }
        std::size_t length = sequenceLength(text, i);
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (length == 0) {
            appendHex(out, c);
            length = 1;
        } else if (length == 1) {
            if (c == '\n') out += "\\n";
            else if (c == '\r') out += "\\r";
            else if (c == '\t') out += "\\t";
            else if (c < 0x20 || c == 0x7f) appendHex(out, c);
            else if (quoting && (c == '"' || c == '\\')) out += {'\\', static_cast<char>(c)};
            else out.push_back(static_cast<char>(c));
        } else if (length == 2 && c == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0) {
            // C1 controls (U+0080 to U+009F): some terminals act on them.
            appendHex(out, c);
            appendHex(out, static_cast<unsigned char>(text[i + 1]));
        } else {
            out += text.substr(i, length);
        }
        i += length;
        ++count;
        if (out.size() - start > bytes) {
            out.resize(fits);
            out += kCut;
            return;
        }
        if (out.size() - start + kCut.size() <= bytes) fits = out.size();
    }
}

}  // namespace

std::string logEscaped(std::string_view value) {
    std::string out;
    appendEscaped(out, value, kLogValueLimit, std::string::npos, true);
    return out;
}

std::string logQuoted(std::string_view value) { return "\"" + logEscaped(value) + "\""; }

std::string logLine(std::string_view line) {
    std::string out;
    appendEscaped(out, line, std::string::npos, kLogLineLimit, false);
    return out;
}

}  // namespace server
