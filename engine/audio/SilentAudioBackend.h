// The backend used when there is no audio device (headless runs, CI): it plays nothing but keeps track of
// what would be sounding, so the engine answers the same questions it does with a device.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <set>

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "silent"; }

    bool loadMusic(const std::string& path, std::string& error) override;
    bool playMusic(const std::string& path, bool loop, std::string& error) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override {}
    bool isMusicPlaying() const override { return m_music == MusicState::Playing; }
    void setMusicVolume(float) override {}

    bool loadEffect(const std::string& path, std::string& error) override;
    void unloadEffect(const std::string& path) override;
    int playEffect(const std::string& path, bool loop, std::string& error) override;
    bool isVoicePlaying(int voice) const override { return m_voices.count(voice) != 0; }
    void stopVoice(int voice) override { m_voices.erase(voice); }
    void pauseVoice(int) override {}
    void resumeVoice(int) override {}
    void setEffectsVolume(float) override {}

private:
    enum class MusicState { Stopped, Playing, Paused };

    MusicState m_music = MusicState::Stopped;
    // Voices are never reused here: with no clock, nothing ever ends by itself.
    int m_nextVoice = 0;
    std::set<int> m_voices;
};

} // namespace engine
