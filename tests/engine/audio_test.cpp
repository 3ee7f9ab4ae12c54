/*
 * Tests the shared AudioEngine through a null backend that records what the engine asks of it. The
 * fixture points FileUtils at two temporary folders, each test drives the engine, and the checks
 * read back the recorded call texts, files and volume. The engine and FileUtils outlive a single
 * test, so every test begins with new roots and its own request for a null backend.
 */
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "support/temp_dir.h"

namespace {

using engine::AudioEngine;
using test_support::TempDir;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::Shared().Reset({res.Path(), data.Path()}); }
    void TearDown() override { audio.UseNullBackend(); }

    TempDir res;
    TempDir data;
    AudioEngine& audio = AudioEngine::Shared();
    // Initialised through audio, so it must stay declared after it: members are set in declaration
    // order, and all of them before SetUp runs.
    engine::NullAudioBackend& rec = audio.UseNullBackend();
};

TEST_F(AudioTest, StartingMusicStopsThePreviousTrack) {
    audio.PlayBackgroundMusic("res/sounds/login.mp3", true);
    audio.PlayBackgroundMusic("res/sounds/main.mp3", true);
    // The old track's stop has to come between the two plays, or both tracks would be on at once.
    EXPECT_EQ(rec.Calls(), (std::vector<std::string>{"playMusic res/sounds/login.mp3 loop",
                                                     "stopMusic res/sounds/login.mp3",
                                                     "playMusic res/sounds/main.mp3 loop"}));
    EXPECT_EQ(rec.Music(), "res/sounds/main.mp3");
}

TEST_F(AudioTest, MusicIsNotPlayingAfterStop) {
    EXPECT_FALSE(audio.IsBackgroundMusicPlaying());
    audio.PlayBackgroundMusic("res/sounds/login.mp3", false);
    EXPECT_TRUE(audio.IsBackgroundMusicPlaying());
    audio.StopBackgroundMusic();
    EXPECT_FALSE(audio.IsBackgroundMusicPlaying());
    audio.StopBackgroundMusic();  // nothing playing: the backend is not asked again
    EXPECT_EQ(rec.Calls().back(), "stopMusic res/sounds/login.mp3");
    EXPECT_EQ(rec.Calls().size(), 2u);
}

TEST_F(AudioTest, EffectsGetIdsAndLoopingOnesRunUntilStopped) {
    unsigned once = audio.PlayEffect("res/sounds/click.mp3", false);
    unsigned loop = audio.PlayEffect("voice/hero.mp3", true);
    EXPECT_GT(once, 0u);
    EXPECT_NE(once, loop);
    // The one-shot effect gets an id too but is not tracked as looping. Id 0 is kept for refused
    // names.
    EXPECT_EQ(rec.LoopingEffects(), std::set<unsigned>{loop});
    audio.StopAllEffects();
    EXPECT_TRUE(rec.LoopingEffects().empty());
    EXPECT_EQ(rec.Calls(), (std::vector<std::string>{"playEffect res/sounds/click.mp3 once",
                                                     "playEffect voice/hero.mp3 loop", "stopAllEffects"}));
}

TEST_F(AudioTest, BackendIsGivenTheFileTheNameResolvesTo) {
    auto file = res.Write("res/sounds/login.mp3", "ID3");
    audio.PreloadBackgroundMusic("res/sounds/login.mp3");
    // A file that does not exist still reaches the backend, with an empty path, whereas a refused
    // name never gets that far.
    audio.PlayEffect("res/sounds/absent.mp3", false);
    ASSERT_EQ(rec.Files().size(), 2u);
    EXPECT_EQ(rec.Files()[0].path, file.string());
    EXPECT_EQ(rec.Files()[1].path, "");
}

TEST_F(AudioTest, NamesThatCouldLeaveTheResourceFoldersPlayNothing) {
    engine::LogCapture log;
    // An empty name, an absolute path and one with parent steps. The last would reduce to x.mp3,
    // since its two steps cancel res and sounds, yet it is refused as well.
    for (const char* name : {"", "/etc/passwd", "res/sounds/../../x.mp3"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(audio.PlayEffect(name, false), 0u);
        audio.PlayBackgroundMusic(name, true);
    }
    EXPECT_TRUE(rec.Calls().empty());
    EXPECT_FALSE(audio.IsBackgroundMusicPlaying());
    EXPECT_TRUE(log.Contains("sound '/etc/passwd' refused"));
}

TEST_F(AudioTest, VolumeIsClampedToTheUnitRange) {
    audio.SetBackgroundMusicVolume(1.5f);
    EXPECT_EQ(rec.MusicVolume(), 1.0f);
    audio.SetBackgroundMusicVolume(-2.0f);
    EXPECT_EQ(rec.MusicVolume(), 0.0f);
    audio.SetBackgroundMusicVolume(0.25f);
    EXPECT_EQ(rec.Calls().back(), "musicVolume 0.25");
}

}  // namespace
