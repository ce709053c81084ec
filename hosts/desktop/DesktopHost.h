// The desktop host: opens the window (or runs headless), drives a HostSession frame by frame over real
// time, turns SDL's events into touches and keys, and keeps what only a desktop has: the window's place,
// full screen on F11, screenshots on F12 and the lock on the data folder.
#pragma once

#include "hosts/core/FixedStepper.h"
#include "hosts/core/HostOptions.h"
#include "hosts/core/HostSession.h"
#include "hosts/desktop/DataDirLock.h"
#include "hosts/desktop/FramePacer.h"
#include "hosts/desktop/WindowPlacement.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

union SDL_Event;

namespace engine {
class Renderer;
}

class DesktopHost {
public:
    // Exit statuses of the program.
    static constexpr int kExitOk = HostSession::kExitOk;
    static constexpr int kExitFailure = HostSession::kExitFailure;
    static constexpr int kExitUsage = HostSession::kExitUsage;
    static constexpr std::int64_t kHeadlessClockStart = HostSession::kHeadlessClockStart;
    static constexpr const char* kMarksVariable = HostSession::kMarksVariable;
    // How long a hidden window sleeps between looks at its events.
    static constexpr int kBackgroundWaitMs = 100;
    // A restored window is checked this many frames after the start, when the window manager has framed it.
    static constexpr int kPlacementSettleFrames = 30;
    // Allocations from this size on are mapped on their own, and unmapped when freed (bytes): a decoded
    // sheet of 1024 x 1024 and up. Smaller ones, such as the scratch pictures the software renderer makes
    // for every turning sprite of every frame, are kept in the heap and reused.
    static constexpr int kMmapThreshold = 4 * 1024 * 1024;
    // Free memory at the top of the heap is given back beyond this (bytes): above the largest per-frame
    // scratch, so a frame does not hand back what the next one takes again.
    static constexpr int kTrimThreshold = 16 * 1024 * 1024;

    static int main(int argc, char** argv);
    // Everything main() does, minus reading argv; what the tests call in-process.
    static int run(const std::vector<std::string>& arguments);
    // run() with its frames paced by `paceClock` as a window paces them (fixed steps over the clock's
    // time, several or none per drawn frame), even headless; for the tests of the stepping.
    static int run(const std::vector<std::string>& arguments, FixedStepper::Clock* paceClock);

    explicit DesktopHost(HostOptions options, FixedStepper::Clock* paceClock = nullptr);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

private:
    using Outcome = HostSession::Outcome;

    int execute();
    // Each returns false after printing the one line that says what is wrong.
    bool prepareFiles();
    bool prepareScreen();
    void loop();
    void handleEvent(const SDL_Event& event);
    void toggleFullscreen();
    // The window's size and place while not full screen, kept for the next run.
    void rememberPlacement();
    // Moves a restored window once more when the window manager put it off by its frame: placed before it
    // was shown, the frame is not yet known and some managers add it to the place asked for.
    void correctPlacement();
    // F12: the frame as PNG in the pictures folder (or the data folder), named by the date.
    void saveScreenshot();
    void tearDown();

    // The frame follows the window's new size: drawing, the mouse and the game.
    void resizeFrame(int width, int height);

    HostSession m_session;
    // Held from the start until the store is closed.
    DataDirLock m_dataLock;

    // Paces windowed frames: SDL's clock, or the tests' (m_paceClock); headless runs without one step
    // once a frame.
    std::unique_ptr<FixedStepper::Clock> m_ownClock;
    FixedStepper::Clock* m_paceClock = nullptr;
    std::unique_ptr<FramePacer> m_pacer;
    WindowPlacement::Placement m_placement;
    // A restored window's asked-for place, until the frame it is checked on shows where the window manager
    // put it.
    std::optional<WindowPlacement::Rect> m_placeAsked;
    std::int64_t m_placeCheckFrame = kPlacementSettleFrames;

    std::unique_ptr<engine::Renderer> m_renderer;
    bool m_videoStarted = false;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    bool m_mouseDown = false;
    int m_exitStatus = kExitOk;
};
