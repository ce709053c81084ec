/*
 * Carries a level through its shareable forms and back, and checks that spoilt input is refused.
 * everyKind() builds the level through LevelEdit, and LevelCode turns it into property-list text
 * or into a code: a prefix, then the base64url of a property list with its CRC-32 behind it. The
 * round trips compare the text of the level that went in with the text of the one that came out.
 * The damage tests feed in broken codes and texts and look for a word of the expected reason.
 */
#include "data/LevelCode.h"
#include "data/LevelEdit.h"
#include "data/LevelWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace level_code_test {

using ElementType = LevelDefinition::ElementType;

// One piece of every kind a level can hold, placed within the rules.
LevelDefinition everyKind() {
    // The rings go in before the marbles, because place() refuses a marble that lies outside every
    // ring at that moment.
    LevelEdit edit;
    LevelDefinition::Ring ring;
    // A ring's radius is 100 points times its scale, so this one reaches 170: the marble at (440,
    // 640) is about 69 from the centre. The second ring reaches 85 and holds the big dark marble
    // at its centre.
    ring.position = {384, 600};
    ring.scale = 1.7f;
    EXPECT_TRUE(edit.place(ring).ok());
    ring.position = {200, 880};
    ring.scale = 0.85f;
    ring.persistent = true;
    EXPECT_TRUE(edit.place(ring).ok());
    auto element = [&](ElementType type, engine::Vec2 at, const std::string& colour) {
        LevelDefinition::Element piece;
        piece.type = type;
        piece.position = at;
        piece.color = colour;
        piece.size = "medium";
        piece.scale = 0.7f;
        return piece;
    };
    for (const auto& piece :
         {element(ElementType::Marble, {384, 600}, "Azul"),
          element(ElementType::BigMarble, {440, 640}, "Naranjo"),
          element(ElementType::BlackMarble, {330, 560}, "Forma2"),
          element(ElementType::BigBlackMarble, {200, 880}, "Oscuro"),
          element(ElementType::Asteroid, {600, 300}, ""), element(ElementType::Nebula, {384, 620}, "")}) {
        // The message calls place() a second time, but GoogleTest evaluates it only when the check
        // has failed, so a good piece is placed once.
        EXPECT_TRUE(edit.place(piece).ok()) << edit.place(piece).error();
    }
    LevelDefinition::Element hole = element(ElementType::BlackHole, {650, 900}, "");
    hole.masive = true;
    EXPECT_TRUE(edit.place(hole).ok());
    // Both mouths have to lie outside the rings; a mouth inside one is refused.
    LevelDefinition::Element worm = element(ElementType::Wormhole, {100, 300}, "");
    worm.exit = {650, 100};
    EXPECT_TRUE(edit.place(worm).ok());
    LevelDefinition::PathAsteroid rock;
    rock.position = {384, 400};
    rock.size = "big";
    rock.rotation = 30.0f;
    rock.radioX = 120.5f;
    rock.radioY = 40.25f;
    // 0.3 and -1.1 have no exact binary form, so the written text needs enough digits to give the
    // same float back.
    rock.periodo = 0.3f;
    rock.velocidadAngular = -1.1f;
    EXPECT_TRUE(edit.place(rock).ok());
    EXPECT_TRUE(edit.setShoots(4).ok());
    // The thresholds and the mechanic are set on a copy of the level, not through the edit.
    LevelDefinition level = edit.level();
    level.umbral1 = 1200;
    level.umbral2 = 2400;
    level.umbral3 = 3600;
    level.mechanic = "wormhole";
    return level;
}

// Two levels are the same when the file form of each is the same text.
std::string asText(const LevelDefinition& level) {
    // A field the writer left out would be absent from both texts and go unnoticed, which is why
    // the round trip also checks some fields directly.
    return LevelCode::fileText(level);
}

TEST(LevelCodeTest, ALevelComesBackWholeThroughFileAndCode) {
    const LevelDefinition level = everyKind();
    // The process id in the name keeps test processes running side by side from sharing the file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("orvanta-code-" + std::to_string(::getpid()) + ".plist");
    {
        // The inner scope closes the stream, so the text is on disk before readFile() opens it.
        std::ofstream out(file);
        out << LevelCode::fileText(level);
    }
    LevelDefinition fromFile;
    ContentResult read = LevelCode::readFile(file.string(), fromFile);
    // Removed before the assertion, so a failed read leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(asText(fromFile), asText(level));
    EXPECT_EQ(fromFile.dinamicos[0].radioX, 120.5f);
    EXPECT_EQ(fromFile.dinamicos[0].periodo, 0.3f);
    EXPECT_TRUE(fromFile.troyas[1].persistent);
    EXPECT_EQ(fromFile.mechanic, "wormhole");

    const std::string code = LevelCode::code(level);
    // rfind with position 0 can match only at the start, so this asks whether the code begins with
    // the prefix.
    EXPECT_EQ(code.rfind(LevelCode::kCodePrefix, 0), 0u);
    EXPECT_EQ(code.find_first_of("+/= \n"), std::string::npos) << "fits in a link as it is";
    LevelDefinition fromCode;
    ASSERT_TRUE(LevelCode::readCode(code, fromCode).ok());
    EXPECT_EQ(asText(fromCode), asText(level));
    // Pasted over several lines, it reads the same.
    std::string wrapped = code;
    // Each inserted line break shifts the rest by one, hence 61: breaks at 60 and 121 leave 60
    // characters of code on each line between.
    for (size_t at = 60; at < wrapped.size(); at += 61) {
        wrapped.insert(at, "\n");
    }
    LevelDefinition fromWrapped;
    ASSERT_TRUE(LevelCode::readCode("  " + wrapped + "\n", fromWrapped).ok());
    EXPECT_EQ(asText(fromWrapped), asText(level));
}

TEST(LevelCodeTest, DamagedCodesAreRefusedWithOneLine) {
    const std::string code = LevelCode::code(everyKind());
    const size_t body = std::string(LevelCode::kCodePrefix).size();
    std::string flipped = code;
    // Picks 'B' when the character is already 'A', so the code changes whatever stood there.
    flipped[body + 40] = flipped[body + 40] == 'A' ? 'B' : 'A';
    std::string swapped = code;
    // Length and characters stay the same, so only a checksum that depends on order notices. The
    // two characters must differ for the swap to do anything.
    std::swap(swapped[body + 10], swapped[body + 30]);
    // A valid code of something that is not a level: the checksum holds, the content does not.
    const std::string notALevel =
        "<plist><dict><key>levels</key><array><string>x</string></array></dict></plist>";
    std::string withCrc = notALevel;
    const std::uint32_t crc = LevelCode::crc32(notALevel);
    // Appends the checksum highest byte first, the order readCode() expects: 0xCBF43926 would go
    // in as CB, F4, 39, 26.
    for (int shift = 24; shift >= 0; shift -= 8) {
        withCrc += static_cast<char>((crc >> shift) & 0xFF);
    }
    // A level that breaks a placement rule, written by hand: its marble is in no ring.
    LevelDefinition loose;
    // Filled in directly because LevelEdit would refuse the marble. LevelCode::code() still
    // encodes it, so the refusal has to come from reading.
    loose.shoots = 3;
    loose.tirito = {384, 170};
    LevelDefinition::Element marble;
    marble.position = {384, 600};
    marble.color = "Roja";
    loose.estaticos.push_back(marble);
    const struct {
        const char* name;
        std::string code;
        const char* reason;
    } cases[] = {
        {"empty", "", "does not start"},
        {"another game's code", "level1." + code.substr(body), "does not start"},
        {"one character changed", flipped, "checksum"},
        {"two characters swapped", swapped, "checksum"},
        {"cut short", code.substr(0, code.size() - 7), "damaged"},
        {"a character outside the alphabet", code.substr(0, body + 5) + "+" + code.substr(body + 6),
         "base64url"},
        {"only the prefix", LevelCode::kCodePrefix, "damaged"},
        {"a sound code of no level", LevelCode::kCodePrefix + LevelCode::base64url(withCrc),
         "not a dictionary"},
        {"a level outside the rules", LevelCode::code(loose), "outside every ring"},
        {"far too long", LevelCode::kCodePrefix + std::string(LevelCode::kMaxCodeLength, 'A'), "longer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDefinition out;
        // None of the codes holds 42 launches, so a changed value would show that a refused code
        // had been written into the level.
        out.shoots = 42;
        ContentResult result = LevelCode::readCode(c.code, out);
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error().find(c.reason), std::string::npos) << result.error();
        EXPECT_EQ(result.error().find('\n'), std::string::npos) << result.error();
        EXPECT_EQ(out.shoots, 42) << "a refused code leaves the level alone";
    }
}

TEST(LevelCodeTest, DamagedFilesAreRefusedWithOneLine) {
    const std::string good = LevelCode::fileText(everyKind());
    std::string truncated = good.substr(0, good.size() / 2);
    std::string twoLevels = good;
    // The copied part runs from the first dictionary in the outer list to that list's closing tag,
    // the last one in the text, so the level appears twice.
    const size_t levelStart = twoLevels.find("<dict>", twoLevels.find("<array>"));
    const size_t levelEnd = twoLevels.rfind("</array>");
    twoLevels.insert(levelEnd, twoLevels.substr(levelStart, levelEnd - levelStart));
    std::string noStats = good;
    // The key with its tags is 16 characters long, and the replacement is too, so the rest of the
    // text stays as it was.
    noStats.replace(noStats.find("<key>stats</key>"), 16, "<key>statz</key>");
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"cut in half", truncated, "shared.plist"},
        {"two levels", twoLevels, "holding one level"},
        {"no stats", noStats, "missing key \"stats\""},
        {"not a plist at all", "PK\x03\x04 zip", "shared.plist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDefinition out;
        ContentResult result = LevelCode::readText(c.text, "shared.plist", out);
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error().find(c.reason), std::string::npos) << result.error();
        EXPECT_EQ(result.error().find('\n'), std::string::npos) << result.error();
    }
    LevelDefinition out;
    EXPECT_FALSE(LevelCode::readFile("/nonexistent/orvanta/level.plist", out).ok());
}

TEST(LevelCodeTest, Base64urlReadsBackEveryLengthAndRefusesLooseBits) {
    std::string bytes;
    for (int n = 0; n < 300; ++n) {
        std::string back;
        ASSERT_TRUE(LevelCode::fromBase64url(LevelCode::base64url(bytes), back)) << n;
        ASSERT_EQ(back, bytes) << n;
        // 37 is odd, so the first 256 steps append each byte value once, while the lengths from 0
        // to 299 cover all three remainders of a division by 3.
        bytes += static_cast<char>(n * 37 + 11);
    }
    std::string ignored;
    // "AB" holds one byte and four bits that must be zero: "AP" sets them.
    EXPECT_TRUE(LevelCode::fromBase64url("AA", ignored));
    // 'P' stands for 15, or 001111, so its four spare bits are ones. Accepting it would let two
    // texts stand for the same byte.
    EXPECT_FALSE(LevelCode::fromBase64url("AP", ignored));
    // Four characters make three bytes; the fifth carries six bits, too few for another byte.
    EXPECT_FALSE(LevelCode::fromBase64url("AAAAA", ignored));
    // The standard check value of CRC-32.
    EXPECT_EQ(LevelCode::crc32("123456789"), 0xCBF43926u);
}

} // namespace level_code_test
