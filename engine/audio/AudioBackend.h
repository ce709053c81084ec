// What actually makes (or does not make) the sound behind the AudioEngine. The engine keeps the ids,
// volumes and log; a backend only loads, starts and stops.
#pragma once

#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;

    // Paths are full paths of existing files. Failures return false with a reason in `error`.
    virtual bool loadMusic(const std::string& path, std::string& error) = 0;
    // Plays the music last loaded for `path` (loading it if needed).
    virtual bool playMusic(const std::string& path, bool loop, std::string& error) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void rewindMusic() = 0;
    // Audible now: started, not paused, not stopped, not run out.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual bool loadEffect(const std::string& path, std::string& error) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    // Starts an effect and returns its voice (>= 0), or -1 with `error`.
    virtual int playEffect(const std::string& path, bool loop, std::string& error) = 0;
    // A voice is reused once its sound ends, so these take the voice with the sound the engine expects in it.
    virtual bool isVoicePlaying(int voice) const = 0;
    virtual void stopVoice(int voice) = 0;
    virtual void pauseVoice(int voice) = 0;
    virtual void resumeVoice(int voice) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

} // namespace engine
