// Replacing a file whole: a crash, a full disk or a refused write leaves either the old file or
// the new one, never a mixture and never nothing. The text goes to a temporary file in the same
// folder, is synced, renamed over the target, and the folder is synced.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "base/result.h"

namespace base {

struct AtomicWrite {
    // Permission bits of the new file (0600: owner only); without one, 0666 less the umask.
    std::optional<mode_t> mode = std::nullopt;
    // Runs once the new text is on disk and before it replaces the file; a failure stops the
    // replacement and is returned. The preferences keep the previous file as a backup here.
    std::function<Result<void>()> beforeReplace = nullptr;
};

// Writes `text` as the whole content of `path`. The folder must exist. On a failure the old
// file (if any) is as it was and no temporary file is left behind.
Result<void> writeFileAtomically(const std::filesystem::path& path, std::string_view text,
                                 const AtomicWrite& options = {});

}  // namespace base
