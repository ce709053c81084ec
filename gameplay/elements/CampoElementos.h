// What the field elements see of the play field they lie on: its world, the holes that pull and carry
// them, the ball's aiming sway, the tally, and the calls by which they report coming to rest, leaving or
// falling in. GameplayLayer is the one play field; the elements reach it through this rather than its
// whole header.
#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

#include <vector>

class AgujeroGusano;
class AgujeroNegro;
class BolitaAbstracta;
class GameplayFinishLayer;
class Troya;
class b2World;

class CampoElementos {
public:
    // Seconds of the elements' disappear animations.
    static constexpr float delay = 0.3f;

    virtual b2World* getWorld() const = 0;
    virtual const std::vector<engine::RefPtr<AgujeroNegro>>& getAgujerosNegros() const = 0;
    virtual const std::vector<engine::RefPtr<AgujeroGusano>>& getAgujerosGusano() const = 0;
    virtual GameplayFinishLayer* getFinish() const = 0;
    // The aiming arrow's sway: its amplitude now and at most (degrees), its frequency (radians a second).
    virtual float getAmplitudLanzamiento() const = 0;
    virtual float getAmplitudLanzamientoMaximo() const = 0;
    virtual float getFrecuenciaLanzamiento() const = 0;
    // A launch has been made in this attempt: collision and appear sounds are on.
    virtual bool getLanzamientoHecho() const = 0;

    // A marble came to rest or left the field (`enReposo` true), or a black hole swallowed it (false).
    virtual void bolitaFinish(BolitaAbstracta* bolita, bool enReposo) = 0;
    // The ball came to rest, left the field or was captured, at `point`.
    virtual void tiritoFinish(const engine::Vec2& point) = 0;
    // The attempt is lost in `ring`: everything collapses into it.
    virtual void absorber(Troya* ring) = 0;

protected:
    ~CampoElementos() = default;
};
