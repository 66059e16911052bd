// The field registry behind the driver's `get FIELD` and `set FIELD VALUE`.
//
// Text forms: integers in decimal, flags as true/false, reals as written by std::to_chars,
// lists with their entries joined by "|" (setting "" gives an empty list).
#pragma once

#include <charconv>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class FieldRegistry {
public:
    struct Field {
        std::function<std::string()> get;
        std::function<void(std::string_view)> set;  // throws std::invalid_argument on bad text
        const void* owner = nullptr;
    };

    // Adds a field (replacing the same owner's field of that name); `owner` lets removeOwnedBy()
    // drop it later. With several owners of one name the latest answers.
    void add(std::string name, Field field);
    // The field's text, or nullopt when no field has that name.
    std::optional<std::string> get(std::string_view name) const;
    // Sets a field from text; returns "" or the error.
    std::string set(std::string_view name, std::string_view value);
    bool has(std::string_view name) const;
    void removeOwnedBy(const void* owner);
    std::vector<std::string> names() const;

private:
    std::vector<std::pair<std::string, Field>> fields_;
};

inline std::string fieldToText(const std::string& v) { return v; }
inline std::string fieldToText(bool v) { return v ? "true" : "false"; }
template <class T>
    requires std::is_arithmetic_v<T>
std::string fieldToText(T v) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, p);
}
template <class T>
std::string fieldToText(const std::vector<T>& list) {
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out += '|';
        out += fieldToText(list[i]);
    }
    return out;
}

inline void fieldFromText(std::string_view t, std::string& v) { v = std::string(t); }
inline void fieldFromText(std::string_view t, bool& v) {
    if (t == "true" || t == "1") v = true;
    else if (t == "false" || t == "0") v = false;
    else throw std::invalid_argument("expected true or false, got \"" + std::string(t) + "\"");
}
template <class T>
    requires std::is_arithmetic_v<T>
void fieldFromText(std::string_view t, T& v) {
    T parsed{};
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), parsed);
    if (t.empty() || ec != std::errc() || p != t.data() + t.size())
        throw std::invalid_argument("expected a number, got \"" + std::string(t) + "\"");
    v = parsed;
}
template <class T>
void fieldFromText(std::string_view t, std::vector<T>& list) {
    std::vector<T> out;
    if (!t.empty()) {
        std::size_t start = 0;
        while (true) {
            std::size_t bar = t.find('|', start);
            T item{};
            fieldFromText(t.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start), item);
            out.push_back(std::move(item));
            if (bar == std::string_view::npos) break;
            start = bar + 1;
        }
    }
    list = std::move(out);
}

}  // namespace engine
