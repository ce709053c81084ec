/*
 * Keeps what a layer asks for apart from what it has with the director's dispatchers. The setters
 * record the wish and act on it at once only while the layer is running; onEnter() turns the
 * wishes into registrations and onExit() withdraws them, so a layer off stage takes no input. A
 * flag for touches and one for the keypad record what is registered, so repeated register or
 * unregister calls do nothing.
 */
#include "engine/2d/Layer.h"

#include "engine/base/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

RefPtr<Layer> Layer::create() {
    RefPtr<Layer> layer(new Layer());
    return layer->init() ? layer : nullptr;
}

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    // The position then places the lower-left corner, while the centred anchor remains the pivot
    // for scaling and rotation.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (m_touchEnabled == enabled) {
        return;
    }
    m_touchEnabled = enabled;
    if (m_running) {
        if (enabled) {
            registerTouches();
        } else {
            unregisterTouches();
        }
    }
}

void Layer::setTouchPriority(int priority) {
    if (m_touchPriority == priority) {
        return;
    }
    m_touchPriority = priority;
    if (m_touchRegistered) {
        Director::getInstance()->getTouchDispatcher().setPriority(this, priority);
    }
}

void Layer::setSwallowsTouches(bool swallows) {
    if (m_swallowsTouches == swallows) {
        return;
    }
    m_swallowsTouches = swallows;
    // The flag reaches the dispatcher only through registerTouches(), so a registered layer is
    // taken out and added again.
    if (m_touchRegistered) {
        unregisterTouches();
        registerTouches();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (m_keypadEnabled == enabled) {
        return;
    }
    m_keypadEnabled = enabled;
    if (m_running) {
        if (enabled) {
            registerKeypad();
        } else {
            unregisterKeypad();
        }
    }
}

bool Layer::touchBegan(Touch*) {
    // A layer that enables touches without overriding this claims nothing.
    return false;
}

void Layer::onEnter() {
    // Registration comes before Node::onEnter() because that call enters the children: this layer
    // is added to the dispatchers ahead of any child layer.
    if (m_touchEnabled) {
        registerTouches();
    }
    if (m_keypadEnabled) {
        registerKeypad();
    }
    Node::onEnter();
}

void Layer::onExit() {
    unregisterTouches();
    unregisterKeypad();
    Node::onExit();
}

void Layer::registerTouches() {
    if (m_touchRegistered) {
        return;
    }
    Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, m_touchPriority,
                                                                      m_swallowsTouches);
    m_touchRegistered = true;
}

void Layer::unregisterTouches() {
    if (!m_touchRegistered) {
        return;
    }
    Director::getInstance()->getTouchDispatcher().removeDelegate(this);
    m_touchRegistered = false;
}

void Layer::registerKeypad() {
    if (m_keypadRegistered) {
        return;
    }
    Director::getInstance()->getKeypadDispatcher().addDelegate(this);
    m_keypadRegistered = true;
}

void Layer::unregisterKeypad() {
    if (!m_keypadRegistered) {
        return;
    }
    Director::getInstance()->getKeypadDispatcher().removeDelegate(this);
    m_keypadRegistered = false;
}

} // namespace engine
