/*
 * Turns JSON text into engine values and back, checking number types, escapes, depth and refusals.
 * parse gives an empty result for text it refuses and explains why in the error string, if one is
 * passed.
 */
#include "host/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using host::Json;

TEST(Json, WriteThenParseGivesTheSameValue) {
    Value original(ValueMap{
        {"scene", Value("GameplayScene")},
        {"frames", Value(60)},
        {"ratio", Value(0.75)},
        {"whole", Value(2.0)},
        {"ok", Value(true)},
        {"none", Value()},
        {"empty", Value(ValueVector{})},
        {"nothing", Value(ValueMap{})},
        {"marbles", Value(ValueVector{Value(ValueMap{{"state", Value(3)}}), Value(-1)})},
        {"text", Value("quote \" backslash \\ newline \n tab \t bell \x07 ñ")},
    });
    auto parsed = Json::parse(Json::write(original));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, original);
}

TEST(Json, ParsesTheShapesAHostSends) {
    std::string error;
    auto value = Json::parse(R"( {"sample_dictionary": {"productIdentifier": "com.x.coinstier1"},
                                  "n": -12, "r": 1.5e2, "list": [1, 2.0, "three", null, false]} )",
                             &error);
    ASSERT_TRUE(value) << error;
    EXPECT_EQ((*value)["sample_dictionary"]["productIdentifier"].asString(), "com.x.coinstier1");
    // The spelling of a number decides its type: -12 is an integer, while 1.5e2 and 2.0 are reals
    // although their values are whole.
    EXPECT_EQ((*value)["n"].getType(), Value::Type::Integer);
    EXPECT_EQ((*value)["n"].asInt(), -12);
    EXPECT_EQ((*value)["r"].getType(), Value::Type::Real);
    EXPECT_DOUBLE_EQ((*value)["r"].asDouble(), 150.0);
    const auto& list = (*value)["list"].asValueVector();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[1].getType(), Value::Type::Real);
    EXPECT_TRUE(list[3].isNull());
}

TEST(Json, UnicodeEscapesBecomeUtf8) {
    auto value = Json::parse(R"("\u00f1 \u20ac \ud83d\ude00 \/")");
    ASSERT_TRUE(value);
    // The two escapes d83d and de00 form one character: 0x10000 + 0x3d * 0x400 + 0x200 = 0x1f600,
    // which takes four bytes in UTF-8. The first escape takes two bytes and the second three.
    EXPECT_EQ(value->asString(), "\xc3\xb1 \xe2\x82\xac \xf0\x9f\x98\x80 /");
}

TEST(Json, IntegersTooLargeForSixtyFourBitsBecomeReals) {
    // About 1.2e29, far above the signed 64-bit limit of about 9.2e18. As a real it keeps its size
    // but not all its digits.
    auto value = Json::parse("123456789012345678901234567890");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->getType(), Value::Type::Real);
}

TEST(Json, NonFiniteRealsAreWrittenAsNull) {
    Value value(ValueVector{Value(std::numeric_limits<double>::infinity()), Value(std::nan(""))});
    // JSON has no spelling for infinity or NaN, so writing them as null keeps the text readable;
    // the round trip does not bring the numbers back.
    EXPECT_EQ(*Json::parse(Json::write(value)), Value(ValueVector{Value(), Value()}));
}

TEST(Json, RefusesMalformedText) {
    // Half a surrogate pair is refused, and so is 1e999, which is well formed but too large for a
    // double. "{} {}" shows that nothing may follow the first value.
    const char* bad[] = {
        "",
        "   ",
        "{",
        "{\"a\" 1}",
        "{\"a\": 1,}",
        "{a: 1}",
        "[1, 2",
        "[1 2]",
        "\"unterminated",
        "\"bad escape \\q\"",
        "\"\\u12\"",
        "\"\\ud800\"",
        "\"\\udc00\"",
        "\"raw \x01 control\"",
        "01",
        "1.",
        "-",
        "1e",
        "tru",
        "nul",
        "{} {}",
        "1e999",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(Json::parse(text, &error)) << "accepted: " << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(Json, RefusesNestingDeeperThanTheLimit) {
    // As many nested arrays as the limit allows, each one closed, so the limit itself is still
    // accepted.
    std::string justDeepEnough(Json::kMaxDepth, '[');
    justDeepEnough += std::string(Json::kMaxDepth, ']');
    EXPECT_TRUE(Json::parse(justDeepEnough));

    std::string tooDeep(100000, '[');
    std::string error;
    EXPECT_FALSE(Json::parse(tooDeep, &error));
    // The unclosed brackets would be an error in any case; the word in the message shows that the
    // depth check is what stopped the parse.
    EXPECT_NE(error.find("deep"), std::string::npos);
}

} // namespace
