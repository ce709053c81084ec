// The options screen: two sliders for the music and effects volumes (heard live while a knob is dragged,
// stored when it is let go), the colour-blind switch (every marble marked with its colour's symbol), the
// fast-settling switch (the creeping tail of a shot plays fast), the replay of the intro through a white
// fade, and the way back to the menu.
#pragma once

#include "engine/2d/Layer.h"

#include <string>
#include <vector>

namespace engine {
class LayerColor;
class Scene;
class Sprite;
} // namespace engine

class OptionsScene : public engine::Layer {
public:
    static constexpr const char* nombreRegistro = "options";
    // The intro the replay opens, by registered name; the way back is the menu (Salidas).
    static constexpr const char* destinoIntro = "intro";

    // Names of the touchables, for scripts and reports.
    static constexpr const char* nombreMusicKnob = "musicKnob";
    static constexpr const char* nombreEffectsKnob = "effectsKnob";
    static constexpr const char* nombreIntro = "intro";
    static constexpr const char* nombreHome = "back";
    static constexpr const char* nombreSimbolos = "symbols";
    static constexpr float ySimbolos = 0.44f;
    static const std::string cuadroSimbolosSi;
    static const std::string cuadroSimbolosNo;
    static constexpr const char* nombrePrisa = "fastSettling";
    static constexpr float yPrisa = 0.36f;
    static const std::string cuadroPrisaSi;
    static const std::string cuadroPrisaNo;

    // Which slider a drag moves.
    static constexpr int sliderNinguno = 0;
    static constexpr int sliderMusica = 1;
    static constexpr int sliderEfectos = 2;

    // Layout, as fractions of the design size.
    static constexpr float xTitulo = 0.5f;
    static constexpr float yTitulo = 0.9f;
    static constexpr float yFilaMusica = 0.75f;
    static constexpr float yFilaEfectos = 0.6f;
    static constexpr float xEtiqueta = 0.27f;
    static constexpr float xPista = 0.63f;
    static constexpr float xReplay = 0.5f;
    static constexpr float yReplay = 0.2f;
    // A knob runs over the middle 80 % of its track: from x - 0.4 width to x + 0.4 width.
    static constexpr float mediaCarrera = 0.4f;

    // The title's eight frames, each shown for 1/24 s.
    static constexpr int cuadrosTitulo = 8;
    static constexpr float retardoCuadroTitulo = 1.0f / 24.0f;
    // The ring behind the replay button turns once every 6 s.
    static constexpr float periodoCirculo = 6.0f;

    static constexpr float escalaHome = 0.8f;
    static constexpr float escalaHomePulsado = 0.7f;
    static constexpr float duracionHomePulsado = 0.6f;
    static constexpr int zFondo = -1;
    static constexpr int zCirculo = -1;
    static constexpr int zCapas = 10;
    // Leaving: a colour layer fades in over 0.2 s, the scene change starts 0.25 s after the press and fades
    // through that colour for 0.5 s.
    static constexpr float fundidoSalida = 0.2f;
    static constexpr float esperaTransicion = 0.25f;
    static constexpr float duracionTransicion = 0.5f;

    static const std::string musicaMenu;
    static const std::string sonidoHome;
    static const std::string sonidoReplay;
    static const std::string hoja;
    static const std::string hojaFondo;

    // A scene holding one OptionsScene; null when it cannot be built.
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<OptionsScene> create();
    ~OptionsScene() override;

    // A knob drag at touch point p (the layer's coordinates): start it on slider 1 (music) or 2 (effects),
    // follow the finger, and end it, storing both volumes.
    void iniciarCambioVolumen(const engine::Vec2& p, int slider);
    void cambiarVolumen(const engine::Vec2& p);
    void detenerCambioVolumen(const engine::Vec2& p);

    // The two ways out; the first one taken is the only one (a later call does nothing).
    void transicionMenu();
    // The colour-blind switch: flips the stored option, which marbles read at once.
    void cambiarSimbolos();
    // The fast-settling switch: flips the stored option, which play reads every step.
    void cambiarPrisa();
    void transicionOrvanta();

    int getActiveSlider() const { return activeSlider; }
    bool getSaliendo() const { return saliendo; }
    // The knobs' range in the layer's coordinates.
    float getX0() const { return x0; }
    float getX1() const { return x1; }
    engine::Sprite* getOptionsTitle() const { return optionsTitle.get(); }
    engine::Sprite* getMusicTrack() const { return musicTrack.get(); }
    engine::Sprite* getEffectsTrack() const { return effectsTrack.get(); }
    engine::Sprite* getMusicKnob() const { return musicKnob.get(); }
    engine::Sprite* getEffectsKnob() const { return effectsKnob.get(); }
    engine::Sprite* getReplayIntroButton() const { return replayIntroButton.get(); }
    engine::Sprite* getHomeButton() const { return homeButton.get(); }
    engine::Sprite* getSymbolsButton() const { return symbolsButton.get(); }
    engine::Sprite* getFastSettlingButton() const { return prisaButton.get(); }
    engine::LayerColor* getFadeLayer() const { return fadeLayer.get(); }
    engine::LayerColor* getWhiteLayer() const { return whiteLayer.get(); }

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;
    void keyBackClicked() override;
    void onExit() override;

protected:
    OptionsScene() = default;
    bool init() override;

private:
    // Moves the active knob to x clamped to its range and gives the matching volume to the audio engine.
    void moverKnob(float x);
    // Gives the audio engine the stored volumes again and puts the knobs where they say: a drag that did
    // not end in a release changes nothing, not even for the rest of the session.
    void descartarCambioVolumen();
    void colocarKnobs();
    void mostrarSimbolos();
    void mostrarPrisa();
    // Opens the first of `destinos` that builds through a fade through `color`; false (the screen uncovers
    // itself) when none does.
    bool salirA(const std::vector<std::string>& destinos, const engine::Color3B& color);
    bool capasTransparentes() const;

    int activeSlider = sliderNinguno;
    bool saliendo = false;
    float x0 = 0.0f;
    float x1 = 0.0f;
    engine::RefPtr<engine::Sprite> optionsTitle;
    engine::RefPtr<engine::Sprite> musicTrack;
    engine::RefPtr<engine::Sprite> effectsTrack;
    engine::RefPtr<engine::Sprite> musicKnob;
    engine::RefPtr<engine::Sprite> effectsKnob;
    engine::RefPtr<engine::Sprite> replayIntroButton;
    engine::RefPtr<engine::Sprite> homeButton;
    engine::RefPtr<engine::Sprite> symbolsButton;
    engine::RefPtr<engine::Sprite> prisaButton;
    engine::RefPtr<engine::LayerColor> fadeLayer;
    engine::RefPtr<engine::LayerColor> whiteLayer;
};
