// A program started by a test: its standard output (and, when asked, its standard input) on a
// pipe, its standard error inherited or in a file. A server announces itself with one line
// "listening on HOST:PORT"; the test reads the port from it. The object stops the program when
// it goes: SIGTERM, then SIGKILL if it is still there after a grace period.
#pragma once

#include <sys/types.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class ChildProcess {
public:
    struct Options {
        std::vector<std::string> argv{};    // argv[0]: the program's path
        bool input = false;                 // standard input from write() (else the test's own)
        std::filesystem::path errorFile{};  // standard error into this file (empty: the test's own)
    };

    explicit ChildProcess(Options options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False when the program could not be started.
    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Reads standard output up to a line "listening on HOST:PORT" and returns PORT; 0 when the
    // output ended or `timeoutSeconds` passed first (what was read is then in output()).
    std::uint16_t waitForListening(double timeoutSeconds = 30);
    // The next line of standard output, without its '\n'; nullopt when the output ended or
    // `timeoutSeconds` passed first.
    std::optional<std::string> readLine(double timeoutSeconds);
    // Standard output up to its end (the program closing it).
    std::string readAll();
    // Everything read so far, lines returned by readLine() included.
    const std::string& output() const { return seen_; }

    // Writes to the program's standard input; false when it is not there or the write failed.
    bool write(std::string_view text);
    // Closes standard input, so the program reads its end.
    void closeInput();

    // Sends `signal` and waits up to `graceSeconds` for the end, then kills the program. The
    // exit status, or minus the signal that ended it.
    int stop(int signal = SIGTERM, double graceSeconds = 5);
    // Waits up to `graceSeconds` for the program to end by itself, then kills it; as stop().
    int wait(double graceSeconds = 5);

private:
    // Reads what comes within `milliseconds` (-1: no limit) into pending_; false at the end of
    // the output or the time-out.
    bool readMore(int milliseconds);

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    bool ended_ = false;
    int status_ = 0;
    std::string pending_;  // read and not yet returned by readLine()
    std::string seen_;
};

}  // namespace testsupport
