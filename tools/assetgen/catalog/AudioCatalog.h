// Assets of the game registered by AudioCatalog.
#pragma once

namespace assetgen {

class AssetRegistry;

class AudioCatalog {
public:
    static void addTo(AssetRegistry& registry);
};

} // namespace assetgen
