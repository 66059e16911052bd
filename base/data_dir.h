// Where the programs find the data they ship with (pictures, sounds, pages, the bundled bank):
// beside themselves, never at a path compiled in, so a build folder, an installed prefix or a
// copy of either works wherever it is put.
#pragma once

#include <filesystem>

namespace base {

// The folder that holds the running program (from /proc/self/exe); empty when it cannot be read.
std::filesystem::path programDir();

// <program folder>/share/sondeo (the build folder) or <program folder>/../share/sondeo (an
// installed prefix: bin/ beside share/), the first that exists; the first when neither does.
std::filesystem::path sharedDataDir();

}  // namespace base
