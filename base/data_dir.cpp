/*
 * Finds the program's own folder through the /proc link and tests two data folders relative to it.
 */
#include "base/data_dir.h"

namespace base {

namespace fs = std::filesystem;

fs::path programDir() {
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return program.parent_path();
}

fs::path sharedDataDir() {
    const fs::path dir = programDir();
    const fs::path beside = dir / "share" / "sondeo";
    const fs::path installed = (dir / ".." / "share" / "sondeo").lexically_normal();
    // With an error_code, a folder that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    if (fs::is_directory(beside, ec)) return beside;
    if (fs::is_directory(installed, ec)) return installed;
    return beside;
}

}  // namespace base
