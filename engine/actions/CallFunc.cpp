/*
 * Holds a function and runs it on execute; an empty std::function is skipped rather than called.
 */
#include "engine/actions/CallFunc.h"

namespace engine {

RefPtr<CallFunc> CallFunc::create(std::function<void()> function) {
    RefPtr<CallFunc> call(new CallFunc());
    call->m_function = std::move(function);
    return call;
}

void CallFunc::execute() {
    if (m_function) {
        m_function();
    }
}

} // namespace engine
