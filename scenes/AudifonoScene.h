// The headphones notice after the splash: it recommends headphones for 8 seconds, or until the first tap,
// then fades to the main menu, or on the very first run to the intro.
#pragma once

#include "engine/2d/Layer.h"
#include "engine/2d/LayerColor.h"
#include "host/ReportSource.h"

#include <string>

namespace engine {
class Scene;
class Sprite;
} // namespace engine

class AudifonoScene : public engine::Layer, public host::ReportSource {
public:
    static constexpr const char* nombreRegistro = "notice";
    static constexpr const char* menu = "menu";
    static constexpr const char* intro = "intro";
    // The headphones picture; a tap anywhere leads on, this is the name scripts tap.
    static constexpr const char* nombreAudifonos = "headphones";
    static constexpr int zFondo = -1;
    static constexpr int zAviso = 0;
    static constexpr int zCapas = 10;
    static constexpr float espera = 8.0f;
    // Leaving: the cover fades in, a moment passes, then a fade through the cover's colour.
    static constexpr float fundidoSalida = 0.2f;
    static constexpr float esperaTransicion = 0.05f;
    static constexpr float duracionTransicion = 1.0f;
    static constexpr const char* claveEspera = "irAEscena";

    // A scene holding one AudifonoScene; null when it cannot be built.
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<AudifonoScene> create();
    ~AudifonoScene() override;

    // Starts leaving; whether from the timer or a tap, it runs once.
    void irAEscena();
    // Replaces the notice: the menu through black, or the intro through white on the first run.
    void transicionEscena();

    bool touchBegan(engine::Touch* touch) override;
    void onEnter() override;
    void onExit() override;
    void describeForReport(engine::ValueMap& report) const override;

    bool getLeavingNotice() const { return leavingNotice; }
    bool getPrimeraVez() const { return primeraVez; }
    engine::Sprite* getAudifonos() const { return audifonos.get(); }
    engine::Sprite* getTexto() const { return texto.get(); }
    engine::LayerColor* getWhiteLayer() const { return whiteLayer.get(); }
    engine::LayerColor* getBlackLayer() const { return blackLayer.get(); }

protected:
    AudifonoScene() = default;
    bool init() override;

private:
    bool leavingNotice = false;
    bool primeraVez = false;
    bool programado = false;
    bool transicionHecha = false;
    engine::RefPtr<engine::Sprite> audifonos;
    engine::RefPtr<engine::Sprite> texto;
    engine::RefPtr<engine::LayerColor> whiteLayer;
    engine::RefPtr<engine::LayerColor> blackLayer;
};
