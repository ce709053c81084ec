/*
 * Checks that PlistReader turns plist XML into engine Values and answers bad input with a message
 * and a null value. Most tests pass text to readString, wrapped by plist(), so no file is
 * involved. The malformed inputs form a table that one parameterised test runs through, comparing
 * the whole message. The last tests go through readFile, which finds its file by the search paths
 * of the shared FileUtils, so their fixture changes those and restores them.
 */
#include "engine/platform/PlistReader.h"

#include "engine/base/MissingAssets.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TempDir.h"

#include <gtest/gtest.h>

using engine::PlistReader;
using engine::PlistResult;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// The body goes in as it stands, unescaped, so callers write the markup themselves; an empty body
// gives a plist element with nothing in it, as the emptyPlist case needs.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

TEST(PlistReader, ReadsEveryValueType) {
    PlistResult result = PlistReader::readString(plist(R"(<dict>
    <key>name</key><string>Via Lactea</string>
    <key>levels</key><integer>18</integer>
    <key>negative</key><integer> -3 </integer>
    <key>factor</key><real>2.5</real>
    <key>exponent</key><real>1e-2</real>
    <key>wholeReal</key><real>3</real>
    <key>open</key><true/>
    <key>closed</key><false/>
    <key>empty</key><string></string>
    <key>space</key><string> </string>
    <key>escaped</key><string>a &amp; b &lt;c&gt;</string>
    <key>cdata</key><string><![CDATA[<raw>]]></string>
    <key>points</key><array><integer>1</integer><string>{2,3}</string><dict/></array>
    <key>nested</key><dict><key>inner</key><dict><key>deep</key><real>-0.5</real></dict></dict>
</dict>)"));
    ASSERT_TRUE(result.ok()) << result.error;
    const Value& v = result.value;
    EXPECT_EQ(v["name"], Value("Via Lactea"));
    EXPECT_EQ(v["levels"], Value(18));
    // Blanks around a number are dropped, unlike those inside a string.
    EXPECT_EQ(v["negative"], Value(-3));
    EXPECT_EQ(v["factor"], Value(2.5));
    EXPECT_EQ(v["exponent"], Value(0.01));
    EXPECT_EQ(v["wholeReal"], Value(3.0));
    EXPECT_EQ(v["open"], Value(true));
    EXPECT_EQ(v["closed"], Value(false));
    EXPECT_EQ(v["empty"], Value(""));
    // A string of one blank keeps it, while the line breaks and blanks between elements pass
    // without counting as stray text.
    EXPECT_EQ(v["space"], Value(" "));
    EXPECT_EQ(v["escaped"], Value("a & b <c>"));
    EXPECT_EQ(v["cdata"], Value("<raw>"));
    // Text in braces stays a string here, with no conversion to a point, and an empty dict gives
    // an empty map rather than null.
    EXPECT_EQ(v["points"], Value(ValueVector{Value(1), Value("{2,3}"), Value(ValueMap{})}));
    EXPECT_EQ(v["nested"]["inner"]["deep"], Value(-0.5));
}

TEST(PlistReader, DatesAndDataAreLeftOutWithTheirKeys) {
    PlistResult result = PlistReader::readString(plist(R"(<dict>
    <key>before</key><integer>1</integer>
    <key>created</key><date>2013-05-01T10:00:00Z</date>
    <key>blob</key><data>AAEC</data>
    <key>list</key><array><date>2013-05-01T10:00:00Z</date><integer>2</integer><data/></array>
    <key>after</key><integer>3</integer>
</dict>)"));
    ASSERT_TRUE(result.ok()) << result.error;
    // Comparing the whole map shows that created and blob are gone, not present as null. In the
    // list the date and the data leave no gap: three elements become one, the 2.
    EXPECT_EQ(
        result.value,
        Value(ValueMap{{"before", Value(1)}, {"list", Value(ValueVector{Value(2)})}, {"after", Value(3)}}));
}

TEST(PlistReader, TopLevelArrayAndScalar) {
    PlistResult array = PlistReader::readString(plist("<array><string>a</string><true/></array>"));
    ASSERT_TRUE(array.ok()) << array.error;
    EXPECT_EQ(array.value, Value(ValueVector{Value("a"), Value(true)}));

    PlistResult scalar = PlistReader::readString(plist("<integer>7</integer>"));
    ASSERT_TRUE(scalar.ok()) << scalar.error;
    EXPECT_EQ(scalar.value, Value(7));
}

std::string nestedArrays(int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i) {
        xml += "<array>";
    }
    for (int i = 0; i < depth; ++i) {
        xml += "</array>";
    }
    return xml;
}

// label becomes part of the test's name, so it must be unique and free of spaces and punctuation.
// xml is a std::string because plist() builds its text at run time and a bare pointer to it would
// dangle.
struct MalformedCase {
    const char* label;
    std::string xml;
    std::string error;
};

// GoogleTest finds this by the type's namespace and prints the label in place of the struct's raw
// bytes.
void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.label;
}

class PlistReaderMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(PlistReaderMalformed, GivesAClearErrorAndNoValue) {
    const MalformedCase& c = GetParam();
    PlistResult result = PlistReader::readString(c.xml, "galaxias.plist");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, c.error);
    // Nothing half-read is handed out: in twoValues the first value is fine, yet the result is
    // null once the second one fails.
    EXPECT_TRUE(result.value.isNull());
}

// The plist() header takes three lines, so the body starts on line 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlistReaderMalformed,
    ::testing::Values(
        MalformedCase{"integerText", plist("<dict>\n<key>a</key>\n<integer>abc</integer>\n</dict>"),
                      "galaxias.plist: line 6: <integer> holds 'abc'"},
        MalformedCase{"integerReal", plist("<dict><key>a</key><integer>3.5</integer></dict>"),
                      "galaxias.plist: line 4: <integer> holds '3.5'"},
        MalformedCase{"integerEmpty", plist("<array><integer/></array>"),
                      "galaxias.plist: line 4: <integer> holds ''"},
        MalformedCase{"integerTooBig", plist("<integer>99999999999999999999</integer>"),
                      "galaxias.plist: line 4: <integer> holds '99999999999999999999' (out of range)"},
        MalformedCase{"realText", plist("<array>\n<real>1.5x</real></array>"),
                      "galaxias.plist: line 5: <real> holds '1.5x'"},
        MalformedCase{"keyWithoutValue", plist("<dict>\n<key>a</key>\n</dict>"),
                      "galaxias.plist: line 5: <key> 'a' has no value"},
        MalformedCase{"twoKeys", plist("<dict><key>a</key><key>b</key><true/></dict>"),
                      "galaxias.plist: line 4: <key> 'a' has no value"},
        MalformedCase{"valueWithoutKey", plist("<dict><integer>1</integer></dict>"),
                      "galaxias.plist: line 4: <integer> in <dict> without a <key>"},
        MalformedCase{"unknownElement", plist("<dict><key>a</key><number>1</number></dict>"),
                      "galaxias.plist: line 4: unknown element <number>"},
        MalformedCase{"strayText", plist("<array>oops<true/></array>"),
                      "galaxias.plist: line 4: stray text 'oops' in <array>"},
        MalformedCase{"emptyPlist", plist(""), "galaxias.plist: line 3: <plist> holds no value"},
        MalformedCase{"twoValues", plist("<true/>\n<false/>"),
                      "galaxias.plist: line 5: <plist> holds more than one value"},
        MalformedCase{"notPlistRoot", "<dict><key>a</key><true/></dict>",
                      "galaxias.plist: root is not a <plist>"},
        MalformedCase{"emptyDocument", "",
                      "galaxias.plist: line 1: not valid XML: No document element found"},
        MalformedCase{"unclosedTag", plist("<dict>\n<key>a</key>\n<string>x</dict>"),
                      "galaxias.plist: line 6: not valid XML: Start-end tags mismatch"},
        MalformedCase{"tooDeep", plist(nestedArrays(300)),
                      "galaxias.plist: line 4: nested deeper than 256 levels"}),
    [](const auto& info) { return std::string(info.param.label); });

class PlistReaderFile : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedRoot = engine::FileUtils::getInstance()->getAssetRoot();
        m_savedPaths = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setAssetRoot(m_root.path());
        engine::FileUtils::getInstance()->setSearchPaths({"ipad", "Common"});
        engine::MissingAssets::clear();
    }
    // Without this, later tests in the same process would look for assets in a folder already
    // removed.
    void TearDown() override {
        engine::FileUtils::getInstance()->setAssetRoot(m_savedRoot);
        engine::FileUtils::getInstance()->setSearchPaths(m_savedPaths);
        engine::MissingAssets::clear();
    }

    testing_support::TempDir m_root;
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

TEST_F(PlistReaderFile, ReadsThroughTheSearchPaths) {
    m_root.write("Common/economy.plist", plist("<dict><key>price</key><integer>100</integer></dict>"));
    PlistResult result = PlistReader::readFile("economy.plist");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.value["price"].asInt(), 100);
}

TEST_F(PlistReaderFile, ErrorsNameTheFileAsAsked) {
    m_root.write("ipad/Levels/galaxia0.plist", plist("<dict><key>a</key><integer>x</integer></dict>"));
    PlistResult bad = PlistReader::readFile("Levels/galaxia0.plist");
    // The name is the one passed in, without the ipad folder or the root where it was found.
    EXPECT_EQ(bad.error, "Levels/galaxia0.plist: line 4: <integer> holds 'x'");

    PlistResult missing = PlistReader::readFile("x.plist");
    EXPECT_EQ(missing.error, "x.plist: not found");
    // Only the absent file is listed: galaxia0.plist was found and failed on its content, which
    // does not count as missing.
    EXPECT_EQ(engine::MissingAssets::list(), std::vector<std::string>{"file:x.plist"});
}

} // namespace
