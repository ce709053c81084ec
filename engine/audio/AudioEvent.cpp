/*
 * Gives each kind of audio log entry its fixed report text. The strings are literals, so a caller
 * may keep the pointer and must not free it. With no default label, a compiler can warn about a
 * kind added without a name.
 */
#include "engine/audio/AudioEvent.h"

namespace engine {

const char* AudioEvent::kindName(Kind kind) {
    switch (kind) {
    case Kind::MusicPreload:
        return "music-preload";
    case Kind::MusicPlay:
        return "music-play";
    case Kind::MusicStop:
        return "music-stop";
    case Kind::MusicPause:
        return "music-pause";
    case Kind::MusicResume:
        return "music-resume";
    case Kind::MusicRewind:
        return "music-rewind";
    case Kind::MusicVolume:
        return "music-volume";
    case Kind::EffectPreload:
        return "effect-preload";
    case Kind::EffectUnload:
        return "effect-unload";
    case Kind::EffectPlay:
        return "effect-play";
    case Kind::EffectStop:
        return "effect-stop";
    case Kind::EffectPause:
        return "effect-pause";
    case Kind::EffectResume:
        return "effect-resume";
    case Kind::EffectsVolume:
        return "effects-volume";
    case Kind::Missing:
        return "missing";
    }
    // Reached only by a value outside the enumerators; every declared kind returns above.
    return "unknown";
}

} // namespace engine
