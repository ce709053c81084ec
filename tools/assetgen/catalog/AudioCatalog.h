// Every sound effect (under "Sounds/") and music track (under "Music/") the game plays, with the
// recipe that makes it.
#pragma once

namespace assetgen {

class AssetRegistry;

class AudioCatalog {
public:
    static void addTo(AssetRegistry& registry);

private:
    static void effects(AssetRegistry& registry);
    static void music(AssetRegistry& registry);
};

} // namespace assetgen
