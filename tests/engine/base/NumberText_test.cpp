/*
 * Reads and writes numbers through NumberText and through std::from_chars and std::to_chars, and
 * compares the two. Reading goes through one template helper, run for double and float, which
 * checks error, stopping point and value together. Writing compares the finished text, then checks
 * the error for a range that is too short.
 */
#include "engine/base/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

using engine::NumberText;

template <class T> void expectSameReading(const std::string& s) {
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // Both results start at -7, a value that none of the texts spell. The standard call leaves its
    // output alone when it fails, so for "1e400" as double the comparison also shows that
    // cFromChars did not touch its own.
    T expected = T(-7);
    T actual = T(-7);
    auto want = std::from_chars(first, last, expected);
    auto got = NumberText::cFromChars(first, last, actual);
    const char* type = sizeof(T) == sizeof(float) ? " as float" : " as double";
    EXPECT_EQ(got.ec, want.ec) << "'" << s << "'" << type;
    EXPECT_EQ(got.ptr - first, want.ptr - first) << "'" << s << "'" << type;
    // NaN is unequal even to itself, so the plain comparison below would fail on two matching
    // results.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << "'" << s << "'" << type;
    } else {
        EXPECT_EQ(actual, expected) << "'" << s << "'" << type;
    }
}

// The C-library forms stand in for the standard ones in the browser build; here both exist, so every case
// is read both ways and must agree in value, stop and error.
TEST(NumberTextTest, ReadingAgreesWithTheStandardLibrary) {
    const char* const cases[] = {
        "0",
        "-0",
        "1",
        "-1.5",
        "3.25e2",
        "1e-3",
        ".5",
        "5.",
        "1e",
        "1e+",
        "2E+3x",
        "12abc",
        "+1",
        " 1",
        "",
        "-",
        ".",
        "e5",
        "inf",
        "-Infinity",
        "nan",
        "nan(1)",
        "0x10",
        "1e400",
        "1e-400",
        "-1e400",
        "0.1 0.2",
        "1,5",
        "00012.500",
        "4.9e-324",
        "1.7976931348623157e308",
        "123456789012345678901234567890",
    };
    for (const char* text : cases) {
        // The same text can end differently by type: "1.7976931348623157e308" fits a double but is
        // out of range for a float.
        expectSameReading<double>(text);
        expectSameReading<float>(text);
    }
}

TEST(NumberTextTest, WritingGivesTheStandardLibrarysShortestText) {
    const double cases[] = {0.0,
                            -0.0,
                            1.0,
                            -1.5,
                            0.1,
                            100.0,
                            1e22,
                            1e21,
                            123456.0,
                            0.001,
                            1e-7,
                            2.5e-5,
                            1.0 / 3,
                            12.75,
                            1e16,
                            1e15,
                            -123.456,
                            5e-324,
                            1.7976931348623157e308,
                            std::numeric_limits<double>::infinity(),
                            9007199254740993.0};
    for (double value : cases) {
        char want[64];
        char got[64];
        auto a = std::to_chars(want, want + sizeof want, value);
        auto b = NumberText::cToChars(got, got + sizeof got, value);
        ASSERT_EQ(b.ec, std::errc());
        // Neither call ends its text with a null, so the strings are cut at the returned pointers.
        EXPECT_EQ(std::string(got, b.ptr), std::string(want, a.ptr)) << value;
    }
}

TEST(NumberTextTest, WritingIntoTooSmallARangeFails) {
    char small[3];
    // 0.125 needs five characters and gets three, while 0.5 fills the three exactly: no room is
    // needed for a terminator.
    EXPECT_EQ(NumberText::cToChars(small, small + sizeof small, 0.125).ec, std::errc::value_too_large);
    EXPECT_EQ(NumberText::cToChars(small, small + sizeof small, 0.5).ec, std::errc());
}

} // namespace
