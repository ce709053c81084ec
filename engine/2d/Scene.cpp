/*
 * Builds a scene node sized to the director's window, or gives null when its initialisation fails.
 */
#include "engine/2d/Scene.h"

#include "engine/base/Director.h"

namespace engine {

RefPtr<Scene> Scene::create() {
    RefPtr<Scene> scene(new Scene());
    return scene->init() ? scene : nullptr;
}

bool Scene::init() {
    // Runs before the base init, so even a build that then fails is notified.
    Director::getInstance()->notifySceneBuild();
    if (!Node::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace engine
