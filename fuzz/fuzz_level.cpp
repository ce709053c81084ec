// Any bytes as a galaxy file of a one-galaxy catalogue: loaded or refused with one line, and a loaded level
// answers every query of the play field.
#include "FuzzFiles.h"
#include "data/Level.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr const char* kCatalogue = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<plist version=\"1.0\"><dict><key>galaxies</key><array>"
                                   "<dict><key>file</key><string>Galaxia.plist</string>"
                                   "<key>difficulty</key><string>Easy</string></dict>"
                                   "</array></dict></plist>\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::writeScratch("galaxias.plist", kCatalogue, std::char_traits<char>::length(kCatalogue));
        return true;
    }();
    (void)ready;
    fuzz::writeScratch("Galaxia.plist", reinterpret_cast<const char*>(data), size);
    Level level;
    ContentResult result = level.load("galaxias.plist");
    if (result.ok()) {
        for (int l = 0; l < level.count(0); ++l) {
            for (int d = 0; d < 3; ++d) {
                (void)level.getShoots(0, l, d);
                (void)level.howManyScoreBullets(0, l, d, 1000);
            }
            (void)level.getDefinition(0, l);
            (void)level.getStaticElements(0, l);
            (void)level.getDynamicElements(0, l);
            (void)level.getTroyas(0, l);
        }
    }
    return 0;
}
