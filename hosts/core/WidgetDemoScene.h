// A screen that shows each of the engine's widgets once (labels, menus, progress timers, particles and the
// grid ripple), opened with `orvanta --start demo` to look at them together.
#pragma once

#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"

namespace engine {
class LabelBMFont;
class MenuItem;
class ProgressTimer;
class Texture2D;
} // namespace engine

class WidgetDemoScene : public engine::Layer {
public:
    static constexpr const char* kRegistryName = "demo";
    // Fonts the game ships; the demo needs them and nothing else from the asset tree.
    static constexpr const char* kTextFont = "TutorialRecompensas/FuenteTutoriales.fnt";
    static constexpr const char* kNumberFont = "HUD/ScoreWhiteFont.fnt";
    static constexpr const char* kStarsFile = "HUD/StarsParticles.plist";

    // Null when a font the demo shows is missing.
    static engine::RefPtr<engine::Scene> scene();

    // How often a menu button was released on; for tests driving the demo.
    int getActivations() const { return m_activations; }

protected:
    WidgetDemoScene() = default;
    bool init() override;

private:
    bool addLabels();
    bool addMenu();
    bool addProgressTimers();
    void addParticles();
    void addRipple();
    void update(float dt) override;

    engine::RefPtr<engine::LabelBMFont> m_counter;
    engine::RefPtr<engine::ProgressTimer> m_radial;
    float m_elapsed = 0.0f;
    int m_activations = 0;
};
