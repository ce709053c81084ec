// Decodes the UTF-8 text handed to labels into code points, so the Spanish letters find their glyphs.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    // Stands in for every malformed byte sequence (stray continuation bytes, overlong forms, surrogates,
    // truncated sequences); a font has no such glyph, so it is counted as missing rather than guessed at.
    static constexpr char32_t kReplacement = 0xFFFD;

    // One code point per well-formed sequence; each malformed sequence gives one kReplacement and decoding
    // resumes at the next byte that can start a sequence.
    static std::u32string decode(std::string_view text);
    // The same into `out`, whose room is kept: a label decoding its new text allocates only when the text
    // is longer than any it had.
    static void decode(std::string_view text, std::u32string& out);
    static std::string encode(char32_t codePoint);
};

} // namespace engine
