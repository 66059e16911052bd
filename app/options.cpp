#include "app/options.h"

#include <charconv>
#include <cstdlib>

namespace app {

const char* const kUsage =
    "usage: sondeo [--window | --headless] [--server URL] [--data-dir DIR] [--seed N]\n"
    "              [--script FILE] [--scene NAME] [--verbose]\n"
    "  --window     open the 1280x720 window (default when $DISPLAY is set)\n"
    "  --headless   no window: a fixed 1/60 s frame, commands from --script or standard input\n"
    "  --server     game server base URL (default http://127.0.0.1:8080)\n"
    "  --data-dir   folder for the saved preferences (default $XDG_DATA_HOME/sondeo)\n"
    "  --seed       seed of the game's random numbers\n"
    "  --script     driver commands, one per line (see README.md, \"Headless driver\")\n"
    "  --scene      scene to start in\n"
    "  --verbose    print every debug-log line to standard error\n"
    "  --version    print the version and end\n";

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    const char* display = std::getenv("DISPLAY");
    o.window = display && *display;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--window") o.window = true;
        else if (a == "--headless") o.window = false;
        else if (a == "--verbose") o.settings.verbose = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--server") {
            if (!value(o.settings.serverUrl)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.settings.dataDir = v;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            std::uint64_t seed = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (v.empty() || ec != std::errc() || p != v.data() + v.size()) {
                error = "--seed needs a whole number, got \"" + v + "\"";
                return std::nullopt;
            }
            o.settings.seed = seed;
        } else {
            error = "unknown argument \"" + a + "\"";
            return std::nullopt;
        }
    }
    if (o.settings.dataDir.empty()) {
        error = "--data-dir needs a folder";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
