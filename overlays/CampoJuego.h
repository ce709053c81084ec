// What the overlays see of the play field beneath them: the counts of the attempt and the level, the ball,
// and the calls that pause, resume, restart and shop. GameplayLayer is the one play field; the overlays
// reach it through this rather than its whole header.
#pragma once

class Tirito;

class CampoJuego {
public:
    // The overlays of the gameplay scene, by index.
    static constexpr unsigned overlayHud = 0;
    static constexpr unsigned overlayPause = 1;
    static constexpr unsigned overlayFinish = 2;
    static constexpr unsigned overlayShop = 3;
    static constexpr unsigned overlayMessage = 4;

    virtual Tirito* getTirito() const = 0;
    // Seconds played in the level, launches made, and whether the level is won.
    virtual float getTiempoTotal() const = 0;
    virtual int getLanzamientos() const = 0;
    virtual bool getJuegoTerminado() const = 0;
    // Set, the field lets go of what it holds when it leaves the stage (on the way out of the level).
    virtual void setLimpiarMemoria(bool value) = 0;
    // The level's score, the bonus for launches left over, and the coins awarded and their bonus.
    virtual int getScore() const = 0;
    virtual int getScoreLaunches() const = 0;
    virtual int getCoins() const = 0;
    virtual int getBonusCoins() const = 0;

    virtual void onRestart() = 0;
    virtual void onPause() = 0;
    virtual void onShop() = 0;
    virtual void onResume() = 0;

protected:
    ~CampoJuego() = default;
};
