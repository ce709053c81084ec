// Runs the frame loop: scenes, the scheduler, touches and drawing, in the fixed design space.
#pragma once

#include "engine/2d/Scene.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Scheduler.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Renderer;

enum class ResolutionPolicy {
    // Scale by the larger ratio so the design area fills the frame; the overflow is cropped evenly.
    NoBorder,
    // Scale by the smaller ratio so everything shows; bars fill the rest.
    ShowAll,
};

class Director {
public:
    static Director* getInstance();

    // The frame is the view's size in pixels; the design size is what the game lays out in points.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return m_frameSize; }
    bool hasView() const { return m_hasView; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getWinSize() const { return m_designSize; }
    // The part of the design space the frame shows, and where it starts.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // View pixels (origin top left) to design points (origin bottom left).
    Vec2 convertToGL(const Vec2& viewPoint) const;
    Vec2 convertToUI(const Vec2& designPoint) const;

    // The first scene enters the stage at once, without waiting for a frame.
    void runWithScene(const RefPtr<Scene>& scene);
    // The new scene takes over at the start of the next frame. A TransitionScene takes the old scene off
    // stage itself, at its own moment. A scene still waiting to take over when another replaces it is
    // cleaned up (its timers and actions stop), so it is freed.
    void replaceScene(const RefPtr<Scene>& scene);
    // Covers the running scene, which leaves the stage without cleanup and comes back on popScene().
    void pushScene(const RefPtr<Scene>& scene);
    // Popping the last scene ends the game.
    void popScene();
    Scene* getRunningScene() const { return m_runningScene.get(); }
    // A replaceScene() waiting for the next frame to take over.
    bool isSceneChangePending() const { return m_nextScene != nullptr; }

    // Stopped, mainLoop() neither steps nor draws.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return m_animating; }
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    // The frame-statistics overlay (StatsOverlay): frame time and draw calls, bottom left.
    void setDisplayStats(bool display) { m_displayStats = display; }
    bool isDisplayingStats() const { return m_displayStats; }
    // The frame time the overlay shows: the host's measure of real time between drawn frames.
    void setStatsFrameTime(double seconds) { m_statsFrameTime = seconds; }

    // One frame: reports finished background texture decodes, runs queued main-thread tasks, swaps in
    // a pending scene, steps the scheduler (callbacks, then actions) by `dt` and draws. The host supplies
    // `dt`; the engine never reads the clock.
    void mainLoop(float dt);
    // mainLoop() in its two halves, for a host that steps a fixed time several times per drawn frame:
    // stepFrame() does all but the drawing (and counts the frame), drawFrame() draws what is there.
    void stepFrame(float dt);
    void drawFrame();
    // How many fixed steps the game would like each drawn frame to take (1 is real time; clamped to
    // [1, kMaxStepRate], anything not finite reads as 1). It holds for the step that asks: every step starts
    // at 1, so a game that stops asking, a paused screen or a scene change plays in real time again. Hosts
    // that step fixed times honour it with a StepPacer; the steps themselves stay exactly the same.
    static constexpr float kMaxStepRate = 8.0f;
    void setStepRate(float rate);
    float getStepRate() const { return m_stepRate; }
    // Asks the host to quit after the current frame.
    void end();
    bool isEnding() const { return m_ending; }

    // Work to run on the main thread at the start of the next frame, in the order queued. Thread-safe.
    void runOnMainThread(std::function<void()> task);
    // With this on, each frame starts by waiting for the background texture decodes asked for so far, so
    // a picture asked for during frame N is reported at the start of frame N + 1 on every run (headless
    // runs and tests, the default). Off, decodes are reported at the first frame after they finish (a
    // window, where a frame must not wait).
    void setWaitsForBackgroundDecodes(bool waits) { m_waitsForDecodes = waits; }
    bool waitsForBackgroundDecodes() const { return m_waitsForDecodes; }

    unsigned getTotalFrames() const { return m_totalFrames; }
    // Draw calls issued while drawing the last frame.
    unsigned getDrawCount() const;

    Scheduler& getScheduler();
    ActionManager& getActionManager();
    TouchDispatcher& getTouchDispatcher();
    KeypadDispatcher& getKeypadDispatcher();
    // The device's back key, from the host: the frontmost keypad-enabled layer hears it.
    void dispatchBackKey();
    // After the host's frame changed size (setFrameSize on a running game): every node of every scene the
    // director holds (running, pending, pushed, and both sides of a transition) hears it through its frame
    // resize handler, parents before children.
    void dispatchFrameResize();
    // Called as each new Scene is created, before a screen builds into it: the game's screen metrics take
    // the frame's shape there, so a screen is laid out for the frame it is built at.
    void setSceneBuildListener(std::function<void()> listener) { m_sceneBuildListener = std::move(listener); }
    void notifySceneBuild() const {
        if (m_sceneBuildListener) {
            m_sceneBuildListener();
        }
    }
    // Where design point (0, 0) of the frame's left/bottom edge lies; drawing maps from here.
    Vec2 getFrameOrigin() const;
    // Null until the host attaches one.
    Renderer* getRenderer() const { return m_renderer; }
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }

    // Releases every hold `holder` has on sprite sheets, animations, textures and preloaded effects (see
    // SpriteFrameCache::holdSpriteFrames); what nobody else holds goes. A screen calls it when it goes.
    static void releaseResourcesHeldBy(const void* holder);

    // Drops the scenes, the caches, every registration and the attached renderer, and restores the default
    // design resolution; for tests and for quitting.
    void reset();

private:
    Director();
    ~Director();
    void setNextScene();
    // The scene to take over at the next frame; one pending before it is cleaned up unless kept.
    void setPendingScene(const RefPtr<Scene>& scene);
    void drawScene();
    void updateScale();

    struct Impl;
    std::unique_ptr<Impl> m_impl;

    Size m_frameSize;
    Size m_designSize{768.0f, 1024.0f};
    ResolutionPolicy m_policy = ResolutionPolicy::NoBorder;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    bool m_hasView = false;
    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    std::vector<RefPtr<Scene>> m_sceneStack;
    bool m_animating = true;
    bool m_ending = false;
    bool m_displayStats = false;
    double m_statsFrameTime = 0.0;
    double m_animationInterval = 1.0 / 60.0;
    unsigned m_totalFrames = 0;
    float m_stepRate = 1.0f;
    bool m_cleanupOutgoingScene = true;
    bool m_waitsForDecodes = true;
    Renderer* m_renderer = nullptr;
    std::function<void()> m_sceneBuildListener;
};

} // namespace engine
