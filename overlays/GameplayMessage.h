// The one-time notices over play: the reward box that grants the first five supernovas on the sixth level
// of the first galaxy, and the hint that explains the supernova while the ball flies on that level.
#pragma once

#include "engine/2d/Layer.h"

#include "engine/2d/Sprite.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/MenuItemSprite.h"

#include <string>

class CampoJuego;

class GameplayMessage : public engine::Layer {
public:
    // Message codes; the reward is the only one in use.
    static constexpr int mensajeRecompensa = 0;
    static constexpr int supernovasRecompensa = 5;

    static constexpr int zMensaje = 11;
    static constexpr float escalaInicialCuadro = 0.9f;
    static constexpr float duracionCuadro = 0.7f;
    // The hint's heartbeat.
    static constexpr float latidoEspera = 0.2f;
    static constexpr float latidoEncoger = 0.3f;
    static constexpr float latidoEscala = 0.9f;
    static constexpr float latidoVolver = 1.0f;

    static const std::string sonidoCerrar;
    static const std::string textoPremio;

    static engine::RefPtr<GameplayMessage> create();

    // Shows the reward box of message `code`, marks the message as shown and, for the reward, grants the
    // supernovas.
    virtual void activar(int code);
    // Hides the layer and stops its clock; the stack's switch already does the stopping.
    virtual void desactivar();
    // Shows the supernova hint instead of the box; a touch anywhere dismisses it for good.
    void activarTutorialSupernova();
    // Whether message `code` has been shown on this install.
    static bool heMostradoElMensaje(int code);
    // Closes the notice and returns to play.
    void goBack();

    engine::Sprite* getCuadroMensaje() const { return cuadroMensaje.get(); }
    engine::Sprite* getPremioIcono() const { return premioIcono.get(); }
    engine::LabelBMFont* getPremioLabel() const { return premioLabel.get(); }
    engine::Sprite* getTitulo() const { return titulo.get(); }
    engine::MenuItemSprite* getBotonCerrar() const { return botonCerrar.get(); }
    engine::Sprite* getTutorialSupernova() const { return tutorialSupernova.get(); }

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch*) override {}
    void touchEnded(engine::Touch*) override {}
    void keyBackClicked() override;

protected:
    GameplayMessage() = default;
    bool init() override;

private:
    CampoJuego* getCampo() const;
    bool crearCuadro();
    void crearTutorial();

    engine::RefPtr<engine::Sprite> cuadroMensaje;
    engine::RefPtr<engine::Sprite> premioIcono;
    engine::RefPtr<engine::LabelBMFont> premioLabel;
    engine::RefPtr<engine::Sprite> titulo;
    engine::RefPtr<engine::MenuItemSprite> botonCerrar;
    engine::RefPtr<engine::Sprite> tutorialSupernova;
};
