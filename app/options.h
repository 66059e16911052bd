// Command line of `sondeo`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime.h"

namespace app {

// --ads fill=F,latency=S,fail=P,video=S,inter=S: the simulated ad network. A key left out
// keeps its default (chosen by main: the window fills every ad, headless none).
struct AdsOptions {
    std::optional<double> fill;     // the share of loads that bring an ad, 0 to 1
    std::optional<double> latency;  // seconds a load takes, 0 or more
    std::optional<double> fail;     // the share of shows that fail, 0 to 1
    std::optional<double> video;    // seconds of a rewarded video, above 0
    std::optional<double> inter;    // seconds of an interstitial, above 0
};

// Reads the value of --ads; on a bad key or value returns nullopt and sets `error`.
std::optional<AdsOptions> parseAdsOptions(std::string_view text, std::string& error);

struct Options {
    bool window = false;        // --window / --headless (default: window when $DISPLAY is set)
    engine::Settings settings;  // --server, --data-dir, --seed, --verbose
    std::string script;         // --script FILE ("" = standard input when headless)
    std::string scene;          // --scene NAME ("" = "Login" when registered, else the demo)
    AdsOptions ads;             // --ads
    bool help = false;
    bool version = false;       // --version
};

// Parses argv; on a bad argument returns nullopt and sets `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsage;

}  // namespace app
