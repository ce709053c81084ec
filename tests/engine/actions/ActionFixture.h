// Steps actions on plain nodes through a manager of their own, one 1/60 s frame at a time.
#pragma once

#include "engine/2d/Node.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "support/FrameStep.h"

#include <gtest/gtest.h>

namespace engine::testing {

class ActionFixture : public ::testing::Test {
protected:
    void run(const RefPtr<Action>& action, Node* target = nullptr) {
        manager.addAction(action.get(), target ? target : node.get(), false);
    }
    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            manager.update(dt);
        }
    }
    // Frames stepped until `target` has no action left; -1 if that takes more than `limit`.
    int framesUntilDone(Node* target = nullptr, int limit = 100000) {
        Node* of = target ? target : node.get();
        for (int frame = 1; frame <= limit; ++frame) {
            manager.update(kFrame);
            if (manager.getNumberOfRunningActionsInTarget(of) == 0) {
                return frame;
            }
        }
        return -1;
    }

    ActionManager manager;
    RefPtr<Node> node = Node::create();
};

} // namespace engine::testing
