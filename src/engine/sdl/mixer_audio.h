#pragma once
// The sound backend of the windowed program, on SDL2_mixer: one music track (looping or once,
// stop, volume) and effects on free channels. A sound whose file is missing or unreadable is
// logged once by name and plays nothing; music asked for counts as playing until stopped or,
// when it was found, until it ends.
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio.h"

namespace engine::sdl {

class MixerAudioBackend : public AudioBackend {
public:
    // Opens the audio device; nothing, with the reason in `error`, when there is none.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
    ~MixerAudioBackend() override;

    void PreloadMusic(const SoundFile& file) override;
    void PlayMusic(const SoundFile& file, bool loop) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    void SetMusicVolume(float volume) override;
    unsigned PlayEffect(const SoundFile& file, bool loop) override;
    void StopAllEffects() override;

    // Names reported missing so far (each once).
    const std::set<std::string>& MissingReported() const { return missing_; }

private:
    MixerAudioBackend() = default;
    Mix_Music* MusicFor(const SoundFile& file);
    Mix_Chunk* ChunkFor(const SoundFile& file);
    void ReportMissing(const SoundFile& file, const char* why);

    std::map<std::string, Mix_Music*> music_;   // by path; null for files that do not decode
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> missing_;
    std::string playing_;          // the track asked for, until stopped
    bool playingFound_ = false;    // whether it is really playing (it may end)
    unsigned nextEffect_ = 1;
};

}  // namespace engine::sdl
