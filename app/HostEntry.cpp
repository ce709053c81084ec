/*
 * Forwards the host's C calls to the engine's singletons, keeping only the host handle, the
 * application object and a paused flag as its own state. Most C functions go through HostEntry,
 * while touches go straight to the director's dispatcher and messages to the host channel. The
 * renderer has to be initialised before pause or resume have any effect, since both need the
 * application object. Messages leave through the sink, and callbacks wait in the channel until a
 * frame or step drains them.
 */
#include "app/HostEntry.h"

#include "app/GameApp.h"
#include "engine/base/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "host/HostChannel.h"
#include "host/Json.h"
#include "kestrova/DesignRect.h"
#include "kestrova/Random.h"
#include "kestrova/ScaleHelper.h"
#include "kestrova/VisibleRect.h"

#include <cstdio>

void* HostEntry::s_hostHandle = nullptr;
// Null until rendererInit succeeds and again after reset; pause and resume take a null pointer to
// mean that nothing has launched.
std::unique_ptr<GameApp> HostEntry::s_app;
bool HostEntry::s_paused = false;

// A host unpacks the result by shifting: 0x00010004 >> 16 gives major 1, and the low 16 bits give
// minor 4.
int HostEntry::libraryLoad(void* hostHandle) {
    s_hostHandle = hostHandle;
    return ORVANTA_HOST_INTERFACE_VERSION;
}

bool HostEntry::rendererInit(int width, int height) {
    engine::Director* director = engine::Director::getInstance();
    if (director->hasView()) {
        return false;
    }
    // A surface without area has no view to fit the game into: wait for the host's real size.
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr,
                     "orvanta: renderer size %dx%d refused; the game launches at the first real size\n",
                     width, height);
        return false;
    }
    // The frame size must be in place before run(), because the launch code sets its design
    // resolution against it.
    director->setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    s_app = std::make_unique<GameApp>();
    s_paused = false;
    s_app->run();
    return true;
}

bool HostEntry::resize(int width, int height) {
    engine::Director* director = engine::Director::getInstance();
    if (!director->hasView() || width <= 0 || height <= 0) {
        return false;
    }
    const engine::Size size(static_cast<float>(width), static_cast<float>(height));
    // A repeated size still counts as success, but skips the refit below.
    if (director->getFrameSize() == size) {
        return true;
    }
    // The size is stored first because neither call below is passed it, and screens are told last,
    // after ScaleHelper.
    director->setFrameSize(size);
    Kestrova::ScaleHelper::frameResized();
    director->dispatchFrameResize();
    return true;
}

// The flag lets one pause through per resume, which keeps the analytics session's end and start
// calls in pairs.
void HostEntry::pause() {
    if (!s_app || s_paused) {
        return;
    }
    s_paused = true;
    s_app->applicationDidEnterBackground();
}

void HostEntry::resume() {
    if (!s_app || !s_paused) {
        return;
    }
    s_paused = false;
    s_app->applicationWillEnterForeground();
}

void HostEntry::frame(float dt) {
    host::HostChannel::shared().drain();
    engine::Director::getInstance()->mainLoop(dt);
}

void HostEntry::step(float dt) {
    // Drained here and not in draw(), so drawing again without a step delivers no callbacks.
    host::HostChannel::shared().drain();
    engine::Director::getInstance()->stepFrame(dt);
}

void HostEntry::draw() {
    engine::Director::getInstance()->drawFrame();
}

void HostEntry::backKey() {
    engine::Director::getInstance()->dispatchBackKey();
}

void HostEntry::reset() {
    engine::Director::getInstance()->reset();
    // The empty size takes the view away, so that rendererInit, which refuses while there is one,
    // can launch again.
    engine::Director::getInstance()->setFrameSize(engine::Size());
    s_app.reset();
    s_paused = false;
    s_hostHandle = nullptr;
    host::HostChannel::shared().setSink(nullptr);
    Kestrova::DesignRect::resetForTesting();
    Kestrova::VisibleRect::resetForTesting();
    Kestrova::ScaleHelper::resetForTesting();
    Kestrova::Random::resetForTesting();
}

extern "C" {

int orvanta_library_load(void* hostHandle) {
    return HostEntry::libraryLoad(hostHandle);
}

void* orvanta_host_handle(void) {
    return HostEntry::hostHandle();
}

int orvanta_renderer_init(int width, int height) {
    return HostEntry::rendererInit(width, height) ? 1 : 0;
}

int orvanta_resize(int width, int height) {
    return HostEntry::resize(width, height) ? 1 : 0;
}

void orvanta_pause(void) {
    HostEntry::pause();
}

void orvanta_resume(void) {
    HostEntry::resume();
}

int orvanta_is_paused(void) {
    return HostEntry::isPaused() ? 1 : 0;
}

void orvanta_frame(float dt) {
    HostEntry::frame(dt);
}

void orvanta_touch_began(float x, float y) {
    engine::Director::getInstance()->getTouchDispatcher().touchBegan(engine::Vec2(x, y));
}

void orvanta_touch_moved(float x, float y) {
    engine::Director::getInstance()->getTouchDispatcher().touchMoved(engine::Vec2(x, y));
}

void orvanta_touch_ended(float x, float y) {
    engine::Director::getInstance()->getTouchDispatcher().touchEnded(engine::Vec2(x, y));
}

void orvanta_touch_cancelled(float x, float y) {
    engine::Director::getInstance()->getTouchDispatcher().touchCancelled(engine::Vec2(x, y));
}

void orvanta_back_key(void) {
    HostEntry::backKey();
}

void orvanta_set_message_sink(OrvantaMessageSink sink, void* context) {
    // Handled apart because wrapping a null function pointer in the lambda would install a sink
    // that crashes when called.
    if (!sink) {
        host::HostChannel::shared().setSink(nullptr);
        return;
    }
    // The lambda keeps the bare context pointer, so the host must keep its target alive while this
    // sink is installed.
    host::HostChannel::shared().setSink(
        [sink, context](const std::string& name, const host::HostChannel::Parameters& parameters) {
            engine::ValueMap object;
            for (const auto& [key, value] : parameters) {
                object[key] = engine::Value(value);
            }
            std::string json = host::Json::write(engine::Value(std::move(object)));
            sink(name.c_str(), json.c_str(), context);
        });
}

int orvanta_post_callback(const char* name, const char* payloadJson) {
    if (!name || !*name) {
        std::fprintf(stderr, "orvanta: host callback without a name ignored\n");
        return 0;
    }
    engine::Value payload;
    if (payloadJson && *payloadJson) {
        std::string error;
        // Parsing on the caller's thread lets a malformed payload be refused at once instead of at
        // the next frame.
        auto parsed = host::Json::parse(payloadJson, &error);
        if (!parsed) {
            std::fprintf(stderr, "orvanta: host callback '%s' ignored: its payload is not JSON (%s)\n", name,
                         error.c_str());
            return 0;
        }
        payload = std::move(*parsed);
    }
    host::HostChannel::shared().post(name, std::move(payload));
    return 1;
}

} // extern "C"
