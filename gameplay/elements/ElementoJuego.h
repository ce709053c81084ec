// The common base of every field element: its main picture, the opacity it appears with and the element
// type code its physics body carries as user data.
#pragma once

#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"
#include "kestrova/Box2DHelper.h"

#include <string>
#include <vector>

namespace engine {
class Action;
class Animation;
} // namespace engine
class b2Body;
class CampoElementos;

class ElementoJuego : public engine::Node {
public:
    // Element type codes, read by the contact sounds and the scorer through the body's user data.
    static constexpr int tipoTirito = 0;
    static constexpr int tipoBolita = 1;
    static constexpr int tipoBolitaOscura = 2;
    static constexpr int tipoBolon = 3;
    static constexpr int tipoBolonOscuro = 4;
    static constexpr int tipoAsteroideChico = 5;
    static constexpr int tipoAsteroideGrande = 6;

    // A node's rotation in degrees is the body's angle in radians times this.
    static constexpr float gradosPorRadian = Kestrova::Box2DHelper::kDegreesPerRadian;

    virtual engine::Sprite* getSprite() const { return sprite.get(); }
    virtual void setSprite(engine::Sprite* value) { sprite = value; }
    virtual int getOpacidadInicial() const { return opacidadInicial; }
    virtual void setOpacidadInicial(int value) { opacidadInicial = value; }
    virtual int getTipoElemento() const { return tipoElemento; }
    virtual void setTipoElemento(int value) { tipoElemento = value; }

    // The picture takes opacidadInicial at once.
    virtual void aparecer();
    // The picture stops what it was doing and fades out over CampoElementos::delay.
    virtual void desaparecer();

    // The element a body belongs to (every body of the play field has one), or null.
    static ElementoJuego* desdeCuerpo(b2Body* body);

protected:
    ElementoJuego() = default;

    // A sheet frame by name; a frame that no loaded sheet holds gives an empty picture (the engine has
    // counted the miss) rather than a null the element would trip over later.
    static engine::RefPtr<engine::Sprite> crearSprite(const std::string& frameName);
    // A frame animation of the named frames, `delay` seconds each.
    static engine::RefPtr<engine::Animation> crearAnimacion(const std::vector<std::string>& frameNames,
                                                            float delay);
    // Builds the animation and keeps it in the animation cache under `name`, replacing what was there.
    static engine::RefPtr<engine::Animation>
    animacionCacheada(const std::string& name, const std::vector<std::string>& frameNames, float delay);
    // The animation kept under `name`, built from the named frames and kept only when the cache lacks it.
    static engine::RefPtr<engine::Animation>
    animacionCompartida(const std::string& name, const std::vector<std::string>& frameNames, float delay);
    // Runs an action made in advance on `node`, first stopping it wherever it still runs. The elements make
    // their animations once, so nothing of an event during play allocates.
    static void correr(engine::Node* node, const engine::RefPtr<engine::Action>& action);
    // "prefix00.png", "prefix01.png", ... up to `last`.
    static std::vector<std::string> nombresFrames(const std::string& prefix, int first, int last);
    // Stores the element itself as the body's user data.
    void enlazarCuerpo(b2Body* body);
    // The play field: elements are direct children of it.
    CampoElementos* getCampo() const;

    engine::RefPtr<engine::Sprite> sprite;
    int opacidadInicial = 255;
    int tipoElemento = tipoTirito;
};
