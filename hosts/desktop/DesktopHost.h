// The desktop host: reads the command line, opens the window (or runs headless), drives the game's entry
// calls frame by frame, answers its host messages and writes screenshots and the report.
#pragma once

#include "engine/platform/ManualClock.h"
#include "hosts/desktop/DataDirLock.h"
#include "hosts/desktop/FixedStepper.h"
#include "hosts/desktop/HostOptions.h"
#include "hosts/desktop/InputRecorder.h"
#include "hosts/desktop/InputScript.h"
#include "hosts/desktop/ScriptPlayer.h"
#include "hosts/desktop/WindowPlacement.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

union SDL_Event;

namespace engine {
class Renderer;
}

class DesktopServices;
class LocalAnalytics;

class DesktopHost {
public:
    // Exit statuses of the program.
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailure = 1;
    static constexpr int kExitUsage = 2;
    // How long a hidden window sleeps between looks at its events.
    static constexpr int kBackgroundWaitMs = 100;
    // A restored window is checked this many frames after the start, when the window manager has framed it.
    static constexpr int kPlacementSettleFrames = 30;
    // Where a headless run's game clock starts without --clock: 2026-01-01 00:00:00 UTC, in seconds since
    // 1970. A fixed start makes every headless run read the same times.
    static constexpr std::int64_t kHeadlessClockStart = 1767225600;
    // For start-up timing from outside (bench/bench_startup): when this variable is set, the host writes
    // "orvanta: first frame" to stdout once the first frame is drawn and, when the value names a screen
    // class, "orvanta: ready CLASS after N frames" once that screen runs and takes touches. The game reads no
    // clock for it.
    static constexpr const char* kMarksVariable = "ORVANTA_START_MARKS";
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
    enum class Outcome { Running, FramesDone, ScriptDone, Quit, WindowClosed, Interrupted, Failed };

    int execute();
    // Each returns false after printing the one line that says what is wrong.
    bool prepareFiles();
    bool loadContent();
    bool checkStartLevel();
    bool prepareScreen();
    bool launch();
    void loop();
    // Why the event could not be played; "" when it was.
    std::string deliverScriptEvent(const ScriptEvent& event);
    // The centre of the running screen's touchable `name` in window pixels; or why a player could not
    // touch it there (unknown, hidden, blocked, outside the window).
    std::string findTouchable(const std::string& name, float& x, float& y) const;
    void handleEvent(const SDL_Event& event);
    // Opens --record's file with the run's flags; false after saying why.
    bool startRecording();
    void recordInput(ScriptEvent::Kind kind, float x = 0.0f, float y = 0.0f,
                     const std::string& argument = {});
    // One fixed step: the script's input for it, the step, its screenshots. False once the run is over.
    bool stepOnce();
    void drawFrame();
    // The game clock, when the host keeps it (headless, --clock, or a script's clock lines): its start
    // moved 1/60 s by each fixed step (in a window, time the stepper dropped after a stall is added back
    // as a recorded clock line).
    void startClock();
    std::int64_t clockElapsedMicroseconds() const;
    void updateClock();
    void moveClock(const ScriptEvent& event);
    // Hidden (minimised, or a scripted "background") and shown again: the game pauses its frames and
    // music; the host pauses the effects still sounding with them, so a looping one falls silent too.
    // Writes the start-up marks due after a frame (see kMarksVariable).
    void writeStartMarks();
    // The frame is now `width` x `height` pixels: drawing, the mouse and the game follow it.
    void resizeFrame(int width, int height);
    void goToBackground();
    void returnToForeground();
    void toggleFullscreen();
    // The window's size and place while not full screen, kept for the next run.
    void rememberPlacement();
    // Moves a restored window once more when the window manager put it off by its frame: placed before it
    // was shown, the frame is not yet known and some managers add it to the place asked for.
    void correctPlacement();
    // F12: the frame as PNG in the pictures folder (or the data folder), named by the date.
    void saveScreenshot();
    // However the run stopped in order (its frames or script done, the game quit, the window closed, Ctrl-C
    // or SIGTERM, which SDL turns into a quit event), the session still open ends as the game ends it.
    void endAnalyticsSession();
    bool finish();
    void tearDown();
    int failUsage(const std::string& message);

    HostOptions m_options;
    ScriptPlayer m_script;
    // Held from the start until the store is closed.
    DataDirLock m_dataLock;

    // Paces windowed frames: SDL's clock, or the tests' (m_paceClock); headless runs without one step
    // once a frame.
    std::unique_ptr<FixedStepper::Clock> m_ownClock;
    FixedStepper::Clock* m_paceClock = nullptr;
    std::unique_ptr<FixedStepper> m_stepper;
    InputRecorder m_recorder;
    // The last step has been drawn (a screenshot of it needs no second drawing).
    bool m_drawn = false;
    WindowPlacement::Placement m_placement;
    // A restored window's asked-for place, until the frame it is checked on shows where the window manager
    // put it.
    std::optional<WindowPlacement::Rect> m_placeAsked;
    std::int64_t m_placeCheckFrame = kPlacementSettleFrames;

    std::unique_ptr<engine::Renderer> m_renderer;
    std::unique_ptr<LocalAnalytics> m_analytics;
    std::unique_ptr<DesktopServices> m_services;
    bool m_videoStarted = false;
    bool m_launched = false;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    bool m_mouseDown = false;
    // Where the last named press landed: a drag's moves are offsets from it.
    std::pair<float, float> m_pressPoint{0.0f, 0.0f};
    std::vector<unsigned> m_effectsPaused;
    std::int64_t m_framesRun = 0;
    engine::ManualClock m_clock;
    bool m_hostClock = false;
    // What the clock read at launch, moved by the script's clock lines; in microseconds since 1970.
    std::int64_t m_clockBase = 0;
    Outcome m_outcome = Outcome::Running;
    // Start-up marks still to write: the first frame, then the screen named in kMarksVariable.
    bool m_markFirstFrame = false;
    std::string m_markReadyScreen;
    int m_exitStatus = kExitOk;
};
