#include "base/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace base {

namespace {

std::string why(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// Opens a temporary file of its own beside `path`: the name carries the process and a counter,
// and O_EXCL never takes over a file that is already there (one left by a crash, say).
int openTemporary(const std::filesystem::path& path, mode_t mode, std::string& name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path.string() + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes the rename itself durable. Some file systems cannot sync a folder: the file is in place
// either way, so that is not a failure.
void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

Result<void> writeFileAtomically(const std::filesystem::path& path, std::string_view text, const AtomicWrite& options) {
    std::string temporary;
    int fd = openTemporary(path, options.mode.value_or(0666), temporary);
    if (fd < 0) return failure(why("cannot create a temporary file beside " + path.string(), errno));
    auto abandon = [&](Error error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return error;
    };
    // The umask may have taken bits from an explicit mode; the file gets exactly that mode.
    if (options.mode && ::fchmod(fd, *options.mode) != 0) return abandon(failure(why("cannot set the mode of " + temporary, errno)));
    if (!writeAll(fd, text)) return abandon(failure(why("cannot write " + temporary, errno)));
    if (::fsync(fd) != 0) return abandon(failure(why("cannot sync " + temporary, errno)));
    if (::close(fd) != 0) {
        int e = errno;
        ::unlink(temporary.c_str());
        return failure(why("cannot write " + temporary, e));
    }
    if (options.beforeReplace) {
        if (Result<void> r = options.beforeReplace(); !r) {
            ::unlink(temporary.c_str());
            return r;
        }
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(temporary.c_str());
        return failure(why("cannot replace " + path.string(), e));
    }
    syncFolder(path.parent_path());
    return {};
}

}  // namespace base
