// Assets of the game registered by OverlayCatalog.
#pragma once

namespace assetgen {

class AssetRegistry;

class OverlayCatalog {
public:
    static void addTo(AssetRegistry& registry);
};

} // namespace assetgen
