// The level selection on a real scene, headless: pages and the page shown, locked and open levels with their
// stars, the difficulty cycle, swipes between pages, and the ways to play and back to the galaxies.
#include "scenes/PantallaPrueba.h"

#include "data/SettingsKeys.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/MissingAssets.h"
#include "engine/transitions/TransitionFade.h"
#include "gameplay/GameplayScene.h"
#include "overlays/GameplayFinishLayer.h"
#include "overlays/GameplayPauseLayer.h"
#include "scenes/GalaxyScene.h"
#include "scenes/LevelScene.h"
#include "support/PantallaVigilada.h"

#include <cmath>

using namespace tienda_prueba;

namespace {

// Between the level grid and the panel: a touch here is on no level or button.
const engine::Vec2 kFueraDeLaRejilla{384.0f, 300.0f};

} // namespace

// The scene takes its choice from the static fields of GameplayLayer, which outlive any one scene.
// Custom levels, unlocks and scores are therefore put in place before abrir builds the screen, and
// each test reads the result back through niveles.
class LevelSceneTest : public PantallaPrueba {
protected:
    // The three statics must be set before LevelScene::scene() is called, since it takes no
    // arguments and opens on what they hold. The single step runs the first frame before a test
    // looks.
    void abrir(int galaxy, int level, int difficulty) {
        GameplayLayer::_galaxy = galaxy;
        GameplayLayer::_level = level;
        GameplayLayer::_difficulty = difficulty;
        correr(LevelScene::scene());
        step();
    }

    // Looks up the running screen at each call. A pointer kept from before a change of scene must
    // be fetched again, as the round trips at the end of the file do.
    LevelScene* niveles() const { return pantallaActual<LevelScene>(); }

    // One galaxy of `count` levels with the thresholds 100, 200, 300.
    void galaxiaDe(int count) {
        // One level is copied count times, so the levels differ by their index alone. A count of 0
        // gives an empty galaxy. Call this before abrir, which builds the balls and pages from the
        // levels in use.
        std::vector<LevelText> levels(count, LevelText().marble("marble", 384, 600, "Rojo"));
        useLevels(levels);
    }

    // Two frames more than the page's travel time, so the move has come to rest and its position
    // can be compared with the exact one.
    void esperarPagina() { step(framesEn(LevelScene::duracionPagina) + 2); }
};

TEST_F(LevelSceneTest, PagesHoldNineLevelsAndEveryGalaxyHasAtLeastOne) {
    // Nine levels fill a page and a remainder takes one more: 18 gives 2, while 19 gives 3 with a
    // single level on the last. An empty galaxy still has one page, so page 0 exists for every
    // count here.
    const struct Case {
        int levels;
        int pages;
    } cases[] = {{18, 2}, {10, 2}, {9, 1}, {3, 1}, {1, 1}, {0, 1}, {19, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(LevelScene::paginas(c.levels), c.pages) << c.levels << " levels";
    }
    // The page is the level's index divided by nine: 11 falls on page 1, and 8 is the last level
    // of page 0.
    EXPECT_EQ(LevelScene::paginaDe(11, 18), 1);
    EXPECT_EQ(LevelScene::paginaDe(8, 18), 0);
    EXPECT_EQ(LevelScene::paginaDe(9, 10), 1);
    EXPECT_EQ(LevelScene::paginaDe(17, 10), 1) << "kept within the pages";
    EXPECT_EQ(LevelScene::paginaDe(5, 0), 0);
    // A level below zero falls on the first page rather than on a negative one.
    EXPECT_EQ(LevelScene::paginaDe(-3, 18), 0);
}

TEST_F(LevelSceneTest, TheScreenOpensOnThePageOfTheLevelJustPlayed) {
    // The case of level 14 in a galaxy of three shows the limit at work: 14 / 9 would be page 1,
    // but three levels have one page, so the screen opens on page 0. The level can be left over
    // from a longer galaxy.
    const struct Case {
        int levels;
        int level;
        int page;
    } cases[] = {{18, 0, 0}, {18, 11, 1}, {18, 8, 0}, {10, 9, 1}, {3, 2, 0}, {3, 14, 0}, {1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.levels) + " levels, level " + std::to_string(c.level));
        galaxiaDe(c.levels);
        abrir(0, c.level, 0);
        LevelScene* s = niveles();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->getPaginas(), LevelScene::paginas(c.levels));
        EXPECT_EQ(s->getCurrentPage(), c.page);
        // The pages lie side by side in one node that moves left by a page width for each page, so
        // page 1 is shown with the node at minus one width.
        EXPECT_FLOAT_EQ(s->getPagesNode()->getPositionX(), -c.page * s->getPageWidth());
        for (int p = 0; p < s->getPaginas(); ++p) {
            // Each page has a full and an empty dot in the same row, and opacity decides which one
            // shows. Exactly one full dot may be opaque.
            EXPECT_EQ(s->getDotFull(p)->getOpacity(), p == c.page ? 255 : 0) << "page " << p;
            EXPECT_EQ(s->getDotEmpty(p)->getOpacity(), p == c.page ? 0 : 255) << "page " << p;
        }
        // The arrows stay in the scene at either end and go transparent, so their state is read
        // from the opacity and not from their presence.
        EXPECT_EQ(s->getNextArrow()->getOpacity(), c.page < s->getPaginas() - 1 ? 255 : 0);
        EXPECT_EQ(s->getBackArrow()->getOpacity(), c.page > 0 ? 255 : 0);
        // Every level stands on its own page.
        for (int i = 0; i < c.levels; ++i) {
            // A ball's position is relative to the pages node, so the node's own shift is added to
            // get the place on screen. With 18 levels open on page 1, a ball of page 0 ends up
            // left of zero and fails the range.
            const float x = s->getLevelBall(i)->getPositionX() + s->getPagesNode()->getPositionX();
            const bool onScreen = x > 0.0f && x < s->getPageWidth();
            EXPECT_EQ(onScreen, i / LevelScene::nivelesPorPagina == c.page) << "level " << i;
        }
    }
}

TEST_F(LevelSceneTest, OpenLevelsShowTheGalaxysColourAndTheirStarsAndLockedOnesOnlyAPadlock) {
    Level* level = Level::sharedLevel();
    // Seven levels open at normal means indices 0 to 6, so index 7 is the first with a padlock.
    // Progress is kept per galaxy and difficulty, and abrir below must use the same pair.
    level->setNivelesDesbloqueados(2, 1, 7);
    // Level 0 reached the third threshold at normal (factor 2), level 1 the first, level 2 was never won.
    level->setHighScore(2, 0, 1, level->getUmbralSuperior(2, 0, 1));
    // A score equal to a threshold counts as reaching it, so the lowest threshold fills one
    // bullet, just as the highest one above fills three.
    level->setHighScore(2, 1, 1, level->getUmbralInferior(2, 1, 1));
    const int count = level->count(2);
    abrir(2, 0, 1);
    LevelScene* s = niveles();
    EXPECT_EQ(s->getUnlockedCount(), 7);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const bool abierto = i < 7;
        EXPECT_TRUE(muestra(s->getLevelBall(i),
                            abierto ? "LevelSelection_BolaRoja.png" : "LevelSelection_BolaCandado.png"));
        EXPECT_EQ(s->getLevelBall(i)->getName(), LevelScene::nombreNivel(i));
        EXPECT_EQ(s->getLevelLabel(i)->isVisible(), abierto);
        // Full bullets come first in the row: with one star, bullet 0 is full and bullets 1 and 2
        // are empty.
        const int llenos = i == 0 ? 3 : (i == 1 ? 1 : 0);
        for (int k = 0; k < LevelScene::bolinesPorNivel; ++k) {
            EXPECT_EQ(s->getScoreBullet(i, k)->isVisible(), abierto);
            // A locked level hides its bullets, so their picture is compared on open levels alone.
            if (abierto) {
                EXPECT_TRUE(muestra(s->getScoreBullet(i, k), k < llenos ? "LevelSelection_BolinLleno.png"
                                                                        : "LevelSelection_BolinVacio.png"))
                    << "bullet " << k;
            }
        }
    }
    // Labels count from 1 while the code counts from 0.
    EXPECT_EQ(s->getLevelLabel(0)->getString(), "1");
}

TEST_F(LevelSceneTest, LockedLevelsIgnoreTapsAndAnOpenOneStopsTheMusicAndOpensPlayOnce) {
    // Levels 0 and 1 are open, which makes index 2 the first locked one and the closest case to
    // try.
    Level::sharedLevel()->setNivelesDesbloqueados(0, 0, 2);
    abrir(0, 0, 0);
    LevelScene* s = niveles();
    // Clears what was heard while the screen opened, so the counts below belong to the taps.
    engine::AudioEngine::getInstance()->clearLog();
    tocar(s->getLevelBall(2));
    // Half a second gives a wrongly started exit time to show in the fade before the checks.
    step(30);
    EXPECT_FALSE(s->getSaliendo());
    EXPECT_EQ(s->getFadeLayer()->getOpacity(), 0);
    EXPECT_EQ(vecesOido(LevelScene::sonidoNivel), 0);

    // The music has to be playing here, or the check after the tap would pass without anything
    // having stopped it.
    ASSERT_TRUE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    tocar(s->getLevelBall(1));
    EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_EQ(vecesOido(LevelScene::sonidoNivel), 1);
    EXPECT_EQ(s->getChosenLevel(), 1);
    EXPECT_TRUE(s->getGoingToPlay());
    // The back key, another level and the difficulty button change nothing once the level is chosen.
    s->keyBackClicked();
    tocar(s->getLevelBall(0));
    s->getDifficultyButton()->activate();
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kDifficultySelected), 0);
    // The change of scene comes after the fade and the wait together; one more frame lets it
    // begin.
    step(framesEn(LevelScene::fundidoSalida + LevelScene::esperaNivel) + 1);
    ASSERT_TRUE(enTransicion());
    // The incoming scene is remembered during the transition. If a second change were started by
    // one of the extra presses, a different scene would be running at the end and the comparison
    // would fail.
    engine::Scene* llegando = escenaEntrante();
    step(framesEn(LevelScene::transicionJugar) + 2);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), llegando) << "one scene change";
    ASSERT_TRUE(pantallaActual<GameplayScene>());
    // The same statics that opened this screen carry the chosen level on to play.
    EXPECT_EQ(GameplayLayer::_galaxy, 0);
    EXPECT_EQ(GameplayLayer::_level, 1);
    EXPECT_EQ(GameplayLayer::_difficulty, 0);
}

TEST_F(LevelSceneTest, EachDifficultyPressIsStoredAtOnceTheBarTravelsAndTheBulletsTurnAtItsSpeed) {
    Level* level = Level::sharedLevel();
    const int count = level->count(0);
    // Each difficulty gets its own count of open levels: 19 at easy and 1 at normal. Hard is left
    // unset and is expected to read as 0, so even its first level shows a padlock.
    level->setNivelesDesbloqueados(0, 0, 19);
    level->setNivelesDesbloqueados(0, 1, 1);
    // Three bullets for each level is the full score, so the bar must reach 100 percent at easy.
    // The other difficulties have no bullets and rest at 0.
    level->setScoreBullets(0, 0, count * 3);
    level->setHighScore(0, 0, 4321);
    abrir(0, 0, 0);
    LevelScene* s = niveles();
    EXPECT_EQ(s->getDifficultyButton()->getName(), LevelScene::nombreDificultad);
    EXPECT_EQ(s->getDifficultyLabel()->getString(), "Easy");
    EXPECT_EQ(s->getHighScoreLabel()->getString(), "4321");
    step(framesEn(LevelScene::duracionBarra) + 1);
    EXPECT_EQ(s->getProgressBar()->getPercentage(), 100.0f);

    // The presses follow each other on one screen, so the order matters: from easy to normal, to
    // hard, and round to easy again.
    const struct Case {
        int difficulty;
        const char* label;
        const char* multiplier;
        int unlocked;
        float bar;
    } cases[] = {{1, "Normal", "WorldSelection_x2.png", 1, 0.0f},
                 {2, "Hard", "WorldSelection_x3.png", 0, 0.0f},
                 {0, "Easy", "WorldSelection_x1.png", 19, 100.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::AudioEngine::getInstance()->clearLog();
        // The bar's value is read before the press because it travels from there. Going from easy
        // to normal, it is near 50 halfway from 100 to 0; between normal and hard both ends are 0.
        const float antes = s->getProgressBar()->getPercentage();
        s->getDifficultyButton()->activate();
        EXPECT_EQ(GameplayLayer::_difficulty, c.difficulty);
        EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kDifficultySelected), c.difficulty);
        EXPECT_EQ(vecesOido(LevelScene::sonidoDificultad), 1);
        EXPECT_EQ(s->getDifficultyLabel()->getString(), c.label);
        EXPECT_TRUE(muestra(s->getMultiplierIcon(), c.multiplier));
        EXPECT_EQ(s->getUnlockedCount(), c.unlocked);
        EXPECT_TRUE(muestra(s->getLevelBall(0), c.unlocked > 0 ? "LevelSelection_BolaPurpura.png"
                                                               : "LevelSelection_BolaCandado.png"));
        step(framesEn(LevelScene::duracionBarra / 2.0f));
        EXPECT_NEAR(s->getProgressBar()->getPercentage(), 0.5f * (antes + c.bar), 5.0f);
        step(framesEn(LevelScene::duracionBarra / 2.0f) + 1);
        EXPECT_EQ(s->getProgressBar()->getPercentage(), c.bar);

        // Every level's bullets circle at 90 degrees a second times the difficulty + 1.
        for (int i : {0, count - 1}) {
            engine::Sprite* bolin = s->getScoreBullet(i, 1);
            ASSERT_TRUE(s->getBulletSpeed(i, 1));
            EXPECT_EQ(s->getBulletSpeed(i, 1)->getSpeed(), c.difficulty + 1.0f);
            const float desde = bolin->getRotation();
            step(30);
            // Thirty frames are half a second, so the turn is 45, 90 or 135 degrees. Adding 720
            // keeps the difference positive when the angle wraps: from 350 to 35 is -315, plus 720
            // is 405, which leaves 45.
            const float giro = std::fmod(bolin->getRotation() - desde + 720.0f, 360.0f);
            EXPECT_NEAR(giro, std::fmod(45.0f * (c.difficulty + 1), 360.0f), 1.0f) << "level " << i;
        }
    }
}

TEST_F(LevelSceneTest, SwipesTurnThePageAndSpringBackAtEitherEnd) {
    abrir(0, 0, 0);
    LevelScene* s = niveles();
    ASSERT_EQ(s->getPaginas(), 2);
    // Each drag starts from the page the one before it left. A drag of 20 units springs back and
    // 21 turns the page, and pulling past the first or last page changes nothing however long the
    // drag is.
    const struct Case {
        float dx;
        int page;
    } cases[] = {{100.0f, 0}, {-20.0f, 0}, {-21.0f, 1}, {-200.0f, 1}, {20.0f, 1}, {300.0f, 0}};
    for (const Case& c : cases) {
        arrastrar(c.dx, kFueraDeLaRejilla);
        // The page number has changed as soon as the drag ends, while the node still needs the
        // travel time to get there.
        EXPECT_EQ(s->getCurrentPage(), c.page) << "dx " << c.dx;
        esperarPagina();
        EXPECT_FLOAT_EQ(s->getPagesNode()->getPositionX(), -c.page * s->getPageWidth()) << "dx " << c.dx;
        EXPECT_EQ(s->getNextArrow()->getOpacity(), c.page == 0 ? 255 : 0) << "dx " << c.dx;
        EXPECT_EQ(s->getBackArrow()->getOpacity(), c.page == 1 ? 255 : 0) << "dx " << c.dx;
        EXPECT_EQ(s->getDotFull(c.page)->getOpacity(), 255) << "dx " << c.dx;
    }

    // The arrows turn the page too, and a transparent one does nothing.
    EXPECT_EQ(s->getNextArrow()->getName(), LevelScene::nombrePaginaSiguiente);
    tocar(s->getNextArrow());
    EXPECT_EQ(s->getCurrentPage(), 1);
    esperarPagina();
    // This is the last page, so the arrow is transparent by now. It still stands in its place, and
    // the tap must be ignored.
    tocar(s->getNextArrow());
    EXPECT_EQ(s->getCurrentPage(), 1);
    tocar(s->getBackArrow());
    EXPECT_EQ(s->getCurrentPage(), 0);
}

TEST_F(LevelSceneTest, AShortGalaxyHasOnePageThatNeverMoves) {
    galaxiaDe(3);
    abrir(0, 0, 0);
    LevelScene* s = niveles();
    EXPECT_EQ(s->getPaginas(), 1);
    EXPECT_EQ(s->getNextArrow()->getOpacity(), 0);
    EXPECT_EQ(s->getBackArrow()->getOpacity(), 0);
    // Both directions go past an end when there is one page, so each drag must return the node to
    // zero.
    for (float dx : {-200.0f, 200.0f}) {
        arrastrar(dx, kFueraDeLaRejilla);
        esperarPagina();
        EXPECT_EQ(s->getCurrentPage(), 0);
        EXPECT_FLOAT_EQ(s->getPagesNode()->getPositionX(), 0.0f);
    }
}

TEST_F(LevelSceneTest, HomeAndTheBackKeyReturnToTheGalaxySelectionOnce) {
    for (bool home : {true, false}) {
        SCOPED_TRACE(home ? "home" : "back key");
        abrir(1, 0, 0);
        LevelScene* s = niveles();
        // The two ways out differ in timing: the home button waits esperaGalaxias before the
        // change, while the back key needs a single frame.
        if (home) {
            EXPECT_EQ(s->getHomeButton()->getName(), LevelScene::nombreHome);
            tocar(s->getHomeButton());
            step(framesEn(LevelScene::esperaGalaxias) + 1);
        } else {
            s->keyBackClicked();
            // The second press comes before the change has begun and must not start another one;
            // the comparison of scenes below would show it.
            s->keyBackClicked();
            step();
        }
        ASSERT_TRUE(enTransicion());
        engine::Scene* llegando = escenaEntrante();
        step(framesEn(LevelScene::transicionAGalaxias) + 2);
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), llegando);
        GalaxyScene* galaxias = pantallaActual<GalaxyScene>();
        ASSERT_TRUE(galaxias);
        EXPECT_EQ(galaxias->getSelectedGalaxy(), 1) << "the galaxy left stays in front";
    }
}

TEST_F(LevelSceneTest, TheSpanishScreenNamesTheDifficultiesInSpanish) {
    // The language is set before the screen is built, and the labels written by later presses must
    // follow it too.
    engine::Device::setLanguage("es");
    abrir(0, 0, 0);
    LevelScene* s = niveles();
    EXPECT_EQ(s->getDifficultyLabel()->getString(), "Facil");
    // Two presses pass over normal and stop at hard.
    s->getDifficultyButton()->activate();
    s->getDifficultyButton()->activate();
    EXPECT_EQ(s->getDifficultyLabel()->getString(), "Dificil");
}

TEST_F(LevelSceneTest, TheRegisteredDoorChecksItsArguments) {
    // The arguments are galaxy, level and difficulty, parted by colons, and those left out count
    // as 0. Refused are an empty text, a galaxy of 4 or -1, a difficulty of 3, a field that is not
    // a number, a fourth field and an empty field in the middle.
    const struct Case {
        const char* arguments;
        bool opens;
        int galaxy, level, difficulty;
    } cases[] = {{"0", true, 0, 0, 0},    {"1:11", true, 1, 11, 0}, {"2:3:2", true, 2, 3, 2},
                 {"", false, 0, 0, 0},    {"4", false, 0, 0, 0},    {"0:1:3", false, 0, 0, 0},
                 {"-1", false, 0, 0, 0},  {"0:x", false, 0, 0, 0},  {"0:1:2:3", false, 0, 0, 0},
                 {"0::1", false, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        // The colon is added when there are arguments, so the empty case asks for the bare name,
        // which must not open either.
        engine::RefPtr<engine::Scene> scene =
            engine::SceneRegistry::create(std::string("levels") + (*c.arguments ? ":" : "") + c.arguments);
        EXPECT_EQ(static_cast<bool>(scene), c.opens);
        if (c.opens) {
            EXPECT_EQ(GameplayLayer::_galaxy, c.galaxy);
            EXPECT_EQ(GameplayLayer::_level, c.level);
            EXPECT_EQ(GameplayLayer::_difficulty, c.difficulty);
        }
    }
}

// The road through play: a level of the second page is played and won, and the tally's way back reopens
// the level selection on that page with the next level open; from the pause it is the same.
TEST_F(LevelSceneTest, PlayingALevelAndComingBackReopensItsPageWithTheNextLevelOpen) {
    // Twelve levels put indices 9 to 11 on the second page. Each has one marble at the centre of
    // its ring, so moving that single marble out is enough to win.
    std::vector<LevelText> levels(
        12,
        LevelText().stats(5, 100, 200, 300).ring(384, 600, 0.5f, true).marble("marble", 384, 600, "Rojo"));
    useLevels(levels);
    // Eleven open levels make index 10 the last open one. Winning it raises the count to 12 and
    // opens index 11.
    Level::sharedLevel()->setNivelesDesbloqueados(0, 0, 11);
    abrir(0, 10, 0);
    ASSERT_EQ(niveles()->getCurrentPage(), 1);
    tocar(niveles()->getLevelBall(10));
    step(framesEn(LevelScene::fundidoSalida + LevelScene::esperaNivel + LevelScene::transicionJugar) + 4);
    GameplayScene* juego = pantallaActual<GameplayScene>();
    ASSERT_TRUE(juego);
    // Play is not ready on its first frame, so the test waits for estadoListo before it touches
    // the marble.
    ASSERT_TRUE(stepUntil(
        [&] { return juego->getGameplayLayer()->getTirito()->getEstado() == Tirito::estadoListo; }, 200));
    // The marble goes from the ring's centre at height 600 to height 950.
    knockTo(juego->getGameplayLayer()->getBolitas().at(0).get(), {384.0f, 950.0f});
    ASSERT_TRUE(stepUntil([&] { return juego->currentLayer() == GameplayLayer::overlayFinish; }, 400));
    GameplayFinishLayer* tally = juego->getGameplayFinishLayer();
    ASSERT_TRUE(stepUntil([&] { return tally->getConteoTerminado(); }, 1200));
    tally->opcionMenu();
    // The level selection can be found while the transition still runs, so both conditions are
    // needed before it is used.
    ASSERT_TRUE(stepUntil([&] { return pantallaActual<LevelScene>() && !enTransicion(); }, 120));
    LevelScene* vuelta = niveles();
    EXPECT_EQ(vuelta->getCurrentPage(), 1);
    EXPECT_EQ(vuelta->getUnlockedCount(), 12);
    EXPECT_TRUE(muestra(vuelta->getLevelBall(11), "LevelSelection_BolaPurpura.png"));

    // Level 11 from this page, then back from its pause.
    tocar(vuelta->getLevelBall(11));
    ASSERT_TRUE(stepUntil([&] { return pantallaActual<GameplayScene>() && !enTransicion(); }, 120));
    // The first play scene was replaced on the way back, so the pointer is fetched again and not
    // reused.
    juego = pantallaActual<GameplayScene>();
    ASSERT_TRUE(stepUntil(
        [&] { return juego->getGameplayLayer()->getTirito()->getEstado() == Tirito::estadoListo; }, 200));
    juego->getGameplayLayer()->onPause();
    auto* pausa = static_cast<GameplayPauseLayer*>(juego->getLayer(GameplayLayer::overlayPause));
    pausa->opcionLevelSelection();
    ASSERT_TRUE(stepUntil([&] { return pantallaActual<LevelScene>() && !enTransicion(); }, 120));
    // Nothing was won this time, so the level stays 11, and 11 / 9 gives page 1 again.
    EXPECT_EQ(niveles()->getCurrentPage(), 1);
    EXPECT_EQ(GameplayLayer::_level, 11);
}

// The way a player arrives: from the galaxy selection, which holds the selection sheet too and lets it go
// when its fade ends, after this screen was built. Every picture a difficulty change swaps in must still be
// there.
TEST_F(LevelSceneTest, ArrivingFromTheGalaxySelectionKeepsEveryPictureItSwapsIn) {
    Level* level = Level::sharedLevel();
    // Three levels are open at both difficulties, so after the press index 2 still needs the open
    // picture and index 3 the padlock.
    level->setNivelesDesbloqueados(0, 0, 3);
    level->setNivelesDesbloqueados(0, 1, 3);
    // The top threshold of level 0 at normal fills its third bullet, a picture that this press has
    // to swap in.
    level->setHighScore(0, 0, 1, level->getUmbralSuperior(0, 0, 1));
    GameplayLayer::_galaxy = 0;
    correr(GalaxyScene::scene());
    step(10);
    GameplayLayer::_level = 0;
    GameplayLayer::_difficulty = 0;
    // The level screen is built as an argument of the fade, while the galaxy screen still runs.
    // The old screen lets go of the shared sheet later, and that order is what puts the frames at
    // risk.
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(0.5f, LevelScene::scene(), engine::Color3B::black()));
    // Sixty frames are twice the fade's half second, so the galaxy screen is gone by now.
    step(60);
    LevelScene* s = niveles();
    ASSERT_NE(s, nullptr);
    // Emptied just before the press, so the list below names the pictures missed by the press
    // itself.
    engine::MissingAssets::clear();
    s->getDifficultyButton()->activate();
    step(30);
    EXPECT_EQ(engine::MissingAssets::list(), std::vector<std::string>{});
    EXPECT_EQ(s->getDifficultyLabel()->getString(), "Normal");
    EXPECT_TRUE(muestra(s->getMultiplierIcon(), "WorldSelection_x2.png"));
    EXPECT_TRUE(muestra(s->getLevelBall(2), "LevelSelection_BolaPurpura.png"));
    EXPECT_TRUE(muestra(s->getLevelBall(3), "LevelSelection_BolaCandado.png"));
    EXPECT_TRUE(muestra(s->getScoreBullet(0, 2), "LevelSelection_BolinLleno.png"));
}
