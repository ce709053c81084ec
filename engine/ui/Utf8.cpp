/*
 * Turns UTF-8 bytes into code points and single code points back into bytes. Both decode forms
 * share one loop: the value-returning one only sizes a fresh string and hands it on. The loop
 * moves at least one byte forward on each pass, so it ends on any input, and empty text gives an
 * empty result.
 */
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::u32string Utf8::decode(std::string_view text) {
    std::u32string out;
    // A sequence takes at least one byte, so the byte count is an upper bound on the code points.
    out.reserve(text.size());
    decode(text, out);
    return out;
}

void Utf8::decode(std::string_view text, std::u32string& out) {
    // No reserve by byte count: a caller that reserved room for as many letters keeps to it.
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        int length = 0;
        char32_t codePoint = 0;
        char32_t smallest = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
            // The least value that needs this length. The bytes C0 80 decode to 0, which is below
            // 0x80, so this overlong form is refused.
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
            smallest = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        int taken = 1;
        // Stops before a byte that is no continuation, leaving it to be read as the next lead: E2
        // 82 41 gives one replacement, then the letter A.
        while (taken < length && i + taken < text.size() &&
               isContinuation(static_cast<unsigned char>(text[i + taken]))) {
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
            ++taken;
        }
        const bool complete = taken == length;
        const bool valid = complete && codePoint >= smallest && codePoint <= 0x10FFFF &&
                           !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
        out.push_back(valid ? codePoint : kReplacement);
        i += taken;
    }
}

// Expects a value up to 0x10FFFF. For example, 0xF1 gives C3 B1.
std::string Utf8::encode(char32_t codePoint) {
    std::string out;
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
    return out;
}

} // namespace engine
