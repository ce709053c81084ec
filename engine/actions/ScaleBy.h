// Multiplies the target's x and y scale by given factors over time.
#pragma once

#include "engine/actions/ScaleTo.h"

namespace engine {

class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float seconds, float factor);
    static RefPtr<ScaleBy> create(float seconds, float factorX, float factorY);

    void startWithTarget(Node* target) override;

private:
    ScaleBy() = default;

    float m_factorX = 1.0f;
    float m_factorY = 1.0f;
};

} // namespace engine
