#include "AssetRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace assetgen {
namespace {

// The play field takes a body's size from its picture's width: a marble's circle is half the
// width, the ball's is 0.78 of it, a ring's radius is half the width, an asteroid's a share of it.
// A picture drawn smaller or larger than that collides, or scores, where nothing is seen.
struct BodyPicture {
    const char* sheet;
    const char* frame;
    int width; // what the level layouts are made for
    double reach; // the drawn edge, as a share of the frame's half width
};

const BodyPicture kBodies[] = {
    {"Levels/Bolitas", "Bolita_Rojo_00.png", 44, 1.0},
    {"Levels/Bolitas", "Bolon_Verde_03.png", 66, 1.0},
    {"Levels/Bolitas", "Bolita_Negra_02.png", 44, 1.0},
    {"Levels/Bolitas", "Bolon_Negro_04.png", 66, 1.0},
    {"Levels/GameScene_Troyas", "GameScene_TroyaNormal.png", 200, 1.0},
    {"Levels/GameScene_Troyas", "GameScene_TroyaRoja.png", 200, 1.0},
    {"Levels/Tiritos", "tirito1_idle_00.png", 52, 0.78},
    {"Levels/Tiritos2", "TiritoHeavy_Idle_00.png", 52, 0.78},
    {"Levels/LevelScene_Obstaculos", "AsteroidePequeno.png", 60, 2 * 0.24},
    {"Levels/LevelScene_Obstaculos", "AsteroideGrande.png", 150, 2 * 0.31},
};

const FrameDef* findFrame(const AssetRegistry& registry, const std::string& sheet, const std::string& name) {
    for (const SheetDef& s : registry.sheets()) {
        if (s.path != sheet) {
            continue;
        }
        for (const FrameDef& f : s.frames) {
            if (f.name == name) {
                return &f;
            }
        }
    }
    return nullptr;
}

// The farthest column right of the centre, on the middle row, that is at least half opaque.
int drawnEdge(const Canvas& picture) {
    const std::vector<uint8_t> pixels = picture.rgba();
    const int row = picture.height() / 2;
    int edge = picture.width() / 2;
    for (int x = picture.width() / 2; x < picture.width(); ++x) {
        if (pixels[(static_cast<size_t>(row) * picture.width() + x) * 4 + 3] >= 128) {
            edge = x + 1;
        }
    }
    return edge - picture.width() / 2;
}

TEST(GameplayCatalog, BodyPicturesAreDrawnAsLargeAsThePlayFieldMakesTheirBodies) {
    const AssetRegistry registry = AssetRegistry::build();
    for (const BodyPicture& body : kBodies) {
        SCOPED_TRACE(body.frame);
        const FrameDef* frame = findFrame(registry, body.sheet, body.frame);
        ASSERT_NE(frame, nullptr);
        const Canvas picture = frame->render();
        EXPECT_EQ(picture.width(), body.width);
        EXPECT_EQ(picture.height(), body.width);
        const double half = body.width / 2.0;
        // Within a tenth of the half width, and never past the frame.
        EXPECT_NEAR(drawnEdge(picture) / half, body.reach, 0.1);
    }
}

} // namespace
} // namespace assetgen
