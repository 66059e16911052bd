// The headless driver: plays the game from a script of commands, one per line, and prints one
// line per query. Its words and outputs are documented in README.md ("Headless driver") and
// must stay stable: tests and benchmarks depend on them.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/runtime.h"

namespace app {

class Driver {
public:
    Driver(engine::Runtime& rt, std::ostream& out) : rt_(rt), out_(out) {}
    // Runs one command line; false after `quit`.
    bool execute(std::string_view line);
    // Runs every line of `in` until `quit`, the end of input or the window closing.
    void run(std::istream& in);

private:
    void error(const std::string& message);
    engine::GameObject* activeObject(std::string_view name);
    void type(std::string_view text);
    void tree(const engine::GameObject& o, int depth);
    void fit(std::string_view name);

    engine::Runtime& rt_;
    std::ostream& out_;
};

// A line without its comment ('#' at the start or after a blank) and surrounding blanks.
std::string stripComment(std::string_view line);

}  // namespace app
