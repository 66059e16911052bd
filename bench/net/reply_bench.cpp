// Parse time and memory of the two start-up downloads: 5,000 questions and 40,000 answers,
// generated here in the server's reply shape. Run: build/net_bench
//
// Memory counters come from counting every heap allocation made while the step runs:
//   text_bytes     size of the reply text
//   peak_bytes     the most heap the step held at once beyond what was live before it
//   kept_bytes     heap still held by the result once the step is over
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/reply.h"

// ---- counting allocator -------------------------------------------------------------------

namespace {
std::atomic<long long> gLive{0};
std::atomic<long long> gPeak{0};
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* countedAlloc(std::size_t n) {
    void* p = std::malloc(n + kHeader);
    if (!p) throw std::bad_alloc();
    *static_cast<std::size_t*>(p) = n;
    long long now = gLive.fetch_add(static_cast<long long>(n)) + static_cast<long long>(n);
    long long peak = gPeak.load();
    while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {}
    return static_cast<char*>(p) + kHeader;
}
void countedFree(void* q) {
    if (!q) return;
    void* p = static_cast<char*>(q) - kHeader;
    gLive.fetch_sub(static_cast<long long>(*static_cast<std::size_t*>(p)));
    std::free(p);
}
}  // namespace

void* operator new(std::size_t n) { return countedAlloc(n); }
void* operator new[](std::size_t n) { return countedAlloc(n); }
void operator delete(void* p) noexcept { countedFree(p); }
void operator delete[](void* p) noexcept { countedFree(p); }
void operator delete(void* p, std::size_t) noexcept { countedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { countedFree(p); }

// ---- generated replies --------------------------------------------------------------------

namespace {

constexpr int kQuestions = 5000;
constexpr int kAnswers = 40000;

std::string word(std::mt19937& rng, int minLen, int maxLen) {
    static const char* kSyllables[] = {"ma", "ri", "po", "sa", "ca", "ña", "lo", "té", "ró", "bu", "ción", "gue", "pla", "ya"};
    std::uniform_int_distribution<int> len(minLen, maxLen), pick(0, 13);
    std::string w;
    const int n = len(rng);
    while (static_cast<int>(w.size()) < n) w += kSyllables[pick(rng)];
    return w;
}

std::string preguntasReply() {
    std::mt19937 rng(1);
    nlohmann::json list = nlohmann::json::array();
    for (int i = 1; i <= kQuestions; ++i) {
        std::string text = "¿" + word(rng, 3, 8);
        for (int k = 0; k < 6; ++k) text += " " + word(rng, 2, 9);
        text += "?";
        list.push_back({{"id", std::to_string(i)}, {"pregunta", text}, {"levell", std::to_string(i % 600)}});
    }
    return nlohmann::json{{"list", list}}.dump();
}

std::string respuestasReply() {
    std::mt19937 rng(2);
    std::uniform_int_distribution<int> forms(0, 10), valor(1, 58);
    nlohmann::json list = nlohmann::json::array();
    for (int i = 1; i <= kAnswers; ++i) {
        nlohmann::json row = {{"id", std::to_string(i)}, {"pregunta", std::to_string(1 + (i - 1) / 8)},
                              {"palabra", word(rng, 4, 12)}};
        const int filled = forms(rng) / 3;  // most answers have few alternative spellings
        for (int k = 1; k <= 10; ++k) row["palabra" + std::to_string(k)] = k <= filled ? word(rng, 4, 12) : "";
        row["valor"] = std::to_string(valor(rng));
        list.push_back(std::move(row));
    }
    return nlohmann::json{{"list", list}}.dump();
}

const std::string& preguntas() {
    static const std::string text = preguntasReply();
    return text;
}
const std::string& respuestas() {
    static const std::string text = respuestasReply();
    return text;
}

template <class Step>
void measure(benchmark::State& state, const std::string& text, Step step) {
    long long peak = 0, kept = 0;
    for (auto _ : state) {
        const long long before = gLive.load();
        gPeak.store(before);
        auto result = step(text);
        peak = gPeak.load() - before;
        kept = gLive.load() - before;
        benchmark::DoNotOptimize(result);
    }
    state.counters["text_bytes"] = static_cast<double>(text.size());
    state.counters["peak_bytes"] = static_cast<double>(peak);
    state.counters["kept_bytes"] = static_cast<double>(kept);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// What the game does: read the reply into its records.
void BM_ReadPreguntas(benchmark::State& s) {
    measure(s, preguntas(), [](const std::string& t) { return net::read<net::ListadoDePreguntas>(t); });
}
void BM_ReadRespuestas(benchmark::State& s) {
    measure(s, respuestas(), [](const std::string& t) { return net::read<net::ListadoDeRespuetas>(t); });
}

// Read and copy into the manager's flat list, the whole start-up step.
void BM_ReadAndFlattenRespuestas(benchmark::State& s) {
    measure(s, respuestas(), [](const std::string& t) {
        std::vector<std::string> flat;
        auto r = net::read<net::ListadoDeRespuetas>(t);
        if (r) net::appendRows(flat, *r);
        return flat;
    });
}

// For comparison: a full JSON tree of the same text, which the streaming reader avoids.
void BM_TreeParseRespuestas(benchmark::State& s) {
    measure(s, respuestas(), [](const std::string& t) { return nlohmann::json::parse(t); });
}

}  // namespace

BENCHMARK(BM_ReadPreguntas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRespuestas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndFlattenRespuestas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeParseRespuestas)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
