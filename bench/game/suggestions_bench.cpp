// The keyboard's suggestion update over the answer list of a 5,000-question bank: reading the
// whole flat list, the grouped index the screen uses (made once, then read per key), and the
// whole update on "juego3" (old buttons destroyed, the index read, up to five buttons made), for
// typed texts that find their five early, late or never.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/runtime.h"
#include "game/manager/manejadorScript.h"
#include "game/question/leerPreguntaScript.h"
#include "scenes/scenes.h"

namespace {

constexpr int kPreguntas = 5000;
constexpr int kRespuestasPorPregunta = 6;  // the bank holds 4 to 8
constexpr int kFormasPorRespuesta = 3;     // of ten places; the rest stay empty

// A made-up answer word of two to four syllables (only keyboard letters).
std::string palabra(engine::Random& r) {
    static const char* silabas[] = {"MA", "NO", "PE", "RA", "LI", "SA", "TO", "CO", "BA", "DE", "GU", "FI",
                                    "JA", "ÑA", "VE", "QUI", "ZO", "HE", "LLA", "CHO", "RI", "MU", "SO", "TE"};
    std::string w;
    const int n = r.range(2, 5);
    for (int i = 0; i < n; ++i) w += silabas[r.range(0, 24)];
    return w;
}

// The flat answer list as the start-up leaves it: 14 entries per answer.
const std::vector<std::string>& listaDeRespuestas() {
    static const std::vector<std::string> lista = [] {
        engine::Random r(2024);
        std::vector<std::string> l;
        l.reserve(static_cast<std::size_t>(kPreguntas) * kRespuestasPorPregunta * 14);
        int id = 1;
        for (int q = 1; q <= kPreguntas; ++q)
            for (int a = 0; a < kRespuestasPorPregunta; ++a) {
                l.push_back(std::to_string(id++));
                l.push_back(std::to_string(q));
                const std::string w = palabra(r);
                l.push_back(w);
                for (int f = 0; f < 10; ++f) l.push_back(f < kFormasPorRespuesta ? w + "S" + std::to_string(f) : "");
                l.push_back(std::to_string(r.range(1, 60)));
            }
        // One word only the very end of the list has: a full scan that finds one.
        l[l.size() - 12] = "ZZZTOP";
        return l;
    }();
    return lista;
}

struct Caso {
    const char* texto;
    const char* que;
};
const Caso kCasos[] = {
    {"MAN", "five found early"},
    {"ZZZ", "one, the list's last answer"},
    {"XYZ", "none, no entry begins with XYZ"},
    {"MAZX", "none, but many entries begin with MAZ"},
};

void BM_Sugerencias(benchmark::State& state) {
    const std::vector<std::string>& lista = listaDeRespuestas();
    const Caso& c = kCasos[state.range(0)];
    std::size_t n = 0;
    for (auto _ : state) {
        auto s = game::sugerencias(lista, c.texto);
        n = s.size();
        benchmark::DoNotOptimize(s);
    }
    state.SetLabel(std::string(c.texto) + ": " + c.que + ", " + std::to_string(n) + " shown");
    state.counters["entries"] = static_cast<double>(lista.size());
}
BENCHMARK(BM_Sugerencias)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// What the screen does instead: the list grouped once under the loading cover, then only the
// group of the typed text's first three bytes read per key.
void BM_IndiceHacer(benchmark::State& state) {
    const std::vector<std::string>& lista = listaDeRespuestas();
    for (auto _ : state) {
        game::IndiceDeSugerencias indice(lista);
        benchmark::DoNotOptimize(indice);
    }
}
BENCHMARK(BM_IndiceHacer)->Unit(benchmark::kMillisecond);

void BM_IndiceBuscar(benchmark::State& state) {
    static const game::IndiceDeSugerencias indice(listaDeRespuestas());
    const Caso& c = kCasos[state.range(0)];
    std::size_t n = 0;
    for (auto _ : state) {
        auto s = indice.buscar(c.texto);
        n = s.size();
        benchmark::DoNotOptimize(s);
    }
    state.SetLabel(std::string(c.texto) + ": " + c.que + ", " + std::to_string(n) + " shown");
}
BENCHMARK(BM_IndiceBuscar)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The whole update on the screen, as after a key press, with the frame that frees the buttons
// it replaced.
void BM_AutoCompletadoEnPantalla(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("sondeo-bench-" + engine::osRandomHex(6));
    engine::Settings s;
    s.dataDir = dir / "data";
    s.assetsDir = dir / "assets";
    s.seed = 1;
    {
        engine::Runtime rt(s);
        scenes::registerScenes(rt.scenes());
        rt.scenes().add("Inicio", [](engine::Scene& sc) { sc.create("Manejador").add<game::manejadorScript>(); });
        rt.loadSceneNow("Inicio");
        rt.runFrame();
        game::manejadorScript& m = *game::manejadorScript::objeto;
        m.listas.listaDeRespuestas = listaDeRespuestas();
        m.listas.listaDePreguntas = {"1", "Pregunta", "1"};
        rt.loadSceneNow(game::escena::juego3);
        rt.runFor(3);
        auto& lp = rt.scene().find<game::leerPreguntaScript>("leerPregunta");
        const Caso& c = kCasos[state.range(0)];
        for (auto _ : state) {
            lp.startRoutine(lp.autoCompletado(c.texto));
            rt.runFrame();
        }
        state.SetLabel(std::string(c.texto) + ": " + c.que + ", " +
                       std::to_string(rt.scene().countWithTag("btnAutoCompletado")) + " shown");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AutoCompletadoEnPantalla)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
