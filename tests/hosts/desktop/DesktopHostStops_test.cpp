// However a run of the host stops in order (its frames done, its script done, the game quitting, Ctrl-C or
// SIGTERM), the analytics session still open ends, once: the menu's back key and going to the background
// end it themselves, and the host then ends nothing more. A run cut short by a script that cannot be
// played ends none.
#include "hosts/desktop/DesktopHost.h"

#include "hosts/desktop/FreshRun.h"
#include "hosts/desktop/HostRun.h"

#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/SceneRegistry.h"
#include "host/Json.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <string>

namespace {

using engine::Value;

constexpr const char* kStopProbeScreen = "host-stop-probe";

// A screen whose back key ends the game without ending the session, as a host-level quit would; with a
// signal number after its name it sends that signal to its own process on its third frame, as `kill` or
// Ctrl-C from outside would.
class StopProbeLayer : public engine::Layer {
public:
    static engine::RefPtr<StopProbeLayer> create(int signal) {
        engine::RefPtr<StopProbeLayer> layer(new StopProbeLayer(signal));
        return layer->init() ? layer : nullptr;
    }
    bool init() override {
        if (!Layer::init()) {
            return false;
        }
        setKeypadEnabled(true);
        scheduleUpdate();
        return true;
    }
    void update(float) override {
        if (++m_frames == kSignalFrame && m_signal != 0) {
            std::raise(m_signal);
        }
    }
    void keyBackClicked() override { engine::Director::getInstance()->end(); }

private:
    static constexpr int kSignalFrame = 3;
    explicit StopProbeLayer(int signal) : m_signal(signal) {}
    int m_signal = 0;
    int m_frames = 0;
};

const engine::SceneRegistry::Entry kStopProbe(
    kStopProbeScreen,
    [](const std::string& arguments) {
        const int signal = arguments.empty() ? 0 : std::stoi(arguments);
        auto scene = engine::Scene::create();
        scene->addChild(StopProbeLayer::create(signal));
        return scene;
    },
    "a screen that quits or signals its own process, for the host's own tests");

// How many lines of stdout say a session ended ("analytics: session N ended").
int endedLines(const std::string& out) {
    int lines = 0;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        const std::string ended = " ended";
        lines += line.rfind("analytics: session ", 0) == 0 && line.size() > ended.size() &&
                         line.compare(line.size() - ended.size(), ended.size(), ended) == 0
                     ? 1
                     : 0;
    }
    return lines;
}

class DesktopHostStopsTest : public testing_support::HostRun {};

TEST_F(DesktopHostStopsTest, EveryOrderlyStopEndsTheOpenSessionExactlyOnce) {
    const struct Case {
        const char* what;
        const char* start;
        // Script lines; none for a run of frames only.
        const char* script;
        const char* frames;
        int exit;
        const char* ended;
        int sessionsStarted, sessionsEnded;
    } cases[] = {
        {"frames done", kStopProbeScreen, "", "5", DesktopHost::kExitOk, "frames", 1, 1},
        {"script done", kStopProbeScreen, "1 press 10 10\n3 release 10 10\n", "", DesktopHost::kExitOk,
         "script", 1, 1},
        {"the game quits", kStopProbeScreen, "2 back\n", "30", DesktopHost::kExitOk, "quit", 1, 1},
        // Gone to the background, the session has ended already.
        {"stopped while hidden", kStopProbeScreen, "2 background\n", "5", DesktopHost::kExitOk, "frames", 1,
         1},
        {"hidden and back", kStopProbeScreen, "1 background\n3 foreground\n", "6", DesktopHost::kExitOk,
         "frames", 2, 2},
        // The menu's back key ends the session itself before the game ends.
        {"the menu's back key", "menu", "0 wait MenuScene 600\n1 back\n", "", DesktopHost::kExitOk, "quit", 1,
         1},
        {"a script that cannot be played", kStopProbeScreen, "2 tap nothing.here\n", "",
         DesktopHost::kExitUsage, "failed", 1, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"--verbose", "--start", c.start, "--report", reportPath()};
        if (*c.script) {
            arguments.insert(arguments.end(), {"--script", writeScript(c.script)});
        }
        if (*c.frames) {
            arguments.insert(arguments.end(), {"--frames", c.frames});
        }
        ::testing::internal::CaptureStdout();
        const int status = run(arguments);
        const std::string out = ::testing::internal::GetCapturedStdout();
        ASSERT_EQ(status, c.exit) << c.what;
        Value r = report();
        EXPECT_EQ(r["ended"].asString(), c.ended) << c.what;
        EXPECT_EQ(r["analytics"]["sessionsStarted"].asInt(), c.sessionsStarted) << c.what;
        EXPECT_EQ(r["analytics"]["sessionsEnded"].asInt(), c.sessionsEnded) << c.what;
        EXPECT_EQ(endedLines(out), c.sessionsEnded) << c.what << "\n" << out;
    }
}

// Standard output stays quiet unless asked: a run of the game that signs in and opens and ends an analytics
// session writes nothing there without --verbose, and says each with it.
TEST_F(DesktopHostStopsTest, StandardOutputIsQuietUnlessAskedForWithVerbose) {
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        std::vector<std::string> arguments = {"--start", "splash", "--frames", "30"};
        if (verbose) {
            arguments.push_back("--verbose");
        }
        ::testing::internal::CaptureStdout();
        ASSERT_EQ(run(arguments), DesktopHost::kExitOk);
        const std::string out = ::testing::internal::GetCapturedStdout();
        if (verbose) {
            EXPECT_NE(out.find("analytics: session 1 started"), std::string::npos) << out;
            EXPECT_NE(out.find("signed in as"), std::string::npos) << out;
            EXPECT_EQ(endedLines(out), 1) << out;
        } else {
            EXPECT_EQ(out, "");
        }
    }
}

class DesktopHostSignalsTest : public FreshRunTest {};

// SDL turns SIGTERM and SIGINT into a quit event; the run stops at the next frame, in order.
TEST_F(DesktopHostSignalsTest, SigtermAndCtrlCStopTheRunInOrderAndEndTheSession) {
    for (const auto& [name, signal] : {std::pair{"term", SIGTERM}, std::pair{"int", SIGINT}}) {
        const std::string report =
            runFresh(name, {"--start", std::string(kStopProbeScreen) + ":" + std::to_string(signal),
                            "--frames", "100"});
        std::string error;
        auto parsed = host::Json::parse(report, &error);
        ASSERT_TRUE(parsed) << name << ": " << error;
        Value r = *parsed;
        EXPECT_EQ(r["ended"].asString(), "interrupted") << name;
        EXPECT_LT(r["frames"].asInt(), 100) << name;
        EXPECT_EQ(r["analytics"]["sessionsStarted"].asInt(), 1) << name;
        EXPECT_EQ(r["analytics"]["sessionsEnded"].asInt(), 1) << name;
    }
}

} // namespace
