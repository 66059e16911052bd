/*
 * Keeps the state of sounds without playing them. Starting a clip works out when it would end on a
 * clock that moves only with advance(), and asking whether it plays compares that clock with the
 * stored end. Lengths come from WAV headers and are kept per clip name, with 0 for a file that
 * gives none.
 */
#include "engine/backends/headless.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

double wavSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return 0;
    std::uint32_t byteRate = 0;
    // Walk the chunks; a bounded number so that a damaged file cannot keep us here.
    for (int i = 0; i < 64; ++i) {
        char head[8];
        if (!in.read(head, 8)) return 0;
        std::uint32_t size = static_cast<unsigned char>(head[4]) | static_cast<unsigned char>(head[5]) << 8 |
                             static_cast<unsigned char>(head[6]) << 16 |
                             static_cast<std::uint32_t>(static_cast<unsigned char>(head[7])) << 24;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            char fmt[16];
            if (size < 16 || !in.read(fmt, 16)) return 0;
            byteRate = static_cast<unsigned char>(fmt[8]) | static_cast<unsigned char>(fmt[9]) << 8 |
                       static_cast<unsigned char>(fmt[10]) << 16 |
                       static_cast<std::uint32_t>(static_cast<unsigned char>(fmt[11])) << 24;
            // The 16 bytes just read are taken off, and an odd chunk is followed by one padding
            // byte: size 18 skips 2 more, size 17 also 2.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(head, "data", 4) == 0) {
            // Data bytes over bytes per second: 88200 at 44100 a second give 2 s. A data chunk met
            // before "fmt " gives 0.
            return byteRate ? static_cast<double>(size) / byteRate : 0;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}

double HeadlessAudio::lengthOf(const std::string& clip) {
    if (auto it = lengths_.find(clip); it != lengths_.end()) return it->second;
    double len = 0;
    if (clip.find('/') == std::string::npos) len = wavSeconds(sounds_ / (clip + ".wav"));
    lengths_[clip] = len;
    return len;
}

void HeadlessAudio::play(std::uint64_t source, const std::string& clip, float volume, bool loop) {
    // Replaces the source's earlier entry. With length 0 the end equals now_, so the clip counts
    // as playing until the clock moves on.
    sources_[source] = Playing{clip, now_ + lengthOf(clip), loop, volume};
}

void HeadlessAudio::stop(std::uint64_t source) { sources_.erase(source); }

void HeadlessAudio::setVolume(std::uint64_t source, float volume) {
    if (auto it = sources_.find(source); it != sources_.end()) it->second.volume = volume;
}

bool HeadlessAudio::playing(std::uint64_t source) const {
    auto it = sources_.find(source);
    if (it == sources_.end()) return false;
    // Started this frame (now_ has not moved on yet) or still within its length.
    return it->second.loop || now_ < it->second.until || it->second.until == now_;
}

}  // namespace engine
