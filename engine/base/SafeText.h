// Text from files, flags and the store made safe to print in a one-line message: control characters and
// bytes that could move the terminal's cursor are written as escapes, and long quotes are cut.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class SafeText {
public:
    // How much of a bad value a message quotes, by default.
    static constexpr size_t kMaxQuoted = 40;

    // "\n", "\t", "\r" and "\xNN" for the other control bytes (below 0x20, and 0x7f); the rest as is. Text
    // escaped once comes out of it unchanged, so a message may be escaped again where it is printed.
    static std::string escaped(std::string_view text);
    // The escaped text in single quotes, cut after `maxLength` bytes of the original with "...".
    static std::string quoted(std::string_view text, size_t maxLength = kMaxQuoted);
};

} // namespace engine
