/*
 * Computes eased progress from plain progress, keeping no state between calls. The pieces of a
 * curve are scaled to meet: the halves of the in-out curves join at 0.5, the bounce arcs at 1.
 * Exponential and elastic curves return exactly 0 and 1 at the ends.
 */
#include "engine/actions/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
// Ten doublings over the action: 2^(10 (t - 1)) is 1/1024 at t = 0, near enough to 0 that the ends
// are pinned to exactly 0 and 1.
constexpr float kExponent = 10.0f;

// The bounce out curve: a parabola up to 1, then three ever smaller hops, each landing on 1.
constexpr float kBounceScale = 7.5625f;
constexpr float kBounceSpan = 2.75f;

} // namespace

float linear(float t) {
    return t;
}

float sineIn(float t) {
    return 1.0f - std::cos(t * kPi / 2.0f);
}

float sineOut(float t) {
    return std::sin(t * kPi / 2.0f);
}

float sineInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1.0f);
}

float exponentialIn(float t) {
    // The upper end needs no pin: at t = 1 the exponent is 0 and the result exactly 1.
    return t <= 0.0f ? 0.0f : std::exp2(kExponent * (t - 1.0f));
}

float exponentialOut(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-kExponent * t);
}

float exponentialInOut(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    t *= 2.0f;
    if (t < 1.0f) {
        return 0.5f * std::exp2(kExponent * (t - 1.0f));
    }
    return 0.5f * (2.0f - std::exp2(-kExponent * (t - 1.0f)));
}

float elasticIn(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    // A quarter period of shift puts the sine at -1 when t reaches 1, so the negated product ends
    // on 1.
    float shift = period / 4.0f;
    t -= 1.0f;
    return -std::exp2(kExponent * t) * std::sin((t - shift) * kTwoPi / period);
}

float elasticOut(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    float shift = period / 4.0f;
    return std::exp2(-kExponent * t) * std::sin((t - shift) * kTwoPi / period) + 1.0f;
}

float elasticInOut(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    float shift = period / 4.0f;
    // Recentres t on 0, so both halves give 0.5 at the middle, where the wobble is -1.
    t = 2.0f * t - 1.0f;
    float wobble = std::sin((t - shift) * kTwoPi / period);
    if (t < 0.0f) {
        return -0.5f * std::exp2(kExponent * t) * wobble;
    }
    return 0.5f * std::exp2(-kExponent * t) * wobble + 1.0f;
}

float bounceOut(float t) {
    if (t < 1.0f / kBounceSpan) {
        return kBounceScale * t * t;
    }
    if (t < 2.0f / kBounceSpan) {
        // Each hop is the same parabola moved to its own midpoint and raised. Here t = 1.5 / 2.75
        // gives the low point 0.75, and 0.5 / 2.75 either side adds 0.25 to reach 1.
        t -= 1.5f / kBounceSpan;
        return kBounceScale * t * t + 0.75f;
    }
    if (t < 2.5f / kBounceSpan) {
        t -= 2.25f / kBounceSpan;
        return kBounceScale * t * t + 0.9375f;
    }
    t -= 2.625f / kBounceSpan;
    return kBounceScale * t * t + 0.984375f;
}

float bounceIn(float t) {
    return 1.0f - bounceOut(1.0f - t);
}

float powerIn(float t, float rate) {
    return std::pow(t, rate);
}

float powerOut(float t, float rate) {
    return std::pow(t, 1.0f / rate);
}

float powerInOut(float t, float rate) {
    t *= 2.0f;
    if (t < 1.0f) {
        return 0.5f * std::pow(t, rate);
    }
    // The first half turned about its end point: at rate 2, t = 0.75 gives 1 - 0.5 x 0.25 = 0.875.
    return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

} // namespace engine::easing
