/*
 * Turns the command-line words into an Options value, or into one error message and nullopt.
 * parseOptions walks the arguments once from left to right, with options that take a value
 * consuming the next word; the value of --ads goes on to parseAdsOptions, which checks it against
 * a table of keys and ranges. Parsing stops at the first error, and no partly filled result is
 * returned.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {

const char* const kUsage =
    "usage: sondeo [--window | --headless] [--server URL] [--data-dir DIR] [--seed N]\n"
    "              [--script FILE] [--scene NAME] [--verbose]\n"
    "              [--ads fill=F,latency=S,fail=P,video=S,inter=S]\n"
    "  --window     open the 1280x720 window (default when $DISPLAY is set)\n"
    "  --headless   no window: a fixed 1/60 s frame, commands from --script or standard input\n"
    "  --server     game server base URL (default http://127.0.0.1:8080)\n"
    "  --data-dir   folder for the saved preferences (default $XDG_DATA_HOME/sondeo)\n"
    "  --seed       seed of the game's random numbers\n"
    "  --script     driver commands, one per line (see README.md, \"Headless driver\")\n"
    "  --scene      scene to start in\n"
    "  --verbose    print every debug-log line to standard error\n"
    "  --ads        the simulated ad network: fill (share of loads that bring an ad, 0-1),\n"
    "               latency (seconds a load takes), fail (share of shows that fail, 0-1),\n"
    "               video and inter (seconds of a rewarded video and of an interstitial);\n"
    "               defaults fill=1 in the window, 0 headless, latency=1,fail=0,video=15,inter=3\n"
    "  --version    print the version and end\n";

std::optional<AdsOptions> parseAdsOptions(std::string_view text, std::string& error) {
    // One row per key. The member pointer says which field of AdsOptions the key fills, so a
    // single loop handles them all; a new key needs a row here and its name in the error and usage
    // texts.
    struct Clave {
        const char* nombre;
        std::optional<double> AdsOptions::*campo;
        double minimo, maximo;
        bool minimoIncluido;
    };
    // The upper limit for values in seconds; it is enforced like any other maximum.
    constexpr double kSinTope = 1e9;
    const Clave claves[] = {
        {"fill", &AdsOptions::fill, 0, 1, true},        {"latency", &AdsOptions::latency, 0, kSinTope, true},
        {"fail", &AdsOptions::fail, 0, 1, true},        {"video", &AdsOptions::video, 0, kSinTope, false},
        {"inter", &AdsOptions::inter, 0, kSinTope, false},
    };
    AdsOptions o;
    if (text.empty()) {
        error = "--ads needs key=value pairs";
        return std::nullopt;
    }
    while (true) {
        const std::size_t coma = text.find(',');
        // Without a comma, coma is npos and substr takes all that is left. For
        // "fill=0.5,latency=2" the comma is at 8, so par is "fill=0.5", with its '=' at 4.
        const std::string_view par = text.substr(0, coma);
        const std::size_t igual = par.find('=');
        const std::string_view clave = par.substr(0, igual);
        const Clave* c = nullptr;
        for (const Clave& k : claves)
            if (clave == k.nombre) c = &k;
        // Both tests are needed: "fill" without '=' matches a key but has no value. An empty pair,
        // as after a trailing comma, also ends here.
        if (igual == std::string_view::npos || !c) {
            error = "--ads: unknown key in \"" + std::string(par) + "\" (fill, latency, fail, video, inter)";
            return std::nullopt;
        }
        const std::string_view v = par.substr(igual + 1);
        double valor = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), valor);
        // fill=0 passes because its minimum is included; video=0 does not, since a video must last
        // longer than 0 seconds.
        const bool dentro = valor <= c->maximo && (c->minimoIncluido ? valor >= c->minimo : valor > c->minimo);
        // Comparing p with the end refuses trailing characters, such as the x in "0.5x".
        if (v.empty() || ec != std::errc() || p != v.data() + v.size() || !std::isfinite(valor) || !dentro) {
            error = "--ads: " + std::string(clave) + " needs a number " +
                    (c->maximo == 1 ? "from 0 to 1" : c->minimoIncluido ? "of 0 or more" : "above 0") + ", got \"" +
                    std::string(v) + "\"";
            return std::nullopt;
        }
        // A field that already holds a value means a repeated key, even if both values are equal.
        if (o.*(c->campo)) {
            error = "--ads: " + std::string(clave) + " given twice";
            return std::nullopt;
        }
        o.*(c->campo) = valor;
        if (coma == std::string_view::npos) break;
        text.remove_prefix(coma + 1);
    }
    return o;
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as unset. This is only the starting value: --window and --headless
    // override it, and the last one given wins.
    o.window = display && *display;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i past the value, so the loop does not read it as an argument. The next word is
        // taken whatever it looks like: "--script --verbose" names a file called --verbose.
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
        } else if (a == "--ads") {
            if (!value(v)) return std::nullopt;
            auto ads = parseAdsOptions(v, error);
            if (!ads) return std::nullopt;
            // Replaces the whole set: a second --ads drops the keys of the first instead of
            // merging with them.
            o.ads = *ads;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            std::uint64_t seed = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            // Parsing into an unsigned type refuses "-1", a number beyond 64 bits sets ec, and
            // "12a" stops before the end.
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
    // Tested after the loop, so it catches both an empty --data-dir value and an empty default.
    if (o.settings.dataDir.empty()) {
        error = "--data-dir needs a folder";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
