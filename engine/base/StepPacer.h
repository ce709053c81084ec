// Spreads the steps a game asks for beyond real time over the drawn frames. Each step the game names a rate
// (Director::setStepRate; 1 is real time); a frame for which real time asks for n steps then takes about
// n x rate, the fraction carried to the next frame, and the extra steps stop as soon as a step asks for real
// time again. Only the grouping of steps into drawn frames changes: every step is the same fixed step.
#pragma once

namespace engine {

class StepPacer {
public:
    // Starts a drawn frame for which real time asks for `realSteps` steps; `rate` is what the last step
    // asked for.
    void beginFrame(int realSteps, float rate);
    // Whether another step belongs to this frame; `rate` is what the last step asked for.
    bool another(float rate);
    // Steps run beyond real time so far.
    long long extraSteps() const { return m_extraRun; }

private:
    int m_real = 0;
    int m_extra = 0;
    double m_carry = 0.0;
    long long m_extraRun = 0;
};

} // namespace engine
