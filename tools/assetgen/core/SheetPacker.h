// Places frames in a power-of-two atlas with a skyline bottom-left fit: frames never overlap, never
// rotate, and keep a transparent gap so filtering never bleeds one frame into its neighbour.
#pragma once

#include <vector>

namespace assetgen {

class SheetPacker {
public:
    static constexpr int kPadding = 2;
    static constexpr int kMaxSide = 4096;

    struct Size {
        int width = 0;
        int height = 0;
    };
    struct Placement {
        int x = 0;
        int y = 0;
    };
    struct Result {
        bool fits = false;
        int width = 0;
        int height = 0;
        std::vector<Placement> placements; // in the order of the sizes given
    };

    // The same sizes always give the same placements: ties are broken by the input order.
    static Result pack(const std::vector<Size>& sizes, int padding = kPadding, int maxSide = kMaxSide);

private:
    static bool tryPack(const std::vector<Size>& sizes, int padding, int width, int height, Result& out);
};

} // namespace assetgen
