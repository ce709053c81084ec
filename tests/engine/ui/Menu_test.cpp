/*
 * Sends touches through the director's dispatcher to a menu lying over a full-screen layer, and
 * checks which of the two gets them. The layer claims whatever reaches it, so its counters show
 * whether the menu let a touch pass, while the activation count shows whether an item was called.
 * The menu sits in a window node of its own, which lets tests hide or scale it without touching
 * the layer. Touch points are written in design coordinates and flipped to view coordinates, where
 * y runs downwards. The last two tests check layout and pictures on items of their own.
 */
#include "engine/ui/Menu.h"

#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/renderer/HeadlessStage.h"
#include "engine/ui/MenuItemSprite.h"

#include <gtest/gtest.h>

using engine::Director;
using engine::RefPtr;
using engine::Vec2;
using testing_support::kBlue;
using testing_support::kRed;

namespace {

// A full-screen layer at the usual priority 0 that claims every touch it is offered.
class RecordingLayer : public engine::Layer {
public:
    static RefPtr<RecordingLayer> create() {
        RefPtr<RecordingLayer> layer(new RecordingLayer());
        layer->init();
        layer->setTouchEnabled(true);
        return layer;
    }
    // Returning true claims the touch, which is why its release comes here too. A touch claimed by
    // the menu leaves both counters alone.
    bool touchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    void touchEnded(engine::Touch*) override { ++ended; }
    int began = 0;
    int ended = 0;
};

const engine::Color4B kGrey{128, 128, 128, 255};

// One 100 x 50 button centred at (200, 300): red normally, blue while pressed, grey when disabled.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.ready());
        scene = engine::Scene::create();
        below = RecordingLayer::create();
        scene->addChild(below);
        window = engine::Node::create();
        scene->addChild(window, 1);
        item = engine::MenuItemSprite::create(sprite(kRed), sprite(kBlue), sprite(kGrey),
                                              [this](engine::MenuItem* sender) {
                                                  ++activations;
                                                  lastSender = sender;
                                              });
        item->setPosition(Vec2(200, 300));
        menu = engine::Menu::create({item});
        window->addChild(menu);
        Director::getInstance()->runWithScene(scene);
        // One frame runs before the test body, so each test starts with the scene on stage and
        // already drawn.
        frame();
    }

    // The item takes its size from its picture, so 100 x 50 is also the area that reacts to
    // touches.
    RefPtr<engine::Node> sprite(engine::Color4B colour) {
        return engine::Sprite::createWithTexture(stage.solidTexture(100, 50, colour));
    }
    // Design points to view pixels on this 768 x 1024 stage.
    static Vec2 view(float x, float y) { return Vec2(x, 1024.0f - y); }
    engine::TouchDispatcher& touches() { return Director::getInstance()->getTouchDispatcher(); }
    void frame() { Director::getInstance()->mainLoop(1.0f / 60.0f); }
    // Pixel rows count from the top while design y counts from the bottom, hence the flip against
    // the stage height of 1024.
    engine::Color4B pixelAt(float x, float y) {
        return stage.renderer().readPixels().getPixel(static_cast<int>(x), static_cast<int>(1024.0f - y));
    }

    testing_support::HeadlessStage stage;
    RefPtr<engine::Scene> scene;
    RefPtr<RecordingLayer> below;
    RefPtr<engine::Node> window;
    RefPtr<engine::MenuItemSprite> item;
    RefPtr<engine::Menu> menu;
    int activations = 0;
    engine::MenuItem* lastSender = nullptr;
};

TEST_F(MenuTest, ClaimsATouchOnItsItemAndCallsItOnReleaseInside) {
    // The item covers (150..250) x (275..325), so this point and the one moved to below are both
    // inside. Pressing selects the item; the call waits for the release.
    touches().touchBegan(view(230, 310));
    EXPECT_EQ(below->began, 0);
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(activations, 0);
    touches().touchMoved(view(240, 315));
    touches().touchEnded(view(240, 315));
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(lastSender, item.get());
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(below->ended, 0);
}

TEST_F(MenuTest, PassesATouchBesideItsItemsToTheLayerBelow) {
    // x = 260 is 10 beyond the item's right edge, so the menu turns the touch down and the layer
    // gets both its start and its end.
    touches().touchBegan(view(260, 300));
    touches().touchEnded(view(260, 300));
    EXPECT_EQ(below->began, 1);
    EXPECT_EQ(below->ended, 1);
    EXPECT_EQ(activations, 0);
    EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTest, ShowsTheSelectedPictureOnlyWhilePressed) {
    frame();
    EXPECT_EQ(pixelAt(200, 300), kRed);
    touches().touchBegan(view(200, 300));
    // The change of picture shows in the next frame drawn, so each pixel check comes after a
    // frame.
    frame();
    EXPECT_EQ(pixelAt(200, 300), kBlue);
    touches().touchEnded(view(200, 300));
    frame();
    EXPECT_EQ(pixelAt(200, 300), kRed);
}

TEST_F(MenuTest, SlidingOffTheItemLetsItGoWithoutCallingIt) {
    touches().touchBegan(view(200, 300));
    // Leaving the item deselects it during the move, before the finger is lifted, so the release
    // finds nothing to call.
    touches().touchMoved(view(400, 600));
    EXPECT_FALSE(item->isSelected());
    touches().touchEnded(view(400, 600));
    EXPECT_EQ(activations, 0);
    // The menu owned that touch: the layer below never saw it.
    EXPECT_EQ(below->began, 0);
}

TEST_F(MenuTest, DisabledItemClaimsNothingAndShowsItsDisabledPicture) {
    item->setEnabled(false);
    touches().touchBegan(view(200, 300));
    touches().touchEnded(view(200, 300));
    EXPECT_EQ(below->began, 1);
    EXPECT_EQ(activations, 0);
    frame();
    EXPECT_EQ(pixelAt(200, 300), kGrey);
    // Calling the item directly is refused as well; being disabled does not depend on the menu
    // filtering touches.
    item->activate();
    EXPECT_EQ(activations, 0);
}

TEST_F(MenuTest, MenuInsideAHiddenWindowOrDisabledClaimsNothing) {
    window->setVisible(false);
    touches().touchBegan(view(200, 300));
    touches().touchEnded(view(200, 300));
    // The window is shown again before the menu is disabled, so each of the two touches is blocked
    // by one cause alone. The count of 2 below shows that both fell through to the layer.
    window->setVisible(true);
    menu->setEnabled(false);
    touches().touchBegan(view(200, 300));
    touches().touchEnded(view(200, 300));
    EXPECT_EQ(below->began, 2);
    EXPECT_EQ(activations, 0);
}

TEST_F(MenuTest, ItemTakenAwayWhilePressedIsNotCalled) {
    touches().touchBegan(view(200, 300));
    // The fixture still holds the item, so it stays alive. The missing call therefore comes from
    // the menu letting go of it, not from its destruction.
    item->removeFromParent();
    touches().touchEnded(view(200, 300));
    EXPECT_EQ(activations, 0);
}

TEST_F(MenuTest, HitTestFollowsTheScaledLayerAndTheTopmostItemWins) {
    // The screens scale their main layer; an item 100 x 50 at (200, 300) in a layer scaled by 0.5 about
    // the origin covers (75..125) x (137.5..162.5) on screen.
    window->setScale(0.5f);
    // With anchor and position at the origin, a layer point reaches the screen simply halved:
    // (200, 300) lands on (100, 150).
    window->setAnchorPoint(Vec2(0, 0));
    window->setPosition(Vec2(0, 0));
    // Adds 10 where the first item adds 1, so the sum tells which of the two was called. It covers
    // (160..260) in the layer and overlaps the first item except for that one's left 10 points.
    auto top = engine::MenuItemSprite::create(sprite(kBlue), nullptr,
                                              [this](engine::MenuItem*) { activations += 10; });
    top->setPosition(Vec2(210, 300));
    menu->addChild(top, 1);
    // In the layer this is (154, 300), inside the first item but left of the second.
    touches().touchBegan(view(77, 150));
    touches().touchEnded(view(77, 150));
    EXPECT_EQ(activations, 1);
    // In the layer this is (240, 300), inside both items; the one with the higher z order gets it,
    // and the sum goes from 1 to 11.
    touches().touchBegan(view(120, 150));
    touches().touchEnded(view(120, 150));
    EXPECT_EQ(activations, 11);
    // This is where the item would be without scaling. In the layer it is (400, 600), outside both
    // items, so the touch goes to the layer below.
    touches().touchBegan(view(200, 300));
    touches().touchEnded(view(200, 300));
    EXPECT_EQ(below->began, 1);
}

TEST(MenuLayout, AlignsItemsInAColumnAndARowAroundTheOrigin) {
    testing_support::HeadlessStage stage;
    auto a = engine::MenuItem::create(nullptr);
    auto b = engine::MenuItem::create(nullptr);
    a->setContentSize(engine::Size(40, 20));
    b->setContentSize(engine::Size(60, 10));
    // The scale counts in the layout: b takes 120 x 20, not 60 x 10.
    b->setScale(2.0f);
    auto menu = engine::Menu::create({a, b});
    menu->alignItemsVerticallyWithPadding(4.0f);
    // Column 20 + 4 + 20 tall: a's centre 12 above the origin, b's 12 below.
    EXPECT_EQ(a->getPosition(), Vec2(0, 12));
    EXPECT_EQ(b->getPosition(), Vec2(0, -12));
    menu->alignItemsHorizontallyWithPadding(10.0f);
    // Row 40 + 10 + 120 wide, starting at -85.
    EXPECT_EQ(a->getPosition(), Vec2(-65, 0));
    // a fills -85 to -45, the padding of 10 follows, and b fills -35 to 85, which puts its centre
    // at 25.
    EXPECT_EQ(b->getPosition(), Vec2(25, 0));
}

TEST(MenuItemSpriteImages, SwappingPicturesKeepsTheItemsOwnChildrenOnTop) {
    testing_support::HeadlessStage stage;
    auto item = engine::MenuItemSprite::create(
        engine::Sprite::createWithTexture(stage.solidTexture(80, 40, kRed)), nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    auto label = engine::Node::create();
    // Tag 0 and z order 0 are plain values a screen may use for its own children, so the item's
    // pictures must neither answer to that tag nor be drawn above it.
    item->addChild(label, 0, 0);
    auto replacement = engine::Sprite::createWithTexture(stage.solidTexture(90, 30, kBlue));
    // The item takes the new picture's size, 90 x 30 instead of 80 x 40, and the old picture is
    // removed: the two children left are the replacement and the label.
    item->setNormalImage(replacement);
    EXPECT_EQ(item->getContentSize(), engine::Size(90, 30));
    EXPECT_EQ(item->getChildByTag(0), label.get());
    EXPECT_EQ(item->getNormalImage(), replacement.get());
    EXPECT_LT(replacement->getZOrder(), label->getZOrder());
    EXPECT_EQ(item->getChildrenCount(), 2u);
    // The normal picture is required. Without it no item is made, while the selected and disabled
    // pictures may be null, as above.
    EXPECT_EQ(engine::MenuItemSprite::create(nullptr, nullptr, nullptr), nullptr);
}

} // namespace
