// The in-game tutorials as the play field runs them: which levels get which, the first level's ghost
// demonstration repeating until the first launch, and the warning of galaxy 3, level 9 at every attempt.
#include "PlayField.h"

#include "data/SettingsKeys.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/platform/Device.h"
#include "gameplay/TutorialLanzamiento.h"
#include "gameplay/TutorialLanzamientoFondo.h"
#include "gameplay/TutorialMensaje.h"
#include "kestrova/DesignRect.h"

#include <algorithm>

using engine::Vec2;

namespace {

constexpr int kFramesPorSegundo = 60;
// The layer starts the demonstration 0.5 s into the attempt; the ghost ball is fired 3.2 s into a round.
constexpr int kFramesHastaPrimerDisparo = 222;
constexpr int kFramesEntreRondas = 600;

} // namespace

class TutorialesTest : public PlayField {
protected:
    // A catalogue of `galaxies` galaxies, each of `levels` copies of `level`.
    void useGalaxies(int galaxies, int levels, const LevelText& level) {
        std::string body;
        for (int i = 0; i < levels; ++i) {
            body += level.text();
        }
        const std::filesystem::path galaxy = m_root / "Galaxia.plist";
        const std::filesystem::path catalogue = m_root / "galaxias.plist";
        std::ofstream(galaxy) << plist("<dict><key>levels</key><array>" + body + "</array></dict>");
        std::string entries;
        for (int i = 0; i < galaxies; ++i) {
            entries += "<dict><key>file</key><string>" + galaxy.string() +
                       "</string><key>difficulty</key><string>Easy</string></dict>";
        }
        std::ofstream(catalogue) << plist("<dict><key>galaxies</key><array>" + entries + "</array></dict>");
        ContentResult loaded = Level::sharedLevel()->load(catalogue.string());
        ASSERT_TRUE(loaded.ok()) << loaded.error();
    }

    // The shipped first level: four marbles in one ring above the ball.
    void startFirstLevel() {
        ASSERT_TRUE(Level::sharedLevel()->load().ok());
        start(0, 0, 0);
        demo = layer()->getTutorialLanzamiento();
        fondo = layer()->getTutorialLanzamientoFondo();
        ASSERT_TRUE(demo && fondo);
        m_frame = kFramesHastaListo;
    }

    // Steps one frame and notes whether the ghost ball was fired in it (it was at rest before).
    bool stepAndSeeFire() {
        const bool resting = demo->getTiritoFantasma()->GetLinearVelocity().LengthSquared() == 0.0f;
        step();
        ++m_frame;
        return resting && demo->getTiritoFantasma()->GetLinearVelocity().y > 0.0f;
    }

    // The frames (counted from the scene's start) at which the ghost ball is fired within `frames` more.
    std::vector<int> firesWithin(int frames) {
        std::vector<int> fires;
        for (int i = 0; i < frames; ++i) {
            if (stepAndSeeFire()) {
                fires.push_back(m_frame);
            }
        }
        return fires;
    }

    engine::RefPtr<TutorialLanzamiento> demo;
    engine::RefPtr<TutorialLanzamientoFondo> fondo;
    int m_frame = 0;
};

TEST_F(TutorialesTest, OnlyTheFirstLevelAtEasyGetsTheDemonstrationAndOnlyGalaxyThreeLevelNineTheWarning) {
    struct Case {
        int g, l, d;
        bool demonstration;
        bool warning;
    } cases[] = {
        {0, 0, 0, true, false},  {0, 0, 1, false, false}, {0, 0, 2, false, false},
        {0, 1, 0, false, false}, {1, 0, 0, false, false}, {2, 8, 0, false, true},
        {2, 8, 2, false, true},  {1, 8, 0, false, false}, {2, 7, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "galaxy " << c.g << " level " << c.l << " difficulty " << c.d);
        engine::UserDefault::getInstance()->openInMemory();
        useGalaxies(3, 9,
                    LevelText()
                        .ring(384, 600, 1.0f, false)
                        .ring(200, 300, 0.5f, true)
                        .marble("marble", 360, 600, "Rojo")
                        .marble("marble", 408, 600, "Azul"));
        start(c.l, c.d, c.g);
        TutorialLanzamiento* ghosts = layer()->getTutorialLanzamiento();
        TutorialLanzamientoFondo* visuals = layer()->getTutorialLanzamientoFondo();
        TutorialMensaje* warning = layer()->getTutorialMensaje();
        EXPECT_EQ(ghosts != nullptr, c.demonstration);
        EXPECT_EQ(visuals != nullptr, c.demonstration);
        EXPECT_EQ(warning != nullptr, c.warning);
        // Building the first level marks the game as played.
        EXPECT_EQ(engine::UserDefault::getInstance()->getBoolForKey(SettingsKeys::kIsPlayed),
                  c.demonstration);
        // A played game has its first level open, however the first level was reached.
        EXPECT_EQ(Level::sharedLevel()->getNivelesDesbloqueados(0, 0), c.demonstration ? 1 : 0);
        if (ghosts && visuals) {
            EXPECT_EQ(ghosts->getParent(), layer());
            EXPECT_EQ(ghosts->getZOrder(), 2);
            EXPECT_EQ(visuals->getZOrder(), 0);
            EXPECT_EQ(visuals->getPuntoTroya(), Vec2(384.0f, 600.0f));
            EXPECT_EQ(ghosts->getBolitasFantasma().size(), layer()->getBolitas().size());
        }
        if (warning) {
            EXPECT_EQ(warning->getZOrder(), 2);
            EXPECT_EQ(warning->getSprite()->getPosition(),
                      Kestrova::DesignRect::center() + Vec2(0.0f, 0.32f * Kestrova::DesignRect::getHeight()));
            EXPECT_EQ(warning->getRetardo(), 0.0f);
        }
        engine::Director::getInstance()->reset();
    }
}

TEST_F(TutorialesTest, BuildingTheFirstLevelNeverLowersAStoredUnlockCount) {
    for (int stored : {1, 19}) {
        SCOPED_TRACE(testing::Message() << "stored " << stored);
        engine::UserDefault::getInstance()->openInMemory();
        Level::sharedLevel()->setNivelesDesbloqueados(0, 0, stored);
        useGalaxies(1, 2, LevelText().ring(384, 600, 1.0f, false).marble("marble", 384, 600, "Rojo"));
        start(0, 0, 0);
        EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(SettingsKeys::kIsPlayed));
        EXPECT_EQ(Level::sharedLevel()->getNivelesDesbloqueados(0, 0), std::max(stored, 1));
        engine::Director::getInstance()->reset();
    }
}

TEST_F(TutorialesTest, TheWarningAndTheMessageArePicturedInTheDeviceLanguage) {
    struct Case {
        const char* language;
        const char* warning;
        const char* message;
    } cases[] = {{"es", "TutorialScene_Cuidado.png", "TutorialScene_HitMarblesEspanol.png"},
                 {"en", "TutorialScene_BeCareful.png", "TutorialScene_HitMarbles.png"}};
    // The device language is forced only for this test.
    struct Language {
        ~Language() { engine::Device::setLanguage(""); }
    } restore;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        engine::Device::setLanguage(c.language);
        engine::UserDefault::getInstance()->openInMemory();
        useGalaxies(3, 9, LevelText().ring(384, 600, 1.0f, false).marble("marble", 384, 600, "Rojo"));
        start(8, 0, 2);
        ASSERT_TRUE(layer()->getTutorialMensaje());
        EXPECT_TRUE(layer()->getTutorialMensaje()->getSprite()->isFrameDisplayed(
            frames->getSpriteFrameByName(c.warning)));
        engine::Director::getInstance()->reset();
        start(0, 0, 0);
        ASSERT_TRUE(layer()->getTutorialLanzamientoFondo());
        EXPECT_TRUE(layer()->getTutorialLanzamientoFondo()->getMensajeTroya()->isFrameDisplayed(
            frames->getSpriteFrameByName(c.message)));
        engine::Director::getInstance()->reset();
    }
}

TEST_F(TutorialesTest, AFirstLevelWithoutARingShowsItsMessageMidScreenInsteadOfFailing) {
    // With no ring the marble is out at once and the level is won at the start; the scene is run by hand
    // because the ball never gets ready.
    useLevels({LevelText().marble("marble", 384, 600, "Rojo")});
    GameplayLayer::_galaxy = GameplayLayer::_level = GameplayLayer::_difficulty = 0;
    m_scene = GameplayScene::scene();
    ASSERT_TRUE(m_scene);
    engine::Director::getInstance()->runWithScene(m_scene);
    ASSERT_TRUE(layer()->getTutorialLanzamientoFondo());
    EXPECT_EQ(layer()->getTutorialLanzamientoFondo()->getPuntoTroya(), Kestrova::DesignRect::center());
    step(kFramesPorSegundo * 2);
    EXPECT_EQ(layer()->getTutorialLanzamientoFondo()->getMensajeTroya()->getOpacity(), 255);
}

TEST_F(TutorialesTest, TheDemonstrationStartsAfterHalfASecondAndRestartsEveryTenSecondsFromTheStarts) {
    startFirstLevel();
    const b2Vec2 ballStart = tirito()->getBody()->GetPosition();
    // The message near the ring fades in from the attempt's start and stays while the player waits.
    EXPECT_GT(fondo->getMensajeTroya()->getOpacity(), 0);
    EXPECT_GT(demo->getMano()->getOpacity(), 0);

    std::vector<int> fires;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // Just before each fire every ghost is back where it started, whatever the last round did.
        const int fireAt = kFramesHastaPrimerDisparo + round * kFramesEntreRondas;
        std::vector<int> early = firesWithin(fireAt - 2 - m_frame);
        EXPECT_TRUE(early.empty()) << early.front();
        EXPECT_EQ(demo->getTiritoFantasma()->GetPosition(), ballStart);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(demo->getBolitasFantasmaBodies()[i]->GetPosition(),
                      bolita(i)->getBody()->GetPosition());
        }
        std::vector<int> now = firesWithin(4);
        ASSERT_EQ(now.size(), 1u);
        fires.push_back(now.front());
        EXPECT_NEAR(now.front(), fireAt, 1);
        // Fired through the ghost marbles: they scatter, the real ones never move.
        firesWithin(kFramesPorSegundo);
        EXPECT_NE(demo->getBolitasFantasmaBodies()[2]->GetPosition(), bolita(2)->getBody()->GetPosition());
        EXPECT_EQ(bolita(2)->getBody()->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
        EXPECT_EQ(fondo->getMensajeTroya()->getOpacity(), 255);
    }
    for (size_t i = 1; i < fires.size(); ++i) {
        // Within a frame: the timer sums frame times of 1/60 s.
        EXPECT_NEAR(fires[i] - fires[i - 1], kFramesEntreRondas, 1);
    }
}

TEST_F(TutorialesTest, PausingThePlayFieldHoldsTheTenSecondsOfTheRepeat) {
    startFirstLevel();
    std::vector<int> first = firesWithin(kFramesHastaPrimerDisparo + 2 - m_frame);
    ASSERT_EQ(first.size(), 1u);
    layer()->onPause();
    EXPECT_TRUE(firesWithin(3 * kFramesEntreRondas).empty());
    layer()->onResume();
    std::vector<int> next = firesWithin(kFramesEntreRondas + 2);
    ASSERT_EQ(next.size(), 1u);
    // Ten seconds of play after the first, plus the thirty paused.
    EXPECT_NEAR(next.front() - first.front(), kFramesEntreRondas + 3 * kFramesEntreRondas, 1);
}

TEST_F(TutorialesTest, TheFirstLaunchStopsTheDemonstrationForGoodUntilTheNextAttempt) {
    startFirstLevel();
    // Mid-drag of the second round.
    firesWithin(kFramesEntreRondas + 2 * kFramesPorSegundo + 12 - m_frame);
    ASSERT_GT(demo->getMano()->getOpacity(), 0);
    ASSERT_GT(fondo->getAura()->getOpacity(), 0);
    ASSERT_TRUE(layer()->isScheduled("revisarDetener"));

    launch(kTiroAlCostado);
    // The launch fades the message; the ghosts stop once the ball is seen flying, in the next frame.
    EXPECT_FALSE(demo->getDetener());
    step();
    EXPECT_EQ(tirito()->getEstado(), Tirito::estadoVolando);
    EXPECT_TRUE(demo->getDetener());
    EXPECT_TRUE(fondo->getDetenido());
    EXPECT_FALSE(layer()->isScheduled("revisarDetener"));
    step(30);
    EXPECT_EQ(fondo->getMensajeTroya()->getOpacity(), 0);
    EXPECT_EQ(demo->getMano()->getOpacity(), 0);
    EXPECT_EQ(fondo->getAura()->getOpacity(), 0);

    // The ball comes back and waits; the repeats go on but show nothing for the rest of the attempt.
    ASSERT_TRUE(stepUntil([&] { return tirito()->getEstado() == Tirito::estadoListo; }, 600));
    EXPECT_EQ(layer()->getLanzamientos(), 1);
    for (int i = 0; i < 3 * kFramesEntreRondas; ++i) {
        ASSERT_FALSE(stepAndSeeFire()) << i;
        ASSERT_EQ(demo->getMano()->getOpacity(), 0) << i;
        ASSERT_EQ(fondo->getIndicador()->getOpacity(), 0) << i;
        ASSERT_EQ(fondo->getMensajeTroya()->getOpacity(), 0) << i;
    }

    // A new attempt brings all of it back: the message at once, the ghosts half a second in.
    layer()->onRestart();
    EXPECT_FALSE(demo->getDetener());
    EXPECT_FALSE(fondo->getDetenido());
    step(kFramesPorSegundo + kFramesPorSegundo / 5);
    EXPECT_EQ(fondo->getMensajeTroya()->getOpacity(), 255);
    EXPECT_GT(demo->getMano()->getOpacity(), 0);
    std::vector<int> fires = firesWithin(3 * kFramesPorSegundo);
    EXPECT_EQ(fires.size(), 1u);
}

TEST_F(TutorialesTest, TheWarningShowsAtEachAttemptUntilTheFirstLaunchAndAgainAfterALostAttempt) {
    // The ball rests inside the ring, so a dead shot loses the attempt.
    useGalaxies(3, 9,
                LevelText().tirito(380, 500).ring(420, 500, 1.0f, true).marble("marble", 420, 440, "Rojo"));
    start(8, 0, 2);
    TutorialMensaje* warning = layer()->getTutorialMensaje();
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->getSprite()->getOpacity(), 255);
    step(10 * kFramesPorSegundo);
    EXPECT_EQ(warning->getSprite()->getOpacity(), 255);

    // The first launch fades it; it stays hidden for the rest of the attempt, the next launch included.
    launch(kTiroAlCostado);
    step(50);
    EXPECT_EQ(warning->getSprite()->getOpacity(), 0);
    ASSERT_TRUE(stepUntil([&] { return tirito()->getEstado() == Tirito::estadoListo; }, 600));
    EXPECT_EQ(warning->getSprite()->getOpacity(), 0);
    EXPECT_EQ(layer()->getLanzamientos(), 1);

    // A dead shot: the ball stops inside the ring and the attempt is lost.
    launch(kTiroSuave);
    tirito()->getBody()->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    tirito()->getBody()->SetAngularVelocity(0.0f);
    step();
    ASSERT_EQ(tirito()->getEstado(), Tirito::estadoColapsando);
    // Hidden until the attempt starts again behind the black fade, then shown again.
    for (int i = 0; i < 600 && layer()->getLanzamientos() != 0; ++i) {
        ASSERT_EQ(warning->getSprite()->getOpacity(), 0) << i;
        step();
    }
    ASSERT_EQ(layer()->getLanzamientos(), 0);
    EXPECT_FALSE(layer()->getLanzamientoHecho());
    step(50);
    EXPECT_EQ(warning->getSprite()->getOpacity(), 255);
    EXPECT_TRUE(warning->getMostrado());
}
