// The desktop host: reads the command line, opens the window (or runs headless), drives the game's entry
// calls frame by frame, answers its host messages and writes screenshots and the report.
#pragma once

#include "hosts/desktop/HostOptions.h"
#include "hosts/desktop/InputScript.h"
#include "hosts/desktop/ScriptPlayer.h"

#include <memory>
#include <string>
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
    // A windowed frame longer than this (a breakpoint, a dragged window) is stepped as this long, so the
    // physics never takes one huge step.
    static constexpr float kMaxFrameTime = 0.1f;
    // How long a hidden window sleeps between looks at its events.
    static constexpr int kBackgroundWaitMs = 100;

    static int main(int argc, char** argv);
    // Everything main() does, minus reading argv; what the tests call in-process.
    static int run(const std::vector<std::string>& arguments);

    explicit DesktopHost(HostOptions options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

private:
    enum class Outcome { Running, FramesDone, ScriptDone, Quit, WindowClosed, Interrupted, Failed };

    int execute();
    // Each returns false after printing the one line that says what is wrong.
    bool prepareFiles();
    bool loadContent();
    bool prepareScreen();
    bool launch();
    void loop();
    void deliverScriptEvent(const ScriptEvent& event);
    void handleEvent(const SDL_Event& event);
    // Hidden (minimised, or a scripted "background") and shown again: the game pauses its frames and
    // music; the host pauses the effects still sounding with them, so a looping one falls silent too.
    void goToBackground();
    void returnToForeground();
    void toggleFullscreen();
    bool finish();
    void tearDown();
    int failUsage(const std::string& message);

    HostOptions m_options;
    ScriptPlayer m_script;

    std::unique_ptr<engine::Renderer> m_renderer;
    std::unique_ptr<LocalAnalytics> m_analytics;
    std::unique_ptr<DesktopServices> m_services;
    bool m_videoStarted = false;
    bool m_launched = false;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    bool m_mouseDown = false;
    std::vector<unsigned> m_effectsPaused;
    std::int64_t m_framesRun = 0;
    Outcome m_outcome = Outcome::Running;
    int m_exitStatus = kExitOk;
};
