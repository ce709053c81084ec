/*
 * Checks how a dynamically typed Value is built, read back as other types and compared. A
 * parameterized table feeds one stored value through each scalar reader and compares the results
 * with one expected row. The separate tests then cover what such a table shows poorly: clamping at
 * the integer limits, the type each constructor picks, container access and equality. Container
 * reads differ by constness: reading through a const Value leaves it as it is, while the non-const
 * accessors turn a scalar or null into the container asked for.
 */
#include "engine/base/Value.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// One row of the conversion table: a stored value and what each loose reader must return for it.
// asDouble serves for the float check as well, so a row has no separate float field.
struct ConversionCase {
    const char* label;
    Value value;
    bool asBool;
    int asInt;
    double asDouble;
    std::string asString;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ConversionCase. A failure then shows the label instead of a dump of the struct's bytes.
void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.label;
}

class ValueConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ValueConversion, ReadsLoosely) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(c.value.asBool(), c.asBool);
    EXPECT_EQ(c.value.asInt(), c.asInt);
    EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
    EXPECT_FLOAT_EQ(c.value.asFloat(), static_cast<float>(c.asDouble));
    EXPECT_EQ(c.value.asString(), c.asString);
}

// The lambda at the end turns each label into part of the test's name. GoogleTest accepts only
// letters, digits and underscores there and needs the names to be unique, so a new row must follow
// the same rule.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueConversion,
    ::testing::Values(ConversionCase{"null", Value(), false, 0, 0.0, ""},
                      ConversionCase{"true", Value(true), true, 1, 1.0, "true"},
                      ConversionCase{"false", Value(false), false, 0, 0.0, "false"},
                      ConversionCase{"integer", Value(12), true, 12, 12.0, "12"},
                      ConversionCase{"negativeInteger", Value(-7), true, -7, -7.0, "-7"},
                      ConversionCase{"zero", Value(0), false, 0, 0.0, "0"},
                      ConversionCase{"real", Value(3.5), true, 3, 3.5, "3.5"},
                      ConversionCase{"negativeRealTruncates", Value(-2.75), true, -2, -2.75, "-2.75"},
                      ConversionCase{"realShortestText", Value(0.1), true, 0, 0.1, "0.1"},
                      ConversionCase{"wholeReal", Value(3.0), true, 3, 3.0, "3"},
                      ConversionCase{"stringInteger", Value("12"), true, 12, 12.0, "12"},
                      ConversionCase{"stringReal", Value("3.5"), true, 3, 3.5, "3.5"},
                      ConversionCase{"stringPadded", Value(" 42 "), true, 42, 42.0, " 42 "},
                      ConversionCase{"stringPlus", Value("+8"), true, 8, 8.0, "+8"},
                      ConversionCase{"stringExponent", Value("1e3"), true, 1000, 1000.0, "1e3"},
                      ConversionCase{"stringNumberPrefix", Value("12px"), true, 12, 12.0, "12px"},
                      ConversionCase{"stringText", Value("abc"), false, 0, 0.0, "abc"},
                      ConversionCase{"stringTrueWord", Value("true"), true, 0, 0.0, "true"},
                      ConversionCase{"stringYes", Value("YES"), true, 0, 0.0, "YES"},
                      ConversionCase{"stringNo", Value("NO"), false, 0, 0.0, "NO"},
                      ConversionCase{"stringOne", Value("1"), true, 1, 1.0, "1"},
                      ConversionCase{"stringZero", Value("0"), false, 0, 0.0, "0"},
                      ConversionCase{"emptyString", Value(""), false, 0, 0.0, ""},
                      ConversionCase{"array", Value(ValueVector{Value(1)}), false, 0, 0.0, ""},
                      ConversionCase{"dictionary", Value(ValueMap{{"a", Value(1)}}), false, 0, 0.0, ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Value, IntegerConversionsClampInsteadOfOverflowing) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // 1e12 lies far outside a 32-bit int, where a plain cast from double would be undefined
    // behaviour; the reader must stop at the nearest limit instead.
    EXPECT_EQ(Value(1e12).asInt(), kMax);
    EXPECT_EQ(Value(-1e12).asInt(), kMin);
    EXPECT_EQ(Value(5000000000LL).asInt(), kMax);
    // NaN has no nearest limit to clamp to, so zero is the expected answer.
    EXPECT_EQ(Value(std::nan("")).asInt(), 0);
    EXPECT_EQ(Value(1e300).asInt64(), std::numeric_limits<long long>::max());
    EXPECT_EQ(Value("99999999999999999999").asInt(), kMax);
    // Beyond 2^53 a double would round: digits are read as an integer.
    EXPECT_EQ(Value("9007199254740993").asInt64(), 9007199254740993LL);
}

TEST(Value, TypesFollowTheConstructor) {
    EXPECT_EQ(Value().getType(), Value::Type::Null);
    EXPECT_TRUE(Value().isNull());
    EXPECT_EQ(Value(true).getType(), Value::Type::Boolean);
    EXPECT_EQ(Value(3).getType(), Value::Type::Integer);
    EXPECT_EQ(Value(3LL).getType(), Value::Type::Integer);
    EXPECT_EQ(Value(3.0).getType(), Value::Type::Real);
    EXPECT_EQ(Value("x").getType(), Value::Type::String);
    EXPECT_EQ(Value(ValueVector{}).getType(), Value::Type::Array);
    EXPECT_EQ(Value(ValueMap{}).getType(), Value::Type::Dictionary);
}

TEST(Value, ContainersOfOtherValuesReadEmpty) {
    // The const matters: on a non-const Value, asValueVector would replace the 4 with an array.
    const Value number(4);
    EXPECT_TRUE(number.asValueVector().empty());
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(number["key"].isNull());
    EXPECT_FALSE(number.hasKey("key"));
}

TEST(Value, DictionaryLookup) {
    const Value dict(ValueMap{{"name", Value("Andromeda")}, {"levels", Value(18)}});
    EXPECT_EQ(dict["name"].asString(), "Andromeda");
    EXPECT_EQ(dict["levels"].asInt(), 18);
    EXPECT_TRUE(dict.hasKey("levels"));
    EXPECT_FALSE(dict.hasKey("missing"));
    EXPECT_TRUE(dict["missing"].isNull());
    // A missing key reads as null, and a null can be indexed again, so a chain of lookups needs no
    // check at each step and ends in the zero that null converts to.
    EXPECT_EQ(dict["missing"]["deeper"].asInt(), 0);
}

// Asking a non-const Value for a container changes its type in place and returns a reference into
// it. The 7 is gone after the first call, and the pushed element is still there at the second.
TEST(Value, MutableContainerAccessKeepsWhatIsAdded) {
    Value value(7);
    value.asValueVector().push_back(Value("a"));
    ASSERT_EQ(value.getType(), Value::Type::Array);
    EXPECT_EQ(value.asValueVector().size(), 1u);

    Value dict;
    dict.asValueMap()["k"] = Value(2.5);
    EXPECT_DOUBLE_EQ(dict["k"].asDouble(), 2.5);

    // An existing container is kept, not cleared.
    dict.asValueMap()["j"] = Value(1);
    EXPECT_EQ(dict.asValueMap().size(), 2u);
}

TEST(Value, EqualityComparesTypeAndContents) {
    // int and long long are both stored as Integer, so they compare equal, whereas 1 and 1.0
    // differ in type although both read as 1.
    EXPECT_EQ(Value(1), Value(1LL));
    EXPECT_FALSE(Value(1) == Value(1.0));
    EXPECT_FALSE(Value("1") == Value(1));
    EXPECT_EQ(Value(ValueVector{Value(1), Value("a")}), Value(ValueVector{Value(1), Value("a")}));
}

} // namespace
