// The level-complete tally on real scenes: what it stores once per won level, what it tells the host, how
// it counts and skips, and where its options lead.
#include "gameplay/PlayField.h"

#include "data/SettingsKeys.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Sprite.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/SceneRegistry.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/MenuItemSprite.h"
#include "host/HostChannel.h"
#include "overlays/GameplayFinishLayer.h"
#include "overlays/GameplayFinishPlaneta.h"
#include "overlays/Salidas.h"
#include "scenes/CreditsScene.h"
#include "support/PantallaVigilada.h"

#include <algorithm>
#include <map>

using engine::Vec2;

namespace {

// The one marble of these levels, outside any ring when knocked to here: it scores 50 at once.
const Vec2 kFuera(384.0f, 950.0f);

} // namespace

// Fixture for winning small levels and inspecting the tally. It records what goes to the host
// channel, writes level catalogues into the test's own directory, and wraps the waits for the
// three moments the tests look at: activation, first count and end of count. The helpers step the
// real scene, so the order is start(), ganar(), then one of the waits.
class TallyTest : public PlayField {
protected:
    // One message as the sink received it, copied so that it can be examined long after the call
    // that sent it.
    struct Mensaje {
        std::string name;
        host::HostChannel::Parameters parameters;
    };

    void SetUp() override {
        PlayField::SetUp();
        // The channel is shared by the whole process and the sink captures this fixture, so
        // TearDown must take it out again before the fixture is destroyed.
        host::HostChannel::shared().setSink(
            [this](const std::string& name, const host::HostChannel::Parameters& parameters) {
                sent.push_back({name, parameters});
            });
    }

    void TearDown() override {
        // Cleared before the base class tears the scene down, so that nothing sent during the
        // teardown reaches this fixture's list.
        host::HostChannel::shared().setSink(nullptr);
        PlayField::TearDown();
    }

    // `galaxies` galaxies of `levels` copies of `level` each.
    void useGalaxies(int galaxies, int levels, const LevelText& level) {
        // Each galaxy lists the same levels, so the body is built once and reused for each file.
        std::string body;
        for (int i = 0; i < levels; ++i) {
            body += level.text();
        }
        std::string entries;
        for (int g = 0; g < galaxies; ++g) {
            std::filesystem::path file = m_root / ("Galaxia" + std::to_string(g) + ".plist");
            // The stream is a temporary: it is flushed and closed at the end of this statement, so
            // the file is complete before the catalogue that names it is loaded.
            std::ofstream(file) << plist("<dict><key>levels</key><array>" + body + "</array></dict>");
            entries += "<dict><key>file</key><string>" + file.string() +
                       "</string><key>difficulty</key><string>Easy</string></dict>";
        }
        std::filesystem::path catalogue = m_root / "galaxias.plist";
        std::ofstream(catalogue) << plist("<dict><key>galaxies</key><array>" + entries + "</array></dict>");
        // A failed load ends only this helper, not the test that called it; the error text is
        // added to the failure to show why later steps go wrong.
        ContentResult loaded = Level::sharedLevel()->load(catalogue.string());
        ASSERT_TRUE(loaded.ok()) << loaded.error();
    }

    // A level won without a launch: one marble worth 50 and (shoots + 1) x 100 x factor of launch bonus.
    static LevelText nivel(int shoots = 5, int u1 = 100, int u2 = 200, int u3 = 300) {
        // With the defaults and no launch made, the score is 50 + (5 + 1) x 100 = 650. That passes
        // all three thresholds, 100, 200 and 300, and so earns three stars.
        return LevelText()
            .stats(shoots, u1, u2, u3)
            .ring(384, 600, 0.5f, true)
            .marble("marble", 384, 600, "Rojo");
    }

    // Plays the started level to a win and waits until the tally is activated.
    void ganar() {
        // Knocking the only marble out wins the level without spending a launch, which keeps the
        // launch bonus at its full value.
        knockTo(bolita(0), kFuera);
        ASSERT_TRUE(stepUntil([&] { return scene()->currentLayer() == GameplayLayer::overlayFinish; }, 300));
    }

    GameplayFinishLayer* tally() const { return scene()->getGameplayFinishLayer(); }

    // Until the rows start counting (2.2 s after activation).
    void hastaElConteo() {
        ASSERT_TRUE(stepUntil([&] { return tally()->getScoreCounter() > 0; }, 200));
    }

    void hastaElFinal() {
        ASSERT_TRUE(stepUntil([&] { return tally()->getConteoTerminado(); }, 1200));
    }

    // A tap on one of the orbiting buttons, where it is now.
    void tocar(engine::Node* button) {
        // The button's position is relative to its parent and changes as it orbits, so the world
        // position is worked out at the moment of the tap. Press and release follow with no step
        // between them, so the button cannot move away from the finger.
        Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
        press(at);
        release(at);
    }

    // Messages with this name, in the order they were sent. The list covers everything since the
    // fixture was set up or since the last sent.clear().
    std::vector<Mensaje> mensajes(const std::string& name) const {
        std::vector<Mensaje> found;
        std::copy_if(sent.begin(), sent.end(), std::back_inserter(found),
                     [&](const Mensaje& m) { return m.name == name; });
        return found;
    }

    static int played(const std::string& sound) {
        int n = 0;
        // Counts over the whole audio log, so a test that needs only its own part of it must clear
        // the log first.
        for (const engine::AudioEvent& event : engine::AudioEngine::getInstance()->getLog()) {
            n += event.kind == engine::AudioEvent::Kind::EffectPlay && event.name == sound;
        }
        return n;
    }

    std::vector<Mensaje> sent;
};

// Covers a level with no earlier record: the whole score and all its stars go into the totals. The
// grand total starts at 400 to tell adding from overwriting, as 400 + 650 must give 1050.
TEST_F(TallyTest, FirstCompletionStoresTheRecordAddsToEveryTotalAndUnlocksOneLevel) {
    // A second level is needed so that there is one to unlock.
    useLevels({nivel(), nivel()});
    Level* level = Level::sharedLevel();
    level->setNivelesDesbloqueados(0, 0, 1);
    level->setHighScore(400);
    start();
    ganar();
    // 50 for the marble and 6 launches left over.
    const int final = 50 + 600;
    // These are read right after activation, with no further step: the records are stored before
    // the count on screen begins.
    EXPECT_EQ(tally()->getFinalScore(), final);
    EXPECT_EQ(tally()->getIsNewHighScore(), 1);
    EXPECT_EQ(level->getHighScore(0, 0, 0), final);
    EXPECT_EQ(level->getHighScore(), 400 + final);
    EXPECT_EQ(level->getHighScore(0), final);
    EXPECT_EQ(level->getHighScore(0, 0), final);
    // Three stars were earned and none were stored, so both star totals rise from 0 to 3.
    EXPECT_EQ(level->getScoreBullets(0), 3);
    EXPECT_EQ(level->getScoreBullets(0, 0), 3);
    EXPECT_EQ(level->getNivelesDesbloqueados(0, 0), 2);
    // Another difficulty of the same galaxy stays closed; this win opens a level only at the
    // difficulty played.
    EXPECT_EQ(level->getNivelesDesbloqueados(0, 1), 0);

    std::vector<Mensaje> posts = mensajes("postScore");
    // Asserted, not expected, because the next lines index the list. The order matters too: the
    // overall total goes first, then the total that started from nothing and is now 650.
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].parameters,
              (host::HostChannel::Parameters{{"id", "leaderboard_total_score"}, {"score", "1050"}}));
    EXPECT_EQ(posts[1].parameters, (host::HostChannel::Parameters{
                                       {"id", "leaderboard_1._bode__total_score__"}, {"score", "650"}}));

    // Nothing more is stored or sent while the tally runs.
    hastaElFinal();
    EXPECT_EQ(mensajes("postScore").size(), 2u);
    EXPECT_EQ(level->getNivelesDesbloqueados(0, 0), 2);
}

// A level that already has a record changes the totals by the improvement alone. In the "better"
// case 650 - 250 = 400 is gained, so 5000 becomes 5400, and the stars go from 2 to 3, which adds
// one. An equal or worse score adds nothing and posts nothing.
TEST_F(TallyTest, ALaterCompletionChangesTotalsByTheDifferenceOnlyAndUnlocksNothing) {
    struct Case {
        const char* name;
        // The old record also fixes starsBefore: 250 passes the thresholds 100 and 200 but not
        // 300, so it was worth 2 stars, while 650 and 900 were worth 3.
        int old;
        bool record;
        int starsBefore;
    } cases[] = {{"better", 250, true, 2}, {"equal", 650, false, 3}, {"worse", 900, false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from its own store and an empty message list, so what one case saved
        // or sent cannot count in the next.
        engine::UserDefault::getInstance()->openInMemory();
        sent.clear();
        useLevels({nivel(), nivel()});
        Level* level = Level::sharedLevel();
        // The last argument is the value and those before it choose the scope, from one level's
        // record down to the grand total with no scope at all. The starting values all differ, so
        // a mix-up of scopes shows.
        level->setHighScore(0, 0, 0, c.old);
        level->setHighScore(5000);
        level->setHighScore(0, 3000);
        level->setHighScore(0, 0, 2000);
        level->setScoreBullets(0, 10);
        level->setScoreBullets(0, 0, 7);
        // Five levels are already open, so winning the first must neither raise the count nor pull
        // it back to 2.
        level->setNivelesDesbloqueados(0, 0, 5);
        start();
        ganar();
        const int gain = c.record ? 650 - c.old : 0;
        const int starGain = c.record ? 3 - c.starsBefore : 0;
        EXPECT_EQ(tally()->getIsNewHighScore(), c.record ? 1 : 0);
        EXPECT_EQ(level->getHighScore(0, 0, 0), std::max(c.old, 650));
        EXPECT_EQ(level->getHighScore(), 5000 + gain);
        EXPECT_EQ(level->getHighScore(0), 3000 + gain);
        EXPECT_EQ(level->getHighScore(0, 0), 2000 + gain);
        EXPECT_EQ(level->getScoreBullets(0), 10 + starGain);
        EXPECT_EQ(level->getScoreBullets(0, 0), 7 + starGain);
        EXPECT_EQ(level->getNivelesDesbloqueados(0, 0), 5);
        EXPECT_EQ(mensajes("postScore").size(), c.record ? 2u : 0u);
        // The record shown starts from the old one.
        EXPECT_EQ(tally()->getHighscoreCounter(), c.old);
        engine::Director::getInstance()->reset();
    }
}

TEST_F(TallyTest, TheEighteenthLevelWonAtEasyForTheFirstTimeOpensNormalAndHard) {
    // The two cases differ in the difficulty played. Winning at 0 opens one level at each of the
    // other two; winning at 1 only moves its own count, which is why its normal column reads 19,
    // and leaves hard at 0.
    struct Case {
        int difficulty;
        int normal;
        int hard;
    } cases[] = {{0, 1, 1}, {1, 19, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        engine::UserDefault::getInstance()->openInMemory();
        useGalaxies(1, 18, nivel());
        Level* level = Level::sharedLevel();
        // All 18 levels are open and index 17 is the last, so the win takes the count to 19, one
        // more than there are levels.
        level->setNivelesDesbloqueados(0, c.difficulty, 18);
        start(17, c.difficulty);
        ganar();
        EXPECT_EQ(level->getNivelesDesbloqueados(0, c.difficulty), 19);
        EXPECT_EQ(level->getNivelesDesbloqueados(0, 1), c.normal);
        EXPECT_EQ(level->getNivelesDesbloqueados(0, 2), c.hard);
        engine::Director::getInstance()->reset();
    }
}

TEST_F(TallyTest, AFinalScoreOfZeroStoresNothing) {
    // The dark marble starts in the black hole's reach and is swallowed: no points, and the launches counted
    // use up the allowance, so no launch bonus either.
    useLevels({LevelText()
                   .stats(1, 100, 200, 300)
                   .ring(650, 900, 0.5f, true)
                   .blackHole(600, 500, false)
                   .marble("blackmarble", 570, 500, "Forma1")});
    GameplayLayer::_galaxy = 0;
    GameplayLayer::_level = 0;
    GameplayLayer::_difficulty = 0;
    // The scene is put up by hand and stepped just once, so that the launch count can be changed
    // before the marble's fate is decided.
    m_scene = GameplayScene::scene();
    ASSERT_TRUE(m_scene);
    engine::Director::getInstance()->runWithScene(m_scene);
    step();
    // The level grants 1 launch, so the bonus is (1 + 1 - 2) x 100 = 0.
    layer()->setLanzamientos(2);
    ASSERT_TRUE(stepUntil([&] { return scene()->currentLayer() == GameplayLayer::overlayFinish; }, 400));
    EXPECT_EQ(tally()->getFinalScore(), 0);
    // Zero only equals the empty record, and a record has to be beaten.
    EXPECT_EQ(tally()->getIsNewHighScore(), 0);
    Level* level = Level::sharedLevel();
    EXPECT_EQ(level->getHighScore(0, 0, 0), 0);
    EXPECT_EQ(level->getHighScore(), 0);
    // Only the first level's own opening, made when it was built: the tally unlocked nothing.
    EXPECT_EQ(level->getNivelesDesbloqueados(0, 0), 1);
    EXPECT_TRUE(mensajes("postScore").empty());
    hastaElFinal();
    EXPECT_TRUE(tally()->getBolasGanadas().empty());
}

TEST_F(TallyTest, CountsScoreThenBonusThenCoinsAndEndsOnTheFinalValues) {
    useLevels({nivel()});
    engine::UserDefault::getInstance()->setIntegerForKey(SettingsKeys::kCoins, 40);
    start();
    ganar();
    const int award = layer()->getBonusCoins();
    // Without a real award the coin checks further down would prove nothing.
    ASSERT_GT(award, 0);
    // Dimmed field and sun rising, nothing counted yet.
    step(60);
    EXPECT_EQ(tally()->getScoreCounter(), 0);
    EXPECT_EQ(tally()->getScoreLabel()->getOpacity(), 0);
    hastaElConteo();
    EXPECT_EQ(tally()->getFondoOscuro()->getOpacity(), GameplayFinishLayer::opacidadFondo);
    // The score row counts to the score alone before the launch bonus joins.
    ASSERT_TRUE(stepUntil([&] { return tally()->getContadorActual() == 1; }, 300));
    EXPECT_EQ(tally()->getScoreLabel()->getString(), "50");
    // The current counter moves to 1 once the score row is done and to 2 once the launch bonus is.
    // By then the running score holds both parts, 50 + 600.
    ASSERT_TRUE(stepUntil([&] { return tally()->getContadorActual() == 2; }, 300));
    EXPECT_EQ(tally()->getScoreCounter(), 650);
    EXPECT_EQ(tally()->getShootsBonusLabel()->getString(), "600 ( 0 )");
    hastaElFinal();
    EXPECT_EQ(tally()->getTotalLabel()->getString(), "650");
    EXPECT_EQ(tally()->getHighscoreLabel()->getString(), "650");
    EXPECT_EQ(tally()->getCoinsBonusLabel()->getString(), std::to_string(award));
    EXPECT_EQ(tally()->getCoinsLabel()->getString(), std::to_string(40 + award));
    EXPECT_EQ(tally()->getFinalCoins(), 40 + award);
    // The counting sound started once and is silent at the end.
    EXPECT_EQ(played(GameplayFinishLayer::sonidoSumandoPuntaje), 1);
    // The last star may still be popping when the count ends; these frames let it settle at full
    // size.
    step(120);
    for (const auto& star : tally()->getBolasGanadas()) {
        EXPECT_FLOAT_EQ(star->getScaleX(), 1.0f);
    }
}

TEST_F(TallyTest, StarsPopOnlyWhenEarnedAndThePlanetsFollowTheStars) {
    // Every case scores 650, so only the thresholds decide the stars: 600 and 2000 give one, 100
    // and 600 give two. The planets column is not the star count but follows from it.
    struct Case {
        int u1, u2, u3;
        int stars;
        size_t planets;
    } cases[] = {
        {1000, 2000, 3000, 0, 1},
        {600, 2000, 3000, 1, 3},
        {100, 600, 3000, 2, 4},
        {100, 200, 300, 3, 6},
        // The last bonus tick (638 -> 650) jumps over the second star's whole band: it pops all the same.
        {100, 640, 645, 3, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stars << " stars");
        engine::UserDefault::getInstance()->openInMemory();
        useLevels({nivel(5, c.u1, c.u2, c.u3)});
        start();
        // Cleared before the win, so the star sounds counted below belong to this case alone.
        engine::AudioEngine::getInstance()->clearLog();
        ganar();
        // Stars and planets are complete at activation, before anything has been counted; the
        // count decides only when each star pops.
        ASSERT_EQ(tally()->getBolasGanadas().size(), static_cast<size_t>(c.stars));
        EXPECT_EQ(tally()->getPlanetas().size(), c.planets);
        for (const auto& planet : tally()->getPlanetas()) {
            // The planets hang from the sun, so they travel with it.
            EXPECT_EQ(planet->getParent(), tally()->getSol());
        }
        hastaElFinal();
        step(120);
        for (const auto& star : tally()->getBolasGanadas()) {
            EXPECT_FLOAT_EQ(star->getScaleX(), 1.0f);
        }
        for (int i = 0; i < GameplayFinishLayer::estrellasMaximas; ++i) {
            // Sounds are tied to the star's index: with 2 stars the first two play once each and
            // the third is silent.
            EXPECT_EQ(played(GameplayFinishLayer::sonidosEstrella[i]), i < c.stars ? 1 : 0) << i;
        }
        engine::Director::getInstance()->reset();
    }
}

TEST_F(TallyTest, AnOptionPressedWhileCountingSkipsToTheEndAndASecondPressActs) {
    useLevels({nivel()});
    start();
    ganar();
    hastaElConteo();
    // Makes sure the press lands in mid-count, since a finished count would make the first press
    // act at once.
    ASSERT_LT(tally()->getScoreCounter(), tally()->getFinalScore());
    tocar(tally()->getBotonReiniciar());
    // No step is taken after the tap, so the skip has to put every row at its end value within the
    // press itself.
    EXPECT_EQ(tally()->getScoreCounter(), 650);
    EXPECT_EQ(tally()->getTotalLabel()->getString(), "650");
    // The score row keeps the score without the bonus, although the running counter is at 650.
    EXPECT_EQ(tally()->getScoreLabel()->getString(), "50");
    EXPECT_EQ(tally()->getShootsBonusLabel()->getString(), "600 ( 0 )");
    EXPECT_EQ(tally()->getCoinsBonusLabel()->getString(), std::to_string(layer()->getBonusCoins()));
    EXPECT_EQ(tally()->getFondoOscuro()->getOpacity(), GameplayFinishLayer::opacidadFondo);
    EXPECT_EQ(tally()->getSol()->getPosition(), tally()->getCirculoGrande()->getPosition());
    for (const auto& star : tally()->getBolasGanadas()) {
        EXPECT_FLOAT_EQ(star->getScaleX(), 1.0f);
    }
    EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayFinish);
    // Rows sit where the count would have left them, and the skipped count does not start again.
    const float h = tally()->getScoreSprite()->getContentSize().height;
    const float bottom = Kestrova::ScaleHelper::visibleOutterboxBottom().y;
    EXPECT_NEAR(tally()->getScoreSprite()->getPositionY(), bottom + 1.8f * h, 0.01f);
    EXPECT_NEAR(tally()->getTimeBonusSprite()->getPositionY(), bottom + 0.6f * h, 0.01f);
    step(120);
    EXPECT_EQ(tally()->getScoreCounter(), 650);
    EXPECT_EQ(tally()->getShootsBonusLabel()->getString(), "600 ( 0 )");
    EXPECT_TRUE(tally()->getConteoTerminado());

    // With the count over, the same button now retries: the overlay goes back to the display and
    // both the tally's counter and the field's score return to 0.
    tocar(tally()->getBotonReiniciar());
    EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayHud);
    EXPECT_EQ(tally()->getScoreCounter(), 0);
    EXPECT_EQ(layer()->getScore(), 0);
}

TEST_F(TallyTest, WithNoCoinAwardAPressNeitherSkipsNorActsUntilTheCountEnds) {
    // One launch granted and one star: the award is int(10 + 90 / 9 x (1 + 1 - 3)) = 0.
    useLevels({nivel(1, 100, 100000, 200000)});
    start();
    ganar();
    // The score is 50 + 2 x 100 = 250, which passes 100 alone and so gives the single star the
    // formula needs.
    ASSERT_EQ(layer()->getBonusCoins(), 0);
    hastaElConteo();
    const int before = tally()->getScoreCounter();
    tally()->opcionMenu();
    // The count goes on as if nothing was pressed: the score has not jumped, no advertisement was
    // asked for and the black cover has not begun to show.
    EXPECT_EQ(tally()->getScoreCounter(), before);
    EXPECT_TRUE(mensajes("LoadInterstitial").empty());
    EXPECT_EQ(scene()->getCuadroNegro()->getOpacity(), 0);
    hastaElFinal();
    EXPECT_EQ(tally()->getScoreCounter(), tally()->getFinalScore());
    tally()->opcionMenu();
    step(20);
    // Exactly one message, so the press made during the count was dropped and not kept for later.
    EXPECT_EQ(mensajes("LoadInterstitial").size(), 1u);
}

TEST_F(TallyTest, NextLeadsToTheNextLevelWithTheRecordsStored) {
    useLevels({nivel(), nivel()});
    start();
    ganar();
    hastaElFinal();
    tocar(tally()->getBotonNext());
    EXPECT_GT(played(GameplayFinishLayer::sonidoSiguienteNivel), 0);
    // A second press in the same frame, while the cover starts to darken, does nothing more.
    tally()->opcionNext();
    step(60);
    // The index moved by one although Next was pressed twice.
    EXPECT_EQ(GameplayLayer::_level, 1);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_TRUE(running);
    // The play field's scene object is the first child of the scene the director runs, so it has
    // to be dug out before it can be compared with the old one.
    auto* next = dynamic_cast<GameplayScene*>(running->getChildren().front().get());
    ASSERT_TRUE(next);
    EXPECT_NE(next, scene());
    EXPECT_EQ(Level::sharedLevel()->getHighScore(0, 0, 0), 650);
    EXPECT_TRUE(mensajes("LoadInterstitial").empty());
}

TEST_F(TallyTest, NextOnTheGalaxysLastLevelStopsTheMusicAndFreesThePlayField) {
    useLevels({nivel(), nivel()});
    start(1);
    ganar();
    hastaElFinal();
    GameplayLayer* played = layer();
    // Holds the layer, so that its flag can still be read after Next has begun to leave the level.
    engine::RefPtr<engine::Node> keep(played);
    tally()->opcionNext();
    EXPECT_TRUE(played->getLimpiarMemoria());
    EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    // The index stays on the last level and does not run past the end of the galaxy.
    EXPECT_EQ(GameplayLayer::_level, 1);
}

// Next on a galaxy's last level leads to the galaxy selection with that galaxy in front, never to the next
// galaxy's first level: only the galaxy selection opens a galaxy.
TEST_F(TallyTest, NextOnTheGalaxysLastLevelOpensTheGalaxySelectionNotTheNextGalaxy) {
    PantallaVigilada galaxias(Salidas::kGalaxias);
    useGalaxies(2, 2, nivel());
    // The arguments are level, difficulty and galaxy: the second of two levels in the first
    // galaxy.
    start(1, 0, 0);
    ganar();
    hastaElFinal();
    tally()->opcionNext();
    step(90);
    EXPECT_EQ(GameplayLayer::_galaxy, 0);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    EXPECT_TRUE(galaxias.es(running));
    // The screen is asked for with the index of the galaxy just played, as text, which is how it
    // knows which one to put in front.
    EXPECT_EQ(galaxias.argumentos(), std::vector<std::string>{"0"});
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(SettingsKeys::nivelesDesbloqueados(1, 0)),
              0);
}

TEST_F(TallyTest, TheLastLevelOfTheLastGalaxyLeadsToTheCreditsOnlyTheFirstTime) {
    PantallaVigilada niveles(Salidas::kNiveles);
    useGalaxies(4, 18, nivel());
    PantallaVigilada menu(Salidas::kMenu);
    // Both rounds share one store on purpose: the flag saved in the first is what sends the second
    // to the level selection.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        sent.clear();
        start(17, 0, 3);
        ganar();
        hastaElFinal();
        tally()->opcionMenu();
        step(30);
        EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(SettingsKeys::kHeMostradoCreditos));
        // The credits path sends no interstitial; the way back to the level selection does.
        std::vector<Mensaje> ads = mensajes("LoadInterstitial");
        ASSERT_EQ(ads.size(), round == 0 ? 0u : 1u);
        engine::Scene* llegada = escenaEntrante();
        ASSERT_TRUE(llegada);
        // An arriving scene may have no children, and front() on an empty list is undefined, so
        // that case counts as not being the credits.
        auto* credits = llegada->getChildren().empty()
                            ? nullptr
                            : dynamic_cast<CreditsScene*>(llegada->getChildren().front().get());
        if (round == 1) {
            EXPECT_EQ(ads[0].parameters.at("location"), "Back to Menu from Finish");
            EXPECT_EQ(credits, nullptr);
        } else {
            ASSERT_NE(credits, nullptr);
            // From the roll the way back is the main menu, not the level screens.
            step(60);
            engine::Director::getInstance()->dispatchBackKey();
            step(60);
            engine::Scene* despues = engine::Director::getInstance()->getRunningScene();
            // The change of screen must be over by now, otherwise the running scene would still be
            // the transition and the next check would say nothing.
            EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(despues), nullptr);
            EXPECT_TRUE(despues->getChildren().empty() ||
                        !dynamic_cast<CreditsScene*>(despues->getChildren().front().get()));
            EXPECT_EQ(menu.pedidas(), round + 1);
        }
        engine::Director::getInstance()->reset();
    }
}

TEST_F(TallyTest, ShopOpensTheShopOverlayOnceTheCountIsDone) {
    useLevels({nivel()});
    start();
    ganar();
    hastaElConteo();
    // The first call comes during the count and only skips it, so the overlay stays; the second
    // opens the shop.
    tally()->opcionShop();
    EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayFinish);
    tally()->opcionShop();
    EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayShop);
}

TEST_F(TallyTest, ATouchOnTheFieldWhileCountingSkipsAndARetryHidesTheTallyForTheNextWin) {
    useLevels({nivel()});
    start();
    ganar();
    hastaElConteo();
    // A point near the corner, meant to hit the field and not one of the options.
    press(Vec2(30.0f, 30.0f));
    release(Vec2(30.0f, 30.0f));
    EXPECT_EQ(tally()->getScoreCounter(), 650);
    tally()->opcionReiniciar();
    // The retry must undo what the first win built, or the next win would start with old planets,
    // a displaced sun and visible totals.
    EXPECT_EQ(tally()->getPlanetas().size(), 0u);
    EXPECT_EQ(tally()->getSol()->getPosition(), Kestrova::ScaleHelper::visibleOutterboxCenter());
    EXPECT_EQ(tally()->getTotalLabel()->getOpacity(), 0);
    EXPECT_FALSE(tally()->getCirculos()[0]->isVisible());
    // A second win of the same scene counts afresh and stores nothing new.
    step(kFramesHastaListo);
    // The first win's messages are dropped, so anything found below comes from the second win,
    // whose 650 only equals the stored record.
    sent.clear();
    ganar();
    EXPECT_EQ(tally()->getIsNewHighScore(), 0);
    EXPECT_TRUE(mensajes("postScore").empty());
    hastaElFinal();
    EXPECT_EQ(tally()->getTotalLabel()->getString(), "650");
}

// Next and level selection take some frames to leave, during which the tally is still on screen. A
// retry or shop press in that time must not change the overlay under the departure.
TEST_F(TallyTest, RetryAndShopWaitWhileNextOrLevelSelectionIsLeaving) {
    struct Case {
        const char* name;
        // Member pointers let one body run every pairing of a way out with a later option.
        void (GameplayFinishLayer::*leave)();
        void (GameplayFinishLayer::*option)();
    };
    const Case cases[] = {
        {"retry after next", &GameplayFinishLayer::opcionNext, &GameplayFinishLayer::opcionReiniciar},
        {"shop after next", &GameplayFinishLayer::opcionNext, &GameplayFinishLayer::opcionShop},
        {"retry after level selection", &GameplayFinishLayer::opcionMenu,
         &GameplayFinishLayer::opcionReiniciar},
        {"shop after level selection", &GameplayFinishLayer::opcionMenu, &GameplayFinishLayer::opcionShop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::getInstance()->reset();
        useLevels({nivel(), nivel()});
        start();
        ganar();
        hastaElFinal();
        (tally()->*c.leave)();
        // Once in the frame the cover starts, and once while it darkens.
        for (int frames : {0, 5}) {
            step(frames);
            (tally()->*c.option)();
            EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayFinish) << frames << " frames in";
        }
    }
}

TEST_F(TallyTest, TheInGameMusicPlaysOnWhenTheNextLevelFollows) {
    useLevels({nivel(), nivel()});
    start();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());
    ganar();
    hastaElFinal();
    // The music that began with this level is in the log already, so it is cleared to leave only
    // the events of the change.
    audio->clearLog();
    tally()->opcionNext();
    // Waits until a play field other than the first is running; while another kind of scene is on
    // screen the cast gives null and the wait goes on.
    ASSERT_TRUE(stepUntil(
        [&] {
            engine::Scene* running = engine::Director::getInstance()->getRunningScene();
            auto* next =
                running ? dynamic_cast<GameplayScene*>(running->getChildren().front().get()) : nullptr;
            return next && next != scene();
        },
        120));
    // Runs on until the new level is ready, so that its own opening is covered too.
    step(kFramesHastaListo);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Music that is playing at the end could have been stopped and restarted on the way; only a
    // log without play, stop or rewind shows that it went on unbroken.
    for (const engine::AudioEvent& event : audio->getLog()) {
        EXPECT_NE(event.kind, engine::AudioEvent::Kind::MusicPlay) << event.name;
        EXPECT_NE(event.kind, engine::AudioEvent::Kind::MusicStop);
        EXPECT_NE(event.kind, engine::AudioEvent::Kind::MusicRewind);
    }
}
