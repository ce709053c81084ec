// The one-time notices on the sixth level of the first galaxy: the supernova reward, granted once per
// install, and the supernova hint, dismissed for good only by a touch.
#include "gameplay/PlayField.h"

#include "data/SettingsKeys.h"
#include "engine/2d/LayerColor.h"
#include "overlays/GameplayHUDLayer.h"
#include "overlays/GameplayMessage.h"

namespace {

constexpr int kNivelMensajes = 5;
// The reward opens a second after the level is built; by then the ball is ready too.
constexpr int kFramesHastaRecompensa = 90;

bool storedBool(const std::string& key) {
    return engine::UserDefault::getInstance()->getBoolForKey(key);
}

void storeBool(const std::string& key, bool value) {
    engine::UserDefault::getInstance()->setBoolForKey(key, value);
}

} // namespace

class GameplayMessageTest : public PlayField {
protected:
    void SetUp() override {
        PlayField::SetUp();
        std::vector<LevelText> levels(
            kNivelMensajes + 1, LevelText().ring(100, 900, 0.5f, true).marble("marble", 100, 900, "Rojo"));
        useLevels(levels);
    }

    GameplayMessage* message() const {
        return static_cast<GameplayMessage*>(scene()->getLayer(GameplayLayer::overlayMessage));
    }

    // Builds the sixth level (in place of the one running, if any) and steps until the reward has been
    // given, or the time for it has passed.
    void openSixthLevel(int difficulty = 0) {
        GameplayLayer::_galaxy = 0;
        GameplayLayer::_level = kNivelMensajes;
        GameplayLayer::_difficulty = difficulty;
        m_scene = GameplayScene::scene();
        ASSERT_TRUE(m_scene);
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene()) {
            director->replaceScene(m_scene);
        } else {
            director->runWithScene(m_scene);
        }
        step(kFramesHastaRecompensa);
    }

    // Launches straight up and waits until the ball, high on the field, brings up the hint.
    bool flyIntoTheHint() {
        launch(engine::Vec2(0.0f, -120.0f));
        return stepUntil([this] { return scene()->currentLayer() == GameplayLayer::overlayMessage; }, 600);
    }
};

TEST_F(GameplayMessageTest, RewardGrantsFiveSupernovasOncePerInstall) {
    engine::UserDefault::getInstance()->setIntegerForKey(SettingsKeys::kSupernovas, 3);
    openSixthLevel(2);
    ASSERT_EQ(scene()->currentLayer(), GameplayLayer::overlayMessage);
    EXPECT_TRUE(scene()->getCortina()->isVisible());
    EXPECT_TRUE(message()->getCuadroMensaje()->isVisible());
    EXPECT_FALSE(message()->getTutorialSupernova()->isVisible());
    EXPECT_EQ(storedInt(SettingsKeys::kSupernovas), 8);
    EXPECT_TRUE(storedBool(SettingsKeys::heMostradoElMensaje(0)));
    EXPECT_TRUE(GameplayMessage::heMostradoElMensaje(0));

    message()->getBotonCerrar()->activate();
    EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayHud);
    // The display was away while the count changed; back on screen it rolls to the new count.
    step(30);
    EXPECT_EQ(scene()->getHudLayer()->getSupernovasLabel()->getString(), "8");

    // Coming back to the level, at any difficulty, shows nothing and grants nothing.
    openSixthLevel(0);
    step(120);
    EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayHud);
    EXPECT_EQ(storedInt(SettingsKeys::kSupernovas), 8);
}

TEST_F(GameplayMessageTest, RewardBoxGrowsIntoPlaceAndIgnoresTouchesOutsideItsButton) {
    openSixthLevel();
    ASSERT_EQ(scene()->currentLayer(), GameplayLayer::overlayMessage);
    step(60);
    EXPECT_FLOAT_EQ(message()->getCuadroMensaje()->getScale(), 1.0f);
    press(engine::Vec2(40.0f, 40.0f));
    release(engine::Vec2(40.0f, 40.0f));
    step();
    EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayMessage);
    EXPECT_FALSE(storedBool(SettingsKeys::kHeUsadoSupernova));
}

TEST_F(GameplayMessageTest, OnlyATouchDismissesTheHintForGood) {
    struct Case {
        const char* name;
        bool touch;
    } cases[] = {{"back key", false}, {"touch", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::UserDefault::getInstance()->openInMemory();
        storeBool(SettingsKeys::heMostradoElMensaje(0), true);
        openSixthLevel();
        ASSERT_EQ(scene()->currentLayer(), GameplayLayer::overlayHud);
        ASSERT_TRUE(flyIntoTheHint());
        EXPECT_FALSE(message()->getCuadroMensaje()->isVisible());
        EXPECT_TRUE(message()->getTutorialSupernova()->isVisible());
        engine::AudioEngine::getInstance()->clearLog();

        if (c.touch) {
            press(engine::Vec2(600.0f, 300.0f));
            release(engine::Vec2(600.0f, 300.0f));
        } else {
            engine::Director::getInstance()->dispatchBackKey();
        }
        EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayHud);
        EXPECT_EQ(storedBool(SettingsKeys::kHeUsadoSupernova), c.touch);
        bool closed = false;
        for (const engine::AudioEvent& event : engine::AudioEngine::getInstance()->getLog()) {
            closed |= event.kind == engine::AudioEvent::Kind::EffectPlay &&
                      event.name == "Sounds/PauseReanudar.mp3";
        }
        EXPECT_TRUE(closed);
    }
    // Dismissed: the rest of the flight, and the next ones, go on without it.
    EXPECT_FALSE(stepUntil([this] { return scene()->currentLayer() == GameplayLayer::overlayMessage; }, 300));
}

TEST_F(GameplayMessageTest, TheBackKeyClosesTheHintForTheRestOfTheFlightAndTheNextFlightShowsItAgain) {
    storeBool(SettingsKeys::heMostradoElMensaje(0), true);
    openSixthLevel();
    ASSERT_TRUE(flyIntoTheHint());
    engine::Director::getInstance()->dispatchBackKey();
    bool reopened = false;
    ASSERT_TRUE(stepUntil(
        [&] {
            reopened |= scene()->currentLayer() == GameplayLayer::overlayMessage;
            return tirito()->getEstado() == Tirito::estadoListo;
        },
        900));
    EXPECT_FALSE(reopened);
    EXPECT_TRUE(flyIntoTheHint());
}

TEST_F(GameplayMessageTest, ClosingTheRewardDoesNotDismissTheHint) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        engine::UserDefault::getInstance()->openInMemory();
        openSixthLevel();
        ASSERT_EQ(scene()->currentLayer(), GameplayLayer::overlayMessage);
        if (backKey) {
            engine::Director::getInstance()->dispatchBackKey();
        } else {
            message()->getBotonCerrar()->activate();
        }
        EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayHud);
        EXPECT_FALSE(storedBool(SettingsKeys::kHeUsadoSupernova));
    }
}

TEST_F(GameplayMessageTest, HintShownAgainKeepsASingleHeartbeat) {
    storeBool(SettingsKeys::heMostradoElMensaje(0), true);
    openSixthLevel();
    layer()->mostrarTutorialSupernova();
    step(10);
    message()->goBack();
    layer()->mostrarTutorialSupernova();
    EXPECT_EQ(message()->getTutorialSupernova()->getNumberOfRunningActions(), 1u);
}
