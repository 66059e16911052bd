#include "tests/e2e/partida.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "tests/e2e/support.h"

namespace e2e {
namespace {

// After every command the game is sent one it does not know: the error it prints marks the end
// of the command's output.
constexpr const char* kMarca = "fin-de-orden";
constexpr const char* kLineaMarca = "error: unknown command \"fin-de-orden\"";

// The game's command line; its standard error goes to a file in its data folder.
testsupport::ChildProcess::Options lanzamiento(const std::string& servidor, const std::filesystem::path& datos,
                                               int semilla, std::vector<std::string> extra) {
    std::filesystem::create_directories(datos);
    std::vector<std::string> argv = {SONDEO_GAME_BIN, "--headless", "--server", servidor, "--data-dir", datos.string(),
                                     "--seed", std::to_string(semilla)};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return {.argv = std::move(argv), .input = true, .errorFile = datos / "juego.err"};
}

}  // namespace

JuegoEnVivo::JuegoEnVivo(const std::string& servidor, const std::filesystem::path& datos, int semilla,
                         std::vector<std::string> extra)
    : juego_(lanzamiento(servidor, datos, semilla, std::move(extra))) {}

JuegoEnVivo::~JuegoEnVivo() {
    if (!vivo()) return;
    // Asked to quit, it gets a grace period to end by itself before it is killed.
    juego_.write("quit\n");
    juego_.closeInput();
    juego_.wait();
}

std::vector<std::string> JuegoEnVivo::orden(const std::string& linea) {
    std::vector<std::string> lineas;
    if (!vivo() || !juego_.write(linea + "\n" + kMarca + "\n")) return lineas;
    const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        const double resta = std::chrono::duration<double>(hasta - std::chrono::steady_clock::now()).count();
        std::optional<std::string> l = juego_.readLine(std::max(resta, 0.0));
        if (!l || *l == kLineaMarca) return lineas;  // the end of the command, a time-out, or the game gone
        lineas.push_back(std::move(*l));
    }
}

std::string JuegoEnVivo::uno(const std::string& linea) {
    std::vector<std::string> l = orden(linea);
    return l.empty() ? std::string() : l.front();
}

void JuegoEnVivo::hacer(std::initializer_list<std::string> lineas) {
    for (const std::string& l : lineas) EXPECT_TRUE(orden(l).empty()) << l;
}

bool JuegoEnVivo::dentroDe(double segundos, const std::string& consulta, const std::string& esperado, double paso) {
    for (double t = 0; t <= segundos + 1e-9; t += paso) {
        if (uno(consulta) == esperado) return true;
        orden("wait " + std::to_string(paso));
    }
    return false;
}

std::vector<std::string> JuegoEnVivo::log() {
    std::vector<std::string> lineas = orden("log");
    if (!lineas.empty() && lineas.back() == "end") lineas.pop_back();
    return lineas;
}

void registrar(JuegoEnVivo& juego, const std::string& nombre) {
    ASSERT_TRUE(juego.vivo());
    for (const std::string& l : registro(nombre)) ASSERT_TRUE(juego.orden(l).empty()) << l;
    ASSERT_EQ(juego.uno("scene"), "indicadornivel2");
}

int todasMenosUna(JuegoEnVivo& juego, const bank::Question& pregunta) {
    int puntos = 0;
    for (std::size_t i = 0; i + 1 < pregunta.answers.size(); ++i) {
        const bank::Answer& a = pregunta.answers[i];
        const std::string palabra = tecleable(a);
        EXPECT_FALSE(palabra.empty()) << a.word;
        juego.hacer({"type " + palabra, "press btnEnviar"});
        puntos += a.points;
    }
    EXPECT_EQ(juego.uno("get leerPregunta.CantidadDeRespuestas"), "1");
    return puntos;
}

}  // namespace e2e
