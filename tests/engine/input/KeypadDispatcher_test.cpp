#include "engine/input/KeypadDispatcher.h"

#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::Director;
using engine::RefPtr;

namespace {

class BackLayer : public engine::Layer {
public:
    static RefPtr<BackLayer> create(std::string name, std::vector<std::string>* log) {
        RefPtr<BackLayer> layer(new BackLayer());
        layer->init();
        layer->m_name = std::move(name);
        layer->m_log = log;
        layer->setKeypadEnabled(true);
        return layer;
    }
    void keyBackClicked() override {
        m_log->push_back(m_name);
        if (onBack) {
            onBack();
        }
    }
    std::function<void()> onBack;

private:
    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
};

class KeypadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        m_scene = engine::Scene::create();
        Director::getInstance()->runWithScene(m_scene);
    }
    void TearDown() override { Director::getInstance()->reset(); }

    RefPtr<engine::Scene> m_scene;
    std::vector<std::string> log;
};

// The play field sits under its overlays with the key enabled; the overlay in front must be the only one
// to act on it, or one press would both close the overlay and pause the game.
TEST_F(KeypadTest, OnlyTheFrontmostLayerHearsTheBackKey) {
    RefPtr<BackLayer> field = BackLayer::create("field", &log);
    RefPtr<BackLayer> overlay = BackLayer::create("overlay", &log);
    m_scene->addChild(field);
    m_scene->addChild(overlay);
    // Closing the overlay takes it off stage while the key is being handled.
    overlay->onBack = [&] { overlay->removeFromParent(false); };
    Director::getInstance()->dispatchBackKey();
    Director::getInstance()->dispatchBackKey();
    EXPECT_EQ(log, (std::vector<std::string>{"overlay", "field"}));
}

TEST_F(KeypadTest, LayersListenOnlyOnStageAndEnabled) {
    RefPtr<BackLayer> layer = BackLayer::create("layer", &log);
    Director::getInstance()->dispatchBackKey();
    m_scene->addChild(layer);
    layer->setKeypadEnabled(false);
    Director::getInstance()->dispatchBackKey();
    layer->setKeypadEnabled(true);
    Director::getInstance()->dispatchBackKey();
    Director::getInstance()->stopAnimation();
    Director::getInstance()->dispatchBackKey();
    EXPECT_EQ(log, (std::vector<std::string>{"layer"})) << "a stopped game takes no key";
    Director::getInstance()->startAnimation();
    layer->removeFromParent();
    EXPECT_EQ(Director::getInstance()->getKeypadDispatcher().getDelegateCount(), 0u);
}

} // namespace
