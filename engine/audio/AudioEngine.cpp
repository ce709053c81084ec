#include "engine/audio/AudioEngine.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Director.h"
#include "engine/base/MissingAssets.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

float clampVolume(float volume) {
    if (std::isnan(volume)) {
        return 0.0f;
    }
    return std::clamp(volume, 0.0f, 1.0f);
}

bool isMusicKind(AudioEvent::Kind kind) {
    switch (kind) {
    case AudioEvent::Kind::MusicPreload:
    case AudioEvent::Kind::MusicPlay:
    case AudioEvent::Kind::MusicStop:
    case AudioEvent::Kind::MusicPause:
    case AudioEvent::Kind::MusicResume:
    case AudioEvent::Kind::MusicRewind:
    case AudioEvent::Kind::MusicVolume:
        return true;
    default:
        return false;
    }
}

} // namespace

AudioEngine* AudioEngine::getInstance() {
    // Never destroyed: the host closes the device with end() while SDL is still up.
    static AudioEngine* instance = new AudioEngine();
    return instance;
}

AudioEngine::AudioEngine() = default;

AudioEngine::~AudioEngine() = default;

AudioBackend& AudioEngine::backend() {
    if (!m_backend) {
        m_backend = std::make_unique<SilentAudioBackend>();
        m_choice = BackendChoice::Silent;
    }
    return *m_backend;
}

AudioEngine::BackendChoice AudioEngine::init(BackendChoice choice) {
    end();
    resetState();
    if (choice == BackendChoice::Auto) {
        auto mixer = std::make_unique<MixerAudioBackend>();
        std::string error;
        if (mixer->open(error)) {
            m_backend = std::move(mixer);
            m_choice = BackendChoice::Auto;
            return m_choice;
        }
        std::fprintf(stderr, "audio: %s; the game runs without sound\n", error.c_str());
    }
    m_backend = std::make_unique<SilentAudioBackend>();
    m_choice = BackendChoice::Silent;
    return m_choice;
}

void AudioEngine::initWithBackend(std::unique_ptr<AudioBackend> backend) {
    end();
    resetState();
    m_backend = std::move(backend);
    m_choice = BackendChoice::Silent;
}

void AudioEngine::end() {
    // The mixer halts and frees everything as it closes.
    m_effects.clear();
    m_backend.reset();
}

void AudioEngine::resetState() {
    m_musicVolume = 1.0f;
    m_effectsVolume = 1.0f;
    m_musicName.clear();
    m_effects.clear();
    m_reported.clear();
    m_log.clear();
}

const char* AudioEngine::getBackendName() {
    return backend().name();
}

bool AudioEngine::isSilent() {
    backend();
    return m_choice == BackendChoice::Silent;
}

std::string AudioEngine::resolve(const std::string& name) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty() && m_reported.insert(name).second) {
        MissingAssets::record("sound", name);
        log(AudioEvent::Kind::Missing, name);
    }
    return path;
}

void AudioEngine::reportFailure(const std::string& name, const std::string& error) {
    if (m_reported.insert(name).second) {
        std::fprintf(stderr, "audio: %s: %s\n", name.c_str(), error.c_str());
        log(AudioEvent::Kind::Missing, name);
    }
}

void AudioEngine::log(AudioEvent::Kind kind, const std::string& name, unsigned id, bool loop) {
    AudioEvent event;
    event.kind = kind;
    event.name = name;
    event.id = id;
    event.loop = loop;
    event.volume = isMusicKind(kind) ? m_musicVolume : m_effectsVolume;
    event.frame = Director::getInstance()->getTotalFrames();
    m_log.push_back(std::move(event));
    if (m_log.size() > kMaxLogEntries) {
        m_log.pop_front();
    }
}

void AudioEngine::preloadBackgroundMusic(const std::string& name) {
    std::string path = resolve(name);
    if (path.empty()) {
        return;
    }
    std::string error;
    if (!backend().loadMusic(path, error)) {
        reportFailure(name, error);
        return;
    }
    log(AudioEvent::Kind::MusicPreload, name);
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    std::string path = resolve(name);
    if (path.empty()) {
        return;
    }
    std::string error;
    if (!backend().playMusic(path, loop, error)) {
        reportFailure(name, error);
        return;
    }
    m_musicName = name;
    log(AudioEvent::Kind::MusicPlay, name, 0, loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    backend().stopMusic(releaseData);
    log(AudioEvent::Kind::MusicStop, m_musicName);
    m_log.back().released = releaseData;
}

void AudioEngine::pauseBackgroundMusic() {
    backend().pauseMusic();
    log(AudioEvent::Kind::MusicPause, m_musicName);
}

void AudioEngine::resumeBackgroundMusic() {
    backend().resumeMusic();
    log(AudioEvent::Kind::MusicResume, m_musicName);
}

void AudioEngine::rewindBackgroundMusic() {
    backend().rewindMusic();
    log(AudioEvent::Kind::MusicRewind, m_musicName);
}

bool AudioEngine::isBackgroundMusicPlaying() {
    return backend().isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = clampVolume(volume);
    backend().setMusicVolume(m_musicVolume);
    log(AudioEvent::Kind::MusicVolume);
}

void AudioEngine::preloadEffect(const std::string& name) {
    std::string path = resolve(name);
    if (path.empty()) {
        return;
    }
    std::string error;
    if (!backend().loadEffect(path, error)) {
        reportFailure(name, error);
        return;
    }
    log(AudioEvent::Kind::EffectPreload, name);
}

void AudioEngine::unloadEffect(const std::string& name) {
    // Unloading what was never found is no new miss.
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (!path.empty()) {
        backend().unloadEffect(path);
    }
    std::erase_if(m_effects, [&](const auto& entry) { return entry.second.name == name; });
    log(AudioEvent::Kind::EffectUnload, name);
}

unsigned AudioEngine::playEffect(const std::string& name, bool loop) {
    std::string path = resolve(name);
    if (path.empty()) {
        return 0;
    }
    std::string error;
    int voice = backend().playEffect(path, loop, error);
    if (voice < 0) {
        reportFailure(name, error);
        return 0;
    }
    // The voice was free, so whatever effect held it before has ended.
    std::erase_if(m_effects, [&](const auto& entry) { return entry.second.voice == voice; });
    unsigned id = m_nextEffectId++;
    if (m_nextEffectId == 0) {
        m_nextEffectId = 1;
    }
    m_effects[id] = Effect{name, voice, loop, false};
    log(AudioEvent::Kind::EffectPlay, name, id, loop);
    return id;
}

void AudioEngine::forgetFinishedEffects() {
    AudioBackend& sound = backend();
    std::erase_if(m_effects, [&](const auto& entry) { return !sound.isVoicePlaying(entry.second.voice); });
}

void AudioEngine::stopEffect(unsigned id) {
    forgetFinishedEffects();
    auto found = m_effects.find(id);
    if (found == m_effects.end()) {
        return;
    }
    backend().stopVoice(found->second.voice);
    std::string name = found->second.name;
    bool loop = found->second.loop;
    m_effects.erase(found);
    log(AudioEvent::Kind::EffectStop, name, id, loop);
}

void AudioEngine::pauseEffect(unsigned id) {
    forgetFinishedEffects();
    auto found = m_effects.find(id);
    if (found == m_effects.end() || found->second.paused) {
        return;
    }
    backend().pauseVoice(found->second.voice);
    found->second.paused = true;
    log(AudioEvent::Kind::EffectPause, found->second.name, id, found->second.loop);
}

void AudioEngine::resumeEffect(unsigned id) {
    forgetFinishedEffects();
    auto found = m_effects.find(id);
    if (found == m_effects.end() || !found->second.paused) {
        return;
    }
    backend().resumeVoice(found->second.voice);
    found->second.paused = false;
    log(AudioEvent::Kind::EffectResume, found->second.name, id, found->second.loop);
}

void AudioEngine::stopAllEffects() {
    AudioBackend& sound = backend();
    for (const auto& [id, effect] : m_effects) {
        sound.stopVoice(effect.voice);
    }
    m_effects.clear();
    log(AudioEvent::Kind::EffectStop);
}

void AudioEngine::pauseAllEffects() {
    forgetFinishedEffects();
    for (auto& [id, effect] : m_effects) {
        if (!effect.paused) {
            backend().pauseVoice(effect.voice);
            effect.paused = true;
        }
    }
    log(AudioEvent::Kind::EffectPause);
}

void AudioEngine::resumeAllEffects() {
    forgetFinishedEffects();
    for (auto& [id, effect] : m_effects) {
        if (effect.paused) {
            backend().resumeVoice(effect.voice);
            effect.paused = false;
        }
    }
    log(AudioEvent::Kind::EffectResume);
}

bool AudioEngine::isEffectPlaying(unsigned id) {
    forgetFinishedEffects();
    return m_effects.count(id) != 0;
}

void AudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    backend().setEffectsVolume(m_effectsVolume);
    log(AudioEvent::Kind::EffectsVolume);
}

} // namespace engine
