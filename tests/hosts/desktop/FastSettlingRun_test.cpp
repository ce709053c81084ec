// Fast settling through the program itself: a scripted win of the first level and the tally after it play
// the same steps, sounds, report and store with the switch on and off, only in fewer drawn frames when on;
// the report shows the switch; and a recording made with it on replays to the same report.
#include "data/SettingsKeys.h"
#include "engine/platform/UserDefault.h"
#include "host/Json.h"
#include "hosts/desktop/DesktopHost.h"
#include "hosts/desktop/FreshRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class FastSettlingRunTest : public FreshRunTest {
protected:
    // Frame 120: the ball has appeared; a full-power pull straight down sends it through the ring and the
    // level is won; at frame 1000 the tally has counted up and its orbiting "next" passes (277, 165).
    std::string script() {
        const fs::path path = m_dir / "win.txt";
        std::ofstream(path) << "120 press 384 855\n125 move 384 900\n130 move 384 1000\n"
                               "135 move 384 1020\n140 release 384 1020\n"
                               "1000 press 277 165\n1002 release 277 165\n";
        return path.string();
    }

    std::string play(const std::string& name, bool fast, const std::vector<std::string>& more = {}) {
        if (!fast) {
            engine::UserDefault store;
            EXPECT_TRUE(store.open((m_dir / name).string()));
            store.setBoolForKey(SettingsKeys::kAsentamientoRapido, false);
            store.flush();
        }
        std::vector<std::string> all = {"--start", "level:0:0:0", "--seed", "7", "--frames", "1100"};
        all.insert(all.end(), more.begin(), more.end());
        return runFresh(name, all);
    }

    // Every stored value but the switch itself.
    std::string stored(const std::string& name) {
        engine::UserDefault store;
        EXPECT_TRUE(store.open((m_dir / name).string()));
        engine::ValueMap values;
        for (const auto& [key, value] : store.values()) {
            if (key != SettingsKeys::kAsentamientoRapido) {
                values[key] = value;
            }
        }
        return host::Json::write(engine::Value(values));
    }
};

TEST_F(FastSettlingRunTest, AWinPlaysTheSameStepsOnAndOffInFewerDrawnFramesWhenOn) {
    const std::string win = script();
    std::string error;
    auto on = host::Json::parse(play("on", true, {"--script", win}), &error);
    ASSERT_TRUE(on) << error;
    auto off = host::Json::parse(play("off", false, {"--script", win}), &error);
    ASSERT_TRUE(off) << error;

    EXPECT_EQ((*on)["play"]["level"].asString(), "0:1:0") << "won, and next pressed on the same step";
    EXPECT_TRUE((*on)["settings"]["fastSettling"].asBool()) << "on unless turned off";
    EXPECT_FALSE((*off)["settings"]["fastSettling"].asBool());
    EXPECT_EQ((*on)["frames"].asInt(), 1100) << "--frames counts steps";
    EXPECT_LT((*on)["framesDrawn"].asInt(), (*on)["frames"].asInt());
    EXPECT_EQ((*off)["framesDrawn"].asInt(), (*off)["frames"].asInt());

    for (auto* report : {&on, &off}) {
        engine::ValueMap& top = (**report).asValueMap();
        top.erase("framesDrawn");
        top["settings"].asValueMap().erase("fastSettling");
    }
    EXPECT_EQ(host::Json::write(*on), host::Json::write(*off));
    EXPECT_EQ(stored("on"), stored("off"));
}

TEST_F(FastSettlingRunTest, ARecordingMadeWhileItHurriesReplaysToTheSameReport) {
    const fs::path recording = m_dir / "session.txt";
    // Without --frames, so that both runs end with the script.
    const std::string recorded = runFresh("recorded", {"--start", "level:0:0:0", "--seed", "7", "--script",
                                                       script(), "--record", recording.string()});
    std::string error;
    auto report = host::Json::parse(recorded, &error);
    ASSERT_TRUE(report) << error;
    ASSERT_LT((*report)["framesDrawn"].asInt(), (*report)["frames"].asInt()) << "the recording hurried";
    EXPECT_EQ(runFresh("replayed", {"--script", recording.string()}), recorded);
}

} // namespace
