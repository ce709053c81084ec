#include "engine/base/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

using engine::NumberText;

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
        const std::string s(text);
        const char* first = s.data();
        const char* last = s.data() + s.size();
        double expected = -7.0;
        double actual = -7.0;
        auto want = std::from_chars(first, last, expected);
        auto got = NumberText::cFromChars(first, last, actual);
        EXPECT_EQ(got.ec, want.ec) << "'" << s << "'";
        EXPECT_EQ(got.ptr - first, want.ptr - first) << "'" << s << "'";
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(actual)) << "'" << s << "'";
        } else {
            EXPECT_EQ(actual, expected) << "'" << s << "'";
        }
        float expectedFloat = -7.0f;
        float actualFloat = -7.0f;
        auto wantFloat = std::from_chars(first, last, expectedFloat);
        auto gotFloat = NumberText::cFromChars(first, last, actualFloat);
        EXPECT_EQ(gotFloat.ec, wantFloat.ec) << "'" << s << "' as float";
        EXPECT_EQ(gotFloat.ptr - first, wantFloat.ptr - first) << "'" << s << "' as float";
        if (!std::isnan(expectedFloat)) {
            EXPECT_EQ(actualFloat, expectedFloat) << "'" << s << "' as float";
        }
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
        EXPECT_EQ(std::string(got, b.ptr), std::string(want, a.ptr)) << value;
    }
}

TEST(NumberTextTest, WritingIntoTooSmallARangeFails) {
    char small[3];
    EXPECT_EQ(NumberText::cToChars(small, small + sizeof small, 0.125).ec, std::errc::value_too_large);
    EXPECT_EQ(NumberText::cToChars(small, small + sizeof small, 0.5).ec, std::errc());
}

} // namespace
