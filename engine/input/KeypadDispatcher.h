// Hands the device's back key to the layer that registered for it last (the one in front).
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class KeypadDelegate;

class KeypadDispatcher {
public:
    // Registering again moves the delegate to the front.
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    size_t getDelegateCount() const { return m_delegates.size(); }

    // Only the frontmost delegate hears the key: layers behind an overlay must not act on it as well.
    // Returns false when nobody listens, or while dispatch is off.
    bool dispatchBackClicked();

    // Off while scenes change places: the key reaches no screen.
    void setDispatchEvents(bool dispatch) { m_dispatchEvents = dispatch; }
    bool isDispatchEvents() const { return m_dispatchEvents; }

private:
    std::vector<KeypadDelegate*> m_delegates;
    bool m_dispatchEvents = true;
};

} // namespace engine
