#include "engine/audio/SilentAudioBackend.h"

namespace engine {

// Without a decoder there is nothing to check beyond the file being there, which the engine already did.
bool SilentAudioBackend::loadMusic(const std::string&, std::string&) {
    return true;
}

bool SilentAudioBackend::playMusic(const std::string&, bool, std::string&) {
    m_music = MusicState::Playing;
    return true;
}

void SilentAudioBackend::stopMusic(bool) {
    m_music = MusicState::Stopped;
}

void SilentAudioBackend::pauseMusic() {
    if (m_music == MusicState::Playing) {
        m_music = MusicState::Paused;
    }
}

void SilentAudioBackend::resumeMusic() {
    if (m_music == MusicState::Paused) {
        m_music = MusicState::Playing;
    }
}

bool SilentAudioBackend::loadEffect(const std::string&, std::string&) {
    return true;
}

void SilentAudioBackend::unloadEffect(const std::string&) {}

int SilentAudioBackend::playEffect(const std::string&, bool, std::string&) {
    int voice = m_nextVoice++;
    m_voices.insert(voice);
    return voice;
}

} // namespace engine
