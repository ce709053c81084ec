// How a picture combines with what is already drawn.
#pragma once

namespace engine {

enum class BlendMode {
    Alpha, // normal, with straight (non-premultiplied) alpha
    Additive, // glows, sparks and particles
    None,
};

} // namespace engine
