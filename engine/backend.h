// What a backend gives the runtime: input, frame time, drawing and sound. The headless one
// (backends/headless.h) draws nothing and steps a fixed virtual frame; the SDL one
// (backends/sdl.h) opens the window. Scripts never see a backend.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Runtime;

// Plays sound clips for sound sources, each source known by its id.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts `clip` from its beginning on a source, cutting what that source was playing.
    virtual void play(std::uint64_t source, const std::string& clip, float volume, bool loop) = 0;
    virtual void stop(std::uint64_t source) = 0;
    virtual void setVolume(std::uint64_t source, float volume) = 0;
    virtual bool playing(std::uint64_t source) const = 0;
    // Moves the device's clock on by one frame (the headless device keeps time this way).
    virtual void advance(double /*dt*/) {}
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool headless() const = 0;
    // Delivers pending input to the runtime; false when the player closed the window.
    virtual bool pumpEvents(Runtime& rt) = 0;
    // Duration of the frame about to run, in seconds.
    virtual double frameDuration() = 0;
    // Draws the scene (after the frame's work).
    virtual void present(Runtime& rt) = 0;
    virtual AudioDevice& audio() = 0;
    // Writes a PNG of the window; returns "" or the reason it could not.
    virtual std::string screenshot(Runtime& rt, const std::string& path) = 0;
};

}  // namespace engine
