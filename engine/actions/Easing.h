// The easing curves the eased actions share: pure functions mapping progress t in [0, 1] to eased
// progress, 0 at t = 0 and 1 at t = 1. Elastic curves overshoot on the way; bounce out stays in [0, 1].
#pragma once

namespace engine::easing {

// The period the elastic curves use when none is given: about three wobbles over the action.
inline constexpr float kDefaultElasticPeriod = 0.3f;

float linear(float t);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

// `period` is the length of one wobble as a fraction of the action; smaller wobbles more.
float elasticIn(float t, float period = kDefaultElasticPeriod);
float elasticOut(float t, float period = kDefaultElasticPeriod);
float elasticInOut(float t, float period = kDefaultElasticPeriod);

float bounceIn(float t);
float bounceOut(float t);

// Power curves: t^rate, its mirror, and the two joined at t = 0.5.
float powerIn(float t, float rate);
float powerOut(float t, float rate);
float powerInOut(float t, float rate);

} // namespace engine::easing
