/*
 * Chooses, from the window's shape, the box that screens are laid out in, and derives the scales,
 * offsets and rectangles that fit it to the visible region. The results are static and shared:
 * lazyInit picks the box on first use, and the accessors go through it before they read anything.
 * fitBox computes the rest from that box and the visible size. A resize while a screen is running
 * goes through frameResized, which refits the same box; the shape is chosen again only in
 * sceneBuilt, when the frame differs from the one last laid out for.
 */
#include "kestrova/ScaleHelper.h"

#include "engine/2d/Node.h"
#include "engine/base/Director.h"
#include "kestrova/DesignRect.h"
#include "kestrova/RectPoints.h"
#include "kestrova/VisibleRect.h"

#include <algorithm>

namespace Kestrova {

// Zero here means nothing has been laid out yet: lazyInit, frameResized and sceneBuilt all test
// for it.
float ScaleHelper::_scaleFactor = 0.0f;
float ScaleHelper::_scaleFactorInv = 0.0f;
float ScaleHelper::_XoriginDiff = 0.0f;
float ScaleHelper::_YoriginDiff = 0.0f;
engine::Rect ScaleHelper::_innerBox;
engine::Rect ScaleHelper::_outterBox;
engine::Rect ScaleHelper::_visibleOutterBox;
engine::Rect ScaleHelper::_windowBox;
// The frame size the current box was chosen for. frameResized leaves it alone when it only refits,
// which is how sceneBuilt later notices that the shape is out of date.
engine::Size ScaleHelper::_laidOutFrame;

namespace {

// A box of `size` centred on the design area.
engine::Rect centred(const engine::Size& size) {
    // The origin goes negative on an axis where the box is larger than the design: 768 x 1365.33
    // starts at (0, -170.67), so its centre stays at (384, 512).
    return engine::Rect((size.width - DesignRect::getWidth()) * -0.5f,
                        (size.height - DesignRect::getHeight()) * -0.5f, size.width, size.height);
}

} // namespace

void ScaleHelper::lazyInit() {
    if (_scaleFactor != 0.0f && _scaleFactorInv != 0.0f) {
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    // Installed again after a reset of the director's listener is harmless: it only compares frames.
    director->setSceneBuildListener(&ScaleHelper::sceneBuilt);
    _laidOutFrame = director->getFrameSize();

    // The box the screens are laid out in: the window's own shape, kept between 9:16 and 3:4. Every such
    // box is the design width wide; its height is what the shape gives that width.
    const float visibleW = VisibleRect::getWidth();
    const float visibleH = VisibleRect::getHeight();
    // A height of zero takes the widest shape instead of dividing by it. A 2048 x 1024 region
    // gives 2, clamped to 0.75, so the box is 768 x 1024; 1080 x 1920 gives 0.5625 and a box about
    // 1365.33 high.
    float aspect = visibleH > 0.0f ? visibleW / visibleH : kWidestAspect;
    aspect = std::clamp(aspect, kNarrowestAspect, kWidestAspect);
    const float designW = DesignRect::getWidth();
    _visibleOutterBox = centred(engine::Size(designW, designW / aspect));
    // Has to come after the box is set, since fitBox divides by its size.
    fitBox();
}

void ScaleHelper::fitBox() {
    const float designW = DesignRect::getWidth();
    const float designH = DesignRect::getHeight();
    const float visibleW = VisibleRect::getWidth();
    const float visibleH = VisibleRect::getHeight();
    const engine::Size box = _visibleOutterBox.size;

    // The largest scale that keeps the whole box inside the visible region; for a box chosen for this very
    // window that is min(visible width / W, visible height / H).
    const float rx = visibleW / box.width;
    const float ry = visibleH / box.height;
    // The smaller ratio wins, so the box touches the region on one axis and leaves room on the
    // other. For 2048 x 1024 visible and a 768 x 1024 box, rx is 2.67 and ry is 1: the factor is 1
    // and the window box is 2048 wide, starting at x = -640.
    _scaleFactor = ry < rx ? ry : rx;
    _scaleFactorInv = 1.0f / _scaleFactor;

    _XoriginDiff = (visibleW - designW) * 0.5f;
    _YoriginDiff = (visibleH - designH) * 0.5f;

    _innerBox = engine::Rect(0.0f, 0.0f, _scaleFactor * designW, _scaleFactor * designH);
    _outterBox = centred(engine::Size(_scaleFactorInv * designW, _scaleFactorInv * designH));
    _windowBox = centred(engine::Size(_scaleFactorInv * visibleW, _scaleFactorInv * visibleH));
}

// Keeps the box of the running screen, so positions already taken from it still hold, and changes
// only the scale and what follows from it. The visible rectangle is reset first because fitBox
// reads it.
void ScaleHelper::frameResized() {
    VisibleRect::resetForTesting();
    if (_scaleFactor == 0.0f || _visibleOutterBox.size.width <= 0.0f) {
        lazyInit();
        return;
    }
    fitBox();
}

void ScaleHelper::sceneBuilt() {
    if (_scaleFactor == 0.0f) {
        return;
    }
    if (!(engine::Director::getInstance()->getFrameSize() == _laidOutFrame)) {
        VisibleRect::resetForTesting();
        // Clearing this one factor is enough to reopen lazyInit, which returns early only when
        // both are non-zero.
        _scaleFactor = 0.0f;
        lazyInit();
    }
}

void ScaleHelper::fitLayer(engine::Node* layer) {
    if (!layer) {
        return;
    }
    layer->setScale(visibleToDesignScaleFactor());
    // The handler captures nothing and asks for the factor when it runs, so the refit for the new
    // frame must come before it.
    layer->setFrameResizeHandler([](engine::Node& node) { node.setScale(visibleToDesignScaleFactor()); });
}

void ScaleHelper::spanOuterBox(engine::Node* cover) {
    if (!cover) {
        return;
    }
    auto span = [](engine::Node& node) {
        const engine::Rect box = outterBox();
        node.setContentSize(box.size);
        node.setPosition(box.origin);
    };
    span(*cover);
    cover->setFrameResizeHandler(span);
}

// The next accessor lays everything out afresh. VisibleRect and the director's listener are not
// touched here.
void ScaleHelper::resetForTesting() {
    _scaleFactor = 0.0f;
    _scaleFactorInv = 0.0f;
    _XoriginDiff = 0.0f;
    _YoriginDiff = 0.0f;
    _innerBox = engine::Rect();
    _outterBox = engine::Rect();
    _visibleOutterBox = engine::Rect();
    _windowBox = engine::Rect();
    _laidOutFrame = engine::Size();
}

float ScaleHelper::visibleToDesignScaleFactor() {
    lazyInit();
    return _scaleFactor;
}

float ScaleHelper::innerToOutterScaleFactor() {
    lazyInit();
    return _scaleFactor;
}

float ScaleHelper::DesignToVisibleScaleFactor() {
    lazyInit();
    return _scaleFactorInv;
}

float ScaleHelper::outterToInnerScaleFactor() {
    lazyInit();
    return _scaleFactorInv;
}

engine::Vec2 ScaleHelper::toDesign(const engine::Vec2& p) {
    lazyInit();
    return p * _scaleFactor + engine::Vec2(_XoriginDiff, _YoriginDiff) * _scaleFactor;
}

engine::Vec2 ScaleHelper::toVisible(const engine::Vec2& p) {
    lazyInit();
    return p * _scaleFactorInv + engine::Vec2(_XoriginDiff, _YoriginDiff) * _scaleFactorInv;
}

engine::Vec2 ScaleHelper::touchLocationToInner(const engine::Vec2& p) {
    lazyInit();
    const engine::Vec2 l = RectPoints::left(_windowBox);
    const engine::Vec2 r = RectPoints::right(_windowBox);
    const engine::Vec2 b = RectPoints::bottom(_windowBox);
    const engine::Vec2 t = RectPoints::top(_windowBox);
    const float dx = _XoriginDiff;
    const float dy = _YoriginDiff;
    const float visibleW = VisibleRect::getWidth();
    const float visibleH = VisibleRect::getHeight();
    // The visible region (which starts at -dx, -dy) maps linearly onto the window box.
    const float x = l.x + (r.x - l.x) * (p.x + dx) / ((visibleW - dx) + dx);
    const float y = b.y + (t.y - b.y) * (p.y + dy) / ((visibleH - dy) + dy);
    return {x, y};
}

engine::Rect ScaleHelper::innerBox() {
    lazyInit();
    return _innerBox;
}

engine::Rect ScaleHelper::windowBox() {
    lazyInit();
    return _windowBox;
}

engine::Vec2 ScaleHelper::windowboxLeft() {
    return RectPoints::left(windowBox());
}
engine::Vec2 ScaleHelper::windowboxRight() {
    return RectPoints::right(windowBox());
}
engine::Vec2 ScaleHelper::windowboxTop() {
    return RectPoints::top(windowBox());
}
engine::Vec2 ScaleHelper::windowboxBottom() {
    return RectPoints::bottom(windowBox());
}

engine::Rect ScaleHelper::outterBox() {
    lazyInit();
    return _outterBox;
}
engine::Vec2 ScaleHelper::outterboxLeft() {
    return RectPoints::left(outterBox());
}
engine::Vec2 ScaleHelper::outterboxRight() {
    return RectPoints::right(outterBox());
}
engine::Vec2 ScaleHelper::outterboxTop() {
    return RectPoints::top(outterBox());
}
engine::Vec2 ScaleHelper::outterboxBottom() {
    return RectPoints::bottom(outterBox());
}
engine::Vec2 ScaleHelper::outterboxCenter() {
    return RectPoints::center(outterBox());
}
engine::Vec2 ScaleHelper::outterboxLeftTop() {
    return RectPoints::leftTop(outterBox());
}
engine::Vec2 ScaleHelper::outterboxRightTop() {
    return RectPoints::rightTop(outterBox());
}
engine::Vec2 ScaleHelper::outterboxLeftBottom() {
    return RectPoints::leftBottom(outterBox());
}
engine::Vec2 ScaleHelper::outterboxRightBottom() {
    return RectPoints::rightBottom(outterBox());
}

// Unlike the outer and window boxes, this one is not recomputed by fitBox, so it and its points
// stay the same through a resize of a running screen.
engine::Rect ScaleHelper::visibleOutterBox() {
    lazyInit();
    return _visibleOutterBox;
}
engine::Vec2 ScaleHelper::visibleOutterboxLeft() {
    return RectPoints::left(visibleOutterBox());
}
engine::Vec2 ScaleHelper::visibleOutterboxRight() {
    return RectPoints::right(visibleOutterBox());
}
engine::Vec2 ScaleHelper::visibleOutterboxTop() {
    return RectPoints::top(visibleOutterBox());
}
engine::Vec2 ScaleHelper::visibleOutterboxBottom() {
    return RectPoints::bottom(visibleOutterBox());
}
engine::Vec2 ScaleHelper::visibleOutterboxCenter() {
    return RectPoints::center(visibleOutterBox());
}
engine::Vec2 ScaleHelper::visibleOutterboxLeftTop() {
    return RectPoints::leftTop(visibleOutterBox());
}
engine::Vec2 ScaleHelper::visibleOutterboxRightTop() {
    return RectPoints::rightTop(visibleOutterBox());
}
engine::Vec2 ScaleHelper::visibleOutterboxLeftBottom() {
    return RectPoints::leftBottom(visibleOutterBox());
}
engine::Vec2 ScaleHelper::visibleOutterboxRightBottom() {
    return RectPoints::rightBottom(visibleOutterBox());
}

} // namespace Kestrova
