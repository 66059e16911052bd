/*
 * Runs the real server and the headless game as child processes and turns their printed output
 * into lines a test can compare. ServidorReal starts a server on a store in its own temporary
 * folder, learns the port it got, and only then builds the client and the Api that jugador reads
 * records through. Callers check listo() before using api() or esperar, because a failed start
 * leaves both pointers null. jugar and administrar each run one more process to its end and return
 * no lines if it cannot start.
 */
#include "tests/e2e/support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "data/alphabet.h"
#include "net/reply.h"

namespace e2e {
namespace fs = std::filesystem;

Carpeta::Carpeta() {
    std::random_device rd;
    // create_directories accepts a folder that already exists, so the two random draws are what
    // keep tests running side by side out of each other's files.
    ruta_ = fs::temp_directory_path() / ("sondeo-e2e-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(ruta_);
}

Carpeta::~Carpeta() {
    std::error_code ec;
    // The error_code overload reports a failed removal instead of throwing, which would end the
    // program from inside a destructor.
    fs::remove_all(ruta_, ec);
}

// Port 0 lets the system pick a free port, so several servers can run at once.
ServidorReal::ServidorReal()
    : proceso_({.argv = {SONDEO_SERVER_BIN, "--listen", "127.0.0.1:0", "--db",
                         "sqlite:" + almacen().string(), "--threads", "2"},
                .errorFile = carpeta_.ruta() / "server.err"}) {
    if (!proceso_.started()) {
        error_ = "could not start " SONDEO_SERVER_BIN;
        return;
    }
    puerto_ = proceso_.waitForListening(30);
    if (puerto_ == 0) {
        error_ = "the server did not start listening: " + proceso_.output();
        return;
    }
    net::Settings s;
    s.baseUrl = url();
    client_ = std::make_unique<net::Client>(s);
    api_ = std::make_unique<net::Api>(*client_);
}

void ServidorReal::esperar(const net::Request& r) {
    while (!r.done()) {
        client_->waitForAny(0.05);
        client_->poll();
    }
}

net::Usuario ServidorReal::jugador(const std::string& id) {
    net::Request fila = api().leerDatosUsuario2(id);
    auto u = net::firstRow<net::ListadoUsuario>(fila.text());
    EXPECT_TRUE(u) << fila.text();
    // EXPECT_TRUE records the failure and carries on, so an empty result must not be dereferenced
    // here.
    return u ? *u : net::Usuario{};
}

std::vector<std::string> ServidorReal::administrar(const std::vector<std::string>& argumentos) {
    std::vector<std::string> argv = {SONDEO_SERVER_BIN, "--db", "sqlite:" + (carpeta_.ruta() / "sondeo.db").string()};
    argv.insert(argv.end(), argumentos.begin(), argumentos.end());
    testsupport::ChildProcess admin({.argv = argv, .errorFile = carpeta_.ruta() / "admin.err"});
    std::vector<std::string> lineas;
    if (!admin.started()) return lineas;
    // Output is read before the wait, since a child blocked on a full pipe would never exit.
    std::istringstream in(admin.readAll());
    admin.wait();
    for (std::string l; std::getline(in, l);) lineas.push_back(l);
    return lineas;
}

ServidorReal::~ServidorReal() {
    // The Api was built on *client_, so it goes first; proceso_ is destroyed after this body, when
    // no client is left.
    api_.reset();
    client_.reset();
}

std::vector<std::string> jugar(const std::string& servidor, const fs::path& datos, const std::string& comandos,
                               int semilla) {
    Carpeta aqui;
    const fs::path guion = aqui.ruta() / "guion.txt";
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the game starts.
    std::ofstream(guion) << comandos;
    testsupport::ChildProcess juego({.argv = {SONDEO_GAME_BIN, "--headless", "--server", servidor, "--data-dir",
                                              datos.string(), "--seed", std::to_string(semilla), "--script", guion.string()},
                                     .errorFile = aqui.ruta() / "juego.err"});
    std::vector<std::string> lineas;
    if (!juego.started()) return lineas;
    std::istringstream in(juego.readAll());
    juego.wait();
    for (std::string l; std::getline(in, l);) lineas.push_back(l);
    return lineas;
}

const bank::Bank& banco() {
    // The static keeps the whole result alive, so pointers from preguntaDelBanco stay valid
    // between calls.
    static const bank::LoadResult leido = bank::loadBankFile(SONDEO_QUESTIONS_FILE);
    return leido.bank;
}

const bank::Question* preguntaDelBanco(const std::string& texto) {
    const bank::Question* hallada = nullptr;
    for (const bank::Question& q : banco().questions)
        if (q.text == texto) hallada = &q;
    return hallada;
}

std::string tecleable(const bank::Answer& a) {
    if (alphabet::isTypeable(a.word)) return a.word;
    for (const std::string& f : a.forms)
        if (alphabet::isTypeable(f)) return f;
    return {};
}

std::vector<std::string> registro(const std::string& nombre) {
    return {"press btnJugar", "wait 5", "press btnSalvar", "wait 0.5", "input InputField " + nombre,
            "press btnAceptarNombre", "wait 1"};
}

std::string guionDeRegistro(const std::string& nombre) {
    std::string guion;
    for (const std::string& l : registro(nombre)) guion += l + "\n";
    return guion;
}

}  // namespace e2e
