// A level handed to another player as a file or a code plays exactly as it did: the same bodies after the
// same touches, frame for frame.
#include "PlayField.h"
#include "data/LevelCode.h"

#include <fstream>

namespace shared_level_test {

constexpr int kBusiestLevel = 16;
constexpr int kFrames = 600;
constexpr long kSeed = 7;

class SharedLevelTest : public PlayField {
protected:
    // The level in place of level 16 of the first galaxy, a full drag straight down at frame 80.
    uint64_t play(const LevelDefinition& level) {
        EXPECT_TRUE(Level::sharedLevel()->replaceDefinition(0, kBusiestLevel, level));
        return hashAfterDragDown(kBusiestLevel, kSeed, kFrames);
    }
};

TEST_F(SharedLevelTest, ALevelPlaysTheSameAfterTravellingAsAFileAndAsACode) {
    const LevelDefinition original = Level::sharedLevel()->getDefinition(0, kBusiestLevel);
    const uint64_t played = play(original);

    LevelDefinition fromCode;
    ContentResult code = LevelCode::readCode(LevelCode::code(original), fromCode);
    ASSERT_TRUE(code.ok()) << code.error();
    EXPECT_EQ(play(fromCode), played);

    const std::filesystem::path file = m_root / "shared.plist";
    std::ofstream(file) << LevelCode::fileText(original);
    LevelDefinition fromFile;
    ContentResult read = LevelCode::readFile(file.string(), fromFile);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(play(fromFile), played);

    // The hash tells levels apart: a marble moved by one point plays otherwise.
    LevelDefinition nudged = original;
    for (LevelDefinition::Element& element : nudged.estaticos) {
        if (element.type == LevelDefinition::ElementType::Marble) {
            element.position.x += 1.0f;
            break;
        }
    }
    EXPECT_NE(play(nudged), played);
}

} // namespace shared_level_test
