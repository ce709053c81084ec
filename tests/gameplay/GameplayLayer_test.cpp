// The rules of the play field on real scenes: scoring and combos, penalties, rings, the end of a level.
#include "PlayField.h"

#include "data/LevelParser.h"
#include "data/SettingsKeys.h"
#include "engine/2d/LayerColor.h"
#include "engine/ui/MenuItemSprite.h"
#include "gameplay/elements/Asteroide.h"
#include "gameplay/elements/Nebulosa.h"
#include "gameplay/elements/Troya.h"
#include "overlays/GameplayFinishLayer.h"
#include "overlays/GameplayHUDLayer.h"
#include "overlays/Salidas.h"
#include "support/PantallaVigilada.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

using engine::Vec2;

// Plays small levels written as text through the real scenes, frame by frame, and checks scores,
// states, labels and stored values along the way. Levels go to useLevels(), and stored values are
// put in place, before the scene is built; step() and stepUntil() then advance it, while launch(),
// knockTo(), press() and release() act on it. bolita(i) counts marbles in the order the level text
// adds them. start() returns after marbles lying outside the rings have been scored, so a score
// can be above zero before the first launch. Several levels keep a spare marble in a ring, because
// knocking out the last one wins the level.
class ScoringTest : public PlayField {};

// Each gain is the marble's base plus 50 for each marble already out in this launch, times a
// factor that is 2 at difficulty 1. A plain marble has base 50 and a big one 200: (50 + 0) × 2 =
// 100, (50 + 50) × 2 = 200, (200 + 100) × 2 = 600.
TEST_F(ScoringTest, ComboOfOneLaunchAddsBaseAndFiftyPerEarlierMarbleTimesTheFactor) {
    useLevels({LevelText()
                   .ring(384, 600, 1.0f, false)
                   .marble("marble", 350, 600, "Roja")
                   .marble("marble", 418, 600, "Verde")
                   .marble("bigmarble", 384, 660, "Azul")});
    start(0, 1);
    launch(kTiroAlCostado);
    // The combo has to begin at zero, or the first gain would already carry earlier marbles.
    ASSERT_EQ(layer()->getScoreMarblesCombo(), 0);

    struct Case {
        size_t marble;
        Vec2 to;
        int gain;
        const char* hits;
        float popUpScale;
    } cases[] = {{0, {100, 900}, 100, "1 Hit", 0.5f},
                 {1, {200, 900}, 200, "2 Hits", 0.6f},
                 {2, {650, 880}, 600, "3 Hits", 0.7f}};
    int expected = 0;
    for (const Case& c : cases) {
        knockTo(bolita(c.marble), c.to);
        // A moved marble is judged in the frames that follow, so its state and labels are read
        // only after a few steps. Knocking the marbles out one by one also fixes their order in
        // the combo.
        step(3);
        expected += c.gain;
        EXPECT_EQ(bolita(c.marble)->getEstado(), BolitaAbstracta::estadoTerminada);
        EXPECT_EQ(bolita(c.marble)->getGainLabel()->getString(), std::to_string(c.gain));
        EXPECT_FLOAT_EQ(bolita(c.marble)->getGainLabel()->getScaleX(), c.popUpScale);
        EXPECT_EQ(scene()->getHudLayer()->getHitsLabel()->getString(), c.hits);
        EXPECT_EQ(layer()->getScore(), expected);
    }
    EXPECT_EQ(layer()->getScore(), 900);
    EXPECT_EQ(scene()->getHudLayer()->getScoreLabel()->getString(), "900");
}

// At difficulty 2 the factor is 3, so the loose marble at (100, 900) brings 50 × 3 = 150, while
// the one inside its ring brings nothing. The dark marble's penalty stops at zero, and its label
// shows the 150 really taken.
TEST_F(ScoringTest, SwallowedDarkMarbleTakesTheScoreToZeroAndShowsOnlyWhatWasLost) {
    useLevels({LevelText()
                   .ring(650, 900, 0.5f, true)
                   .marble("marble", 650, 900, "Roja")
                   .marble("marble", 100, 900, "Roja")
                   .blackHole(600, 500, false)
                   .marble("blackmarble", 570, 500, "Forma1")});
    GameplayLayer::_difficulty = 2;
    GameplayLayer::_galaxy = 0;
    GameplayLayer::_level = 0;
    // The scene is built by hand because start() would already run frames in which the loose
    // marble scores and the hole pulls. Here they are watched from the first one.
    m_scene = GameplayScene::scene();
    ASSERT_TRUE(m_scene);
    engine::Director::getInstance()->runWithScene(m_scene);
    BolitaAbstracta* dark = bolita(2);
    int highest = 0;
    // Within the hole's reach the dark marble is pulled, never judged at rest, until it is swallowed.
    ASSERT_TRUE(stepUntil(
        [&] {
            // The peak is kept because the swallow wipes the score: afterwards the 150 could no
            // longer be read from the layer.
            highest = std::max(highest, layer()->getScore());
            if (dark->getEstado() != BolitaAbstracta::estadoTerminada) {
                EXPECT_NE(dark->getEstado(), BolitaAbstracta::estadoDentroTroya);
            }
            return dark->getEstado() == BolitaAbstracta::estadoTerminada;
        },
        120));
    EXPECT_EQ(highest, 150);
    EXPECT_EQ(layer()->getScore(), 0);
    EXPECT_EQ(dark->getLossLabel()->getString(), "-150");
    EXPECT_EQ(dark->getGainLabel()->getString(), "");
    step(10);
    EXPECT_FALSE(dark->getBody()->IsEnabled());
    EXPECT_FALSE(dark->getEntreAgujeroNegro());
}

// The four loose marbles score 50 + 100 + 150 + 200 = 500 before the first launch, which leaves
// room for all three penalties above zero: 500 − 50 = 450, 450 − 75 = 375, 375 − 100 = 275. Each
// further fall in the same attempt costs 25 more.
TEST_F(ScoringTest, BallInANormalBlackHoleCostsFiftySeventyFiveAndAHundredInOneAttempt) {
    useLevels({LevelText()
                   .ring(650, 900, 0.5f, true)
                   .marble("marble", 650, 900, "Roja")
                   .marble("marble", 80, 950, "Roja")
                   .marble("marble", 160, 950, "Roja")
                   .marble("marble", 240, 950, "Roja")
                   .marble("marble", 80, 870, "Roja")
                   .blackHole(384, 450, false)});
    start();
    ASSERT_EQ(layer()->getScore(), 500);
    for (int expected : {450, 375, 275}) {
        launch(kTiroSuave);
        ASSERT_TRUE(stepUntil([&] { return tirito()->getEstado() == Tirito::estadoDesaparecido; }, 600));
        EXPECT_EQ(layer()->getScore(), expected);
        // The ball has to be ready again before the next launch; the fall itself does not end the
        // attempt, so the count of falls goes on.
        ASSERT_TRUE(stepUntil([&] { return tirito()->getEstado() == Tirito::estadoListo; }, 200));
        step(10);
    }
    EXPECT_EQ(layer()->getCaidasAgujeroNegro(), 3);
}

TEST_F(ScoringTest, MassiveBlackHoleLosesTheAttemptBehindABlackFade) {
    useLevels({LevelText()
                   .ring(650, 900, 0.5f, true)
                   .marble("marble", 650, 900, "Roja")
                   .marble("marble", 80, 950, "Roja")
                   .blackHole(384, 450, true)});
    start();
    ASSERT_EQ(layer()->getScore(), 50);
    launch(kTiroSuave);
    ASSERT_TRUE(stepUntil([&] { return tirito()->getEstado() == Tirito::estadoDesaparecido; }, 600));
    // No points are taken at the swallow, unlike in a normal hole: what is lost is the whole
    // attempt, a little later.
    EXPECT_EQ(layer()->getScore(), 50);
    // The restart is hidden by the fade: the black is fully opaque after 66 steps, and the new
    // attempt begins within the next two. Changing the length of the fade or the wait before it
    // moves these numbers.
    step(30 + 36);
    EXPECT_EQ(scene()->getCuadroNegro()->getOpacity(), 255);
    step(2);
    // The attempt started again at full black: score, launches and the ball are back to their start.
    EXPECT_EQ(layer()->getLanzamientos(), 0);
    EXPECT_EQ(tirito()->getEstado(), Tirito::estadoApareciendo);
}

class LevelEndTest : public PlayField {};

// With five launches allowed, the bonus fits 100 × (6 − launches) × factor: two launches at
// difficulty 2 give 400 × 3 = 1200, one at difficulty 1 gives 500 × 2 = 1000, and seven give
// nothing rather than a negative bonus. The coins follow the difficulty alone here: 66 times 1, 3
// and 2.
TEST_F(LevelEndTest, LaunchBonusAndCoinAwardByDifficultyAndLaunches) {
    struct Case {
        int difficulty;
        int launches;
        int bonus;
        int coins;
    } cases[] = {{0, 7, 0, 66}, {2, 2, 1200, 198}, {1, 1, 1000, 132}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << ", launches " << c.launches);
        // Coins are added to the stored balance, so each pass needs an empty store; otherwise the
        // 66 of the first case would be part of the second case's total.
        engine::UserDefault::getInstance()->openInMemory();
        // stats() takes the allowed launches, then the scores needed for the stars. One, two and
        // three points are passed by a single marble, so the stars do not differ between the
        // cases.
        useLevels(
            {LevelText().stats(5, 1, 2, 3).ring(384, 700, 0.5f, true).marble("marble", 384, 700, "Roja")});
        start(0, c.difficulty);
        for (int i = 0; i < c.launches; ++i) {
            launch(kTiroAlCostado);
            ASSERT_TRUE(stepUntil([&] { return tirito()->getEstado() == Tirito::estadoListo; }, 300));
        }
        knockTo(bolita(0), {384, 950});
        ASSERT_TRUE(stepUntil([&] { return scene()->currentLayer() == GameplayLayer::overlayFinish; }, 200));
        EXPECT_EQ(layer()->getLanzamientos(), c.launches);
        EXPECT_EQ(layer()->getScoreLaunches(), c.bonus);
        EXPECT_EQ(layer()->getBonusCoins(), c.coins);
        EXPECT_EQ(storedInt(SettingsKeys::kCoins), c.coins);
        EXPECT_EQ(storedInt(SettingsKeys::bestShoots(0, 0, c.difficulty)), c.launches);
        EXPECT_GT(Level::sharedLevel()->getBestTime(0, 0, c.difficulty), 0.0f);
        EXPECT_EQ(tirito()->getEstado(), Tirito::estadoHaciaSol);
        engine::Director::getInstance()->reset();
    }
}

// A best time a damaged store left as no number, or below zero, could never be beaten: the next win
// records its own time, and the tally shows it.
TEST_F(LevelEndTest, AWinReplacesABestTimeThatIsNoTime) {
    // Any less-than comparison with NaN is false, and no played time is below −5, so simply asking
    // whether the new time is smaller would keep either value for good.
    for (float stored : {std::numeric_limits<float>::quiet_NaN(), -5.0f}) {
        SCOPED_TRACE(testing::Message() << "stored " << stored);
        engine::UserDefault::getInstance()->openInMemory();
        // Written after the fresh store is opened and before the scene starts, so that the win
        // finds it as the time to beat.
        engine::UserDefault::getInstance()->setFloatForKey(SettingsKeys::bestTime(0, 0, 0), stored);
        useLevels(
            {LevelText().stats(5, 1, 2, 3).ring(384, 700, 0.5f, true).marble("marble", 384, 700, "Roja")});
        start(0, 0);
        launch(kTiroAlCostado);
        ASSERT_TRUE(stepUntil([&] { return tirito()->getEstado() == Tirito::estadoListo; }, 300));
        knockTo(bolita(0), {384, 950});
        ASSERT_TRUE(stepUntil([&] { return scene()->currentLayer() == GameplayLayer::overlayFinish; }, 200));
        const float recorded =
            engine::UserDefault::getInstance()->getFloatForKey(SettingsKeys::bestTime(0, 0, 0));
        // This fails for a NaN left in place too, since NaN is not greater than zero either.
        EXPECT_GT(recorded, 0.0f);
        EXPECT_FLOAT_EQ(recorded, layer()->getTiempoTotal());
        engine::Director::getInstance()->reset();
    }
}

// The award grows with the allowance from three launches on; a level allowing fewer once took coins away.
TEST_F(LevelEndTest, ASmallAllowanceAwardsNoNegativeCoins) {
    // No star: the smallest award, 5 coins at three launches, less below.
    useLevels({LevelText()
                   .stats(1, 100000, 200000, 300000)
                   .ring(384, 700, 0.5f, true)
                   .marble("marble", 384, 700, "Roja")});
    // A balance of 40 makes a negative award visible twice: in getBonusCoins() and as a stored
    // balance below 40.
    engine::UserDefault::getInstance()->setIntegerForKey(SettingsKeys::kCoins, 40);
    start(0, 2);
    knockTo(bolita(0), {384, 950});
    ASSERT_TRUE(stepUntil([&] { return scene()->currentLayer() == GameplayLayer::overlayFinish; }, 200));
    EXPECT_EQ(layer()->getBonusCoins(), 0);
    EXPECT_EQ(storedInt(SettingsKeys::kCoins), 40);
}

// The two marbles renamed to "Rojo" add to the 4 already stored at index 1 and make 6, while the
// big "Naranjo" one counts in the separate table of big marbles, at index 7. The loop covers both
// tables in full, so a marble counted under a wrong colour or size shows up.
TEST_F(LevelEndTest, KnockedOutColoursAreAddedToTheStoredTotals) {
    useLevels({LevelText()
                   .ring(384, 600, 1.0f, false)
                   .marble("marble", 350, 600, "Roja")
                   .marble("marble", 418, 600, "Roja")
                   .marble("bigmarble", 384, 660, "Naranjo")});
    engine::UserDefault::getInstance()->setIntegerForKey(SettingsKeys::cantidadBolitas(1), 4);
    start();
    // Drawn colours are masculine names; these two are red by the draw's name.
    bolita(0)->setColorBolita("Rojo");
    bolita(1)->setColorBolita("Rojo");
    knockTo(bolita(0), {100, 900});
    knockTo(bolita(1), {200, 900});
    knockTo(bolita(2), {650, 880});
    ASSERT_TRUE(stepUntil([&] { return layer()->getJuegoTerminado(); }, 10));
    step(2);
    for (int i = 0; i < GameplayScene::colores; ++i) {
        EXPECT_EQ(storedInt(SettingsKeys::cantidadBolitas(i)), i == 1 ? 6 : 0) << i;
        EXPECT_EQ(storedInt(SettingsKeys::cantidadBolones(i)), i == 7 ? 1 : 0) << i;
    }
}

// Uses touch input alone, without launch() or knockTo(). Ball and marble share x 384, so a
// straight shot hits, and the ring's false flag lets it close once its marble is out.
TEST_F(LevelEndTest, AWholeLevelWonFromAScriptedDrag) {
    useLevels({LevelText().tirito(384, 200).ring(384, 600, 0.5f, false).marble("marble", 384, 600, "Verde")});
    start();
    // A full-power drag straight down: the ball flies up into the marble.
    Vec2 at = tirito()->getPosicionInicial();
    press(at);
    // Eight moves, from 10 to 150 points in steps of 20, each followed by a frame, so the drag is
    // handled while it grows and has reached its full length before the release.
    for (int y = 10; y <= 150; y += 20) {
        move(at - Vec2(0.0f, static_cast<float>(y)));
        step();
    }
    release(at - Vec2(0.0f, 150.0f));
    EXPECT_EQ(tirito()->getEstado(), Tirito::estadoVolando);
    // The win is flagged while the ball is still flying. The rest comes in order: the flight ends
    // and the launch bonus is set, the screen goes white, then the tally appears.
    ASSERT_TRUE(stepUntil([&] { return layer()->getJuegoTerminado(); }, 300));
    EXPECT_EQ(bolita(0)->getEstado(), BolitaAbstracta::estadoTerminada);
    EXPECT_EQ(layer()->getScore(), 50);
    EXPECT_EQ(layer()->getTroyas()[0]->getEstado(), Troya::estadoCerrada);
    // A full-power shot leaves the ball spinning: its flight ends only once the spin has died down.
    ASSERT_TRUE(stepUntil([&] { return tirito()->getEstado() == Tirito::estadoHaciaSol; }, 900));
    EXPECT_EQ(layer()->getScoreLaunches(), 500);
    // The bonus is already there, 500 for one launch at difficulty 0, but the tally must wait
    // until the white fade has run.
    EXPECT_NE(scene()->currentLayer(), GameplayLayer::overlayFinish);
    step(30);
    EXPECT_GT(scene()->getCuadroBlanco()->getOpacity(), 0);
    ASSERT_TRUE(stepUntil([&] { return scene()->currentLayer() == GameplayLayer::overlayFinish; }, 80));
    EXPECT_EQ(storedInt(SettingsKeys::bestShoots(0, 0, 0)), 1);
    EXPECT_GT(storedInt(SettingsKeys::kCoins), 0);
}

TEST_F(LevelEndTest, TheBackKeyIsIgnoredOnTheTallyWhichStillActsAndFromTheWinToIt) {
    useLevels({LevelText().ring(384, 700, 0.5f, true).marble("marble", 384, 700, "Roja")});
    start();
    engine::Director* director = engine::Director::getInstance();
    knockTo(bolita(0), {384, 950});
    ASSERT_TRUE(stepUntil([&] { return scene()->currentLayer() == GameplayLayer::overlayFinish; }, 200));
    director->dispatchBackKey();
    // An exit or a change of scene may take effect only in a later frame, so some frames pass
    // before checking that nothing came of the key.
    step(30);
    EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayFinish);
    EXPECT_FALSE(director->isEnding());
    // The retry button first finishes the counting, then plays the level again.
    GameplayFinishLayer* tally = scene()->getGameplayFinishLayer();
    tally->getBotonReiniciar()->activate();
    tally->getBotonReiniciar()->activate();
    EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayHud);
    EXPECT_FALSE(layer()->getJuegoTerminado());
    ASSERT_TRUE(stepUntil([&] { return tirito()->getEstado() == Tirito::estadoListo; }, 200));
    // The marble knocked out before is back in its ring, so the restart was complete and the level
    // can be won a second time.
    EXPECT_EQ(bolita(0)->getEstado(), BolitaAbstracta::estadoDentroTroya);

    // Won again, the tally not up yet: the play is not left half-stored either.
    knockTo(bolita(0), {384, 950});
    ASSERT_TRUE(stepUntil([&] { return layer()->getJuegoTerminado(); }, 10));
    // In this gap the HUD is still the current overlay, just as in normal play, where the key
    // leaves for the menu. getJuegoTerminado() is what tells the two situations apart.
    director->dispatchBackKey();
    EXPECT_FALSE(director->isEnding());
    EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayHud);
    EXPECT_TRUE(stepUntil([&] { return scene()->currentLayer() == GameplayLayer::overlayFinish; }, 200));
}

TEST_F(LevelEndTest, TheBackKeyDuringPlayLeavesForTheMenuAtOnceAndOnlyOnce) {
    PantallaVigilada menu(Salidas::kMenu);
    useLevels({LevelText().ring(384, 700, 0.5f, true).marble("marble", 384, 700, "Roja")});
    start();
    engine::Director* director = engine::Director::getInstance();
    director->dispatchBackKey();
    // The second press comes before any frame has run, when the first has already asked to leave.
    // It must not ask for another change of scene.
    director->dispatchBackKey();
    step();
    engine::Scene* llegada = director->getRunningScene();
    EXPECT_TRUE(menu.es(llegada));
    // A second change still waiting would be carried out in these frames and show as a different
    // running scene.
    step(5);
    EXPECT_EQ(director->getRunningScene(), llegada) << "one scene change";
    EXPECT_FALSE(director->isEnding());
}

// The big marble stays in its ring, so knocking out the other gives points without winning. The
// attempt then has a launch, a score and some playing time, all of which could wrongly be stored
// on leaving.
TEST_F(LevelEndTest, LeavingPlayByTheBackKeyStoresNothingOfTheAttempt) {
    PantallaVigilada menu(Salidas::kMenu);
    useLevels({LevelText()
                   .ring(384, 700, 0.5f, true)
                   .marble("marble", 384, 700, "Roja")
                   .ring(150, 850, 0.5f, true)
                   .marble("bigmarble", 150, 850, "Verde")});
    start();
    launch(kTiroAlCostado);
    knockTo(bolita(0), {384, 950});
    ASSERT_TRUE(stepUntil([&] { return bolita(0)->getEstado() == BolitaAbstracta::estadoTerminada; }, 60));
    ASSERT_GT(layer()->getScore(), 0);
    ASSERT_TRUE(stepUntil([&] { return tirito()->getEstado() == Tirito::estadoListo; }, 300));

    engine::Director::getInstance()->dispatchBackKey();
    step();
    ASSERT_TRUE(menu.es(engine::Director::getInstance()->getRunningScene()));
    std::vector<std::string> keys = {
        SettingsKeys::highScore(0, 0, 0),     SettingsKeys::bestShoots(0, 0, 0),
        SettingsKeys::bestTime(0, 0, 0),      SettingsKeys::kHighScore,
        SettingsKeys::highScoreGalaxia(0),    SettingsKeys::highScoreGalaxia(0, 0),
        SettingsKeys::scoreBulletsGalaxia(0), SettingsKeys::kCoins};
    for (int colour = 0; colour < GameplayScene::colores; ++colour) {
        keys.push_back(SettingsKeys::cantidadBolitas(colour));
        keys.push_back(SettingsKeys::cantidadBolones(colour));
    }
    for (const std::string& key : keys) {
        // hasKey() is stricter than comparing with zero: even a stored 0 fails here, while
        // storedInt() gives 0 for a missing key as well.
        EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey(key)) << key;
    }
    // Building the first level opened it; the attempt unlocked nothing more.
    EXPECT_EQ(storedInt(SettingsKeys::nivelesDesbloqueados(0, 0)), 1);
}

class RingTest : public PlayField {};

TEST_F(RingTest, BallRestingInTwoOverlappingOpenRingsCollapsesIntoTheNearer) {
    useLevels({LevelText()
                   .tirito(380, 500)
                   .ring(300, 500, 1.0f, true)
                   .ring(420, 500, 1.0f, true)
                   .marble("marble", 250, 500, "Roja")});
    start();
    launch(kTiroSuave);
    // A dead shot: the ball stops where it was launched, 80 points from the first ring, 40 from the second.
    tirito()->getBody()->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    // The spin has to go too, since a ball that still turns is still in flight and would not be
    // judged in the next step.
    tirito()->getBody()->SetAngularVelocity(0.0f);
    step();
    EXPECT_EQ(tirito()->getEstado(), Tirito::estadoColapsando);
    EXPECT_EQ(layer()->getTroyas()[0]->getEstado(), Troya::estadoAbierta);
    EXPECT_EQ(layer()->getTroyas()[1]->getEstado(), Troya::estadoCerrada);
    EXPECT_EQ(bolita(0)->getEstado(), BolitaAbstracta::estadoColapsando);
    // The marble lies 50 points from the first centre and 170 from the second, yet it falls to the
    // second: the ring that takes the ball decides where the marble goes.
    EXPECT_EQ(bolita(0)->getCentroTroya(), Vec2(420, 500));
    // The first fall shows the don't-fall warning, once.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(SettingsKeys::kDontFallMostrado));
    step(60);
    EXPECT_GT(scene()->getDontFall()->getOpacity(), 0);
    // A first fall shows the warning in place of the losing message, not both.
    EXPECT_EQ(scene()->getYouLoose()->getOpacity(), 0);
    ASSERT_TRUE(stepUntil([&] { return tirito()->getEstado() == Tirito::estadoListo; }, 200));
    // The fall starts the attempt again: the closed ring is open, the marble is back inside its
    // ring and the launch no longer counts as made.
    EXPECT_EQ(layer()->getTroyas()[1]->getEstado(), Troya::estadoAbierta);
    EXPECT_EQ(bolita(0)->getEstado(), BolitaAbstracta::estadoDentroTroya);
    EXPECT_FALSE(layer()->getLanzamientoHecho());
}

// The last argument of ring() decides: false lets a ring close once its marble is out, true keeps
// it open. The third ring never holds a marble and must stay open all the same, even after 600
// more frames.
TEST_F(RingTest, AnOpenRingClosesWhenNothingLiveIsLeftInItAPersistentOneNever) {
    useLevels({LevelText()
                   .ring(384, 600, 0.5f, false)
                   .marble("marble", 384, 600, "Roja")
                   .ring(150, 850, 0.5f, true)
                   .marble("marble", 150, 850, "Roja")
                   .ring(620, 850, 0.5f, true)});
    start();
    EXPECT_EQ(layer()->getTroyas()[0]->getEstado(), Troya::estadoAbierta);
    knockTo(bolita(0), {600, 300});
    step(3);
    EXPECT_EQ(bolita(0)->getEstado(), BolitaAbstracta::estadoTerminada);
    EXPECT_EQ(layer()->getTroyas()[0]->getEstado(), Troya::estadoCerrada);
    step(600);
    EXPECT_EQ(layer()->getTroyas()[1]->getEstado(), Troya::estadoAbierta);
    EXPECT_EQ(layer()->getTroyas()[2]->getEstado(), Troya::estadoAbierta);
    EXPECT_EQ(bolita(1)->getEstado(), BolitaAbstracta::estadoDentroTroya);
}

TEST_F(RingTest, AMarbleSwallowedByABlackHoleInsideAnOpenRingIsOutForGood) {
    // The marble starts within the hole's reach, inside the ring the hole stands in.
    useLevels({LevelText()
                   .ring(384, 700, 1.0f, true)
                   .blackHole(384, 700, false)
                   .marble("marble", 414, 700, "Roja")
                   .ring(100, 900, 0.5f, true)
                   .marble("marble", 100, 900, "Verde")});
    start();
    // The level loader judges wormhole mouths against rings of this radius.
    EXPECT_FLOAT_EQ(layer()->getTroyas().at(0)->getRadio(), LevelParser::radioTroyaPorEscala);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // The hole is 30 points from the marble and swallows it while start() runs. Clearing the log
    // only now leaves that first swallow out, so one heard in the next 600 frames would be a
    // repeat.
    audio->clearLog();
    step(600);
    BolitaAbstracta* marble = bolita(0);
    EXPECT_EQ(marble->getEstado(), BolitaAbstracta::estadoTerminada);
    EXPECT_FALSE(marble->getBody()->IsEnabled());
    EXPECT_FALSE(marble->getSprite()->isVisible());
    int swallows = 0;
    for (const engine::AudioEvent& event : audio->getLog()) {
        swallows += event.kind == engine::AudioEvent::Kind::EffectPlay &&
                    event.name == "Sounds/AgujeroNegroDesaparece.mp3";
    }
    EXPECT_EQ(swallows, 0) << "swallowed again after the attempt began";
}

// The two targets lie 23 and 21 points above y 1024, on either side of the limit where a marble
// has left the field. Beyond it the body is switched off within three steps; short of it the body
// is still enabled then, which is how the burst is told apart. Both score the same 50.
TEST_F(RingTest, AMarbleLeavingTheFieldScoresWithoutABurst) {
    useLevels({LevelText()
                   .ring(384, 600, 0.5f, false)
                   .marble("marble", 384, 600, "Roja")
                   .ring(150, 850, 0.5f, true)
                   .marble("marble", 150, 850, "Roja")});
    struct Case {
        Vec2 to;
        bool burst;
    } cases[] = {{{384, 1024 + 23}, false}, {{384, 1024 + 21}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.to.y);
        // The levels given to useLevels() outlast the reset, so start() can build the same level
        // anew for each case.
        engine::Director::getInstance()->reset();
        start();
        knockTo(bolita(0), c.to);
        step(3);
        EXPECT_EQ(bolita(0)->getEstado(), BolitaAbstracta::estadoTerminada);
        EXPECT_EQ(layer()->getScore(), 50);
        EXPECT_EQ(!bolita(0)->getBody()->IsEnabled(), !c.burst);
    }
}

class NebulaTest : public PlayField {};

TEST_F(NebulaTest, DimsWhileSomethingMovesInItClearsAtRestAndVanishesWhenEmpty) {
    useLevels({LevelText()
                   .ring(384, 650, 0.5f, true)
                   .marble("marble", 384, 650, "Roja")
                   .nebula(384, 650, 1.0f)
                   .nebula(150, 400, 1.0f)
                   .ring(650, 900, 0.5f, true)
                   .marble("marble", 650, 900, "Roja")});
    GameplayLayer::_galaxy = GameplayLayer::_level = GameplayLayer::_difficulty = 0;
    // Built by hand because the dimming lasts a single step here, right at the beginning, and
    // start() would run past it.
    m_scene = GameplayScene::scene();
    engine::Director::getInstance()->runWithScene(m_scene);
    const auto& nebulae = layer()->getNebulosas();
    step();
    // The marbles start moving (a fresh random angle): the nebula over one dims, and no other nebula is
    // looked at in that frame.
    EXPECT_EQ(nebulae[0]->getEstado(), Nebulosa::estadoAtenuada);
    EXPECT_EQ(nebulae[1]->getEstado(), Nebulosa::estadoVisible);
    step();
    // At rest in its ring, the marble clears the nebula again; the empty one vanishes.
    EXPECT_EQ(nebulae[0]->getEstado(), Nebulosa::estadoVisible);
    EXPECT_EQ(nebulae[1]->getEstado(), Nebulosa::estadoDesaparecida);
    // The state changes at once but the opacity follows over many frames, so the full 255 is
    // checked only after a wait.
    step(70);
    EXPECT_EQ(nebulae[0]->getSprite()->getOpacity(), 255);
    // With its only marble gone the first nebula is empty and must vanish for the same reason as
    // the second did. The marble at (650, 900) keeps the level from being won meanwhile.
    knockTo(bolita(0), {600, 300});
    step(3);
    EXPECT_EQ(nebulae[0]->getEstado(), Nebulosa::estadoDesaparecida);
    step(30);
    EXPECT_EQ(nebulae[0]->getSprite()->getOpacity(), 0);
}

class SupernovaTest : public PlayField {};

// The stock begins at one. The first tap takes it to 0 and blows up the ball, which leaves flight
// for estadoDesaparecido; the second must not take the count below zero, in the store or on the
// HUD.
TEST_F(SupernovaTest, ATapInFlightSpendsOneAndTheNextTapInThatFlightNothing) {
    useLevels({LevelText().ring(384, 700, 0.5f, true).marble("marble", 384, 700, "Roja")});
    engine::UserDefault::getInstance()->setIntegerForKey(SettingsKeys::kSupernovas, 1);
    start();
    launch(kTiroSuave);
    step();
    press({100, 100});
    release({100, 100});
    EXPECT_EQ(storedInt(SettingsKeys::kSupernovas), 0);
    EXPECT_EQ(tirito()->getEstado(), Tirito::estadoDesaparecido);
    press({100, 100});
    release({100, 100});
    EXPECT_EQ(storedInt(SettingsKeys::kSupernovas), 0);
    EXPECT_EQ(scene()->getHudLayer()->getSupernovasLabel()->getString(), "0");
}

// Brings bodies into contact directly and reads the sounds back from the audio log, so the test
// chooses which two elements meet instead of relying on a flight.
class ContactSoundTest : public PlayField {
protected:
    // Keeps order and repeats: one contact heard twice gives two entries and fails against a list
    // of one.
    static std::vector<std::string> collisionSounds() {
        std::vector<std::string> heard;
        for (const engine::AudioEvent& event : engine::AudioEngine::getInstance()->getLog()) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            if (event.kind == engine::AudioEvent::Kind::EffectPlay &&
                event.name.rfind("Sounds/Choque", 0) == 0) {
                heard.push_back(event.name);
            }
        }
        return heard;
    }
    // Sets `body` overlapping `other`, awake, and steps once.
    void touch(b2Body* body, const b2Body* other) {
        // Half a metre on each axis puts the centres about 0.71 metres apart, some 23 points at 32
        // points to the metre, near enough for the shapes to overlap.
        body->SetTransform(other->GetPosition() + b2Vec2(0.5f, 0.5f), body->GetAngle());
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        // Neither SetTransform() nor a zero velocity wakes a Box2D body, and two sleeping bodies
        // get no new contact, so without this the step could pass in silence.
        body->SetAwake(true);
        step();
    }
};

// One contact plays one sound, that of the higher-ranked element. The cases show a marble above
// the ball, dark marbles above plain ones, and asteroids above marbles, even the small asteroid
// above a big marble.
TEST_F(ContactSoundTest, SilentBeforeTheFirstLaunchThenTheHigherElementCodeChooses) {
    // Two marbles touching from the start, one of each kind, one more, and an asteroid of each size.
    useLevels({LevelText()
                   .ring(384, 900, 0.6f, true)
                   .marble("marble", 364, 900, "Roja")
                   .marble("marble", 404, 900, "Verde")
                   .ring(100, 700, 0.4f, true)
                   .marble("marble", 100, 700, "Azul")
                   .ring(300, 700, 0.4f, true)
                   .marble("blackmarble", 300, 700, "Oscuro")
                   .ring(500, 700, 0.4f, true)
                   .marble("bigmarble", 500, 700, "Rojo")
                   .ring(680, 700, 0.4f, true)
                   .marble("bigblackmarble", 680, 700, "Oscuro")
                   .ring(220, 300, 0.4f, true)
                   .marble("marble", 220, 300, "Blanco")
                   .asteroid(150, 450, "small")
                   .asteroid(600, 450, "big")});
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    start();
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(collisionSounds().empty()) << collisionSounds().front();

    launch(kTiroSuave);
    ASSERT_EQ(tirito()->getEstado(), Tirito::estadoVolando);
    b2Body* ball = tirito()->getBody();
    b2Body* small = layer()->getAsteroides().at(0)->getBody();
    b2Body* big = layer()->getAsteroides().at(1)->getBody();
    struct Case {
        const char* name;
        b2Body* mover;
        const b2Body* still;
        std::string sound;
    };
    // The still body is a different marble in each case, so every touch is a new contact and not
    // one left over from the case before.
    const Case cases[] = {
        {"ball and marble", ball, bolita(2)->getBody(), "Sounds/ChoqueBolita.mp3"},
        {"ball and big dark marble", ball, bolita(5)->getBody(), "Sounds/ChoqueBolonOscuro.mp3"},
        {"marble and dark marble", bolita(2)->getBody(), bolita(3)->getBody(),
         "Sounds/ChoqueBolitaOscura.mp3"},
        {"small asteroid and big marble", small, bolita(4)->getBody(), "Sounds/ChoqueAsteroideChico.mp3"},
        {"big asteroid and marble", big, bolita(6)->getBody(), "Sounds/ChoqueAsteroideGrande.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audio->clearLog();
        touch(c.mover, c.still);
        EXPECT_EQ(collisionSounds(), std::vector<std::string>{c.sound});
    }
}

// Speed falls in a straight line with distance, 10 − 10 × d / (6 × 52), and stays at zero beyond
// 312 points. At 1, 3 and 5 widths that gives about 8.33, 5 and 1.67 metres a second.
TEST_F(SupernovaTest, ThePushFallsFromTenMetresASecondToNothingAtSixBallWidths) {
    // The ball is 52 points wide: marbles at 1, 3, 5, 6 and 7 widths from where it is blown up.
    const Vec2 at(384.0f, 500.0f);
    struct Case {
        Vec2 position;
        float widths;
    };
    const Case cases[] = {{{436, 500}, 1.0f},
                          {{384, 656}, 3.0f},
                          {{124, 500}, 5.0f},
                          {{384.0f + 270.2f, 500.0f - 156.0f}, 6.0f},
                          {{384.0f - 257.4f, 500.0f + 257.4f}, 7.0f}};
    LevelText level;
    for (const Case& c : cases) {
        // Level positions are whole points, so the last two marbles end up slightly off their
        // listed widths: (654.2, 344) becomes (654, 344), 311.8 points away instead of 312.
        int x = static_cast<int>(std::lround(c.position.x));
        int y = static_cast<int>(std::lround(c.position.y));
        // Each marble gets its own persistent ring, or it would be scored and out before the ball
        // is blown up.
        level.ring(x, y, 0.4f, true).marble("marble", x, y, "Roja");
    }
    useLevels({level});
    engine::UserDefault::getInstance()->setIntegerForKey(SettingsKeys::kSupernovas, 1);
    start();
    const float width = tirito()->getSprite()->getContentSize().width;
    // The case positions are worked out from a width of 52; with another ball size they would no
    // longer stand for the listed widths.
    ASSERT_EQ(width, 52.0f);
    launch(kTiroSuave);
    b2Body* ball = tirito()->getBody();
    ball->SetTransform(b2Vec2(at.x / 32.0f, at.y / 32.0f), 0.0f);
    // Speed and spin keep the ball in flight, where a tap sets off the supernova; a ball at
    // complete rest would end its flight in the next step.
    ball->SetLinearVelocity(b2Vec2(0.0f, 2.0f));
    ball->SetAngularVelocity(5.0f);
    step();
    // The sprite follows the body only when a frame runs, and the distances below are measured
    // from this point, so it must match exactly.
    ASSERT_EQ(tirito()->getSprite()->getPosition(), at);
    press({700, 100});
    release({700, 100});
    ASSERT_EQ(storedInt(SettingsKeys::kSupernovas), 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << cases[i].widths << " ball widths");
        const b2Body* marble = bolita(i)->getBody();
        // The distance is measured, not taken from the listed widths, because of the rounding: the
        // marble near 6 widths is still owed about 0.005 metres a second, which a tolerance of
        // 0.001 would notice.
        float d = at.distance(bolita(i)->getSprite()->getPosition());
        float expected = std::max(0.0f, 10.0f - 10.0f * d / (6.0f * width));
        b2Vec2 v = marble->GetLinearVelocity();
        EXPECT_NEAR(v.Length(), expected, 1e-3f);
        // A marble that was not pushed has no direction to check. For the others the speed along
        // the unit vector equals the full speed only if the push points straight away.
        if (expected > 0.0f) {
            // Straight away from the ball.
            b2Vec2 away = marble->GetPosition() - ball->GetPosition();
            away.Normalize();
            EXPECT_NEAR(b2Dot(v, away), expected, 1e-3f);
        }
    }
    // A fixed figure, 10 × 5/6 ≈ 8.33 at one width, ties the result to a number that does not
    // depend on the measured distance.
    EXPECT_NEAR(bolita(0)->getBody()->GetLinearVelocity().Length(), 10.0f * 5.0f / 6.0f, 0.01f);
}
