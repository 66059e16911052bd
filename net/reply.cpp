/*
 * Parses decimal integers strictly and copies reply fields, where the first failure makes each
 * later step of a Copy do nothing.
 */
#include "net/reply.h"

#include <charconv>

namespace net {

Result<int> parseInt(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    // from_chars takes "-" itself but not "+"; "+-1" must not slip through.
    if (text.size() != digits.size() && !digits.empty() && digits.front() == '-') digits = {};
    int value = 0;
    const char* end = digits.data() + digits.size();
    auto [p, ec] = std::from_chars(digits.data(), end, value);
    // p != end turns down trailing text such as "12a"; ec catches "2147483648", which is past the
    // range of a 32-bit int.
    if (digits.empty() || ec != std::errc{} || p != end)
        return failure("\"" + std::string(text) + "\" is not a whole number");
    return value;
}

Copy& Copy::text(std::string& dst, const std::string& src) {
    if (ok()) dst = src;
    return *this;
}

Copy& Copy::integer(int& dst, const std::string& src) {
    if (!ok()) return *this;
    Result<int> v = parseInt(src);
    if (v) dst = *v;
    else error_ = v.error().message;
    return *this;
}

}  // namespace net
