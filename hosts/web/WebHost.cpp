#include "hosts/web/WebHost.h"

#include "app/HostEntry.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/Renderer.h"
#include "host/Json.h"
#include "hosts/core/CommandLine.h"
#include "hosts/core/RunReport.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>

namespace {

// Frames are paced by the browser's clock, through SDL's counter.
class PageClock : public FixedStepper::Clock {
public:
    double seconds() override { return emscripten_get_now() / 1000.0; }
};

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (WebHost* host = WebHost::current()) {
        // Hidden tabs and minimised windows alike.
        host->setHiddenFromPage(event->hidden != 0);
    }
    return EM_FALSE;
}

// The page shows why a run stopped, and its scripts wait for this.
void tellPageEnded(int status) {
    EM_ASM(
        {
            if (Module.orvantaEnded)
                Module.orvantaEnded($0);
        },
        status);
}

} // namespace

WebHost* WebHost::s_current = nullptr;

int WebHost::main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    HostSession::Arguments parsed = HostSession::parse(arguments);
    if (!parsed.options) {
        tellPageEnded(parsed.status);
        return parsed.status;
    }
    // Lives for the page: the browser calls frame() until the run ends.
    auto* host = new WebHost(std::move(*parsed.options));
    if (!host->start()) {
        const int status = host->m_session.exitStatus() != HostSession::kExitOk ? host->m_session.exitStatus()
                                                                                : HostSession::kExitUsage;
        delete host;
        tellPageEnded(status);
        return status;
    }
    s_current = host;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    // The browser's animation frames pace the loop; main() returns and the page keeps running.
    emscripten_set_main_loop_arg(&WebHost::frameCallback, host, 0, 0);
    return 0;
}

WebHost::WebHost(HostOptions options) : m_session(std::move(options)) {}

WebHost::~WebHost() {
    if (s_current == this) {
        s_current = nullptr;
    }
    engine::UserDefault::getInstance()->setCommitListener(nullptr);
    m_session.tearDown();
    m_renderer.reset();
    if (m_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool WebHost::start() {
    HostOptions& options = m_session.options();
    if (options.dataDir.empty()) {
        options.dataDir = kDataFolder;
    }
    if (!m_session.prepareFiles()) {
        return false;
    }
    // Each committed write is copied to IndexedDB at once, so a page closed right after a win keeps it.
    // A second tab on the same store is refused by the page before the game starts (its lock).
    engine::UserDefault::getInstance()->setCommitListener([] {
        EM_ASM({
            if (Module.orvantaPersist)
                Module.orvantaPersist();
        });
    });
    if (!m_session.prepareGame()) {
        return false;
    }
    // Touches reach the game once, as touches: SDL's copies of them as mouse events are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "orvanta: cannot start SDL video: %s\n", SDL_GetError());
        return false;
    }
    m_videoStarted = true;
    // The page gives the canvas's size in device pixels as --size; without it, the desktop window's.
    engine::RendererConfig config;
    config.width = options.width.value_or(HostOptions::kDefaultWindowedWidth);
    config.height = options.height.value_or(HostOptions::kDefaultWindowedHeight);
    config.rendererName = options.renderer;
    config.vsync = true;
    std::string error;
    m_renderer = engine::Renderer::create(config, &error);
    if (!m_renderer) {
        std::fprintf(stderr, "orvanta: %s\n", error.c_str());
        return false;
    }
    m_frameWidth = config.width;
    m_frameHeight = config.height;
    // A script's resize line makes the canvas that size; the page then fits it to the viewport, letterboxed.
    m_session.setWindowResizer([this](int width, int height) {
        m_renderer->setSize(width, height);
        resizeFrame(width, height);
    });
    if (!m_session.checkScriptPoints(m_frameWidth, m_frameHeight)) {
        return false;
    }
    // A page has no clipboard to write to without the player's gesture: a share says it could not copy.
    if (!m_session.launch(*m_renderer, m_frameWidth, m_frameHeight,
                          [](const std::string&) { return false; })) {
        return false;
    }
    if (!options.headless) {
        m_clock = std::make_unique<PageClock>();
        m_stepper = std::make_unique<FixedStepper>(*m_clock);
    }
    return true;
}

void WebHost::frameCallback(void* host) {
    static_cast<WebHost*>(host)->frame();
}

void WebHost::frame() {
    const double started = emscripten_get_now();
    if (m_viewportWidth > 0 && m_viewportHeight > 0) {
        const int width = m_viewportWidth;
        const int height = m_viewportHeight;
        m_viewportWidth = m_viewportHeight = 0;
        if (width != m_frameWidth || height != m_frameHeight) {
            m_session.recordInput(ScriptEvent::Kind::Resize, static_cast<float>(width),
                                  static_cast<float>(height));
            m_renderer->setSize(width, height);
            resizeFrame(width, height);
        }
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event);
    }
    if (m_hidden || m_session.outcome() != HostSession::Outcome::Running) {
        if (m_session.outcome() != HostSession::Outcome::Running) {
            end();
        }
        return;
    }
    int steps = kHeadlessStepsPerFrame;
    if (m_stepper) {
        const double droppedBefore = m_stepper->droppedSeconds();
        steps = m_stepper->stepsForFrame();
        m_session.addDroppedTime(m_stepper->droppedSeconds() - droppedBefore);
    }
    m_session.stepFrame(steps);
    if (m_session.outcome() == HostSession::Outcome::Failed) {
        end();
        return;
    }
    engine::Director::getInstance()->setStatsFrameTime(m_stepper ? m_stepper->lastFrameSeconds()
                                                                 : FixedStepper::kStep);
    m_session.drawFrame();
    if (m_finishFrames) {
        glFinish();
    }
    m_frameMilliseconds += emscripten_get_now() - started;
    ++m_framesTimed;
    if (!m_firstFrameTold) {
        m_firstFrameTold = true;
        EM_ASM({
            if (Module.orvantaFirstFrame)
                Module.orvantaFirstFrame();
        });
    }
    if (m_session.outcome() != HostSession::Outcome::Running) {
        end();
    }
}

double WebHost::takeFrameMilliseconds() {
    const double mean = m_framesTimed > 0 ? m_frameMilliseconds / m_framesTimed : 0.0;
    m_frameMilliseconds = 0.0;
    m_framesTimed = 0;
    return mean;
}

void WebHost::handleEvent(const SDL_Event& event) {
    const float width = static_cast<float>(m_frameWidth);
    const float height = static_cast<float>(m_frameHeight);
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
            m_pointer == Pointer::None) {
            m_pointer = Pointer::Mouse;
            pointerDown(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && m_pointer == Pointer::Mouse) {
            pointerMoved(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
            m_pointer == Pointer::Mouse) {
            m_pointer = Pointer::None;
            pointerUp(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        }
        break;
    // The game takes one touch: the first finger down, until it lifts; other fingers meanwhile are not its.
    case SDL_FINGERDOWN:
        if (m_pointer == Pointer::None) {
            m_pointer = Pointer::Finger;
            m_finger = static_cast<long long>(event.tfinger.fingerId);
            pointerDown(event.tfinger.x * width, event.tfinger.y * height);
        }
        break;
    case SDL_FINGERMOTION:
        if (m_pointer == Pointer::Finger && static_cast<long long>(event.tfinger.fingerId) == m_finger) {
            pointerMoved(event.tfinger.x * width, event.tfinger.y * height);
        }
        break;
    case SDL_FINGERUP:
        if (m_pointer == Pointer::Finger && static_cast<long long>(event.tfinger.fingerId) == m_finger) {
            m_pointer = Pointer::None;
            pointerUp(event.tfinger.x * width, event.tfinger.y * height);
        }
        break;
    case SDL_KEYDOWN:
        if (!event.key.repeat &&
            (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
             event.key.keysym.sym == SDLK_AC_BACK)) {
            backKey();
        } else if (!event.key.repeat && event.key.keysym.sym == SDLK_F3) {
            engine::Director* director = engine::Director::getInstance();
            director->setDisplayStats(!director->isDisplayingStats());
        }
        break;
    default:
        break;
    }
}

void WebHost::followViewport(int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    m_viewportWidth = std::min(width, CommandLine::kMaxDimension);
    m_viewportHeight = std::min(height, CommandLine::kMaxDimension);
}

void WebHost::resizeFrame(int width, int height) {
    // The canvas may be given less than asked for; the game lays itself out for what it got.
    m_renderer->refreshOutputSize();
    width = m_renderer->getOutputWidth() > 0 ? m_renderer->getOutputWidth() : width;
    height = m_renderer->getOutputHeight() > 0 ? m_renderer->getOutputHeight() : height;
    if (width == m_frameWidth && height == m_frameHeight) {
        return;
    }
    m_frameWidth = width;
    m_frameHeight = height;
    m_session.resizeFrame(width, height);
    EM_ASM(
        {
            if (Module.orvantaFrameSized)
                Module.orvantaFrameSized($0, $1);
        },
        width, height);
}

void WebHost::pointerDown(float x, float y) {
    m_session.recordInput(ScriptEvent::Kind::Press, x, y);
    orvanta_touch_began(x, y);
}

void WebHost::pointerMoved(float x, float y) {
    m_session.recordInput(ScriptEvent::Kind::Move, x, y);
    orvanta_touch_moved(x, y);
}

void WebHost::pointerUp(float x, float y) {
    m_session.recordInput(ScriptEvent::Kind::Release, x, y);
    orvanta_touch_ended(x, y);
}

void WebHost::backKey() {
    // The menu's back key quits the game; a page stays open, so there it is not passed on.
    if (RunReport::screenClassName(engine::Director::getInstance()->getRunningScene()) == kMenuScreen) {
        return;
    }
    m_session.recordInput(ScriptEvent::Kind::Back);
    orvanta_back_key();
}

void WebHost::setHiddenFromPage(bool hidden) {
    if (hidden == m_hidden) {
        return;
    }
    m_hidden = hidden;
    if (hidden) {
        if (m_pointer != Pointer::None) {
            m_pointer = Pointer::None;
            orvanta_touch_cancelled(0.0f, 0.0f);
        }
        if (!orvanta_is_paused()) {
            m_session.recordInput(ScriptEvent::Kind::Background);
        }
        m_session.goToBackground();
        // Nothing to step or draw while nobody sees the page.
        emscripten_pause_main_loop();
    } else {
        if (orvanta_is_paused()) {
            m_session.recordInput(ScriptEvent::Kind::Foreground);
        }
        m_session.returnToForeground();
        emscripten_resume_main_loop();
    }
}

std::string WebHost::reportNow() const {
    return host::Json::write(engine::Value(RunReport::build(m_session.facts())));
}

void WebHost::end() {
    emscripten_cancel_main_loop();
    m_session.stopRecording();
    const bool finished = m_session.finish();
    int status = m_session.outcome() == HostSession::Outcome::Failed || !finished ? HostSession::kExitUsage
                                                                                  : HostSession::kExitOk;
    delete this;
    tellPageEnded(status);
}

extern "C" {

// The page's view of the running game (its tests read it): the report as JSON; "" when no game runs. The
// text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE double orvanta_web_frame_ms() {
    return WebHost::current() ? WebHost::current()->takeFrameMilliseconds() : 0.0;
}

EMSCRIPTEN_KEEPALIVE void orvanta_web_finish_frames(int finish) {
    if (WebHost::current()) {
        WebHost::current()->setFinishFrames(finish != 0);
    }
}

// The page's viewport in device pixels, after it changed (a rotation, a resized browser window).
EMSCRIPTEN_KEEPALIVE void orvanta_web_resize(int width, int height) {
    if (WebHost::current()) {
        WebHost::current()->followViewport(width, height);
    }
}

EMSCRIPTEN_KEEPALIVE const char* orvanta_web_report() {
    static std::string text;
    text = WebHost::current() ? WebHost::current()->reportNow() : std::string();
    return text.c_str();
}
}
