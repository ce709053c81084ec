// Shows part of a sprite to picture a fraction: a bar that grows from a midpoint, or a radial sweep around
// it, clockwise from twelve o'clock. Loading bars, score bars and statistic bars use the bar type.
#pragma once

#include "engine/2d/Node.h"
#include "engine/renderer/Vertex.h"

#include <vector>

namespace engine {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    static constexpr float kMinPercentage = 0.0f;
    static constexpr float kMaxPercentage = 100.0f;

    // Takes the sprite's picture, colour and size; the sprite is not added to the tree. Starts radial at 0 %
    // with the midpoint in the middle and a change rate of (1, 1). Null if `sprite` is null.
    static RefPtr<ProgressTimer> create(const RefPtr<Sprite>& sprite);

    void setType(Type type);
    Type getType() const { return m_type; }
    // Clamped to 0-100.
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    // Unit coordinates of the sprite, clamped to 0-1. Bar: where it grows from; (0, 0.5) with a change rate
    // of (1, 0) fills from the left. Radial: the centre of the sweep.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    // Bar only: how much each axis follows the percentage, 0 (always whole) to 1 (grows from nothing).
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    // Radial only: sweep counter-clockwise instead.
    void setReverseDirection(bool reverse);
    bool isReverseDirection() const { return m_reverse; }

    // The picture's tint is what shows, so the timer's colour goes to its sprite.
    void setColor(const Color3B& color) override;

    Sprite* getSprite() const { return m_sprite.get(); }
    void setSprite(const RefPtr<Sprite>& sprite);

    // The shown part as a polygon in the sprite's unit square (y up): a convex quad for a bar, a fan around
    // its first point for a radial timer. Empty at 0 %.
    const std::vector<Vec2>& getShownPolygon() const;

    void draw(Renderer& renderer, const AffineTransform& worldTransform, uint8_t opacity) override;

protected:
    ProgressTimer() = default;
    bool initWithSprite(const RefPtr<Sprite>& sprite);

private:
    void updatePolygon() const;
    void updateBar() const;
    void updateRadial() const;

    RefPtr<Sprite> m_sprite;
    Type m_type = Type::Radial;
    float m_percentage = 0.0f;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1.0f, 1.0f};
    bool m_reverse = false;

    mutable bool m_polygonDirty = true;
    mutable std::vector<Vec2> m_polygon;
    // Reused by every draw so the frame loop allocates nothing.
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
};

} // namespace engine
