/*
 * Drives a channel in both directions: send passes a name and string parameters out to a sink,
 * while messages from the host reach callbacks registered under a message name, a group and an
 * owner. post queues such a message until drain, and deliver hands it over at once. Listeners log
 * a line of text for each call, so the tests compare order and payload as strings. A message
 * without a callback is dropped, except a completed transaction, which stays kept until a drain
 * finds a registration for it.
 */
#include "host/HostChannel.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using engine::Value;
using engine::ValueMap;
using host::HostChannel;

// Records what each owner's callbacks received.
struct Listener {
    std::vector<std::string> heard;

    // The callback captures this, so the Listener must outlive every call of it; the tag is
    // copied. Under the tag "tweet" a payload with n = 2 logs "tweet(2)", a null payload logs
    // "tweet(none)", and a dictionary without n logs "tweet()".
    HostChannel::Callback record(const std::string& tag) {
        return [this, tag](const ValueMap* payload) {
            heard.push_back(tag + (payload
                                       ? "(" + (payload->count("n") ? payload->at("n").asString() : "") + ")"
                                       : "(none)"));
        };
    }
};

// The key n is the one Listener::record reads back, so the number given here appears in the log.
Value payloadWith(int n) {
    return Value(ValueMap{{"n", Value(n)}});
}

TEST(HostChannel, SendGoesToTheSinkWithItsParameters) {
    HostChannel channel;
    // This message is lost, not held for the sink set next; otherwise three entries, not two,
    // would be in sent.
    channel.send("dropped without a sink");
    std::vector<std::pair<std::string, HostChannel::Parameters>> sent;
    channel.setSink(
        [&](const std::string& name, const HostChannel::Parameters& p) { sent.emplace_back(name, p); });
    channel.send("signIn");
    channel.send("postScore", {{"id", "leaderboard_total_score"}, {"score", "1200"}});
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, "signIn");
    EXPECT_TRUE(sent[0].second.empty());
    EXPECT_EQ(sent[1].second.at("score"), "1200");
}

TEST(HostChannel, CallbacksRunOnlyWhenTheQueueIsDrained) {
    HostChannel channel;
    Listener menu;
    channel.addCallback("completePostTwitter", "MenuSceneSelectors", &menu, menu.record("tweet"));
    channel.post("completePostTwitter");
    channel.post("completePostTwitter", payloadWith(2));
    EXPECT_TRUE(menu.heard.empty());
    channel.drain();
    EXPECT_EQ(menu.heard, (std::vector<std::string>{"tweet(none)", "tweet(2)"}));
    // The first drain emptied the queue, so a second one must not repeat its messages.
    channel.drain();
    EXPECT_EQ(menu.heard.size(), 2u);
}

TEST(HostChannel, PostsFromAnotherThreadArriveAtTheNextDrain) {
    HostChannel channel;
    Listener menu;
    channel.addCallback("completePostFacebook", "MenuSceneSelectors", &menu, menu.record("fb"));
    std::thread hostThread([&] {
        for (int i = 0; i < 100; ++i) {
            channel.post("completePostFacebook", payloadWith(i));
        }
    });
    // The join puts all hundred posts before the drain, so one drain has to deliver every one of
    // them, in posting order from 0 to 99.
    hostThread.join();
    channel.drain();
    ASSERT_EQ(menu.heard.size(), 100u);
    EXPECT_EQ(menu.heard.front(), "fb(0)");
    EXPECT_EQ(menu.heard.back(), "fb(99)");
}

TEST(HostChannel, APayloadThatIsNotADictionaryArrivesAsNone) {
    HostChannel channel;
    Listener menu;
    channel.addCallback("completePostTwitter", "MenuSceneSelectors", &menu, menu.record("t"));
    // Text and a list both reach the callback as a null pointer, just like a message posted
    // without a payload. A callback therefore has one check to make before it looks up keys.
    channel.deliver("completePostTwitter", Value("just text"));
    channel.deliver("completePostTwitter", Value(engine::ValueVector{Value(1)}));
    EXPECT_EQ(menu.heard, (std::vector<std::string>{"t(none)", "t(none)"}));
}

TEST(HostChannel, RemovingAGroupDropsOnlyThatOwnersCallbacksInIt) {
    HostChannel channel;
    Listener menu, oldGameplay, newGameplay;
    // The registrations are chosen so that neither the group nor the owner alone decides a
    // removal: menu owns callbacks in two groups, and one group holds callbacks of two owners.
    channel.addCallback("completePostTwitter", "MenuSceneSelectors", &menu, menu.record("menu-tweet"));
    channel.addCallback("completePostFacebook", "MenuSceneSelectors", &menu, menu.record("menu-fb"));
    channel.addCallback("completePostFacebook", "OtherGroup", &menu, menu.record("other-fb"));
    // A retried level builds its new scene before the old one leaves the stage; the old one's leaving must
    // not take the new one's registration with it.
    channel.addCallback("completePostTwitter", "GameplayShopSelectors", &oldGameplay,
                        oldGameplay.record("old"));
    channel.addCallback("completePostTwitter", "GameplayShopSelectors", &newGameplay,
                        newGameplay.record("new"));

    channel.removeGroup("MenuSceneSelectors", &menu);
    channel.removeGroup("GameplayShopSelectors", &oldGameplay);
    channel.deliver("completePostTwitter", Value());
    channel.deliver("completePostFacebook", Value());

    // Both callbacks in the removed group are gone, for two different message names, while the one
    // menu owns in OtherGroup still hears.
    EXPECT_EQ(menu.heard, (std::vector<std::string>{"other-fb(none)"}));
    EXPECT_TRUE(oldGameplay.heard.empty());
    EXPECT_EQ(newGameplay.heard, (std::vector<std::string>{"new(none)"}));
    EXPECT_TRUE(channel.hasCallback("completePostTwitter"));
    channel.removeGroup("GameplayShopSelectors", &newGameplay);
    EXPECT_FALSE(channel.hasCallback("completePostTwitter"));
}

TEST(HostChannel, ACallbackMayRemoveItsOwnAndOthersGroupsWhileRunning) {
    HostChannel channel;
    Listener first, second;
    int firstCalls = 0;
    // The lambda still uses its captures after removing its own registration, so the channel must
    // keep the function alive until it returns. The second removal hits the callback next in line
    // for the same message, which must then be skipped in the delivery already under way.
    channel.addCallback("completePostTwitter", "A", &first, [&](const ValueMap*) {
        ++firstCalls;
        channel.removeGroup("A", &first);
        channel.removeGroup("B", &second);
    });
    channel.addCallback("completePostTwitter", "B", &second, second.record("second"));
    channel.deliver("completePostTwitter", Value());
    // Nobody is left for this delivery, so firstCalls stays at 1.
    channel.deliver("completePostTwitter", Value());
    EXPECT_EQ(firstCalls, 1);
    EXPECT_TRUE(second.heard.empty());
}

TEST(HostChannel, AMessageNobodyListensForIsDropped) {
    HostChannel channel;
    channel.deliver("completePostTwitter", Value());
    Listener menu;
    channel.addCallback("completePostTwitter", "MenuSceneSelectors", &menu, menu.record("t"));
    // Neither the later registration nor this drain brings the message back: it was not kept when
    // it found no callback.
    channel.drain();
    EXPECT_TRUE(menu.heard.empty());
    EXPECT_EQ(channel.keptCount(), 0u);
}

TEST(HostChannel, APurchaseCompletedBetweenScreensGoesToTheNextRegistration) {
    HostChannel channel;
    Listener shop, menu;
    channel.addCallback(HostChannel::kCompleteTransaction, "ShopSceneSelectors", &shop, shop.record("shop"));
    channel.removeGroup("ShopSceneSelectors", &shop);

    // Two purchases, so that the order of kept messages is tested as well as their number.
    channel.post(HostChannel::kCompleteTransaction, payloadWith(1));
    channel.post(HostChannel::kCompleteTransaction, payloadWith(2));
    channel.drain();
    // The drain took both from the queue, found no callback and kept them. The name had a
    // registration earlier, but a removed one does not count.
    EXPECT_EQ(channel.keptCount(), 2u);

    channel.addCallback(HostChannel::kCompleteTransaction, "MenuSceneSelectors", &menu, menu.record("menu"));
    // Not during the registration: the screen registering is still being built.
    EXPECT_TRUE(menu.heard.empty());
    channel.drain();
    EXPECT_EQ(menu.heard, (std::vector<std::string>{"menu(1)", "menu(2)"}));
    EXPECT_EQ(channel.keptCount(), 0u);
    EXPECT_TRUE(shop.heard.empty());
}

TEST(HostChannel, AKeptPurchaseStaysKeptIfItsScreenLeavesBeforeTheNextFrame) {
    HostChannel channel;
    channel.deliver(HostChannel::kCompleteTransaction, payloadWith(4));
    Listener menu, shop;
    channel.addCallback(HostChannel::kCompleteTransaction, "MenuSceneSelectors", &menu, menu.record("menu"));
    // Registering alone hands nothing over, so the purchase is still kept when the menu goes. The
    // drain below finds no callback and must leave it in place for the shop.
    channel.removeGroup("MenuSceneSelectors", &menu);
    channel.drain();
    EXPECT_EQ(channel.keptCount(), 1u);
    channel.addCallback(HostChannel::kCompleteTransaction, "ShopSceneSelectors", &shop, shop.record("shop"));
    channel.drain();
    EXPECT_EQ(shop.heard, (std::vector<std::string>{"shop(4)"}));
    EXPECT_TRUE(menu.heard.empty());
}

TEST(HostChannel, APurchaseIsCreditedOnceWhileTwoScreensOverlap) {
    HostChannel channel;
    Listener menu, shop;
    channel.addCallback(HostChannel::kCompleteTransaction, "MenuSceneSelectors", &menu, menu.record("menu"));
    // The shop is built during the fade, before the menu leaves the stage.
    channel.addCallback(HostChannel::kCompleteTransaction, "ShopSceneSelectors", &shop, shop.record("shop"));
    // Both screens are registered for this name, yet only the newer registration is called.
    // Calling both would credit the one pack twice.
    channel.deliver(HostChannel::kCompleteTransaction, payloadWith(1));
    EXPECT_TRUE(menu.heard.empty());
    EXPECT_EQ(shop.heard, (std::vector<std::string>{"shop(1)"}));
}

} // namespace
