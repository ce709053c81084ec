/*
 * Answers the engine as a device would, without making a sound: music is a three-state value, and
 * an effect is a number kept in m_voices from playEffect() until stopVoice() takes it out.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

namespace engine {

SilentAudioBackend::SilentAudioBackend() {
    m_voices.reserve(kVoicesReserved);
}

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
    // Only paused music resumes, so resuming after a stop does not start it again.
    if (m_music == MusicState::Paused) {
        m_music = MusicState::Playing;
    }
}

bool SilentAudioBackend::loadEffect(const std::string&, std::string&) {
    return true;
}

void SilentAudioBackend::unloadEffect(const std::string&) {}

int SilentAudioBackend::playEffect(const std::string&, bool, std::string&) {
    // Rising numbers keep the list sorted for the binary searches: with 0, 1, 2 and 1 stopped, the
    // next is 3, giving 0, 2, 3.
    int voice = m_nextVoice++;
    m_voices.push_back(voice);
    return voice;
}

bool SilentAudioBackend::isVoicePlaying(int voice) const {
    return std::binary_search(m_voices.begin(), m_voices.end(), voice);
}

void SilentAudioBackend::stopVoice(int voice) {
    auto found = std::lower_bound(m_voices.begin(), m_voices.end(), voice);
    // lower_bound gives the first voice not below this one, so without the comparison stopping a
    // voice twice would erase a later one.
    if (found != m_voices.end() && *found == voice) {
        m_voices.erase(found);
    }
}

} // namespace engine
