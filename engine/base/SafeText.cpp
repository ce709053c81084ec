/*
 * Turns arbitrary text into a form that stays on one line of a message, with control bytes shown
 * as visible escapes; quoted() also shortens it and adds quotes.
 */
#include "engine/base/SafeText.h"

#include <cstdio>

namespace engine {

std::string SafeText::escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            // The unsigned value matters: bytes from 0x80 up, as in UTF-8, would be negative in a
            // signed char and pass for control codes.
            if (byte < 0x20 || byte == 0x7f) {
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02x", byte);
                out += hex;
            } else {
                out.push_back(c);
            }
        }
    }
    return out;
}

std::string SafeText::quoted(std::string_view text, size_t maxLength) {
    if (text.size() > maxLength) {
        return "'" + escaped(text.substr(0, maxLength)) + "...'";
    }
    return "'" + escaped(text) + "'";
}

} // namespace engine
