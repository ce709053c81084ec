/*
 * These tests check how a parsed input script is played against a frame loop. On each frame the
 * loop calls beforeFrame(), which delivers input and tests waits, then steps, then calls
 * afterFrame(), which takes screenshots and delivers the lines written after them. The play()
 * helper logs those events in order, so one list comparison checks both what happened and when.
 */
#include "hosts/core/ScriptPlayer.h"

#include <gtest/gtest.h>

namespace {

// Plays `text` for `frames` frames and writes down what happened when, in order. `arrives` is the first
// frame a wait for "MenuScene" finds it; `refused` names a line whose input the game cannot play.
std::vector<std::string> play(const std::string& text, int frames, bool screenshotsWork = true,
                              int arrives = 0, int refused = 0) {
    auto parsed = InputScript::parse(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    ScriptPlayer player(parsed.events);
    std::vector<std::string> log;
    auto deliver = [&](const ScriptEvent& e) -> std::string {
        // Script lines count from 1, so the default of 0 refuses nothing. The text returned here
        // ends up in player.error().
        if (e.line == refused) {
            return "refused";
        }
        log.push_back("input line " + std::to_string(e.line));
        return {};
    };
    auto shoot = [&](const ScriptEvent& e) {
        log.push_back("shot " + e.argument);
        return screenshotsWork;
    };
    int frame = 0;
    // Captures the frame counter by reference, so the answer changes as the loop below advances.
    auto settled = [&](const std::string& scene) { return scene == "MenuScene" && frame >= arrives; };
    for (; frame < frames; ++frame) {
        if (!player.beforeFrame(deliver, settled)) {
            log.push_back(player.error());
            // An error from beforeFrame() ends the play before the frame is stepped, so no "step"
            // entry follows the message.
            break;
        }
        log.push_back("step " + std::to_string(frame));
        if (!player.afterFrame(deliver, shoot)) {
            // A failed screenshot is only logged, and the loop goes on with the next frame.
            log.push_back("failed");
        }
    }
    return log;
}

TEST(ScriptPlayer, InputComesBeforeItsFrameAndScreenshotsAfterIt) {
    EXPECT_EQ(play("1 press 1 1\n1 screenshot a.png\n1 move 2 2\n2 release 2 2\n", 3),
              (std::vector<std::string>{"step 0", "input line 1", "step 1", "shot a.png", "input line 3",
                                        "input line 4", "step 2"}));
}

TEST(ScriptPlayer, AFailedScreenshotIsReportedAndTheRestStillPlays) {
    EXPECT_EQ(
        play("0 screenshot a.png\n0 screenshot b.png\n1 back\n", 2, false),
        (std::vector<std::string>{"step 0", "shot a.png", "shot b.png", "failed", "input line 3", "step 1"}));
}

// The wait at frame 1 is met on frame 4: its own frame's later lines come then, and frame 2 one frame on.
TEST(ScriptPlayer, FramesAfterAWaitCountFromTheFrameItEnded) {
    EXPECT_EQ(play("0 back\n1 wait MenuScene\n1 back\n2 back\n", 6, true, 4),
              (std::vector<std::string>{"input line 1", "step 0", "step 1", "step 2", "step 3",
                                        "input line 3", "step 4", "input line 4", "step 5"}));
    // Met at once, a wait costs no frame.
    EXPECT_EQ(play("1 wait MenuScene\n1 back\n2 back\n", 3),
              (std::vector<std::string>{"step 0", "input line 2", "step 1", "input line 3", "step 2"}));
}

TEST(ScriptPlayer, AWaitThatRunsOutOrInputTheGameRefusesStopsThePlay) {
    // The scene would arrive on frame 9, but the limit is 2. Frames 0 and 1 are stepped while
    // waiting, and the wait gives up before frame 2.
    EXPECT_EQ(
        play("0 wait MenuScene 2\n0 back\n", 5, true, 9),
        (std::vector<std::string>{"step 0", "step 1", "line 1: wait MenuScene: not there after 2 frames"}));
    EXPECT_EQ(play("0 back\n1 tap play\n1 back\n", 3, true, 0, 2),
              (std::vector<std::string>{"input line 1", "step 0", "line 2: refused"}));
}

TEST(ScriptPlayer, KnowsWhenEverythingWasPlayed) {
    // A player without events has nothing left to do from the start.
    EXPECT_TRUE(ScriptPlayer().finished());
    ScriptPlayer player(InputScript::parse("1 back\n").events);
    auto deliver = [](const ScriptEvent&) { return std::string(); };
    auto settled = [](const std::string&) { return true; };
    auto shoot = [](const ScriptEvent&) { return true; };
    for (int frame = 0; frame < 2; ++frame) {
        // Checked before frames 0 and 1. The one line belongs to frame 1, so the player is
        // finished only after the second pass.
        EXPECT_FALSE(player.finished());
        player.beforeFrame(deliver, settled);
        player.afterFrame(deliver, shoot);
    }
    EXPECT_TRUE(player.finished());
}

} // namespace
