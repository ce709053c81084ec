// Runs a finite action again and again until it is stopped.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class RepeatForever : public Action {
public:
    // Null when `action` is null.
    static RefPtr<RepeatForever> create(const RefPtr<FiniteTimeAction>& action);

    void startWithTarget(Node* target) override;
    // Never finishes. An inner action of no duration runs once per step rather than without end.
    bool step(float& dt) override;
    void stop() override;
    bool isDone() const override { return false; }

    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }

private:
    RepeatForever() = default;

    RefPtr<FiniteTimeAction> m_inner;
    bool m_innerStarted = false;
};

} // namespace engine
