// Recording a session: the recording replays to the recording run's report, a recording cut by SIGKILL
// replays up to its last line, and each line reads back as the input it wrote.
#include "hosts/core/InputRecorder.h"

#include "host/Json.h"
#include "hosts/core/FixedStepper.h"
#include "hosts/core/InputScript.h"
#include "hosts/desktop/DesktopHost.h"
#include "hosts/desktop/FreshRun.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using engine::Value;

// Paces a run at 60 Hz and kills the process at its `killAt`-th reading, a frame the test knows.
class KillingClock : public FixedStepper::Clock {
public:
    explicit KillingClock(int killAt) : m_killAt(killAt) {}
    double seconds() override {
        if (++m_readings == m_killAt) {
            ::kill(::getpid(), SIGKILL);
        }
        return m_readings / 60.0;
    }

private:
    int m_killAt;
    int m_readings = 0;
};

class InputRecorderTest : public FreshRunTest {
protected:
    std::string script(const std::string& text) {
        const fs::path path = m_dir / "input.txt";
        std::ofstream(path) << text;
        return path.string();
    }
};

TEST_F(InputRecorderTest, ARecordingReplaysToTheSameReport) {
    // Touches by name and by point, a trip to the background, a purchase, the clock and the back key that
    // quits the menu.
    const std::string input = script("0 wait MenuScene 900\n"
                                     "0 tap coins\n"
                                     "30 purchase coinstier2\n"
                                     "50 background\n"
                                     "60 foreground\n"
                                     "61 clock +86400\n"
                                     "70 press 300 500\n"
                                     "71 move 310 520\n"
                                     "72 release 310.25 520.75\n"
                                     "90 back\n");
    const fs::path recording = m_dir / "session.txt";
    const std::string recorded = runFresh(
        "recorded", {"--start", "menu", "--seed", "11", "--script", input, "--record", recording.string()});
    ASSERT_FALSE(recorded.empty());

    const std::string text = readFile(recording);
    EXPECT_NE(text.find("0 flags --seed 11 --start menu --size 768x1024 --lang "), std::string::npos) << text;
    EXPECT_NE(text.find(" purchase coinstier2\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" clock +86400\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" release 310.25 520.75\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("tap"), std::string::npos) << "a tap is recorded as the touches it made";
    EXPECT_EQ(text.find("wait"), std::string::npos) << text;

    // Nothing but the recording: its flags line brings the seed, the screen and the size.
    EXPECT_EQ(runFresh("first", {"--script", recording.string()}), recorded);
    EXPECT_EQ(runFresh("second", {"--script", recording.string()}), recorded);
}

TEST_F(InputRecorderTest, ARecordingCutBySigkillReplaysUpToItsLastLine) {
    const std::string input = script("80 press 384 854\n81 move 384 954\n82 release 384 954\n");
    const fs::path recording = m_dir / "cut.txt";
    // One reading when the stepper starts, then one per frame of one step: the 150th reading kills the
    // run before frame 148 is stepped, after frames 0 to 147.
    constexpr int kKilledAtReading = 150;
    const std::vector<std::string> killed =
        arguments("killed", {"--start", "level:0:16:0", "--seed", "7", "--frames", "1000", "--script", input,
                             "--record", recording.string()});
    EXPECT_EXIT(
        {
            KillingClock clock(kKilledAtReading);
            DesktopHost::run(killed, &clock);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");

    const std::string text = readFile(recording);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text.find("82 release 384 954\n"), std::string::npos) << text;
    auto parsed = InputScript::parse(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.events.back().kind, ScriptEvent::Kind::End);
    const std::int64_t lastFrame = parsed.events.back().frame;
    EXPECT_EQ(lastFrame, kKilledAtReading - 3);

    // The replay plays every frame the killed run stepped, and ends where a run of that many frames ends.
    std::string error;
    auto replay = host::Json::parse(runFresh("replay", {"--script", recording.string()}), &error);
    ASSERT_TRUE(replay) << error;
    auto whole = host::Json::parse(runFresh("whole", {"--start", "level:0:16:0", "--seed", "7", "--frames",
                                                      std::to_string(lastFrame + 1), "--script", input}),
                                   &error);
    ASSERT_TRUE(whole) << error;
    EXPECT_EQ((*replay)["frames"].asInt(), lastFrame + 1);
    EXPECT_EQ((*replay)["play"]["launches"].asInt(), 1);
    EXPECT_EQ((*replay)["play"]["worldHash"].asString(), (*whole)["play"]["worldHash"].asString());
    EXPECT_EQ(host::Json::write((*replay)["play"]), host::Json::write((*whole)["play"]));
    EXPECT_EQ(host::Json::write((*replay)["audio"]), host::Json::write((*whole)["audio"]));
}

TEST(InputRecorderLineTest, LinesReadBackAsTheirInput) {
    using Kind = ScriptEvent::Kind;
    ScriptEvent events[6];
    events[0].kind = Kind::Press;
    events[0].x = 0.1f;
    events[0].y = 1023.999f;
    events[1].kind = Kind::Release;
    events[1].x = -2.5f;
    events[1].y = 7.0f;
    events[2].kind = Kind::Clock;
    events[2].relative = true;
    events[2].seconds = -3600.25;
    events[3].kind = Kind::Clock;
    events[3].seconds = 1767225600.5;
    events[4].kind = Kind::Purchase;
    events[4].argument = "com.kestrova.orvanta.coinstier4";
    events[5].kind = Kind::Background;
    std::string text = "0 press 1 1\n";
    for (const ScriptEvent& event : events) {
        if (event.kind == Kind::Press) {
            text = "";
        }
        text += InputRecorder::line(12, event) + "\n";
    }
    auto parsed = InputScript::parse(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error << "\n" << text;
    ASSERT_EQ(parsed.events.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(parsed.events[i].frame, 12);
        EXPECT_EQ(parsed.events[i].kind, events[i].kind) << text;
        EXPECT_EQ(parsed.events[i].x, events[i].x) << text;
        EXPECT_EQ(parsed.events[i].y, events[i].y) << text;
        EXPECT_EQ(parsed.events[i].seconds, events[i].seconds) << text;
        EXPECT_EQ(parsed.events[i].relative, events[i].relative) << text;
        EXPECT_EQ(parsed.events[i].argument, events[i].argument) << text;
    }
}

} // namespace

namespace {

// A recording stops at the cap of what a script may play, says so once, and what it holds is a script that
// replays up to the last frame written before the cap.
TEST(InputRecorderCapTest, ARecordingStopsAtTheScriptCapAndStaysAReplayableScript) {
    const fs::path path =
        fs::temp_directory_path() / ("orvanta-capped-" + std::to_string(::getpid()) + ".txt");
    struct Case {
        const char* what;
        size_t maxInputs;
        std::uintmax_t maxBytes;
    };
    for (const Case& c : {Case{"inputs", 3, InputScript::kMaxBytes}, Case{"bytes", 100, 60}}) {
        SCOPED_TRACE(c.what);
        InputRecorder recorder(c.maxInputs, c.maxBytes);
        std::string error;
        ASSERT_TRUE(recorder.open(path.string(), "--seed 1", "a test", error)) << error;
        ScriptEvent back;
        back.kind = ScriptEvent::Kind::Back;
        std::string notes;
        for (int frame = 0; frame < 10; ++frame) {
            recorder.record(frame, back);
            recorder.frameStepped(frame);
            notes += recorder.takeStopNote();
        }
        recorder.close();
        EXPECT_TRUE(recorder.error().empty()) << recorder.error();
        EXPECT_NE(notes.find("the recording stops at"), std::string::npos) << notes;
        EXPECT_EQ(notes.find("stops at", notes.find("stops at") + 1), std::string::npos) << "said once";
        auto replay = InputScript::load(path.string());
        ASSERT_TRUE(replay.ok()) << replay.error;
        ASSERT_FALSE(replay.events.empty());
        EXPECT_EQ(replay.events.back().kind, ScriptEvent::Kind::End);
        EXPECT_LT(replay.events.back().frame, 9) << "cut where the cap came";
        EXPECT_LE(fs::file_size(path), c.maxBytes);
    }
    fs::remove(path);
}

} // namespace
