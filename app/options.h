// Command line of `sondeo`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/runtime.h"

namespace app {

struct Options {
    bool window = false;        // --window / --headless (default: window when $DISPLAY is set)
    engine::Settings settings;  // --server, --data-dir, --seed, --verbose
    std::string script;         // --script FILE ("" = standard input when headless)
    std::string scene;          // --scene NAME ("" = "Login" when registered, else the demo)
    bool help = false;
    bool version = false;       // --version
};

// Parses argv; on a bad argument returns nullopt and sets `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsage;

}  // namespace app
