/*
 * Reads both volumes through one path that turns any stored number into a usable level.
 */
#include "data/Volumes.h"

#include "data/SettingsKeys.h"
#include "engine/platform/UserDefault.h"

#include <algorithm>
#include <cmath>

float Volumes::music() {
    return read(SettingsKeys::kMusicVolume);
}

float Volumes::effects() {
    return read(SettingsKeys::kSoundVolume);
}

float Volumes::fromStored(float stored) {
    // Checked before the clamp, which would let NaN through and turn negative infinity into
    // silence.
    if (!std::isfinite(stored)) {
        return kDefault;
    }
    return std::clamp(stored, 0.0f, 1.0f);
}

float Volumes::read(const char* key) {
    return fromStored(engine::UserDefault::getInstance()->getFloatForKey(key, kDefault));
}
