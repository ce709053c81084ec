// The galaxy selection on a real scene, headless: which galaxies are open and earned, the carousel's drags,
// taps and turns, the panel, the hands, the unlock and its store, and the ways to the levels and the menu.
#include "scenes/PantallaPrueba.h"

#include "data/LevelRecords.h"
#include "data/SettingsKeys.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/LabelBMFont.h"
#include "overlays/Salidas.h"
#include "scenes/GalaxyScene.h"
#include "scenes/LevelScene.h"
#include "scenes/MenuScene.h"
#include "scenes/PiezasSeleccion.h"
#include "support/PantallaVigilada.h"

#include <algorithm>
#include <cmath>

using namespace tienda_prueba;

namespace {

// Above the carousel and clear of every button: a touch here is on no galaxy.
const engine::Vec2 kFueraDelCarrusel{100.0f, 850.0f};

} // namespace

// Runs the galaxy screen headless and drives it the way a player would: abrir puts the scene on a
// chosen galaxy, the inherited touch helpers press and drag, and step lets the frames pass before
// the scene's getters and the store are read. Progress is prepared through the Level singleton and
// the store, and a few tests swap in a small catalogue of their own with catalogo. What the scene
// shows on opening depends on that state, so it has to be written before abrir. Each call to abrir
// replaces the scene, so a pointer taken from galaxias() before it must be fetched again.
class GalaxySceneTest : public PantallaPrueba {
protected:
    void abrir(int galaxy = 0) {
        // The scene takes its starting galaxy from this static, so it is set before the scene is
        // built; the single step afterwards gives the new scene its first frame.
        GameplayLayer::_galaxy = galaxy;
        correr(GalaxyScene::scene());
        step();
    }

    GalaxyScene* galaxias() const { return pantallaActual<GalaxyScene>(); }

    // A catalogue of galaxies with these level counts, each earned at the named difficulty.
    void catalogo(const std::vector<int>& counts, const std::vector<std::string>& requisitos) {
        // Writes one plist per galaxy under m_root and then a catalogue that points to them.
        // requisitos is indexed by the same g as counts, so it needs at least as many entries.
        std::string entries;
        for (size_t g = 0; g < counts.size(); ++g) {
            std::string body;
            for (int i = 0; i < counts[g]; ++i) {
                body += LevelText().marble("marble", 384, 600, "Rojo").text();
            }
            std::filesystem::path file = m_root / ("Galaxia" + std::to_string(g) + ".plist");
            // The stream is a temporary that closes at the end of the statement, so the file is
            // complete on disk before the load below reads it.
            std::ofstream(file) << plist("<dict><key>levels</key><array>" + body + "</array></dict>");
            entries += "<dict><key>file</key><string>" + file.string() +
                       "</string><key>difficulty</key><string>" + requisitos[g] + "</string></dict>";
        }
        std::filesystem::path catalogue = m_root / "galaxias.plist";
        std::ofstream(catalogue) << plist("<dict><key>galaxies</key><array>" + entries + "</array></dict>");
        ContentResult loaded = Level::sharedLevel()->load(catalogue.string());
        // A failed ASSERT here leaves only this helper, not the test that called it; the test goes
        // on with whatever catalogue is loaded.
        ASSERT_TRUE(loaded.ok()) << loaded.error();
    }

    // Every level of galaxy g completed at difficulty d, as the tally leaves the counter.
    static void completar(int g, int d) {
        // The counter names the highest open level, so a finished galaxy stands one past its
        // count: with 3 levels it is 4, while 3 means only two are done.
        Level::sharedLevel()->setNivelesDesbloqueados(g, d, Level::sharedLevel()->count(g) + 1);
    }

    // Galaxy 0 completed at easy on a fresh install: galaxy 1 is earned, not yet unlocked.
    static void primeraGalaxiaCompleta() {
        Level::sharedLevel()->setNivelesDesbloqueados(0, 0, 1);
        completar(0, Level::kDifficultyEasy);
    }
};

TEST_F(GalaxySceneTest, AFirstStartShowsOnlyTheFirstGalaxyOpenAndTheHandHint) {
    abrir();
    GalaxyScene* s = galaxias();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getUnlockedGalaxies(), 1);
    EXPECT_FALSE(s->getUnlockPending());
    for (int g = 0; g < GalaxyScene::cantidadGalaxias; ++g) {
        SCOPED_TRACE(g);
        // Frame names count from 1 and end in _0 when open and _1 when locked, so galaxy 0 shows
        // Galaxia1_0.png and galaxy 1 shows Galaxia2_1.png.
        const std::string frame = "Galaxia" + std::to_string(g + 1) + (g == 0 ? "_0.png" : "_1.png");
        EXPECT_TRUE(muestra(s->getGalaxia(g), frame));
        EXPECT_EQ(s->getGalaxia(g)->getName(), "galaxy" + std::to_string(g));
        // Locked galaxies take touches too, since a tap on one at the side has to be able to turn
        // it to the front.
        EXPECT_TRUE(s->getGalaxia(g)->isTouchable());
    }
    auto* titulo = static_cast<engine::Sprite*>(s->getGalaxia(0)->getChildByTag(GalaxyScene::tagTitulo));
    EXPECT_TRUE(muestra(titulo, "WorldSelection_BodeGalaxy.png"));
    EXPECT_EQ(titulo->getOpacity(), 255);
    EXPECT_EQ(s->getGalaxia(0)->getChildByTag(GalaxyScene::tagCandado)->getOpacity(), 0);
    EXPECT_EQ(s->getHandHint()->getOpacity(), 255);
    EXPECT_EQ(s->getGhostHand()->getOpacity(), 0);
    // Forty frames give the ghost hand time to appear if it were going to; with no unlock pending
    // only the tapping hint may move.
    step(40);
    EXPECT_EQ(s->getGhostHand()->getOpacity(), 0);
    EXPECT_TRUE(muestra(s->getHandHint(), "WorldSelection_Mano2.png")) << "the hand taps";

    // Once a galaxy was opened the hint is gone for good.
    store()->setBoolForKey(SettingsKeys::kHePinchadoUnaGalaxia, true);
    // The stored flag is read by a newly built scene, hence the second abrir. The pointer s
    // belongs to the earlier scene and is not used past this point.
    abrir();
    EXPECT_EQ(galaxias()->getHandHint()->getOpacity(), 0);
}

TEST_F(GalaxySceneTest, TheFrontGalaxyIsLargestBrightestAndOnTopAndTheBackOneSmallestAndFaintest) {
    abrir(0);
    GalaxyScene* s = galaxias();
    step(10);
    // Galaxy 0 in front, 2 at the back, 1 and 3 at the sides.
    const engine::Sprite* frente = s->getGalaxia(0);
    const engine::Sprite* fondo = s->getGalaxia(2);
    EXPECT_NEAR(frente->getScale(), 1.0f, 0.021f);
    EXPECT_EQ(frente->getOpacity(), 255);
    EXPECT_EQ(frente->getZOrder(), 2);
    EXPECT_FLOAT_EQ(fondo->getScale(), GalaxyScene::escalaFondo);
    EXPECT_EQ(fondo->getOpacity(), GalaxyScene::opacidadFondo);
    EXPECT_EQ(fondo->getZOrder(), 0);
    // With four galaxies a quarter turn apart, the two neighbours stand at the same depth, so one
    // set of bounds between front and back serves both.
    for (int side : {1, 3}) {
        EXPECT_NEAR(s->getGalaxia(side)->getScale(), 0.65f, 0.01f) << side;
        EXPECT_LE(s->getGalaxia(side)->getZOrder(), 1) << side;
        EXPECT_GT(s->getGalaxia(side)->getOpacity(), GalaxyScene::opacidadFondo) << side;
        EXPECT_LT(s->getGalaxia(side)->getOpacity(), 255) << side;
    }
    EXPECT_LT(s->getGalaxia(3)->getPositionX(), frente->getPositionX())
        << "the previous galaxy is on the left";
    EXPECT_GT(s->getGalaxia(1)->getPositionX(), frente->getPositionX());
    EXPECT_LT(frente->getPositionY(), fondo->getPositionY());
}

TEST_F(GalaxySceneTest, OnlyADragLongerThan20PointsTurnsOneStepAndTheTurnEndsExactlyAtRest) {
    abrir(1);
    const float ancho = Kestrova::ScaleHelper::visibleOutterBox().size.width;
    // The limit is strict: 20 points do not turn and 21 do. Length adds nothing more, as a drag
    // three screens wide still moves one step. Dragging left, with a negative dx, goes to the next
    // galaxy, so its paso is +1.
    const struct Case {
        float dx;
        int paso;
    } cases[] = {{19.0f, 0},  {-19.0f, 0},  {20.0f, 0},   {-20.0f, 0},        {21.0f, -1},
                 {-21.0f, 1}, {300.0f, -1}, {-300.0f, 1}, {3.0f * ancho, -1}, {-3.0f * ancho, 1}};
    for (const Case& c : cases) {
        GalaxyScene* s = galaxias();
        // The cases share one scene, each starting where the last one ended: from galaxy 1, the
        // drag of 21 leads to 0 and the drag of -21 back to 1.
        const int antes = s->getSelectedGalaxy();
        arrastrar(c.dx, kFueraDelCarrusel);
        // Adding the count before the modulo keeps the result from going negative: one step back
        // from galaxy 0 gives (0 - 1 + 4) % 4 = 3.
        const int esperado = (antes + c.paso + GalaxyScene::cantidadGalaxias) % GalaxyScene::cantidadGalaxias;
        EXPECT_EQ(s->getSelectedGalaxy(), esperado) << "dx " << c.dx;
        // Only turns from drags narrower than the screen are looked at halfway; the widest ones
        // are checked at rest alone.
        if (c.paso != 0 && std::fabs(c.dx) < ancho) {
            step(framesEn(GalaxyScene::duracionGiro / 2.0f));
            EXPECT_NE(s->getTurnRate(), 0.0f) << "dx " << c.dx << ": still turning";
            // A touch while the carousel turns is not taken.
            arrastrar(-100.0f, kFueraDelCarrusel);
            EXPECT_EQ(s->getSelectedGalaxy(), esperado) << "dx " << c.dx;
        }
        step(kFramesGiro);
        EXPECT_EQ(s->getTurnRate(), 0.0f) << "dx " << c.dx;
        // Compared exactly, not nearly: the turn has to end on the rest angle itself, or small
        // remainders would add up over many turns.
        EXPECT_EQ(s->getCarouselAngle(), GalaxyScene::anguloReposo(esperado)) << "dx " << c.dx;
        EXPECT_EQ(s->getDotFull(esperado)->getOpacity(), 255) << "dx " << c.dx;
        EXPECT_EQ(s->getDotEmpty(esperado)->getOpacity(), 0) << "dx " << c.dx;
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), m_scene.get())
            << "a short drag is no tap";
    }
}

TEST_F(GalaxySceneTest, TheCarouselWrapsBothWays) {
    abrir(3);
    arrastrar(-100.0f, kFueraDelCarrusel);
    step(kFramesGiro);
    EXPECT_EQ(galaxias()->getSelectedGalaxy(), 0);
    // Going on from galaxy 3 ends at angle 0, not at a full turn, so the angle at rest depends
    // only on the selected galaxy and not on how often the carousel went round.
    EXPECT_EQ(galaxias()->getCarouselAngle(), 0.0f);
    arrastrar(100.0f, kFueraDelCarrusel);
    step(kFramesGiro);
    EXPECT_EQ(galaxias()->getSelectedGalaxy(), 3);
    EXPECT_EQ(galaxias()->getCarouselAngle(), GalaxyScene::anguloReposo(3));
    EXPECT_GT(galaxias()->getGalaxia(0)->getPositionX(), galaxias()->getGalaxia(3)->getPositionX())
        << "Bode comes next, on the right of Sac";
}

TEST_F(GalaxySceneTest, MidTurnTheGalaxiesStandBetweenTheirPlacesWithIntegerOpacity) {
    abrir(0);
    const float x0 = galaxias()->getGalaxia(0)->getPositionX();
    arrastrar(-100.0f, kFueraDelCarrusel);
    // Halfway through the turn, galaxy 0 is leaving the front for the left side. Each value must
    // lie strictly between its front and side or back figures, which a jump at either end of the
    // turn would fail.
    step(framesEn(GalaxyScene::duracionGiro / 2.0f));
    GalaxyScene* s = galaxias();
    EXPECT_LT(s->getCarouselAngle(), 0.0f);
    EXPECT_GT(s->getCarouselAngle(), -GalaxyScene::cuartoDeVuelta);
    EXPECT_LT(s->getGalaxia(0)->getPositionX(), x0);
    EXPECT_GT(s->getGalaxia(0)->getScale(), 0.65f);
    EXPECT_LT(s->getGalaxia(0)->getScale(), 0.99f);
    EXPECT_GT(s->getGalaxia(0)->getOpacity(), GalaxyScene::opacidadFondo);
    EXPECT_LT(s->getGalaxia(0)->getOpacity(), 255);
}

TEST_F(GalaxySceneTest, HalfOfAGalaxysBulletsShowsFiftyAndTheBarFillsToHalfInFourTenths) {
    // The 81 below depends on this count: 18 levels at 3 difficulties with 3 bullets each hold
    // 162, and 81 is half of that.
    ASSERT_EQ(Level::sharedLevel()->count(0), 18);
    store()->setIntegerForKey(SettingsKeys::scoreBulletsGalaxia(0), 81);
    store()->setIntegerForKey(SettingsKeys::highScoreGalaxia(0), 123456);
    // The scene is run without abrir because its extra step would already move the bar, whose fill
    // is timed from here. The selected galaxy must therefore be 0 beforehand.
    correr(GalaxyScene::scene());
    GalaxyScene* s = galaxias();
    EXPECT_EQ(s->getPercentLabel()->getString(), "50");
    EXPECT_EQ(s->getHighScoreLabel()->getString(), "123456");
    EXPECT_FLOAT_EQ(s->getBarra().getBarTarget(), 50.0f);
    step(framesEn(GalaxyScene::duracionBarra / 2.0f));
    // The fill is even, so half the time gives half of the 50 percent target. The margin of 2.5
    // allows for the duration not dividing into whole frames.
    EXPECT_NEAR(s->getProgressBar()->getPercentage(), 25.0f, 2.5f);
    // The extra frame covers rounding; by then the bar must sit exactly on its target with a rate
    // of zero, not slightly past it.
    step(framesEn(GalaxyScene::duracionBarra / 2.0f) + 1);
    EXPECT_EQ(s->getProgressBar()->getPercentage(), 50.0f);
    EXPECT_EQ(s->getBarra().getBarRate(), 0.0f);

    // A tap on the left neighbour turns it to the front and shows its panel.
    store()->setIntegerForKey(SettingsKeys::highScoreGalaxia(3), 77);
    tocar(s->getGalaxia(3));
    EXPECT_EQ(s->getSelectedGalaxy(), 3);
    EXPECT_EQ(s->getHighScoreLabel()->getString(), "77");
    EXPECT_EQ(s->getPercentLabel()->getString(), "0");
    step(kFramesGiro);
    EXPECT_EQ(s->getProgressBar()->getPercentage(), 0.0f);
    EXPECT_EQ(s->getCarouselAngle(), GalaxyScene::anguloReposo(3));
}

TEST_F(GalaxySceneTest, ATapOnALockedGalaxyInFrontDoesNothing) {
    abrir(2);
    GalaxyScene* s = galaxias();
    // Title, padlock and the other children are all fully visible on a locked galaxy, whereas on
    // an open one the padlock has opacity 0.
    for (const engine::RefPtr<engine::Node>& child : s->getGalaxia(2)->getChildren()) {
        EXPECT_EQ(child->getOpacity(), 255) << "tag " << child->getTag() << ": a locked galaxy shows all";
    }
    // Emptied first so that the count of sounds covers only what the tap causes.
    engine::AudioEngine::getInstance()->clearLog();
    tocar(s->getGalaxia(2));
    // Waits a while before checking, so that a delayed fade or scene change would show up as well.
    step(60);
    EXPECT_EQ(vecesOido(GalaxyScene::sonidoGalaxia), 0);
    EXPECT_EQ(s->getFadeLayer()->getOpacity(), 0);
    EXPECT_FALSE(s->getSaliendo());
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), m_scene.get());
}

TEST_F(GalaxySceneTest, ADragShorterThanTheThresholdRestoresTheFadedTitle) {
    abrir(0);
    GalaxyScene* s = galaxias();
    engine::Node* titulo = s->getGalaxia(0)->getChildByTag(GalaxyScene::tagTitulo);
    presionar(kFueraDelCarrusel);
    // The finger goes 60 points out, well past the limit, and comes back to 10 before it lifts.
    // The distance at release decides, not the farthest point reached, so the carousel stays on
    // galaxy 0 and the title returns.
    mover(kFueraDelCarrusel + engine::Vec2(-60.0f, 0.0f));
    step(20);
    EXPECT_EQ(titulo->getOpacity(), 0) << "the title fades while the carousel is dragged";
    mover(kFueraDelCarrusel + engine::Vec2(-10.0f, 0.0f));
    soltar(kFueraDelCarrusel + engine::Vec2(-10.0f, 0.0f));
    step(20);
    EXPECT_EQ(titulo->getOpacity(), 255);
    EXPECT_EQ(s->getSelectedGalaxy(), 0);
    EXPECT_EQ(s->getCarouselAngle(), 0.0f);
}

TEST_F(GalaxySceneTest, ATapOnAnOpenGalaxyOpensItsLevelsAtTheStoredDifficultyOnceWhateverElseIsPressed) {
    store()->setIntegerForKey(SettingsKeys::kDifficultySelected, 2);
    abrir(0);
    // A leftover level from an earlier game, set so that the check for 0 further down proves that
    // opening a galaxy resets it.
    GameplayLayer::_level = 7;
    GalaxyScene* s = galaxias();
    engine::AudioEngine::getInstance()->clearLog();
    tocar(s->getGalaxia(0));
    EXPECT_EQ(vecesOido(GalaxyScene::sonidoGalaxia), 1);
    // The back key and the home button during the cover's fade are the same leave, not a second one.
    s->keyBackClicked();
    tocar(s->getHomeButton());
    EXPECT_EQ(vecesOido(PiezasSeleccion::sonidoHome), 0);
    step(framesEn(GalaxyScene::esperaNiveles) + 1);
    ASSERT_TRUE(enTransicion());
    // Kept to compare once the transition is over: the same scene must end up running, which shows
    // that the extra presses started no other scene change.
    engine::Scene* llegando = escenaEntrante();
    step(framesEn(GalaxyScene::transicionNiveles) + 2);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), llegando);
    ASSERT_TRUE(pantallaActual<LevelScene>());
    EXPECT_EQ(GameplayLayer::_galaxy, 0);
    EXPECT_EQ(GameplayLayer::_level, 0);
    EXPECT_EQ(GameplayLayer::_difficulty, 2);
    // The same flag that hides the hand hint on later visits.
    EXPECT_TRUE(store()->getBoolForKey(SettingsKeys::kHePinchadoUnaGalaxia));
}

TEST_F(GalaxySceneTest, TheHomeButtonAndTheBackKeyLeadToTheMenu) {
    for (bool home : {true, false}) {
        SCOPED_TRACE(home ? "home" : "back key");
        abrir(0);
        GalaxyScene* s = galaxias();
        if (home) {
            tocar(s->getHomeButton());
            EXPECT_EQ(s->getHomeButton()->getName(), GalaxyScene::nombreHome);
            // The home button waits esperaMenu before it leaves, while the back key starts at
            // once, so only this branch steps first. The back key is pressed twice to show that a
            // repeat does not disturb the leave already under way.
            step(framesEn(GalaxyScene::esperaMenu));
        } else {
            s->keyBackClicked();
            s->keyBackClicked();
        }
        // Read before the transition runs to its end, while the galaxy scene is still there to be
        // asked.
        EXPECT_TRUE(s->getGoingToMenu());
        step(framesEn(GalaxyScene::transicionAlMenu) + 4);
        EXPECT_TRUE(pantallaActual<MenuScene>());
    }
}

TEST_F(GalaxySceneTest, ACompletedGalaxyShowsTheGhostHandAndTurningToTheNextPlaysItsUnlock) {
    primeraGalaxiaCompleta();
    abrir(0);
    GalaxyScene* s = galaxias();
    // Earned and unlocked are separate: completing galaxy 0 makes the unlock pending, but the
    // stored number of open galaxies stays 1 until the player turns to galaxy 1.
    EXPECT_TRUE(s->getUnlockPending());
    EXPECT_EQ(s->getHandHint()->getOpacity(), 0);
    step(framesEn(0.6f + 0.4f) + 1);
    EXPECT_EQ(s->getGhostHand()->getOpacity(), 255) << "the ghost hand shows the swipe";
    EXPECT_EQ(LevelRecords::getGalaxiasDesbloqueadas(), 1) << "nothing opens before the player turns to it";

    engine::AudioEngine::getInstance()->clearLog();
    arrastrar(-100.0f, kFueraDelCarrusel);
    ASSERT_EQ(s->getSelectedGalaxy(), 1);
    // The unlock does not start with the drag but after esperaDesbloqueo; the extra frame carries
    // the scene past that delay.
    step(framesEn(GalaxyScene::esperaDesbloqueo) + 1);
    ASSERT_TRUE(s->getUnlockRunning());
    // The store opens the galaxy and its first easy level at once.
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kGalaxiasDesbloqueadas), 2);
    EXPECT_EQ(Level::sharedLevel()->getNivelesDesbloqueados(1, 0), 1);
    EXPECT_EQ(vecesOido(GalaxyScene::sonidoAbsorcion), 1);
    EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    // The store is already ahead of the picture here: the galaxy counts as open while its padlock
    // and locked frame stay until the flash.
    EXPECT_EQ(s->getGalaxia(1)->getChildByTag(GalaxyScene::tagCandado)->getOpacity(), 255);

    // Touches are ignored until the galaxy opens under the full white flash.
    arrastrar(-100.0f, kFueraDelCarrusel);
    EXPECT_EQ(s->getSelectedGalaxy(), 1);
    // Stops just short of the moment the galaxy opens, so that the four frames after it cross that
    // moment. The locked frame is seen on one side and the open frame on the other.
    step(framesEn(GalaxyScene::duracionDesbloqueoGalaxia) - 3);
    EXPECT_TRUE(s->getUnlockRunning());
    EXPECT_TRUE(muestra(s->getGalaxia(1), "Galaxia2_1.png"));
    EXPECT_GT(s->getFlashLayer()->getOpacity(), 200);
    step(4);
    EXPECT_FALSE(s->getUnlockRunning());
    EXPECT_FALSE(s->getUnlockPending());
    // The flash is at full opacity exactly when the sprites change, which hides the swap from the
    // player.
    EXPECT_EQ(s->getFlashLayer()->getOpacity(), 255);
    EXPECT_TRUE(muestra(s->getGalaxia(1), "Galaxia2_0.png"));
    auto* titulo = static_cast<engine::Sprite*>(s->getGalaxia(1)->getChildByTag(GalaxyScene::tagTitulo));
    EXPECT_TRUE(muestra(titulo, "WorldSelection_SeyfertGalaxy.png"));
    EXPECT_EQ(titulo->getOpacity(), 255);
    EXPECT_EQ(s->getGalaxia(1)->getChildByTag(GalaxyScene::tagCandado)->getOpacity(), 0);
    EXPECT_EQ(vecesOido(GalaxyScene::sonidoExplosion), 1);
    EXPECT_TRUE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_EQ(s->getGhostHand()->getNumberOfRunningActions(), 0u) << "the hand stopped";
    // duracionDesbloqueo covers the whole sequence and duracionDesbloqueoGalaxia the part up to
    // the opening, so their difference is the time the flash has left to fade.
    step(framesEn(GalaxyScene::duracionDesbloqueo - GalaxyScene::duracionDesbloqueoGalaxia) + 1);
    EXPECT_EQ(s->getFlashLayer()->getOpacity(), 0);

    // Now open: a tap leads to its levels, where the first easy level is playable.
    tocar(s->getGalaxia(1));
    step(framesEn(GalaxyScene::esperaNiveles + GalaxyScene::transicionNiveles) + 4);
    LevelScene* niveles = pantallaActual<LevelScene>();
    ASSERT_TRUE(niveles);
    EXPECT_EQ(GameplayLayer::_galaxy, 1);
    EXPECT_EQ(niveles->getUnlockedCount(), 1);
}

TEST_F(GalaxySceneTest, TheBackKeyInTheMiddleOfTheUnlockLeavesThatGalaxyPlayable) {
    primeraGalaxiaCompleta();
    abrir(0);
    arrastrar(-100.0f, kFueraDelCarrusel);
    // One second into the unlock: the store was written as it began, but the galaxy has not yet
    // opened on screen.
    step(framesEn(GalaxyScene::esperaDesbloqueo + 1.0f));
    ASSERT_TRUE(galaxias()->getUnlockRunning());
    // Cleared after the unlock has paused the music, so a MusicPlay found later can only come from
    // leaving or from the menu.
    engine::AudioEngine::getInstance()->clearLog();
    galaxias()->keyBackClicked();
    step(framesEn(GalaxyScene::transicionAlMenu) + 4);
    ASSERT_TRUE(pantallaActual<MenuScene>());
    EXPECT_TRUE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying())
        << "the paused music plays on";
    int empezadas = 0;
    // Playing music alone would not tell a resume from a restart; only a MusicPlay event in the
    // log marks a start from the beginning.
    for (const engine::AudioEvent& e : engine::AudioEngine::getInstance()->getLog()) {
        empezadas += e.kind == engine::AudioEvent::Kind::MusicPlay ? 1 : 0;
    }
    EXPECT_EQ(empezadas, 0) << "resumed where it was, not started over by the menu";

    // A new visit relies on the store alone, so an open galaxy here shows that the interrupted
    // unlock was saved in full.
    abrir(1);
    GalaxyScene* s = galaxias();
    EXPECT_EQ(s->getUnlockedGalaxies(), 2);
    EXPECT_FALSE(s->getUnlockPending());
    EXPECT_TRUE(muestra(s->getGalaxia(1), "Galaxia2_0.png"));
    EXPECT_EQ(Level::sharedLevel()->getNivelesDesbloqueados(1, Level::kDifficultyEasy), 1);
}

TEST_F(GalaxySceneTest, AnUnlockNeverLowersWhatTheStoreAlreadyHolds) {
    primeraGalaxiaCompleta();
    // Progress in galaxy 1 from before (a restored store) stays.
    Level::sharedLevel()->setNivelesDesbloqueados(1, Level::kDifficultyEasy, 5);
    // Opening directly on the earned galaxy plays its unlock without a drag. It would set the
    // first easy level open, a counter of 1, but the 5 already stored must win.
    abrir(1);
    step(framesEn(GalaxyScene::duracionDesbloqueo) + 20);
    EXPECT_FALSE(galaxias()->getUnlockPending());
    EXPECT_EQ(Level::sharedLevel()->getNivelesDesbloqueados(1, Level::kDifficultyEasy), 5);
    EXPECT_EQ(LevelRecords::getGalaxiasDesbloqueadas(), 2);
}

TEST_F(GalaxySceneTest, GalaxiesAreEarnedByTheRealLevelCountsAtEachRequirement) {
    // Each name is the difficulty at which the galaxies before that entry must be completed. The
    // first entry holds nothing back, so one galaxy is earned even with no progress.
    catalogo({3, 2, 1, 18}, {"Easy", "Easy", "Normal", "Hard"});
    EXPECT_EQ(GalaxyScene::galaxiasGanadas(), 1);
    Level* level = Level::sharedLevel();
    level->setNivelesDesbloqueados(0, 0, 3);
    EXPECT_EQ(GalaxyScene::galaxiasGanadas(), 1) << "two of three levels done";
    completar(0, 0);
    EXPECT_EQ(GalaxyScene::galaxiasGanadas(), 2);
    // Galaxy 2 wants both earlier galaxies done at normal.
    completar(1, 0);
    EXPECT_EQ(GalaxyScene::galaxiasGanadas(), 2);
    completar(0, 1);
    completar(1, 1);
    EXPECT_EQ(GalaxyScene::galaxiasGanadas(), 3);
    // Galaxy 3 wants all three earlier galaxies done at hard; with only 0 and 1 done the answer
    // stays 3 until galaxy 2 follows.
    completar(0, 2);
    completar(1, 2);
    EXPECT_EQ(GalaxyScene::galaxiasGanadas(), 3);
    completar(2, 2);
    EXPECT_EQ(GalaxyScene::galaxiasGanadas(), 4);

    // A galaxy whose requirement is not met keeps every later one from being earned.
    catalogo({3, 2, 1, 18}, {"Easy", "Hard", "Easy", "Easy"});
    for (int g = 0; g < 3; ++g) {
        completar(g, 0);
    }
    // Galaxy 0 was completed at hard above, so its counter is set back to 1, no level done. Galaxy
    // 1 then fails its Hard requirement, and the easy progress in 1 and 2 cannot earn the galaxies
    // behind it.
    level->setNivelesDesbloqueados(0, 2, 1);
    EXPECT_EQ(GalaxyScene::galaxiasGanadas(), 1);

    // An unknown name keeps the requirement of the galaxy before; "Extreme" is never reached.
    catalogo({3, 2, 1, 18}, {"Easy", "Easy", "Sideways", "Extreme"});
    for (int g = 0; g < 3; ++g) {
        completar(g, 0);
    }
    EXPECT_EQ(GalaxyScene::galaxiasGanadas(), 3);
}

TEST_F(GalaxySceneTest, AnUnknownRequirementOnTheSecondGalaxyIsNeverEarnedAndSaidOnce) {
    // Unlike an unknown name further on, one on the second galaxy does not fall back to the entry
    // before it. It is never met, so galaxies 2 and 3 stay closed as well, although every level is
    // done at easy.
    catalogo({3, 2, 1, 1}, {"Easy", "Later", "Easy", "Easy"});
    for (int g = 0; g < 4; ++g) {
        completar(g, 0);
    }
    testing::internal::CaptureStderr();
    // Asked twice while stderr is captured, so that a message repeated on each call would show as
    // a second line.
    const int first = GalaxyScene::galaxiasGanadas();
    const int second = GalaxyScene::galaxiasGanadas();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // Said once in the run: an earlier test of this program may have said it already.
    EXPECT_LE(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    abrir(0);
    EXPECT_FALSE(galaxias()->getUnlockPending());
}

TEST_F(GalaxySceneTest, TheSpanishScreenShowsTheSpanishRequirementAndCaptions) {
    // Set before abrir, so that the scene is built in Spanish from the start.
    engine::Device::setLanguage("es");
    abrir(1);
    GalaxyScene* s = galaxias();
    bool requisito = false;
    for (const engine::RefPtr<engine::Node>& child : s->getGalaxia(1)->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
        // The cast gives null for children that are not sprites, and the check before muestra
        // keeps that null from reaching it. The |= keeps a match found earlier in the loop.
        requisito |= sprite && muestra(sprite, "WorldSelection_CompleteFacil.png");
    }
    EXPECT_TRUE(requisito);
}

TEST_F(GalaxySceneTest, LeavingBeforeTheUnlockBeginsKeepsItForTheNextVisit) {
    primeraGalaxiaCompleta();
    abrir(0);
    arrastrar(-100.0f, kFueraDelCarrusel);
    // No frames pass between the drag and the back key, so esperaDesbloqueo has not run out and
    // nothing has been stored. The count stays 1 and the unlock is still pending on the next
    // visit, unlike a leave in the middle of it.
    galaxias()->keyBackClicked();
    step(framesEn(GalaxyScene::transicionAlMenu) + 4);
    ASSERT_TRUE(pantallaActual<MenuScene>());
    EXPECT_EQ(LevelRecords::getGalaxiasDesbloqueadas(), 1);
    EXPECT_TRUE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    abrir(0);
    EXPECT_TRUE(galaxias()->getUnlockPending());
}

TEST_F(GalaxySceneTest, TheProgressOfAShortGalaxyIsTheShareOfItsOwnBullets) {
    catalogo({3, 2, 1, 1}, {"Easy", "Easy", "Easy", "Easy"});
    // Two levels at three difficulties hold 18 bullets.
    store()->setIntegerForKey(SettingsKeys::scoreBulletsGalaxia(1), 9);
    // Galaxy 2 has one level and so 9 bullets in all; 40 would come to 444 percent, and both label
    // and bar must stop at 100.
    store()->setIntegerForKey(SettingsKeys::scoreBulletsGalaxia(2), 40);
    abrir(1);
    EXPECT_EQ(galaxias()->getPercentLabel()->getString(), "50");
    tocar(galaxias()->getGalaxia(2));
    EXPECT_EQ(galaxias()->getPercentLabel()->getString(), "100") << "a store past the total shows it full";
    step(kFramesGiro);
    EXPECT_EQ(galaxias()->getProgressBar()->getPercentage(), 100.0f);
}

// A damaged or hand-edited store shows the coins the game spends from, within 0 and the ceiling.
TEST_F(GalaxySceneTest, StoredCoinsOutOfRangeShowAsTheGameCountsThem) {
    // The second value lies just under the limit of a 32-bit int and is shown as the ceiling, the
    // negative one becomes 0, and 1234 passes through unchanged.
    const struct Case {
        int stored;
        const char* shown;
    } cases[] = {{-40, "0"}, {2147483000, "999999999"}, {1234, "1234"}};
    for (const Case& c : cases) {
        pantalla(768.0f, 1024.0f);
        store()->setIntegerForKey(SettingsKeys::kCoins, c.stored);
        abrir();
        const engine::LabelBMFont* label = nullptr;
        for (const engine::RefPtr<engine::Node>& child : galaxias()->getChildren()) {
            // The amount is the first child of the logo node, which is found by its name. Without
            // a match the label stays null, and the ASSERT below ends the test before it is used.
            if (child->getName() == "WorldSelection_CoinsLogo.png" && !child->getChildren().empty()) {
                label = dynamic_cast<const engine::LabelBMFont*>(child->getChildren().front().get());
            }
        }
        ASSERT_NE(label, nullptr) << c.stored;
        EXPECT_EQ(label->getString(), c.shown) << c.stored;
    }
}
