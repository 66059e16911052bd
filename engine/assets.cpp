/*
 * Turns picture, clip and font names into paths on disk. Picture and sound requests share one
 * routine that tries the extensions in order and remembers its answer for the life of the object,
 * while fonts are searched for in two folders afresh on each call.
 */
#include "engine/assets.h"

#include "engine/log.h"

namespace engine {
namespace fs = std::filesystem;

std::optional<fs::path> Assets::lookup(const fs::path& folder, const std::string& kind, const std::string& name,
                                       std::initializer_list<const char*> extensions) {
    // The kind keeps a picture and a sound of the same name apart, as "picture/bell" and
    // "sound/bell".
    std::string key = kind + "/" + name;
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    std::optional<fs::path> found;
    // Names are plain file names: nothing outside the asset folder.
    if (!name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos) {
        for (const char* ext : extensions) {
            fs::path p = folder / (name + ext);
            std::error_code ec;
            if (fs::is_regular_file(p, ec)) {
                found = p;
                break;
            }
        }
    }
    if (!found) debugLog("missing " + kind + " \"" + name + "\"");
    // A miss is stored too, so a file added later is not noticed while this object lives.
    cache_[key] = found;
    return found;
}

std::optional<fs::path> Assets::picture(const std::string& name) { return lookup(root_ / "pictures", "picture", name, {".svg"}); }

std::optional<fs::path> Assets::sound(const std::string& name) { return lookup(sounds_, "sound", name, {".wav", ".ogg"}); }

std::optional<fs::path> Assets::font(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (fs::path dir : {fs::path("/usr/share/fonts/truetype/dejavu"), root_ / "fonts"}) {
        std::error_code ec;
        if (fs::is_regular_file(dir / file, ec)) return dir / file;
    }
    debugLog(std::string("missing font ") + file);
    return std::nullopt;
}

}  // namespace engine
