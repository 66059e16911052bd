#include "engine/fields.h"

#include <algorithm>

namespace engine {

// A name may be registered by several owners (a second copy of an object that then removes
// itself): the latest one answers, and removing it uncovers the earlier one.
void FieldRegistry::add(std::string name, Field field) {
    for (auto& [n, f] : fields_)
        if (n == name && f.owner == field.owner) {
            f = std::move(field);
            return;
        }
    fields_.emplace_back(std::move(name), std::move(field));
}

std::optional<std::string> FieldRegistry::get(std::string_view name) const {
    for (auto it = fields_.rbegin(); it != fields_.rend(); ++it)
        if (it->first == name) return it->second.get();
    return std::nullopt;
}

std::string FieldRegistry::set(std::string_view name, std::string_view value) {
    for (auto it = fields_.rbegin(); it != fields_.rend(); ++it)
        if (auto& [n, f] = *it; n == name) {
            try {
                f.set(value);
            } catch (const std::exception& e) {
                return "bad value for field \"" + n + "\": " + e.what();
            }
            return "";
        }
    return "unknown field \"" + std::string(name) + "\"";
}

bool FieldRegistry::has(std::string_view name) const {
    return std::any_of(fields_.begin(), fields_.end(), [&](const auto& p) { return p.first == name; });
}

void FieldRegistry::removeOwnedBy(const void* owner) {
    std::erase_if(fields_, [&](const auto& p) { return p.second.owner == owner; });
}

std::vector<std::string> FieldRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& p : fields_) out.push_back(p.first);
    return out;
}

}  // namespace engine
