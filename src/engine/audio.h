#pragma once
// Sound: one background music track at a time and any number of effects. AudioEngine is the
// process-wide front the game calls; it checks each name through the resource resolver (a name
// that could leave the resource folders plays nothing) and hands the backend the name with the
// file it resolved to. Backends: NullAudioBackend, which records every call for tests and the
// headless program, and the mixer backend of the windowed program.
//
// Which sounds are muted and whether a track restarts are the game's sound manager's business;
// the engine only plays, stops and reports whether music is playing.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SoundFile {
    std::string name;  // as the game gave it
    std::string path;  // the file found for it; empty when none was found
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void PreloadMusic(const SoundFile& file) = 0;
    virtual void PlayMusic(const SoundFile& file, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    // Returns an id above 0 for the started effect.
    virtual unsigned PlayEffect(const SoundFile& file, bool loop) = 0;
    virtual void StopAllEffects() = 0;
};

// Plays nothing and remembers everything: each call is one line of Calls(), such as
// "playMusic res/sounds/login.mp3 loop". Music counts as playing from its start to its stop,
// whether or not a file was found, since no data is ever decoded.
class NullAudioBackend : public AudioBackend {
public:
    void PreloadMusic(const SoundFile& file) override;
    void PlayMusic(const SoundFile& file, bool loop) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override { return !music_.empty(); }
    void SetMusicVolume(float volume) override;
    unsigned PlayEffect(const SoundFile& file, bool loop) override;
    void StopAllEffects() override;

    const std::vector<std::string>& Calls() const { return calls_; }
    // Every file handed to a preload or play, in call order.
    const std::vector<SoundFile>& Files() const { return files_; }
    const std::string& Music() const { return music_; }
    float MusicVolume() const { return volume_; }
    // Ids of the looping effects still running (one-shot effects end at once here).
    const std::set<unsigned>& LoopingEffects() const { return looping_; }

private:
    std::vector<std::string> calls_;
    std::vector<SoundFile> files_;
    std::string music_;
    float volume_ = 1.0f;
    unsigned nextEffect_ = 1;
    std::set<unsigned> looping_;
};

class AudioEngine {
public:
    static AudioEngine& Shared();

    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Installs a fresh recording backend and returns it (tests, headless program).
    NullAudioBackend& UseNullBackend();

    void PreloadBackgroundMusic(std::string_view name);
    // Stops the track that plays first: there is one music track at a time.
    void PlayBackgroundMusic(std::string_view name, bool loop);
    void StopBackgroundMusic();
    bool IsBackgroundMusicPlaying() const;
    // 0 silent .. 1 full; values outside are clamped.
    void SetBackgroundMusicVolume(float volume);
    // Returns the effect's id, or 0 when the name was refused.
    unsigned PlayEffect(std::string_view name, bool loop);
    void StopAllEffects();

private:
    AudioEngine();
    // Nothing for a refused name; otherwise the name with the file it resolves to, if any.
    static std::optional<SoundFile> Resolve(std::string_view name);

    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
