/*
 * Script text goes through InputScript::parse, or through a file and InputScript::load, and comes
 * back as a list of events or as one error naming the line at fault. The tests follow that path
 * from single lines, through drags expanded into touches and the ordering by frame, to the limits
 * on events and file size. A failed result holds no events, so nothing of a bad script can be
 * played by mistake. The file tests write under the temporary directory with the process id in the
 * name, which keeps runs side by side apart.
 */
#include "hosts/core/InputScript.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using Kind = ScriptEvent::Kind;

// Twelve lines give ten events: the comment line and the blank one yield none, while indentation
// and a trailing comment are ignored.
TEST(InputScript, ReadsEveryKindOfLine) {
    auto result = InputScript::parse("# a drag on the ball\n"
                                     "0 press 100 200\n"
                                     "  1 move 110.5 220   # halfway\n"
                                     "\n"
                                     "2 release 120 240\n"
                                     "3 back\n"
                                     "4 background\n"
                                     "5 foreground\n"
                                     "6 screenshot out/frame six.png\n"
                                     "7 purchase coinstier4\n"
                                     "8 purchase com.kestrova.orvanta.coinstier1\n"
                                     "9 resize 1920 1080\n");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.events.size(), 10u);
    EXPECT_EQ(result.events[0].kind, Kind::Press);
    EXPECT_EQ(result.events[0].line, 2);
    EXPECT_FLOAT_EQ(result.events[1].x, 110.5f);
    EXPECT_FLOAT_EQ(result.events[1].y, 220.0f);
    EXPECT_EQ(result.events[2].kind, Kind::Release);
    EXPECT_EQ(result.events[3].kind, Kind::Back);
    EXPECT_EQ(result.events[4].kind, Kind::Background);
    EXPECT_EQ(result.events[5].kind, Kind::Foreground);
    EXPECT_EQ(result.events[6].kind, Kind::Screenshot);
    // A file name runs to the end of its line, so the space inside it is kept.
    EXPECT_EQ(result.events[6].argument, "out/frame six.png");
    EXPECT_EQ(result.events[6].frame, 6);
    EXPECT_EQ(result.events[7].argument, "coinstier4");
    EXPECT_EQ(result.events[8].argument, "com.kestrova.orvanta.coinstier1");
    EXPECT_EQ(result.events[9].kind, Kind::Resize);
    // A resize has no fields of its own here: the width travels in x and the height in y.
    EXPECT_FLOAT_EQ(result.events[9].x, 1920.0f);
    EXPECT_FLOAT_EQ(result.events[9].y, 1080.0f);
}

TEST(InputScript, NamedLinesKeepTheirNamesAndADragBecomesEvenMovesFromItsPress) {
    // The tap and the two waits make one event each and the drag makes five, a press, three moves
    // and a release, hence eight.
    auto result = InputScript::parse("0 tap play\n"
                                     "1 wait MenuScene\n"
                                     "2 wait engine::TransitionFade 90\n"
                                     "3 drag pack0 -30 60 3\n");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.events.size(), 8u);
    EXPECT_EQ(result.events[0].kind, Kind::Tap);
    EXPECT_EQ(result.events[0].target, "play");
    EXPECT_EQ(result.events[1].kind, Kind::Wait);
    EXPECT_EQ(result.events[1].argument, "MenuScene");
    EXPECT_EQ(result.events[1].maxFrames, InputScript::kDefaultWaitFrames);
    EXPECT_EQ(result.events[2].maxFrames, 90);

    struct Step {
        Kind kind;
        std::int64_t frame;
        float x, y;
    };
    // The distance is split evenly over the drag's frames: -30 and 60 over 3 give -10 and 20 a
    // frame. The first move comes one frame after the press, and the release shares frame 6 with
    // the last move, at the same point.
    const Step steps[] = {{Kind::Press, 3, 0, 0},
                          {Kind::Move, 4, -10, 20},
                          {Kind::Move, 5, -20, 40},
                          {Kind::Move, 6, -30, 60},
                          {Kind::Release, 6, -30, 60}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        // Skips the tap and the two waits in front of the drag.
        const ScriptEvent& e = result.events[3 + i];
        SCOPED_TRACE(i);
        EXPECT_EQ(e.kind, steps[i].kind);
        EXPECT_EQ(e.frame, steps[i].frame);
        EXPECT_FLOAT_EQ(e.x, steps[i].x);
        EXPECT_FLOAT_EQ(e.y, steps[i].y);
        EXPECT_EQ(e.line, 4);
        // Only the press carries the name. The later steps hold offsets from wherever that press
        // lands, which fromPress marks, since the script itself gives no point for "pack0".
        EXPECT_EQ(e.target, i == 0 ? "pack0" : "");
        EXPECT_EQ(e.fromPress, i != 0);
    }
}

TEST(InputScript, ClockLinesSetOrMoveTheGameClock) {
    // A leading sign makes the line a shift of the clock, while a bare number sets it. These
    // values are exact in a double, so they are compared without tolerance.
    auto result = InputScript::parse("0 clock 1767225600\n1 clock +86400\n2 clock -0.5\n");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.events.size(), 3u);
    EXPECT_EQ(result.events[0].kind, Kind::Clock);
    EXPECT_FALSE(result.events[0].relative);
    EXPECT_EQ(result.events[0].seconds, 1767225600.0);
    EXPECT_TRUE(result.events[1].relative);
    EXPECT_EQ(result.events[1].seconds, 86400.0);
    EXPECT_TRUE(result.events[2].relative);
    EXPECT_EQ(result.events[2].seconds, -0.5);
}

TEST(InputScript, EventsComeInFrameOrderKeepingTheOrderWithinAFrame) {
    // The frame 5 line comes first in the text but third in the result. The press and the move
    // share frame 2 and must keep their written order, or the move would come before its press.
    auto result = InputScript::parse("5 back\n2 press 1 1\n2 move 2 2\n9 release 3 3\n");
    ASSERT_TRUE(result.ok()) << result.error;
    std::vector<std::int64_t> frames;
    for (const auto& e : result.events) {
        frames.push_back(e.frame);
    }
    EXPECT_EQ(frames, (std::vector<std::int64_t>{2, 2, 5, 9}));
    EXPECT_EQ(result.events[0].kind, Kind::Press);
    EXPECT_EQ(result.events[1].kind, Kind::Move);
}

TEST(InputScript, RefusesBadLinesNamingTheLine) {
    struct Case {
        const char* text;
        // Part of the expected message; the cases that begin with "line" also pin the line number.
        const char* error;
    };
    // Besides the shape of each line, the cases follow whether the touch is down across lines. The
    // drag from frame 0 over 2 frames releases on frame 2, so a tap on frame 1 lands in the middle
    // of it. A wait is stricter about order than other lines: a later line with an earlier frame
    // is refused instead of being sorted ahead of it.
    const Case cases[] = {
        {"press 1 2", "line 1: 'press' is not a frame number"},
        {"-1 back", "line 1: '-1' is not a frame number"},
        {"1.5 back", "line 1: '1.5' is not a frame number"},
        {"99999999999 back", "line 1"},
        {"\n\n3", "line 3: a frame number needs an event"},
        {"0 jump", "line 1: unknown event 'jump'"},
        {"0 PRESS 1 2", "unknown event 'PRESS'"},
        {"0 press 1", "line 1: press needs X and Y"},
        {"0 press 1 2 3", "press needs X and Y"},
        {"0 press one 2", "not a point"},
        {"0 press 1 nan", "not a point"},
        {"0 press 1 inf", "not a point"},
        {"0 back now", "back takes nothing after it"},
        {"0 screenshot", "screenshot needs a file name"},
        {"0 screenshot   ", "screenshot needs a file name"},
        {"0 resize 100", "resize needs a width and a height"},
        {"0 resize 0 100", "resize needs a width and a height"},
        {"0 resize 100 99999", "resize needs a width and a height"},
        {"0 resize 1.5 100", "resize needs a width and a height"},
        {"0 purchase", "purchase needs one product name"},
        {"0 purchase a b", "purchase needs one product name"},
        {"0 purchase coins;rm", "is not a product name"},
        {"0 purchase ../x", "is not a product name"},
        {"0 move 1 1", "line 1: move without a press"},
        {"0 release 1 1", "line 1: release without a press"},
        {"0 press 1 1\n1 press 2 2", "line 2: press while the touch is already down"},
        {"0 press 1 1\n1 release 1 1\n2 move 1 1", "line 3: move without a press"},
        // Order is by frame, not by line: the release comes first.
        {"5 press 1 1\n2 release 1 1", "line 2: release without a press"},
        {"0 tap", "tap needs one touchable's name"},
        {"0 tap a b", "tap needs one touchable's name"},
        {"0 tap pl/ay", "'pl/ay' is not a touchable's name"},
        {"0 press 1 1\n1 tap play", "line 2: tap while the touch is already down"},
        {"0 drag ball 10 10", "drag needs NAME DX DY FRAMES"},
        {"0 drag ball 10 x 5", "is not a distance in pixels"},
        {"0 drag ball 10 10 0", "'0' is not a number of frames"},
        {"0 drag ball 10 10 2\n1 tap play", "line 2: tap while the touch is already down"},
        {"0 wait", "wait needs a scene"},
        {"0 wait MenuScene 0", "'0' is not a number of frames"},
        {"0 wait Menu;Scene", "is not a scene's class name"},
        {"5 wait MenuScene\n4 tap play", "line 2: frame 4 comes before the wait at frame 5"},
        {"0 clock", "clock needs SECONDS"},
        {"0 clock +", "'+' is not a time in seconds"},
        {"0 clock 1e5", "is not a time in seconds"},
        {"0 clock ++5", "is not a time in seconds"},
    };
    for (const auto& c : cases) {
        auto result = InputScript::parse(c.text);
        EXPECT_FALSE(result.ok()) << c.text;
        // Lines read before the bad one are dropped as well, so a caller never gets half a script.
        EXPECT_TRUE(result.events.empty()) << c.text;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.text << " -> " << result.error;
    }
}

// Scripts come with bug reports: a few kilobytes of long drags must not expand into gigabytes. The line that
// would pass the cap is refused, by number, before its drag is expanded.
TEST(InputScript, AScriptThatWouldExpandPastTheCapIsRefusedAtTheLineThatPassesIt) {
    // A drag over N frames expands to a press, N moves and a release, N + 2 events.
    constexpr int64_t kDragEvents = InputScript::kMaxDragFrames + 2;
    // Rounds down to the number of longest drags that fit whole under the cap.
    const size_t fittingDrags = InputScript::kMaxEvents / kDragEvents;
    std::string drags;
    // The <= adds one drag more than fits, and that last line is the one to be refused.
    for (size_t i = 0; i <= fittingDrags; ++i) {
        // Each drag starts N + 3 frames after the one before, whose release falls N frames after
        // its start. The touch is therefore up again, and the cap is the only thing left to
        // complain about.
        drags += std::to_string(i * (kDragEvents + 1)) + " drag ball 1 1 " +
                 std::to_string(InputScript::kMaxDragFrames) + "\n";
    }
    auto result = InputScript::parse(drags);
    // rfind with position 0 can match only at the start, so a result of 0 means the message begins
    // with this text. Lines count from 1, so the drag that doesn't fit is line fittingDrags + 1.
    EXPECT_EQ(
        result.error.rfind("line " + std::to_string(fittingDrags + 1) + ": the script holds more than", 0),
        0u)
        << result.error;
    EXPECT_TRUE(result.events.empty());

    // Filled to the cap exactly it plays; one event more is refused at its line.
    std::string full = drags.substr(0, drags.rfind('\n', drags.size() - 2) + 1);
    // The drag that didn't fit has been cut from full, its line found by searching back from
    // before the final newline. What remains of the cap is filled with events of one line each.
    const size_t left = InputScript::kMaxEvents - fittingDrags * kDragEvents;
    // The frame where the dropped drag would have started, past the last release. All the added
    // lines share it, so they stay behind the drags after ordering.
    const int64_t after = static_cast<int64_t>(fittingDrags * (kDragEvents + 1));
    for (size_t i = 0; i < left; ++i) {
        full += std::to_string(after) + " back\n";
    }
    result = InputScript::parse(full);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.events.size(), InputScript::kMaxEvents);
    // The lines so far are fittingDrags drags and left single events, so the extra one is the next
    // line number.
    result = InputScript::parse(full + std::to_string(after) + " back\n");
    EXPECT_EQ(result.error.rfind("line " + std::to_string(fittingDrags + left + 1) + ":", 0), 0u)
        << result.error;
}

// A file too large for a script is refused from its size, before it is read.
TEST(InputScript, AFileLargerThanAScriptMayBeIsRefusedUnread) {
    auto path = std::filesystem::temp_directory_path() /
                ("orvanta-huge-script-" + std::to_string(::getpid()) + ".txt");
    // The temporary stream closes at the end of this statement, so the file exists with its text
    // written before it is resized. One byte over the limit is enough to be refused.
    std::ofstream(path) << "0 back\n";
    std::filesystem::resize_file(path, InputScript::kMaxBytes + 1); // sparse: nothing is written
    auto result = InputScript::load(path.string());
    // Removed before the checks, so a failing one leaves no file behind.
    std::filesystem::remove(path);
    EXPECT_NE(result.error.find("more than the 32 MB a script may be"), std::string::npos) << result.error;
    EXPECT_TRUE(result.events.empty());
}

TEST(InputScript, AFileThatCannotBeReadIsAnError) {
    EXPECT_NE(InputScript::load("/no/such/script.txt").error.find("cannot read"), std::string::npos);
    // On Linux a directory can be opened like a file and fails only when read, so this reaches a
    // different failure from the missing path above.
    EXPECT_NE(InputScript::load(std::filesystem::temp_directory_path().string()).error.find("cannot read"),
              std::string::npos);

    auto path =
        std::filesystem::temp_directory_path() / ("orvanta-script-" + std::to_string(::getpid()) + ".txt");
    // A readable file through the same call shows that the errors above come from the paths, not
    // from load refusing everything.
    std::ofstream(path) << "3 back\n";
    auto result = InputScript::load(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.events.size(), 1u);
}

} // namespace
