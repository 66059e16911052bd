#include "tests/e2e/partida.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/e2e/support.h"

namespace e2e {
namespace {

// After every command the game is sent one it does not know: the error it prints marks the end
// of the command's output.
constexpr const char* kMarca = "fin-de-orden";
constexpr const char* kLineaMarca = "error: unknown command \"fin-de-orden\"";

}  // namespace

JuegoEnVivo::JuegoEnVivo(const std::string& servidor, const std::filesystem::path& datos, int semilla) {
    int hacia[2], desde[2];
    if (::pipe(hacia) != 0) return;
    if (::pipe(desde) != 0) {
        ::close(hacia[0]);
        ::close(hacia[1]);
        return;
    }
    const std::string errores = (datos / "juego.err").string();
    std::filesystem::create_directories(datos);
    const int pid = ::fork();
    if (pid == 0) {
        ::dup2(hacia[0], STDIN_FILENO);
        ::dup2(desde[1], STDOUT_FILENO);
        int err = ::open(errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (err >= 0) ::dup2(err, STDERR_FILENO);
        for (int fd : {hacia[0], hacia[1], desde[0], desde[1]}) ::close(fd);
        const std::string s = std::to_string(semilla);
        ::execl(SONDEO_GAME_BIN, SONDEO_GAME_BIN, "--headless", "--server", servidor.c_str(), "--data-dir",
                datos.c_str(), "--seed", s.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(hacia[0]);
    ::close(desde[1]);
    if (pid < 0) {
        ::close(hacia[1]);
        ::close(desde[0]);
        return;
    }
    pid_ = pid;
    entrada_ = hacia[1];
    salida_ = desde[0];
}

JuegoEnVivo::~JuegoEnVivo() {
    if (pid_ <= 0) return;
    const std::string fin = "quit\n";
    (void)!::write(entrada_, fin.data(), fin.size());
    ::close(entrada_);
    esperarOMatar(pid_);
    ::close(salida_);
}

std::vector<std::string> JuegoEnVivo::orden(const std::string& linea) {
    std::vector<std::string> lineas;
    if (pid_ <= 0) return lineas;
    const std::string envio = linea + "\n" + kMarca + "\n";
    if (::write(entrada_, envio.data(), envio.size()) != static_cast<ssize_t>(envio.size())) return lineas;
    const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        std::size_t nl;
        while ((nl = pendiente_.find('\n')) != std::string::npos) {
            std::string l = pendiente_.substr(0, nl);
            pendiente_.erase(0, nl + 1);
            if (l == kLineaMarca) return lineas;
            lineas.push_back(std::move(l));
        }
        const auto resta =
            std::chrono::duration_cast<std::chrono::milliseconds>(hasta - std::chrono::steady_clock::now()).count();
        if (resta <= 0) return lineas;
        pollfd p{salida_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(resta)) <= 0) return lineas;
        char buf[4096];
        const ssize_t n = ::read(salida_, buf, sizeof buf);
        if (n <= 0) return lineas;  // the game is gone
        pendiente_.append(buf, static_cast<std::size_t>(n));
    }
}

std::string JuegoEnVivo::uno(const std::string& linea) {
    std::vector<std::string> l = orden(linea);
    return l.empty() ? std::string() : l.front();
}

}  // namespace e2e
