// The first level's launch demonstration: a ghost hand presses the shooter ball and pulls back, and a
// ghost ball is fired through ghost copies of the marbles, in a private physics world of its own.
#pragma once

#include "engine/2d/Node.h"

#include <box2d/b2_math.h>
#include <memory>
#include <vector>

class b2Body;
class b2World;
class BolitaAbstracta;
namespace engine {
class Sprite;
}

class TutorialLanzamiento : public engine::Node {
public:
    // Tag of the ghost hand among the node's children.
    static constexpr int tagMano = 100;
    static constexpr int velocityIterations = 8;
    static constexpr int positionIterations = 1;
    static constexpr int opacidadFantasma = 80;

    // Ghost bodies in the private world at the real ball's and marbles' positions, one ghost marble per
    // real marble in the layer's order. Null when a picture is missing.
    static engine::RefPtr<TutorialLanzamiento>
    crearTutorialLanzamiento(b2Body* tiritoBody, const std::vector<engine::RefPtr<BolitaAbstracta>>& bolitas);
    ~TutorialLanzamiento() override;

    bool getDetener() const { return detener; }
    engine::Sprite* getMano() const { return mano.get(); }
    engine::Sprite* getTirito() const { return tirito.get(); }
    const engine::Vec2& getPosicionTirito() const { return posicionTirito; }
    void setPosicionTirito(const engine::Vec2& value) { posicionTirito = value; }
    const std::vector<engine::RefPtr<engine::Sprite>>& getBolitasFantasma() const { return bolitasFantasma; }
    b2World* getMundoFantasma() const { return mundoFantasma.get(); }
    b2Body* getTiritoFantasma() const { return tiritoFantasma; }
    const std::vector<b2Body*>& getBolitasFantasmaBodies() const { return cuerposBolitas; }

    // One demonstration from the real ball's picture position `point` (design points in the layer); the
    // ghost bodies go back to where they started first. Ignored once stopped.
    void mostrarTutorial(const engine::Vec2& point);
    // The player launched: everything fades out and stays stopped until reiniciar().
    void detenerTutorial();
    // A new attempt: hidden at once and ready to demonstrate again.
    void reiniciar();
    // Fires the ghost ball straight up the screen with a spin.
    void lanzarTirito();

    // Steps the private world by the frame time and places the ghost pictures on their bodies.
    void update(float dt) override;

protected:
    TutorialLanzamiento();
    bool init() override;

private:
    void construirCuerpos(b2Body* tiritoBody, const std::vector<engine::RefPtr<BolitaAbstracta>>& bolitas);
    void ocultar(bool detenido, float fundido);

    std::unique_ptr<b2World> mundoFantasma;
    b2Body* tiritoFantasma = nullptr;
    b2Vec2 inicioTirito{0.0f, 0.0f};
    std::vector<engine::RefPtr<engine::Sprite>> bolitasFantasma;
    std::vector<b2Body*> cuerposBolitas;
    std::vector<b2Vec2> iniciosBolitas;
    bool detener = false;
    engine::RefPtr<engine::Sprite> mano;
    engine::RefPtr<engine::Sprite> tirito;
    engine::Vec2 posicionTirito;
};
