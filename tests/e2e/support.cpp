#include "tests/e2e/support.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace e2e {
namespace fs = std::filesystem;

void esperarOMatar(int pid) {
    int status = 0;
    for (int i = 0; i < 250 && ::waitpid(pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (::waitpid(pid, &status, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
}

Carpeta::Carpeta() {
    std::random_device rd;
    ruta_ = fs::temp_directory_path() / ("sondeo-e2e-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(ruta_);
}

Carpeta::~Carpeta() {
    std::error_code ec;
    fs::remove_all(ruta_, ec);
}

namespace {

// Starts `argv` with its standard output on a pipe; returns the pid, or -1.
int lanzar(const std::vector<std::string>& argv, int& salida, const fs::path& dondeErrores) {
    int tubo[2];
    if (::pipe(tubo) != 0) return -1;
    const int pid = ::fork();
    if (pid == 0) {
        ::dup2(tubo[1], STDOUT_FILENO);
        int err = ::open(dondeErrores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (err >= 0) ::dup2(err, STDERR_FILENO);
        ::close(tubo[0]);
        ::close(tubo[1]);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(tubo[1]);
    salida = tubo[0];
    return pid;
}

}  // namespace

ServidorReal::ServidorReal() {
    int salida = -1;
    const fs::path db = carpeta_.ruta() / "sondeo.db";
    pid_ = lanzar({SONDEO_SERVER_BIN, "--listen", "127.0.0.1:0", "--db", "sqlite:" + db.string(), "--threads", "2"},
                  salida, carpeta_.ruta() / "server.err");
    if (pid_ < 0) {
        error_ = "could not start " SONDEO_SERVER_BIN;
        return;
    }
    // Read its output until "listening on HOST:PORT" (bounded: 30 s).
    ::fcntl(salida, F_SETFL, O_NONBLOCK);
    std::string visto;
    const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < hasta && puerto_ == 0) {
        char buf[256];
        ssize_t n = ::read(salida, buf, sizeof buf);
        if (n > 0) visto.append(buf, static_cast<std::size_t>(n));
        else std::this_thread::sleep_for(std::chrono::milliseconds(20));
        auto at = visto.find("listening on 127.0.0.1:");
        auto fin = at == std::string::npos ? at : visto.find('\n', at);
        if (fin != std::string::npos) puerto_ = std::stoi(visto.substr(at + 23, fin - at - 23));
    }
    ::close(salida);
    if (puerto_ == 0) {
        error_ = "the server did not start listening: " + visto;
        return;
    }
    net::Settings s;
    s.baseUrl = url();
    client_ = std::make_unique<net::Client>(s);
    api_ = std::make_unique<net::Api>(*client_);
}

ServidorReal::~ServidorReal() {
    api_.reset();
    client_.reset();
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        esperarOMatar(pid_);
    }
}

std::vector<std::string> jugar(const std::string& servidor, const fs::path& datos, const std::string& comandos,
                               int semilla) {
    Carpeta aqui;
    const fs::path guion = aqui.ruta() / "guion.txt";
    std::ofstream(guion) << comandos;
    int salida = -1;
    const int pid = lanzar({SONDEO_GAME_BIN, "--headless", "--server", servidor, "--data-dir", datos.string(), "--seed",
                            std::to_string(semilla), "--script", guion.string()},
                           salida, aqui.ruta() / "juego.err");
    std::vector<std::string> lineas;
    if (pid < 0) return lineas;
    std::string texto;
    char buf[4096];
    for (ssize_t n; (n = ::read(salida, buf, sizeof buf)) > 0;) texto.append(buf, static_cast<std::size_t>(n));
    ::close(salida);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::istringstream in(texto);
    for (std::string l; std::getline(in, l);) lineas.push_back(l);
    return lineas;
}

}  // namespace e2e
