// Sound sources: each plays one clip at a time; playing a clip cuts what the source was
// playing. Clips are named after files of the sounds folder, Settings::soundsDir (<name>.wav or
// <name>.ogg; the build makes them into build/sounds/, found as share/sondeo/sounds beside the
// program). The headless backend plays nothing but
// records what was started (the driver's `sound NAME`).
#pragma once

#include <cstdint>
#include <string>

#include "engine/object.h"

namespace engine {

class SoundSource : public Component {
public:
    SoundSource();
    std::string clip;
    float volume = 1;  // 0..1; changes reach a playing clip on the next frame
    bool loop = false;
    bool playOnStart = false;  // plays `clip` on the object's first frame

    // Plays `clip` from its start (not on an inactive object: logged instead).
    void play();
    // Puts a clip on the source and plays it from its start.
    void play(std::string newClip);
    void stop();
    bool isPlaying() const;
    // The clip started last on this source ("" if none) and when (a number that grows).
    const std::string& lastStarted() const { return lastStarted_; }
    std::uint64_t lastStartOrder() const { return lastOrder_; }
    std::uint64_t id() const { return id_; }

    void tick(float dt) override;
    bool ticks() const override { return true; }
    void onDeactivate() override;
    ~SoundSource() override;

private:
    std::uint64_t id_;
    std::string lastStarted_;
    std::uint64_t lastOrder_ = 0;
    float sentVolume_ = -1;
    bool checkedStart_ = false;
};

}  // namespace engine
