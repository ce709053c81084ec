/*
 * Builds a FadeTo whose end opacity is fixed at 0.
 */
#include "engine/actions/FadeOut.h"

namespace engine {

RefPtr<FadeOut> FadeOut::create(float seconds) {
    RefPtr<FadeOut> fade(new FadeOut());
    fade->initFade(seconds, kTransparent);
    return fade;
}

} // namespace engine
