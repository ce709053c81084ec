/*
 * Checks that control characters in text are turned into visible escapes, and that a plist parse
 * error quotes file text in that form.
 */
#include "engine/base/SafeText.h"

#include "engine/platform/PlistReader.h"

#include <gtest/gtest.h>

using engine::SafeText;

namespace {

// Backslashes pass through unchanged, which is why escaping twice equals escaping once. The cost
// is that a real newline and a typed backslash followed by n come out alike.
TEST(SafeText, ControlCharactersBecomeEscapesAndTheRestStays) {
    struct Case {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"plain text", "plain text"},
        {"two\nlines", "two\\nlines"},
        {"tab\there\r", "tab\\there\\r"},
        {"\x1b[2Jclear", "\\x1b[2Jclear"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7f", "del\\x7f"},
        {"a\\b \u00f1", "a\\b \u00f1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SafeText::escaped(c.text), c.escaped);
        // Escaping again changes nothing, so a message may be escaped where it is printed too.
        EXPECT_EQ(SafeText::escaped(SafeText::escaped(c.text)), c.escaped);
    }
    EXPECT_EQ(SafeText::quoted("0123456789", 4), "'0123...'");
    EXPECT_EQ(SafeText::quoted("a\nb"), "'a\\nb'");
}

TEST(SafeText, PlistErrorsQuoteFileTextEscaped) {
    engine::PlistResult read =
        engine::PlistReader::readString("<plist><integer>4\x1b[2J\n</integer></plist>", "bad.plist");
    ASSERT_FALSE(read.ok());
    // The quote closes right after J, so the newline that ends the bad integer text is not part of
    // the quotation.
    EXPECT_NE(read.error.find("'4\\x1b[2J'"), std::string::npos) << read.error;
    EXPECT_EQ(read.error.find('\x1b'), std::string::npos);
}

} // namespace
