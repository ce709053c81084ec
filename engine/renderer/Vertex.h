// One corner of a textured or coloured triangle handed to the renderer, in design points.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

struct Vertex {
    Vec2 position;
    Color4B color;
    // In the texture's unit square, origin at its top left; ignored when drawing without a texture.
    Vec2 texCoord;
};

} // namespace engine
