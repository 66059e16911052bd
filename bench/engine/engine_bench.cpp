// Runtime benchmarks: one frame of a busy screen, and making and freeing many objects.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/behaviour.h"
#include "engine/runtime.h"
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

}  // namespace

BENCHMARK_MAIN();
