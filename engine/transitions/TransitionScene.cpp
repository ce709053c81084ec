#include "engine/transitions/TransitionScene.h"

#include "engine/base/Director.h"
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

namespace engine {

namespace {

constexpr double kTimeEpsilon = 1e-5;

} // namespace

bool TransitionScene::initWithDuration(float duration, const RefPtr<Scene>& inScene) {
    if (!inScene || !Scene::init()) {
        return false;
    }
    m_duration = std::max(duration, 0.0f);
    m_inScene = inScene;
    return true;
}

void TransitionScene::setOutScene(const RefPtr<Scene>& outScene, bool cleanupOutScene) {
    m_outScene = outScene;
    m_cleanupOutScene = cleanupOutScene;
}

void TransitionScene::setInputEnabled(bool enabled) {
    Director* director = Director::getInstance();
    director->getTouchDispatcher().setDispatchEvents(enabled);
    director->getKeypadDispatcher().setDispatchEvents(enabled);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // Nothing on either side may be touched, nor hear the back key, while the scenes change places.
    setInputEnabled(false);
    if (m_outScene) {
        m_outScene->onExitTransitionDidStart();
    }
    // The incoming scene's timers and actions run from the start; it shows from the midpoint.
    m_inScene->onEnter();
    m_elapsed = 0.0f;
    m_state = State::Outgoing;
    progress(0.0f);
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (m_state == State::Finished) {
        return;
    }
    m_elapsed += dt;
    // Frame times add up with rounding: a second of 1/60 s frames must end on the sixtieth frame.
    double fraction = 1.0;
    if (m_duration > 0.0f && m_elapsed < m_duration - kTimeEpsilon) {
        fraction = m_elapsed / m_duration;
    }
    if (m_state == State::Outgoing && m_elapsed >= m_duration * 0.5 - kTimeEpsilon) {
        swapScenes();
    }
    progress(static_cast<float>(fraction));
    if (fraction >= 1.0) {
        finish();
    }
}

void TransitionScene::swapScenes() {
    if (m_state == State::Outgoing) {
        m_state = State::Incoming;
    }
}

void TransitionScene::releaseOutScene() {
    if (!m_outScene) {
        return;
    }
    RefPtr<Scene> outgoing = std::move(m_outScene);
    m_outScene.reset();
    outgoing->onExit();
    if (m_cleanupOutScene) {
        outgoing->cleanup();
    }
}

void TransitionScene::finish() {
    if (m_state == State::Finished) {
        return;
    }
    swapScenes();
    m_state = State::Finished;
    unscheduleUpdate();
    releaseOutScene();
    // Input comes back when the director puts the incoming scene in the transition's place (onExit).
    Director::getInstance()->replaceScene(m_inScene);
}

void TransitionScene::onExit() {
    Scene::onExit();
    setInputEnabled(true);
    if (m_state == State::Finished) {
        return;
    }
    // Replaced before it ran its course: both scenes leave with it.
    releaseOutScene();
    if (m_inScene && m_inScene->isRunning()) {
        m_inScene->onExitTransitionDidStart();
        m_inScene->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (m_state != State::Finished && m_inScene) {
        m_inScene->cleanup();
    }
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentTransform,
                            uint8_t parentOpacity) {
    if (m_state == State::Outgoing) {
        if (m_outScene) {
            m_outScene->visit(renderer, parentTransform, parentOpacity);
        }
    } else if (m_inScene) {
        m_inScene->visit(renderer, parentTransform, parentOpacity);
    }
    Scene::visit(renderer, parentTransform, parentOpacity);
}

} // namespace engine
