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

void TransitionScene::onEnter() {
    Scene::onEnter();
    // Nothing on either side may be touched while the scenes change places.
    Director::getInstance()->getTouchDispatcher().setDispatchEvents(false);
    if (m_outScene) {
        m_outScene->onExitTransitionDidStart();
    }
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
    if (m_state != State::Outgoing) {
        return;
    }
    m_state = State::Incoming;
    if (m_outScene) {
        RefPtr<Scene> outgoing = std::move(m_outScene);
        m_outScene.reset();
        outgoing->onExit();
        if (m_cleanupOutScene) {
            outgoing->cleanup();
        }
    }
    m_inScene->onEnter();
}

void TransitionScene::finish() {
    if (m_state == State::Finished) {
        return;
    }
    swapScenes();
    m_state = State::Finished;
    unscheduleUpdate();
    Director::getInstance()->getTouchDispatcher().setDispatchEvents(true);
    Director::getInstance()->replaceScene(m_inScene);
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getTouchDispatcher().setDispatchEvents(true);
    if (m_state == State::Finished) {
        return;
    }
    // Replaced before it ran its course: whichever scene is on stage leaves with it.
    if (m_outScene) {
        RefPtr<Scene> outgoing = std::move(m_outScene);
        m_outScene.reset();
        outgoing->onExit();
        if (m_cleanupOutScene) {
            outgoing->cleanup();
        }
    } else if (m_inScene && m_inScene->isRunning()) {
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
