/*
 * Checks which calls the sound manager sends to the audio engine and which mute flags it keeps,
 * using a null backend that records calls as text. The tests start a manager, drive it and compare
 * the recorded list exactly, so an extra stop fails as surely as a missing play. The settings
 * store and the audio engine are shared objects that outlive a manager, so the fixture resets both
 * around a test. A restart is imitated by dropping the store and building another manager over the
 * same data folder.
 */
#include "game/media/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/script_error.h"
#include "engine/settings_store.h"
#include "support/temp_dir.h"

namespace {

using Calls = std::vector<std::string>;

class SoundMgrTest : public ::testing::Test {
protected:
    // The search paths are set before the store is dropped, so a store opened later looks in this
    // test's own folders.
    void SetUp() override {
        engine::FileUtils::Shared().Reset({res_.Path(), data_.Path()});
        engine::SettingsStore::ResetShared();
        audio_ = &engine::AudioEngine::Shared().UseNullBackend();
    }
    void TearDown() override {
        engine::SettingsStore::ResetShared();
        engine::AudioEngine::Shared().UseNullBackend();
    }

    // A client start: the flags are read from the settings file as it is on disk now.
    std::unique_ptr<SoundMgr> Start() {
        engine::SettingsStore::ResetShared();
        auto sound = std::make_unique<SoundMgr>();
        sound->Init();
        // Init has already recorded its preload on the old backend, so audio_ must be taken again;
        // the compared lists then begin with the test's own first call.
        audio_ = &engine::AudioEngine::Shared().UseNullBackend();  // the preload is checked on its own
        return sound;
    }
    // Flushed because Start drops the shared store and reads the file again; flags left only in
    // memory would be lost.
    void StoreFlags(bool music, bool effect) {
        auto& settings = engine::SettingsStore::Shared();
        settings.SetBool("muteBgMusic", music);
        settings.SetBool("muteEffect", effect);
        ASSERT_TRUE(settings.Flush());
    }

    test_support::TempDir res_;
    test_support::TempDir data_;
    engine::NullAudioBackend* audio_ = nullptr;
};

// Builds the manager by hand, since Start would replace the very backend that recorded the
// preload.
TEST_F(SoundMgrTest, InitPreloadsTheMainSceneMusic) {
    engine::SettingsStore::ResetShared();
    SoundMgr sound;
    EXPECT_EQ(sound.Init(), &sound);
    EXPECT_EQ(audio_->Calls(), Calls{"preloadMusic res/sounds/music_main.mp3"});
    EXPECT_EQ(sound.GetCurrentBgMusicId(), "");
}

TEST_F(SoundMgrTest, MutedMusicNeverStartsAndUnmutingPlaysNothingWhenNoTrackWasStarted) {
    StoreFlags(true, false);
    auto sound = Start();
    EXPECT_TRUE(sound->IsBackgroundMute());
    sound->PlayBackgroundMusic(SoundMgr::MUSIC_LOGIN_BG);
    EXPECT_TRUE(audio_->Calls().empty());
    EXPECT_EQ(sound->GetCurrentBgMusicId(), "") << "a muted request is not remembered";

    sound->SetBackgroundMusicMute(false);
    EXPECT_FALSE(audio_->IsMusicPlaying());
    sound->PlayBackgroundMusic(SoundMgr::MUSIC_MAIN_BG);
    EXPECT_EQ(audio_->Music(), "res/sounds/music_main.mp3");
}

TEST_F(SoundMgrTest, UnmutingReplaysTheTrackThatPlayedFromItsBeginning) {
    auto sound = Start();
    sound->PlayBackgroundMusic(SoundMgr::MUSIC_LOGIN_BG);
    sound->SetBackgroundMusicMute(true);
    sound->PlayBackgroundMusic(SoundMgr::MUSIC_BATTLE_BG);  // a fight entered while muted
    // The muted request for the battle track left the login track current, so that is the one
    // unmuting starts.
    EXPECT_EQ(sound->GetCurrentBgMusicId(), SoundMgr::MUSIC_LOGIN_BG);
    sound->SetBackgroundMusicMute(false);
    EXPECT_EQ(audio_->Calls(), (Calls{"playMusic res/sounds/music_login.mp3 loop", "stopMusic res/sounds/music_login.mp3",
                                      "playMusic res/sounds/music_login.mp3 loop"}));
}

TEST_F(SoundMgrTest, TheSameTrackIsNotRestartedButIsAfterAStop) {
    auto sound = Start();
    sound->PlayBackgroundMusic(SoundMgr::MUSIC_COPY_BG);
    sound->PlayBackgroundMusic(SoundMgr::MUSIC_COPY_BG);
    EXPECT_EQ(audio_->Calls(), Calls{"playMusic res/sounds/music_fuben.mp3 loop"});

    sound->StopBackgroundMusic();
    EXPECT_EQ(sound->GetCurrentBgMusicId(), SoundMgr::MUSIC_COPY_BG) << "a stop keeps the current id";
    // The id is still the current one, yet it must play: a check on the id alone would wrongly
    // skip it.
    sound->PlayBackgroundMusic(sound->GetCurrentBgMusicId());
    EXPECT_EQ(audio_->Calls().back(), "playMusic res/sounds/music_fuben.mp3 loop");
    EXPECT_EQ(audio_->Calls().size(), 3u);
}

TEST_F(SoundMgrTest, SwitchingTracksStopsTheOldOneAndTheEmptyIdOnlyStops) {
    auto sound = Start();
    sound->PlayBackgroundMusic(SoundMgr::MUSIC_MAIN_BG);
    sound->PlayBackgroundMusic(SoundMgr::MUSIC_BATTLE_BOSS, false);
    // Stops the boss track without starting another and empties the current id, which leaves the
    // later unmute with nothing to replay.
    sound->PlayBackgroundMusic("");
    EXPECT_EQ(audio_->Calls(),
              (Calls{"playMusic res/sounds/music_main.mp3 loop", "stopMusic res/sounds/music_main.mp3",
                     "playMusic res/sounds/music_boss.mp3 once", "stopMusic res/sounds/music_boss.mp3"}));
    EXPECT_EQ(sound->GetCurrentBgMusicId(), "");
    sound->SetBackgroundMusicMute(true);
    sound->SetBackgroundMusicMute(false);
    EXPECT_FALSE(audio_->IsMusicPlaying()) << "the previous track is now no track";
}

TEST_F(SoundMgrTest, FlagsAreFlushedAtOnceAndSurviveARestart) {
    {
        auto sound = Start();
        sound->SetBackgroundMusicMute(true);
        sound->SetEffectMute(true);
    }
    auto onDisk = engine::ParseJson(data_.Read("settings.json").value_or(""));
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_EQ(engine::GetBool(*onDisk, "muteBgMusic"), true);
    EXPECT_EQ(engine::GetBool(*onDisk, "muteEffect"), true);

    auto restarted = Start();
    EXPECT_TRUE(restarted->IsBackgroundMute());
    EXPECT_TRUE(restarted->IsEffectMute());
    // The next Start reads the disk afresh, so it sees false only if this call reached the file
    // and not just the shared store.
    restarted->SetEffectMute(false);
    EXPECT_FALSE(Start()->IsEffectMute());
}

TEST_F(SoundMgrTest, EffectsPlayOnceFromTheSoundFolderAndNotWhileMuted) {
    auto sound = Start();
    sound->Play(SoundMgr::EFFECT_CLICK);
    sound->Play("voice/hero_12.mp3");
    sound->Play(SoundMgr::EFFECT_SPIN_PLAY, true);
    sound->SetEffectMute(true);
    sound->Play(SoundMgr::EFFECT_BTN_CLICK);
    // Adds the second stopAllEffects; the first came from muting, and the click asked for in
    // between left no call.
    sound->StopAllEffects();
    sound->SetEffectMute(false);
    EXPECT_EQ(audio_->Calls(), (Calls{"playEffect res/sounds/tab_click.mp3 once", "playEffect res/sounds/voice/hero_12.mp3 once",
                                      "playEffect res/sounds/table_turn.mp3 loop", "stopAllEffects", "stopAllEffects"}))
        << "muting stops the effects; unmuting starts nothing";
}

TEST_F(SoundMgrTest, AMissingEffectIdIsReportedAndPlaysNothing) {
    auto sound = Start();
    engine::LogCapture log;
    sound->Play("");
    EXPECT_TRUE(log.Contains("ID nil!!"));
    EXPECT_TRUE(audio_->Calls().empty());
}

TEST_F(SoundMgrTest, AMissingMuteFlagRaisesAndChangesNothing) {
    struct Case {
        const char* name;
        void (SoundMgr::*setter)(std::optional<bool>);
        const char* message;
    };
    const Case cases[] = {
        {"music", &SoundMgr::SetBackgroundMusicMute, "[SetBackgroundMusicMute] parameter should not be nil!"},
        {"effect", &SoundMgr::SetEffectMute, "[SetEffectMute] parameter should not be nil!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sound = Start();
        sound->PlayBackgroundMusic(SoundMgr::MUSIC_LOGIN_BG);
        try {
            ((*sound).*c.setter)(std::nullopt);
            // Reached only when the setter returns normally. It does not end the test, so the
            // state checks below run in either case.
            ADD_FAILURE() << "no error raised";
        } catch (const engine::ScriptError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_FALSE(sound->IsBackgroundMute());
        EXPECT_FALSE(sound->IsEffectMute());
        // Only the login play is there and no settings file exists: the error comes before the
        // music is touched or a flag stored. Both cases share data_, so a file written by the
        // first would fail the second too.
        EXPECT_EQ(audio_->Calls(), Calls{"playMusic res/sounds/music_login.mp3 loop"});
        EXPECT_FALSE(data_.Read("settings.json").has_value());
    }
}

TEST_F(SoundMgrTest, VolumeGoesToTheAudioEngine) {
    auto sound = Start();
    sound->SetBackgroundMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(audio_->MusicVolume(), 0.25f);
}

}  // namespace
