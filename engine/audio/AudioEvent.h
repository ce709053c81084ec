// One entry of the audio engine's log: what was played, stopped or changed, for tests and --report.
#pragma once

#include <string>

namespace engine {

struct AudioEvent {
    enum class Kind {
        MusicPreload,
        MusicPlay,
        MusicStop,
        MusicPause,
        MusicResume,
        MusicRewind,
        MusicVolume,
        EffectPreload,
        EffectUnload,
        EffectPlay,
        EffectStop,
        EffectPause,
        EffectResume,
        EffectsVolume,
        // A sound that could not be found or decoded; logged once per name.
        Missing,
    };

    Kind kind = Kind::EffectPlay;
    // The name the game asked for ("Sounds/Pause.mp3"), empty for volumes and whole-group operations.
    std::string name;
    // The effect id, 0 for music and whole-group operations.
    unsigned id = 0;
    bool loop = false;
    // For a music stop: the decoded track was freed too.
    bool released = false;
    // The volume in force after the event (music volume for music events, effects volume for effects).
    float volume = 1.0f;
    // The director's frame count when it happened.
    unsigned frame = 0;

    // "music-play", "effect-stop", ... as the report writes them.
    static const char* kindName(Kind kind);
};

} // namespace engine
