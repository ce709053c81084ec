// The overlays' sheets: the level-complete tally with its sun and planets, the pause layer, the
// shop, the coin and supernova windows and the reward box.
#pragma once

namespace assetgen {

class AssetRegistry;
struct SheetDef;

class OverlayCatalog {
public:
    static void addTo(AssetRegistry& registry);

private:
    static void tally(AssetRegistry& registry);
    static void pause(AssetRegistry& registry);
    static void shop(AssetRegistry& registry);
    static void coins(AssetRegistry& registry);
    static void coinFrames(AssetRegistry& registry, SheetDef& sheet);
    static void rewards(AssetRegistry& registry);
};

} // namespace assetgen
