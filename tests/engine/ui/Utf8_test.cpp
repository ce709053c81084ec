/*
 * Checks UTF-8 decoding against a table of valid and malformed byte strings, then encoding by a
 * round trip through the decoder. Malformed input never fails: the bad bytes turn into a
 * replacement character and the readable text around them survives.
 */
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

using engine::Utf8;

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, GivesTheCodePoints) {
    EXPECT_EQ(Utf8::decode(GetParam().bytes), GetParam().expected) << GetParam().name;
}

constexpr char32_t R = Utf8::kReplacement;

// A broken sequence costs one replacement however many bytes it has: the three surrogate bytes
// give a single one. A byte that can't continue a sequence isn't swallowed, so the 'a' after E2 82
// is kept. Some literals are split because a hex escape would otherwise take the following 'a' or
// 'b' as another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    ::testing::Values(DecodeCase{"ascii", "Score 10", U"Score 10"},
                      DecodeCase{"spanish letters",
                                 "\xC2\xA1\xC2\xBF\xC3\xA1\xC3\xA9\xC3\xAD\xC3\xB3\xC3\xBA\xC3\xBC\xC3\xB1",
                                 U"\u00A1\u00BF\u00E1\u00E9\u00ED\u00F3\u00FA\u00FC\u00F1"},
                      DecodeCase{"three and four bytes", "\xE2\x82\xAC\xF0\x9F\x8C\x8C", U"\u20AC\U0001F30C"},
                      DecodeCase{"stray continuation byte",
                                 "a\x80"
                                 "b",
                                 {U'a', R, U'b'}},
                      DecodeCase{"truncated at the end", "a\xC3", {U'a', R}},
                      DecodeCase{"truncated before ascii",
                                 "\xE2\x82"
                                 "a",
                                 {R, U'a'}},
                      DecodeCase{"overlong slash", "\xC0\xAF", {R}},
                      DecodeCase{"surrogate", "\xED\xA0\x80", {R}},
                      DecodeCase{"latin-1 byte, not utf-8",
                                 "Espa\xF1"
                                 "a",
                                 {U'E', U's', U'p', U'a', R, U'a'}}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            // Test names can't hold spaces or punctuation, so "three and four bytes" becomes
            // "three_and_four_bytes". The cast matters because isalnum is undefined for negative
            // char values.
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

TEST(Utf8Encode, RoundTripsThroughDecode) {
    // One code point for each encoded length, from one byte to four.
    for (char32_t c : {U'A', U'\u00F1', U'\u20AC', U'\U0001F30C'}) {
        EXPECT_EQ(Utf8::decode(Utf8::encode(c)), std::u32string(1, c));
    }
}

} // namespace
