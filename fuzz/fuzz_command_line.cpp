// Any bytes as the arguments of `orvanta` (split at NUL bytes): options or one error line.
#include "hosts/core/CommandLine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            arguments.emplace_back();
        } else {
            arguments.back().push_back(static_cast<char>(data[i]));
        }
    }
    CommandLine::Result result = CommandLine::parse(arguments);
    if (result.ok()) {
        const HostOptions& options = result.options;
        if (options.width && (*options.width < 1 || *options.width > CommandLine::kMaxDimension)) {
            __builtin_trap();
        }
    } else if (result.error.find('\n') != std::string::npos) {
        // An error is one line.
        __builtin_trap();
    }
    return 0;
}
