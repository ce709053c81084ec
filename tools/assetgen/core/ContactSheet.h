// Review pictures: every frame of a sheet (or glyph page of a font) on a dark checkerboard with its
// name below, so the whole look can be judged by eye.
#pragma once

#include "core/Canvas.h"

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

class ContactSheet {
public:
    static constexpr int kColumns = 8;
    static constexpr int kRowsPerPage = 6;
    static constexpr int kCell = 150;

    // One canvas per page of frames.
    static std::vector<Canvas> pages(const std::string& title,
                                     const std::vector<std::pair<std::string, const Canvas*>>& frames);
};

} // namespace assetgen
