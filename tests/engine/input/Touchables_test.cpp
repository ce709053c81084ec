/*
 * Checks the list of touchable things on the running screen: their names, their rectangles in
 * window units, and whether a touch would reach them or what blocks it. The fixture builds one
 * screen on which each item stands for a different answer, such as reachable, disabled, hidden or
 * covered. The tests change one condition at a time and read the list afresh, since each call
 * describes the screen at that moment. The last test follows the list through a scene transition.
 */
#include "engine/input/Touchables.h"

#include "engine/2d/Layer.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/transitions/TransitionFade.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

#include <gtest/gtest.h>

#include <map>

using engine::Director;
using engine::RefPtr;
using engine::Touchables;
using engine::TouchableState;

namespace {

// The callback does nothing because no button is pressed here. The name matters: it is what the
// tests look the item up by.
RefPtr<engine::MenuItem> item(const char* name, float x, float y) {
    RefPtr<engine::MenuItem> button = engine::MenuItem::create([](engine::MenuItem*) {});
    button->setName(name);
    button->setContentSize(engine::Size(100.0f, 50.0f));
    button->setPosition(x, y);
    return button;
}

// A screen with a menu, a picture its layer hit-tests, one nobody takes touches for, and a dimmer that
// covers what is drawn before it once shown.
class TouchablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director* director = Director::getInstance();
        director->reset();
        // The frame is exactly half the design size in both directions, so each design length is
        // halved in the window and nothing is cropped.
        director->setFrameSize(engine::Size(384.0f, 512.0f));
        director->setDesignResolutionSize(768.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);

        m_scene = engine::Scene::create();
        RefPtr<engine::Layer> layer = engine::Layer::create();
        // Touches for the ball go through this layer. Without it enabled, the ball would be in the
        // same position as "loose" below.
        layer->setTouchEnabled(true);
        m_scene->addChild(layer);
        m_menu =
            engine::Menu::create({item("play", 200, 900), item("off", 200, 800), item("hidden", 200, 700)});
        m_menu->setPosition(0, 0);
        // "off" is made both half transparent and disabled, and "hidden" invisible, so that each
        // reported property can be told apart.
        m_menu->getChildByName("off")->setOpacity(128);
        static_cast<engine::MenuItem*>(m_menu->getChildByName("off"))->setEnabled(false);
        m_menu->getChildByName("hidden")->setVisible(false);
        layer->addChild(m_menu, 1);

        RefPtr<engine::Node> ball = engine::Node::create();
        ball->setName("ball");
        ball->setTouchable(true);
        ball->setContentSize(engine::Size(40.0f, 40.0f));
        ball->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        ball->setPosition(384, 512);
        layer->addChild(ball, 0);

        RefPtr<engine::Node> loose = engine::Node::create();
        loose->setName("loose");
        loose->setTouchable(true);
        // Added to the scene directly, with no touch-enabled layer among its ancestors, which is
        // the reason the list must give for it being unreachable.
        m_scene->addChild(loose);

        m_dimmer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 150));
        m_dimmer->setName("dimmer");
        m_dimmer->setTouchBlocker(true);
        // Starts hidden so that the first test sees an uncovered screen; the covering test shows
        // it.
        m_dimmer->setVisible(false);
        // Above the ball, below the menu.
        layer->addChild(m_dimmer, 0);
        RefPtr<engine::MenuItem> close = item("window.close", 600, 100);
        // The close button is a child of the dimmer, so it is drawn over it and shares its
        // visibility.
        m_dimmer->addChild(engine::Menu::create({close}));

        director->runWithScene(m_scene);
    }
    void TearDown() override { Director::getInstance()->reset(); }

    // Indexes the list by name. Names must be unique on the screen, as a later duplicate would
    // replace an earlier one, and looking up an absent name yields a default state instead of an
    // error.
    static std::map<std::string, TouchableState> byName() {
        std::map<std::string, TouchableState> found;
        for (TouchableState& state : Touchables::ofRunningScreen()) {
            found[state.name] = state;
        }
        return found;
    }

    RefPtr<engine::Scene> m_scene;
    RefPtr<engine::Menu> m_menu;
    RefPtr<engine::LayerColor> m_dimmer;
};

TEST_F(TouchablesTest, ListsNamesWindowRectanglesAndWhatAPlayerSees) {
    std::vector<TouchableState> list = Touchables::ofRunningScreen();
    std::vector<std::string> names;
    for (const TouchableState& state : list) {
        names.push_back(state.name);
    }
    // In drawing order: the layer's children by z, the dimmer's window among them, then the scene's.
    EXPECT_EQ(names, (std::vector<std::string>{"ball", "window.close", "play", "off", "hidden", "loose"}));

    std::map<std::string, TouchableState> found = byName();
    // Half the design size: the 100 x 50 button centred at (200, 900) spans 75..125 across and, from the
    // top, (1024 - 925) / 2 = 49.5 down.
    const engine::Rect& play = found["play"].window;
    // Across, the button's left edge lies at 200 - 50 = 150 in design units, or 75 in the window.
    // Its size halves from 100 x 50 to 50 x 25.
    EXPECT_FLOAT_EQ(play.origin.x, 75.0f);
    EXPECT_FLOAT_EQ(play.origin.y, 49.5f);
    EXPECT_FLOAT_EQ(play.size.width, 50.0f);
    EXPECT_FLOAT_EQ(play.size.height, 25.0f);
    // The ball is anchored at its middle, so its centre is its position: 384 / 2 = 192 across and
    // (1024 - 512) / 2 = 256 down.
    EXPECT_FLOAT_EQ(found["ball"].centre().x, 192.0f);
    EXPECT_FLOAT_EQ(found["ball"].centre().y, 256.0f);

    EXPECT_TRUE(found["play"].visible);
    EXPECT_FALSE(found["play"].blocked()) << found["play"].blockedBy;
    EXPECT_FALSE(found["off"].enabled);
    EXPECT_EQ(found["off"].opacity, 128);
    EXPECT_FALSE(found["hidden"].visible);
    EXPECT_FALSE(found["window.close"].visible) << "its window is hidden";
    EXPECT_FALSE(found["ball"].blocked());
    EXPECT_EQ(found["loose"].blockedBy, "no layer above it takes touches");
}

TEST_F(TouchablesTest, AShownCoverBlocksWhatIsDrawnBeneathItOnly) {
    m_dimmer->setVisible(true);
    std::map<std::string, TouchableState> found = byName();
    // The ball and the dimmer share z 0, so the order in which they were added puts the dimmer on
    // top. The menu at z 1 stays above both.
    EXPECT_EQ(found["ball"].blockedBy, "covered by dimmer");
    EXPECT_FALSE(found["window.close"].blocked()) << "the window's own button is above its dimmer";
    EXPECT_FALSE(found["play"].blocked()) << "drawn above the dimmer";

    // A cover faded out to nothing blocks nothing; nor does a hidden or disabled menu pass touches on.
    m_dimmer->setOpacity(0);
    EXPECT_FALSE(byName()["ball"].blocked());
    // The reason names the menu and not the item, because "play" itself is still enabled.
    m_menu->setEnabled(false);
    EXPECT_EQ(byName()["play"].blockedBy, "its menu is disabled");
}

TEST_F(TouchablesTest, DuringATransitionTheIncomingScreensTouchablesAreListedAndBlocked) {
    RefPtr<engine::Scene> next = engine::Scene::create();
    RefPtr<engine::Layer> layer = engine::Layer::create();
    layer->setTouchEnabled(true);
    layer->addChild(engine::Menu::create({item("next", 100, 100)}));
    next->addChild(layer);
    Director* director = Director::getInstance();
    director->replaceScene(engine::TransitionFade::create(0.5f, next));
    // The change already counts as under way although no frame has run, so a caller that waits for
    // a settled screen won't act on the outgoing one.
    EXPECT_TRUE(Touchables::isSceneChanging()) << "a replacement waits for the next frame";
    director->mainLoop(1.0f / 60.0f);
    std::vector<TouchableState> list = Touchables::ofRunningScreen();
    // Asserted, not merely expected, because the next lines index the first element. The one entry
    // also shows that nothing of the outgoing screen is listed.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "next");
    EXPECT_EQ(list[0].blockedBy, "a transition runs");
    // 31 steps of 1/60 s come to about 0.517 s, just past the 0.5 s fade. Thirty would land on the
    // boundary, where rounding could decide.
    for (int i = 0; i < 31; ++i) {
        director->mainLoop(1.0f / 60.0f);
    }
    EXPECT_FALSE(Touchables::isSceneChanging());
    EXPECT_FALSE(Touchables::ofRunningScreen()[0].blocked());
}

} // namespace
