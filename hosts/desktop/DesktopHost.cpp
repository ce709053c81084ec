#include "hosts/desktop/DesktopHost.h"

#include "app/HostEntry.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Renderer.h"
#include "hosts/desktop/DesktopIdentity.h"
#include "hosts/desktop/ScreenshotFile.h"
#include "hosts/desktop/WindowFit.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kWindowTitle = "Orvanta";

// Windowed frames are paced by SDL's performance counter.
class SdlClock : public FixedStepper::Clock {
public:
    // The counter starts from an arbitrary point, so differences between two readings mean
    // something and a single reading does not.
    double seconds() override {
        return static_cast<double>(SDL_GetPerformanceCounter()) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }
};

// Whether an event may change the picture before the next step does: the window shown again, resized or
// uncovered, or a key (the statistics' F3). Touches reach the game at once and show with the next step, a
// sixtieth of a second later at most, so a mouse's hundreds of motions a second draw nothing.
bool showsChange(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT || event.type == SDL_KEYDOWN;
}

} // namespace

int DesktopHost::main(int argc, char** argv) {
#ifdef __GLIBC__
    // Decoded pictures are large buffers made on the texture workers and freed on the main thread. glibc
    // raises its mmap threshold after the first such free and keeps later ones in the workers' arenas,
    // where they are never given back (about 25 MB of a level's peak); a fixed threshold keeps the large
    // ones mapped. Mapping everything from 256 KB on instead made each frame of the menu fault in and give
    // back a few megabytes of scratch pictures: a third of its time in the kernel.
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
#endif
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return run(arguments);
}

int DesktopHost::run(const std::vector<std::string>& arguments) {
    // With no clock given, loop() makes its own for a windowed run, and a headless run goes as
    // fast as it can.
    return run(arguments, nullptr);
}

int DesktopHost::run(const std::vector<std::string>& arguments, FixedStepper::Clock* paceClock) {
    HostSession::Arguments parsed = HostSession::parse(arguments);
    if (!parsed.options) {
        return parsed.status;
    }
    DesktopHost host(std::move(*parsed.options), paceClock);
    return host.execute();
}

DesktopHost::DesktopHost(HostOptions options, FixedStepper::Clock* paceClock)
    : m_session(std::move(options)), m_paceClock(paceClock) {}

DesktopHost::~DesktopHost() {
    // After a complete execute() this second call finds nothing left to undo.
    tearDown();
}

int DesktopHost::execute() {
    if (!prepareFiles()) {
        return kExitUsage;
    }
    if (!prepareScreen()) {
        return m_exitStatus;
    }
    if (!m_session.launch(*m_renderer, m_frameWidth, m_frameHeight,
                          [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; })) {
        return m_session.exitStatus();
    }
    loop();
    bool finished = m_session.finish();
    tearDown();
    return finished ? m_exitStatus : kExitUsage;
}

bool DesktopHost::prepareFiles() {
    if (!m_session.prepareFiles()) {
        return false;
    }
    // Two copies of the game on one store would each keep their own values in memory and overwrite the
    // other's wins.
    std::string why;
    if (!m_dataLock.acquire(engine::FileUtils::getInstance()->getWritablePath(), why)) {
        HostSession::failUsage(why);
        return false;
    }
    return m_session.prepareGame();
}

bool DesktopHost::prepareScreen() {
    const HostOptions& options = m_session.options();
    WindowFit::Size size{HostOptions::kDefaultHeadlessWidth, HostOptions::kDefaultHeadlessHeight};
    if (!options.headless) {
        DesktopIdentity::setWindowClassHints();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "orvanta: cannot start SDL video: %s\n", SDL_GetError());
            m_exitStatus = kExitFailure;
            return false;
        }
        m_videoStarted = true;
        SDL_Rect usable{0, 0, 0, 0};
        SDL_Rect whole{0, 0, 0, 0};
        SDL_GetDisplayUsableBounds(0, &usable);
        SDL_GetDisplayBounds(0, &whole);
        size =
            options.fullscreen
                ? WindowFit::Size{whole.w, whole.h}
                : WindowFit::fit(usable.w, usable.h,
                                 {HostOptions::kDefaultWindowedWidth, HostOptions::kDefaultWindowedHeight});
        if (size.width <= 0 || size.height <= 0) {
            size = {HostOptions::kDefaultWindowedWidth, HostOptions::kDefaultWindowedHeight};
        }
    }
    // The window as it was last time, fitted onto the displays there are now; flags asking for a size or
    // full screen win over it.
    std::optional<WindowPlacement::Placement> placed;
    if (!options.headless && !options.width && !options.fullscreen) {
        placed = WindowPlacement::load(engine::FileUtils::getInstance()->getWritablePath());
        if (placed) {
            std::vector<WindowPlacement::Rect> displays;
            for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
                SDL_Rect bounds{0, 0, 0, 0};
                if (SDL_GetDisplayUsableBounds(i, &bounds) == 0) {
                    displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
                }
            }
            placed = WindowPlacement::fit(*placed, displays);
            size = {placed->window.width, placed->window.height};
        }
    }
    if (options.width && options.height) {
        size = {*options.width, *options.height};
    }

    engine::RendererConfig config;
    config.width = size.width;
    config.height = size.height;
    config.headless = options.headless;
    config.rendererName = options.renderer;
    // Headless OpenGL draws into a surface of the size it was made with, so a script that resizes the
    // window runs on the software renderer.
    if (options.headless && m_session.scriptResizes()) {
        if (!config.rendererName.empty() && config.rendererName != "software") {
            m_exitStatus =
                HostSession::failUsage("--script " + options.scriptPath +
                                       ": a headless run that resizes its window needs --renderer software");
            return false;
        }
        config.rendererName = "software";
    }
    config.title = kWindowTitle;
    config.fullscreen = options.fullscreen || (placed && placed->fullscreen);
    config.vsync = !options.headless;
    config.resizable = !options.headless;
    std::string error;
    m_renderer = engine::Renderer::create(config, &error);
    if (!m_renderer) {
        std::fprintf(stderr, "orvanta: %s\n", error.c_str());
        m_exitStatus = kExitFailure;
        return false;
    }
    m_frameWidth = size.width;
    m_frameHeight = size.height;
    if (!options.headless) {
        DesktopIdentity::setIcon(m_renderer->getWindow(), engine::FileUtils::getInstance()->getAssetRoot());
        m_placement.window = {0, 0, size.width, size.height};
        if (placed) {
            SDL_SetWindowPosition(m_renderer->getWindow(), placed->window.x, placed->window.y);
            m_placement = *placed;
            m_placeAsked = placed->window;
        } else {
            SDL_GetWindowPosition(m_renderer->getWindow(), &m_placement.window.x, &m_placement.window.y);
            m_placement.fullscreen = config.fullscreen;
        }
        // The frame is the window; a later size (a dragged edge, F11) becomes the frame in its turn.
        SDL_GetWindowSize(m_renderer->getWindow(), &m_frameWidth, &m_frameHeight);
        SDL_RenderSetLogicalSize(m_renderer->getSDLRenderer(), m_renderer->getOutputWidth(),
                                 m_renderer->getOutputHeight());
    }

    m_session.setWindowResizer([this](int width, int height) {
        if (m_session.options().headless) {
            m_renderer->setSize(width, height);
        } else {
            SDL_SetWindowSize(m_renderer->getWindow(), width, height);
            SDL_GetWindowSize(m_renderer->getWindow(), &width, &height);
        }
        resizeFrame(width, height);
    });
    if (!m_session.checkScriptPoints(m_frameWidth, m_frameHeight)) {
        m_exitStatus = m_session.exitStatus();
        return false;
    }
    return true;
}

void DesktopHost::toggleFullscreen() {
    SDL_Window* window = m_renderer->getWindow();
    bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (fullscreen) {
        // Back to the window as it was left; one that opened in full screen has only the kept place to go
        // back to (SDL would centre it at its first size).
        const WindowPlacement::Rect& kept = m_placement.window;
        SDL_SetWindowSize(window, kept.width, kept.height);
        SDL_SetWindowPosition(window, kept.x, kept.y);
        m_placeAsked = kept;
        m_placeCheckFrame = m_session.framesRun() + kPlacementSettleFrames;
    }
    m_placement.fullscreen = !fullscreen;
}

// Updates the place to save from the window as it stands. It does nothing without a window, or
// while the window is minimised, when its place is not one to reopen at.
void DesktopHost::rememberPlacement() {
    SDL_Window* window = m_renderer ? m_renderer->getWindow() : nullptr;
    // Full screen, the window's own size and place are the ones to come back to.
    if (!window ||
        (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED)) != 0) {
        return;
    }
    SDL_GetWindowPosition(window, &m_placement.window.x, &m_placement.window.y);
    SDL_GetWindowSize(window, &m_placement.window.width, &m_placement.window.height);
}

// Compares where the window landed with where it was asked to be and moves it once if correction()
// says so. loop() calls this only while m_placeAsked is set.
void DesktopHost::correctPlacement() {
    SDL_Window* window = m_renderer->getWindow();
    // Starts as a copy of the asked place, so the width and height match and just the position is
    // read back.
    WindowPlacement::Rect landed = *m_placeAsked;
    SDL_GetWindowPosition(window, &landed.x, &landed.y);
    const bool away =
        (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED)) != 0;
    if (auto corrected = away ? std::nullopt : WindowPlacement::correction(*m_placeAsked, landed)) {
        SDL_SetWindowPosition(window, corrected->x, corrected->y);
    }
    // Full screen or not, this is the place to come back to.
    m_placement.window.x = m_placeAsked->x;
    m_placement.window.y = m_placeAsked->y;
    // Cleared so that each request is checked once, and later moves by the player are left alone.
    m_placeAsked.reset();
}

// Draws without stepping, so the picture shows the present state and the step count is unchanged.
void DesktopHost::saveScreenshot() {
    const std::string path = ScreenshotFile::pathForNow(engine::FileUtils::getInstance()->getWritablePath());
    // A window's frame is gone once presented: this one frame is drawn again and kept to be read.
    m_renderer->setKeepLastFrame(true);
    HostEntry::draw();
    std::string error;
    if (m_renderer->savePng(path, &error)) {
        std::printf("orvanta: screenshot saved as %s\n", path.c_str());
    } else {
        std::fprintf(stderr, "orvanta: screenshot: %s\n", error.c_str());
    }
    // Turned off again whether or not the file could be saved.
    m_renderer->setKeepLastFrame(false);
}

void DesktopHost::resizeFrame(int width, int height) {
    m_renderer->refreshOutputSize();
    if (width <= 0 || height <= 0 || (width == m_frameWidth && height == m_frameHeight)) {
        return;
    }
    m_frameWidth = width;
    m_frameHeight = height;
    // The picture fills the window again, at its own pixels.
    SDL_RenderSetLogicalSize(m_renderer->getSDLRenderer(), m_renderer->getOutputWidth(),
                             m_renderer->getOutputHeight());
    m_session.resizeFrame(width, height);
}

void DesktopHost::handleEvent(const SDL_Event& event) {
    // SDL maps the mouse into the renderer's logical size (output pixels); the game wants frame pixels.
    auto toFrame = [&](int x, int y, float& fx, float& fy) {
        fx = static_cast<float>(x) * m_frameWidth / std::max(1, m_renderer->getOutputWidth());
        fy = static_cast<float>(y) * m_frameHeight / std::max(1, m_renderer->getOutputHeight());
    };
    float x = 0.0f, y = 0.0f;
    switch (event.type) {
    case SDL_QUIT:
        m_session.setOutcome(Outcome::WindowClosed);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && !m_mouseDown) {
            m_mouseDown = true;
            toFrame(event.button.x, event.button.y, x, y);
            m_session.recordInput(ScriptEvent::Kind::Press, x, y);
            orvanta_touch_began(x, y);
        }
        break;
    case SDL_MOUSEMOTION:
        if (m_mouseDown) {
            toFrame(event.motion.x, event.motion.y, x, y);
            m_session.recordInput(ScriptEvent::Kind::Move, x, y);
            orvanta_touch_moved(x, y);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
            m_mouseDown = false;
            toFrame(event.button.x, event.button.y, x, y);
            m_session.recordInput(ScriptEvent::Kind::Release, x, y);
            orvanta_touch_ended(x, y);
        }
        break;
    case SDL_KEYDOWN:
        if (event.key.repeat) {
            break;
        }
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
            event.key.keysym.sym == SDLK_AC_BACK) {
            m_session.recordInput(ScriptEvent::Kind::Back);
            orvanta_back_key();
        } else if (event.key.keysym.sym == SDLK_F11) {
            toggleFullscreen();
        } else if (event.key.keysym.sym == SDLK_F12) {
            saveScreenshot();
        } else if (event.key.keysym.sym == SDLK_F3) {
            engine::Director* director = engine::Director::getInstance();
            director->setDisplayStats(!director->isDisplayingStats());
        }
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            if (m_mouseDown) {
                m_mouseDown = false;
                orvanta_touch_cancelled(0.0f, 0.0f);
                if (m_session.recorder().isOpen()) {
                    m_session.recorder().note(m_session.framesRun(),
                                              "touch cancelled as the window was minimised");
                }
            }
            if (!orvanta_is_paused()) {
                m_session.recordInput(ScriptEvent::Kind::Background);
            }
            m_session.goToBackground();
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                   event.window.event == SDL_WINDOWEVENT_SHOWN) {
            if (orvanta_is_paused()) {
                m_session.recordInput(ScriptEvent::Kind::Foreground);
            }
            m_session.returnToForeground();
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            int width = 0;
            int height = 0;
            SDL_GetWindowSize(m_renderer->getWindow(), &width, &height);
            if (width != m_frameWidth || height != m_frameHeight) {
                m_session.recordInput(ScriptEvent::Kind::Resize, static_cast<float>(width),
                                      static_cast<float>(height));
            }
            resizeFrame(width, height);
        }
        if (event.window.event == SDL_WINDOWEVENT_MOVED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            rememberPlacement();
        }
        break;
    default:
        break;
    }
}

void DesktopHost::loop() {
    const HostOptions& options = m_session.options();
    engine::Director* director = engine::Director::getInstance();
    if (!options.headless && !m_paceClock) {
        m_ownClock = std::make_unique<SdlClock>();
        m_paceClock = m_ownClock.get();
    }
    if (m_paceClock) {
        m_pacer = std::make_unique<FramePacer>(*m_paceClock, FramePacer::sleepPrecisely);
    }

    while (m_session.outcome() == Outcome::Running) {
        bool changed = false;
        if (!options.headless) {
            SDL_Event event;
            if (orvanta_is_paused() && SDL_WaitEventTimeout(&event, kBackgroundWaitMs)) {
                changed |= showsChange(event);
                handleEvent(event);
            }
            while (SDL_PollEvent(&event)) {
                changed |= showsChange(event);
                handleEvent(event);
            }
            if (m_session.outcome() != Outcome::Running) {
                break;
            }
        } else {
            // SDL turns Ctrl-C and SIGTERM into a quit event; a headless run honours it too.
            SDL_PumpEvents();
            if (SDL_QuitRequested()) {
                m_session.setOutcome(Outcome::Interrupted);
                break;
            }
        }

        // Headless: exactly one step a frame. Paced: the steps real time asks for, none on a fast frame.
        int steps = 1;
        if (m_pacer) {
            FixedStepper& stepper = m_pacer->stepper();
            const double droppedBefore = stepper.droppedSeconds();
            steps = stepper.stepsForFrame();
            m_session.addDroppedTime(stepper.droppedSeconds() - droppedBefore);
        }
        if (m_placeAsked && m_session.framesRun() >= m_placeCheckFrame) {
            correctPlacement();
        }
        m_session.stepFrame(steps);
        if (m_session.outcome() == Outcome::Failed) {
            break;
        }
        // A frame that shows what the last one showed is not drawn again: a fast display (or a software
        // present that does not wait) would otherwise draw it several times a step.
        const bool stepped = !m_session.isDrawn();
        const bool draw = options.headless ? stepped : m_pacer->needsDrawing(stepped, changed);
        if (draw) {
            director->setStatsFrameTime(m_pacer ? m_pacer->stepper().lastFrameSeconds()
                                                : FixedStepper::kStep);
            m_session.drawFrame();
            if (m_pacer) {
                m_pacer->frameDrawn();
            }
        }

        if (!options.headless && !orvanta_is_paused()) {
            m_pacer->waitForNextStep();
        }
    }
    m_session.stopRecording();
}

void DesktopHost::tearDown() {
    const HostOptions& options = m_session.options();
    if (m_session.isLaunched() && !options.headless && m_renderer) {
        // The place is read once more at the end: a move the window manager made without reporting it
        // (as after a restored window was placed again) would otherwise be kept stale.
        SDL_PumpEvents();
        rememberPlacement();
        std::string error;
        if (!WindowPlacement::save(engine::FileUtils::getInstance()->getWritablePath(), m_placement,
                                   &error)) {
            std::fprintf(stderr, "orvanta: the window's place is not kept: %s\n", error.c_str());
        }
    }
    // The store is closed before its lock is let go.
    m_session.tearDown();
    m_dataLock.release();
    m_renderer.reset();
    if (m_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_videoStarted = false;
    }
}
