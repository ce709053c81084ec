/*
 * Builds a FadeTo whose end opacity is fixed at 255.
 */
#include "engine/actions/FadeIn.h"

namespace engine {

RefPtr<FadeIn> FadeIn::create(float seconds) {
    RefPtr<FadeIn> fade(new FadeIn());
    fade->initFade(seconds, kOpaque);
    return fade;
}

} // namespace engine
