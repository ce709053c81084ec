// The game's application object: the engine calls it at launch and when the app goes to the background or
// comes back. It fixes the design space, the asset search order and the frame rate, and runs the first
// screen.
#pragma once

#include "engine/platform/Application.h"

#include <array>
#include <string>

class GameApp : public engine::Application {
public:
    // Asset folders under the asset root, looked in this order: "ipad" first, "Common" for the rest.
    static constexpr std::array<const char*, 2> kSearchPaths = {"ipad", "Common"};
    static constexpr double kFrameInterval = 1.0 / 60.0;
    static constexpr bool kDisplayStats = false;
    // The screen every launch opens with, as registered with engine::SceneRegistry.
    static constexpr const char* kFirstScreen = "splash";

    GameApp() = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The screen the next launch opens instead of the splash ("menu", "level:0:3:1"); hosts that open
    // screens directly (the desktop's --start) set it before the renderer is initialised.
    static void setFirstScreen(const std::string& nameAndArguments);
    static const std::string& getFirstScreen() { return s_firstScreen; }
    // What the launch will open for `nameAndArguments`: itself when its name is registered, else "".
    static std::string resolveFirstScreen(const std::string& nameAndArguments);
    // Whether the last launch found and ran its first screen.
    static bool didRunFirstScreen() { return s_ranFirstScreen; }

private:
    static std::string s_firstScreen;
    static bool s_ranFirstScreen;
};
