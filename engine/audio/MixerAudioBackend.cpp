#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Mix_PlayMusic and Mix_PlayChannel count loops differently: music plays `n` times, a channel repeats `n`
// more times; -1 is forever for both.
constexpr int kMusicOnce = 1;
constexpr int kEffectOnce = 0;
constexpr int kForever = -1;
} // namespace

MixerAudioBackend::~MixerAudioBackend() {
    close();
}

bool MixerAudioBackend::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    // MP3 support is loaded on demand by the mixer; a missing decoder shows up as a load error later.
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSamples) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_voices = Mix_AllocateChannels(kInitialVoices);
    m_open = true;
    return true;
}

void MixerAudioBackend::close() {
    if (!m_open) {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : m_chunks) {
        Mix_FreeChunk(chunk);
    }
    m_chunks.clear();
    for (auto& [path, music] : m_music) {
        Mix_FreeMusic(music);
    }
    m_music.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_open = false;
}

int MixerAudioBackend::toMixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

Mix_Music* MixerAudioBackend::music(const std::string& path, std::string& error) {
    auto found = m_music.find(path);
    if (found != m_music.end()) {
        return found->second;
    }
    Mix_Music* loaded = Mix_LoadMUS(path.c_str());
    if (!loaded) {
        error = std::string("cannot decode: ") + Mix_GetError();
        return nullptr;
    }
    m_music[path] = loaded;
    return loaded;
}

Mix_Chunk* MixerAudioBackend::chunk(const std::string& path, std::string& error) {
    auto found = m_chunks.find(path);
    if (found != m_chunks.end()) {
        return found->second;
    }
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    if (!loaded) {
        error = std::string("cannot decode: ") + Mix_GetError();
        return nullptr;
    }
    m_chunks[path] = loaded;
    return loaded;
}

bool MixerAudioBackend::loadMusic(const std::string& path, std::string& error) {
    return music(path, error) != nullptr;
}

bool MixerAudioBackend::playMusic(const std::string& path, bool loop, std::string& error) {
    Mix_Music* track = music(path, error);
    if (!track) {
        return false;
    }
    if (Mix_PlayMusic(track, loop ? kForever : kMusicOnce) != 0) {
        error = std::string("cannot play: ") + Mix_GetError();
        return false;
    }
    // A pause from before carries over to the new track otherwise.
    Mix_ResumeMusic();
    m_currentMusic = path;
    return true;
}

void MixerAudioBackend::stopMusic(bool releaseData) {
    Mix_HaltMusic();
    if (releaseData && !m_currentMusic.empty()) {
        auto found = m_music.find(m_currentMusic);
        if (found != m_music.end()) {
            Mix_FreeMusic(found->second);
            m_music.erase(found);
        }
        m_currentMusic.clear();
    }
}

void MixerAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}

void MixerAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}

void MixerAudioBackend::rewindMusic() {
    Mix_RewindMusic();
}

bool MixerAudioBackend::isMusicPlaying() const {
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void MixerAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(toMixerVolume(volume));
}

bool MixerAudioBackend::loadEffect(const std::string& path, std::string& error) {
    return chunk(path, error) != nullptr;
}

void MixerAudioBackend::unloadEffect(const std::string& path) {
    auto found = m_chunks.find(path);
    if (found == m_chunks.end()) {
        return;
    }
    // The mixer halts every channel still playing the chunk before freeing it.
    Mix_FreeChunk(found->second);
    m_chunks.erase(found);
}

int MixerAudioBackend::playEffect(const std::string& path, bool loop, std::string& error) {
    Mix_Chunk* sound = chunk(path, error);
    if (!sound) {
        return -1;
    }
    int voice = Mix_PlayChannel(-1, sound, loop ? kForever : kEffectOnce);
    if (voice < 0 && m_voices < kMaxVoices) {
        m_voices = Mix_AllocateChannels(std::min(m_voices * 2, kMaxVoices));
        voice = Mix_PlayChannel(-1, sound, loop ? kForever : kEffectOnce);
    }
    if (voice < 0) {
        error = std::string("cannot play: ") + Mix_GetError();
        return -1;
    }
    Mix_Volume(voice, m_effectsVolume);
    return voice;
}

bool MixerAudioBackend::isVoicePlaying(int voice) const {
    return voice >= 0 && voice < m_voices && Mix_Playing(voice) != 0;
}

void MixerAudioBackend::stopVoice(int voice) {
    Mix_HaltChannel(voice);
}

void MixerAudioBackend::pauseVoice(int voice) {
    Mix_Pause(voice);
}

void MixerAudioBackend::resumeVoice(int voice) {
    Mix_Resume(voice);
}

void MixerAudioBackend::setEffectsVolume(float volume) {
    m_effectsVolume = toMixerVolume(volume);
    Mix_Volume(-1, m_effectsVolume);
}

} // namespace engine
