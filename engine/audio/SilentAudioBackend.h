// The backend used when there is no audio device (headless runs, CI): it plays nothing but keeps track of
// what would be sounding, so the engine answers the same questions it does with a device.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <vector>

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    SilentAudioBackend();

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
    bool isVoicePlaying(int voice) const override;
    void stopVoice(int voice) override;
    void pauseVoice(int) override {}
    void resumeVoice(int) override {}
    void setEffectsVolume(float) override {}

private:
    enum class MusicState { Stopped, Playing, Paused };
    // Room for this many voices sounding at once before the list grows.
    static constexpr size_t kVoicesReserved = 256;

    MusicState m_music = MusicState::Stopped;
    // Voices are never reused here: with no clock, nothing ever ends by itself.
    int m_nextVoice = 0;
    // Sorted, as voices are handed out in rising order; a flat list, so playing a sound allocates nothing.
    std::vector<int> m_voices;
};

} // namespace engine
