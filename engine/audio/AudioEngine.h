// Background music and sound effects. The sound comes from SDL2_mixer, or from nothing when there is no
// audio device; either way the engine keeps the same ids, volumes and a log of what was played.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEvent.h"
#include "engine/base/ResourceHolds.h"

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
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
    // Unloads whoever holds the effect, and drops its holds.
    void unloadEffect(const std::string& name);
    // Holds: a screen preloads the effects it plays for itself (`holder` is usually its `this`); a held
    // effect is unloaded when its last holder releases it, and holding twice is one hold.
    void preloadEffect(const std::string& name, const void* holder);
    void releaseEffect(const std::string& name, const void* holder);
    // Releases every effect `holder` holds.
    void releaseEffectsHeldBy(const void* holder);
    size_t getHolderCount(const std::string& name) const { return m_holds.getHolderCount(name); }
    // What somebody holds, by name.
    std::vector<std::string> getHeldNames() const { return m_holds.heldKeys(); }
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
    // Ids of the effects sounding now (playing, not paused), oldest first: a host going to the background
    // pauses just these and resumes just these, leaving the game's own paused effects paused.
    std::vector<unsigned> getSoundingEffects();
    float getEffectsVolume() const { return m_effectsVolume; }
    void setEffectsVolume(float volume);

    // Oldest first.
    std::vector<AudioEvent> getLog() const;
    void clearLog();

private:
    // Names are kept once each (see m_sounds), so effects and log entries point at them instead of copying:
    // playing a sound that was played before allocates nothing.
    struct Effect {
        unsigned id = 0;
        const std::string* name = nullptr;
        int voice = -1;
        bool loop = false;
        bool paused = false;
    };
    struct LogEntry {
        AudioEvent::Kind kind = AudioEvent::Kind::EffectPlay;
        bool loop = false;
        bool released = false;
        unsigned id = 0;
        float volume = 1.0f;
        unsigned frame = 0;
        // Null for volumes and whole-group operations.
        const std::string* name = nullptr;
    };
    // Room for this many effects sounding at once before the table grows.
    static constexpr size_t kEffectsReserved = 64;

    AudioEngine();
    ~AudioEngine();

    AudioBackend& backend();
    // The name as kept in m_sounds, added (with no path yet) when it is new.
    std::pair<const std::string, std::string>& intern(const std::string& name);
    // The kept name and its full path; the path is "" after logging the miss once. A path once found is
    // remembered until the engine is initialised again.
    std::pair<const std::string, std::string>& resolve(const std::string& name);
    void reportFailure(const std::string& name, const std::string& error);
    // `name` must be a name kept in m_sounds (or null).
    LogEntry& log(AudioEvent::Kind kind, const std::string* name = nullptr, unsigned id = 0,
                  bool loop = false);
    Effect* findEffect(unsigned id);
    // Drops effects whose sound has ended, so their ids stop answering.
    void forgetFinishedEffects();
    void resetState();

    std::unique_ptr<AudioBackend> m_backend;
    BackendChoice m_choice = BackendChoice::Silent;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    const std::string* m_musicName = nullptr;
    unsigned m_nextEffectId = 1;
    std::vector<Effect> m_effects;
    // Every sound name asked for, with its full path once found. Never shrinks between initialisations, so
    // pointers to its names stay valid.
    std::unordered_map<std::string, std::string> m_sounds;
    // Names whose failure was already reported, so each is logged once.
    std::set<std::string> m_reported;
    ResourceHolds m_holds;
    // A ring of kMaxLogEntries entries, reserved whole at the start; m_logStart is the oldest once it is
    // full.
    std::vector<LogEntry> m_log;
    size_t m_logStart = 0;
};

} // namespace engine
