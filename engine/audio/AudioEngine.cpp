/*
 * Plays music and effects by name through a replaceable backend and keeps the records around it:
 * volumes, playing effects, holders and a bounded log. Play and preload requests are resolved to a
 * full path in m_sounds, handed to the backend and logged once they succeed. Effects and log
 * entries point at the names stored in m_sounds, so a reset empties that table after them. Ended
 * effects are dropped lazily, by asking the backend about their voices. init() or
 * initWithBackend() starts afresh; without them a silent backend steps in at first use.
 */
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
    // std::clamp would pass NaN through, since NaN compares false with both bounds.
    if (std::isnan(volume)) {
        return 0.0f;
    }
    return std::clamp(volume, 0.0f, 1.0f);
}

// Decides which of the two volumes a log entry records; kinds not listed here, Missing included,
// take the effects volume.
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

AudioEngine::AudioEngine() {
    m_effects.reserve(kEffectsReserved);
    // log() does not grow the log past this size, so its push_back() does not reallocate.
    m_log.reserve(kMaxLogEntries);
}

AudioEngine::~AudioEngine() = default;

// Creates a silent backend on demand, so calls before init() or after end() still have one to talk
// to.
AudioBackend& AudioEngine::backend() {
    if (!m_backend) {
        m_backend = std::make_unique<SilentAudioBackend>();
        m_choice = BackendChoice::Silent;
    }
    return *m_backend;
}

// Closes the old backend and clears the state before opening another. The result tells what was
// really obtained: Auto turns into Silent when the mixer fails to open.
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
    m_musicName = nullptr;
    m_effects.clear();
    // Forgotten as well, so a sound that is still missing is reported again.
    m_reported.clear();
    m_holds.clear();
    clearLog();
    // Cleared after the log and the effects that point into it. Paths are looked up afresh, since the
    // search paths may have changed since.
    m_sounds.clear();
}

const char* AudioEngine::getBackendName() {
    return backend().name();
}

bool AudioEngine::isSilent() {
    backend();
    return m_choice == BackendChoice::Silent;
}

// Returns the one entry for `name`, adding it with an empty path if needed. As a name has a single
// entry, the address of its key can stand for the name in m_effects and the log.
std::pair<const std::string, std::string>& AudioEngine::intern(const std::string& name) {
    auto found = m_sounds.find(name);
    if (found != m_sounds.end()) {
        return *found;
    }
    return *m_sounds.emplace(name, std::string()).first;
}

// An empty path means not found so far: the lookup is repeated on the next call, but the miss is
// recorded once per name. Callers must check for the empty path.
std::pair<const std::string, std::string>& AudioEngine::resolve(const std::string& name) {
    std::pair<const std::string, std::string>& sound = intern(name);
    if (sound.second.empty()) {
        sound.second = FileUtils::getInstance()->fullPathForFilename(name);
        if (sound.second.empty() && m_reported.insert(name).second) {
            MissingAssets::record("sound", name);
            log(AudioEvent::Kind::Missing, &sound.first);
        }
    }
    return sound;
}

void AudioEngine::reportFailure(const std::string& name, const std::string& error) {
    // Shares m_reported with resolve(), so a name gets one report until the next reset, whether it
    // was missing or failed to load.
    if (m_reported.insert(name).second) {
        std::fprintf(stderr, "audio: %s: %s\n", name.c_str(), error.c_str());
        log(AudioEvent::Kind::Missing, &intern(name).first);
    }
}

// Stamps the entry with the volume in force and the current frame. The returned reference lets the
// caller fill in further fields; use it before the log changes again.
AudioEngine::LogEntry& AudioEngine::log(AudioEvent::Kind kind, const std::string* name, unsigned id,
                                        bool loop) {
    LogEntry entry;
    entry.kind = kind;
    entry.name = name;
    entry.id = id;
    entry.loop = loop;
    entry.volume = isMusicKind(kind) ? m_musicVolume : m_effectsVolume;
    entry.frame = Director::getInstance()->getTotalFrames();
    if (m_log.size() < kMaxLogEntries) {
        m_log.push_back(entry);
        return m_log.back();
    }
    // Full: the newest entry takes the place of the oldest.
    LogEntry& slot = m_log[m_logStart];
    slot = entry;
    // The start moves on to what is now the oldest entry. With room for 3, the fourth entry lands
    // in slot 0 and the start becomes 1.
    m_logStart = (m_logStart + 1) % m_log.size();
    return slot;
}

std::vector<AudioEvent> AudioEngine::getLog() const {
    std::vector<AudioEvent> events;
    events.reserve(m_log.size());
    for (size_t i = 0; i < m_log.size(); ++i) {
        // Reads oldest first: with 3 slots and a start of 1 the order is 1, 2, 0.
        const LogEntry& entry = m_log[(m_logStart + i) % m_log.size()];
        AudioEvent event;
        event.kind = entry.kind;
        if (entry.name) {
            // Copied, so the result does not depend on m_sounds staying filled.
            event.name = *entry.name;
        }
        event.id = entry.id;
        event.loop = entry.loop;
        event.released = entry.released;
        event.volume = entry.volume;
        event.frame = entry.frame;
        events.push_back(std::move(event));
    }
    return events;
}

void AudioEngine::clearLog() {
    // Keeps the reserved room.
    m_log.clear();
    m_logStart = 0;
}

// The pointer goes into m_effects, so it must not be used after that vector is added to or erased
// from.
AudioEngine::Effect* AudioEngine::findEffect(unsigned id) {
    auto found = std::find_if(m_effects.begin(), m_effects.end(),
                              [id](const Effect& effect) { return effect.id == id; });
    return found == m_effects.end() ? nullptr : &*found;
}

void AudioEngine::preloadBackgroundMusic(const std::string& name) {
    auto& [kept, path] = resolve(name);
    if (path.empty()) {
        return;
    }
    std::string error;
    if (!backend().loadMusic(path, error)) {
        reportFailure(name, error);
        return;
    }
    log(AudioEvent::Kind::MusicPreload, &kept);
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    auto& [kept, path] = resolve(name);
    if (path.empty()) {
        return;
    }
    std::string error;
    if (!backend().playMusic(path, loop, error)) {
        reportFailure(name, error);
        return;
    }
    // Set after a successful start only, so a failed play leaves the previous name for later stop,
    // pause, resume and rewind entries.
    m_musicName = &kept;
    log(AudioEvent::Kind::MusicPlay, &kept, 0, loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    backend().stopMusic(releaseData);
    log(AudioEvent::Kind::MusicStop, m_musicName).released = releaseData;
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
    // Stored before logging, since log() takes the volume from here.
    m_musicVolume = clampVolume(volume);
    backend().setMusicVolume(m_musicVolume);
    log(AudioEvent::Kind::MusicVolume);
}

void AudioEngine::preloadEffect(const std::string& name) {
    auto& [kept, path] = resolve(name);
    if (path.empty()) {
        return;
    }
    std::string error;
    if (!backend().loadEffect(path, error)) {
        reportFailure(name, error);
        return;
    }
    log(AudioEvent::Kind::EffectPreload, &kept);
}

void AudioEngine::preloadEffect(const std::string& name, const void* holder) {
    preloadEffect(name);
    // A path found by the call above is cached by now; a name without one gets no hold.
    if (!resolve(name).second.empty()) {
        m_holds.hold(name, holder);
    }
}

void AudioEngine::releaseEffect(const std::string& name, const void* holder) {
    if (m_holds.release(name, holder)) {
        unloadEffect(name);
    }
}

void AudioEngine::releaseEffectsHeldBy(const void* holder) {
    for (const std::string& name : m_holds.releaseAll(holder)) {
        unloadEffect(name);
    }
}

void AudioEngine::unloadEffect(const std::string& name) {
    // An unload does not wait for holders; what m_holds has on the name is dropped with it.
    m_holds.forget(name);
    // Unloading what was never found is no new miss.
    std::pair<const std::string, std::string>& sound = intern(name);
    if (sound.second.empty()) {
        sound.second = FileUtils::getInstance()->fullPathForFilename(name);
    }
    if (!sound.second.empty()) {
        backend().unloadEffect(sound.second);
    }
    // Comparing addresses is enough, because intern() keeps one key per name.
    std::erase_if(m_effects, [&](const Effect& effect) { return effect.name == &sound.first; });
    log(AudioEvent::Kind::EffectUnload, &sound.first);
}

// Returns the new id, or 0 when the sound is not found or does not start.
unsigned AudioEngine::playEffect(const std::string& name, bool loop) {
    auto& [kept, path] = resolve(name);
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
    std::erase_if(m_effects, [&](const Effect& effect) { return effect.voice == voice; });
    unsigned id = m_nextEffectId++;
    // 0 stands for failure, so the counter skips it when it wraps round.
    if (m_nextEffectId == 0) {
        m_nextEffectId = 1;
    }
    m_effects.push_back(Effect{id, &kept, voice, loop, false});
    log(AudioEvent::Kind::EffectPlay, &kept, id, loop);
    return id;
}

// Has to run before an id is looked up: an effect that ran out by itself stays in the list until
// its voice is asked about.
void AudioEngine::forgetFinishedEffects() {
    AudioBackend& sound = backend();
    std::erase_if(m_effects, [&](const Effect& effect) { return !sound.isVoicePlaying(effect.voice); });
}

void AudioEngine::stopEffect(unsigned id) {
    forgetFinishedEffects();
    Effect* effect = findEffect(id);
    if (!effect) {
        return;
    }
    backend().stopVoice(effect->voice);
    // Copied out before the erase makes `effect` invalid; the name itself lives in m_sounds and
    // stays.
    const std::string* name = effect->name;
    bool loop = effect->loop;
    std::erase_if(m_effects, [id](const Effect& e) { return e.id == id; });
    log(AudioEvent::Kind::EffectStop, name, id, loop);
}

void AudioEngine::pauseEffect(unsigned id) {
    forgetFinishedEffects();
    Effect* effect = findEffect(id);
    // Unknown ids and repeated pauses leave both the voice and the log alone.
    if (!effect || effect->paused) {
        return;
    }
    backend().pauseVoice(effect->voice);
    effect->paused = true;
    log(AudioEvent::Kind::EffectPause, effect->name, id, effect->loop);
}

void AudioEngine::resumeEffect(unsigned id) {
    forgetFinishedEffects();
    Effect* effect = findEffect(id);
    if (!effect || !effect->paused) {
        return;
    }
    backend().resumeVoice(effect->voice);
    effect->paused = false;
    log(AudioEvent::Kind::EffectResume, effect->name, id, effect->loop);
}

void AudioEngine::stopAllEffects() {
    AudioBackend& sound = backend();
    for (const Effect& effect : m_effects) {
        sound.stopVoice(effect.voice);
    }
    m_effects.clear();
    // One entry without a name or id stands for all effects.
    log(AudioEvent::Kind::EffectStop);
}

void AudioEngine::pauseAllEffects() {
    forgetFinishedEffects();
    for (Effect& effect : m_effects) {
        if (!effect.paused) {
            backend().pauseVoice(effect.voice);
            effect.paused = true;
        }
    }
    log(AudioEvent::Kind::EffectPause);
}

void AudioEngine::resumeAllEffects() {
    forgetFinishedEffects();
    for (Effect& effect : m_effects) {
        // Effects paused one by one are resumed too, since a single flag covers both ways of
        // pausing.
        if (effect.paused) {
            backend().resumeVoice(effect.voice);
            effect.paused = false;
        }
    }
    log(AudioEvent::Kind::EffectResume);
}

std::vector<unsigned> AudioEngine::getSoundingEffects() {
    forgetFinishedEffects();
    std::vector<unsigned> ids;
    for (const Effect& effect : m_effects) {
        if (!effect.paused) {
            ids.push_back(effect.id);
        }
    }
    return ids;
}

bool AudioEngine::isEffectPlaying(unsigned id) {
    forgetFinishedEffects();
    // A paused effect counts as well, as long as the backend still reports its voice as playing.
    return findEffect(id) != nullptr;
}

void AudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    backend().setEffectsVolume(m_effectsVolume);
    log(AudioEvent::Kind::EffectsVolume);
}

} // namespace engine
