/*
 * Turns sound ids into file paths and hands them to the audio engine unless the matching mute flag
 * is set. For music it remembers two ids: one tells whether a request repeats the current track,
 * the other is what unmuting asks for. The mute setters store and flush the flag, then silence or
 * resume the sound.
 */
#include "game/media/sound_manager.h"

#include "engine/audio.h"
#include "engine/script_error.h"
#include "engine/settings_store.h"
#include "game/utils/debug_util.h"

SoundMgr* gSoundMgr = nullptr;

namespace {

std::string SoundPath(std::string_view id) { return std::string(SoundMgr::kSoundFolder).append(id); }

}  // namespace

SoundMgr::SoundMgr()
    : isBackgroundMute(engine::SettingsStore::Shared().GetBool(kMuteBgMusicKey)),
      isEffectMute(engine::SettingsStore::Shared().GetBool(kMuteEffectKey)) {}

SoundMgr* SoundMgr::Init() {
    audioEngine = &engine::AudioEngine::Shared();
    audioEngine->PreloadBackgroundMusic(SoundPath(MUSIC_MAIN_BG));
    return this;
}

// Before Init the process-wide engine is used all the same: a sound asked for early is not lost.
engine::AudioEngine& SoundMgr::Audio() { return audioEngine != nullptr ? *audioEngine : engine::AudioEngine::Shared(); }

void SoundMgr::Play(SoundId id, bool loop) {
    // Checked before the mute flag, so a missing id is reported even while effects are muted.
    if (id.empty()) {
        Debug::AssertStack(false, "ID nil!!");
        return;
    }
    if (isEffectMute) return;
    Audio().PlayEffect(SoundPath(id), loop);
}

void SoundMgr::PlayBackgroundMusic(SoundId id, bool loop) {
    // muted: the request is not remembered either, so unmuting brings back the track before it
    if (isBackgroundMute) return;
    // Asking for the track that is already playing leaves it running instead of jumping back to
    // its start.
    if (id == currentBgMusicId && Audio().IsBackgroundMusicPlaying()) return;
    Audio().StopBackgroundMusic();
    prePlayBackgroundMusicId = std::string(id);
    currentBgMusicId = std::string(id);
    // An empty id ends with the old track stopped and both ids empty, so a later unmute starts
    // nothing.
    if (!id.empty()) Audio().PlayBackgroundMusic(SoundPath(id), loop);
}

void SoundMgr::StopBackgroundMusic() { Audio().StopBackgroundMusic(); }

void SoundMgr::StopAllEffects() { Audio().StopAllEffects(); }

void SoundMgr::SetBackgroundMusicVolume(float volume) { Audio().SetBackgroundMusicVolume(volume); }

void SoundMgr::SetBackgroundMusicMute(std::optional<bool> mute) {
    if (!mute) throw engine::ScriptError("[SetBackgroundMusicMute] parameter should not be nil!");
    // Set before the branch below, because PlayBackgroundMusic returns at once while this flag is
    // true.
    isBackgroundMute = *mute;
    auto& settings = engine::SettingsStore::Shared();
    settings.SetBool(kMuteBgMusicKey, *mute);
    settings.Flush();
    if (*mute) {
        StopBackgroundMusic();
    } else {
        PlayBackgroundMusic(prePlayBackgroundMusicId, true);
    }
}

void SoundMgr::SetEffectMute(std::optional<bool> mute) {
    if (!mute) throw engine::ScriptError("[SetEffectMute] parameter should not be nil!");
    auto& settings = engine::SettingsStore::Shared();
    settings.SetBool(kMuteEffectKey, *mute);
    settings.Flush();
    isEffectMute = *mute;
    // Unmuting has no counterpart here: effects that were cut off are not remembered.
    if (*mute) StopAllEffects();
}
