// The body of a marble that drifts weightless and bounces without ever losing speed, as the credits' and the
// logo transition's marbles do: placed at random in the visible box and kicked in a random direction.
#pragma once

class b2Body;
class b2World;

namespace engine {
class Sprite;
}

class CuerpoFlotante {
public:
    // A dynamic circle as wide as `sprite`, at a random place of the visible box and a random angle, with no
    // friction or damping and full restitution; its user data is the sprite.
    static b2Body* crear(b2World* world, engine::Sprite* sprite);
    // A kick of `velocidad` m/s in a random direction and a random spin of up to `giro` x mass either way.
    static void lanzar(b2Body* body, float velocidad, float giro);
    // The sprite follows the body: its place in points, its angle clockwise in degrees.
    static void seguir(engine::Sprite* sprite, const b2Body* body);
};
