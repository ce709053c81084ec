// The shooter ball. It waits at its start trembling, shows a power aura, a guide line and a swaying arrow
// while the player drags, flies when released, and hands its resting place to the play field, which
// chooses the outcome. Six shot types differ in look, physics and launch strength.
#pragma once

#include "gameplay/elements/ElementoJuego.h"

#include <array>
#include <string>

#include "engine/ui/LabelBMFont.h"

namespace engine {
class Speed;
}
class b2World;
class Troya;

class Tirito : public ElementoJuego {
public:
    // Longest loss pop-up ("-1500"), made ready at creation so a penalty allocates nothing.
    static constexpr int letrasPerdida = 6;
    static constexpr int estadoListo = 0;
    static constexpr int estadoApuntando = 1;
    static constexpr int estadoVolando = 2;
    static constexpr int estadoColapsando = 3;
    static constexpr int estadoDesaparecido = 4;
    static constexpr int estadoApareciendo = 6;
    static constexpr int estadoHaciaSol = 7;

    // Points from a black hole's centre within which the ball is captured.
    static constexpr float umbralAgujeroNegro = 7.0f;
    // The body's radius and a black hole's extra reach, as shares of half the picture's width.
    static constexpr float factorRadio = 0.78f;
    // The flight ends below this speed (m/s) and this signed spin (rad/s).
    static constexpr float umbralVelocidadLineal = 1.0f;
    static constexpr float umbralVelocidadAngular = 0.3f;
    // Launch speed at the least power (m/s) and at full power with a perfect aim, before the type's factor.
    static constexpr float velocidadMinima = 40.0f;
    static constexpr float velocidadPerfecta = 90.0f;
    // Precision lost at the largest sway, in m/s.
    static constexpr float perdidaPrecision = 50.0f;
    // Below this deviation, in degrees, a shot counts as perfect.
    static constexpr float umbralPerfecto = 5.0f;
    // Seconds from an appearance to the ready state.
    static constexpr float retardoEstadoInicial = 1.05f;
    static constexpr float giroMinimo = 6.0f;
    static constexpr float giroMaximo = 20.0f;
    // Aura sizes as shares of the picture's and the aura's widths, and its turning rate range.
    static constexpr float auraMinima = 1.01f;
    static constexpr float auraMaxima = 0.7f;
    static constexpr float velocidadAuraFactor = 0.45f;
    static constexpr float velocidadAuraMinima = 0.05f;
    static constexpr float velocidadAuraMaxima = 0.5f;
    static constexpr float fuerzaColapso = 200.0f;
    static constexpr float fuerzaSol = 1000.0f;
    static constexpr float torqueSol = 400.0f;
    static constexpr float impulsoBigCrunch = 200.0f;
    static constexpr float friccion = 0.2f;
    static constexpr int framesIdle = 10;
    static constexpr int framesShoot = 30;
    static constexpr int framesRespawn = 20;
    static constexpr int framesLineas = 6;
    static constexpr int tiposTirito = 6;

    static constexpr int tagIdle = 0;
    static constexpr int tagShoot = 1;
    static constexpr int tagAura = 2;
    static constexpr int tagDesaparicion = 3;
    static constexpr int tagAparicion = 4;
    static constexpr int tagLineas = 1;
    static constexpr int tagCarga = 200;
    static constexpr int tagEstadoInicial = 500;

    // The shot types: pictures, physics and two launch factors (m scales the launch speed, k the sway).
    struct TipoTirito {
        const char* prefijoIdle;
        const char* prefijoShoot;
        float amortiguamientoLineal;
        float amortiguamientoAngular;
        float densidad;
        float restitucion;
        float factorLanzamiento;
        float factorOscilacion;
    };
    static const std::array<TipoTirito, tiposTirito> tipos;

    static const std::string sonidoAparece;
    static const std::string sonidoLanzando;
    static const std::string sonidoCarga;
    static const std::string sonidoPerfecto;
    static const std::string sonidoNormal;
    static const std::string sonidoVictoria;

    // A ball at `point` (layer points) of shot type `type` (0 to 5).
    static engine::RefPtr<Tirito> create(const engine::Vec2& point, int type);

    virtual engine::Sprite* getAura() const { return aura.get(); }
    virtual void setAura(engine::Sprite* value) { aura = value; }
    virtual engine::Sprite* getIndicador() const { return indicador.get(); }
    virtual void setIndicador(engine::Sprite* value) { indicador = value; }
    virtual engine::Sprite* getLineaGuia() const { return lineaGuia.get(); }
    virtual void setLineaGuia(engine::Sprite* value) { lineaGuia = value; }
    virtual engine::Sprite* getAnimacionLineas() const { return animacionLineas.get(); }
    virtual void setAnimacionLineas(engine::Sprite* value) { animacionLineas = value; }
    virtual b2Body* getBody() const { return body; }
    virtual void setBody(b2Body* value) { body = value; }
    virtual const engine::Vec2& getPosicionInicial() const { return posicionInicial; }
    virtual void setPosicionInicial(const engine::Vec2& value) { posicionInicial = value; }
    virtual const engine::Vec2& getCentroTroya() const { return centroTroya; }
    virtual void setCentroTroya(const engine::Vec2& value) { centroTroya = value; }
    virtual const engine::Vec2& getLocationTouch() const { return locationTouch; }
    virtual void setLocationTouch(const engine::Vec2& value) { locationTouch = value; }
    virtual float getDistanciaTroya() const { return distanciaTroya; }
    virtual void setDistanciaTroya(float value) { distanciaTroya = value; }
    virtual int getEstado() const { return estado; }
    virtual void setEstado(int value) { estado = value; }

    int getSeleccionTirito() const { return seleccionTirito; }
    // A new shot type from the shop; a ready ball takes its look and physics at once, others when they
    // next come back to the start.
    void setSeleccionTirito(int type);

    void setPhysics(b2World* world);
    // Aiming begins at the touch point.
    void lanzandoTirito(const engine::Vec2& point);
    // Release: fires the ball the way the arrow points. Does nothing while flying.
    void lanzarTirito();
    // Back to the start at once.
    void reiniciar();
    // Back to the start after a vanish.
    void aparecer() override;
    // Vanish where it is, then appear at the start.
    void desaparecer() override;
    void absorber(Troya* ring);
    void absorberAgujeroNegro();
    void absorberAgujeroNegroMasivo();
    // A pop-up of a penalty; points of 0 or more show nothing.
    void scoreShow(int points);
    void generarBigCrunch();
    void ejecutarSupernova() {}

    void update(float dt) override;

protected:
    Tirito() = default;
    bool init(const engine::Vec2& point, int type);

private:
    const TipoTirito& tipo() const { return tipos[static_cast<size_t>(seleccionTirito)]; }
    void estadoInicial();
    void volverPosicionIniciar();
    void modificarTirito();
    void tocarSonidoCarga();
    void tocarSonidoVictoria();
    void reiniciarAura();
    void detenerSonidosLanzamiento();
    void detenerSuccion();
    void correrIdle();
    void pasoApuntando();
    void pasoVolando();
    void empujarHacia(const engine::Vec2& target, float forcePerKilogram);
    // Makes every animation the ball runs during play, once.
    void prepararAcciones();

    // The ball's animations, made at creation and run again at each use (see ElementoJuego::correr).
    struct Acciones {
        std::array<engine::RefPtr<engine::Action>, tiposTirito> idle;
        std::array<engine::RefPtr<engine::Action>, tiposTirito> shoot;
        engine::RefPtr<engine::Action> giroAura;
        engine::RefPtr<engine::Action> respawn;
        engine::RefPtr<engine::Action> aparicion;
        engine::RefPtr<engine::Action> estadoInicial;
        engine::RefPtr<engine::Action> aparecerPicture;
        engine::RefPtr<engine::Action> aparecerNodo;
        engine::RefPtr<engine::Action> lineasVisibles;
        engine::RefPtr<engine::Action> carga;
        engine::RefPtr<engine::Action> auraVisible;
        engine::RefPtr<engine::Action> indicadorVisible;
        engine::RefPtr<engine::Action> lineaGuiaVisible;
        engine::RefPtr<engine::Action> desaparicion;
        engine::RefPtr<engine::Action> ocultarTrasDesaparicion;
        engine::RefPtr<engine::Action> aparecerTrasDesaparicion;
        engine::RefPtr<engine::Action> colapso;
        engine::RefPtr<engine::Action> absorcion;
        engine::RefPtr<engine::Action> volverTrasAgujero;
        engine::RefPtr<engine::Action> perdida;
        engine::RefPtr<engine::Action> ocultarEnSol;
        engine::RefPtr<engine::Action> victoria;
    };
    Acciones acciones;

    engine::RefPtr<engine::Sprite> aura;
    engine::RefPtr<engine::Sprite> animacionLineas;
    engine::RefPtr<engine::Sprite> indicador;
    engine::RefPtr<engine::Sprite> lineaGuia;
    engine::RefPtr<engine::Sprite> respawnSprite;
    engine::RefPtr<engine::Sprite> disappearSprite;
    engine::RefPtr<engine::LabelBMFont> lossLabel;
    b2Body* body = nullptr;
    engine::Vec2 posicionInicial;
    engine::Vec2 locationTouch;
    engine::Vec2 centroTroya;
    float distanciaTroya = 0.0f;
    int estado = estadoApareciendo;
    int seleccionTirito = 0;
    float elapsed = 0.0f;
    bool justTeleported = false;
    unsigned suctionSoundId = 0;
    bool suctionPlaying = false;
    unsigned launchSoundId = 0;
    unsigned chargeSoundId = 0;
};
