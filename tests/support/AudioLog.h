// What the sound engine's log says was played, for tests of what a screen, overlay or element sounds like.
#pragma once

#include "engine/audio/AudioEngine.h"

#include <string>

// How often the log holds an event of `kind` for `name` (a music's or an effect's file).
inline int vecesEnElLog(engine::AudioEvent::Kind kind, const std::string& name) {
    int veces = 0;
    for (const engine::AudioEvent& event : engine::AudioEngine::getInstance()->getLog()) {
        veces += event.kind == kind && event.name == name ? 1 : 0;
    }
    return veces;
}

// How often the effect `name` was played.
inline int vecesOido(const std::string& name) {
    return vecesEnElLog(engine::AudioEvent::Kind::EffectPlay, name);
}
