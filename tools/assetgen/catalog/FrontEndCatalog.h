// The front end's sheets: splash and headphones notice, backgrounds, main menu, options, credits,
// galaxy and level selection, the transition scene and the intro.
#pragma once

namespace assetgen {

class AssetRegistry;

class FrontEndCatalog {
public:
    static void addTo(AssetRegistry& registry);

private:
    static void splash(AssetRegistry& registry);
    static void backgrounds(AssetRegistry& registry);
    static void menu(AssetRegistry& registry);
    static void options(AssetRegistry& registry);
    static void credits(AssetRegistry& registry);
    static void worldSelection(AssetRegistry& registry);
    static void transition(AssetRegistry& registry);
    static void intro(AssetRegistry& registry);
};

} // namespace assetgen
