/*
 * Drives the app through the entry functions its host calls (renderer init, frame, pause, resume)
 * and checks what a launch sets up, what a pause stops and which calls must have no effect. The
 * director, audio engine, file utilities and settings store are process-wide, so the fixture
 * resets or reconfigures what the tests rely on before each one and cleans up after it. A
 * registered dummy screen counts how often it is built, and a recording analytics service counts
 * sessions; together they show whether a launch really happened, and how many times.
 */
#include "app/GameApp.h"

#include "app/HostEntry.h"
#include "data/SettingsKeys.h"
#include "engine/2d/Scene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/SceneRegistry.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "host/Analytics.h"
#include "host/HostSettings.h"
#include "kestrova/ScaleHelper.h"
#include "kestrova/VisibleRect.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

constexpr const char* kTestScreen = "app-test-screen";
// Relative to a search folder; the fixture writes the file under Common, so it is found once a
// launch has set the search paths.
constexpr const char* kMusic = "Music/theme.mp3";

// Counts the sessions the game opens and closes, and the keys it opens them with.
class RecordingAnalytics : public host::AnalyticsService {
public:
    void startSession(const std::string& key) override {
        ++started;
        keys.push_back(key);
    }
    void endSession() override { ++ended; }

    int started = 0;
    int ended = 0;
    std::vector<std::string> keys;
};

// Counts builds of the dummy screen across the process; SetUp sets it back to zero, so each test
// starts its own count.
int s_screensBuilt = 0;

// Returns an empty scene, enough for the director to have something to run without loading any
// pictures.
const engine::SceneRegistry::Entry kRegistration(kTestScreen, [](const std::string&) {
    ++s_screensBuilt;
    return engine::Scene::create();
});

// Creates the missing parent folders first, since ofstream does not. The temporary stream closes
// at the end of the statement, so the text is on disk before anything reads it.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A fresh process for each test: no view yet, an asset tree of its own, silent audio, recorded analytics.
class GameAppTest : public ::testing::Test {
protected:
    // The app is reset first, since renderer init does nothing while one is already launched. The
    // rest prepares what a launch will read: assets, audio backend, analytics service and key, and
    // the first screen.
    void SetUp() override {
        HostEntry::reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep runs in parallel from sharing a folder; the
        // removal below clears whatever an earlier process with the same id left behind.
        m_assets = fs::temp_directory_path() /
                   ("orvanta-app-" + std::to_string(::getpid()) + "-" + std::string(info->name()));
        fs::remove_all(m_assets);
        // The same name has different text in each folder, so the text read back tells which
        // folder won.
        writeFile(m_assets / "ipad" / "both.txt", "ipad");
        writeFile(m_assets / "Common" / "both.txt", "common");
        writeFile(m_assets / "Common" / "onlyCommon.txt", "common");
        writeFile(m_assets / "Common" / kMusic, "not really music; the silent backend never decodes it");
        engine::FileUtils::getInstance()->setAssetRoot(m_assets.string());
        // Emptied so that the search order seen after a launch can only come from the launch
        // itself.
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::AudioEngine::getInstance()->init(engine::AudioEngine::BackendChoice::Silent);
        host::Analytics::setService(&m_analytics);
        host::HostSettings::setAnalyticsKey("the-build-key");
        GameApp::setFirstScreen(kTestScreen);
        s_screensBuilt = 0;
    }

    // The analytics service points at a member of this fixture, so it is detached here before the
    // fixture is destroyed. The first screen, key and search paths are also put back for later
    // tests.
    void TearDown() override {
        HostEntry::reset();
        host::Analytics::setService(nullptr);
        host::HostSettings::setAnalyticsKey("");
        GameApp::setFirstScreen(GameApp::kFirstScreen);
        engine::FileUtils::getInstance()->setSearchPaths({});
        fs::remove_all(m_assets);
    }

    fs::path m_assets;
    RecordingAnalytics m_analytics;
};

TEST_F(GameAppTest, LaunchFitsTheDesignSpaceWithoutBorders) {
    struct Case {
        int width, height;
        float visibleWidth, visibleHeight, originX, originY, innerScale;
    };
    // The larger of the two ratios to 768 x 1024 is the scale, and the visible size is the screen
    // divided by it: 720 / 1.25 = 576, leaving (768 - 576) / 2 = 96 points off each side. The last
    // column is the smaller visible-to-design ratio: 576 / 768 = 0.75 for the first case and 819.2
    // / 1024 = 0.8 for the last.
    const Case cases[] = {
        // max(720/768, 1280/1024) = 1.25: the sides are cropped, 96 points each.
        {720, 1280, 576.0f, 1024.0f, 96.0f, 0.0f, 0.75f},
        // 3:4 screens show the whole design area.
        {768, 1024, 768.0f, 1024.0f, 0.0f, 0.0f, 1.0f},
        {1536, 2048, 768.0f, 1024.0f, 0.0f, 0.0f, 1.0f},
        // Wider than 3:4: top and bottom are cropped; scale 1200/768 = 1.5625.
        {1200, 1280, 768.0f, 819.2f, 0.0f, 102.4f, 0.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Without this, the second and later sizes would be refused, as an app that is already
        // launched keeps its first size.
        HostEntry::reset();
        ASSERT_EQ(orvanta_renderer_init(c.width, c.height), 1);
        engine::Director* director = engine::Director::getInstance();
        // The design size stays the same for each screen shape; only the visible part of it
        // changes.
        EXPECT_EQ(director->getWinSize(), engine::Size(768.0f, 1024.0f));
        EXPECT_NEAR(director->getVisibleSize().width, c.visibleWidth, 1e-3f);
        EXPECT_NEAR(director->getVisibleSize().height, c.visibleHeight, 1e-3f);
        EXPECT_NEAR(director->getVisibleOrigin().x, c.originX, 1e-3f);
        EXPECT_NEAR(director->getVisibleOrigin().y, c.originY, 1e-3f);
        // The screen metrics read after launch see the same region.
        EXPECT_NEAR(Kestrova::VisibleRect::getRect().origin.x, c.originX, 1e-3f);
        EXPECT_NEAR(Kestrova::VisibleRect::getWidth(), c.visibleWidth, 1e-3f);
        EXPECT_NEAR(Kestrova::ScaleHelper::visibleToDesignScaleFactor(), c.innerScale, 1e-5f);
    }
}

TEST_F(GameAppTest, LaunchSetsTheFrameRateSearchOrderAndRunsTheFirstScreen) {
    ASSERT_EQ(orvanta_renderer_init(768, 1024), 1);
    engine::Director* director = engine::Director::getInstance();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(),
              (std::vector<std::string>{"ipad", "Common"}));
    EXPECT_TRUE(GameApp::didRunFirstScreen());
    // Exactly one build shows that the launch made the screen once and did not build it again to
    // run it.
    EXPECT_EQ(s_screensBuilt, 1);
    EXPECT_NE(director->getRunningScene(), nullptr);
    EXPECT_EQ(m_analytics.started, 1);
    EXPECT_EQ(m_analytics.keys, (std::vector<std::string>{"the-build-key"}));
}

// A screen opened directly, without the splash, still plays at the volumes the player stored; with none
// stored, at full volume.
TEST_F(GameAppTest, AFirstScreenOtherThanTheSplashTakesTheStoredVolumes) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    store->openInMemory();
    store->setFloatForKey(SettingsKeys::kMusicVolume, 0.3f);
    // A stored zero must stay silent and not be mistaken for a missing value, which reads as full
    // volume.
    store->setFloatForKey(SettingsKeys::kSoundVolume, 0.0f);
    ASSERT_EQ(orvanta_renderer_init(768, 1024), 1);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);

    HostEntry::reset();
    store->openInMemory();
    // Moves the music volume away from 1 first, so the check below passes only if the launch
    // writes it; the effects volume is still 0 from the first half.
    audio->setBackgroundMusicVolume(0.5f);
    ASSERT_EQ(orvanta_renderer_init(768, 1024), 1);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f) << "nothing stored reads as full";
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    // Empties the store again, because the fixture does not, and the volumes would otherwise reach
    // later tests in this process.
    store->openInMemory();
}

TEST_F(GameAppTest, ASurfaceWithoutAreaLaunchesNothingAndTheNextRealSizeLaunchesOnce) {
    // Covers zero and negative values on either side. The pair -1 x -1 matters because its product
    // is positive, so testing the area alone would let it through.
    const int sizes[][2] = {{0, 0}, {0, 1024}, {768, 0}, {-768, 1024}, {768, -1024}, {-1, -1}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        EXPECT_EQ(orvanta_renderer_init(size[0], size[1]), 0);
        EXPECT_EQ(HostEntry::getApp(), nullptr);
        EXPECT_EQ(s_screensBuilt, 0);
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
    }
    // The refused sizes must leave nothing behind that blocks the first usable one.
    ASSERT_EQ(orvanta_renderer_init(720, 1280), 1);
    EXPECT_EQ(s_screensBuilt, 1);
    EXPECT_EQ(m_analytics.started, 1);
    EXPECT_NEAR(Kestrova::ScaleHelper::visibleToDesignScaleFactor(), 0.75f, 1e-5f);
    // Once launched, both a good size and an empty one return 0, and the frame size stays at 720 x
    // 1280.
    EXPECT_EQ(orvanta_renderer_init(768, 1024), 0);
    EXPECT_EQ(orvanta_renderer_init(0, 0), 0);
    EXPECT_EQ(s_screensBuilt, 1);
    EXPECT_EQ(engine::Director::getInstance()->getFrameSize(), engine::Size(720.0f, 1280.0f));
}

TEST_F(GameAppTest, AFileInBothFoldersIsTakenFromIpad) {
    ASSERT_EQ(orvanta_renderer_init(768, 1024), 1);
    auto* files = engine::FileUtils::getInstance();
    EXPECT_EQ(files->getStringFromFile("both.txt").text, "ipad");
    // A file missing from ipad falls through to Common, the second search folder.
    EXPECT_EQ(files->getStringFromFile("onlyCommon.txt").text, "common");
    EXPECT_EQ(fs::path(files->fullPathForFilename("both.txt")), m_assets / "ipad" / "both.txt");
}

TEST_F(GameAppTest, BackgroundAndForegroundToggleTheLoopMusicAndAnalytics) {
    ASSERT_EQ(orvanta_renderer_init(720, 1280), 1);
    engine::Director* director = engine::Director::getInstance();
    auto* audio = engine::AudioEngine::getInstance();
    // The music has to be playing before the pause, or there would be nothing for the resume to
    // bring back.
    audio->playBackgroundMusic(kMusic, true);
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());
    engine::Scene* first = director->getRunningScene();

    // Two rounds show that a resume leaves the app able to pause again. The launch opened the
    // first session, so after round n there are n ended and n + 1 started.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        orvanta_pause();
        EXPECT_EQ(orvanta_is_paused(), 1);
        EXPECT_FALSE(director->isAnimating());
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        EXPECT_EQ(m_analytics.ended, round);

        // A hidden app gets no frames.
        unsigned frames = director->getTotalFrames();
        orvanta_frame(1.0f / 60.0f);
        EXPECT_EQ(director->getTotalFrames(), frames);

        orvanta_resume();
        EXPECT_EQ(orvanta_is_paused(), 0);
        EXPECT_TRUE(director->isAnimating());
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
        EXPECT_EQ(m_analytics.started, round + 1);
        orvanta_frame(1.0f / 60.0f);
        // Exactly one more than before the pause: the frame sent while paused was dropped, not
        // saved up for later.
        EXPECT_EQ(director->getTotalFrames(), frames + 1);
    }

    // A second initialisation after coming back rebuilds nothing.
    EXPECT_EQ(orvanta_renderer_init(1080, 1920), 0);
    EXPECT_EQ(s_screensBuilt, 1);
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_EQ(director->getFrameSize(), engine::Size(720.0f, 1280.0f));
    // Three sessions, one from the launch and one from each resume, all opened with the same key.
    EXPECT_EQ(m_analytics.keys, (std::vector<std::string>(3, "the-build-key")));
}

// Counts sessions to show that pause and resume act on a change of state, not on each call: before
// a launch they do nothing, a resume while running opens no session, and a doubled pause or resume
// counts once.
TEST_F(GameAppTest, RepeatedPausesAndResumesChangeNothingMore) {
    orvanta_pause();
    orvanta_resume();
    EXPECT_EQ(m_analytics.ended, 0) << "nothing launched yet";
    ASSERT_EQ(orvanta_renderer_init(768, 1024), 1);
    orvanta_resume();
    EXPECT_EQ(m_analytics.started, 1);
    orvanta_pause();
    orvanta_pause();
    EXPECT_EQ(m_analytics.ended, 1);
    orvanta_resume();
    orvanta_resume();
    EXPECT_EQ(m_analytics.started, 2);
}

// An unknown name resolves to an empty string, yet init still returns 1 and a session starts. The
// frame sent afterwards checks that the loop copes with having no running scene.
TEST_F(GameAppTest, AnUnknownFirstScreenStillLaunchesButRunsNothing) {
    GameApp::setFirstScreen("no-such-screen");
    EXPECT_EQ(GameApp::resolveFirstScreen("no-such-screen"), "");
    EXPECT_EQ(orvanta_renderer_init(768, 1024), 1);
    EXPECT_FALSE(GameApp::didRunFirstScreen());
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
    orvanta_frame(1.0f / 60.0f);
    EXPECT_EQ(m_analytics.started, 1);
}

// The name is known although the arguments after the colon are not part of the registration, and
// the whole string comes back with its arguments intact.
TEST_F(GameAppTest, AScreenWithArgumentsResolvesToItself) {
    EXPECT_EQ(GameApp::resolveFirstScreen(std::string(kTestScreen) + ":1:2"),
              std::string(kTestScreen) + ":1:2");
}

} // namespace
