// The step tests advance the director, its scheduler and actions by: one frame at 60 frames a second.
#pragma once

inline constexpr float kFrame = 1.0f / 60.0f;
