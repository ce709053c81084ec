/*
 * Runs the desktop host from its flags and judges it by what comes out: exit status, stderr lines,
 * JSON report, screenshots and stored records. Two probe screens are entered in the scene registry
 * by namespace-scope objects, so a run can name them with --start; one of them writes what it saw
 * into the "play" part of the report. The first group of tests goes through the fixture's run(),
 * the later group starts the orvanta program through a shell inside the test's folder. Script
 * lines begin with a frame number counted from 0, and many expected totals below depend on that.
 */
#include "hosts/desktop/DataDirLock.h"
#include "hosts/desktop/DesktopHost.h"

#include "hosts/desktop/HostRun.h"

#include "data/SettingsKeys.h"
#include "engine/2d/Layer.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Scene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/SceneRegistry.h"
#include "engine/input/Touch.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "host/HostChannel.h"
#include "host/Json.h"
#include "host/ReportSource.h"
#include "host/StoreCompletion.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using engine::Value;
using engine::ValueMap;
using testing_support::readFile;

constexpr const char* kProbeScreen = "host-probe";

// A screen that shows a colour, takes touches and the back key, listens for purchases and tells the report
// what it saw.
class HostProbeLayer : public engine::Layer, public host::ReportSource {
public:
    static engine::RefPtr<HostProbeLayer> create() {
        engine::RefPtr<HostProbeLayer> layer(new HostProbeLayer());
        return layer->init() ? layer : nullptr;
    }

    // Both channel callbacks capture this and are registered with the layer as owner, which is
    // what lets onExit take them away again. A callback added here needs the same group name and
    // owner, or it could outlive the layer it points to.
    bool init() override {
        if (!Layer::init()) {
            return false;
        }
        addChild(engine::LayerColor::create(engine::Color4B(200, 40, 40, 255)));
        setTouchEnabled(true);
        setKeypadEnabled(true);
        host::HostChannel::shared().addCallback(
            host::HostChannel::kCompleteTransaction, "ProbeSelectors", this, [this](const ValueMap* payload) {
                // A completion without a product identifier is still recorded, as an empty string,
                // so the number of entries matches the number of completions received.
                auto product = host::StoreCompletion::productIdentifier(payload);
                m_products.push_back(product ? *product : "");
            });
        host::HostChannel::shared().addCallback(kEcho, "ProbeSelectors", this,
                                                [this](const ValueMap*) { ++m_echoes; });
        scheduleUpdate();
        return true;
    }

    // Takes the callbacks away by group and owner before the base class does its own exit work, so
    // a message delivered later cannot call into a layer that has left the stage.
    void onExit() override {
        host::HostChannel::shared().removeGroup("ProbeSelectors", this);
        Layer::onExit();
    }

    // Every frame posts one message to itself, as a host service answering during the frame would.
    void update(float dt) override {
        // Adds up the steps the game was given, not the time that passed: 30 frames of 1/60 s make
        // 0.5, and frames that are not stepped add nothing.
        m_time += dt;
        m_clock = engine::Clock::current().seconds();
        // One post for each stepped frame, so the echo count should equal framesStepped once all
        // the messages are delivered. A second post here would break that equality in the
        // last-frame test.
        host::HostChannel::shared().post(kEcho);
    }

    // Returning true claims the touch; the scripted-touch test counts on the move and the release
    // reaching this layer afterwards.
    bool touchBegan(engine::Touch* touch) override {
        m_touches.push_back("began " + point(touch));
        return true;
    }
    void touchMoved(engine::Touch* touch) override { m_touches.push_back("moved " + point(touch)); }
    void touchEnded(engine::Touch* touch) override { m_touches.push_back("ended " + point(touch)); }
    // Ends the game without touching the analytics session, so a session counted as ended after
    // this key was closed by the host.
    void keyBackClicked() override { engine::Director::getInstance()->end(); }

    // Supplies the values the tests read under "play". Both lists are written even when empty, so
    // a test can compare them without first asking whether the key exists.
    void describeForReport(ValueMap& report) const override {
        engine::ValueVector touches, products;
        for (const auto& t : m_touches) {
            touches.emplace_back(t);
        }
        for (const auto& p : m_products) {
            products.emplace_back(p);
        }
        report["touches"] = Value(touches);
        report["products"] = Value(products);
        report["time"] = Value(static_cast<double>(m_time));
        report["clock"] = Value(m_clock);
        report["echoes"] = Value(m_echoes);
    }

private:
    // Rounds to the nearest whole point instead of cutting off, because scaled coordinates are
    // seldom whole: a y of 0.8 becomes 1, where a plain cast would give 0.
    static std::string point(engine::Touch* touch) {
        auto p = touch->getLocation();
        return std::to_string(static_cast<int>(std::lround(p.x))) + "," +
               std::to_string(static_cast<int>(std::lround(p.y)));
    }

    std::vector<std::string> m_touches;
    static constexpr const char* kEcho = "probeEcho";

    std::vector<std::string> m_products;
    // A sum of float steps is not exact, which is why the tests compare it with a tolerance of
    // 1e-4.
    float m_time = 0.0f;
    double m_clock = 0.0;
    int m_echoes = 0;
};

// Has to be a namespace-scope object: it is constructed before the tests run, so the name is known
// by the time a run asks for it. The factory ignores its argument string.
const engine::SceneRegistry::Entry kProbe(
    kProbeScreen,
    [](const std::string&) {
        auto scene = engine::Scene::create();
        scene->addChild(HostProbeLayer::create());
        return scene;
    },
    "a screen the host's own tests use");

constexpr const char* kSoundProbeScreen = "host-sound-probe";
// These names serve twice: they are what the probe plays and what the audio test looks for in the
// report's event names, so both sides change together.
constexpr const char* kTick = "Sounds/SumandoPuntaje.mp3";
constexpr const char* kChime = "Sounds/Pause.mp3";

// A screen that starts music and a looping tick on its first frame, with a second effect the screen
// itself keeps paused.
class SoundProbeLayer : public engine::Layer {
public:
    static engine::RefPtr<SoundProbeLayer> create() {
        engine::RefPtr<SoundProbeLayer> layer(new SoundProbeLayer());
        return layer->init() ? layer : nullptr;
    }
    bool init() override {
        if (!Layer::init()) {
            return false;
        }
        scheduleUpdate();
        return true;
    }
    // The work is done in the first update and not in init, so it happens within a stepped frame;
    // the flag keeps later frames from starting the sounds again.
    void update(float) override {
        if (m_started) {
            return;
        }
        m_started = true;
        engine::AudioEngine* audio = engine::AudioEngine::getInstance();
        audio->playBackgroundMusic("Music/MusicaInGame1.mp3", true);
        audio->playEffect(kTick, true);
        // The inner call starts the chime and returns the handle that the outer call pauses at
        // once. This puts the chime's pause ahead of anything the host does when it goes to the
        // background at frame 3.
        audio->pauseEffect(audio->playEffect(kChime, true));
    }

private:
    bool m_started = false;
};

const engine::SceneRegistry::Entry kSoundProbe(
    kSoundProbeScreen,
    [](const std::string&) {
        auto scene = engine::Scene::create();
        scene->addChild(SoundProbeLayer::create());
        return scene;
    },
    "a screen that plays music and a looping effect, for the host's own tests");

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const fs::path& path) {
    // A PNG starts with an 8-byte signature holding "PNG" at bytes 1 to 3, then 8 bytes of chunk
    // length and type, then width at 16 and height at 20, 4 bytes each. So 24 bytes are the least
    // that can be read, and anything shorter or of another kind gives 0 by 0, which matches no
    // expected size.
    std::string bytes = readFile(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) {
        return {0, 0};
    }
    auto be32 = [&](size_t at) {
        // The casts matter where char is signed. A width of 720 ends in the bytes 0x02 0xD0, which
        // give 2 * 256 + 208; without the cast 0xD0 would be -48 and its sign bits would swamp the
        // rest.
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

class DesktopHostTest : public testing_support::HostRun {};

TEST_F(DesktopHostTest, RunsTheAskedFramesAndReportsTheScreen) {
    ASSERT_EQ(run({"--start", kProbeScreen, "--frames", "30", "--report", reportPath(), "--screenshot",
                   (m_dir / "last.png").string()}),
              DesktopHost::kExitOk);
    Value r = report();
    // The expected text is the class name of the layer with its namespace, not the name given to
    // --start, so renaming or moving the probe class changes it.
    EXPECT_EQ(r["scene"].asString(), "(anonymous namespace)::HostProbeLayer");
    EXPECT_EQ(r["frames"].asInt(), 30);
    EXPECT_EQ(r["framesStepped"].asInt(), 30);
    EXPECT_EQ(r["ended"].asString(), "frames");
    EXPECT_TRUE(r["headless"].asBool());
    // No --size was given, so this is the default window, and the screenshot below must have the
    // same measure.
    EXPECT_EQ(r["size"], Value(engine::ValueVector{Value(768), Value(1024)}));
    // Exactly 1/60 s a frame.
    EXPECT_NEAR(r["play"]["time"].asDouble(), 0.5, 1e-4);
    EXPECT_TRUE(r["missingAssets"].asValueVector().empty());
    EXPECT_EQ(r["analytics"]["sessionsStarted"].asInt(), 1);
    EXPECT_EQ(pngSize(m_dir / "last.png"), std::make_pair(768, 1024));
}

TEST_F(DesktopHostTest, ScriptedTouchesArriveInDesignSpace) {
    // 720 x 1280: the design area is scaled by 1.25 and 96 points are cut off each side.
    std::string script = writeScript("0 press 0 0\n"
                                     "1 move 360 640\n"
                                     "2 release 719 1279\n"
                                     "2 screenshot " +
                                     (m_dir / "two.png").string() + "\n");
    // The height sets the scale, 1280 / 1024 = 1.25, and 720 / 1.25 = 576 of the 768 points stay
    // visible, hence (768 - 576) / 2 = 96 at the left edge. Window y runs down and design y runs
    // up. The release at 719, 1279 becomes 575.2 + 96 = 671.2 and 1024 - 1023.2 = 0.8, reported as
    // 671,1.
    ASSERT_EQ(
        run({"--start", kProbeScreen, "--size", "720x1280", "--script", script, "--report", reportPath()}),
        DesktopHost::kExitOk);
    Value r = report();
    EXPECT_EQ(r["play"]["touches"], Value(engine::ValueVector{Value("began 96,1024"), Value("moved 384,512"),
                                                              Value("ended 671,1")}));
    // Without --frames the run ends with the script's last frame.
    EXPECT_EQ(r["frames"].asInt(), 3);
    EXPECT_EQ(r["ended"].asString(), "script");
    EXPECT_EQ(pngSize(m_dir / "two.png"), std::make_pair(720, 1280));
}

TEST_F(DesktopHostTest, BackgroundStopsFramesAndTheBackKeyQuits) {
    // The back key comes at frame 8, far below the limit of 100, so the run can only pass by
    // ending as "quit". Frames 0 to 8 make the 9 counted, and 0, 1, 5, 6 and 7 are the 5 that were
    // stepped.
    std::string script = writeScript("2 background\n5 foreground\n8 back\n");
    ASSERT_EQ(run({"--start", kProbeScreen, "--frames", "100", "--script", script, "--report", reportPath()}),
              DesktopHost::kExitOk);
    Value r = report();
    EXPECT_EQ(r["ended"].asString(), "quit");
    EXPECT_EQ(r["frames"].asInt(), 9);
    // Frames 2, 3 and 4 ran while hidden, so the game did not step them; nor frame 8, which began by
    // quitting.
    EXPECT_EQ(r["framesStepped"].asInt(), 5);
    // Hidden time must not be made up on return: one long step covering frames 2 to 4 would bring
    // the sum to 8/60.
    EXPECT_NEAR(r["play"]["time"].asDouble(), 5.0 / 60.0, 1e-4);
    // The first session ends on going to the background and the return opens a second, which is
    // still open when the back key quits; the host has to end that one.
    EXPECT_EQ(r["analytics"]["sessionsStarted"].asInt(), 2);
    EXPECT_EQ(r["analytics"]["sessionsEnded"].asInt(), 2) << "the back key quit with a session open";
}

TEST_F(DesktopHostTest, HiddenTheLoopingEffectsPauseWithTheMusicAndComeBackWithIt) {
    std::string script = writeScript("3 background\n6 foreground\n");
    ASSERT_EQ(
        run({"--start", kSoundProbeScreen, "--frames", "9", "--script", script, "--report", reportPath()}),
        DesktopHost::kExitOk);
    Value r = report();
    // What happened to the music and to each effect, in order.
    std::vector<std::string> heard;
    for (const Value& event : r["audio"].asValueVector()) {
        const std::string kind = event["kind"].asString();
        const std::string name = event["name"].asString();
        // Start events and other sounds are left out, so the comparison below depends only on the
        // order of pauses and resumes. Music events are kept without a name because just one track
        // is played.
        if (kind == "music-pause" || kind == "music-resume") {
            heard.push_back(kind);
        } else if ((kind == "effect-pause" || kind == "effect-resume") && (name == kTick || name == kChime)) {
            heard.push_back(kind + " " + name);
        }
    }
    // The chime the screen paused itself stays paused.
    EXPECT_EQ(heard, (std::vector<std::string>{"effect-pause " + std::string(kChime), "music-pause",
                                               "effect-pause " + std::string(kTick), "music-resume",
                                               "effect-resume " + std::string(kTick)}));
}

TEST_F(DesktopHostTest, ScriptedPurchasesReachTheScreen) {
    // The short name is expected to arrive as the product of pack index 1, one less than the
    // number in the name, while the dotted identifier is expected to pass through unchanged.
    std::string script = writeScript("1 purchase coinstier2\n2 purchase org.someone.else.coinstier1\n");
    ASSERT_EQ(run({"--start", kProbeScreen, "--script", script, "--frames", "4", "--report", reportPath()}),
              DesktopHost::kExitOk);
    Value r = report();
    const auto& products = r["play"]["products"].asValueVector();
    // Stops the test here when a purchase is lost, since the lines below index the list directly.
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].asString(), host::StoreCompletion::coinPackProduct(1));
    EXPECT_EQ(products[1].asString(), "org.someone.else.coinstier1");
}

// What was posted during the last frame still arrives: the run delivers it before its report and shutdown.
TEST_F(DesktopHostTest, CompletionsPostedInTheLastFrameAreDelivered) {
    ASSERT_EQ(run({"--start", kProbeScreen, "--frames", "5", "--report", reportPath()}),
              DesktopHost::kExitOk);
    Value r = report();
    // The message posted in the fifth frame has no later frame to arrive in. Without a delivery
    // after the last step the counts would be 4 and 5.
    EXPECT_EQ(r["play"]["echoes"].asInt(), r["framesStepped"].asInt());
    // Without this, a run that stepped no frames would satisfy the line above with 0 and 0.
    EXPECT_GT(r["framesStepped"].asInt(), 0);
}

// One game at a time on a data folder: a second is refused at start, before it touches the store.
TEST_F(DesktopHostTest, ASecondInstanceOnTheSameDataFolderIsRefused) {
    const std::string data = (m_dir / "data").string();
    DataDirLock first;
    std::string why;
    // The test itself plays the first copy of the game by holding the lock while the run below
    // tries the same folder.
    ASSERT_TRUE(first.acquire(data, why)) << why;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--start", kProbeScreen, "--frames", "2", "--data-dir", data}), DesktopHost::kExitUsage);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("another copy of the game is using " + data), std::string::npos) << errors;
    // Counting line ends checks that the refusal is one finished line, with no second message
    // after it.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    // Running again on the same folder after the release shows that the lock alone caused the
    // refusal and that the refused run left the folder usable.
    first.release();
    EXPECT_EQ(run({"--start", kProbeScreen, "--frames", "2", "--data-dir", data}), DesktopHost::kExitOk);
}

TEST_F(DesktopHostTest, BadInputGivesOneLineAndExitTwo) {
    // The default window is 768 wide, so x goes from 0 to 767 and 800 is outside it.
    std::string outside = writeScript("0 press 800 10\n");
    fs::create_directories(m_dir / "a-folder");
    struct Case {
        std::vector<std::string> arguments;
        const char* what;
    };
    const Case cases[] = {
        {{"--start", "no-such-screen"}, "unknown screen"},
        {{"--start", kProbeScreen, "--script", (m_dir / "missing.txt").string()}, "unreadable script"},
        {{"--start", kProbeScreen, "--script", outside}, "touch outside the window"},
        {{"--start", kProbeScreen, "--report", (m_dir / "no" / "dir" / "r.json").string()}, "report folder"},
        {{"--start", kProbeScreen, "--screenshot", (m_dir / "a-folder").string()}, "screenshot is a folder"},
        {{"--start", kProbeScreen, "--assets", (m_dir / "no-assets").string()}, "missing asset folder"},
        {{"--start", kProbeScreen, "--frames", "0"}, "zero frames"},
    };
    // EXPECT and not ASSERT, so one failing case does not hide the others; the text in "what"
    // tells which one failed.
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.arguments), DesktopHost::kExitUsage) << c.what;
    }
    // A run of 10 frames has frames 0 to 9, so a line for frame 50 could not be played and is
    // refused as bad input.
    std::string late = writeScript("50 back\n");
    EXPECT_EQ(run({"--start", kProbeScreen, "--frames", "10", "--script", late}), DesktopHost::kExitUsage);
}

// A report, screenshot or recording aimed at a link, a pipe or a device is refused at start with one line
// and exit 2, and what is there is left as it was: written by replacing the target, the run would put a
// plain file in its place.
TEST_F(DesktopHostTest, OutputsAimedAtWhatIsNotARegularFileAreRefusedAndLeftAlone) {
    const fs::path kept = m_dir / "kept.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // link is made and the runs begin.
    std::ofstream(kept) << "the player's own file";
    const fs::path link = m_dir / "link.json";
    fs::create_symlink(kept, link);
    const fs::path pipe = m_dir / "pipe.json";
    // Opening a pipe for writing waits until someone reads it, and nobody does here, so the host
    // has to look at the kind of file before opening it or the test would hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    struct Target {
        const char* what;
        fs::path path;
        fs::file_type type;
    };
    const Target targets[] = {
        {"a symbolic link", link, fs::file_type::symlink},
        {"a pipe", pipe, fs::file_type::fifo},
        {"a device", "/dev/null", fs::file_type::character},
    };
    for (const char* flag : {"--report", "--screenshot", "--record"}) {
        for (const Target& t : targets) {
            SCOPED_TRACE(std::string(flag) + " at " + t.what);
            ::testing::internal::CaptureStderr();
            EXPECT_EQ(run({"--start", kProbeScreen, "--frames", "2", flag, t.path.string()}),
                      DesktopHost::kExitUsage);
            const std::string errors = ::testing::internal::GetCapturedStderr();
            EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
            EXPECT_NE(errors.find("not a regular file"), std::string::npos) << errors;
            // symlink_status looks at the link itself. The plain status call would follow it to
            // kept.txt and report a regular file whether or not the link had survived.
            EXPECT_EQ(fs::symlink_status(t.path).type(), t.type);
        }
    }
    // Read by its own path, to show that the runs did not write through the link into the file
    // behind it either.
    std::ifstream in(kept);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "the player's own file");
}

// The program itself, as a player or a script would start it.
class OrvantaProgramTest : public DesktopHostTest {
protected:
    // Exit status; stderr lands in `errors`.
    int runProgram(const std::string& arguments, std::string& errors) {
        fs::path errorFile = m_dir / "stderr.txt";
        // The shell first changes into the test's folder, so relative names in the arguments, such
        // as r.json or data, land there. XDG_DATA_HOME points inside that folder too, and the SDL
        // drivers need neither a display nor a sound device. The arguments are pasted as they are,
        // so the shell splits them into words.
        std::string command = "cd '" + m_dir.string() + "' && XDG_DATA_HOME='" + (m_dir / "xdg").string() +
                              "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + ORVANTA_BINARY_DIR +
                              "/orvanta' " + arguments + " > /dev/null 2> '" + errorFile.string() + "'";
        // The result is a wait status and not the exit code, so it has to go through the macros
        // below. The redirection truncates the error file, and errors holds the output of the
        // latest run alone.
        int status = std::system(command.c_str());
        errors = readFile(errorFile);
        // An abnormal end becomes -1, which equals none of the statuses the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(OrvantaProgramTest, HelpAndBadFlags) {
    std::string errors;
    EXPECT_EQ(runProgram("--help", errors), 0);
    EXPECT_EQ(runProgram("--frames ten", errors), 2);
    // Compares the whole of stderr with its line end, so any extra output fails here. The
    // unknown-screen message is matched only by its beginning, as the list of known screens
    // depends on the build.
    EXPECT_EQ(errors, "orvanta: --frames expects a whole number of frames from 1 to 1000000000, got 'ten'\n");
    EXPECT_EQ(runProgram("--headless --start nowhere --frames 1", errors), 2);
    EXPECT_NE(errors.find("--start nowhere: not a screen of this game (known: "), std::string::npos)
        << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

// Broken content stops the program before anything is shown, naming the file at fault.
// A level the catalogue does not hold is named against it in one line, before anything is shown.
TEST_F(OrvantaProgramTest, AStartLevelOutsideTheCatalogueIsOneLine) {
    struct Case {
        const char* start;
        const char* message;
    } cases[] = {
        {"level:0:99:0", "orvanta: --start level:0:99:0: level 99 is not in galaxy 0 of galaxias.plist"},
        {"level:9:0:0", "orvanta: --start level:9:0:0: galaxy 9 is not in galaxias.plist"},
        {"level:0:0:7", "orvanta: --start level:0:0:7: difficulty 7 is not 0 (easy)"},
        {"level:0:x:0", "orvanta: --start level:0:x:0: expects level:G:L:D"},
    };
    for (const Case& c : cases) {
        std::string errors;
        EXPECT_EQ(runProgram(std::string("--headless --frames 1 --start ") + c.start, errors), 2) << c.start;
        // Searching backwards from position 0 can match only at the start, so this means "begins
        // with"; the message may go on after the expected part.
        EXPECT_EQ(errors.rfind(c.message, 0), 0u) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
}

TEST_F(OrvantaProgramTest, ATruncatedCatalogueStopsWithItsName) {
    // The relative name given to --assets finds this folder because the program is started from
    // inside m_dir.
    fs::create_directories(m_dir / "bad-assets" / "Common");
    std::ofstream(m_dir / "bad-assets" / "Common" / "galaxias.plist")
        << "<?xml version=\"1.0\"?>\n<plist><dict><key>gal";
    std::string errors;
    EXPECT_EQ(runProgram("--headless --assets bad-assets --start level:0:0:0 --frames 1", errors), 2);
    EXPECT_NE(errors.find("galaxias.plist"), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

TEST_F(OrvantaProgramTest, TheFirstLevelRunsHeadlessOnAFreshMachine) {
    std::string errors;
    int status = runProgram("--headless --start level:0:0:0 --frames 60 --report r.json", errors);
    // This asks the registry of the test process, while the run happened in another process. The
    // answer is useful only as long as both are built with the same screens.
    if (!engine::SceneRegistry::contains("level")) {
        // Until the play field is in the build the request is refused clearly.
        EXPECT_EQ(status, 2);
        EXPECT_NE(errors.find("--start level:0:0:0: not a screen of this game"), std::string::npos) << errors;
        return;
    }
    ASSERT_EQ(status, 0) << errors;
    std::string error;
    auto r = host::Json::parse(readFile(m_dir / "r.json"), &error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ((*r)["frames"].asInt(), 60);
    EXPECT_TRUE((*r)["missingAssets"].asValueVector().empty()) << readFile(m_dir / "r.json");
    EXPECT_TRUE((*r)["play"].hasKey("score")) << readFile(m_dir / "r.json");
}

// A player's first minute: one drag clears the first level, the tally counts up, "next" opens the second
// level, and the records of the first are in the store.
TEST_F(OrvantaProgramTest, WinningTheFirstLevelAndPressingNextOpensTheSecondWithTheRecordsStored) {
    if (!engine::SceneRegistry::contains("level")) {
        GTEST_SKIP() << "no play field in this build";
    }
    // Frame 120: the ball has appeared; a full-power pull straight down sends it through the ring. At
    // frame 1000 the tally has finished and its orbiting "next" button passes (277, 165).
    std::string script = writeScript("120 press 384 855\n125 move 384 900\n130 move 384 1000\n"
                                     "135 move 384 1020\n140 release 384 1020\n"
                                     "1000 press 277 165\n1002 release 277 165\n");
    std::string errors;
    // The script is a list of fixed frames and window positions, so it wins only if the level
    // plays out the same way each time; the seed is fixed for that. The limit of 1100 leaves about
    // a hundred frames after the last release for the second level to open.
    ASSERT_EQ(
        runProgram("--headless --renderer software --seed 7 --data-dir data --start level:0:0:0 --script " +
                       script + " --frames 1100 --report r.json",
                   errors),
        0)
        << errors;
    std::string error;
    auto r = host::Json::parse(readFile(m_dir / "r.json"), &error);
    ASSERT_TRUE(r) << error;
    // Galaxy, level and difficulty in the order of the --start flag, all counted from 0, so this
    // is the second level of the first galaxy.
    EXPECT_EQ((*r)["play"]["level"].asString(), "0:1:0") << readFile(m_dir / "r.json");
    EXPECT_EQ((*r)["play"]["overlay"].asInt(), 0);
    EXPECT_TRUE((*r)["missingAssets"].asValueVector().empty());

    // Opened after the program has exited, so these are values that reached the disk and not ones
    // it still held in memory.
    engine::UserDefault store;
    ASSERT_TRUE(store.open((m_dir / "data").string()));
    EXPECT_GT(store.getIntegerForKey(SettingsKeys::highScore(0, 0, 0)), 0);
    // Only one level has been won in this data folder, so the overall best has to be the best of
    // that level.
    EXPECT_EQ(store.getIntegerForKey(SettingsKeys::kHighScore),
              store.getIntegerForKey(SettingsKeys::highScore(0, 0, 0)));
    // Playing the first level opened it even on a fresh store that never went through the level
    // selection, and the win adds exactly one: the second level is open too.
    EXPECT_EQ(store.getIntegerForKey(SettingsKeys::nivelesDesbloqueados(0, 0)), 2);
    // The script makes a single pull and release, so the level was cleared in one shot.
    EXPECT_EQ(store.getIntegerForKey(SettingsKeys::bestShoots(0, 0, 0)), 1);
}

// From the splash on: its pictures load in the background, yet two runs on fresh machines are the same
// run, byte for byte.
TEST_F(OrvantaProgramTest, TwoRunsFromTheSplashGiveTheSameReport) {
    if (!engine::SceneRegistry::contains("splash")) {
        GTEST_SKIP() << "no splash in this build";
    }
    std::string errors;
    // Each run gets a data folder of its own, so the second cannot differ through something the
    // first one saved.
    for (const char* name : {"first", "second"}) {
        ASSERT_EQ(runProgram(std::string("--headless --data-dir ") + name +
                                 " --start splash --frames 240 --report " + name + ".json",
                             errors),
                  0)
            << errors;
    }
    std::string first = readFile(m_dir / "first.json");
    // Shows that the report has real content before comparing, as two reports equally lacking in
    // it would match as well.
    EXPECT_NE(first.find("\"touchables\""), std::string::npos);
    EXPECT_EQ(first, readFile(m_dir / "second.json"));
}

TEST_F(OrvantaProgramTest, TheSameSeedAndScriptGiveTheSameRun) {
    if (!engine::SceneRegistry::contains("level")) {
        GTEST_SKIP() << "no play field in this build";
    }
    std::string script = writeScript("20 press 384 900\n21 move 384 960\n30 release 384 1000\n");
    std::string errors;
    for (const char* name : {"first.json", "second.json"}) {
        // The seed, script and frame count are the same in both runs and only the report name
        // changes. Neither names a data folder, so both get the same XDG_DATA_HOME, and nothing
        // the first leaves there may show in the second report.
        ASSERT_EQ(runProgram("--headless --seed 7 --start level:0:0:0 --frames 240 --script '" + script +
                                 "' --report " + name,
                             errors),
                  0)
            << errors;
    }
    std::string first = readFile(m_dir / "first.json");
    // Two empty strings are equal, so the comparison below would prove nothing without this.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, readFile(m_dir / "second.json"));
}

} // namespace
