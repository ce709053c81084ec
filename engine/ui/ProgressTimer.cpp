/*
 * Draws part of a sprite's picture, as a bar or as a pie, according to a percentage. The setters
 * only store clamped values and mark the shape as outdated; getShownPolygon rebuilds it when next
 * asked, in unit coordinates where (0, 0) is the lower left of the picture and (1, 1) the upper
 * right. draw then scales those points to the content size, maps them into the sprite's texture
 * frame and sends a triangle fan. The sprite is not added as a child: it supplies frame, tint,
 * opacity and blend mode.
 */
#include "engine/ui/ProgressTimer.h"

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// A fan never has more than the centre, the top, four corners and the end of the sweep.
constexpr size_t kMaxPolygonPoints = 7;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Clockwise angle from straight up, as seen from `from`, in [0, 2pi).
float clockwiseAngle(const Vec2& from, const Vec2& to) {
    float angle = std::atan2(to.x - from.x, to.y - from.y);
    if (angle < 0.0f) {
        angle += kTwoPi;
    }
    return angle;
}

// Where a ray from a point inside the unit square leaves it.
Vec2 exitPoint(const Vec2& from, const Vec2& direction) {
    // Each axis on which the ray moves limits `t` to the distance to the side ahead, and the
    // nearer side wins; an axis without movement sets no limit, which also avoids a division by
    // zero. From (0.5, 0.5) along (1, 0), `t` is 0.5 and the exit is (1, 0.5). The direction must
    // not be zero on both axes.
    float t = std::numeric_limits<float>::max();
    if (direction.x > 0.0f) {
        t = std::min(t, (1.0f - from.x) / direction.x);
    } else if (direction.x < 0.0f) {
        t = std::min(t, -from.x / direction.x);
    }
    if (direction.y > 0.0f) {
        t = std::min(t, (1.0f - from.y) / direction.y);
    } else if (direction.y < 0.0f) {
        t = std::min(t, -from.y / direction.y);
    }
    Vec2 p = from + direction * t;
    // Rounding can land the point a hair outside the square, which would sample beyond the frame.
    return Vec2(clamp01(p.x), clamp01(p.y));
}

} // namespace

RefPtr<ProgressTimer> ProgressTimer::create(const RefPtr<Sprite>& sprite) {
    RefPtr<ProgressTimer> timer(new ProgressTimer());
    if (!timer->initWithSprite(sprite)) {
        return nullptr;
    }
    return timer;
}

bool ProgressTimer::initWithSprite(const RefPtr<Sprite>& sprite) {
    if (!sprite || !Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    m_polygon.reserve(kMaxPolygonPoints);
    m_vertices.reserve(kMaxPolygonPoints);
    // A fan of n points has n - 2 triangles of three indices each, so 7 points need 15.
    m_indices.reserve(3 * (kMaxPolygonPoints - 2));
    return true;
}

void ProgressTimer::setSprite(const RefPtr<Sprite>& sprite) {
    if (!sprite) {
        return;
    }
    m_sprite = sprite;
    // The size is taken once, here; if the sprite's own size changes later, the timer keeps the
    // old one until setSprite is called again.
    setContentSize(sprite->getContentSize());
    m_polygonDirty = true;
}

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    if (m_sprite) {
        // draw takes its tint from the sprite, so the colour has to reach it to have an effect.
        m_sprite->setColor(color);
    }
}

void ProgressTimer::setType(Type type) {
    m_type = type;
    m_polygonDirty = true;
}

void ProgressTimer::setPercentage(float percentage) {
    const float clamped = std::clamp(percentage, kMinPercentage, kMaxPercentage);
    // Setting the same value again, or another one beyond the same limit, keeps the polygon that
    // is already built.
    if (clamped != m_percentage) {
        m_percentage = clamped;
        m_polygonDirty = true;
    }
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    // Kept inside the picture, because exitPoint expects a ray that starts within the unit square.
    m_midpoint = Vec2(clamp01(midpoint.x), clamp01(midpoint.y));
    m_polygonDirty = true;
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    m_barChangeRate = Vec2(clamp01(rate.x), clamp01(rate.y));
    m_polygonDirty = true;
}

void ProgressTimer::setReverseDirection(bool reverse) {
    m_reverse = reverse;
    m_polygonDirty = true;
}

// Building is put off to here, so several setters called in one frame cost a single rebuild. The
// reference points at the member, whose contents change at the next rebuild.
const std::vector<Vec2>& ProgressTimer::getShownPolygon() const {
    if (m_polygonDirty) {
        updatePolygon();
        m_polygonDirty = false;
    }
    return m_polygon;
}

void ProgressTimer::updatePolygon() const {
    m_polygon.clear();
    // At the minimum the polygon stays empty, and draw takes fewer than three points as nothing to
    // show.
    if (m_percentage <= kMinPercentage) {
        return;
    }
    if (m_type == Type::Bar) {
        updateBar();
    } else {
        updateRadial();
    }
}

void ProgressTimer::updateBar() const {
    const float alpha = m_percentage / kMaxPercentage;
    // On each axis the shown share is whole for a rate of 0 and `alpha` for a rate of 1, centred on the
    // midpoint and pushed back inside the picture where it would stick out.
    float lo[2], hi[2];
    const float mid[2] = {m_midpoint.x, m_midpoint.y};
    const float rate[2] = {m_barChangeRate.x, m_barChangeRate.y};
    for (int axis = 0; axis < 2; ++axis) {
        // With rate 1, a quarter filled and the midpoint at 0, the share is 0.25 and the span
        // -0.125 to 0.125; the shift below turns it into 0 to 0.25, a bar growing from the left or
        // bottom edge. Rate 0 gives share 1, which ends as 0 to 1 for any midpoint.
        const float share = (1.0f - rate[axis]) + rate[axis] * alpha;
        lo[axis] = mid[axis] - share * 0.5f;
        hi[axis] = mid[axis] + share * 0.5f;
        if (lo[axis] < 0.0f) {
            hi[axis] -= lo[axis];
            lo[axis] = 0.0f;
        }
        if (hi[axis] > 1.0f) {
            lo[axis] -= hi[axis] - 1.0f;
            hi[axis] = 1.0f;
        }
        // The share is at most 1, so after the shifts only rounding can be left outside the range.
        lo[axis] = clamp01(lo[axis]);
        hi[axis] = clamp01(hi[axis]);
    }
    m_polygon.push_back(Vec2(lo[0], lo[1]));
    m_polygon.push_back(Vec2(hi[0], lo[1]));
    m_polygon.push_back(Vec2(hi[0], hi[1]));
    m_polygon.push_back(Vec2(lo[0], hi[1]));
}

void ProgressTimer::updateRadial() const {
    // Builds a fan around the midpoint: straight up, the corners already passed, then the point
    // where the sweep ends. For a quarter from (0.5, 0.5) the corner (1, 1) lies at pi/4 and is
    // passed, (1, 0) at 3pi/4 is not, and the end is (1, 0.5).
    const float sweep = kTwoPi * (m_percentage / kMaxPercentage);
    // A counter-clockwise sweep is the clockwise one of the mirrored picture, mirrored back.
    const Vec2 centre = m_reverse ? Vec2(1.0f - m_midpoint.x, m_midpoint.y) : m_midpoint;
    // Clockwise from the upper right, the order in which a sweep from an inner midpoint meets
    // them, so the points follow the outline.
    static constexpr Vec2 kCornersClockwise[] = {{1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}};

    // The centre has to come first, because draw uses point 0 as the shared corner of all
    // triangles.
    m_polygon.push_back(centre);
    m_polygon.push_back(Vec2(centre.x, 1.0f));
    for (const Vec2& corner : kCornersClockwise) {
        if (clockwiseAngle(centre, corner) < sweep) {
            m_polygon.push_back(corner);
        }
    }
    m_polygon.push_back(exitPoint(centre, Vec2(std::sin(sweep), std::cos(sweep))));
    if (m_reverse) {
        // A midpoint at x = 0.2 was swept as 0.8 and comes back to 0.2 here, with the sweep now
        // running the other way.
        for (Vec2& p : m_polygon) {
            p.x = 1.0f - p.x;
        }
    }
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& worldTransform, uint8_t opacity) {
    const std::vector<Vec2>& polygon = getShownPolygon();
    if (polygon.size() < 3 || !m_sprite || !m_sprite->getSpriteFrame()) {
        return;
    }
    const SpriteFrame* frame = m_sprite->getSpriteFrame();
    Texture2D* texture = frame->getTexture();
    // A texture without pixels would make the divisions for the texture coordinates divide by
    // zero.
    if (!texture || texture->getPixelsWide() == 0 || texture->getPixelsHigh() == 0) {
        return;
    }
    const Rect& source = frame->getRect();
    const Size& size = getContentSize();
    const float texWidth = static_cast<float>(texture->getPixelsWide());
    const float texHeight = static_cast<float>(texture->getPixelsHigh());
    const Color3B& tint = m_sprite->getColor();
    // Both opacities are multiplied on the 0 to 255 scale: 128 and 128 give 64.
    const auto alpha = static_cast<uint8_t>(opacity * m_sprite->getOpacity() / 255);

    m_vertices.clear();
    for (const Vec2& unit : polygon) {
        Vertex v;
        v.position = worldTransform.apply(Vec2(unit.x * size.width, unit.y * size.height));
        v.color = Color4B{tint.r, tint.g, tint.b, alpha};
        // Texture rows count from the top while unit y points up, hence 1 - y. For a 32 x 32 frame
        // at (64, 32) in a 256 x 256 texture, the unit point (0.5, 1) maps to (0.3125, 0.125).
        v.texCoord = Vec2((source.origin.x + unit.x * source.size.width) / texWidth,
                          (source.origin.y + (1.0f - unit.y) * source.size.height) / texHeight);
        m_vertices.push_back(v);
    }
    m_indices.clear();
    // Four points give the triangles 0-1-2 and 0-2-3. The fan fits both shapes: a bar is a
    // rectangle, and a pie is seen whole from its centre.
    for (size_t i = 1; i + 1 < polygon.size(); ++i) {
        m_indices.push_back(0);
        m_indices.push_back(static_cast<int>(i));
        m_indices.push_back(static_cast<int>(i + 1));
    }
    renderer.drawGeometry(texture, m_vertices.data(), static_cast<int>(m_vertices.size()), m_indices.data(),
                          static_cast<int>(m_indices.size()), m_sprite->getBlendMode());
}

} // namespace engine
