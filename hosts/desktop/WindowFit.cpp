/*
 * Computes a default window size from the display's height, narrowed where the width share demands
 * it.
 */
#include "hosts/desktop/WindowFit.h"

#include <algorithm>
#include <cmath>

WindowFit::Size WindowFit::fit(int displayWidth, int displayHeight, Size fallback) {
    if (displayWidth <= 0 || displayHeight <= 0) {
        return fallback;
    }
    // For 1920 x 1080 this gives 864, or 216 steps: 648 x 864. On 600 x 1080 the width limit of
    // 540 cuts the height to 720.
    float height = std::round(displayHeight * kHeightShare);
    float widest = std::floor(displayWidth * kMaxWidthShare);
    if (height * kAspectWidth / kAspectHeight > widest) {
        height = std::floor(widest * kAspectHeight / kAspectWidth);
    }
    // Keep the ratio exact: a whole number of 3 x 4 steps.
    int steps = std::max(1, static_cast<int>(height) / kAspectHeight);
    steps = std::max(steps, std::min(kMinHeight, displayHeight) / kAspectHeight);
    return {steps * kAspectWidth, steps * kAspectHeight};
}
