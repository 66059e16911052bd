// A headless game that the test talks to line by line: each driver command is sent on the
// game's standard input and its printed lines come back, so a test can read the screen (the
// question shown) before it decides what to type.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/bank.h"
#include "tests/support/process.h"

namespace e2e {

class JuegoEnVivo {
public:
    // `extra`: more options of the command line (--ads ...).
    JuegoEnVivo(const std::string& servidor, const std::filesystem::path& datos, int semilla = 1,
                std::vector<std::string> extra = {});
    ~JuegoEnVivo();
    JuegoEnVivo(const JuegoEnVivo&) = delete;
    JuegoEnVivo& operator=(const JuegoEnVivo&) = delete;

    bool vivo() const { return juego_.started(); }
    // Runs one driver command and returns what it printed (bounded: 60 s of waiting).
    std::vector<std::string> orden(const std::string& linea);
    // The one line a query prints ("" when it printed none).
    std::string uno(const std::string& linea);
    // Runs commands that print nothing: one that prints fails the test, and the rest still run.
    void hacer(std::initializer_list<std::string> lineas);
    // Asks `consulta` every `paso` seconds of game time, up to `segundos`, until it prints
    // `esperado`; true if it did.
    bool dentroDe(double segundos, const std::string& consulta, const std::string& esperado, double paso = 0.1);
    // The debug-log lines written since the last look.
    std::vector<std::string> log();

private:
    testsupport::ChildProcess juego_;
};

// Registers a new player in `juego` (registro(nombre), each command printing nothing) and checks
// that the level map shows. Its assertions end this call only: wrap it in ASSERT_NO_FATAL_FAILURE
// where the rest of a test needs the map.
void registrar(JuegoEnVivo& juego, const std::string& nombre = "Ana");

// On the question screen showing `pregunta`: types and sends a typeable form of every answer but
// the last, checks that one is left, and returns the points of those typed.
int todasMenosUna(JuegoEnVivo& juego, const bank::Question& pregunta);

}  // namespace e2e
