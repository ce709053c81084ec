#include "host/HostCallbacks.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using engine::Value;
using engine::ValueMap;
using host::HostCallbacks;
using host::HostChannel;

// Two screens overlap as one replaces the other: whichever goes first, by leaving the stage or by being
// destroyed, stops hearing the host, and a coin pack nobody hears waits for the next registration.
TEST(HostCallbacks, CallbacksGoWithTheirOwnerAndLeaveOthersInTheGroup) {
    HostChannel channel;
    std::vector<std::string> heard;
    int menu = 0;
    int shop = 0;
    std::optional<HostCallbacks> menuCallbacks(std::in_place, "Screens", &menu, channel);
    menuCallbacks->add(HostChannel::kCompleteTransaction, [&](const ValueMap*) { heard.push_back("menu"); });
    {
        HostCallbacks shopCallbacks("Screens", &shop, channel);
        shopCallbacks.add(HostChannel::kCompleteTransaction,
                          [&](const ValueMap*) { heard.push_back("shop"); });
        EXPECT_TRUE(shopCallbacks.isRegistered());
        channel.deliver(HostChannel::kCompleteTransaction, Value(ValueMap{}));
        // The newest registration takes a completion alone.
        EXPECT_EQ(heard, (std::vector<std::string>{"shop"}));
    }
    channel.deliver(HostChannel::kCompleteTransaction, Value(ValueMap{}));
    EXPECT_EQ(heard, (std::vector<std::string>{"shop", "menu"})) << "the destroyed shop heard nothing more";

    menuCallbacks->remove();
    EXPECT_FALSE(menuCallbacks->isRegistered());
    EXPECT_FALSE(channel.hasCallback(HostChannel::kCompleteTransaction));
    channel.deliver(HostChannel::kCompleteTransaction, Value(ValueMap{}));
    EXPECT_EQ(channel.keptCount(), 1u);
    menuCallbacks.reset();

    // Added again after a removal, a screen hears the host again; here it takes the kept pack.
    HostCallbacks again("Screens", &menu, channel);
    again.add(HostChannel::kCompleteTransaction, [&](const ValueMap*) { heard.push_back("again"); });
    channel.drain();
    EXPECT_EQ(heard.back(), "again");
    EXPECT_EQ(channel.keptCount(), 0u);
}

} // namespace
