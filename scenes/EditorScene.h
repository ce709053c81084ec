// The level editor: the field drawn as in play, a palette of the piece kinds, tap to place, drag to move,
// turn, delete, undo and redo, the launch allowance, and a proof by the solver (run in its own process,
// polled each frame) before the level may be saved to "My galaxy". Every control is a named touchable.
#pragma once

#include "data/LevelEdit.h"
#include "data/LevelProver.h"
#include "engine/2d/Layer.h"
#include "host/ReportSource.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class LabelBMFont;
class LayerColor;
class Scene;
class Sprite;
} // namespace engine

class EditorScene : public engine::Layer, public host::ReportSource {
public:
    static constexpr const char* nombreRegistro = "editor";
    // The controls, by the names scripts tap.
    static constexpr const char* nombreBack = "editor.back";
    static constexpr const char* nombreUndo = "editor.undo";
    static constexpr const char* nombreRedo = "editor.redo";
    static constexpr const char* nombreMenos = "editor.shots.minus";
    static constexpr const char* nombreMas = "editor.shots.plus";
    static constexpr const char* nombreProbar = "editor.prove";
    static constexpr const char* nombreGuardar = "editor.save";
    static constexpr const char* nombreGirar = "editor.turn";
    static constexpr const char* nombreBorrar = "editor.delete";
    // A palette item is "editor.piece." and its kind's key.
    static constexpr const char* prefijoPieza = "editor.piece.";

    static constexpr const char* fuente = "WorldSelection/FuenteDificultad.fnt";
    static constexpr const char* paginaFuente = "WorldSelection/FuenteDificultad.png";
    static constexpr const char* hojaFondo = "Fondos/Universo1";
    // How far from a piece's centre a touch still takes it, in design points.
    static constexpr float radioToque = 40.0f;
    // The palette's pictures fit this square.
    static constexpr float ladoIcono = 56.0f;
    static constexpr float altoBoton = 50.0f;
    static constexpr float altoCelda = 64.0f;
    static constexpr float margen = 24.0f;
    static constexpr float anchoTexto = 700.0f;
    // Room between a button's text and its edges.
    static constexpr float holguraTexto = 8.0f;
    // A wormhole's exit starts this far below its entrance.
    static constexpr float distanciaSalida = 200.0f;
    static constexpr uint8_t opacidadApagado = 90;
    static constexpr float duracionTransicion = 0.5f;
    static constexpr int zFondo = -1;
    static constexpr int zCampo = 0;
    static constexpr int zControles = 5;

    // What the palette offers; the ball's start is one of them.
    enum class Tipo {
        Bolita,
        Bolon,
        BolitaOscura,
        BolonOscuro,
        Troya,
        TroyaRoja,
        Asteroide,
        AsteroideMovil,
        AgujeroNegro,
        AgujeroMasivo,
        Gusano,
        Nebulosa,
        Tirito
    };
    struct ItemPaleta {
        Tipo tipo;
        const char* clave;
    };
    static const std::vector<ItemPaleta> paleta;

    // The solver beside the program (installed or in the build tree) and the game's own asset folder.
    static LevelProver::Settings ajustesPorDefecto();

    // A touchable button of this screen's look: a coloured box named `nombre` with `rotulo` in its middle,
    // shrunk to fit; the menu's way here is one too.
    static engine::RefPtr<engine::LayerColor>
    botonDeTexto(const std::string& nombre, const std::string& rotulo, const engine::Size& size);

    static engine::RefPtr<engine::Scene> scene(LevelProver::Settings ajustes = ajustesPorDefecto(),
                                               std::string galaxia = "");
    static engine::RefPtr<EditorScene> create(LevelProver::Settings ajustes, std::string galaxia);
    ~EditorScene() override;

    const LevelEdit& getEdit() const { return edit; }
    const LevelProver& getProver() const { return prover; }
    const std::string& getMensaje() const { return mensaje; }
    std::optional<Tipo> getTipoElegido() const { return elegido; }
    std::optional<LevelEdit::Piece> getSeleccion() const { return seleccion; }
    bool getSeleccionTirito() const { return tiritoElegido; }
    // Whether "save" would keep the level now: the latest proof is of this very level and proves it.
    bool puedeGuardar() const;
    // Where the galaxy file of the saved levels is.
    const std::string& getRutaGalaxia() const { return rutaGalaxia; }

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;
    void keyBackClicked() override;
    void update(float dt) override;
    void onExit() override;
    void describeForReport(engine::ValueMap& report) const override;

protected:
    EditorScene(LevelProver::Settings ajustes, std::string galaxia);
    bool init() override;

private:
    struct Boton {
        std::string nombre;
        engine::RefPtr<engine::LayerColor> fondo;
    };
    // A piece as drawn: its pictures, moved together while dragged.
    struct Dibujo {
        std::optional<LevelEdit::Piece> pieza;
        std::vector<engine::RefPtr<engine::Sprite>> imagenes;
    };

    engine::LayerColor* crearBoton(const std::string& nombre, const std::string& texto,
                                   const engine::Size& size, const engine::Vec2& centro);
    void construirPaleta();
    void dibujarCampo();
    void actualizarControles();
    void decir(const std::string& linea);
    void resultado(const ContentResult& hecho, const std::string& linea = "");
    // What a control's name does; false when the name is not one of them.
    bool pulsar(const std::string& nombre);
    void colocar(Tipo tipo, const engine::Vec2& en);
    // The marble kinds' palette pictures in the colours they place next.
    void mostrarColores();
    void probar();
    void guardar();
    void salir();
    std::string textoTiros() const;
    engine::Vec2 centroDe(const LevelEdit::Piece& pieza) const;
    engine::RefPtr<engine::Sprite> imagenDe(Tipo tipo) const;
    const std::string* controlEn(const engine::Vec2& p) const;

    LevelProver::Settings ajustes;
    std::string rutaGalaxia;
    LevelEdit edit;
    LevelProver prover;
    bool probando = false;
    std::string mensaje;
    std::optional<Tipo> elegido;
    // The colour each marble kind places next, an index into its list.
    int colorBolita = 1;
    int colorBolon = 1;
    std::optional<LevelEdit::Piece> seleccion;
    bool tiritoElegido = false;
    bool saliendo = false;
    // The level last saved, as its proof names it, so one proof saves it once.
    std::string guardado;

    // The touch under way: what it took and whether it has become a drag.
    engine::Vec2 inicioToque;
    bool tocandoCampo = false;
    bool arrastrando = false;
    std::optional<LevelEdit::Piece> tomada;
    bool tomadoTirito = false;
    // A wormhole taken by its exit.
    bool tomadaSalida = false;
    // Where the dragged pictures stood when the drag began.
    std::vector<engine::Vec2> origenes;

    std::vector<Boton> botones;
    engine::RefPtr<engine::Node> campo;
    std::vector<Dibujo> dibujos;
    engine::RefPtr<engine::LabelBMFont> linea;
    engine::RefPtr<engine::LabelBMFont> tiros;
    engine::RefPtr<engine::Sprite> iconoBolita;
    engine::RefPtr<engine::Sprite> iconoBolon;
};
