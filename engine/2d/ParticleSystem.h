// A fountain of small textured quads: emitted at a rate, each living a while with its own speed, size,
// colour and spin. The main menu's star field is one. Stepped by the scheduler while on stage, so pausing the
// node (or a parent) freezes it; its random draws come from its own seeded generator and leave the game's
// process-wide sequence untouched.
//
// Configuration plist keys (a dictionary; numbers may be <real> or <integer>; a missing key reads as 0):
//   maxParticles                      how many can live at once
//   duration                          seconds of emission, -1 for ever
//   emissionRate                      particles per second (default: maxParticles / particleLifespan)
//   emitterType                       0 gravity mode, 1 radius mode
//   particleLifespan(+Variance)       seconds each particle lives
//   angle, angleVariance              direction of emission, degrees counter-clockwise from +x
//   sourcePositionx, sourcePositiony  the node's initial position
//   sourcePositionVariancex/y         half size of the area particles start in, around the node's origin
//   startParticleSize(+Variance)      points across
//   finishParticleSize(+Variance)     -1 keeps the start size
//   rotationStart(+Variance), rotationEnd(+Variance)   spin of each quad, clockwise degrees
//   startColorRed/Green/Blue/Alpha, startColorVarianceRed/Green/Blue/Alpha      0-1
//   finishColorRed/Green/Blue/Alpha, finishColorVarianceRed/Green/Blue/Alpha    0-1
//   blendFuncSource, blendFuncDestination   GL blend factors; a destination of 1 (GL_ONE) is additive
//   blendAdditive                     true for additive blending, whatever the factors say
//   textureFileName                   picture, relative to the plist's folder (else through the search paths)
//   positionType                      0 free, 1 relative, 2 grouped (default free)
//   Gravity mode: gravityx, gravityy, speed(+Variance), radialAcceleration, radialAccelVariance,
//                 tangentialAcceleration, tangentialAccelVariance, rotationIsDir (true/1: quads face
//                 their direction of travel)
//   Radius mode:  maxRadius(+Variance) start radius, minRadius(+Variance) end radius,
//                 rotatePerSecond(+Variance) degrees per second around the origin
// Not read: embedded pictures (textureImageData), yCoordFlipped, the GL blend factors other than the
// additive/normal choice.
#pragma once

#include "engine/2d/Node.h"
#include "engine/base/Value.h"
#include "engine/renderer/BlendMode.h"
#include "engine/renderer/Vertex.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

class ParticleSystem : public Node {
public:
    enum class EmitterMode { Gravity, Radius };
    // Free: particles stay where they were emitted in the world when the system moves. Relative: they stay in
    // the parent's space (they follow the parent, not the system). Grouped: they move with the system.
    enum class PositionType { Free, Relative, Grouped };

    static constexpr float kDurationInfinity = -1.0f;
    static constexpr float kStartSizeEqualToEndSize = -1.0f;
    static constexpr std::uint32_t kDefaultSeed = 5489u;

    struct Config {
        EmitterMode mode = EmitterMode::Gravity;
        unsigned totalParticles = 0;
        float duration = kDurationInfinity;
        float emissionRate = 0.0f;
        float life = 0.0f, lifeVar = 0.0f;
        float angle = 0.0f, angleVar = 0.0f;
        Vec2 sourcePositionVar;
        float startSize = 0.0f, startSizeVar = 0.0f;
        float endSize = kStartSizeEqualToEndSize, endSizeVar = 0.0f;
        float startSpin = 0.0f, startSpinVar = 0.0f;
        float endSpin = 0.0f, endSpinVar = 0.0f;
        Color4F startColor, startColorVar{0, 0, 0, 0};
        Color4F endColor, endColorVar{0, 0, 0, 0};
        // Gravity mode.
        Vec2 gravity;
        float speed = 0.0f, speedVar = 0.0f;
        float radialAccel = 0.0f, radialAccelVar = 0.0f;
        float tangentialAccel = 0.0f, tangentialAccelVar = 0.0f;
        bool rotationIsDir = false;
        // Radius mode.
        float startRadius = 0.0f, startRadiusVar = 0.0f;
        float endRadius = 0.0f, endRadiusVar = 0.0f;
        float rotatePerSecond = 0.0f, rotatePerSecondVar = 0.0f;
    };

    // A system configured from a plist found through the search paths ("HUD/StarsParticles.plist"). Null,
    // with one logged line, when the file is missing or unreadable.
    static RefPtr<ParticleSystem> create(const std::string& plistFile);
    // `folder` is where textureFileName is looked for first.
    static RefPtr<ParticleSystem> createWithDictionary(const ValueMap& dictionary, const std::string& folder);
    static RefPtr<ParticleSystem> createWithConfig(const Config& config);

    // Stops emitting; the living particles run out their lives.
    void stopSystem();
    // Starts over: no particles, emission from now.
    void resetSystem();
    bool isActive() const { return m_active; }
    bool isFull() const { return m_particles.size() >= m_config.totalParticles; }
    size_t getParticleCount() const { return m_particles.size(); }
    // Once stopped and empty, the system leaves its parent by itself.
    void setAutoRemoveOnFinish(bool remove) { m_autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }

    void setEmissionRate(float perSecond) { m_config.emissionRate = perSecond; }
    float getEmissionRate() const { return m_config.emissionRate; }
    void setDuration(float seconds) { m_config.duration = seconds; }
    float getDuration() const { return m_config.duration; }
    void setPositionType(PositionType type) { m_positionType = type; }
    PositionType getPositionType() const { return m_positionType; }
    // Changing the capacity drops the living particles.
    void setTotalParticles(unsigned total);
    const Config& getConfig() const { return m_config; }
    void setConfig(const Config& config);

    void setTexture(const RefPtr<Texture2D>& texture) { m_texture = texture; }
    Texture2D* getTexture() const { return m_texture.get(); }
    void setBlendMode(BlendMode mode) { m_blendMode = mode; }
    BlendMode getBlendMode() const { return m_blendMode; }

    // Restarts the generator, so the same seed and the same steps give the same particles.
    void setRandomSeed(std::uint32_t seed) { m_random.seed(seed); }

    // Emits and moves the particles; called by the scheduler every frame while on stage.
    void update(float dt) override;
    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& worldTransform, uint8_t opacity) override;

protected:
    ParticleSystem() = default;
    bool initWithConfig(const Config& config);

private:
    struct Particle {
        Vec2 position;
        // Where the system's origin was at emission, in world (free) or parent (relative) space.
        Vec2 emittedFrom;
        Color4F color;
        Color4F deltaColor;
        float size = 0.0f, deltaSize = 0.0f;
        float rotation = 0.0f, deltaRotation = 0.0f;
        float timeToLive = 0.0f;
        // Gravity mode.
        Vec2 direction;
        float radialAccel = 0.0f, tangentialAccel = 0.0f;
        // Radius mode.
        float angle = 0.0f, degreesPerSecond = 0.0f;
        float radius = 0.0f, deltaRadius = 0.0f;
    };

    float random01();
    float randomMinus1To1();
    void addParticle();
    void initParticle(Particle& particle);
    void stepParticle(Particle& particle, float dt);
    static Config configFromDictionary(const ValueMap& dictionary);

    Config m_config;
    PositionType m_positionType = PositionType::Free;
    BlendMode m_blendMode = BlendMode::Alpha;
    RefPtr<Texture2D> m_texture;
    std::mt19937 m_random{kDefaultSeed};
    std::vector<Particle> m_particles;
    bool m_active = true;
    bool m_autoRemoveOnFinish = false;
    float m_emitCounter = 0.0f;
    float m_elapsed = 0.0f;
    // Reused by every draw so the frame loop allocates nothing.
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
};

} // namespace engine
