// The SDL2_mixer sound backend on SDL's dummy audio driver.
#include <cstdint>
#include <fstream>

#include "engine/log.h"
#include "engine/sdl/mixer_audio.h"
#include "sdl/sdl_fixture.h"
#include "support/temp_dir.h"

namespace sdl_test {
namespace {

// A second of silence as a 16-bit mono WAV file.
void WriteSilence(const std::filesystem::path& path) {
    // One second of 16-bit mono is 22050 samples of 2 bytes each, so bytes is 44100.
    const std::uint32_t rate = 22050, bytes = rate * 2;
    std::ofstream out(path, std::ios::binary);
    // Both helpers copy the integer as it lies in memory, while WAV fields are little-endian, so
    // the header comes out right on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte preamble: the 44-byte header less 8 is 36, giving
    // 44136 here.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is plain PCM, followed by one channel, the sample rate, the bytes per second, 2
    // bytes per sample frame and 16 bits per sample.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    std::string zeros(bytes, '\0');
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

class MixerAudio : public ::testing::Test {
protected:
    void SetUp() override {
        // The headless drivers must be chosen before Open, which would otherwise look for a real
        // sound device. A failed Open ends the test before its body uses mixer_.
        UseHeadlessDrivers();
        std::string error;
        mixer_ = engine::sdl::MixerAudioBackend::Open(error);
        ASSERT_TRUE(mixer_) << error;
    }
    std::unique_ptr<engine::sdl::MixerAudioBackend> mixer_;
};

TEST_F(MixerAudio, MusicLoopsStopsAndTakesItsVolume) {
    test_support::TempDir dir;
    WriteSilence(dir / "calm.wav");
    const engine::SoundFile calm{"res/sounds/calm.wav", (dir / "calm.wav").string()};
    mixer_->PlayMusic(calm, true);
    EXPECT_TRUE(mixer_->IsMusicPlaying());
    mixer_->SetMusicVolume(0.5f);
    // Passing -1 asks SDL_mixer for the current volume without changing it. Half of MIX_MAX_VOLUME
    // (128) is 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    mixer_->SetMusicVolume(7);  // clamped
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    mixer_->StopMusic();
    EXPECT_FALSE(mixer_->IsMusicPlaying());
    EXPECT_GT(mixer_->PlayEffect(calm, false), 0u);
    mixer_->StopAllEffects();
    EXPECT_TRUE(mixer_->MissingReported().empty());
}

TEST_F(MixerAudio, AMissingFileIsLoggedOnceAndStillCountsAsPlayingMusic) {
    engine::LogCapture log;
    const engine::SoundFile missing{"res/sounds/none.mp3", ""};
    mixer_->PlayMusic(missing, true);
    mixer_->PlayMusic(missing, true);
    const unsigned a = mixer_->PlayEffect(missing, false);
    const unsigned b = mixer_->PlayEffect(missing, false);
    EXPECT_TRUE(mixer_->IsMusicPlaying());
    EXPECT_GT(a, 0u);
    EXPECT_NE(a, b);
    int lines = 0;
    // Each matching line adds 1, so the four play requests above must leave a single line between
    // them, music and effects together.
    for (const auto& line : log.Lines()) lines += line.text.find("res/sounds/none.mp3") != std::string::npos;
    EXPECT_EQ(lines, 1);
    mixer_->StopMusic();
    EXPECT_FALSE(mixer_->IsMusicPlaying());
}

TEST_F(MixerAudio, AFileThatDoesNotDecodeIsReportedOnce) {
    test_support::TempDir dir;
    dir.Write("bad.ogg", "not a sound");
    const engine::SoundFile bad{"res/sounds/bad.ogg", (dir / "bad.ogg").string()};
    mixer_->PlayEffect(bad, false);
    mixer_->PlayEffect(bad, false);
    mixer_->PreloadMusic(bad);
    // Two effect plays and a music preload of one file make one entry, so the report is shared by
    // both kinds of sound.
    EXPECT_EQ(mixer_->MissingReported().size(), 1u);
}

}  // namespace
}  // namespace sdl_test
