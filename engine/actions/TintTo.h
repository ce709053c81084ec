// Changes the target's colour from its value at the start to a given one.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Color.h"

namespace engine {

class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(float seconds, const Color3B& color);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo() = default;

    Color3B m_from;
    Color3B m_to;
};

} // namespace engine
