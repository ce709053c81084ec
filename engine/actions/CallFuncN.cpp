/*
 * Holds a function and runs it on execute with m_target passed as it stands; an empty one is
 * skipped.
 */
#include "engine/actions/CallFuncN.h"

namespace engine {

RefPtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> function) {
    RefPtr<CallFuncN> call(new CallFuncN());
    call->m_function = std::move(function);
    return call;
}

void CallFuncN::execute() {
    if (m_function) {
        m_function(m_target);
    }
}

} // namespace engine
