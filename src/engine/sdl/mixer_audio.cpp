/*
 * Plays music and effects through SDL2_mixer. Open starts the audio subsystem, the decoders and
 * the device in that order, and the destructor closes them in reverse after stopping playback and
 * freeing the loaded sounds. MusicFor and ChunkFor load a path on first use and keep the result,
 * null included. playing_ and playingFound_ hold what was asked for and whether it started, from
 * which IsMusicPlaying answers.
 */
#include "engine/sdl/mixer_audio.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace engine::sdl {

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        // No object exists yet to clean up in its destructor, so the steps already taken are
        // undone here.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(16);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback stops first because a channel may still be reading a chunk about to be freed; the
    // freeing comes before the device closes.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [path, m] : music_) {
        if (m) Mix_FreeMusic(m);
    }
    for (auto& [path, c] : chunks_) {
        if (c) Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::ReportMissing(const SoundFile& file, const char* why) {
    // insert reports true only for a name not yet in the set, which limits the log to one line per
    // name.
    if (missing_.insert(file.name).second) LogWarn("sound '{}' {}; it plays nothing", file.name, why);
}

Mix_Music* MixerAudioBackend::MusicFor(const SoundFile& file) {
    if (file.path.empty()) {
        ReportMissing(file, "not found");
        return nullptr;
    }
    auto it = music_.find(file.path);
    if (it == music_.end()) it = music_.emplace(file.path, Mix_LoadMUS(file.path.c_str())).first;
    if (!it->second) ReportMissing(file, "cannot be decoded");
    return it->second;
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const SoundFile& file) {
    if (file.path.empty()) {
        ReportMissing(file, "not found");
        return nullptr;
    }
    auto it = chunks_.find(file.path);
    if (it == chunks_.end()) {
        // the stream is closed here: the mixer's own loader loses it on files that do not decode
        SDL_RWops* rw = SDL_RWFromFile(file.path.c_str(), "rb");
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        it = chunks_.emplace(file.path, chunk).first;
    }
    if (!it->second) ReportMissing(file, "cannot be decoded");
    return it->second;
}

void MixerAudioBackend::PreloadMusic(const SoundFile& file) { MusicFor(file); }

void MixerAudioBackend::PlayMusic(const SoundFile& file, bool loop) {
    Mix_HaltMusic();
    playing_ = file.name;
    Mix_Music* m = MusicFor(file);
    // Mix_PlayMusic takes the number of plays: -1 repeats without end, 1 plays once.
    playingFound_ = m && Mix_PlayMusic(m, loop ? -1 : 1) == 0;
}

void MixerAudioBackend::StopMusic() {
    Mix_HaltMusic();
    playing_.clear();
    playingFound_ = false;
}

bool MixerAudioBackend::IsMusicPlaying() const {
    if (playing_.empty()) return false;
    // A track that could not start counts as playing until StopMusic or another PlayMusic; one
    // that started follows the mixer.
    return !playingFound_ || Mix_PlayingMusic() != 0;
}

void MixerAudioBackend::SetMusicVolume(float volume) {
    // Volume 0.5 becomes 64 of the mixer's 128.
    Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

unsigned MixerAudioBackend::PlayEffect(const SoundFile& file, bool loop) {
    // Here the count is of repeats, so 0 plays once. Channel -1 takes a free channel; with none
    // free the effect is dropped, and the caller still gets a number.
    if (Mix_Chunk* c = ChunkFor(file)) Mix_PlayChannel(-1, c, loop ? -1 : 0);
    return nextEffect_++;
}

void MixerAudioBackend::StopAllEffects() { Mix_HaltChannel(-1); }

}  // namespace engine::sdl
