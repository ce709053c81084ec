// Any bytes as a --script file: events in frame order or one error line.
#include "hosts/core/InputScript.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputScript::Result result = InputScript::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (result.ok()) {
        for (size_t i = 1; i < result.events.size(); ++i) {
            if (result.events[i].frame < result.events[i - 1].frame) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
