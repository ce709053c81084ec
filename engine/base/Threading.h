// Whether this build can start threads. A page served without cross-origin isolation has no shared memory,
// so the browser build has none; its pictures and sounds are then decoded where they are asked for.
#pragma once

namespace engine {

struct Threading {
    static constexpr bool kAvailable =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        false;
#else
        true;
#endif
};

} // namespace engine
