// Background music and sound effects. The sound comes from SDL2_mixer, or from nothing when there is no
// audio device; either way the engine keeps the same ids, volumes and a log of what was played.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEvent.h"

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
public:
    enum class BackendChoice {
        // SDL2_mixer on the default device, falling back to silent (with one message) when none opens.
        Auto,
        Silent,
    };

    // The log keeps the newest entries only, so a long session does not grow without end.
    static constexpr size_t kMaxLogEntries = 20000;

    static AudioEngine* getInstance();

    // Picks the backend; earlier state (music, effects, log) is dropped, volumes go back to 1. Without a call
    // to init() the engine starts silent on first use. Returns the choice in force afterwards.
    BackendChoice init(BackendChoice choice);
    // Puts a backend of the caller's in place, as init() does; for tests that need sounds to end on cue.
    void initWithBackend(std::unique_ptr<AudioBackend> backend);
    // Stops everything and closes the device.
    void end();
    // "sdl_mixer" or "silent".
    const char* getBackendName();
    bool isSilent();

    // Names go through FileUtils ("Music/MusicaMenu.mp3"). A name that is not found is logged once, counted
    // as a missing asset, and the call does nothing more.
    void preloadBackgroundMusic(const std::string& name);
    // Replaces any music playing.
    void playBackgroundMusic(const std::string& name, bool loop = false);
    // With `releaseData` the decoded track is freed too.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    // Playing and not paused. The silent backend has no clock, so its music never runs out by itself.
    bool isBackgroundMusicPlaying();
    // 0..1, clamped.
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    void setBackgroundMusicVolume(float volume);

    void preloadEffect(const std::string& name);
    void unloadEffect(const std::string& name);
    // A fresh id (never 0, never reused), or 0 when the sound could not be played; the caller goes on either
    // way.
    unsigned playEffect(const std::string& name, bool loop = false);
    // Ids of effects that have ended, or were never played, are ignored.
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    // Still sounding (or paused) and not stopped. The silent backend has no clock: there a one-shot effect
    // sounds until it is stopped.
    bool isEffectPlaying(unsigned id);
    float getEffectsVolume() const { return m_effectsVolume; }
    void setEffectsVolume(float volume);

    // Oldest first.
    std::vector<AudioEvent> getLog() const { return {m_log.begin(), m_log.end()}; }
    void clearLog() { m_log.clear(); }

private:
    struct Effect {
        std::string name;
        int voice = -1;
        bool loop = false;
        bool paused = false;
    };

    AudioEngine();
    ~AudioEngine();

    AudioBackend& backend();
    // The full path for `name`, or "" after logging the miss once.
    std::string resolve(const std::string& name);
    void reportFailure(const std::string& name, const std::string& error);
    void log(AudioEvent::Kind kind, const std::string& name = {}, unsigned id = 0, bool loop = false);
    // Drops effects whose sound has ended, so their ids stop answering.
    void forgetFinishedEffects();
    void resetState();

    std::unique_ptr<AudioBackend> m_backend;
    BackendChoice m_choice = BackendChoice::Silent;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    std::string m_musicName;
    unsigned m_nextEffectId = 1;
    std::map<unsigned, Effect> m_effects;
    // Names whose failure was already reported, so each is logged once.
    std::set<std::string> m_reported;
    std::deque<AudioEvent> m_log;
};

} // namespace engine
