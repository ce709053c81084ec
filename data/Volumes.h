// The music and effects volumes as every screen reads them from the settings store: within 0 to 1, and
// full where nothing usable is stored (a screen opened before any first run wrote them, or a store damaged
// or edited by hand). Reading never writes: what is stored stays as it is until a screen sets a volume.
#pragma once

class Volumes {
public:
    // Both volumes on a first run, and what a missing, NaN or infinite stored value reads as.
    static constexpr float kDefault = 1.0f;

    // "MusicVolume" and "SoundVolume" as read.
    static float music();
    static float effects();

    // A stored value as read: within [0, 1], NaN and infinities as kDefault.
    static float fromStored(float stored);

private:
    static float read(const char* key);
};
