// Paces a window's frames by the fixed steps: a frame is drawn only when a step ran or something outside the
// game changed what it shows, and between frames the loop sleeps until the next step is due, to the
// microsecond. The sleep paces every display alike, 60, 120 or 144 Hz, with or without vsync: a present that
// really waits for the display only leaves less of it to sleep, and one that does not wait (SDL's software
// renderer asks for vsync and presents at once) cannot make the loop spin.
#pragma once

#include "hosts/core/FixedStepper.h"

#include <functional>

class FramePacer {
public:
    // Sleeps for the given seconds; the desktop's sleeps precisely, tests move their clock.
    using Sleep = std::function<void(double seconds)>;

    FramePacer(FixedStepper::Clock& clock, Sleep sleep);

    FixedStepper& stepper() { return m_stepper; }
    // Whether this frame is drawn: a step changed the game, or an event (a touch, a resize, the window
    // shown again) may have changed what it shows, or nothing was drawn yet.
    bool needsDrawing(bool stepped, bool changed) const { return stepped || changed || !m_drewOnce; }
    void frameDrawn() { m_drewOnce = true; }
    // At the end of a frame: sleeps until the next step is due (at most one step's time).
    void waitForNextStep();

    // The operating system's sleep, to the microsecond rather than SDL_Delay's whole milliseconds.
    static void sleepPrecisely(double seconds);

private:
    FixedStepper m_stepper;
    Sleep m_sleep;
    bool m_drewOnce = false;
};
