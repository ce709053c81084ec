// Assets of the game registered by FrontEndCatalog.
#pragma once

namespace assetgen {

class AssetRegistry;

class FrontEndCatalog {
public:
    static void addTo(AssetRegistry& registry);
};

} // namespace assetgen
