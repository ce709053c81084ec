/*
 * Ties the game's window to its desktop entry through SDL: the class names go into the environment
 * and the hints before video starts, and later the icon is looked up by path, decoded and handed
 * to an existing window.
 */
#include "hosts/desktop/DesktopIdentity.h"

#include "engine/renderer/PictureFile.h"

#include <SDL.h>

#include <filesystem>

namespace fs = std::filesystem;

void DesktopIdentity::setWindowClassHints() {
    // SDL's X11 video reads its class from the environment only, when it starts; the Wayland one takes a
    // hint as well. Neither replaces what the player set.
    for (const char* name : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) {
        // The 0 keeps a value already in the environment; reading it back for the hint gives both
        // routes that same value.
        SDL_setenv(name, kDesktopId, 0);
        SDL_SetHint(name, SDL_getenv(name));
    }
}

std::string DesktopIdentity::findIcon(const std::string& assetRoot) {
    if (assetRoot.empty()) {
        return {};
    }
    const std::string side = std::to_string(kIconSize);
    const fs::path icon =
        fs::path("hicolor") / (side + "x" + side) / "apps" / (std::string(kDesktopId) + ".png");
    const fs::path root(assetRoot);
    // The installed layout is tried first: assetRoot "share/orvanta" normalises to
    // share/icons/hicolor/128x128/apps/com.kestrova.orvanta.png.
    for (const fs::path& candidate :
         {root / ".." / "icons" / icon, root / ".." / "desktop" / "icons" / icon}) {
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) {
            return candidate.lexically_normal().string();
        }
    }
    return {};
}

bool DesktopIdentity::setIcon(SDL_Window* window, const std::string& assetRoot) {
    const std::string path = findIcon(assetRoot);
    if (!window || path.empty()) {
        return false;
    }
    SDL_Surface* icon = engine::PictureFile::decode(path, nullptr);
    if (!icon) {
        return false;
    }
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the icon, so the decoded surface is released here.
    SDL_FreeSurface(icon);
    return true;
}
