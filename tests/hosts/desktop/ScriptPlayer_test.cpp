/*
 * Checks how a script's input and screenshots are ordered around the frames. play() logs input,
 * steps and shots in one list, so a test compares the whole sequence. Input runs before its
 * frame's step unless it is written after a screenshot.
 */
#include "hosts/desktop/ScriptPlayer.h"

#include <gtest/gtest.h>

namespace {

// Plays `text` for `frames` frames and writes down what happened when, in order.
std::vector<std::string> play(const std::string& text, int frames, bool screenshotsWork = true) {
    auto parsed = InputScript::parse(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    ScriptPlayer player(parsed.events);
    std::vector<std::string> log;
    auto deliver = [&](const ScriptEvent& e) { log.push_back("input line " + std::to_string(e.line)); };
    auto shoot = [&](const ScriptEvent& e) {
        log.push_back("shot " + e.argument);
        return screenshotsWork;
    };
    for (int frame = 0; frame < frames; ++frame) {
        player.beforeFrame(frame, deliver);
        log.push_back("step " + std::to_string(frame));
        if (!player.afterFrame(frame, deliver, shoot)) {
            log.push_back("failed");
        }
    }
    return log;
}

TEST(ScriptPlayer, InputComesBeforeItsFrameAndScreenshotsAfterIt) {
    // The move is written after the screenshot of the same frame, so it must not be delivered
    // until the picture is taken.
    EXPECT_EQ(play("1 press 1 1\n1 screenshot a.png\n1 move 2 2\n2 release 2 2\n", 3),
              (std::vector<std::string>{"step 0", "input line 1", "step 1", "shot a.png", "input line 3",
                                        "input line 4", "step 2"}));
}

// Both shots are tried although the first fails, and the frame logs a single "failed".
TEST(ScriptPlayer, AFailedScreenshotIsReportedAndTheRestStillPlays) {
    EXPECT_EQ(
        play("0 screenshot a.png\n0 screenshot b.png\n1 back\n", 2, false),
        (std::vector<std::string>{"step 0", "shot a.png", "shot b.png", "failed", "input line 3", "step 1"}));
}

// Frame 7 is written before frame 3, so the answer is the highest frame; -1 means no events.
TEST(ScriptPlayer, KnowsItsLastFrame) {
    EXPECT_EQ(ScriptPlayer().lastFrame(), -1);
    EXPECT_EQ(ScriptPlayer(InputScript::parse("7 back\n3 back\n").events).lastFrame(), 7);
}

} // namespace
