#include "engine/input/KeypadDispatcher.h"

#include "engine/input/KeypadDelegate.h"

#include <algorithm>

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate) {
        return;
    }
    removeDelegate(delegate);
    m_delegates.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    m_delegates.erase(std::remove(m_delegates.begin(), m_delegates.end(), delegate), m_delegates.end());
}

void KeypadDispatcher::removeAllDelegates() {
    m_delegates.clear();
}

bool KeypadDispatcher::dispatchBackClicked() {
    if (!m_dispatchEvents) {
        return false;
    }
    if (m_delegates.empty()) {
        return false;
    }
    // The delegate may unregister (or be destroyed) while handling the key; nothing is touched after.
    m_delegates.back()->keyBackClicked();
    return true;
}

} // namespace engine
