// Base of the eased actions: wraps an interval action and replays it along an easing curve.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    ActionInterval* getInnerAction() const { return m_inner.get(); }

protected:
    ActionEase() = default;
    // False (the factory then returns null) when `inner` is null.
    bool initWithAction(const RefPtr<ActionInterval>& inner);
    virtual float ease(float t) const = 0;

    RefPtr<ActionInterval> m_inner;
};

} // namespace engine
