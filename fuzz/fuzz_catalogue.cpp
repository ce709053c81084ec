// Any bytes as the level catalogue, the economy table and the shot-type table: loaded or refused with one
// line, and whatever loaded answers its queries.
#include "FuzzFiles.h"
#include "data/Economy.h"
#include "data/Level.h"
#include "data/Tiritos.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeScratch("input.plist", reinterpret_cast<const char*>(data), size);

    Level level;
    if (level.load("input.plist").ok()) {
        for (int g = 0; g < level.galaxyCount(); ++g) {
            (void)level.getDifficultyUnlock(g);
            (void)level.count(g);
        }
    }
    Economy economy;
    if (economy.load("input.plist").ok()) {
        for (int i = 0; i < economy.countSupernovas(); ++i) {
            (void)economy.getSupernovasPrice(i);
        }
        for (int t = 0; t < Economy::kShotTypeCount; ++t) {
            for (int p = 0; p < Economy::kPacksPerShotType; ++p) {
                (void)economy.getTiritoPrice(t, p);
            }
        }
    }
    Tiritos tiritos;
    if (tiritos.load("input.plist").ok()) {
        for (int t = 0; t < tiritos.count(); ++t) {
            (void)tiritos.getStats(t, 0);
        }
    }
    return 0;
}
