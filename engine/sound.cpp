/*
 * Turns a component's public fields into calls on the runtime's audio, keyed by a per-source id:
 * play() sends clip, volume and loop at once, while tick() handles the automatic start and
 * forwards later volume changes.
 */
#include "engine/sound.h"

#include <algorithm>

#include "engine/assets.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {
namespace {
std::uint64_t nextSourceId = 1;
// Shared by all sources, so start orders compare across them.
std::uint64_t startOrder = 0;
}  // namespace

SoundSource::SoundSource() : id_(nextSourceId++) {}

SoundSource::~SoundSource() = default;

void SoundSource::play() {
    // A play() before the first tick uses up the automatic start, even when nothing could be
    // played.
    checkedStart_ = true;
    if (clip.empty()) {
        debugLog("sound source on \"" + gameObject().name() + "\" has no clip");
        return;
    }
    if (!gameObject().activeInHierarchy()) {
        debugLog("sound source on \"" + gameObject().name() + "\" is inactive: \"" + clip + "\" not played");
        return;
    }
    lastStarted_ = clip;
    lastOrder_ = ++startOrder;
    sentVolume_ = std::clamp(volume, 0.0f, 1.0f);
    runtime().assets().sound(clip);  // one log line when the file is missing
    runtime().audio().play(id_, clip, sentVolume_, loop);
}

void SoundSource::play(std::string newClip) {
    clip = std::move(newClip);
    play();
}

void SoundSource::stop() { runtime().audio().stop(id_); }

bool SoundSource::isPlaying() const { return runtime().audio().playing(id_); }

void SoundSource::tick(float) {
    if (!checkedStart_) {
        checkedStart_ = true;
        if (playOnStart) play();
    }
    float v = std::clamp(volume, 0.0f, 1.0f);
    // Clamped values are compared: going from 1 to 1.5 sends nothing.
    if (v != sentVolume_) {
        sentVolume_ = v;
        runtime().audio().setVolume(id_, v);
    }
}

void SoundSource::onDeactivate() { runtime().audio().stop(id_); }

}  // namespace engine
