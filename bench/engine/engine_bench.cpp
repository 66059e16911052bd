// Runtime benchmarks: one frame of a busy screen, and making and freeing many objects.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/behaviour.h"
#include "engine/runtime.h"
#include "engine/text_layout.h"
#include "engine/ui.h"

namespace {

// Shuttles between two points with the step rule, as every flying object does.
class Flyer : public engine::Behaviour {
public:
    engine::Vec3 a, b;
    float speed = 240;
    bool toB = true;
    void update() override {
        auto& o = gameObject();
        engine::Vec3 target = toB ? b : a;
        o.localPosition = engine::stepTowards(o.localPosition, target, speed * deltaTime());
        if (o.localPosition == target) toB = !toB;
    }
};

engine::Settings benchSettings() {
    engine::Settings s;
    s.dataDir = std::filesystem::temp_directory_path() / "sondeo-bench";
    s.seed = 1;
    return s;
}

// 2,000 active objects with an image, in 20 groups of 100; half of them flying.
void BM_FrameOf2000Objects(benchmark::State& state) {
    engine::Runtime rt(benchSettings());
    engine::Scene& scene = rt.scene();
    int made = 0;
    for (int g = 0; g < 20; ++g) {
        engine::GameObject& group = scene.create("grupo" + std::to_string(g));
        for (int i = 0; i < 100; ++i, ++made) {
            engine::GameObject& o = scene.create("obj" + std::to_string(made), &group);
            o.setTag(made % 2 ? "quieto" : "volador");
            o.size = {20, 20};
            o.add<engine::Image>("moneda");
            if (made % 2 == 0) {
                auto& f = o.add<Flyer>();
                f.a = {static_cast<float>(-600 + i * 12), -300, 0};
                f.b = {static_cast<float>(-600 + i * 12), 300, 0};
                o.localPosition = f.a;
            }
        }
    }
    rt.runFrame();               // starts every behaviour once
    for (auto _ : state) rt.runFrame();
    state.counters["objects"] = static_cast<double>(scene.countWithTag("quieto") + scene.countWithTag("volador"));
    state.counters["flying"] = scene.countWithTag("volador");
}
BENCHMARK(BM_FrameOf2000Objects)->Unit(benchmark::kMicrosecond);

// 1,000 copies of a template (image, label child, behaviour) made, then destroyed and freed.
void BM_InstantiateAndDestroy1000(benchmark::State& state) {
    engine::Runtime rt(benchSettings());
    engine::Scene& scene = rt.scene();
    engine::GameObject& parent = scene.create("panel");
    engine::Template coin{"moneda", [](engine::GameObject& root) {
                              root.setTag("moneda");
                              root.size = {32, 32};
                              root.add<engine::Image>("moneda");
                              root.add<Flyer>();
                              root.createChild("txtCant").add<engine::Text>("10", 20);
                          }};
    std::vector<engine::GameObject*> made;
    made.reserve(1000);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            made.push_back(&scene.instantiate(coin, &parent, {static_cast<float>(i % 40) * 10, 0, 0}));
        for (engine::GameObject* o : made) scene.destroy(*o);
        made.clear();
        rt.runFrame();  // frees them at the end of the frame
    }
    state.counters["left"] = static_cast<double>(scene.objectCount());
}
BENCHMARK(BM_InstantiateAndDestroy1000)->Unit(benchmark::kMicrosecond);

// A question screen's labels: keys, answer slots, suggestions, the question and buttons.
std::vector<engine::TextBox> screenOfLabels() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (const char* k : {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "A", "S", "D", "F", "G", "H", "J", "K",
                              "L", "Ñ", "Z", "X", "C", "V", "B", "N", "M", "espacio", "Enviar", "⌫"})
            t.emplace_back(k);
        for (const char* a : {"QUITARSE LOS ZAPATOS", "COMER", "DESCANSAR", "SALUDAR", "IR AL BAÑO", "CAMBIARSE DE ROPA",
                              "PRENDER LA TELE", "DEJAR LAS LLAVES", "CAMBIO", "CAMBIOS", "CAMBIAR", "CAMBUR",
                              "TELETRANSPORTARSE"})
            t.emplace_back(a);
        t.emplace_back("¿Qué es lo primero que haces al llegar a casa?");
        t.emplace_back("Tres palabras que no estaban en la encuesta.");
        return t;
    }();
    std::vector<engine::TextBox> boxes;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        engine::Vec2 box = texts[i].size() <= 2 ? engine::Vec2{52, 60} : i % 3 ? engine::Vec2{174, 65} : engine::Vec2{308, 37};
        if (texts[i].size() > 30) box = {1060, 70};
        boxes.push_back(engine::TextBox{texts[i], box, 28, 0.45f, true});
    }
    return boxes;
}

// One frame's layouts of a screen of labels that do not change (the cache answers).
void BM_LayoutOfAScreenOfLabels(benchmark::State& state) {
    engine::Runtime rt(benchSettings());
    const std::vector<engine::TextBox> boxes = screenOfLabels();
    float sizes = 0;
    for (auto _ : state)
        for (const engine::TextBox& b : boxes) sizes += rt.textLayout().layout(b).size;
    benchmark::DoNotOptimize(sizes);
    state.counters["labels"] = static_cast<double>(boxes.size());
}
BENCHMARK(BM_LayoutOfAScreenOfLabels)->Unit(benchmark::kMicrosecond);

// The same labels while they all animate: a new rectangle every frame, so every layout is made.
void BM_LayoutOfAScreenOfAnimatedLabels(benchmark::State& state) {
    engine::Runtime rt(benchSettings());
    std::vector<engine::TextBox> boxes = screenOfLabels();
    float sizes = 0;
    int frame = 0;
    for (auto _ : state) {
        const float grow = static_cast<float>(++frame % 1000) * 0.001f;  // up to 10 % larger, and again
        for (engine::TextBox b : boxes) {
            b.box = b.box * (1 + grow);
            b.maxSize *= 1 + grow;
            sizes += rt.textLayout().layout(b).size;
        }
    }
    benchmark::DoNotOptimize(sizes);
    state.counters["labels"] = static_cast<double>(boxes.size());
}
BENCHMARK(BM_LayoutOfAScreenOfAnimatedLabels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
