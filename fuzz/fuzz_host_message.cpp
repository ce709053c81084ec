// Any bytes as a host callback's JSON payload: parsed or refused, then read as a store completion and
// delivered through the channel to a registered callback.
#include "host/HostChannel.h"
#include "host/Json.h"
#include "host/StoreCompletion.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto value = host::Json::parse(text);
    if (!value) {
        return 0;
    }
    const engine::ValueMap* payload =
        value->getType() == engine::Value::Type::Dictionary ? &value->asValueMap() : nullptr;
    (void)host::StoreCompletion::coinPack(payload);

    host::HostChannel channel;
    int owner = 0;
    int delivered = 0;
    channel.addCallback(host::HostChannel::kCompleteTransaction, "fuzz", &owner,
                        [&](const engine::ValueMap* received) {
                            ++delivered;
                            (void)host::StoreCompletion::productIdentifier(received);
                        });
    channel.post(host::HostChannel::kCompleteTransaction, *value);
    channel.drain();
    if (delivered != 1) {
        __builtin_trap();
    }
    (void)host::Json::write(*value);
    return 0;
}
