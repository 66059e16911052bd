/*
 * Forks a program with its output, and if asked its input, on pipes, reads that output under
 * deadlines and collects the exit status. Bytes come in through readMore(), which adds them to
 * pending_, where readLine() and readAll() take them out, and to seen_, which keeps them. Once
 * wait() has collected the child it sets ended_, so later calls to stop() or wait() return the
 * stored status and send no signal to a pid the system may have given away.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace testsupport {
namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point after(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Never negative, since poll() would take a negative time as no limit.
int millisecondsUntil(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// An exit with 3 gives 3; a death by SIGKILL gives -9.
int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status); }

}  // namespace

ChildProcess::ChildProcess(Options options) {
    if (options.argv.empty()) return;
    // Everything the child needs is made before the fork: after it, only system calls.
    std::vector<char*> argv;
    // These pointers lead into the strings of options.argv, which must stay unchanged until
    // execv().
    for (std::string& a : options.argv) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string errorFile = options.errorFile.string();
    // A program that died before reading its input makes write() fail instead of killing the
    // test with SIGPIPE.
    if (options.input) std::signal(SIGPIPE, SIG_IGN);

    // Close-on-exec: a second child must not hold this one's pipes open.
    int out[2] = {-1, -1}, in[2] = {-1, -1};
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    if (options.input && ::pipe2(in, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGPIPE, SIG_DFL);  // an ignored signal would stay ignored in the program
        ::dup2(out[1], STDOUT_FILENO);
        // The copy made by dup2() does not carry close-on-exec, so it survives execv() while the
        // original pipe ends close.
        if (in[0] >= 0) ::dup2(in[0], STDIN_FILENO);
        if (!errorFile.empty()) {
            int err = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (err >= 0) ::dup2(err, STDERR_FILENO);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    // If the parent kept this read end, a write after the program's death would not fail.
    if (in[0] >= 0) ::close(in[0]);
    if (pid < 0) {
        ::close(out[0]);
        if (in[1] >= 0) ::close(in[1]);
        return;
    }
    pid_ = pid;
    output_ = out[0];
    input_ = in[1];
}

ChildProcess::~ChildProcess() {
    closeInput();
    if (pid_ > 0 && !ended_) stop();
    if (output_ >= 0) ::close(output_);
}

bool ChildProcess::readMore(int milliseconds) {
    if (output_ < 0) return false;
    pollfd p{output_, POLLIN, 0};
    // A closed pipe also wakes poll(); read() then returns 0, which is how the end of output
    // shows.
    if (::poll(&p, 1, milliseconds) <= 0) return false;
    char buf[4096];
    const ssize_t n = ::read(output_, buf, sizeof buf);
    if (n <= 0) return false;
    pending_.append(buf, static_cast<std::size_t>(n));
    seen_.append(buf, static_cast<std::size_t>(n));
    return true;
}

std::optional<std::string> ChildProcess::readLine(double timeoutSeconds) {
    const auto deadline = after(timeoutSeconds);
    for (;;) {
        // Buffered text is searched first, so one read holding several lines serves several calls.
        // A last line without '\n' stays in pending_ for readAll().
        if (std::size_t nl = pending_.find('\n'); nl != std::string::npos) {
            std::string line = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            return line;
        }
        if (!readMore(millisecondsUntil(deadline))) return std::nullopt;
    }
}

std::uint16_t ChildProcess::waitForListening(double timeoutSeconds) {
    const auto deadline = after(timeoutSeconds);
    // All lines share one deadline: each call gets only the time still left.
    while (std::optional<std::string> line = readLine(millisecondsUntil(deadline) / 1000.0)) {
        // The last colon counts, so a host with colons of its own, as in [::1]:4321, still gives
        // 4321.
        const std::size_t colon = line->rfind(':');
        if (line->starts_with("listening on ") && colon != std::string::npos)
            return static_cast<std::uint16_t>(std::stoi(line->substr(colon + 1)));
    }
    return 0;
}

std::string ChildProcess::readAll() {
    while (readMore(-1)) {
    }
    std::string all = std::move(pending_);
    pending_.clear();
    return all;
}

bool ChildProcess::write(std::string_view text) {
    if (input_ < 0) return false;
    while (!text.empty()) {
        // A pipe may take only part of the text; the loop sends the rest.
        const ssize_t n = ::write(input_, text.data(), text.size());
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void ChildProcess::closeInput() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
}

int ChildProcess::stop(int signal, double graceSeconds) {
    if (pid_ > 0 && !ended_) ::kill(pid_, signal);
    return wait(graceSeconds);
}

int ChildProcess::wait(double graceSeconds) {
    if (pid_ <= 0) return -1;
    if (ended_) return exitCode(status_);
    const auto deadline = after(graceSeconds);
    for (;;) {
        // The state is asked before the clock, so even a grace period of 0 notices a program that
        // has already ended.
        const pid_t done = ::waitpid(pid_, &status_, WNOHANG);
        if (done == pid_ || (done < 0 && errno != EINTR)) break;
        if (Clock::now() >= deadline) {
            ::kill(pid_, SIGKILL);
            // This wait can block because SIGKILL cannot be caught or ignored.
            while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ended_ = true;
    return exitCode(status_);
}

}  // namespace testsupport
