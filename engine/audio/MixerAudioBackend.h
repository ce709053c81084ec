// Sound through SDL2_mixer: one music stream and a pool of effect channels on the default audio device.
// Preloaded effects decode on a thread of their own; one played before its decode is done waits for it, and
// one played without a preload decodes then.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <SDL_mixer.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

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

    // Queues the decode and returns at once; a file that does not decode is reported when it is played.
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

    // A preload on its way: filled by the decoding thread, collected on the main thread.
    struct Decode {
        std::string path;
        Mix_Chunk* chunk = nullptr;
        std::string error;
        bool done = false;
    };
    void decodeLoop();
    static void decode(Decode& decode);
    // Waits for the preload of `path` if one is under way and keeps what it gave; false when none is.
    bool collect(const std::string& path, std::string& error);
    void stopDecoding();

    bool m_open = false;
    int m_voices = 0;
    int m_effectsVolume = MIX_MAX_VOLUME;
    std::string m_currentMusic;
    std::map<std::string, Mix_Music*> m_music;
    std::map<std::string, Mix_Chunk*> m_chunks;

    // Shared with the decoding thread, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<std::shared_ptr<Decode>> m_queue;
    std::map<std::string, std::shared_ptr<Decode>> m_decoding;
    bool m_stopping = false;
    std::thread m_decoder;
};

} // namespace engine
