// Calls a function with the action's target when its turn comes.
#pragma once

#include "engine/actions/ActionInstant.h"

#include <functional>

namespace engine {

class CallFuncN : public ActionInstant {
public:
    static RefPtr<CallFuncN> create(std::function<void(Node*)> function);

protected:
    void execute() override;

private:
    CallFuncN() = default;
    std::function<void(Node*)> m_function;
};

} // namespace engine
