/*
 * Tries atlas sizes from small to large and lays the frames out afresh in each, tallest first. The
 * free space is tracked as a skyline: segments from left to right, each giving the first free y
 * over its stretch of x. A frame goes where its top lands at the smallest y, then raises the
 * skyline beneath it. One frame that finds no place rejects the whole size, and the result is
 * filled in only on success.
 */
#include "core/SheetPacker.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <numeric>

namespace assetgen {

namespace {

struct Segment {
    int x;
    int y;
    int width;
};

} // namespace

SheetPacker::Result SheetPacker::pack(const std::vector<Size>& sizes, int padding, int maxSide) {
    Result result;
    // The smallest power-of-two atlas that holds everything: square, then twice as wide.
    for (int side = 64; side <= maxSide; side *= 2) {
        // The sizes tried run 64x64, 128x64, 128x128, 256x128, 256x256 and so on.
        if (side > 64 && tryPack(sizes, padding, side, side / 2, result)) {
            return result;
        }
        if (tryPack(sizes, padding, side, side, result)) {
            return result;
        }
    }
    return Result{};
}

bool SheetPacker::tryPack(const std::vector<Size>& sizes, int padding, int width, int height, Result& out) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].height != sizes[b].height) {
            return sizes[a].height > sizes[b].height;
        }
        return sizes[a].width > sizes[b].width;
    });

    // The border gap comes from starting at `padding`, the other gaps from adding `padding` to
    // each frame's size. In a 64-wide atlas with padding 2, a 60-wide frame needs 62 from x = 2
    // and just fits.
    std::vector<Segment> skyline{{padding, padding, width - padding}};
    std::vector<Placement> placements(sizes.size());
    for (size_t index : order) {
        const int w = sizes[index].width + padding;
        const int h = sizes[index].height + padding;
        int bestY = INT_MAX, bestX = 0;
        size_t bestSegment = 0;
        for (size_t i = 0; i < skyline.size(); ++i) {
            const int x = skyline[i].x;
            // Segments are ordered by x, so the later ones would overrun the right edge too.
            if (x + w > width) {
                break;
            }
            int y = 0;
            int covered = 0;
            for (size_t j = i; j < skyline.size() && covered < w; ++j) {
                // A frame across several segments must clear the one that reaches furthest down.
                y = std::max(y, skyline[j].y);
                covered += skyline[j].width;
            }
            if (covered < w || y + h > height) {
                continue;
            }
            // The strict comparison keeps the leftmost place on a tie.
            if (y < bestY) {
                bestY = y;
                bestX = x;
                bestSegment = i;
            }
        }
        if (bestY == INT_MAX) {
            return false;
        }
        placements[index] = {bestX, bestY};

        // Raise the skyline under the new frame, splitting the last segment it only partly covers.
        Segment raised{bestX, bestY + h, w};
        size_t j = bestSegment;
        int remaining = w;
        // A 30-wide frame over segments 20 and 25 wide erases the first, then moves the second
        // right by 10 and leaves it 15 wide.
        while (j < skyline.size() && remaining > 0) {
            if (skyline[j].width <= remaining) {
                remaining -= skyline[j].width;
                skyline.erase(skyline.begin() + static_cast<std::ptrdiff_t>(j));
            } else {
                skyline[j].x += remaining;
                skyline[j].width -= remaining;
                remaining = 0;
            }
        }
        skyline.insert(skyline.begin() + static_cast<std::ptrdiff_t>(bestSegment), raised);
        // Neighbours at equal y are merged; k stays put after a merge so that a run of three also
        // becomes one.
        for (size_t k = 0; k + 1 < skyline.size();) {
            if (skyline[k].y == skyline[k + 1].y) {
                skyline[k].width += skyline[k + 1].width;
                skyline.erase(skyline.begin() + static_cast<std::ptrdiff_t>(k) + 1);
            } else {
                ++k;
            }
        }
    }
    out.fits = true;
    out.width = width;
    out.height = height;
    out.placements = std::move(placements);
    return true;
}

} // namespace assetgen
