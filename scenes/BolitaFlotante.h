// A marble that drifts weightless and bounces without ever losing speed, as the credits' and the logo
// transition's marbles do: its body is placed at random in the visible box and kicked in a random direction,
// and its picture follows the body. The two kinds differ only in their pictures and how they appear.
#pragma once

#include "engine/2d/Node.h"

class b2Body;
class b2World;

namespace engine {
class Sprite;
}

class BolitaFlotante : public engine::Node {
public:
    // The kick of lanzar(): 10 m/s in a random direction and a spin of up to 5 rad/s either way, both
    // scaled by the body's mass so that every size moves alike.
    static constexpr float velocidadLanzamiento = 10.0f;
    static constexpr float giroLanzamiento = 5.0f;

    // A random kick; wakes the body.
    void lanzar();

    virtual int getImagen() const { return imagen; }
    virtual void setImagen(int value) { imagen = value; }
    virtual engine::Sprite* getSprite() const { return sprite.get(); }
    virtual void setSprite(const engine::RefPtr<engine::Sprite>& value) { sprite = value; }
    virtual b2Body* getBody() const { return body; }
    virtual void setBody(b2Body* value) { body = value; }

    // Keeps the picture on the body: its place in points, its angle clockwise in degrees.
    void update(float dt) override;

protected:
    BolitaFlotante() = default;
    // A dynamic circle as wide as the sprite, at a random place of the visible box and a random angle, with
    // no friction or damping and full restitution; its user data is the sprite. The sprite must be made.
    void setPhysics(b2World* world);

    int imagen = 0;
    engine::RefPtr<engine::Sprite> sprite;
    // Owned by the scene's world, which outlives the marble's use of it.
    b2Body* body = nullptr;
};
