// Sound through SDL2_mixer: one music stream and a pool of effect channels on the default audio device.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <SDL_mixer.h>
#include <map>

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kOutputChannels = 2;
    // Samples per mixing pass: about 23 ms at 44.1 kHz, short enough for taps to sound at once.
    static constexpr int kChunkSamples = 1024;
    static constexpr int kInitialVoices = 32;
    // A frame full of collisions can ask for many effects at once; past this they are dropped.
    static constexpr int kMaxVoices = 256;

    MixerAudioBackend() = default;
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    // Opens the default device; false with the reason when there is none.
    bool open(std::string& error);

    const char* name() const override { return "sdl_mixer"; }

    bool loadMusic(const std::string& path, std::string& error) override;
    bool playMusic(const std::string& path, bool loop, std::string& error) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    bool loadEffect(const std::string& path, std::string& error) override;
    void unloadEffect(const std::string& path) override;
    int playEffect(const std::string& path, bool loop, std::string& error) override;
    bool isVoicePlaying(int voice) const override;
    void stopVoice(int voice) override;
    void pauseVoice(int voice) override;
    void resumeVoice(int voice) override;
    void setEffectsVolume(float volume) override;

private:
    static int toMixerVolume(float volume);
    Mix_Music* music(const std::string& path, std::string& error);
    Mix_Chunk* chunk(const std::string& path, std::string& error);
    void close();

    bool m_open = false;
    int m_voices = 0;
    int m_effectsVolume = MIX_MAX_VOLUME;
    std::string m_currentMusic;
    std::map<std::string, Mix_Music*> m_music;
    std::map<std::string, Mix_Chunk*> m_chunks;
};

} // namespace engine
