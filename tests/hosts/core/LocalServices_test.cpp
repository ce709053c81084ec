/*
 * These tests drive LocalServices, which answers the game's service messages on the local machine:
 * shares go to a clipboard callback, scores and a profile are kept in a data folder, and purchases
 * come back as channel messages. Requests go in through handle() or completePurchase(), and the
 * replies wait on the HostChannel until drain() delivers them, so a test has to drain before it
 * looks at what was heard. Tests of persistence open a second LocalServices on the same folder and
 * compare what it reads back.
 */
#include "hosts/core/LocalServices.h"

#include "engine/platform/Device.h"
#include "host/HostSettings.h"
#include "host/StoreCompletion.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using engine::ValueMap;

// A channel of its own, a clipboard that records (or refuses), and a fresh data folder.
class LocalServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name go into the path, so tests running side by side in
        // separate processes do not share a folder.
        m_dir = fs::temp_directory_path() /
                ("orvanta-services-" + std::to_string(::getpid()) + "-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A process id can come round again, so a folder left by an interrupted run is cleared
        // before the services open it.
        fs::remove_all(m_dir);
        m_services =
            std::make_unique<LocalServices>(m_dir.string(), m_channel, [this](const std::string& text) {
                // A refusal leaves m_clipboard as it was, so an empty string at the end of a test
                // means no copy went through.
                if (!m_clipboardWorks) {
                    return false;
                }
                m_clipboard = text;
                return true;
            });
        for (const char* name : {"completePostTwitter", "completePostFacebook"}) {
            // The lambda copies the name pointer. It points to a string literal, so it stays valid
            // after the loop has ended.
            m_channel.addCallback(name, "test", this,
                                  [this, name](const ValueMap*) { m_heard.push_back(name); });
        }
    }
    void TearDown() override {
        // The language is set through a static call and outlives the fixture, so it is put back
        // here for the tests that follow.
        engine::Device::setLanguage("");
        fs::remove_all(m_dir);
    }

    fs::path m_dir;
    // Declared before m_services and therefore destroyed after it, so the channel outlives the
    // services built on it.
    host::HostChannel m_channel;
    std::unique_ptr<LocalServices> m_services;
    bool m_clipboardWorks = true;
    std::string m_clipboard;
    std::vector<std::string> m_heard;
};

TEST_F(LocalServicesTest, ATweetIsCopiedAndAnsweredAtTheNextFrame) {
    m_services->handle("postTweet", {{"text", "Try now #OrvantaGame"}});
    EXPECT_EQ(m_clipboard, "Try now #OrvantaGame");
    // The answer is only queued at this point. A callback run from inside handle() would fail
    // here.
    EXPECT_TRUE(m_heard.empty());
    m_channel.drain();
    EXPECT_EQ(m_heard, (std::vector<std::string>{"completePostTwitter"}));
}

TEST_F(LocalServicesTest, FacebookSharesTheTextOfTheDeviceLanguage) {
    engine::Device::setLanguage("es");
    m_services->handle("openFacebook", {});
    EXPECT_EQ(m_clipboard, LocalServices::kShareTextSpanish);
    engine::Device::setLanguage("en");
    m_services->handle("openFacebook", {});
    EXPECT_EQ(m_clipboard, LocalServices::kShareTextEnglish);
    m_channel.drain();
    // The round brackets pick the count constructor: two copies of the name, one for each share,
    // both delivered by the one drain.
    EXPECT_EQ(m_heard, (std::vector<std::string>(2, "completePostFacebook")));
}

TEST_F(LocalServicesTest, NothingCopiedMeansNothingShared) {
    m_clipboardWorks = false;
    m_services->handle("postTweet", {{"text", "hello"}});
    m_services->handle("openFacebook", {});
    // With the clipboard working again, the next two tweets can be turned down only for their
    // text: one has none, the other is one character over the limit.
    m_clipboardWorks = true;
    m_services->handle("postTweet", {});
    m_services->handle("postTweet", {{"text", std::string(LocalServices::kMaxShareLength + 1, 'a')}});
    m_channel.drain();
    EXPECT_TRUE(m_heard.empty());
    EXPECT_TRUE(m_clipboard.empty());
}

TEST_F(LocalServicesTest, ScoresAreKeptInTheDataFolder) {
    m_services->handle("postScore", {{"id", "leaderboard_total_score"}, {"score", "700"}});
    // A score that does not parse and, on the next line, a score without an id must both leave the
    // stored 700 alone.
    m_services->handle("postScore", {{"id", "leaderboard_total_score"}, {"score", "not a number"}});
    m_services->handle("postScore", {{"score", "5"}});
    m_services->handle("showScores", {});
    EXPECT_EQ(m_services->getScores().entries(),
              (std::map<std::string, std::int64_t>{{"leaderboard_total_score", 700}}));
    host::HostChannel other;
    // No clipboard function is needed here, as this second instance only reads scores.
    LocalServices later(m_dir.string(), other, nullptr);
    EXPECT_EQ(later.getScores().entries().at("leaderboard_total_score"), 700);
}

TEST_F(LocalServicesTest, SignInMakesALocalProfileOnce) {
    m_services->handle("signIn", {});
    std::string name = m_services->getPlayerName();
    EXPECT_FALSE(name.empty());
    EXPECT_TRUE(fs::exists(m_dir / LocalServices::kProfileFileName));
    host::HostChannel other;
    LocalServices later(m_dir.string(), other, nullptr);
    // Signing in again on the same folder has to find the stored profile. A newly made one could
    // carry another name.
    later.handle("signIn", {});
    EXPECT_EQ(later.getPlayerName(), name);
}

TEST_F(LocalServicesTest, APurchaseArrivesAsTheStoreWouldSendIt) {
    // The application id is static too. It is set before the purchases because it decides which
    // full product ids count as the game's own, and it is cleared again before the check.
    host::HostSettings::setApplicationId("com.example.game");
    std::vector<int> packs;
    m_channel.addCallback(host::HostChannel::kCompleteTransaction, "test", this,
                          [&](const ValueMap* payload) {
                              auto pack = host::StoreCompletion::coinPack(payload);
                              // A payload that coinPack() cannot match is noted as -1, so a
                              // rejected purchase still shows in the order of arrival.
                              packs.push_back(pack ? *pack : -1);
                          });
    // The short id gives pack 1, the id with the game's own prefix gives pack 2, and the one with
    // another application's prefix is delivered but matches no pack.
    m_services->completePurchase("coinstier2");
    m_services->completePurchase("com.example.game.coinstier4");
    m_services->completePurchase("com.other.coinstier1");
    m_channel.drain();
    host::HostSettings::setApplicationId("");
    EXPECT_EQ(packs, (std::vector<int>{1, 2, -1}));
}

TEST_F(LocalServicesTest, AdvertsAndUnknownMessagesChangeNothing) {
    m_services->handle("LoadInterstitial", {{"location", "Back to Menu from Pause"}});
    m_services->handle("noSuchService", {{"x", "y"}});
    m_channel.drain();
    EXPECT_TRUE(m_heard.empty());
    EXPECT_TRUE(m_clipboard.empty());
    // The message has no visible effect but is still counted under its name.
    EXPECT_EQ(m_services->getHandledCounts().at("LoadInterstitial"), 1);
}

} // namespace
