// The browser host: the game in a page's canvas, one call per animation frame (the browser owns the loop).
// Reads the same flags as the desktop program (the page turns its address into them), steps a HostSession
// over real time, turns touches, the mouse and keys into the game's input, sends the game to the background
// while the page is hidden, and copies the settings store to IndexedDB after every committed write.
#pragma once

#include "hosts/core/FixedStepper.h"
#include "hosts/core/HostSession.h"

#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace engine {
class Renderer;
}

class WebHost {
public:
    // The screen whose back key would quit the game: a page cannot be quit, so there it does nothing.
    static constexpr const char* kMenuScreen = "MenuScene";
    // The settings store's folder, kept in IndexedDB by the page (mounted before the game starts).
    static constexpr const char* kDataFolder = "/data";
    // --headless in a page plays fixed steps regardless of real time, as on the desktop, several per
    // animation frame so a scripted run does not take its length in real time; only the last is drawn.
    static constexpr int kHeadlessStepsPerFrame = 4;

    static int main(int argc, char** argv);

    // The one running host, for the page's calls; null before start-up or after the run ended.
    static WebHost* current() { return s_current; }
    // The report as it stands now, as JSON (what --report would write at the end).
    std::string reportNow() const;
    // The page was hidden or shown: the game goes to the background (music paused, loop stopped) and back.
    void setHiddenFromPage(bool hidden);
    // The mean time the game took per frame (events, steps and drawing, not the wait for the next frame)
    // since the last call, in milliseconds; for the benchmark.
    double takeFrameMilliseconds();
    // Each frame waits for the GPU to finish its drawing before it is timed (the browser otherwise runs it
    // later, outside the frame); for the benchmark.
    void setFinishFrames(bool finish) { m_finishFrames = finish; }
    // The page's viewport now measures this many device pixels: the next frame takes it as the game's frame
    // and lays the running screen out again. Only the last size asked for before that frame counts.
    void followViewport(int width, int height);

    explicit WebHost(HostOptions options);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

private:
    // False after printing why; the page shows the last line.
    bool start();
    static void frameCallback(void* host);
    void frame();
    void handleEvent(const SDL_Event& event);
    void pointerDown(float x, float y);
    void pointerMoved(float x, float y);
    void pointerUp(float x, float y);
    void backKey();
    // The canvas has become this many pixels (the viewport followed, or a script's resize line): the game
    // lays its running screen out for it and the page scales the canvas to fit the viewport again.
    void resizeFrame(int width, int height);
    // The run is over: report written, everything let go, the page told.
    void end();

    static WebHost* s_current;

    HostSession m_session;
    std::unique_ptr<FixedStepper::Clock> m_clock;
    std::unique_ptr<FixedStepper> m_stepper;
    std::unique_ptr<engine::Renderer> m_renderer;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    bool m_videoStarted = false;
    bool m_hidden = false;
    // A viewport size the page asked for, taken at the start of the next frame (0 x 0: none).
    int m_viewportWidth = 0;
    int m_viewportHeight = 0;
    // The one touch the game takes: a mouse button or the first finger down, until it lifts.
    enum class Pointer { None, Mouse, Finger };
    Pointer m_pointer = Pointer::None;
    long long m_finger = 0;
    bool m_firstFrameTold = false;
    bool m_finishFrames = false;
    double m_frameMilliseconds = 0.0;
    int m_framesTimed = 0;
};
