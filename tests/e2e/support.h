// What the end-to-end tests share: a real sondeo-server on a free loopback port with an SQLite
// file in a temporary folder, headless games run by the driver's scripts, and the server's own
// replies read through the game's client.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/bank.h"
#include "net/api.h"
#include "net/client.h"
#include "tests/support/process.h"

namespace e2e {

// A fresh temporary folder, removed with the object.
class Carpeta {
public:
    Carpeta();
    ~Carpeta();
    const std::filesystem::path& ruta() const { return ruta_; }

private:
    std::filesystem::path ruta_;
};

// sondeo-server with the bundled questions on its embedded SQLite, listening on 127.0.0.1.
class ServidorReal {
public:
    ServidorReal();
    ~ServidorReal();  // stops it: SIGTERM, and a kill after a grace period
    // False (with the reason in error()) when it did not start listening in time.
    bool listo() const { return puerto_ > 0; }
    const std::string& error() const { return error_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(puerto_); }
    int puerto() const { return puerto_; }
    // Runs the same program on the same store with `argumentos` (an admin command such as
    // "questions pending") and returns its output lines.
    std::vector<std::string> administrar(const std::vector<std::string>& argumentos);
    // The server's calls, as the game makes them (for checking what it stored).
    net::Api& api() { return *api_; }
    // Waits for an awaited call of api() to finish (bounded by the client's time-out).
    void esperar(const net::Request& r);
    // The player's record as the server keeps it; one that cannot be read fails the test and comes
    // back empty. The game's saves are send-only, but a headless frame does not begin while a
    // request is out, so a save made frames ago has reached the server.
    net::Usuario jugador(const std::string& id);
    // The server's SQLite file (read it only: the server holds it).
    std::filesystem::path almacen() const { return carpeta_.ruta() / "sondeo.db"; }

private:
    Carpeta carpeta_;
    testsupport::ChildProcess proceso_;  // after carpeta_, which holds its store
    int puerto_ = 0;
    std::string error_;
    std::unique_ptr<net::Client> client_;
    std::unique_ptr<net::Api> api_;
};

// Runs build/sondeo headless with `comandos` (one per line) and returns its output lines.
std::vector<std::string> jugar(const std::string& servidor, const std::filesystem::path& datos,
                               const std::string& comandos, int semilla = 1);

// The bundled questions, the bank the server loads, read once.
const bank::Bank& banco();
// The bank's question with that text (the last when two share it), or nullptr.
const bank::Question* preguntaDelBanco(const std::string& texto);
// A form of the answer that the keyboard can spell (main words may carry accents): the word,
// else its first such form; "" when there is none.
std::string tecleable(const bank::Answer& a);

// The driver commands that take a new player from the menu through the avatar editor (the default
// face) and the name panel, as `nombre`, to the level map; they print nothing.
std::vector<std::string> registro(const std::string& nombre = "Ana");
// The same as a script for jugar(), a command a line.
std::string guionDeRegistro(const std::string& nombre = "Ana");

}  // namespace e2e
