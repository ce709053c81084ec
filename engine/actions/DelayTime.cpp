/*
 * An interval whose update changes nothing, so its duration is its whole effect.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

RefPtr<DelayTime> DelayTime::create(float seconds) {
    RefPtr<DelayTime> delay(new DelayTime());
    delay->setDuration(seconds);
    return delay;
}

void DelayTime::update(float) {}

} // namespace engine
