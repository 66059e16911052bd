// Finds the files behind picture and clip names; a missing one is logged once, never fatal.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

class Assets {
public:
    // `root` holds pictures/ and fonts/; `sounds` the clips.
    Assets(std::filesystem::path root, std::filesystem::path sounds) : root_(std::move(root)), sounds_(std::move(sounds)) {}
    const std::filesystem::path& root() const { return root_; }
    // data/pictures/<name>.svg
    std::optional<std::filesystem::path> picture(const std::string& name);
    // <sounds>/<name>.wav or .ogg
    std::optional<std::filesystem::path> sound(const std::string& name);
    // DejaVu Sans (regular or bold), from the system or data/fonts/.
    std::optional<std::filesystem::path> font(bool bold);

private:
    std::optional<std::filesystem::path> lookup(const std::filesystem::path& folder, const std::string& kind,
                                                const std::string& name, std::initializer_list<const char*> extensions);
    std::filesystem::path root_;
    std::filesystem::path sounds_;
    std::map<std::string, std::optional<std::filesystem::path>> cache_;
};

}  // namespace engine
