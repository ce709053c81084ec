/*
 * Turns a shot into a press, a held drag and a release on the touch dispatcher, then steps the
 * director at a fixed frame time and polls the ball, the marbles and the launch count until one of
 * the outcomes is reached. play() ties the parts together: wait until ready, aim, hold, release,
 * watch. Nothing advances between calls, so the frame counts depend only on the steps asked for
 * here.
 */
#include "gameplay/PlayFieldDriver.h"

#include "engine/base/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "gameplay/GameplayLayer.h"
#include "gameplay/elements/BolitaAbstracta.h"
#include "gameplay/elements/Tirito.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
}

void PlayFieldDriver::step(int frames) {
    Director* director = Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        director->mainLoop(kFrame);
        ++m_frames;
    }
}

// Full opacity is required as well as the ready state, so a ball still fading in does not count. A
// field with no marbles passes the second test.
bool PlayFieldDriver::settled() const {
    const Tirito* ball = m_layer->getTirito();
    if (ball->getEstado() != Tirito::estadoListo || ball->getSprite()->getOpacity() != 255) {
        return false;
    }
    const auto& marbles = m_layer->getBolitas();
    return std::none_of(marbles.begin(), marbles.end(), [](const auto& marble) {
        return marble->getEstado() == BolitaAbstracta::estadoMoviendose;
    });
}

bool PlayFieldDriver::returning() const {
    if (m_layer->getTirito()->getEstado() != Tirito::estadoApareciendo) {
        return false;
    }
    const auto& marbles = m_layer->getBolitas();
    return std::none_of(marbles.begin(), marbles.end(), [](const auto& marble) {
        return marble->getEstado() == BolitaAbstracta::estadoMoviendose;
    });
}

// Tests before each step, so a ball that is already ready costs no frames, and once more after the
// last one. A limit of 0 only asks.
bool PlayFieldDriver::waitUntilReady(int limit) {
    for (int i = 0; i < limit; ++i) {
        if (settled()) {
            return true;
        }
        step();
    }
    return settled();
}

Vec2 PlayFieldDriver::dragPoint(const Shot& shot, float dragScale) const {
    // The aiming step reads the drag's power as (distance - f/2) / ((g - f)/2), with f the ball's smallest
    // aura and g its largest; the ball flies against the drag.
    const Tirito* ball = m_layer->getTirito();
    float f = Tirito::auraMinima * ball->getSprite()->getContentSize().width;
    float g = Tirito::auraMaxima * ball->getAura()->getContentSize().width;
    // With f = 40 and g = 200, power 0.5 gives 20 + 0.5 * 160 / 2 = 60 points, and at 90 degrees
    // the drag ends 60 points below the start. Power is clamped before dragScale applies, so the
    // scale can still take the drag past full size or below the least.
    float distance = (f / 2.0f + std::clamp(shot.power, 0.0f, 1.0f) * (g - f) / 2.0f) * dragScale;
    float a = shot.angle * kRadiansPerDegree;
    return ball->getPosicionInicial() - Vec2(std::cos(a), std::sin(a)) * distance;
}

Vec2 PlayFieldDriver::toView(const Vec2& layerPoint) const {
    return Director::getInstance()->convertToUI(m_layer->convertToWorldSpace(layerPoint));
}

int PlayFieldDriver::holdUntilOnLine() {
    const Tirito* ball = m_layer->getTirito();
    auto sway = [ball] { return ball->getIndicador()->getRotation() - ball->getLineaGuia()->getRotation(); };
    // The aura and the arrow take the drag in the ball's own step.
    step();
    int held = 1;
    float before = sway();
    while (before != 0.0f && held < kLineWaitLimit) {
        step();
        ++held;
        float now = sway();
        // A sign change means the arrow passed the line between two frames. Differences of 3, 1
        // and -2 degrees return 3 frames held, the first frame past the line. An arrow already on
        // the line returns 1, and one that does not cross is let go at kLineWaitLimit.
        if (now == 0.0f || (now < 0.0f) != (before < 0.0f)) {
            break;
        }
        before = now;
    }
    return held;
}

PlayFieldDriver::Outcome PlayFieldDriver::play(const Shot& shot) {
    return play(shot, Touch{});
}

PlayFieldDriver::Outcome PlayFieldDriver::play(const Shot& shot, const Touch& touch) {
    m_loss = Loss::None;
    m_hold = 0;
    if (!waitUntilReady()) {
        return Outcome::TimedOut;
    }
    step(std::max(touch.pressDelay, 0));
    Tirito* ball = m_layer->getTirito();
    TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
    Vec2 drag = dragPoint(shot, touch.dragScale);
    touches.touchBegan(toView(ball->getSprite()->getPosition()));
    touches.touchMoved(toView(drag));
    if (touch.releaseOnLine) {
        m_hold = holdUntilOnLine() + std::max(touch.lateFrames, 0);
        step(std::max(touch.lateFrames, 0));
    } else {
        // The aura takes the drag's power in the ball's own step; the arrow sways while the drag is held.
        m_hold = std::max(shot.frames, 1);
        step(m_hold);
    }
    // The point is converted again so the release matches the same layer point even if the layer
    // moved during the hold.
    touches.touchEnded(toView(drag));
    if (ball->getEstado() != Tirito::estadoVolando) {
        return Outcome::TimedOut;
    }

    bool intoRing = false;
    for (int i = 0; i < kFrameLimit; ++i) {
        step();
        // The attempt starts again a while after the ball collapses into a ring.
        intoRing = intoRing || ball->getEstado() == Tirito::estadoColapsando;
        if (ball->getEstado() == Tirito::estadoHaciaSol) {
            return Outcome::Won;
        }
        // Only a lost attempt starts the count of launches again.
        if (m_layer->getLanzamientos() == 0) {
            m_loss = intoRing ? Loss::Ring : Loss::Hole;
            return waitUntilReady() ? Outcome::Lost : Outcome::TimedOut;
        }
        if (!m_layer->getJuegoTerminado() && (settled() || (touch.quickReturn && returning()))) {
            return Outcome::Ready;
        }
    }
    return Outcome::TimedOut;
}

int PlayFieldDriver::marblesLeft() const {
    const auto& marbles = m_layer->getBolitas();
    // A marble still rolling counts as left until its state becomes estadoTerminada.
    return static_cast<int>(std::count_if(marbles.begin(), marbles.end(), [](const auto& marble) {
        return marble->getEstado() != BolitaAbstracta::estadoTerminada;
    }));
}

int PlayFieldDriver::finalScore() const {
    return m_layer->getScore() + m_layer->getScoreLaunches();
}
