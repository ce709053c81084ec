#include "catalog/FontCatalog.h"

#include "AssetRegistry.h"

namespace assetgen {

namespace {

BitmapFontStyle make(double size, uint32_t top, uint32_t bottom, double outline, uint32_t outlineColor,
                     double glow, uint32_t glowColor) {
    BitmapFontStyle s;
    s.size = size;
    s.top = Rgb::hex(top);
    s.bottom = Rgb::hex(bottom);
    s.outline = outline;
    s.outlineColor = Rgb::hex(outlineColor);
    s.glow = glow;
    s.glowColor = Rgb::hex(glowColor);
    return s;
}

} // namespace

void FontCatalog::addTo(AssetRegistry& registry) {
    // Score and counters: white with a dark outline; the big one for panels.
    registry.font("HUD/ScoreWhiteFont", "fonts", make(34, 0xffffff, 0xd6e2ff, 3, 0x0c0c24, 0, 0));
    registry.font("HUD/ScoreWhiteFontBig", "fonts", make(56, 0xffffff, 0xd6e2ff, 4, 0x0c0c24, 5, 0x5a7cff));
    // Losses in red, gains in bright green-cyan.
    registry.font("HUD/ScoreRedFont", "fonts", make(34, 0xffb0a8, 0xe8202a, 3, 0x2a0306, 4, 0xff2030));
    registry.font("HUD/OrvantaNumbers", "fonts", make(36, 0xeafff4, 0x3cf0a0, 3, 0x05261a, 4, 0x20ff90));
    // The hits counter: hot orange.
    registry.font("Levels/OrvantaHits", "fonts", make(44, 0xfff2c0, 0xff8a1e, 3.5, 0x2e1000, 6, 0xff6a00));
    // Coins and money: gold.
    registry.font("CoinsScene/CoinsSceneFont", "fonts", make(32, 0xfff6c8, 0xf2a91c, 3, 0x3a2204, 0, 0));
    registry.font("ShopScene/ShopFontMoney", "fonts", make(30, 0xfff6c8, 0xf2a91c, 3, 0x3a2204, 3, 0xffb020));
    // Shop texts: pale blue.
    registry.font("ShopScene/ShopFont", "fonts", make(26, 0xffffff, 0xa8d4ff, 2.5, 0x0a1a3a, 0, 0));
    // Tutorial rewards: white with a violet glow.
    registry.font("TutorialRecompensas/FuenteTutoriales", "fonts",
                  make(36, 0xffffff, 0xe6dcff, 3, 0x1a0e40, 5, 0x8b6cff));
    // Difficulty names and captions: cyan.
    registry.font("WorldSelection/FuenteDificultad", "fonts",
                  make(32, 0xe8fcff, 0x39d8ff, 3, 0x04202e, 4, 0x1aa8ff));
    // Level numbers on the level balls: white with a dark outline.
    registry.font("WorldSelection/OrvantaLevelFont", "fonts",
                  make(40, 0xffffff, 0xe0e4ff, 3.5, 0x100a2a, 0, 0));
}

} // namespace assetgen
