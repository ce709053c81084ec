// The play field's sheets: marbles and their bursts, the shooter balls, the field elements, the
// heads-up display and the in-game tutorial pictures.
#pragma once

namespace assetgen {

class AssetRegistry;

class GameplayCatalog {
public:
    static void addTo(AssetRegistry& registry);

private:
    static void marbles(AssetRegistry& registry);
    static void shooter(AssetRegistry& registry);
    static void field(AssetRegistry& registry);
    static void hud(AssetRegistry& registry);
    static void tutorial(AssetRegistry& registry);
};

} // namespace assetgen
