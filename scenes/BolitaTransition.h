// One of the logo transition's drifting marbles: a translucent marble of a random colour and shade that
// bounces without loss in the transition's world until the scene ends.
#pragma once

#include "engine/2d/Node.h"

class b2Body;
class b2World;

namespace engine {
class Sprite;
}

class BolitaTransition : public engine::Node {
public:
    // The eight frame formats, picked by the first draw; the second picks the shade 1 to 4.
    static constexpr int formatos = 8;
    static const char* const formatosImagen[formatos];
    static constexpr int tonos = 4;
    // The marble appears after 2 s and fades to a translucent 100 over 3 s.
    static constexpr float esperaAparicion = 2.0f;
    static constexpr float duracionAparicion = 3.0f;
    static constexpr uint8_t opacidadFinal = 100;
    // The kick of lanzar(): 10 m/s in a random direction and a spin of up to 5 rad/s either way, both
    // scaled by the mass.
    static constexpr float velocidadLanzamiento = 10.0f;
    static constexpr float giroLanzamiento = 5.0f;

    // A marble with its body placed at random in the visible outer box, in `world`; null when its picture
    // cannot be made.
    static engine::RefPtr<BolitaTransition> crearBolitaTransition(b2World* world);

    // The random kick; wakes the body.
    void lanzar();

    virtual int getImagen() const { return imagen; }
    virtual void setImagen(int value) { imagen = value; }
    virtual engine::Sprite* getSprite() const { return sprite.get(); }
    virtual void setSprite(const engine::RefPtr<engine::Sprite>& value) { sprite = value; }
    virtual b2Body* getBody() const { return body; }
    virtual void setBody(b2Body* value) { body = value; }

    // Keeps the picture on the body.
    void update(float dt) override;
    void onEnter() override;

protected:
    BolitaTransition() = default;
    bool init() override;

private:
    void setPhysics(b2World* world);

    int imagen = 0;
    engine::RefPtr<engine::Sprite> sprite;
    // Owned by the scene's world, which outlives the marble's use of it.
    b2Body* body = nullptr;
};
