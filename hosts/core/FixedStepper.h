// How many fixed 1/60 s steps a windowed frame takes: real time goes into an accumulator and comes out in
// whole steps, so the game plays at the same speed on a 60, 120 or 144 Hz display and a session steps the
// same way every time. A stall (a breakpoint, a dragged window) is capped, so it never spirals into ever
// more steps per frame.
#pragma once

class FixedStepper {
public:
    static constexpr double kStep = 1.0 / 60.0;
    // At most this many steps per drawn frame (1/12 s of play); time beyond it is dropped.
    static constexpr int kMaxStepsPerFrame = 5;

    // A monotonic clock in seconds; the desktop's reads SDL's performance counter, tests feed their own.
    class Clock {
    public:
        virtual ~Clock() = default;
        virtual double seconds() = 0;
    };

    // Time counts from the first reading, taken here.
    explicit FixedStepper(Clock& clock);

    // For the frame about to be drawn: the steps that bring the game up to the clock's time now.
    int stepsForFrame();
    // How long from now until the next step is due (reads the clock; steps nothing).
    double secondsToNextStep();
    // The time the last stepsForFrame() measured since the one before, in seconds.
    double lastFrameSeconds() const { return m_lastFrame; }
    // Time the cap threw away so far, in seconds.
    double droppedSeconds() const { return m_dropped; }

private:
    Clock& m_clock;
    double m_last = 0.0;
    double m_accumulator = 0.0;
    double m_lastFrame = 0.0;
    double m_dropped = 0.0;
};
