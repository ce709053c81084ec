// One of the credits' floating marbles: an invisible ball of a random colour that bounces without loss in
// the credits' world and shows only when the scene flashes it after a collision.
#pragma once

#include "engine/2d/Node.h"

class b2Body;
class b2World;

namespace engine {
class Sprite;
}

class BolitaMenu : public engine::Node {
public:
    // The seven colour frames, by colour index.
    static constexpr int colores = 7;
    static const char* const imagenes[colores];
    // The kick of lanzar(): 10 m/s in a random direction and a spin of up to 5 rad/s either way, both
    // scaled by the body's mass so that every size moves alike.
    static constexpr float velocidadLanzamiento = 10.0f;
    static constexpr float giroLanzamiento = 5.0f;

    // A marble of a random colour with its body placed at random in the visible outer box of `world`'s
    // layer; null when its picture cannot be made.
    static engine::RefPtr<BolitaMenu> crearBolitaMenu(b2World* world);

    // A random kick; wakes the body.
    void lanzar();

    virtual int getImagen() const { return imagen; }
    virtual void setImagen(int value) { imagen = value; }
    virtual engine::Sprite* getSprite() const { return sprite.get(); }
    virtual void setSprite(const engine::RefPtr<engine::Sprite>& value) { sprite = value; }
    virtual b2Body* getBody() const { return body; }
    virtual void setBody(b2Body* value) { body = value; }

    // Keeps the picture on the body.
    void update(float dt) override;

protected:
    BolitaMenu() = default;
    bool init() override;

private:
    void setPhysics(b2World* world);

    int imagen = 0;
    engine::RefPtr<engine::Sprite> sprite;
    // Owned by the scene's world, which outlives the marble's use of it.
    b2Body* body = nullptr;
};
