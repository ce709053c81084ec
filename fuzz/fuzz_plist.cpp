// Any bytes as a property list: a value or one error line, never a crash.
#include "engine/platform/PlistReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::PlistResult result = engine::PlistReader::readString(text, "fuzz.plist");
    if (result.ok()) {
        // Loose conversions over whatever came out.
        const engine::Value& value = result.value;
        (void)value["frames"]["x"].asFloat();
        (void)value["levels"].asValueVector().size();
    }
    return 0;
}
