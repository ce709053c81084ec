// The level editor on a real scene, headless, driven as a player or a script drives it: controls tapped by
// name, the field touched in design points. A level built there is proven by the real solver, off the frame
// loop, before it may be saved to My galaxy.
#include "scenes/PantallaPrueba.h"

#include "data/MyGalaxy.h"
#include "engine/input/Touchables.h"
#include "scenes/EditorScene.h"
#include "scenes/MenuScene.h"

#include <string>
#include <vector>

using engine::Vec2;

class EditorSceneTest : public PantallaPrueba {
protected:
    void abrir() {
        LevelProver::Settings ajustes;
        ajustes.solver = ORVANTA_SOLVER;
        ajustes.assets = ORVANTA_ASSET_DIR;
        ajustes.trials = 4;
        ajustes.budgetSeconds = 30.0;
        galaxia = (m_root / MyGalaxy::kFileName).string();
        correr(EditorScene::scene(ajustes, galaxia));
        step(2);
    }

    EditorScene* editor() const { return pantallaActual<EditorScene>(); }
    const LevelDefinition& nivel() const { return editor()->getEdit().level(); }

    // A tap by name, and the frame it leads to.
    bool pulsar(const std::string& nombre) {
        const bool tocado = tocarPorNombre(nombre);
        step();
        return tocado;
    }

    void tocarCampo(const Vec2& p) {
        press(p);
        release(p);
        step();
    }

    void arrastrar(const Vec2& desde, const Vec2& hasta) {
        press(desde);
        move(desde + (hasta - desde) * 0.5f);
        step();
        move(hasta);
        step();
        release(hasta);
        step();
    }

    // Four marbles in a small ring below the ball: a full-power shot straight down knocks them all out.
    void construirGanable() {
        ASSERT_TRUE(pulsar("editor.piece.ring"));
        tocarCampo({384, 640});
        ASSERT_EQ(nivel().troyas.size(), 1u) << editor()->getMensaje();
        ASSERT_TRUE(pulsar("editor.piece.marble"));
        for (Vec2 at : {Vec2(384, 600), Vec2(352, 640), Vec2(416, 640), Vec2(384, 680)}) {
            tocarCampo(at);
        }
        ASSERT_EQ(nivel().estaticos.size(), 4u) << editor()->getMensaje();
    }

    std::string galaxia;
};

TEST_F(EditorSceneTest, OpensByItsNameWithEveryControlTouchable) {
    correr(engine::SceneRegistry::create(EditorScene::nombreRegistro));
    step(2);
    ASSERT_NE(editor(), nullptr);
    std::vector<std::string> nombres = {
        EditorScene::nombreBack,    EditorScene::nombreUndo,  EditorScene::nombreRedo,
        EditorScene::nombreMenos,   EditorScene::nombreMas,   EditorScene::nombreProbar,
        EditorScene::nombreGuardar, EditorScene::nombreGirar, EditorScene::nombreBorrar};
    for (const EditorScene::ItemPaleta& item : EditorScene::paleta) {
        nombres.push_back(std::string(EditorScene::prefijoPieza) + item.clave);
    }
    const std::vector<engine::TouchableState> tocables = engine::Touchables::ofRunningScreen();
    for (const std::string& nombre : nombres) {
        bool hallado = false;
        for (const engine::TouchableState& t : tocables) {
            hallado = hallado || (t.name == nombre && !t.blocked() && t.visible);
        }
        EXPECT_TRUE(hallado) << nombre;
    }
}

TEST_F(EditorSceneTest, PlacesMovesAndUndoesADragAsOneStep) {
    abrir();
    ASSERT_TRUE(pulsar("editor.piece.ring"));
    tocarCampo({301, 498});
    ASSERT_EQ(nivel().troyas.size(), 1u) << editor()->getMensaje();
    EXPECT_EQ(nivel().troyas[0].position, Vec2(304, 496)) << "placed on the grid";
    ASSERT_TRUE(pulsar("editor.piece.marble"));
    tocarCampo({304, 496});
    ASSERT_EQ(nivel().estaticos.size(), 1u) << editor()->getMensaje();

    // A drag of the marble, through several moves, changes the level once.
    arrastrar({304, 496}, {344, 536});
    ASSERT_EQ(nivel().estaticos.size(), 1u);
    EXPECT_EQ(nivel().estaticos[0].position, Vec2(344, 536)) << editor()->getMensaje();
    ASSERT_TRUE(pulsar(EditorScene::nombreUndo));
    EXPECT_EQ(nivel().estaticos[0].position, Vec2(304, 496));
    ASSERT_TRUE(pulsar(EditorScene::nombreRedo));
    EXPECT_EQ(nivel().estaticos[0].position, Vec2(344, 536));

    // Delete works on the selected piece; undo brings it back.
    ASSERT_TRUE(pulsar(EditorScene::nombreBorrar));
    EXPECT_TRUE(nivel().estaticos.empty());
    ASSERT_TRUE(pulsar(EditorScene::nombreUndo));
    EXPECT_EQ(nivel().estaticos.size(), 1u);

    // The allowance goes up and down, never below one.
    const int antes = nivel().shoots;
    ASSERT_TRUE(pulsar(EditorScene::nombreMas));
    EXPECT_EQ(nivel().shoots, antes + 1);
    for (int i = 0; i < antes + 3; ++i) {
        ASSERT_TRUE(pulsar(EditorScene::nombreMenos));
    }
    EXPECT_GE(nivel().shoots, 1);
}

TEST_F(EditorSceneTest, TheBallsStartMovesByDragAndTheMovingAsteroidTurns) {
    abrir();
    const Vec2 inicio = nivel().tirito;
    arrastrar(inicio, inicio + Vec2(80, 40));
    EXPECT_EQ(nivel().tirito, LevelEdit::snap(inicio + Vec2(80, 40))) << editor()->getMensaje();

    ASSERT_TRUE(pulsar("editor.piece.movingasteroid"));
    tocarCampo({384, 800});
    ASSERT_EQ(nivel().dinamicos.size(), 1u) << editor()->getMensaje();
    const float giro = nivel().dinamicos[0].rotation;
    ASSERT_TRUE(pulsar(EditorScene::nombreGirar));
    EXPECT_FLOAT_EQ(nivel().dinamicos[0].rotation, giro + LevelEdit::kTurnStep) << editor()->getMensaje();
}

TEST_F(EditorSceneTest, AWormholeDraggedByItsExitMovesTheExitAlone) {
    abrir();
    ASSERT_TRUE(pulsar("editor.piece.wormhole"));
    tocarCampo({384, 704});
    ASSERT_EQ(nivel().estaticos.size(), 1u) << editor()->getMensaje();
    const Vec2 entrada = nivel().estaticos[0].position;
    const Vec2 salida = nivel().estaticos[0].exit;
    arrastrar(salida, salida + Vec2(96, 0));
    EXPECT_EQ(nivel().estaticos[0].position, entrada);
    EXPECT_EQ(nivel().estaticos[0].exit, salida + Vec2(96, 0)) << editor()->getMensaje();
    // Taken by its entrance it moves whole.
    arrastrar(entrada, entrada + Vec2(-64, 0));
    EXPECT_EQ(nivel().estaticos[0].position, entrada + Vec2(-64, 0));
    EXPECT_EQ(nivel().estaticos[0].exit, salida + Vec2(32, 0)) << editor()->getMensaje();
    ASSERT_TRUE(pulsar(EditorScene::nombreUndo));
    ASSERT_TRUE(pulsar(EditorScene::nombreUndo));
    EXPECT_EQ(nivel().estaticos[0].exit, salida);
}

TEST_F(EditorSceneTest, ARuleBreakingPlacementIsRefusedWithItsLineShown) {
    abrir();
    // A marble with no ring around it would count as knocked out before the first shot.
    ASSERT_TRUE(pulsar("editor.piece.marble"));
    tocarCampo({384, 600});
    EXPECT_TRUE(nivel().estaticos.empty());
    EXPECT_FALSE(editor()->getMensaje().empty());
    EXPECT_NE(editor()->getMensaje().find("ring"), std::string::npos) << editor()->getMensaje();
    EXPECT_FALSE(editor()->getEdit().canUndo()) << "a refusal leaves nothing to undo";

    // Nor may the ball start in a hole's pull.
    ASSERT_TRUE(pulsar("editor.piece.blackhole"));
    tocarCampo(nivel().tirito + Vec2(0, 48));
    EXPECT_TRUE(nivel().estaticos.empty()) << editor()->getMensaje();
}

TEST_F(EditorSceneTest, SavesOnlyAProvenLevelAndTheProofRunsBesideTheFrames) {
    abrir();
    construirGanable();
    // Unproven: save keeps nothing.
    ASSERT_TRUE(pulsar(EditorScene::nombreGuardar));
    EXPECT_FALSE(editor()->puedeGuardar());
    {
        MyGalaxy guardada(galaxia);
        ASSERT_TRUE(guardada.load().ok());
        EXPECT_TRUE(guardada.levels().empty());
    }

    ASSERT_TRUE(pulsar(EditorScene::nombreProbar));
    ASSERT_TRUE(editor()->getProver().working()) << editor()->getMensaje();
    // Frames go on while the solver searches; the screen polls it.
    int cuadros = 0;
    while (editor()->getProver().working()) {
        step();
        ++cuadros;
    }
    step();
    EXPECT_GT(cuadros, 0);
    ASSERT_TRUE(editor()->getProver().proof().proven()) << editor()->getProver().proof().detail;
    EXPECT_TRUE(editor()->puedeGuardar());

    // An edit after the proof makes it stale; undoing the edit makes it current again.
    ASSERT_TRUE(pulsar(EditorScene::nombreMas));
    EXPECT_FALSE(editor()->puedeGuardar());
    ASSERT_TRUE(pulsar(EditorScene::nombreUndo));
    EXPECT_TRUE(editor()->puedeGuardar());

    ASSERT_TRUE(pulsar(EditorScene::nombreGuardar));
    MyGalaxy guardada(galaxia);
    ASSERT_TRUE(guardada.load().ok());
    ASSERT_EQ(guardada.levels().size(), 1u) << editor()->getMensaje();
    EXPECT_EQ(guardada.levels()[0].level.estaticos.size(), 4u);
    EXPECT_GT(guardada.levels()[0].level.umbral3, 0);

    // One proof saves the level once.
    ASSERT_TRUE(pulsar(EditorScene::nombreGuardar));
    MyGalaxy otraVez(galaxia);
    ASSERT_TRUE(otraVez.load().ok());
    EXPECT_EQ(otraVez.levels().size(), 1u);
}

TEST_F(EditorSceneTest, ASecondTapOnTheMarbleKindChangesTheColourItPlaces) {
    abrir();
    ASSERT_TRUE(pulsar("editor.piece.ring"));
    tocarCampo({384, 640});
    ASSERT_TRUE(pulsar("editor.piece.marble"));
    tocarCampo({368, 640});
    ASSERT_TRUE(pulsar("editor.piece.marble"));
    tocarCampo({400, 640});
    ASSERT_EQ(nivel().estaticos.size(), 2u) << editor()->getMensaje();
    EXPECT_NE(nivel().estaticos[0].color, nivel().estaticos[1].color);
    // A second tap on any other kind puts it away: a tap on the ring then takes the ring.
    ASSERT_TRUE(pulsar("editor.piece.ring"));
    ASSERT_TRUE(pulsar("editor.piece.ring"));
    EXPECT_FALSE(editor()->getTipoElegido().has_value());
}

TEST_F(EditorSceneTest, AnUnwinnableLevelSaysWhyAndCannotBeSaved) {
    abrir();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(pulsar(EditorScene::nombreMenos));
    }
    ASSERT_EQ(nivel().shoots, 1);
    // Three marbles in three small rings far apart: one launch reaches no more than one of them.
    for (Vec2 at : {Vec2(120, 780), Vec2(650, 780), Vec2(384, 400)}) {
        ASSERT_TRUE(pulsar("editor.piece.ring"));
        tocarCampo(at);
        ASSERT_TRUE(pulsar("editor.piece.marble"));
        tocarCampo(at);
    }
    ASSERT_EQ(nivel().estaticos.size(), 3u) << editor()->getMensaje();
    ASSERT_TRUE(pulsar(EditorScene::nombreProbar));
    while (editor()->getProver().working()) {
        step();
    }
    step();
    EXPECT_FALSE(editor()->getProver().proof().proven());
    EXPECT_EQ(editor()->getMensaje(), editor()->getProver().proof().detail);
    EXPECT_FALSE(editor()->puedeGuardar());
}

TEST_F(EditorSceneTest, TheMenuLeadsToTheEditorAndItsBackButtonLeadsBack) {
    correr(engine::SceneRegistry::create(MenuScene::nombreRegistro));
    step(framesEn(3.0f));
    ASSERT_TRUE(pulsar(MenuScene::nombreEditor));
    ASSERT_TRUE(stepUntil([&] { return editor() != nullptr && !enTransicion(); }));
    ASSERT_TRUE(pulsar(EditorScene::nombreBack));
    EXPECT_TRUE(stepUntil([&] { return pantallaActual<MenuScene>() != nullptr && !enTransicion(); }));
}
