/*
 * Passes sound requests by name to a replaceable backend, after Resolve has checked the name and
 * looked up its file. AudioEngine keeps no playing state of its own: whether music plays is asked
 * of the backend each time. It starts with the recording backend, so calls work before another is
 * installed.
 */
#include "engine/audio.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine {

void NullAudioBackend::PreloadMusic(const SoundFile& file) {
    files_.push_back(file);
    calls_.push_back("preloadMusic " + file.name);
}

void NullAudioBackend::PlayMusic(const SoundFile& file, bool loop) {
    music_ = file.name;
    files_.push_back(file);
    calls_.push_back("playMusic " + file.name + (loop ? " loop" : " once"));
}

void NullAudioBackend::StopMusic() {
    // The line is recorded before the name is cleared, as it names the track being stopped.
    calls_.push_back("stopMusic " + music_);
    music_.clear();
}

void NullAudioBackend::SetMusicVolume(float volume) {
    volume_ = volume;
    calls_.push_back(fmt::format("musicVolume {:g}", volume));
}

unsigned NullAudioBackend::PlayEffect(const SoundFile& file, bool loop) {
    // Ids count up from 1, which leaves 0 free to mean a refused name in AudioEngine::PlayEffect.
    unsigned id = nextEffect_++;
    if (loop) looping_.insert(id);
    files_.push_back(file);
    calls_.push_back("playEffect " + file.name + (loop ? " loop" : " once"));
    return id;
}

void NullAudioBackend::StopAllEffects() {
    looping_.clear();
    calls_.push_back("stopAllEffects");
}

AudioEngine& AudioEngine::Shared() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<NullAudioBackend>()) {}

void AudioEngine::SetBackend(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }

NullAudioBackend& AudioEngine::UseNullBackend() {
    auto backend = std::make_unique<NullAudioBackend>();
    // Taken before the move empties the pointer. The reference holds only until another backend is
    // installed.
    NullAudioBackend& ref = *backend;
    backend_ = std::move(backend);
    return ref;
}

// A refused name gives nullopt and never reaches the backend. A permitted name without a file
// still gives a SoundFile, with an empty path, so the backend must cope with that.
std::optional<SoundFile> AudioEngine::Resolve(std::string_view name) {
    if (!IsContainedName(name)) {
        LogWarn("sound '{}' refused: not a name inside the resource folders", name);
        return std::nullopt;
    }
    auto path = FileUtils::Shared().FullPathForFilename(name);
    if (!path) LogDebug("sound '{}' has no file", name);
    return SoundFile{std::string(name), path.value_or("")};
}

void AudioEngine::PreloadBackgroundMusic(std::string_view name) {
    if (auto file = Resolve(name)) backend_->PreloadMusic(*file);
}

void AudioEngine::PlayBackgroundMusic(std::string_view name, bool loop) {
    auto file = Resolve(name);
    if (!file) return;
    // Asking first keeps a stop with no track out of the backend's calls.
    if (backend_->IsMusicPlaying()) backend_->StopMusic();
    backend_->PlayMusic(*file, loop);
}

void AudioEngine::StopBackgroundMusic() {
    if (backend_->IsMusicPlaying()) backend_->StopMusic();
}

bool AudioEngine::IsBackgroundMusicPlaying() const { return backend_->IsMusicPlaying(); }

void AudioEngine::SetBackgroundMusicVolume(float volume) { backend_->SetMusicVolume(std::clamp(volume, 0.0f, 1.0f)); }

unsigned AudioEngine::PlayEffect(std::string_view name, bool loop) {
    auto file = Resolve(name);
    return file ? backend_->PlayEffect(*file, loop) : 0;
}

void AudioEngine::StopAllEffects() { backend_->StopAllEffects(); }

}  // namespace engine
