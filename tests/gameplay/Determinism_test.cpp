// The same level, seed and touches give the same bodies, frame for frame, in one process and across two.
#include "PlayField.h"

#include <cstdio>
#include <cstdlib>
#include <regex>

namespace {

constexpr int kNivelConcurrido = 16;
constexpr int kFrames = 600;
constexpr long kSemilla = 7;

} // namespace

class DeterminismTest : public PlayField {
protected:
    // The busiest level of the first galaxy, a full drag straight down at frame 80, 600 frames in all.
    uint64_t run() { return hashAfterDragDown(kNivelConcurrido, kSemilla, kFrames); }

    // The program run headless with the same level, seed and script; the hash its report gives. Drawing
    // plays no part in the bodies, so the run draws with the software renderer, which keeps to one core.
    std::string runProgram(const std::string& name) {
        engine::Vec2 at = Level::sharedLevel()->getTirito(0, kNivelConcurrido);
        std::filesystem::path script = m_root / (name + ".script");
        std::filesystem::path report = m_root / (name + ".json");
        int x = static_cast<int>(at.x);
        int y = 1024 - static_cast<int>(at.y);
        std::ofstream(script) << "80 press " << x << " " << y << "\n81 move " << x << " " << y + 100
                              << "\n82 release " << x << " " << y + 100 << "\n";
        std::string command =
            std::string(ORVANTA_BINARY_DIR) + "/orvanta --headless --renderer software --assets " +
            ORVANTA_ASSET_DIR + " --data-dir " + (m_root / name).string() +
            " --start level:0:" + std::to_string(kNivelConcurrido) + ":0 --seed " + std::to_string(kSemilla) +
            " --frames " + std::to_string(kFrames) + " --script " + script.string() + " --report " +
            report.string() + " > /dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::stringstream text;
        text << std::ifstream(report).rdbuf();
        std::smatch match;
        std::string json = text.str();
        if (!std::regex_search(json, match, std::regex("\"worldHash\"\\s*:\\s*\"([0-9a-f]+)\""))) {
            ADD_FAILURE() << "no worldHash in " << json;
            return "";
        }
        return match[1];
    }
};

TEST_F(DeterminismTest, SameLevelSeedAndTouchesGiveTheSameBodiesTwiceInOneProcess) {
    uint64_t first = run();
    uint64_t second = run();
    EXPECT_EQ(first, second);
}

TEST_F(DeterminismTest, SameLevelSeedAndScriptGiveTheSameBodiesInTwoProcesses) {
    std::string first = runProgram("first");
    std::string second = runProgram("second");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}
