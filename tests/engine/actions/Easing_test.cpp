/*
 * Checks the easing curves as plain functions from time to progress, then checks that the eased
 * actions built on them move real nodes along those curves. A table of named curves feeds the end
 * point test, and a second table holds hand-computed values. The fixture tests step several
 * actions together and read the nodes at chosen steps.
 */
#include "engine/actions/Easing.h"

#include "ActionFixture.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"

#include <cmath>
#include <functional>
#include <string>

namespace engine::testing {
namespace {

namespace ease = engine::easing;

// The name is streamed into failure messages, since a failing loop would otherwise not say which
// curve was wrong.
struct Curve {
    std::string name;
    std::function<float(float)> f;
};

// The elastic and power curves are wrapped in lambdas because they take a second argument, a
// period or a rate, which a one-argument std::function can't supply.
const Curve kCurves[] = {
    {"sineIn", ease::sineIn},
    {"sineOut", ease::sineOut},
    {"sineInOut", ease::sineInOut},
    {"exponentialIn", ease::exponentialIn},
    {"exponentialOut", ease::exponentialOut},
    {"exponentialInOut", ease::exponentialInOut},
    {"elasticIn", [](float t) { return ease::elasticIn(t); }},
    {"elasticOut", [](float t) { return ease::elasticOut(t); }},
    {"elasticInOut", [](float t) { return ease::elasticInOut(t); }},
    {"elasticOut 0.45", [](float t) { return ease::elasticOut(t, 0.45f); }},
    {"bounceIn", ease::bounceIn},
    {"bounceOut", ease::bounceOut},
    {"powerIn 2", [](float t) { return ease::powerIn(t, 2.0f); }},
    {"powerOut 2", [](float t) { return ease::powerOut(t, 2.0f); }},
    {"powerInOut 2", [](float t) { return ease::powerInOut(t, 2.0f); }},
};

// An eased action's target ends where the curve ends, so a curve that misses 1 would leave it
// short. The tolerance is tight enough to catch a bare exponential: 2^(10 * (0 - 1)) is about
// 0.001 at the start, not 0.
TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const Curve& curve : kCurves) {
        EXPECT_NEAR(curve.f(0.0f), 0.0f, 1e-6f) << curve.name;
        EXPECT_NEAR(curve.f(1.0f), 1.0f, 1e-6f) << curve.name;
    }
}

TEST(EasingTest, ValuesAtSamplePoints) {
    const float halfRoot2 = std::sqrt(2.0f) / 2.0f;
    struct Sample {
        std::string name;
        float value;
        float expected;
    };
    // Most expected values come from symmetry. An in-out curve is the in curve squeezed into half
    // the time and half the height: powerInOut at 0.25 is 0.5^2 / 2 = 0.125, and at 0.75 it is 1 -
    // 0.125. An in curve is the out curve turned around: bounceIn at 0.5 is 1 - 0.765625. With
    // rate 2, powerOut takes the root, so 0.25 gives 0.5.
    const Sample samples[] = {
        {"sineIn 0.5", ease::sineIn(0.5f), 1.0f - halfRoot2},
        {"sineOut 0.5", ease::sineOut(0.5f), halfRoot2},
        {"sineInOut 0.25", ease::sineInOut(0.25f), (1.0f - halfRoot2) / 2.0f},
        {"sineInOut 0.5", ease::sineInOut(0.5f), 0.5f},
        {"exponentialIn 0.5", ease::exponentialIn(0.5f), 1.0f / 32.0f},
        {"exponentialOut 0.5", ease::exponentialOut(0.5f), 1.0f - 1.0f / 32.0f},
        {"exponentialInOut 0.25", ease::exponentialInOut(0.25f), 1.0f / 64.0f},
        {"exponentialInOut 0.5", ease::exponentialInOut(0.5f), 0.5f},
        // Elastic out peaks half a period in, at 1 + 2^(-5 period), and crosses 1 every half period
        // from a quarter period on.
        {"elasticOut peak", ease::elasticOut(0.15f), 1.0f + std::exp2(-1.5f)},
        {"elasticOut crossing", ease::elasticOut(0.225f), 1.0f},
        {"elasticOut 0.45 peak", ease::elasticOut(0.225f, 0.45f), 1.0f + std::exp2(-2.25f)},
        {"elasticIn dip", ease::elasticIn(0.85f), -std::exp2(-1.5f)},
        {"elasticInOut 0.5", ease::elasticInOut(0.5f), 0.5f},
        // Bounce out lands on 1 at the end of its first two arcs.
        {"bounceOut first landing", ease::bounceOut(1.0f / 2.75f), 1.0f},
        {"bounceOut second landing", ease::bounceOut(2.0f / 2.75f), 1.0f},
        {"bounceOut 0.5", ease::bounceOut(0.5f), 0.765625f},
        {"bounceIn 0.5", ease::bounceIn(0.5f), 0.234375f},
        {"powerIn 0.5", ease::powerIn(0.5f, 2.0f), 0.25f},
        {"powerOut 0.25", ease::powerOut(0.25f, 2.0f), 0.5f},
        {"powerInOut 0.25", ease::powerInOut(0.25f, 2.0f), 0.125f},
        {"powerInOut 0.75", ease::powerInOut(0.75f, 2.0f), 0.875f},
    };
    for (const Sample& s : samples) {
        EXPECT_NEAR(s.value, s.expected, 1e-5f) << s.name;
    }
}

TEST(EasingTest, ElasticInMirrorsElasticOutAndBounceStaysWithinRange) {
    for (int i = 0; i <= 100; ++i) {
        float t = static_cast<float>(i) / 100.0f;
        // Elastic curves leave the 0 to 1 range, so they are held only to the mirror rule. Bounce
        // must stay inside, with a sliver allowed above 1 for float rounding.
        EXPECT_NEAR(ease::elasticIn(t), 1.0f - ease::elasticOut(1.0f - t), 1e-5f) << t;
        EXPECT_GE(ease::bounceOut(t), 0.0f) << t;
        EXPECT_LE(ease::bounceOut(t), 1.0f + 1e-6f) << t;
    }
}

using EasedActionTest = ActionFixture;

TEST_F(EasedActionTest, EasedActionsFollowTheirCurveOnTheFrameGrid) {
    // The white flash: 0.3 s eased sine in-out is halfway on frame 9.
    node->setOpacity(0);
    run(EaseSineInOut::create(FadeTo::create(0.3f, 255)));
    // Elastic out overshoots to its peak 0.15 of the way in: frame 9 of 1 s.
    RefPtr<Node> button = Node::create();
    // Growing from 0 to 1 makes the scale equal to the curve's value, so the overshoot can be read
    // straight off the node.
    button->setScale(0.0f);
    run(EaseElasticOut::create(ScaleTo::create(1.0f, 1.0f)), button.get());
    // The intro's glide: in-out of rate 2 covers an eighth of the way in the first quarter of its time.
    RefPtr<Node> content = Node::create();
    run(EaseInOut::create(MoveTo::create(2.0f, Vec2(0.0f, 256.0f)), 2.0f), content.get());
    frames(9);
    // Halfway from 0 to 255 is 127.5, so the opacity has to be rounded rather than cut off.
    EXPECT_EQ(node->getOpacity(), 128);
    EXPECT_NEAR(button->getScaleX(), 1.0f + std::exp2(-1.5f), 1e-4f);
    frames(21);
    EXPECT_NEAR(content->getPositionY(), 32.0f, 1e-3f);
    // This reaches step 120, the end of the 2 s move. The two shorter actions finished long before
    // and must have stayed on their exact end values.
    frames(90);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(content->getPositionY(), 256.0f);
}

// Easing bends progress but not duration: 0.2 s is 12 steps and 1 s is 60. An action of zero
// length still needs one step, and that step must put it at its end value.
TEST_F(EasedActionTest, EasedActionsEndOnTheSameFrameAsTheirInnerAction) {
    run(EaseBounceOut::create(ScaleTo::create(0.2f, 1.0f)));
    EXPECT_EQ(framesUntilDone(), 12);
    run(EaseExponentialOut::create(ScaleTo::create(1.0f, 0.0f)));
    EXPECT_EQ(framesUntilDone(), 60);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.0f);
    run(EaseSineOut::create(ScaleTo::create(0.0f, 2.0f)));
    EXPECT_EQ(framesUntilDone(), 1);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
}

// A null inner action gives null whether or not a period or rate comes with it.
TEST(EasedActionFactoryTest, NullInnerActionGivesNull) {
    EXPECT_FALSE(EaseSineInOut::create(nullptr));
    EXPECT_FALSE(EaseElasticOut::create(nullptr, 0.3f));
    EXPECT_FALSE(EaseInOut::create(nullptr, 2.0f));
}

} // namespace
} // namespace engine::testing
