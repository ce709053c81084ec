/*
 * Checks the plist writer by feeding its text to the plist reader and comparing the values that
 * come back, so a fault in either one can fail these tests. Floats first pass through a helper
 * that picks a double with a short decimal form.
 */
#include "engine/platform/PlistReader.h"
#include "engine/platform/PlistWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace plist_writer_test {

TEST(PlistWriterTest, WhatIsWrittenReadsBackTheSame) {
    engine::ValueMap inner;
    inner["text"] = "a < b & c > d";
    // 2^40 does not fit in 32 bits, so a writer or reader that narrows integers to int fails here.
    inner["big"] = static_cast<long long>(1) << 40;
    inner["negative"] = -7;
    inner["real"] = 0.1;
    inner["yes"] = true;
    inner["no"] = false;
    inner["empty list"] = engine::ValueVector{};
    inner["empty dict"] = engine::ValueMap{};
    engine::ValueMap root;
    root["list"] = engine::ValueVector{engine::Value(inner), engine::Value(2.5), engine::Value("x")};
    const engine::Value value(root);
    for (bool indented : {true, false}) {
        engine::PlistResult read =
            engine::PlistReader::readString(engine::PlistWriter::write(value, indented));
        // Stops the test here on a parse error, since the lines below index into the result.
        ASSERT_TRUE(read.ok()) << read.error;
        // Refers into `read`, so it is valid only within this pass of the loop.
        const engine::Value& back = read.value["list"].asValueVector()[0];
        EXPECT_EQ(back["text"].asString(), "a < b & c > d");
        EXPECT_EQ(back["big"].asInt64(), static_cast<long long>(1) << 40);
        EXPECT_EQ(back["negative"].asInt(), -7);
        EXPECT_EQ(back["real"].getType(), engine::Value::Type::Real);
        EXPECT_EQ(back["real"].asDouble(), 0.1);
        EXPECT_TRUE(back["yes"].asBool());
        EXPECT_EQ(back["no"].getType(), engine::Value::Type::Boolean);
        EXPECT_FALSE(back["no"].asBool());
        EXPECT_EQ(back["empty list"].getType(), engine::Value::Type::Array);
        EXPECT_EQ(back["empty dict"].getType(), engine::Value::Type::Dictionary);
        EXPECT_EQ(read.value["list"].asValueVector()[1].asDouble(), 2.5);
    }
}

TEST(PlistWriterTest, AFloatIsWrittenShortAndReadsBackExactly) {
    // 16777217 is 2^24 + 1, which a float cannot hold, so that entry is really 16777216.
    for (float f : {1.2f, 0.3f, -1.1f, 120.5f, 1e-7f, 3.4e38f, 0.0f, 1.0f / 3.0f, 16777217.0f}) {
        const double d = engine::PlistWriter::shortestDecimal(f);
        EXPECT_EQ(static_cast<float>(d), f) << f;
    }
    engine::ValueMap root;
    root["scale"] = engine::PlistWriter::shortestDecimal(1.2f);
    // Widening 1.2f directly to double gives about 1.2000000477, and those extra digits would show
    // up in the text.
    EXPECT_NE(engine::PlistWriter::write(engine::Value(root)).find("<real>1.2</real>"), std::string::npos);
    // No plist can hold these; what is written still reads.
    root["scale"] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(engine::PlistReader::readString(engine::PlistWriter::write(engine::Value(root))).ok());
}

} // namespace plist_writer_test
