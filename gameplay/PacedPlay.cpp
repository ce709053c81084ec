/*
 * Advances the game in drawn frames, with the pacer deciding how many steps each one takes, and
 * sends touches between them. All stepping goes through frame(), which shoot() also calls to hold
 * a drag, so the counters cover held frames too. The drag point comes from a temporary
 * PlayFieldDriver, which keeps both classes aiming alike.
 */
#include "gameplay/PacedPlay.h"

#include "engine/base/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "gameplay/GameplayLayer.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/elements/BolitaAbstracta.h"
#include "gameplay/elements/Tirito.h"

#include <algorithm>

using namespace engine;

void PacedPlay::frame() {
    Director* director = Director::getInstance();
    m_pacer.beginFrame(1, director->getStepRate());
    int steps = 0;
    // The rate is read again before each step, because a step can change it and so alter how many
    // more belong to this drawn frame.
    while (m_pacer.another(director->getStepRate())) {
        director->mainLoop(PlayFieldDriver::kFrame);
        ++steps;
    }
    m_steps += steps;
    m_most = std::max(m_most, steps);
    ++m_drawn;
    const auto& marbles = m_layer->getBolitas();
    m_hit = m_hit || std::any_of(marbles.begin(), marbles.end(), [](const auto& marble) {
                return marble->getEstado() == BolitaAbstracta::estadoMoviendose;
            });
}

bool PacedPlay::takesPress() const {
    const Tirito* ball = m_layer->getTirito();
    return ball->getEstado() == Tirito::estadoListo && ball->getSprite()->getOpacity() == 255 &&
           !m_layer->getJuegoTerminado() && overlay() == GameplayLayer::overlayHud;
}

bool PacedPlay::settled() const {
    const auto& marbles = m_layer->getBolitas();
    return takesPress() && std::none_of(marbles.begin(), marbles.end(), [](const auto& marble) {
               return marble->getEstado() == BolitaAbstracta::estadoMoviendose;
           });
}

// A layer whose parent is not a GameplayScene counts as showing the HUD, so takesPress() is not
// blocked there.
unsigned PacedPlay::overlay() const {
    auto* scene = dynamic_cast<GameplayScene*>(m_layer->getParent());
    return scene ? scene->currentLayer() : GameplayLayer::overlayHud;
}

Vec2 PacedPlay::toView(const Vec2& layerPoint) const {
    return Director::getInstance()->convertToUI(m_layer->convertToWorldSpace(layerPoint));
}

// Does not wait for the ball, so call it once takesPress() holds. A hold below 1 still draws one
// frame between drag and release.
bool PacedPlay::shoot(const PlayFieldDriver::Shot& shot) {
    TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
    const Vec2 drag = toView(PlayFieldDriver(m_layer).dragPoint(shot));
    touches.touchBegan(toView(m_layer->getTirito()->getSprite()->getPosition()));
    touches.touchMoved(drag);
    for (int i = 0; i < std::max(shot.frames, 1); ++i) {
        frame();
    }
    touches.touchEnded(drag);
    return m_layer->getTirito()->getEstado() == Tirito::estadoVolando;
}

void PacedPlay::tap(const Vec2& layerPoint) {
    TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
    touches.touchBegan(toView(layerPoint));
    touches.touchEnded(toView(layerPoint));
}
