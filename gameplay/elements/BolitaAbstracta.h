// What every marble kind shares: a dynamic circular body whose picture follows it, the passage through
// wormholes and the pull of black holes, noticing when it has come to rest or left the field, and the
// outcomes the play field chooses for it (stay, burst out with a score pop-up, vanish, collapse).
#pragma once

#include "gameplay/elements/ElementoJuego.h"

#include <string>

#include "engine/actions/Action.h"
#include "engine/ui/LabelBMFont.h"

class b2World;

class BolitaAbstracta : public ElementoJuego {
public:
    static constexpr int estadoColocada = 1;
    static constexpr int estadoDentroTroya = 2;
    static constexpr int estadoMoviendose = 3;
    static constexpr int estadoTerminada = 4;
    static constexpr int estadoColapsando = 5;

    // At rest below this speed (m/s) and below this signed spin (rad/s).
    static constexpr float umbralVelocidadLineal = 0.3f;
    static constexpr float umbralVelocidadAngular = 0.2f;
    // Points from a black hole's centre within which a marble is swallowed.
    static constexpr float umbralAgujeroNegro = 4.0f;
    // A black hole reaches this share of the marble's width beyond the spiral's radius.
    static constexpr float alcanceAgujeroNegro = 0.4f;
    // Pull toward the ring's centre while collapsing, per kilogram.
    static constexpr float fuerzaColapso = 200.0f;
    static constexpr float amortiguamientoLineal = 1.5f;
    static constexpr float amortiguamientoAngular = 1.0f;
    static constexpr float friccion = 0.2f;
    static constexpr int framesIdle = 5;
    static constexpr int framesEstallido = 15;
    static constexpr float duracionFrame = 1.0f / 24.0f;
    // Seconds a gain pop-up waits when the marble scored on the field.
    static constexpr float esperaGananciaEnCampo = 0.4f;
    static constexpr int tagSalida = 0;
    static constexpr int tagIdle = 1;
    // The vanish into a black hole and the collapse into a ring; a reset stops both with the burst out.
    static constexpr int tagCaida = 2;
    static constexpr int tagColapso = 3;
    static const std::string fuenteGanancia;
    static const std::string fuentePerdida;
    // Longest pop-up text ("+1350", "-150"), made ready at creation so scoring allocates nothing.
    static constexpr int letrasPopup = 6;

    static constexpr int zSimbolo = 1;

    // Whether marbles show their colour's symbol (the colour-blind option, stored); read every frame, so
    // a change applies at once.
    static bool simbolosVisibles();
    // The symbol over the glass; null when the marble's colour has no symbol picture.
    engine::Sprite* getSimbolo() const { return simbolo.get(); }

    virtual void setPhysics(b2World* world) = 0;
    // Chooses the colour from the level's text and starts the idle animation.
    virtual void asignarImagen(const std::string& text) = 0;
    virtual b2Body* getBody() const { return body; }
    virtual void setBody(b2Body* value) { body = value; }
    virtual int getImagen() const { return imagen; }
    virtual void setImagen(int value) { imagen = value; }
    virtual const std::string& getColorBolita() const { return colorBolita; }
    virtual void setColorBolita(const std::string& value) { colorBolita = value; }
    virtual const engine::Vec2& getCentroTroya() const { return centroTroya; }
    virtual void setCentroTroya(const engine::Vec2& value) { centroTroya = value; }
    virtual float getDistanciaTroya() const { return distanciaTroya; }
    virtual void setDistanciaTroya(float value) { distanciaTroya = value; }
    virtual int getEstado() const { return estado; }
    virtual void setEstado(int value) { estado = value; }
    virtual bool getEntreAgujeroNegro() const { return entreAgujeroNegro; }
    virtual void setEntreAgujeroNegro(bool value) { entreAgujeroNegro = value; }
    virtual bool getSoyBolon() const { return soyBolon; }
    virtual void setSoyBolon(bool value) { soyBolon = value; }

    // Outcomes chosen by the play field when the marble reports.
    void estoyDentro();
    void estoyFuera();
    void desactivarBolita();
    void absorberAgujeroNegro();
    // Collapse into the ring whose centre was just set with setCentroTroya; a finished marble stays out.
    void absorber();
    // A pop-up of the points just won (with the marble's place in the launch's chain) or lost (chain 0).
    void scoreShow(int points, int combo);
    void limpiarPuntajes();
    void reiniciar();

    void tocarSonidoGanado();
    static void tocarSonidoPerdido();

    const engine::Vec2& getStartPosition() const { return startPosition; }
    engine::LabelBMFont* getGainLabel() const { return gainLabel.get(); }
    engine::LabelBMFont* getLossLabel() const { return lossLabel.get(); }

    void update(float dt) override;

protected:
    BolitaAbstracta() = default;
    // The kind's constructor part: pictures at the point.
    bool initBase(const engine::Vec2& point, const std::string& firstFrame, const std::string& burstFrame,
                  bool bolon);
    // The shared initialisation with the level's colour text.
    bool initColor(const std::string& text);
    // The body of every kind; each kind passes its own density, restitution and type code.
    void crearCuerpo(b2World* world, float density, float restitution, int tipo);
    // Starts the idle animation kept under `animationName` (built once from the five frames named
    // `framePrefix` 00 to 04) on the picture under tagIdle.
    void iniciarIdle(const std::string& animationName, const std::string& framePrefix);
    // A random marble colour: the list draws yellow twice and never purple.
    static std::string colorAleatorio();

    engine::RefPtr<engine::Sprite> outSprite;
    // A child of the marble's picture, so it moves, turns, scales, hides and fades with it.
    engine::RefPtr<engine::Sprite> simbolo;
    engine::RefPtr<engine::LabelBMFont> gainLabel;
    engine::RefPtr<engine::LabelBMFont> lossLabel;
    b2Body* body = nullptr;
    b2World* world = nullptr;
    std::string colorBolita;
    std::string levelColor;
    int imagen = 0;
    engine::Vec2 startPosition;
    engine::Vec2 lastPosition;
    float lastAngle = 0.0f;
    float baseLinearDamping = amortiguamientoLineal;
    float baseAngularDamping = amortiguamientoAngular;
    int estado = estadoColocada;
    bool entreAgujeroNegro = false;
    bool soyBolon = false;
    engine::Vec2 centroTroya;
    float distanciaTroya = 0.0f;
    int comboIndex = 0;
    unsigned suctionSoundId = 0;
    bool suctionPlaying = false;
    bool justTeleported = false;

private:
    // The idle loop in use and the name of its animation: a reset to the same colour runs it again.
    std::string idleNombre;
    engine::RefPtr<engine::Action> idleLoop;
    engine::RefPtr<engine::Action> estallido;
    engine::RefPtr<engine::Action> salida;
    engine::RefPtr<engine::Action> caidaAgujero;
    engine::RefPtr<engine::Action> colapso;
    engine::RefPtr<engine::Action> mostrar;
    engine::RefPtr<engine::Action> gananciaEnCampo;
    engine::RefPtr<engine::Action> gananciaFuera;
    engine::RefPtr<engine::Action> perdida;

private:
    // Makes the burst, the vanishing, the collapse and the two pop-ups once; see ElementoJuego::correr.
    void prepararAcciones();
    void detenerSuccion();
    void pasoEnMovimiento(const engine::Vec2& p, float angle);
    void colocarLabel(engine::LabelBMFont* label, float width, float height);
    const std::string& animacionEstallido() const;
};
