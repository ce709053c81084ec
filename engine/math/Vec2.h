// A 2D point or vector in design points (or metres, where physics is concerned).
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares exactly, without a tolerance, so a vector rotated there and back may not equal the
    // one it started from.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }

    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // The z component of the 3D cross product: positive when `o` lies counter-clockwise from this
    // vector, negative when clockwise, 0 when parallel. (1, 0) with (0, 1) gives 1.
    constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    // Angle of the vector from the +x axis, counter-clockwise, in radians.
    float angle() const { return std::atan2(y, x); }
    // The zero vector has no direction and comes back as zero instead of being divided by 0.
    Vec2 normalized() const {
        float len = length();
        return len > 0.0f ? *this / len : Vec2();
    }
    // Turns counter-clockwise: (1, 0) by pi/2 gives (0, 1) up to rounding.
    Vec2 rotated(float radians) const {
        float c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    // The unit vector at that angle; angle() undoes it, up to whole turns and rounding.
    static Vec2 forAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }
};

inline constexpr Vec2 operator*(float s, const Vec2& v) {
    return v * s;
}

} // namespace engine
