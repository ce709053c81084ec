/*
 * Simulates and draws short-lived quads thrown out by a node. A plist or a Config fills m_config,
 * and setTotalParticles sizes the buffers from it. An update emits new particles, then ages, moves
 * and removes them; draw turns the survivors into vertices and pairs them with a prebuilt index
 * list. The random part of a particle's course is settled at birth: initParticle draws start
 * values and per-second changes, and stepParticle only applies them. The particle count must stay
 * within totalParticles, because m_indices covers that many quads and no more.
 */
#include "engine/2d/ParticleSystem.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace engine {

namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
// The blend factor GL_ONE: a destination factor of one adds the particle onto what is below.
constexpr int kGlOne = 1;
// The two triangles of a quad share a diagonal, so four vertices serve six indices.
constexpr int kVerticesPerParticle = 4;
constexpr int kIndicesPerParticle = 6;

float number(const ValueMap& dictionary, const char* key) {
    auto it = dictionary.find(key);
    return it == dictionary.end() ? 0.0f : it->second.asFloat();
}

// Joins the prefix to each channel name, so "startColor" reads startColorRed, startColorGreen and
// so on. The joined strings are temporaries that live until number has returned.
Color4F colour(const ValueMap& dictionary, const std::string& prefix) {
    return Color4F{
        number(dictionary, (prefix + "Red").c_str()), number(dictionary, (prefix + "Green").c_str()),
        number(dictionary, (prefix + "Blue").c_str()), number(dictionary, (prefix + "Alpha").c_str())};
}

// Clamps before converting, so a colour that drifted outside 0-1 cannot wrap round; 0.5 gives
// 127.5, which rounds to 128.
uint8_t toByte(float unit) {
    return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

} // namespace

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    PlistResult plist = PlistReader::readFile(plistFile);
    if (!plist.ok()) {
        std::fprintf(stderr, "Particle system \"%s\" unusable: %s\n", plistFile.c_str(), plist.error.c_str());
        return nullptr;
    }
    // "HUD/Stars.plist" gives the folder "HUD"; a name without a slash gives an empty folder, and
    // the texture name is then used as it stands.
    const size_t slash = plistFile.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : plistFile.substr(0, slash);
    return createWithDictionary(plist.value.asValueMap(), folder);
}

RefPtr<ParticleSystem> ParticleSystem::createWithDictionary(const ValueMap& dictionary,
                                                            const std::string& folder) {
    RefPtr<ParticleSystem> system(new ParticleSystem());
    if (!system->initWithConfig(configFromDictionary(dictionary))) {
        return nullptr;
    }
    // The source position moves the node itself; particle positions are offsets from the place of
    // emission and do not include it.
    system->setPosition(Vec2(number(dictionary, "sourcePositionx"), number(dictionary, "sourcePositiony")));
    const auto positionType = static_cast<int>(number(dictionary, "positionType"));
    system->m_positionType = positionType == 1   ? PositionType::Relative
                             : positionType == 2 ? PositionType::Grouped
                                                 : PositionType::Free;
    // When the key is present it decides alone, even if false: blendAdditive false with a
    // destination factor of 1 still gives Alpha.
    const auto additive = dictionary.find("blendAdditive");
    const bool additiveByFactor = static_cast<int>(number(dictionary, "blendFuncDestination")) == kGlOne;
    system->m_blendMode = (additive != dictionary.end() ? additive->second.asBool() : additiveByFactor)
                              ? BlendMode::Additive
                              : BlendMode::Alpha;

    auto texture = dictionary.find("textureFileName");
    if (texture != dictionary.end() && !texture->second.asString().empty()) {
        const std::string file = texture->second.asString();
        const std::string besidePlist = folder.empty() ? file : FileUtils::joinPath(folder, file);
        // Looked for beside the plist first; a miss is counted under that name, the one the file means.
        const bool onlyBare = !FileUtils::getInstance()->isFileExist(besidePlist) &&
                              FileUtils::getInstance()->isFileExist(file);
        const std::string name = onlyBare ? file : besidePlist;
        // A missing picture is counted by the cache; the system still runs and draws plain quads.
        system->m_texture = TextureCache::getInstance()->addImage(name);
    }
    return system;
}

RefPtr<ParticleSystem> ParticleSystem::createWithConfig(const Config& config) {
    RefPtr<ParticleSystem> system(new ParticleSystem());
    if (!system->initWithConfig(config)) {
        return nullptr;
    }
    return system;
}

// Each field read through number is overwritten, so a missing key ends as 0 and not as the default
// in Config. Without a duration key, for example, an emitting system stops after its first update
// instead of running for ever.
ParticleSystem::Config ParticleSystem::configFromDictionary(const ValueMap& d) {
    Config c;
    // A negative float has no defined conversion to unsigned, so it is raised to 0 first.
    c.totalParticles = static_cast<unsigned>(std::max(0.0f, number(d, "maxParticles")));
    c.duration = number(d, "duration");
    c.mode = static_cast<int>(number(d, "emitterType")) == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    c.life = number(d, "particleLifespan");
    c.lifeVar = number(d, "particleLifespanVariance");
    // The derived rate fills the system just as the first particles die: 100 particles living 2
    // seconds give 50 per second. A lifespan of 0 gives a rate of 0, which turns emission off in
    // update.
    c.emissionRate = d.count("emissionRate") ? number(d, "emissionRate")
                     : c.life > 0.0f         ? static_cast<float>(c.totalParticles) / c.life
                                             : 0.0f;
    c.angle = number(d, "angle");
    c.angleVar = number(d, "angleVariance");
    c.sourcePositionVar = Vec2(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));
    c.startSize = number(d, "startParticleSize");
    c.startSizeVar = number(d, "startParticleSizeVariance");
    c.endSize = number(d, "finishParticleSize");
    c.endSizeVar = number(d, "finishParticleSizeVariance");
    c.startSpin = number(d, "rotationStart");
    c.startSpinVar = number(d, "rotationStartVariance");
    c.endSpin = number(d, "rotationEnd");
    c.endSpinVar = number(d, "rotationEndVariance");
    c.startColor = colour(d, "startColor");
    c.startColorVar = colour(d, "startColorVariance");
    c.endColor = colour(d, "finishColor");
    c.endColorVar = colour(d, "finishColorVariance");
    c.gravity = Vec2(number(d, "gravityx"), number(d, "gravityy"));
    c.speed = number(d, "speed");
    c.speedVar = number(d, "speedVariance");
    c.radialAccel = number(d, "radialAcceleration");
    c.radialAccelVar = number(d, "radialAccelVariance");
    c.tangentialAccel = number(d, "tangentialAcceleration");
    c.tangentialAccelVar = number(d, "tangentialAccelVariance");
    auto rotationIsDir = d.find("rotationIsDir");
    c.rotationIsDir = rotationIsDir != d.end() && rotationIsDir->second.asBool();
    // The start radius need not be the larger one; if it is smaller, deltaRadius comes out
    // positive and the particles move outwards.
    c.startRadius = number(d, "maxRadius");
    c.startRadiusVar = number(d, "maxRadiusVariance");
    c.endRadius = number(d, "minRadius");
    c.endRadiusVar = number(d, "minRadiusVariance");
    c.rotatePerSecond = number(d, "rotatePerSecond");
    c.rotatePerSecondVar = number(d, "rotatePerSecondVariance");
    return c;
}

bool ParticleSystem::initWithConfig(const Config& config) {
    if (!Node::init()) {
        return false;
    }
    setConfig(config);
    return true;
}

// Drops the living particles through setTotalParticles but leaves the active flag, the elapsed
// time and the generator alone, so a stopped system stays stopped until resetSystem.
void ParticleSystem::setConfig(const Config& config) {
    m_config = config;
    setTotalParticles(config.totalParticles);
}

// Reserves everything for full capacity, so emission and drawing within it do not reallocate.
void ParticleSystem::setTotalParticles(unsigned total) {
    m_config.totalParticles = total;
    m_particles.clear();
    m_particles.reserve(total);
    m_vertices.reserve(static_cast<size_t>(total) * kVerticesPerParticle);
    m_indices.clear();
    m_indices.reserve(static_cast<size_t>(total) * kIndicesPerParticle);
    for (unsigned i = 0; i < total; ++i) {
        const int base = static_cast<int>(i) * kVerticesPerParticle;
        // Quad i owns vertices 4i to 4i + 3, so the second particle gets 4, 5, 6 and 4, 6, 7. The
        // list depends only on a particle's place in the array, which is why it can be built once
        // here and drawn in part.
        for (int corner : {0, 1, 2, 0, 2, 3}) {
            m_indices.push_back(base + corner);
        }
    }
}

float ParticleSystem::random01() {
    // 24 bits fill a float's mantissa exactly, so every value is reachable and the result stays below 1.
    return static_cast<float>(m_random() >> 8) * (1.0f / 16777216.0f);
}

// The range is -1 inclusive to 1 exclusive, so start + var * this value spreads evenly to both
// sides of start.
float ParticleSystem::randomMinus1To1() {
    return random01() * 2.0f - 1.0f;
}

// Only emission depends on m_active; update goes on ageing and moving what is left. Clearing the
// counter discards any partly accumulated particle.
void ParticleSystem::stopSystem() {
    m_active = false;
    m_elapsed = m_config.duration;
    m_emitCounter = 0.0f;
}

// The generator is not rewound, so a restarted system shows different particles unless
// setRandomSeed is called as well.
void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
    m_particles.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::addParticle() {
    m_particles.emplace_back();
    initParticle(m_particles.back());
}

// Fills a freshly constructed particle. The lifetime must come first because every delta is
// divided by it, and the number and order of random draws decide what a given seed produces, so an
// added draw changes all later particles.
void ParticleSystem::initParticle(Particle& p) {
    const Config& c = m_config;
    // A life of 1 with a variance of 0.5 gives 0.5 to just under 1.5 seconds. A result of 0 leaves
    // the deltas at 0, and the particle is removed in the same update that emitted it.
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * randomMinus1To1());
    p.position = Vec2(c.sourcePositionVar.x * randomMinus1To1(), c.sourcePositionVar.y * randomMinus1To1());
    // draw converts this point back with the transform for the current position type, so the type
    // should be settled before particles are emitted. Grouped particles do not use it.
    if (m_positionType == PositionType::Free) {
        p.emittedFrom = convertToWorldSpace(Vec2());
    } else if (m_positionType == PositionType::Relative) {
        p.emittedFrom = getPosition();
    }

    // Picks both ends of one channel and the constant change per second between them: alpha from 1
    // to 0 over 2 seconds gives a delta of -0.5.
    auto component = [&](float start, float startVar, float end, float endVar, float& value, float& delta) {
        value = std::clamp(start + startVar * randomMinus1To1(), 0.0f, 1.0f);
        const float finish = std::clamp(end + endVar * randomMinus1To1(), 0.0f, 1.0f);
        delta = p.timeToLive > 0.0f ? (finish - value) / p.timeToLive : 0.0f;
    };
    component(c.startColor.r, c.startColorVar.r, c.endColor.r, c.endColorVar.r, p.color.r, p.deltaColor.r);
    component(c.startColor.g, c.startColorVar.g, c.endColor.g, c.endColorVar.g, p.color.g, p.deltaColor.g);
    component(c.startColor.b, c.startColorVar.b, c.endColor.b, c.endColorVar.b, p.color.b, p.deltaColor.b);
    component(c.startColor.a, c.startColorVar.a, c.endColor.a, c.endColorVar.a, p.color.a, p.deltaColor.a);

    p.size = std::max(0.0f, c.startSize + c.startSizeVar * randomMinus1To1());
    // Exactly -1 is the marker for keeping the start size; other negative results are raised to 0,
    // so those particles shrink away.
    if (c.endSize == kStartSizeEqualToEndSize) {
        p.deltaSize = 0.0f;
    } else {
        const float endSize = std::max(0.0f, c.endSize + c.endSizeVar * randomMinus1To1());
        p.deltaSize = p.timeToLive > 0.0f ? (endSize - p.size) / p.timeToLive : 0.0f;
    }
    p.rotation = c.startSpin + c.startSpinVar * randomMinus1To1();
    const float endSpin = c.endSpin + c.endSpinVar * randomMinus1To1();
    p.deltaRotation = p.timeToLive > 0.0f ? (endSpin - p.rotation) / p.timeToLive : 0.0f;

    const float angle = (c.angle + c.angleVar * randomMinus1To1()) * kDegreesToRadians;
    if (c.mode == EmitterMode::Gravity) {
        const float speed = c.speed + c.speedVar * randomMinus1To1();
        // The direction is a velocity, not a unit vector: 90 degrees at speed 100 gives about (0,
        // 100) points per second.
        p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * randomMinus1To1();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * randomMinus1To1();
        if (c.rotationIsDir) {
            // atan2 measures counter-clockwise but rotation is clockwise, hence the minus: a
            // particle heading straight up gets -90.
            p.rotation = -std::atan2(p.direction.y, p.direction.x) / kDegreesToRadians;
        }
    } else {
        // In this mode the position chosen above does not last; the first stepParticle replaces it
        // with one worked out from angle and radius.
        p.radius = c.startRadius + c.startRadiusVar * randomMinus1To1();
        const float endRadius = c.endRadius + c.endRadiusVar * randomMinus1To1();
        p.deltaRadius = p.timeToLive > 0.0f ? (endRadius - p.radius) / p.timeToLive : 0.0f;
        p.angle = angle;
        // Despite its name the field holds radians per second, since stepParticle adds it straight
        // to an angle in radians: 90 is stored as about 1.57.
        p.degreesPerSecond =
            (c.rotatePerSecond + c.rotatePerSecondVar * randomMinus1To1()) * kDegreesToRadians;
    }
}

void ParticleSystem::stepParticle(Particle& p, float dt) {
    if (m_config.mode == EmitterMode::Gravity) {
        // The position is measured from the place of emission, so a positive radial acceleration
        // pushes away from there and a negative one pulls back. At (10, 0) the radial is (1, 0)
        // and the tangent (0, 1).
        const Vec2 radial = p.position.normalized();
        // The tangent is the radial direction turned a quarter turn counter-clockwise.
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 acceleration = radial * p.radialAccel + tangential * p.tangentialAccel + m_config.gravity;
        // The velocity changes first and the move uses the new value: from rest, with gravity -100
        // and a dt of 0.1, the speed becomes -10 and the first move is -1.
        p.direction += acceleration * dt;
        p.position += p.direction * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Both signs are negative, so angle 0 with radius 50 lies at (-50, 0), on the far side of
        // the origin.
        p.position = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    if (m_active && m_config.emissionRate > 0.0f) {
        const float interval = 1.0f / m_config.emissionRate;
        // The counter stands still while the system is full, so deaths do not release a burst of
        // saved-up particles.
        if (m_particles.size() < m_config.totalParticles) {
            m_emitCounter += dt;
        }
        // The remainder carries over to keep the average rate whatever the frame time: at 50 per
        // second the interval is 0.02, so a dt of 0.05 emits two particles and keeps 0.01.
        while (m_particles.size() < m_config.totalParticles && m_emitCounter > interval) {
            addParticle();
            m_emitCounter -= interval;
        }
        m_elapsed += dt;
        // Checked after emission, so the update that passes the end still emits its share.
        if (m_config.duration != kDurationInfinity && m_config.duration < m_elapsed) {
            stopSystem();
        }
    }

    // Dead particles are replaced by the last one, so the array stays packed without shifting.
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0.0f) {
            stepParticle(p, dt);
            ++i;
        } else {
            // The index stays put because the particle moved into this slot has not been aged yet.
            // If the dead one is itself the last, it is copied onto itself and popped.
            p = m_particles.back();
            m_particles.pop_back();
        }
    }

    if (!m_active && m_particles.empty() && m_autoRemoveOnFinish && getParent()) {
        // Leaving the parent may release the last other reference, so this one keeps the object
        // alive until the block ends.
        RefPtr<ParticleSystem> keepAlive(this);
        unscheduleUpdate();
        removeFromParent(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& worldTransform, uint8_t opacity) {
    if (m_particles.empty()) {
        return;
    }
    // Free and relative particles keep to the place they were emitted from; bring that place into the
    // system's own space once for all of them.
    AffineTransform anchorToNode;
    // Undoing the current transform here cancels the one applied to the corners below. A particle
    // emitted at world (100, 50) from a system since moved to (130, 50) gets the anchor (-30, 0)
    // and still appears at 100. Its own offset stays in the system's axes, so turning or scaling
    // the system still affects it.
    if (m_positionType == PositionType::Free) {
        anchorToNode = getWorldToNodeTransform();
    } else if (m_positionType == PositionType::Relative) {
        anchorToNode = getNodeToParentTransform().inverted();
    }

    const float opacityScale = static_cast<float>(opacity) / 255.0f;
    m_vertices.clear();
    for (const Particle& p : m_particles) {
        const Vec2 centre = m_positionType == PositionType::Grouped
                                ? p.position
                                : anchorToNode.apply(p.emittedFrom) + p.position;
        const float half = p.size * 0.5f;
        // Clockwise degrees, as node rotations are.
        const float radians = -p.rotation * kDegreesToRadians;
        // ax and ay run from the centre to the middle of the right and top sides: size 10
        // unrotated gives (5, 0) and (0, 5), and rotation 90 gives (0, -5) and (5, 0).
        const Vec2 ax = Vec2(std::cos(radians), std::sin(radians)) * half;
        const Vec2 ay(-ax.y, ax.x);
        const Color4B tint{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b),
                           toByte(p.color.a * opacityScale)};
        // The order is bottom left, bottom right, top right, top left, matching both the index
        // pattern and the texture coordinates, whose v runs downwards.
        const Vec2 corners[kVerticesPerParticle] = {centre - ax - ay, centre + ax - ay, centre + ax + ay,
                                                    centre - ax + ay};
        static constexpr Vec2 kTexCoords[kVerticesPerParticle] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int k = 0; k < kVerticesPerParticle; ++k) {
            m_vertices.push_back(Vertex{worldTransform.apply(corners[k]), tint, kTexCoords[k]});
        }
    }
    // Only the start of the index list is used: 10 living particles draw 40 vertices and 60
    // indices.
    const int count = static_cast<int>(m_particles.size());
    renderer.drawGeometry(m_texture.get(), m_vertices.data(), count * kVerticesPerParticle, m_indices.data(),
                          count * kIndicesPerParticle, m_blendMode);
}

} // namespace engine
