// A wormhole: two mouths on the field. A body whose position enters the capture box of either mouth is
// carried to the other one; the bodies perform the passage themselves and call back for its effect.
#pragma once

#include "engine/math/Color.h"
#include "gameplay/elements/ElementoJuego.h"

#include <vector>

class AgujeroGusano : public ElementoJuego {
public:
    // The capture box keeps the lower-left corner of a mouth's bounding box and this share of its size.
    static constexpr float factorCaptura = 0.75f;
    static constexpr int tagTransporteEntrada = 10;
    static constexpr int tagTransporteSalida = 11;
    static constexpr float vueltaMarco = 20.0f;
    static constexpr int framesBoca = 8;
    // The frame picture is light grey; these tints tell the entry (teal) from the exit (amber).
    static constexpr engine::Color3B colorMarcoEntrada{39, 214, 200};
    static constexpr engine::Color3B colorMarcoSalida{255, 168, 56};
    static const std::string sonidoPortal;

    static engine::RefPtr<AgujeroGusano> create(const engine::Vec2& enterPoint,
                                                const engine::Vec2& exitPoint);

    virtual CampoElementos* getParentLayer() const { return parentLayer; }
    virtual void setParentLayer(CampoElementos* value) { parentLayer = value; }
    virtual engine::Sprite* getEnter() const { return enter.get(); }
    virtual void setEnter(engine::Sprite* value) { enter = value; }
    virtual engine::Sprite* getEnterMarco() const { return enterMarco.get(); }
    virtual void setEnterMarco(engine::Sprite* value) { enterMarco = value; }
    virtual engine::Sprite* getExit() const { return exit.get(); }
    virtual void setExit(engine::Sprite* value) { exit = value; }
    virtual engine::Sprite* getExitMarco() const { return exitMarco.get(); }
    virtual void setExitMarco(engine::Sprite* value) { exitMarco = value; }

    // Capture boxes in layer points: the lower-left three quarters of each mouth, not centred on it.
    engine::Rect getEnterBoundingBox() const;
    engine::Rect getExitBoundingBox() const;
    // The passage effect, played by a body right after it went through.
    void animacionTransportacion();

    void aparecer() override;
    void desaparecer() override;

    // The passage every moving body makes each frame, with `posicion` its position in points taken at the
    // start of its step. The latch blocks a second passage until the body has been outside every capture
    // box for one frame, so a body that lands in the other mouth is not sent straight back.
    static void atravesar(const std::vector<engine::RefPtr<AgujeroGusano>>& agujeros, b2Body* body,
                          const engine::Vec2& posicion, bool& justTeleported);

protected:
    AgujeroGusano() = default;
    bool init(const engine::Vec2& enterPoint, const engine::Vec2& exitPoint);

private:
    static engine::Rect cajaCaptura(const engine::Sprite* mouth);

    CampoElementos* parentLayer = nullptr;
    engine::RefPtr<engine::Sprite> enter;
    engine::RefPtr<engine::Sprite> enterMarco;
    engine::RefPtr<engine::Sprite> exit;
    engine::RefPtr<engine::Sprite> exitMarco;
};
