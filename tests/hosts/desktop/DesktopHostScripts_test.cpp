// The desktop host driven by name: the run report's touchables and settings, taps, drags and waits by name,
// the game clock and background loads that finish on the same frame every run.
#include "hosts/desktop/DesktopHost.h"

#include "hosts/desktop/HostRun.h"

#include "data/SettingsKeys.h"
#include "engine/2d/Layer.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/SceneRegistry.h"
#include "engine/input/Touch.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SystemClock.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/TextureCache.h"
#include "engine/transitions/TransitionFade.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "host/ReportSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

// Screens known by name for the scripts' "wait" lines, so outside the anonymous namespace.
namespace hosttest {

// A screen to drive by name: a "play" button that fades to SecondProbe, a "ball" its layer hit-tests, a
// hidden button, and a "covered" one drawn beneath a shown dimmer (which blocks it wherever it lies). It
// reports the touches its layer saw.
class NamedProbe : public engine::Layer, public host::ReportSource {
public:
    // Takes a function that makes the next screen, not the screen itself, so that one is built
    // only when "play" is first pressed.
    static engine::RefPtr<engine::Scene> scene(std::function<engine::RefPtr<engine::Scene>()> next) {
        engine::RefPtr<NamedProbe> layer(new NamedProbe());
        layer->m_next = std::move(next);
        if (!layer->init()) {
            return nullptr;
        }
        engine::RefPtr<engine::Scene> scene = engine::Scene::create();
        scene->addChild(layer);
        return scene;
    }

    bool init() override {
        if (!Layer::init()) {
            return false;
        }
        setTouchEnabled(true);
        // All four buttons share this size, the column at x 384 and the same callback. They differ
        // only in name and height.
        auto button = [this](const char* name, float y) {
            engine::RefPtr<engine::MenuItem> item =
                engine::MenuItem::create([this](engine::MenuItem*) { pulsarPlay(); });
            item->setName(name);
            item->setContentSize(engine::Size(200.0f, 80.0f));
            item->setPosition(384.0f, y);
            return item;
        };
        engine::RefPtr<engine::Menu> menu =
            engine::Menu::create({button("play", 700.0f), button("hidden", 600.0f), button("flat", 500.0f)});
        // With the menu at the origin, the button positions are also positions on the screen,
        // which keeps the expected rectangles easy to work out.
        menu->setPosition(0.0f, 0.0f);
        menu->getChildByName("hidden")->setVisible(false);
        // A scale of zero leaves the button visible but without any area, for the case where a tap
        // finds no size on screen.
        menu->getChildByName("flat")->setScale(0.0f);
        // The z order sets up the blocking: "covered" at 0, the dimmer at 1, these buttons at 2
        // and the ball at 3.
        addChild(menu, 2);
        engine::RefPtr<engine::Menu> beneath = engine::Menu::create({button("covered", 150.0f)});
        beneath->setPosition(0.0f, 0.0f);
        addChild(beneath, 0);
        // The dimmer is 768 wide and 250 high. "covered" is centred at y 150 and 80 high, so it
        // spans 110 to 190 and lies wholly beneath it, while the ball starts at 360 and stays
        // free.
        engine::RefPtr<engine::LayerColor> dimmer =
            engine::LayerColor::create(engine::Color4B(0, 0, 0, 100), 768.0f, 250.0f);
        dimmer->setName("dimmer");
        dimmer->setTouchBlocker(true);
        addChild(dimmer, 1);

        engine::RefPtr<engine::Node> ball = engine::Node::create();
        ball->setName("ball");
        // A plain node is no menu item, so this flag is what puts the ball among the touchables
        // that scripts can name.
        ball->setTouchable(true);
        ball->setContentSize(engine::Size(80.0f, 80.0f));
        // Anchored at its centre, so the position (384, 400) is also the point where a drag by
        // name begins.
        ball->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        ball->setPosition(384.0f, 400.0f);
        addChild(ball, 3);
        // Stores one setting for the report to show. The music volume is left unset on purpose, so
        // the test also sees how a missing one is reported.
        engine::UserDefault::getInstance()->setIntegerForKey(SettingsKeys::kCoins, 120);
        return true;
    }

    // Returning true claims the touch. The drag test relies on the moves and the end that follow.
    bool touchBegan(engine::Touch* touch) override {
        m_touches.push_back("began " + point(touch));
        return true;
    }
    void touchMoved(engine::Touch* touch) override { m_touches.push_back("moved " + point(touch)); }
    void touchEnded(engine::Touch* touch) override { m_touches.push_back("ended " + point(touch)); }

    // The host places these values under "play" in the run report, where the tests read them.
    void describeForReport(engine::ValueMap& report) const override {
        engine::ValueVector touches;
        for (const auto& t : m_touches) {
            touches.emplace_back(t);
        }
        report["touches"] = engine::Value(touches);
        report["plays"] = engine::Value(m_plays);
    }

private:
    void pulsarPlay() {
        // Only the first press starts the fade. Later ones are counted but do not replace the
        // scene again.
        if (++m_plays == 1) {
            engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, m_next()));
        }
    }
    static std::string point(engine::Touch* touch) {
        auto p = touch->getLocation();
        // Rounds instead of cutting off, so a coordinate such as 424.9999 from float arithmetic
        // still reads as 425.
        return std::to_string(static_cast<int>(std::lround(p.x))) + "," +
               std::to_string(static_cast<int>(std::lround(p.y)));
    }

    std::function<engine::RefPtr<engine::Scene>()> m_next;
    std::vector<std::string> m_touches;
    int m_plays = 0;
};

// Where "play" leads: a "next" button that notes the frame it was pressed on.
class SecondProbe : public engine::Layer, public host::ReportSource {
public:
    static engine::RefPtr<engine::Scene> scene() {
        engine::RefPtr<SecondProbe> layer(new SecondProbe());
        layer->init();
        engine::RefPtr<engine::MenuItem> next =
            engine::MenuItem::create([layer = layer.get()](engine::MenuItem*) {
                // Records the frame number, so the test can compare the press with the length of
                // the whole run.
                layer->m_pressedOn = static_cast<int>(engine::Director::getInstance()->getTotalFrames());
            });
        next->setName("next");
        next->setContentSize(engine::Size(100.0f, 100.0f));
        next->setPosition(384.0f, 512.0f);
        layer->addChild(engine::Menu::create({next}));
        engine::RefPtr<engine::Scene> scene = engine::Scene::create();
        scene->addChild(layer);
        return scene;
    }
    void describeForReport(engine::ValueMap& report) const override {
        report["nextPressedOn"] = engine::Value(m_pressedOn);
    }

private:
    // Stays at -1 until the button is pressed, which keeps "never" apart from frame 0.
    int m_pressedOn = -1;
};

// Loads pictures in the background as a splash does: four asked for at once, a fifth once they are in.
// It reports the frame each arrived on.
class LoaderProbe : public engine::Layer, public host::ReportSource {
public:
    static engine::RefPtr<engine::Scene> scene() {
        engine::RefPtr<LoaderProbe> layer(new LoaderProbe());
        layer->init();
        // The requests go out while the scene is being built, before it runs its first frame.
        for (const char* name : {"ShopScene/ShopScene.png", "ShopScene/CharacterTirito.png",
                                 "CoinsScene/CoinsScene.png", "HUD/ScoreRedFont.png"}) {
            engine::TextureCache::getInstance()->addImageAsync(
                name, [layer = layer.get()](engine::Texture2D* texture) { layer->arrived(texture); });
        }
        engine::RefPtr<engine::Scene> scene = engine::Scene::create();
        scene->addChild(layer);
        return scene;
    }
    void describeForReport(engine::ValueMap& report) const override {
        engine::ValueVector frames;
        for (unsigned frame : m_frames) {
            frames.emplace_back(static_cast<int>(frame));
        }
        report["arrivedOn"] = engine::Value(frames);
    }

private:
    void arrived(engine::Texture2D* texture) {
        // A picture that failed to load is noted as 9999, a frame these short runs never reach, so
        // it cannot pass for a proper arrival.
        m_frames.push_back(texture ? engine::Director::getInstance()->getTotalFrames() : 9999u);
        // True exactly once, when the fourth picture arrives. The fifth brings the size to 5, so
        // no further load is asked for.
        if (m_frames.size() == 4) {
            engine::TextureCache::getInstance()->addImageAsync(
                "Levels/OrvantaHits.png", [this](engine::Texture2D* next) { arrived(next); });
        }
    }
    std::vector<unsigned> m_frames;
};

// Constructing this entry registers the screen under the name that --start takes. The lambda
// ignores the text argument passed to it.
const engine::SceneRegistry::Entry kLoaderProbe(
    "host-loader", [](const std::string&) { return LoaderProbe::scene(); },
    "a screen that loads pictures in the background");

// Passes SecondProbe's maker on as the screen that "play" leads to.
const engine::SceneRegistry::Entry kNamedProbe(
    "host-named", [](const std::string&) { return NamedProbe::scene(&SecondProbe::scene); },
    "a screen the host's tests drive by name");

} // namespace hosttest

namespace {

namespace fs = std::filesystem;
using engine::Value;
using testing_support::readFile;

// Adds nothing to HostRun; it gives these tests a suite name of their own.
class HostScriptTest : public testing_support::HostRun {};

// The clock a screen reads on the last of 11 frames (frame 10), headless.
TEST_F(HostScriptTest, TheGameClockStartsWhereAskedMovesAFrameAtATimeAndFollowsTheScript) {
    struct Case {
        // Null means that no --clock is passed, so the headless default applies.
        const char* clock;
        const char* script;
        double seen;
    };
    // The 11 frames are numbered 0 to 10, so ten steps of 1/60 second have passed at the last one.
    // A signed script value shifts the clock, and a shift back may take it below zero: 1000 - 2000
    // + 10/60 is about -999.83. A value without a sign sets the clock and discards the earlier
    // shift.
    const Case cases[] = {
        {nullptr, "", DesktopHost::kHeadlessClockStart + 10.0 / 60.0},
        {"1000", "", 1000.0 + 10.0 / 60.0},
        {"1000", "5 clock +86400\n", 1000.0 + 86400.0 + 10.0 / 60.0},
        {"1000", "5 clock -2000\n", 1000.0 - 2000.0 + 10.0 / 60.0},
        // Set on frame 9: frame 10 reads one frame later.
        {"1000", "5 clock +86400\n9 clock 500\n", 500.0 + 1.0 / 60.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clock ? c.clock : "-") + " " + c.script);
        std::vector<std::string> arguments = {"--start", "host-probe", "--frames",
                                              "11",      "--report",   reportPath()};
        if (c.clock) {
            arguments.insert(arguments.end(), {"--clock", c.clock});
        }
        // An empty script means the flag is left out altogether, not that an empty file is played.
        if (*c.script) {
            arguments.insert(arguments.end(), {"--script", writeScript(c.script)});
        }
        ASSERT_EQ(run(arguments), DesktopHost::kExitOk);
        Value r = report();
        // The first value is the probe screen's own reading and the second the report's. Both must
        // show the same game time.
        EXPECT_NEAR(r["play"]["clock"].asDouble(), c.seen, 1e-5);
        EXPECT_NEAR(r["clock"].asDouble(), c.seen, 1e-5);
    }
    EXPECT_EQ(&engine::Clock::current(), &engine::SystemClock::instance()) << "the real clock is back";
}

TEST_F(HostScriptTest, TheReportListsTheTouchablesAndTheMainSettings) {
    ASSERT_EQ(run({"--start", "host-named", "--frames", "2", "--report", reportPath()}),
              DesktopHost::kExitOk);
    Value r = report();
    EXPECT_EQ(r["scene"].asString(), "hosttest::NamedProbe");
    EXPECT_TRUE(r["transition"].isNull());
    std::map<std::string, Value> touchables;
    for (const Value& item : r["touchables"].asValueVector()) {
        touchables[item["name"].asString()] = item;
    }
    // The five are "play", "hidden", "flat", "covered" and "ball". Hidden and blocked ones are
    // listed too, but the dimmer is not, although it blocks touches. As the map is keyed by name,
    // two items sharing a name would count once.
    ASSERT_EQ(touchables.size(), 5u);
    // 200 x 80 centred at (384, 700) in a 768 x 1024 window: 284 across, 1024 - 740 down.
    EXPECT_EQ(touchables["play"]["rect"],
              Value(engine::ValueVector{Value(284.0), Value(284.0), Value(200.0), Value(80.0)}));
    EXPECT_TRUE(touchables["play"]["visible"].asBool());
    EXPECT_TRUE(touchables["play"]["enabled"].asBool());
    EXPECT_EQ(touchables["play"]["opacity"].asInt(), 255);
    EXPECT_FALSE(touchables["play"]["blocked"].asBool());
    EXPECT_FALSE(touchables["hidden"]["visible"].asBool());
    EXPECT_TRUE(touchables["covered"]["blocked"].asBool());
    // The reason names the blocking node, which is why the dimmer was given a name.
    EXPECT_EQ(touchables["covered"]["blockedBy"].asString(), "covered by dimmer");
    EXPECT_FALSE(touchables["ball"]["blocked"].asBool());
    EXPECT_EQ(r["settings"]["coins"].asInt(), 120);
    EXPECT_TRUE(r["settings"]["musicVolume"].isNull()) << "not stored yet";
}

// A drag and a tap by name, a wait across the fade the tap starts, and a tap on the screen it leads to.
TEST_F(HostScriptTest, ScriptsDriveScreensByName) {
    // The drag is over before frame 5. The last line is also written for frame 5, but it follows
    // the wait, so it plays on the frame where SecondProbe has settled.
    std::string script = writeScript("0 drag ball 0 -100 4\n"
                                     "5 tap play\n"
                                     "5 wait hosttest::SecondProbe 100\n"
                                     "5 tap next\n");
    // No --frames is given, so the run ends when the script has been played.
    ASSERT_EQ(run({"--start", "host-named", "--script", script, "--report", reportPath()}),
              DesktopHost::kExitOk);
    Value r = report();
    EXPECT_EQ(r["scene"].asString(), "hosttest::SecondProbe");
    // Pressed on the frame the wait ended, which is the last the script ran.
    const long long pressedOn = r["play"]["nextPressedOn"].asInt();
    // Half a second at 60 frames a second is 30 frames, counted from the tap on frame 5, so the
    // press must come after frame 35.
    EXPECT_GT(pressedOn, 5 + 30) << "after the half-second fade";
    // Frames count from 0, so a press on frame N in the last frame of the run makes N + 1 frames.
    EXPECT_EQ(r["frames"].asInt(), pressedOn + 1);
    EXPECT_EQ(r["ended"].asString(), "script");
}

// A resize line gives the window a new size: the report, the touchables and a tap by name follow it, and a
// point in the larger window is no longer outside it.
TEST_F(HostScriptTest, AResizeLineResizesTheWindowAndTheScreenFollows) {
    // Twice the starting 768 x 1024 in both directions, so the design keeps its shape and is drawn
    // at double scale.
    std::string script = writeScript("2 resize 1536 2048\n"
                                     "3 press 1500 2000\n"
                                     "4 release 1500 2000\n");
    ASSERT_EQ(run({"--start", "host-named", "--script", script, "--frames", "6", "--report", reportPath()}),
              DesktopHost::kExitOk);
    Value r = report();
    EXPECT_EQ(r["size"], Value(engine::ValueVector{Value(1536), Value(2048)}));
    int found = 0;
    for (const Value& item : r["touchables"].asValueVector()) {
        if (item["name"].asString() == "play") {
            ++found;
            // The rectangle from the unscaled window, doubled: 284 becomes 568, 200 becomes 400
            // and 80 becomes 160.
            EXPECT_EQ(item["rect"],
                      Value(engine::ValueVector{Value(568.0), Value(568.0), Value(400.0), Value(160.0)}));
        }
    }
    // Guards the loop above, which would check nothing if "play" were missing from the list.
    EXPECT_EQ(found, 1);
}

TEST_F(HostScriptTest, ADragByNameMovesEvenlyFromTheCentre) {
    std::string script = writeScript("0 drag ball 0 -100 4\n");
    ASSERT_EQ(run({"--start", "host-named", "--script", script, "--report", reportPath()}),
              DesktopHost::kExitOk);
    // Script distances use window coordinates, where y grows downward, so -100 moves the ball's
    // touch up from 400 to 500 in the layer. Four steps make 25 each, and the touch ends where the
    // last move left it.
    EXPECT_EQ(
        report()["play"]["touches"],
        Value(engine::ValueVector{Value("began 384,400"), Value("moved 384,425"), Value("moved 384,450"),
                                  Value("moved 384,475"), Value("moved 384,500"), Value("ended 384,500")}));
}

TEST_F(HostScriptTest, AnUnknownHiddenOrBlockedNameOrAWaitThatRunsOutStopsWithOneLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    // The names in the first message follow the drawing order, so "covered" comes before the menu
    // above it and the ball last. In the fifth case "play" starts the fade on frame 0, so on frame
    // 1 "next" is found but the running transition blocks it.
    const Case cases[] = {
        {"3 tap nothing\n",
         "line 1: tap: no touchable named 'nothing' on hosttest::NamedProbe (it has covered, "
         "play, hidden, flat, ball)"},
        {"0 tap hidden\n", "line 1: tap: 'hidden' is hidden"},
        {"0 tap flat\n", "line 1: tap: 'flat' has no size on screen"},
        {"0 drag covered 10 10 2\n", "line 1: drag: 'covered' is blocked: covered by dimmer"},
        {"0 tap play\n1 tap next\n", "line 2: tap: 'next' is blocked: a transition runs"},
        {"0 wait hosttest::SecondProbe 5\n", "line 1: wait hosttest::SecondProbe: not there after 5 frames "
                                             "(hosttest::NamedProbe runs)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string script = writeScript(c.script);
        ::testing::internal::CaptureStderr();
        // The limit of 50 frames keeps the run finite should a script not stop it.
        int status =
            run({"--start", "host-named", "--script", script, "--frames", "50", "--report", reportPath()});
        std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, DesktopHost::kExitUsage);
        EXPECT_NE(errors.find("orvanta: --script " + script + ": " + c.message), std::string::npos) << errors;
        // Exactly one newline in all of stderr, so nothing else may be printed beside the message.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        // The report is written even though the run failed, and it says so.
        EXPECT_EQ(report()["ended"].asString(), "failed");
    }
}

// Headless, every frame first takes in the pictures decoded in the background so far: a screen loading
// them finishes on the same frame every run, and the whole run is the same.
TEST_F(HostScriptTest, BackgroundLoadsFinishOnTheSameFrameEveryHeadlessRun) {
    std::string first;
    for (int run_ = 0; run_ < 2; ++run_) {
        // Stored settings would carry over from the first run, so the data folder is removed to
        // give both runs the same start.
        fs::remove_all(m_dir / "data");
        ASSERT_EQ(run({"--start", "host-loader", "--frames", "5", "--report", reportPath()}),
                  DesktopHost::kExitOk);
        Value r = report();
        // The first four pictures arrive on frame 0. The fifth is asked for only then, so the
        // earliest it can be taken in is frame 1.
        EXPECT_EQ(r["play"]["arrivedOn"],
                  Value(engine::ValueVector{Value(0), Value(0), Value(0), Value(0), Value(1)}));
        if (run_ == 0) {
            // Both runs write to the same path, so the first text is kept before the second run
            // replaces it. Comparing the whole text covers far more than the arrival frames.
            first = readFile(reportPath());
        } else {
            EXPECT_EQ(readFile(reportPath()), first);
        }
    }
}

} // namespace
