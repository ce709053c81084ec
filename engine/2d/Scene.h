// The root of what the director draws; sized to the design resolution.
#pragma once

#include "engine/2d/Node.h"

namespace engine {

class Scene : public Node {
public:
    static RefPtr<Scene> create();

protected:
    Scene() = default;
    bool init() override;
};

} // namespace engine
