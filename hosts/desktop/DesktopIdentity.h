// How the game's window names itself to the desktop: the window class that ties it to the menu entry
// (com.kestrova.orvanta.desktop, StartupWMClass) and the icon drawn for that entry, so the task bar and the
// window switcher show the game's own.
#pragma once

#include <string>

struct SDL_Window;

class DesktopIdentity {
public:
    // The menu entry's id, which the window class and the icon's name follow.
    static constexpr const char* kDesktopId = "com.kestrova.orvanta";
    // The icon's size in the window's title: large enough for a switcher, small to decode.
    static constexpr int kIconSize = 128;

    // Sets SDL's window class (X11 and Wayland, in the environment and as hints); to be called before the
    // video subsystem starts. A class the player set in the environment wins.
    static void setWindowClassHints();
    // The icon beside the asset folder `assetRoot`: installed (share/orvanta beside share/icons) or in the
    // build tree (assets beside desktop/icons). "" when neither is there.
    static std::string findIcon(const std::string& assetRoot);
    // Puts that icon on the window; false, changing nothing, when there is none to read.
    static bool setIcon(SDL_Window* window, const std::string& assetRoot);
};
