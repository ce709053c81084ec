// The turning carousel of the shop's six shot types: the balls on an ellipse with the one in front largest,
// their names, the row of dots, the light on the equipped ball, and the drag, tap and turn that bring
// another type to the front.
#pragma once

#include "engine/2d/Sprite.h"

#include <array>
#include <map>
#include <memory>
#include <string>

class CarruselTiritos {
public:
    static constexpr int cantidadTiritos = 6;
    // The balls are "tirito0" to "tirito5" for scripts and the run report, by shot type.
    static constexpr const char* nombreBola = "tirito";
    // Seconds a turn of one step takes.
    static constexpr float duracionGiro = 0.3f;

    static constexpr int tagLuz = 4;
    static constexpr int zBolaAtras = 1;
    static constexpr int zBolaMedio = 2;
    static constexpr int zBolaFrente = 3;
    static constexpr int zNombres = 5;
    static constexpr int zIndicadores = 6;
    static constexpr uint8_t opacidadMinima = 80;
    // For mostrarIndicadores: no type is marked as the one in front.
    static constexpr int sinFrente = -1;

    static constexpr const char* indicadorEquipado = "ShopScene_BolitaEquipada.png";
    static constexpr const char* indicadorActivo = "ShopScene_BolitaActiva.png";
    static constexpr const char* indicadorInactivo = "ShopScene_BolitaInactiva.png";

    // What a released touch did.
    enum class Toque {
        // Nothing: the carousel is back at rest where it was.
        Reposo,
        // A turn of one step began; tiritoActual is already the new front type.
        Giro,
        // A tap on the ball in front.
        TapFrente,
    };

    // Adds the balls, names and dots to `capa` around the centre `centro`, with `equipado` in front.
    static std::unique_ptr<CarruselTiritos> crear(engine::Node* capa, const engine::Vec2& centro,
                                                  int equipado);

    // Touch locations are in the layer's own coordinates. A touch is refused while the carousel turns.
    bool touchBegan(const engine::Vec2& p);
    void touchMoved(const engine::Vec2& p);
    Toque touchEnded(const engine::Vec2& p);

    // Advances a turn and the front ball's wobble, then places every ball. True on the frame a turn ends.
    bool avanzar(float dt);
    void dibujar();

    // The light shines on the equipped ball only.
    void marcarEquipado(int equipado);
    // Dot i: equipped, in front, or neither.
    void mostrarIndicadores(int equipado, int frente);

    int getTiritoActual() const { return tiritoActual; }
    int getTiritoMostrado() const { return tiritoMostrado; }
    float getAngulo() const { return angulo; }
    float getVelocidadAngular() const { return velocidadAngular; }
    bool getArrastrando() const { return estado != Estado::Reposo; }
    bool getGirando() const { return estado == Estado::Girando; }
    engine::Sprite* getBola(int i) const { return bolasTirito[i].get(); }
    engine::Sprite* getNombre(int i) const { return nombresTirito[i].get(); }
    engine::Sprite* getIndicador(int i) const { return indicadores[i].get(); }
    // The angle at which type `tipo` rests in front.
    static float anguloReposo(int tipo);
    static int siguiente(int tipo) { return (tipo + 1) % cantidadTiritos; }
    static int anterior(int tipo) { return (tipo + cantidadTiritos - 1) % cantidadTiritos; }

private:
    enum class Estado { Reposo, Arrastrando, Girando };

    CarruselTiritos() = default;
    bool construir(engine::Node* capa, const engine::Vec2& centro, int equipado);
    float anguloArrastre(const engine::Vec2& p) const;
    // A step towards the next type (to the left) or the previous one.
    void girar(bool haciaSiguiente);
    void quedarEnReposo();
    engine::Vec2 lugarBola(int i) const;

    std::array<engine::RefPtr<engine::Sprite>, cantidadTiritos> bolasTirito;
    std::array<engine::RefPtr<engine::Sprite>, cantidadTiritos> nombresTirito;
    std::array<engine::RefPtr<engine::Sprite>, cantidadTiritos> indicadores;
    // Kept from the start, so the dots can change even after their sheet left the cache.
    std::map<std::string, engine::RefPtr<engine::SpriteFrame>> framesIndicador;

    // The ellipse: its centre, half its height, and the widths a drag and the sliding names are measured in.
    engine::Vec2 centro;
    float d = 0.0f;
    float anchoVisible = 0.0f;
    float anchoExterior = 0.0f;

    Estado estado = Estado::Reposo;
    int tiritoActual = 0;
    int tiritoMostrado = 0;
    float angulo = 0.0f;
    float anguloInicial = 0.0f;
    float anguloObjetivo = 0.0f;
    float velocidadAngular = 0.0f;
    engine::Vec2 inicioToque;
    float tiempoTienda = 0.0f;
};
