/*
 * Checks the C boundary between host and game in both directions. Outgoing messages pass from
 * HostChannel to a registered sink as JSON text; incoming callbacks are parsed when posted, held,
 * and delivered to their listeners by the next orvanta_frame(). No renderer is initialised here,
 * so the channel has to work before any launch.
 */
#include "app/HostEntry.h"

#include "host/HostChannel.h"
#include "host/Json.h"

#include <gtest/gtest.h>

namespace {

using engine::Value;
using engine::ValueMap;

class HostEntryTest : public ::testing::Test {
protected:
    void SetUp() override { HostEntry::reset(); }
    void TearDown() override {
        // The channel is shared by the process, and the sink and callbacks refer to locals of the
        // finished test, so both are removed before another test can trigger them.
        orvanta_set_message_sink(nullptr, nullptr);
        host::HostChannel::shared().removeGroup("HostEntryTest", this);
        HostEntry::reset();
    }
};

TEST_F(HostEntryTest, LibraryLoadKeepsTheHandleAndReportsVersionOnePointFour) {
    int handle = 0;
    // The major version sits in the upper 16 bits and the minor in the lower: 65536 + 4 = 65540.
    EXPECT_EQ(orvanta_library_load(&handle), (1 << 16) | 4);
    EXPECT_EQ(orvanta_host_handle(), &handle);
}

struct SentMessage {
    std::string name;
    std::string json;
};

// A plain function fits the C callback type, and the vector travels through the context pointer.
// Both texts are copied into strings, so nothing depends on the pointers after the call.
void recordMessage(const char* name, const char* parametersJson, void* context) {
    static_cast<std::vector<SentMessage>*>(context)->push_back({name, parametersJson});
}

TEST_F(HostEntryTest, SentMessagesReachACHostAsJson) {
    std::vector<SentMessage> sent;
    orvanta_set_message_sink(&recordMessage, &sent);
    host::HostChannel::shared().send("postScore", {{"id", "leaderboard_total_score"}, {"score", "42"}});
    host::HostChannel::shared().send("signIn");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "postScore");
    auto parameters = host::Json::parse(sent[0].json);
    ASSERT_TRUE(parameters);
    // Comparing parsed values ignores key order and spacing. The score stays the string "42" and
    // does not become a number.
    EXPECT_EQ(*parameters, Value(ValueMap{{"id", Value("leaderboard_total_score")}, {"score", Value("42")}}));
    // A message without parameters arrives as an empty object, not as null or empty text.
    EXPECT_EQ(host::Json::parse(sent[1].json), Value(ValueMap{}));

    orvanta_set_message_sink(nullptr, nullptr);
    host::HostChannel::shared().send("signIn");
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(HostEntryTest, CallbacksFromACHostArriveAtTheNextFrame) {
    std::vector<std::string> products;
    host::HostChannel::shared().addCallback(
        "completeTransactionIAP", "HostEntryTest", this, [&](const ValueMap* payload) {
            products.push_back(payload ? (*payload).at("sample_dictionary")["productIdentifier"].asString()
                                       : "(none)");
        });
    EXPECT_EQ(orvanta_post_callback("completeTransactionIAP",
                                    R"({"sample_dictionary": {"productIdentifier": "p.coinstier2"}})"),
              1);
    // Null JSON is accepted and reaches the listener as a null payload, unlike the malformed text
    // in the next test.
    EXPECT_EQ(orvanta_post_callback("completeTransactionIAP", nullptr), 1);
    // Posting only queues: both callbacks arrive in order with the frame below.
    EXPECT_TRUE(products.empty());
    orvanta_frame(1.0f / 60.0f);
    EXPECT_EQ(products, (std::vector<std::string>{"p.coinstier2", "(none)"}));
}

// Broken JSON, a null name and an empty name each return 0 at once, and the frame afterwards shows
// that nothing was queued.
TEST_F(HostEntryTest, MalformedCallbacksFromACHostAreRefused) {
    int calls = 0;
    host::HostChannel::shared().addCallback("completePostTwitter", "HostEntryTest", this,
                                            [&](const ValueMap*) { ++calls; });
    EXPECT_EQ(orvanta_post_callback("completePostTwitter", "{not json"), 0);
    EXPECT_EQ(orvanta_post_callback(nullptr, "{}"), 0);
    EXPECT_EQ(orvanta_post_callback("", "{}"), 0);
    orvanta_frame(1.0f / 60.0f);
    EXPECT_EQ(calls, 0);
}

} // namespace
