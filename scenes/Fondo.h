// A screen's background: a picture at the design centre stretched to cover a box of the screen (the outer
// box, unless a screen says otherwise), so no screen shape shows an edge of it.
#pragma once

#include "engine/2d/Sprite.h"
#include "engine/math/Rect.h"

#include <string>

class Fondo {
public:
    // The picture of `frame`, empty when it is missing (the miss is counted), stretched to `caja`.
    static engine::RefPtr<engine::Sprite> crear(const std::string& frame, const engine::Rect& caja);
    // The same over the whole outer box, and over the new one when the window is resized.
    static engine::RefPtr<engine::Sprite> crear(const std::string& frame);
    // Scales `fondo`, placed at the centre of `caja`, to cover it.
    static void estirar(engine::Node& fondo, const engine::Rect& caja);
};
