/*
 * Writes reply bodies by appending to one string. listReply matches each row's values to the
 * member names by position, and errorReply keeps the same outer shape with an empty list. Both
 * send their variable text through appendJsonString, which does the escaping.
 */
#include "server/reply.h"

#include "base/verify.h"

namespace server {

void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out.push_back('"');
    for (char ch : text) {
        // Unsigned, so that bytes from 0x80 up do not compare as negative and pass for control
        // characters. They are copied as they are, which keeps UTF-8 text whole.
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out.push_back(kDigits[c >> 4]);
                    out.push_back(kDigits[c & 0xf]);
                } else {
                    out.push_back(ch);
                }
        }
    }
    out.push_back('"');
}

std::string listReply(std::span<const std::string_view> members, const std::vector<Row>& rows) {
    std::string out = "{\"list\":[";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Checked before the row is written, because the loop below indexes the row by member
        // position.
        VERIFY(rows[r].size() == members.size(), "reply row " + std::to_string(r) + " has " +
                                                     std::to_string(rows[r].size()) + " values for " +
                                                     std::to_string(members.size()) + " members");
        if (r) out.push_back(',');
        out.push_back('{');
        for (std::size_t m = 0; m < members.size(); ++m) {
            if (m) out.push_back(',');
            appendJsonString(out, members[m]);
            out.push_back(':');
            appendJsonString(out, rows[r][m]);
        }
        out.push_back('}');
    }
    out += "]}";
    return out;
}

std::string errorReply(std::string_view what) {
    std::string out = "{\"list\":[],\"error\":";
    appendJsonString(out, what);
    out += "}";
    return out;
}

}  // namespace server
