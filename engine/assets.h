// Finds the files behind picture and clip names; a missing one is logged once, never fatal.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

class Assets {
public:
    explicit Assets(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& root() const { return root_; }
    // data/pictures/<name>.svg
    std::optional<std::filesystem::path> picture(const std::string& name);
    // data/sounds/<name>.wav or .ogg
    std::optional<std::filesystem::path> sound(const std::string& name);
    // DejaVu Sans (regular or bold), from the system or data/fonts/.
    std::optional<std::filesystem::path> font(bool bold);

private:
    std::optional<std::filesystem::path> lookup(const std::string& kind, const std::string& name,
                                                std::initializer_list<const char*> extensions);
    std::filesystem::path root_;
    std::map<std::string, std::optional<std::filesystem::path>> cache_;
};

}  // namespace engine
