// A scene that stands in while one scene gives way to the next. The incoming scene enters the stage as the
// transition starts (its timers and actions run from then) and shows from the midpoint; the outgoing one
// shows until the midpoint and leaves the stage when the transition ends. No touch or back key reaches
// either meanwhile.
#pragma once

#include "engine/2d/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return m_inScene.get(); }
    Scene* getOutScene() const { return m_outScene.get(); }
    float getDuration() const { return m_duration; }
    // True once the incoming scene is on stage and the transition has run its course.
    bool isFinished() const { return m_state == State::Finished; }

    // Handed over by the director as the transition takes the stage: the scene it replaces, and whether
    // that scene is to be cleaned up as it leaves (false when it stays on the scene stack).
    void setOutScene(const RefPtr<Scene>& outScene, bool cleanupOutScene);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) override;

protected:
    TransitionScene() = default;
    bool initWithDuration(float duration, const RefPtr<Scene>& inScene);

    // Progress from 0 to 1 over the duration, called every frame while it runs.
    virtual void progress(float /*fraction*/) {}
    // From now on the incoming scene is the one drawn.
    void swapScenes();
    // Ends the transition: the outgoing scene leaves the stage, and the director puts the incoming one in
    // the transition's place at the next frame.
    void finish();
    // Whether the incoming scene is the one drawn.
    bool hasSwapped() const { return m_state != State::Outgoing; }

private:
    enum class State { Outgoing, Incoming, Finished };

    static void setInputEnabled(bool enabled);
    void releaseOutScene();

    RefPtr<Scene> m_inScene;
    RefPtr<Scene> m_outScene;
    bool m_cleanupOutScene = true;
    float m_duration = 0.0f;
    double m_elapsed = 0.0;
    State m_state = State::Outgoing;
};

} // namespace engine
