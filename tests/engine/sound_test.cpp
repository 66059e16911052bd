// Sound sources, headless: a clip is read from the sounds folder and counts as playing for the
// length its file gives; the build's clips are where the runtime looks by default.
#include "engine/sound.h"

#include <cstdint>
#include <fstream>

#include "engine/backends/headless.h"
#include "fixture.h"

namespace {
using namespace testing_engine;

// A PCM WAV file of `seconds` of silence (8 kHz, 8 bits, mono).
void writeWav(const std::filesystem::path& file, double seconds) {
    const std::uint32_t rate = 8000;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    auto u32 = [](std::ofstream& o, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) o.put(static_cast<char>(v >> (8 * i) & 0xff));
    };
    auto u16 = [](std::ofstream& o, std::uint16_t v) {
        o.put(static_cast<char>(v & 0xff));
        o.put(static_cast<char>(v >> 8));
    };
    std::filesystem::create_directories(file.parent_path());
    std::ofstream o(file, std::ios::binary);
    o.write("RIFF", 4);
    u32(o, 36 + samples);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);     // PCM
    u16(o, 1);     // mono
    u32(o, rate);  // samples per second
    u32(o, rate);  // bytes per second
    u16(o, 1);     // bytes per sample
    u16(o, 8);     // bits per sample
    o.write("data", 4);
    u32(o, samples);
    for (std::uint32_t i = 0; i < samples; ++i) o.put(static_cast<char>(0x80));
}

class SoundTest : public RuntimeTest {};

TEST_F(SoundTest, AClipFromTheSoundsFolderPlaysForTheLengthOfItsFile) {
    writeWav(rt.settings().soundsDir / "campana.wav", 0.5);
    writeWav(rt.settings().assetsDir / "sounds" / "silbato.wav", 0.5);  // not the sounds folder
    auto& campana = scene().create("campana").add<engine::SoundSource>();
    auto& silbato = scene().create("silbato").add<engine::SoundSource>();
    frames(1);

    campana.play("campana");
    silbato.play("silbato");
    rt.runFor(0.4);
    EXPECT_TRUE(campana.isPlaying());
    EXPECT_FALSE(silbato.isPlaying()) << "a clip missing from the sounds folder plays for one frame only";
    EXPECT_EQ(logCount("missing sound \"campana\""), 0);
    EXPECT_EQ(logCount("missing sound \"silbato\""), 1);
    rt.runFor(0.2);
    EXPECT_FALSE(campana.isPlaying());
}

TEST(DefaultSoundsFolder, HoldsTheClipsTheBuildMakes) {
    for (const char* clip : {"boton", "acierto", "musica1", "voz_risa"})
        EXPECT_GT(engine::wavSeconds(engine::defaultSoundsDir() / (std::string(clip) + ".wav")), 0) << clip;
}

}  // namespace
