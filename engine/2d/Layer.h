// A full-screen node that can take touches (as a targeted delegate) and the back key.
#pragma once

#include "engine/2d/Node.h"
#include "engine/input/KeypadDelegate.h"
#include "engine/input/TouchDelegate.h"

namespace engine {

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static RefPtr<Layer> create();

    // While enabled and on stage, the layer is a targeted touch delegate with this priority
    // (lower numbers are asked first) that swallows the touches it claims.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    void setSwallowsTouches(bool swallows);

    // While enabled and on stage, keyBackClicked() is called when the device's back key is pressed.
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }
    void keyBackClicked() override {}

    bool touchBegan(Touch* touch) override;

    void onEnter() override;
    void onExit() override;

protected:
    Layer() = default;
    bool init() override;

private:
    void registerTouches();
    void unregisterTouches();
    void registerKeypad();
    void unregisterKeypad();

    bool m_touchEnabled = false;
    bool m_keypadEnabled = false;
    bool m_swallowsTouches = true;
    bool m_touchRegistered = false;
    bool m_keypadRegistered = false;
    int m_touchPriority = 0;
};

} // namespace engine
