// A black hole: a spiral and a centre on the field, with no body of its own. Moving bodies ask it for the
// pull it puts on them and are swallowed when they reach its centre.
#pragma once

#include "gameplay/elements/ElementoJuego.h"

class Asteroide;
class BolitaAbstracta;
class Tirito;

class AgujeroNegro : public ElementoJuego {
public:
    // Acceleration at the rim and beyond, and at the centre (m/s^2).
    static constexpr float aceleracionBordeNormal = 50.0f;
    static constexpr float aceleracionCentroNormal = 400.0f;
    static constexpr float aceleracionCentroMasivo = 600.0f;
    // Seconds per turn of the spiral and of the centre.
    static constexpr float vueltaEspiralMasivo = 4.0f;
    static constexpr float vueltaEspiralNormal = 20.0f;
    static constexpr float vueltaCentroMasivo = 15.0f;
    static constexpr float vueltaCentroNormal = 30.0f;

    // Played by the bodies: once when one enters the hole's reach, and when one is swallowed.
    static const std::string sonidoSuccion;
    static const std::string sonidoDesaparece;

    static engine::RefPtr<AgujeroNegro> create(const engine::Vec2& point, bool masive);

    virtual engine::Sprite* getCentro() const { return centro.get(); }
    virtual void setCentro(engine::Sprite* value) { centro = value; }
    virtual engine::Sprite* getEspiral() const { return espiral.get(); }
    virtual void setEspiral(engine::Sprite* value) { espiral = value; }
    virtual bool getIsMasive() const { return isMasive; }
    virtual void setIsMasive(bool value) { isMasive = value; }

    // The pull on a body, in m/s^2: aceleracionCentro at the centre falling linearly to aceleracionBorde
    // at the spiral's radius. Also draws the body's picture smaller as it nears the centre (half size there).
    float getAceleracion(Tirito* body);
    float getAceleracion(BolitaAbstracta* body);
    float getAceleracion(Asteroide* body);

    void aparecer() override;
    void desaparecer() override;

protected:
    AgujeroNegro() = default;
    bool init(const engine::Vec2& point, bool masive);

private:
    float aceleracionSobre(engine::Sprite* picture);

    engine::RefPtr<engine::Sprite> espiral;
    engine::RefPtr<engine::Sprite> centro;
    bool isMasive = false;
    float aceleracionBorde = aceleracionBordeNormal;
    float aceleracionCentro = aceleracionCentroNormal;
};
