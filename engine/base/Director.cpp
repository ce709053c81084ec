/*
 * Drives the frame and owns the scene stack. stepFrame runs queued tasks, puts a pending scene on
 * stage and advances the scheduler; drawFrame then draws whatever scene is running. replaceScene,
 * pushScene and popScene change the stack at once but only record the next scene, so the stage is
 * not swapped in the middle of a scheduler update; runWithScene alone enters its scene directly.
 * One scale, recomputed when the frame or design size changes, links touch conversion, visible
 * area and drawing. The task list is locked for use from other threads; the rest of the state here
 * has no lock.
 */
#include "engine/base/Director.h"

#include "engine/base/StatsOverlay.h"

#include "engine/2d/AnimationCache.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Scheduler.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"
#include "engine/transitions/TransitionScene.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <mutex>

namespace engine {

namespace {

// The design size that reset returns to.
constexpr float kDefaultDesignWidth = 768.0f;
constexpr float kDefaultDesignHeight = 1024.0f;
constexpr Color4B kClearColor{0, 0, 0, 255};

} // namespace

struct Director::Impl {
    Scheduler scheduler;
    ActionManager actionManager;
    TouchDispatcher touchDispatcher;
    KeypadDispatcher keypadDispatcher;

    // Guards `tasks` only; `runningTasks` belongs to stepFrame and is used without the lock.
    std::mutex tasksMutex;
    std::vector<std::function<void()>> tasks;
    // Swapped with `tasks` each frame, so running them allocates nothing once warm.
    std::vector<std::function<void()>> runningTasks;

    unsigned lastDrawCount = 0;
};

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach the scheduler through it.
    static Director* instance = new Director();
    return instance;
}

Director::Director() : m_impl(std::make_unique<Impl>()) {}

Director::~Director() = default;

void Director::setFrameSize(const Size& pixels) {
    m_frameSize = pixels;
    // With either side zero there is no view: the scales stay at 1 and the design size stands in
    // for the frame.
    m_hasView = pixels.width > 0.0f && pixels.height > 0.0f;
    updateScale();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    assert(width > 0.0f && height > 0.0f);
    // Where asserts are compiled out, a bad size is ignored and the old one stays, which keeps
    // updateScale from dividing by zero.
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    m_designSize = Size(width, height);
    m_policy = policy;
    updateScale();
}

void Director::updateScale() {
    if (!m_hasView) {
        m_scaleX = m_scaleY = 1.0f;
        return;
    }
    // For a 768x1024 design in a 1080x1920 frame, sx is 1.40625 and sy is 1.875. NoBorder takes
    // 1.875 and crops the sides; the other policies take 1.40625 and leave bars above and below.
    float sx = m_frameSize.width / m_designSize.width;
    float sy = m_frameSize.height / m_designSize.height;
    float scale = m_policy == ResolutionPolicy::NoBorder ? std::max(sx, sy) : std::min(sx, sy);
    m_scaleX = m_scaleY = scale;
}

Size Director::getVisibleSize() const {
    if (!m_hasView || m_policy != ResolutionPolicy::NoBorder) {
        return m_designSize;
    }
    // In design units: a 1080x1920 frame at scale 1.875 shows 576x1024 of a 768x1024 design.
    return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
}

Vec2 Director::getVisibleOrigin() const {
    // Without cropping the whole design area is visible, so its origin is zero even where
    // getFrameOrigin is negative because of bars.
    if (!m_hasView || m_policy != ResolutionPolicy::NoBorder) {
        return Vec2();
    }
    return getFrameOrigin();
}

namespace {

// Calls the node's handler before its children's, so children the handler adds are visited too. A
// scene can be reached from the stack, as the running scene and through a transition; `seen` makes
// its handler run once.
void dispatchFrameResizeTo(Node& node, std::vector<Node*>& seen) {
    if (std::find(seen.begin(), seen.end(), &node) != seen.end()) {
        return;
    }
    seen.push_back(&node);
    if (const auto& handler = node.getFrameResizeHandler()) {
        handler(node);
    }
    if (auto* transition = dynamic_cast<TransitionScene*>(&node)) {
        for (Scene* side : {transition->getInScene(), transition->getOutScene()}) {
            if (side) {
                dispatchFrameResizeTo(*side, seen);
            }
        }
    }
    // A handler may add or remove children: walk the ones there were when it ran.
    const std::vector<RefPtr<Node>> children = node.getChildren();
    for (const RefPtr<Node>& child : children) {
        dispatchFrameResizeTo(*child, seen);
    }
}

} // namespace

void Director::dispatchFrameResize() {
    std::vector<Node*> seen;
    // Works on a copy that holds references, so a handler may change scenes without disturbing
    // this walk or freeing a scene it still has to visit.
    std::vector<RefPtr<Scene>> scenes = m_sceneStack;
    scenes.push_back(m_runningScene);
    scenes.push_back(m_nextScene);
    for (const RefPtr<Scene>& scene : scenes) {
        if (scene) {
            dispatchFrameResizeTo(*scene, seen);
        }
    }
}

// The design point at the frame's lower left corner. A 1080x1920 frame at 1.875 over a 768x1024
// design gives (96, 0); at 1.40625 it gives about (0, -170.7), inside the lower bar.
Vec2 Director::getFrameOrigin() const {
    if (!m_hasView) {
        return Vec2();
    }
    // The frame is centred on the design area: cropped evenly (no border) or with even bars (show all).
    return Vec2((m_designSize.width - m_frameSize.width / m_scaleX) * 0.5f,
                (m_designSize.height - m_frameSize.height / m_scaleY) * 0.5f);
}

Vec2 Director::convertToGL(const Vec2& viewPoint) const {
    Size frame = m_hasView ? m_frameSize : m_designSize;
    Vec2 origin = getFrameOrigin();
    return Vec2(viewPoint.x / m_scaleX + origin.x, (frame.height - viewPoint.y) / m_scaleY + origin.y);
}

// The exact inverse of convertToGL; a change to one needs the same change in the other.
Vec2 Director::convertToUI(const Vec2& designPoint) const {
    Size frame = m_hasView ? m_frameSize : m_designSize;
    Vec2 origin = getFrameOrigin();
    return Vec2((designPoint.x - origin.x) * m_scaleX, frame.height - (designPoint.y - origin.y) * m_scaleY);
}

void Director::runWithScene(const RefPtr<Scene>& scene) {
    assert(scene && "runWithScene with a null scene");
    assert(!m_runningScene && "runWithScene while a scene already runs; use replaceScene");
    if (!scene) {
        return;
    }
    // Where asserts are compiled out, a second call acts as replaceScene.
    if (m_runningScene) {
        replaceScene(scene);
        return;
    }
    // The first scene goes on stage at once, so the caller can look at it before the first frame.
    m_sceneStack.push_back(scene);
    m_nextScene = scene;
    m_cleanupOutgoingScene = true;
    setNextScene();
}

void Director::replaceScene(const RefPtr<Scene>& scene) {
    assert(scene && "replaceScene with a null scene");
    if (!scene) {
        return;
    }
    if (m_sceneStack.empty()) {
        m_sceneStack.push_back(scene);
    } else {
        // Only the top of the stack changes; scenes covered by earlier pushes stay below it. The
        // stack is updated before setPendingScene, which searches it to decide whether a dropped
        // scene is still needed.
        m_sceneStack.back() = scene;
    }
    m_cleanupOutgoingScene = true;
    setPendingScene(scene);
}

namespace {

// Whether `scene` is `other`, or a transition leading to it.
bool leadsTo(const Scene* scene, const Scene* other) {
    if (scene == other) {
        return true;
    }
    const auto* transition = dynamic_cast<const TransitionScene*>(scene);
    return transition && transition->getInScene() == other;
}

} // namespace

void Director::setPendingScene(const RefPtr<Scene>& scene) {
    RefPtr<Scene> dropped = std::move(m_nextScene);
    m_nextScene = scene;
    // Any of these means the dropped scene is still in use: on stage, joined to the new or running
    // scene by a transition, or waiting in the stack. Pushing A and then B in one frame keeps A,
    // which lies under B; replacing with A and then with B cleans A up.
    if (!dropped || dropped->isRunning() || leadsTo(dropped.get(), scene.get()) ||
        leadsTo(scene.get(), dropped.get()) || leadsTo(dropped.get(), m_runningScene.get()) ||
        std::find(m_sceneStack.begin(), m_sceneStack.end(), dropped) != m_sceneStack.end()) {
        return;
    }
    // Replaced before it took the stage: it never enters nor leaves, so its timers and actions would hold
    // it, and whatever it registered, for good. Stopping them lets it go.
    dropped->cleanup();
}

void Director::pushScene(const RefPtr<Scene>& scene) {
    assert(scene && "pushScene with a null scene");
    if (!scene) {
        return;
    }
    m_sceneStack.push_back(scene);
    // The covered scene stays in the stack and will return, so its timers and actions must survive
    // leaving the stage.
    m_cleanupOutgoingScene = false;
    setPendingScene(scene);
}

void Director::popScene() {
    if (m_sceneStack.empty()) {
        return;
    }
    m_sceneStack.pop_back();
    // Popping the last scene ends the director instead of switching: the scene stays on stage
    // until reset takes it off.
    if (m_sceneStack.empty()) {
        end();
        return;
    }
    m_cleanupOutgoingScene = true;
    setPendingScene(m_sceneStack.back());
}

void Director::setNextScene() {
    RefPtr<Scene> outgoing = m_runningScene;
    // Emptied before any callback runs, so a scene that asks for another one while entering or
    // leaving sets a fresh request, which waits for the next frame.
    RefPtr<Scene> incoming = std::move(m_nextScene);
    m_nextScene.reset();
    // Happens when a push and a pop fall in the same frame: the pending scene is the one already
    // running, and it must neither exit nor enter again.
    if (outgoing == incoming) {
        return;
    }
    auto* outgoingTransition = dynamic_cast<TransitionScene*>(outgoing.get());
    auto* incomingTransition = dynamic_cast<TransitionScene*>(incoming.get());

    if (outgoingTransition && outgoingTransition->isFinished() &&
        outgoingTransition->getInScene() == incoming.get()) {
        // A finished transition already put its incoming scene on stage; only the wrapper goes.
        m_runningScene = incoming;
        outgoing->onExit();
        outgoing->cleanup();
        incoming->onEnterTransitionDidFinish();
        return;
    }

    if (outgoing) {
        if (incomingTransition) {
            // The transition takes the outgoing scene off stage itself, at its own moment.
            incomingTransition->setOutScene(outgoing, m_cleanupOutgoingScene);
        } else {
            // The old scene leaves completely before the new one enters. Cleanup is skipped after
            // a push, since that scene comes back.
            outgoing->onExitTransitionDidStart();
            outgoing->onExit();
            if (m_cleanupOutgoingScene) {
                outgoing->cleanup();
            }
        }
    }
    // Set before onEnter, so code run from there already finds the new scene as the running one.
    m_runningScene = incoming;
    if (incoming) {
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
}

void Director::stopAnimation() {
    m_animating = false;
    m_stepRate = 1.0f;
}

void Director::setStepRate(float rate) {
    // NaN would pass through the clamp, so non-finite rates become 1 first. A rate of 0.25 also
    // becomes 1: steps can be sped up but not slowed down.
    m_stepRate = std::isfinite(rate) ? std::clamp(rate, 1.0f, kMaxStepRate) : 1.0f;
}

void Director::startAnimation() {
    m_animating = true;
}

void Director::mainLoop(float dt) {
    if (!m_animating || m_ending) {
        return;
    }
    stepFrame(dt);
    drawFrame();
}

void Director::stepFrame(float dt) {
    if (!m_animating || m_ending) {
        return;
    }
    TextureCache::getInstance()->reportDecodes(m_waitsForDecodes);
    {
        // The lock covers only the swap. Tasks run without it, so one may call runOnMainThread
        // itself; what it adds waits for the next frame.
        std::lock_guard<std::mutex> lock(m_impl->tasksMutex);
        m_impl->runningTasks.swap(m_impl->tasks);
    }
    for (std::function<void()>& task : m_impl->runningTasks) {
        task();
    }
    m_impl->runningTasks.clear();

    // A step rate lasts one frame: whoever wants a faster one has to ask again while a scene
    // enters or the scheduler updates, as a rate set earlier is reset here.
    m_stepRate = 1.0f;
    // Comes before the scheduler, so a new scene is on stage for this frame's update. A scene
    // requested by a task above is entered now; one requested during the update waits for the next
    // frame.
    if (m_nextScene) {
        setNextScene();
    }
    m_impl->scheduler.update(dt);
    UserDefault::getInstance()->retryUnwritten(dt);
    ++m_totalFrames;
}

void Director::drawFrame() {
    // The frame whose step asked to end is still drawn; a stopped director draws nothing.
    if (!m_animating || !m_renderer) {
        return;
    }
    drawScene();
}

void Director::drawScene() {
    Renderer& renderer = *m_renderer;
    // The output may be larger than the frame (high-density displays); scale the view to fill it.
    Size frame = m_hasView ? m_frameSize : m_designSize;
    // Output pixels per frame unit: a 1080 wide frame on a 2160 wide output gives 2.
    float fx = frame.width > 0.0f ? renderer.getOutputWidth() / frame.width : 1.0f;
    float fy = frame.height > 0.0f ? renderer.getOutputHeight() / frame.height : 1.0f;
    Vec2 origin = getFrameOrigin();
    float sx = m_scaleX * fx;
    float sy = m_scaleY * fy;
    // Maps design units to output pixels with y flipped, so the frame origin lands on the bottom
    // left. With a 1080x1920 frame and output, scale 1.875 and origin (96, 0), design point (96,
    // 0) goes to (0, 1920) and (672, 1024) to (1080, 0).
    renderer.setViewTransform(AffineTransform{
        sx, 0.0f, 0.0f, -sy, -origin.x * sx, static_cast<float>(renderer.getOutputHeight()) + origin.y * sy});
    renderer.beginFrame(kClearColor);
    if (m_runningScene) {
        m_runningScene->visit(renderer, AffineTransform::identity(), 255);
    }
    // The overlay shows the previous frame's figures and leaves its own draws out of them.
    unsigned overlayDraws = 0;
    if (m_displayStats) {
        overlayDraws =
            StatsOverlay::draw(renderer, StatsOverlay::text(m_statsFrameTime, m_impl->lastDrawCount));
    }
    renderer.endFrame();
    m_impl->lastDrawCount = renderer.getLastFrameDrawCount() - overlayDraws;
}

// Only sets a flag: the step under way finishes and is drawn, and later steps return at once.
// Scenes and caches stay until reset.
void Director::end() {
    m_ending = true;
}

// Tasks run in the order queued during the next stepFrame; while the animation is stopped they
// pile up here.
void Director::runOnMainThread(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(m_impl->tasksMutex);
    m_impl->tasks.push_back(std::move(task));
}

unsigned Director::getDrawCount() const {
    return m_impl->lastDrawCount;
}

Scheduler& Director::getScheduler() {
    return m_impl->scheduler;
}

ActionManager& Director::getActionManager() {
    return m_impl->actionManager;
}

TouchDispatcher& Director::getTouchDispatcher() {
    return m_impl->touchDispatcher;
}

KeypadDispatcher& Director::getKeypadDispatcher() {
    return m_impl->keypadDispatcher;
}

void Director::dispatchBackKey() {
    if (!m_animating || m_ending) {
        return;
    }
    m_impl->keypadDispatcher.dispatchBackClicked();
}

// `holder` is only a key for the caches; it is passed on and never dereferenced here.
void Director::releaseResourcesHeldBy(const void* holder) {
    AnimationCache::getInstance()->releaseAnimationsHeldBy(holder);
    SpriteFrameCache::getInstance()->releaseSpriteFramesHeldBy(holder);
    TextureCache::getInstance()->releaseImagesHeldBy(holder);
    AudioEngine::getInstance()->releaseEffectsHeldBy(holder);
}

void Director::reset() {
    // A pending scene off stage gets no exit calls, so it is cleaned up directly. It is normally
    // in the stack as well, where the loop below calls cleanup again, so a repeated cleanup has to
    // be harmless.
    if (m_nextScene && !m_nextScene->isRunning() && m_nextScene != m_runningScene) {
        m_nextScene->cleanup();
    }
    m_nextScene.reset();
    // Cleared before the exit callbacks, so code they run finds no running scene.
    RefPtr<Scene> running = std::move(m_runningScene);
    m_runningScene.reset();
    if (running) {
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
    }
    std::vector<RefPtr<Scene>> stack;
    // The scenes are moved out first, so a cleanup that changes m_sceneStack cannot disturb the
    // loop.
    stack.swap(m_sceneStack);
    for (const RefPtr<Scene>& scene : stack) {
        // Scenes covered by a push left the stage already but were never cleaned up.
        if (scene != running) {
            scene->cleanup();
        }
    }
    stack.clear();

    // Done after the scenes have left, so delegates, timers and tasks their callbacks added are
    // dropped too.
    m_impl->touchDispatcher.removeAllDelegates();
    m_impl->touchDispatcher.setDispatchEvents(true);
    m_impl->keypadDispatcher.removeAllDelegates();
    m_impl->keypadDispatcher.setDispatchEvents(true);
    m_impl->scheduler.unscheduleAll();
    m_impl->scheduler.setTimeScale(1.0f);
    m_impl->actionManager.removeAllActions();
    {
        std::lock_guard<std::mutex> lock(m_impl->tasksMutex);
        m_impl->tasks.clear();
    }
    AnimationCache::getInstance()->removeAllAnimations();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();

    // Back to a state without a view or renderer: drawFrame does nothing until a renderer is set
    // again, and coordinates are unscaled until setFrameSize is called.
    m_frameSize = Size();
    m_hasView = false;
    m_designSize = Size(kDefaultDesignWidth, kDefaultDesignHeight);
    m_policy = ResolutionPolicy::NoBorder;
    m_scaleX = m_scaleY = 1.0f;
    m_animating = true;
    m_ending = false;
    m_displayStats = false;
    m_animationInterval = 1.0 / 60.0;
    m_totalFrames = 0;
    m_stepRate = 1.0f;
    m_cleanupOutgoingScene = true;
    m_waitsForDecodes = true;
    m_renderer = nullptr;
    m_impl->lastDrawCount = 0;
}

} // namespace engine
