// The scene a level is played in: the play field underneath, one of five overlays above it (heads-up
// display, pause, level-complete tally, shop, message), the fades and pictures drawn over everything, and
// the marbles knocked out in the attempt, by colour.
#pragma once

#include "kestrova/KVLayerMultiplex.h"

#include <array>
#include <string>

namespace engine {
class LayerColor;
class Scene;
class Sprite;
} // namespace engine
class CampoJuego;
class GameplayFinishLayer;
class GameplayHUDLayer;
class GameplayLayer;
class GameplayMessage;
class GameplayShopLayer;

class GameplayScene : public Kestrova::KVLayerMultiplex {
public:
    static constexpr int colores = 8;
    // The colour index of the knocked-out counts.
    static constexpr std::array<const char*, colores> nombresColores = {
        "Blanco", "Rojo", "Amarillo", "Verde", "Purpura", "Oscuro", "Azul", "Naranjo"};
    // The same colours as small and dark marbles name them ("Roja", "Oscura"), counted under the same index.
    static constexpr std::array<const char*, colores> nombresColoresFemeninos = {
        "Blanca", "Roja", "Amarilla", "Verde", "Purpura", "Oscura", "Azul", "Naranja"};
    static constexpr int zFondo = -20;
    static constexpr int zGameplay = -10;
    static constexpr int zCortina = -5;
    static constexpr int zCuadros = 2000;
    static constexpr int zImagenes = 2001;
    static constexpr int opacidadCortina = 220;

    // A running scene holding a new gameplay scene for the level in GameplayLayer's statics; null when the
    // level could not be built.
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<GameplayScene> create();
    ~GameplayScene() override;

    // The index of a colour name, masculine or feminine, in the knocked-out counts, or -1 for a name
    // outside both lists.
    static int indiceColor(const std::string& name);

    virtual GameplayLayer* getGameplayLayer() const { return gameplayLayer.get(); }
    // The play field as the overlays see it; null before it is built.
    CampoJuego* getCampo() const;
    virtual void setGameplayLayer(GameplayLayer* value);
    virtual GameplayHUDLayer* getHudLayer() const { return hudLayer.get(); }
    virtual void setHudLayer(GameplayHUDLayer* value);
    virtual GameplayShopLayer* getShopLayer() const { return shopLayer.get(); }
    virtual void setShopLayer(GameplayShopLayer* value);
    virtual GameplayFinishLayer* getGameplayFinishLayer() const { return gameplayFinishLayer.get(); }
    virtual void setGameplayFinishLayer(GameplayFinishLayer* value);
    virtual GameplayMessage* getMessageLayer() const { return messageLayer.get(); }
    virtual void setMessageLayer(GameplayMessage* value);
    virtual engine::LayerColor* getCortina() const { return cortina.get(); }
    virtual void setCortina(engine::LayerColor* value);
    virtual engine::LayerColor* getCuadroNegro() const { return cuadroNegro.get(); }
    virtual void setCuadroNegro(engine::LayerColor* value);
    virtual engine::LayerColor* getCuadroBlanco() const { return cuadroBlanco.get(); }
    virtual void setCuadroBlanco(engine::LayerColor* value);
    virtual engine::Sprite* getYouLoose() const { return youLoose.get(); }
    virtual void setYouLoose(engine::Sprite* value);
    virtual engine::Sprite* getDontFall() const { return dontFall.get(); }
    virtual void setDontFall(engine::Sprite* value);

    // Entry i (0 to 7) of the counts of this attempt.
    int getCantidadBolitas(int i) const;
    void setCantidadBolitas(int i, int n);
    int getCantidadBolones(int i) const;
    void setCantidadBolones(int i, int n);
    void onRestart();
    // Adds the counts to the stored running totals.
    void saveLootMarbles();

protected:
    GameplayScene();
    bool init() override;

private:
    static bool indiceValido(int i) { return i >= 0 && i < colores; }

    engine::RefPtr<GameplayLayer> gameplayLayer;
    engine::RefPtr<GameplayHUDLayer> hudLayer;
    engine::RefPtr<GameplayFinishLayer> gameplayFinishLayer;
    engine::RefPtr<GameplayShopLayer> shopLayer;
    engine::RefPtr<GameplayMessage> messageLayer;
    engine::RefPtr<engine::LayerColor> cortina;
    engine::RefPtr<engine::LayerColor> cuadroNegro;
    engine::RefPtr<engine::LayerColor> cuadroBlanco;
    engine::RefPtr<engine::Sprite> youLoose;
    engine::RefPtr<engine::Sprite> dontFall;
    std::array<int, colores> cantidadBolitas{};
    std::array<int, colores> cantidadBolones{};
};
