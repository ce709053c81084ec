/*
 * Derives one scale factor and three boxes from the design and visible sizes, stores them in
 * statics on first use and answers later calls from there. The box points go through the box
 * getters and the conversions call lazyInit themselves, so callers only need a non-zero visible
 * size by the first call. touchLocationToInner combines the visible outer box with the origin
 * differences to map a touch into the scaled layer.
 */
#include "kestrova/ScaleHelper.h"

#include "kestrova/DesignRect.h"
#include "kestrova/RectPoints.h"
#include "kestrova/VisibleRect.h"

namespace Kestrova {

float ScaleHelper::_scaleFactor = 0.0f;
float ScaleHelper::_scaleFactorInv = 0.0f;
float ScaleHelper::_XoriginDiff = 0.0f;
float ScaleHelper::_YoriginDiff = 0.0f;
engine::Rect ScaleHelper::_innerBox;
engine::Rect ScaleHelper::_outterBox;
engine::Rect ScaleHelper::_visibleOutterBox;

void ScaleHelper::lazyInit() {
    // A zero factor marks the values as not computed yet, which is how resetForTesting forces a
    // new computation.
    if (_scaleFactor != 0.0f && _scaleFactorInv != 0.0f) {
        return;
    }
    const float designW = DesignRect::getWidth();
    const float designH = DesignRect::getHeight();
    const float visibleW = VisibleRect::getWidth();
    const float visibleH = VisibleRect::getHeight();

    float rx = visibleW / designW;
    float ry = visibleH / designH;
    // The smaller ratio lets the whole design fit. For a visible 576 x 1024 the ratios are 0.75
    // and 1, so the factor is 0.75 and its inverse 1.333.
    _scaleFactor = ry < rx ? ry : rx;
    _scaleFactorInv = 1.0f / _scaleFactor;

    // Half the size difference, negative on the cropped axis: (576 - 768) / 2 = -96, so the
    // visible region starts at x = 96.
    _XoriginDiff = (visibleW - designW) * 0.5f;
    _YoriginDiff = (visibleH - designH) * 0.5f;

    _innerBox = engine::Rect(0.0f, 0.0f, _scaleFactor * designW, _scaleFactor * designH);

    const float outerW = _scaleFactorInv * designW;
    const float outerH = _scaleFactorInv * designH;
    // Centred on the design centre: at 0.75 the box is 1024 x 1365.33 with its origin at (-128,
    // -170.67), and scaling it about that centre gives back 768 x 1024.
    _outterBox = engine::Rect((outerW - designW) * -0.5f, (outerH - designH) * -0.5f, outerW, outerH);

    // The visible part of the outer box keeps the design extent on the cropped axis: a screen narrower
    // than 3:4 shows the full design width, a wider one the full design height.
    rx = visibleW / designW;
    ry = visibleH / designH;
    engine::Size visibleOuter;
    // A visible 576 x 1024 gives 768 x 1365.33 here, and 768 x 768 gives 1024 x 1024. Equal ratios
    // take the second branch; at a factor of 1 both branches give the design size.
    if (rx < ry) {
        visibleOuter = engine::Size(_scaleFactorInv * designW * _scaleFactor, _scaleFactorInv * designH);
    } else {
        visibleOuter = engine::Size(_scaleFactorInv * designW, _scaleFactorInv * designH * _scaleFactor);
    }
    _visibleOutterBox =
        engine::Rect((visibleOuter.width - designW) * -0.5f, (visibleOuter.height - designH) * -0.5f,
                     visibleOuter.width, visibleOuter.height);
}

// VisibleRect keeps its own copy, so a test that changes the screen must reset that as well, or
// lazyInit computes the old values again.
void ScaleHelper::resetForTesting() {
    _scaleFactor = 0.0f;
    _scaleFactorInv = 0.0f;
    _XoriginDiff = 0.0f;
    _YoriginDiff = 0.0f;
    _innerBox = engine::Rect();
    _outterBox = engine::Rect();
    _visibleOutterBox = engine::Rect();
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

// Shifts by the origin differences, then scales: for a visible 576 x 1024, (672, 0) becomes ((672
// - 96) x 0.75, 0) = (432, 0).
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
    const engine::Vec2 l = visibleOutterboxLeft();
    const engine::Vec2 r = visibleOutterboxRight();
    const engine::Vec2 b = visibleOutterboxBottom();
    const engine::Vec2 t = visibleOutterboxTop();
    const float dx = _XoriginDiff;
    const float dy = _YoriginDiff;
    const float visibleW = VisibleRect::getWidth();
    const float visibleH = VisibleRect::getHeight();
    // The visible region (which starts at -dx, -dy) maps linearly onto the visible outer box.
    const float x = l.x + (r.x - l.x) * (p.x + dx) / ((visibleW - dx) + dx);
    // Each divisor comes to the full visible extent. For a visible 576 x 1024, x from 96 to 672
    // covers 0 to 768, and y from 0 to 1024 covers -170.67 to 1194.67.
    const float y = b.y + (t.y - b.y) * (p.y + dy) / ((visibleH - dy) + dy);
    return {x, y};
}

// This box starts at (0, 0), unlike the two outer boxes, which are centred on the design.
engine::Rect ScaleHelper::innerBox() {
    lazyInit();
    return _innerBox;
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
