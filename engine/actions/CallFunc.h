// Calls a function when its turn comes, typically at the end of a sequence.
#pragma once

#include "engine/actions/ActionInstant.h"

#include <functional>

namespace engine {

class CallFunc : public ActionInstant {
public:
    // The function may stop or start actions on the target, this one's container included.
    static RefPtr<CallFunc> create(std::function<void()> function);

protected:
    void execute() override;

private:
    CallFunc() = default;
    std::function<void()> m_function;
};

} // namespace engine
