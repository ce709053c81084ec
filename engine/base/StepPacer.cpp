#include "engine/base/StepPacer.h"

#include <cmath>

namespace engine {

void StepPacer::beginFrame(int realSteps, float rate) {
    m_real = realSteps > 0 ? realSteps : 0;
    m_extra = 0;
    if (!(rate > 1.0f)) {
        m_carry = 0.0;
        return;
    }
    const double budget = m_carry + (static_cast<double>(rate) - 1.0) * m_real;
    m_extra = static_cast<int>(std::floor(budget));
    m_carry = budget - m_extra;
}

bool StepPacer::another(float rate) {
    if (m_real > 0) {
        --m_real;
        return true;
    }
    if (!(rate > 1.0f)) {
        // Back to real time: what was left of the hurry is not owed to a later frame.
        m_extra = 0;
        m_carry = 0.0;
        return false;
    }
    if (m_extra > 0) {
        --m_extra;
        ++m_extraRun;
        return true;
    }
    return false;
}

} // namespace engine
