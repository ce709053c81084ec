// The game's bitmap fonts, each with its own colour and style: white score with a dark outline,
// red losses, gold coins and money, cyan difficulty, and so on.
#pragma once

namespace assetgen {

class AssetRegistry;

class FontCatalog {
public:
    static void addTo(AssetRegistry& registry);
};

} // namespace assetgen
