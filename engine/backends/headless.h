// The headless backend: no window, no sound, a fixed virtual frame. Input comes from the driver
// (or a test) calling the runtime directly; sounds are only recorded.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/backend.h"

namespace engine {

// Keeps, per source, what it was told to play; a clip counts as playing for its length when
// <sounds>/<clip>.wav has a readable header (looping clips until stopped), else for the frame
// it started in.
class HeadlessAudio : public AudioDevice {
public:
    explicit HeadlessAudio(std::filesystem::path sounds) : sounds_(std::move(sounds)) {}
    void play(std::uint64_t source, const std::string& clip, float volume, bool loop) override;
    void stop(std::uint64_t source) override;
    void setVolume(std::uint64_t source, float volume) override;
    bool playing(std::uint64_t source) const override;
    void advance(double dt) override { now_ += dt; }

private:
    double lengthOf(const std::string& clip);
    struct Playing {
        std::string clip;
        double until;
        bool loop;
        float volume;
    };
    std::filesystem::path sounds_;
    std::map<std::uint64_t, Playing> sources_;
    std::map<std::string, double> lengths_;
    double now_ = 0;
};

class HeadlessBackend : public Backend {
public:
    HeadlessBackend(double frameSeconds, std::filesystem::path sounds)
        : frame_(frameSeconds), audio_(std::move(sounds)) {}
    bool headless() const override { return true; }
    bool pumpEvents(Runtime&) override { return true; }
    double frameDuration() override { return frame_; }
    void present(Runtime&) override {}
    AudioDevice& audio() override { return audio_; }
    std::string screenshot(Runtime&, const std::string&) override { return "screenshots need --window"; }

private:
    double frame_;
    HeadlessAudio audio_;
};

// Length in seconds of a PCM WAV file from its header, or 0 when it cannot be read.
double wavSeconds(const std::filesystem::path& file);

}  // namespace engine
