// The heads-up display over the play field: the score (rolled up on every change), the supernovas in
// stock (rolled down when one is spent), the hits of the current launch, and the pause and shop buttons.
#pragma once

#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/Action.h"
#include "engine/ui/LabelBMFont.h"

class CampoJuego;

class GameplayHUDLayer : public engine::Layer {
public:
    // The tag of the score roll, so that a new change stops the one still running.
    static constexpr int tagContador = 100;
    // Touchable names of the pause and shop buttons.
    static constexpr const char* nombrePausa = "pause";
    static constexpr const char* nombreShop = "shop";
    static constexpr float duracionRodar = 0.2f;
    // A rolling counter travels this share of its label's height.
    static constexpr float alturaRodar = 0.4f;
    static constexpr float escalaBotones = 0.5f;
    // Longest text a counter shows in play: a seven-digit score or "99 Hits".
    static constexpr int letrasReservadas = 8;

    static engine::RefPtr<GameplayHUDLayer> create();
    // How much larger than the play field the display is drawn: as on a 3:4 screen on wider windows, as
    // on a 9:16 one on narrower, and between them what the window's own shape gives (its corners).
    static float escalaFrenteAlCampo();

    // Refresh from the play field's score with a roll up.
    void modificarPuntaje();
    // Show "n Hit" / "n Hits" for a moment.
    void showHits(int hits);
    // Refresh from the stored supernova count with a roll down.
    void modificarSupernovas();
    // Back to the start of an attempt: score hidden, supernova count re-read.
    void onRestart();
    void optionPause();
    void optionShop();

    engine::LabelBMFont* getScoreLabel() const { return scoreLabel.get(); }
    engine::LabelBMFont* getHitsLabel() const { return hitsLabel.get(); }
    engine::LabelBMFont* getSupernovasLabel() const { return supernovasLabel.get(); }

protected:
    GameplayHUDLayer() = default;
    bool init() override;

private:
    CampoJuego* getCampo() const;
    // The play field lets the buttons act unless the level is over, the ball is sinking into a ring or it
    // has vanished (a loss may be on its way).
    CampoJuego* campoDisponible() const;

    engine::RefPtr<engine::LabelBMFont> scoreLabel;
    engine::RefPtr<engine::LabelBMFont> oldScoreLabel;
    engine::RefPtr<engine::LabelBMFont> supernovasLabel;
    engine::RefPtr<engine::LabelBMFont> oldSupernovasLabel;
    engine::RefPtr<engine::Sprite> supernovasIcon;
    engine::RefPtr<engine::LabelBMFont> hitsLabel;

    // The score roll's two moves, made again only when the rise (from the label's height) changes, and the
    // hits display: made once so that scoring during play allocates nothing of the HUD's own.
    void prepararRodarPuntaje(float rise);
    float subidaPuntaje = -1.0f;
    engine::RefPtr<engine::Action> entraPuntaje;
    engine::RefPtr<engine::Action> salePuntaje;
    engine::RefPtr<engine::Action> mostrarHits;
};
