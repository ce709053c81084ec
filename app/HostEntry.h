// The calls a host program makes into the game, as a small C interface so that a desktop or a mobile host
// can use the same functions. All of them run on the game's main (render) thread, except
// orvanta_post_callback, which any thread may call.
#pragma once

#include <memory>
#include <string>

#ifdef __cplusplus
extern "C" {
#endif

// Host-interface version 1.4, as major << 16 | minor.
#define ORVANTA_HOST_INTERFACE_VERSION 0x00010004

// Library load: keeps the host's handle (its virtual machine, or whatever it calls back through) and
// reports the interface version.
int orvanta_library_load(void* hostHandle);
void* orvanta_host_handle(void);

// Renderer initialisation with the surface size in pixels: the first call with a positive width and height
// launches the game and returns 1; a size without area, and any call after the launch, does nothing and
// returns 0.
int orvanta_renderer_init(int width, int height);

// The surface has a new size in pixels (a resized window, a rotated phone): the running screen is fitted to
// it before the next frame, keeping its state, and the next screen is laid out for it. Returns 0 and does
// nothing before there is a view or for a size without area.
int orvanta_resize(int width, int height);

// The app went to the background / came back. A second pause while paused (or resume while running) does
// nothing, as does either before the game has launched.
void orvanta_pause(void);
void orvanta_resume(void);
int orvanta_is_paused(void);

// One frame of `dt` seconds: host callbacks posted since the last frame are delivered first.
void orvanta_frame(float dt);

// The single touch, in surface pixels with the origin at the top left.
void orvanta_touch_began(float x, float y);
void orvanta_touch_moved(float x, float y);
void orvanta_touch_ended(float x, float y);
void orvanta_touch_cancelled(float x, float y);
// The device's back key.
void orvanta_back_key(void);

// Messages the game sends: `parametersJson` is a JSON object of strings. Both strings are only valid during
// the call. NULL stops delivery.
typedef void (*OrvantaMessageSink)(const char* name, const char* parametersJson, void* context);
void orvanta_set_message_sink(OrvantaMessageSink sink, void* context);
// A host callback: `payloadJson` is a JSON object, or NULL / "" for none. Text that is not JSON is refused
// with 0 (and one line on stderr); accepted callbacks return 1 and are delivered at the next frame.
int orvanta_post_callback(const char* name, const char* payloadJson);

#ifdef __cplusplus
}

class GameApp;

// The state behind the entry calls; C++ hosts may call these directly, the C functions above forward here.
class HostEntry {
public:
    static int libraryLoad(void* hostHandle);
    static void* hostHandle() { return s_hostHandle; }
    static bool rendererInit(int width, int height);
    static bool resize(int width, int height);
    static void pause();
    static void resume();
    static bool isPaused() { return s_paused; }
    static void frame(float dt);
    // frame() in two halves: a step of `dt` seconds without drawing, and a drawing of what is there.
    static void step(float dt);
    static void draw();
    static void backKey();

    static GameApp* getApp() { return s_app.get(); }
    // Back to a fresh process: no application, no view, the director, the channel's sink, the screen
    // metrics and the random seed reset. For quitting, and for tests that launch more than once in one
    // process.
    static void reset();

private:
    static void* s_hostHandle;
    static std::unique_ptr<GameApp> s_app;
    static bool s_paused;
};
#endif
