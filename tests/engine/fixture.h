// A headless runtime in a throw-away data folder, and helpers shared by the runtime tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/runtime.h"

namespace testing_engine {

inline std::filesystem::path freshDir(const std::string& prefix = "sondeo-test-") {
    auto dir = std::filesystem::temp_directory_path() / (prefix + engine::osRandomHex(6));
    std::filesystem::create_directories(dir);
    return dir;
}

// A headless runtime's settings with its data, assets and sounds under `d`.
inline engine::Settings headlessSettings(const std::filesystem::path& d, std::uint64_t seed = 1) {
    engine::Settings s;
    s.dataDir = d / "data";
    s.assetsDir = d / "assets";
    s.soundsDir = d / "sounds";
    s.seed = seed;
    return s;
}

// Lines of the debug log that contain `part`.
inline int logCount(const std::string& part) {
    auto lines = engine::DebugLog::instance().lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest() : dir(freshDir()), rt(headlessSettings(dir)) { engine::DebugLog::instance().clear(); }
    ~RuntimeTest() override { std::filesystem::remove_all(dir); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.runFrame();
    }
    engine::Scene& scene() { return rt.scene(); }

    std::filesystem::path dir;
    std::vector<std::string> journal;  // outlives the runtime: behaviours write to it on the way out
    engine::Runtime rt;
};

// A behaviour that writes what happens to it into a shared journal.
class Recorder : public engine::Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label = "r";
    void registerOperations(engine::Operations& ops) override {
        ops.add("ping", &Recorder::ping);
        ops.add("say", &Recorder::say);
    }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDestroy() override { note("destroy"); }
    void ping() { note("ping"); }
    void say(std::string what) { note("say " + what); }
    void note(const std::string& s) {
        if (journal) journal->push_back(label + ":" + s);
    }
};

}  // namespace testing_engine
