// The program's icon for desktops and menus: a glass marble circled by its orbit on a patch of night sky,
// drawn afresh at each size so the small ones stay crisp.
#pragma once

#include "core/Canvas.h"

#include <string>
#include <vector>

namespace assetgen {

class IconArt {
public:
    // The hicolor theme's usual application sizes, in pixels.
    static const std::vector<int>& sizes();
    static Canvas icon(int size);
    // Writes every size as <dir>/hicolor/NxN/apps/<name>.png; the first failure's message, or "".
    static std::string writeTheme(const std::string& dir, const std::string& name);
};

} // namespace assetgen
