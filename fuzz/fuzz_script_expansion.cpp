// Scripts made of long drags, as a bug report might carry: each input byte pair becomes one line, most of
// them drags of up to the longest a line may ask for. Whatever they add up to, the parse holds no more
// events than a script may play, and a refusal names its line and keeps nothing.
#include "hosts/core/InputScript.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text;
    std::int64_t frame = 0;
    for (size_t i = 0; i + 1 < size; i += 2) {
        const unsigned choice = data[i];
        const std::int64_t amount =
            (std::int64_t{data[i + 1]} * data[i + 1] * 57) % InputScript::kMaxDragFrames + 1;
        if (choice < 200) {
            text += std::to_string(frame) + " drag ball " + std::to_string(choice % 9) + " -4 " +
                    std::to_string(amount) + "\n";
            frame += amount + 1;
        } else if (choice < 230) {
            text += std::to_string(frame) + " back\n";
        } else if (choice < 245) {
            text += std::to_string(frame) + " tap play\n";
            frame += 1;
        } else {
            text += std::to_string(frame) + " wait MenuScene " + std::to_string(amount) + "\n";
        }
    }
    InputScript::Result result = InputScript::parse(text);
    if (result.events.size() > InputScript::kMaxEvents) {
        __builtin_trap();
    }
    if (!result.ok() && (!result.events.empty() || result.error.rfind("line ", 0) != 0)) {
        __builtin_trap();
    }
    return 0;
}
