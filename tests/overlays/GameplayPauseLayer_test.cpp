// The pause overlay inside a real gameplay scene: the toggles, the score row, the orbit across pauses and
// the three ways out (resume, restart, level selection).
#include "gameplay/PlayField.h"

#include "data/SettingsKeys.h"
#include "engine/2d/LayerColor.h"
#include "engine/platform/Device.h"
#include "host/HostChannel.h"
#include "kestrova/DesignRect.h"
#include "overlays/GameplayPauseLayer.h"
#include "overlays/Salidas.h"
#include "support/AudioLog.h"
#include "support/PantallaVigilada.h"

#include <cmath>
#include <map>
#include <numbers>

namespace {

// Played when the effects come back on. The toggle test counts it in the audio log to tell an
// unmute from a mute.
const char* const kPandero = "Sounds/pandero1.mp3";
// Shared by resume, restart and level selection, so its count shows whether an exit was taken but
// not which one.
const char* const kReanudar = "Sounds/PauseReanudar.mp3";

// The picture's name stands for the button's state: the normal picture shows the state in force,
// the selected one the state a press would lead to.
const std::string& normalPicture(engine::MenuItemSprite* button) {
    return button->getNormalImage()->getName();
}

const std::string& selectedPicture(engine::MenuItemSprite* button) {
    return button->getSelectedImage()->getName();
}

} // namespace

class GameplayPauseLayerTest : public PlayField {
protected:
    // The base fixture is set up first and torn down last, so the sink is in place only while the
    // base's environment exists.
    void SetUp() override {
        PlayField::SetUp();
        host::HostChannel::shared().setSink(
            [this](const std::string& name, const host::HostChannel::Parameters& p) {
                m_sent.emplace_back(name, p);
            });
    }

    void TearDown() override {
        // The sink captures this fixture and the channel is shared, so it must come off here; left
        // in place, a later message would be written into a destroyed m_sent.
        host::HostChannel::shared().setSink(nullptr);
        engine::Device::setLanguage("");
        PlayField::TearDown();
    }

    // Both levels have the same layout, so l may be 0 or 1 and changes only the level's number,
    // not the play. Volumes and other settings that the scene reads while it is built must be set
    // before this call.
    void startField(int l = 0, int d = 0) {
        useLevels({LevelText().ring(384, 600, 0.5f, true).marble("marble", 384, 600, "Rojo"),
                   LevelText().ring(384, 600, 0.5f, true).marble("marble", 384, 600, "Rojo")});
        start(l, d);
    }

    // The cast is unchecked and relies on the scene keeping a GameplayPauseLayer in the
    // overlayPause slot. The layer can be fetched before the first pause, as the orbit test does.
    GameplayPauseLayer* pause() const {
        return static_cast<GameplayPauseLayer*>(scene()->getLayer(GameplayLayer::overlayPause));
    }

    // Messages in the order they were sent, each with its name and parameters. Tests check the
    // size as well, so that a message sent twice is noticed.
    std::vector<std::pair<std::string, host::HostChannel::Parameters>> m_sent;
};

// Each case goes from 0.4 to 0 and then to 1. The second toggle gives full volume and does not
// bring back the 0.4, and the store follows the engine at both steps.
TEST_F(GameplayPauseLayerTest, TogglesSetExactlyZeroOrOneStoreItAndDrumOnlyOnUnmute) {
    startField();
    struct Case {
        const char* name;
        bool effects;
        const char* key;
        const char* on;
        const char* off;
    } cases[] = {
        {"effects", true, SettingsKeys::kSoundVolume, "HUD_Pause_SoundOn.png", "HUD_Pause_SoundOff.png"},
        {"music", false, SettingsKeys::kMusicVolume, "HUD_Pause_MusicOn.png", "HUD_Pause_MusicOff.png"}};
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto volume = [&] {
            return c.effects ? audio->getEffectsVolume() : audio->getBackgroundMusicVolume();
        };
        auto toggle = [&] { c.effects ? pause()->opcionToggleEffect() : pause()->opcionToggleMusic(); };
        engine::MenuItemSprite* button =
            c.effects ? pause()->getBotonMuteEffect() : pause()->getBotonMuteMusic();
        // A finer value from the options screen still counts as on.
        c.effects ? audio->setEffectsVolume(0.4f) : audio->setBackgroundMusicVolume(0.4f);
        audio->clearLog();

        toggle();
        EXPECT_EQ(volume(), 0.0f);
        // The fallback of -1 lies outside the volume range, so a key that was not written cannot
        // pass for a stored 0.
        EXPECT_EQ(store->getFloatForKey(c.key, -1.0f), 0.0f);
        EXPECT_EQ(normalPicture(button), c.off);
        EXPECT_EQ(selectedPicture(button), c.on);
        EXPECT_EQ(vecesOido(kPandero), 0);

        toggle();
        EXPECT_EQ(volume(), 1.0f);
        EXPECT_EQ(store->getFloatForKey(c.key, -1.0f), 1.0f);
        EXPECT_EQ(normalPicture(button), c.on);
        EXPECT_EQ(selectedPicture(button), c.off);
        // The log was cleared before the first toggle, so this count covers both. The music case
        // expects 0 because unmuting the music plays no drum.
        EXPECT_EQ(vecesOido(kPandero), c.effects ? 1 : 0);
    }
}

// The volumes are set before the scene exists because the buttons take their first pictures from
// them. An effects volume of 0 shows as off, while 0.7 shows as on although it is not the 1 that a
// toggle would set.
TEST_F(GameplayPauseLayerTest, TogglesStartFromTheVolumesInForceWhenTheSceneIsBuilt) {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->setEffectsVolume(0.0f);
    audio->setBackgroundMusicVolume(0.7f);
    startField();
    EXPECT_EQ(normalPicture(pause()->getBotonMuteEffect()), "HUD_Pause_SoundOff.png");
    EXPECT_EQ(selectedPicture(pause()->getBotonMuteEffect()), "HUD_Pause_SoundOn.png");
    EXPECT_EQ(normalPicture(pause()->getBotonMuteMusic()), "HUD_Pause_MusicOn.png");
    EXPECT_EQ(selectedPicture(pause()->getBotonMuteMusic()), "HUD_Pause_MusicOff.png");
}

// Presses go through activate(), so this covers the wiring from button to option; the other tests
// call the options directly and would miss two buttons with swapped callbacks.
TEST_F(GameplayPauseLayerTest, EachButtonCallsItsOwnOption) {
    startField();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();

    layer()->onPause();
    pause()->getBotonMuteEffect()->activate();
    EXPECT_EQ(audio->getEffectsVolume(), 0.0f);
    pause()->getBotonMuteMusic()->activate();
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    // The toggles must leave the overlay open; only the exits change the current layer.
    EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayPause);

    pause()->getBotonReanudar()->activate();
    EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayHud);

    layer()->onPause();
    // The score is raised after the pause so that the zero below can come only from the restart.
    layer()->scoreAdd(300);
    pause()->getBotonReiniciar()->activate();
    EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayHud);
    EXPECT_EQ(layer()->getScore(), 0);

    layer()->onPause();
    pause()->getBotonLevelSelection()->activate();
    EXPECT_TRUE(layer()->getLimpiarMemoria());
}

// The record is stored for galaxy 0, level 1 and difficulty 2, the same place startField opens,
// and before onPause, since the labels have to show the new values when the overlay appears.
TEST_F(GameplayPauseLayerTest, ScoreRowShowsScoreAndRecordSideBySideCentredAtTheBottom) {
    startField(1, 2);
    struct Case {
        const char* name;
        int score;
        int record;
    } cases[] = {{"no record yet", 250, 0}, {"a record", 1200, 98765}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level::sharedLevel()->setHighScore(0, 1, 2, c.record);
        // scoreAdd takes a difference, so the target is reached from the current score: 250 is
        // added in the first case and 950 in the second to reach 1200.
        layer()->scoreAdd(c.score - layer()->getScore());
        layer()->onPause();
        GameplayPauseLayer* p = pause();
        EXPECT_EQ(p->getScoreLabel()->getString(), std::to_string(c.score));
        EXPECT_EQ(p->getHighScoreLabel()->getString(), std::to_string(c.record));

        engine::Node* row[] = {p->getScoreSprite(), p->getScoreLabel(), p->getHighScoreSprite(),
                               p->getHighScoreLabel()};
        float gap = 0.05f * Kestrova::DesignRect::getWidth();
        engine::Rect box = Kestrova::ScaleHelper::visibleOutterBox();
        float y = box.getMinY() + p->getHighScoreLabel()->getContentSize().height;
        // The walk starts at the first item's own position and adds widths, which treats each
        // position as a left edge. The gap comes once, after the score label (i == 1), and parts
        // the score pair from the record pair. After the loop x is the row's right edge.
        float x = row[0]->getPositionX();
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(row[i]->getPositionY(), y) << i;
            EXPECT_FLOAT_EQ(row[i]->getPositionX(), x) << i;
            x += row[i]->getContentSize().width + (i == 1 ? gap : 0.0f);
        }
        float left = row[0]->getPositionX() - box.getMinX();
        // Equal margins on both sides mean the row is centred whatever its width, so longer
        // numbers must shift the whole row. The tolerance absorbs the rounding of the summed
        // widths.
        EXPECT_NEAR(left, box.getMaxX() - x, 0.01f);
        // Back to play, so that the next case opens the overlay afresh with its own numbers.
        p->opcionReanudar();
    }
}

// A damaged or hand-edited store shows the coins the game spends from, within 0 and the ceiling.
TEST_F(GameplayPauseLayerTest, StoredCoinsOutOfRangeShowAsTheGameCountsThem) {
    // The layer is created without a scene here, so the level it describes comes from the static
    // selection fields, which have to point at an existing level first.
    useLevels({LevelText().marble("marble", 384, 600, "Rojo")});
    GameplayLayer::_galaxy = 0;
    GameplayLayer::_level = 0;
    GameplayLayer::_difficulty = 0;
    const struct Case {
        int stored;
        const char* shown;
    } cases[] = {{-40, "0"}, {2147483000, "999999999"}};
    for (const Case& c : cases) {
        engine::UserDefault::getInstance()->setIntegerForKey(SettingsKeys::kCoins, c.stored);
        engine::RefPtr<GameplayPauseLayer> p = GameplayPauseLayer::create();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->getCoinsLabel()->getString(), c.shown) << c.stored;
        // The limits apply to what is shown. Building the layer must not write the corrected
        // number back: -40 shows as 0 and stays -40 in the store.
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(SettingsKeys::kCoins), c.stored);
    }
}

// Galaxy 0 and level 1 read "1 - 02": both indices count from zero and are shown from one, the
// level with two digits. Difficulty 7 matches no caption of its own and falls back to the easy
// one.
TEST_F(GameplayPauseLayerTest, CaptionsShowLevelDifficultyAndCoins) {
    engine::UserDefault::getInstance()->setIntegerForKey(SettingsKeys::kCoins, 345);
    struct Case {
        const char* lang;
        int difficulty;
        const char* caption;
    } cases[] = {{"en", 0, "Easy"}, {"es", 0, "Facil"},   {"en", 1, "Normal"}, {"es", 1, "Normal"},
                 {"en", 2, "Hard"}, {"es", 2, "Dificil"}, {"en", 7, "Easy"}};
    useLevels(
        {LevelText().marble("marble", 384, 600, "Rojo"), LevelText().marble("marble", 384, 600, "Rojo")});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + std::to_string(c.difficulty));
        // The language is set before create() because the captions and pictures are chosen while
        // the layer is built; a new layer is made for each case.
        engine::Device::setLanguage(c.lang);
        GameplayLayer::_galaxy = 0;
        GameplayLayer::_level = 1;
        GameplayLayer::_difficulty = c.difficulty;
        engine::RefPtr<GameplayPauseLayer> p = GameplayPauseLayer::create();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->getDifficultyLabel()->getString(), c.caption);
        EXPECT_EQ(p->getLevelLabel()->getString(), "1 - 02");
        // Both hang from their top right corners; the level line sits clear below the difficulty.
        engine::Rect difficulty = p->getDifficultyLabel()->boundingBox();
        engine::Rect level = p->getLevelLabel()->boundingBox();
        EXPECT_FLOAT_EQ(level.getMaxX(), difficulty.getMaxX());
        EXPECT_FLOAT_EQ(level.getMaxY(), difficulty.getMinY() - GameplayPauseLayer::margenNivel);
        EXPECT_FLOAT_EQ(difficulty.getMaxY(), Kestrova::ScaleHelper::visibleOutterboxRightTop().y -
                                                  GameplayPauseLayer::margenDificultad);
        EXPECT_EQ(p->getCoinsLabel()->getString(), "345");
        EXPECT_EQ(p->getCoinsLogo()->getChildByTag(GameplayPauseLayer::tagCoinsLabel), p->getCoinsLabel());
        bool spanish = std::string(c.lang) == "es";
        EXPECT_EQ(p->getPauseLogo()->getName(),
                  spanish ? "HUD_Pause_PausaTexto.png" : "HUD_Pause_PauseText.png");
        EXPECT_EQ(p->getScoreSprite()->getName(),
                  spanish ? "HUD_Pause_Puntaje.png" : "HUD_Pause_GameScore.png");
    }
}

// The same layer serves both pauses, so its clock must carry on from where the first one stopped
// instead of starting again at zero.
TEST_F(GameplayPauseLayerTest, OrbitFollowsThePauseClockAndStandsStillWhilePlayGoesOn) {
    startField();
    GameplayPauseLayer* p = pause();
    // The ring's picture fixes the radius; a known one makes the positions tell.
    p->setRadio(200.0f);
    const engine::Vec2 centre(384.0f, 512.0f);
    // Button k stands at 0.3 t radians plus k fifths of a turn (72 degrees each). After 90 frames,
    // 1.5 s, the angle is 0.45, which puts button 0 near (564.1, 599.0). The circle's rotation is
    // in degrees and of opposite sign, with a fixed offset of 0.9424778 radians, or 54 degrees:
    // about -79.8 at that moment.
    auto expectOrbitAt = [&](float t) {
        EXPECT_NEAR(p->getTiempoPausa(), t, 1e-4f);
        EXPECT_NEAR(p->getCirculo()->getRotation(), (-0.3f * t - 0.9424778f) * 57.29578f, 1e-2f);
        for (int k = 0; k < GameplayPauseLayer::botones; ++k) {
            float a = 0.3f * t + k * 2.0f * std::numbers::pi_v<float> / 5.0f;
            engine::Vec2 at = p->getBoton(k)->getPosition();
            EXPECT_NEAR(at.x, centre.x + 200.0f * std::cos(a), 0.05f) << k;
            EXPECT_NEAR(at.y, centre.y + 200.0f * std::sin(a), 0.05f) << k;
        }
    };

    // Half a second of play before the first pause must not move the clock.
    step(30);
    EXPECT_EQ(p->getTiempoPausa(), 0.0f);
    layer()->onPause();
    step(90);
    expectOrbitAt(90 * kFrame);
    engine::Vec2 resumeAt = p->getBotonReanudar()->getPosition();

    p->opcionReanudar();
    step(120);
    EXPECT_EQ(p->getBotonReanudar()->getPosition(), resumeAt);
    layer()->onPause();
    // Checked before any further frame: reopening the overlay neither resets the clock nor adds
    // the 120 frames of play.
    expectOrbitAt(90 * kFrame);
    step(30);
    expectOrbitAt(120 * kFrame);
}

// Resume comes first in the table because restart clears the score and the ball count that resume
// must preserve.
TEST_F(GameplayPauseLayerTest, ResumeAndRestartLeaveThroughTheirSoundBackToTheDisplay) {
    startField();
    launch(engine::Vec2(0.0f, -5.0f));
    step(5);
    layer()->scoreAdd(200);
    scene()->setCantidadBolitas(1, 3);
    struct Case {
        const char* name;
        bool restart;
    } cases[] = {{"resume", false}, {"restart", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layer()->onPause();
        // Box2D returns a reference to the body's position, so a copy is taken; a reference would
        // follow the body and always compare equal.
        b2Vec2 frozen = tirito()->getBody()->GetPosition();
        step(10);
        EXPECT_EQ(tirito()->getBody()->GetPosition(), frozen);
        engine::AudioEngine::getInstance()->clearLog();
        c.restart ? pause()->opcionReiniciar() : pause()->opcionReanudar();
        EXPECT_EQ(vecesOido(kReanudar), 1);
        EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayHud);
        EXPECT_FALSE(scene()->getCortina()->isVisible());
        EXPECT_EQ(layer()->getScore(), c.restart ? 0 : 200);
        EXPECT_EQ(scene()->getCantidadBolitas(1), c.restart ? 0 : 3);
        // Two frames are enough for a resumed shot to move on. After a restart the old position
        // says nothing, so it is not compared.
        if (!c.restart) {
            step(2);
            EXPECT_NE(tirito()->getBody()->GetPosition(), frozen);
        }
    }
}

// The leave runs in stages that the frame counts pin down: opaque after 10 frames, the message
// within 18, the new scene within 48. Changing a duration in the layer means recounting these
// steps.
TEST_F(GameplayPauseLayerTest, LevelSelectionDarkensOnceThenLeavesWithTheInterstitial) {
    PantallaVigilada niveles(Salidas::kNiveles);
    startField(1, 0);
    engine::MissingAssets::clear();
    layer()->onPause();
    engine::LayerColor* cover = scene()->getCuadroNegro();
    engine::Scene* playing = engine::Director::getInstance()->getRunningScene();
    engine::AudioEngine::getInstance()->clearLog();

    pause()->opcionLevelSelection();
    // A second tap in the same frame and one after the cover has begun to darken change nothing.
    pause()->opcionLevelSelection();
    step();
    EXPECT_GT(cover->getOpacity(), 0);
    pause()->opcionLevelSelection();
    EXPECT_EQ(vecesOido(kReanudar), 1);
    EXPECT_TRUE(layer()->getLimpiarMemoria());

    step(9);
    EXPECT_EQ(cover->getOpacity(), 255);
    // Full darkness alone does not send the message; it follows a few frames later.
    EXPECT_TRUE(m_sent.empty());
    step(8);
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_EQ(m_sent[0].first, "LoadInterstitial");
    EXPECT_EQ(m_sent[0].second, (host::HostChannel::Parameters{{"location", "Back to Menu from Pause"}}));
    // The log may hold several events, so the loop looks for at least one music stop that also
    // released the music.
    bool released = false;
    for (const engine::AudioEvent& event : engine::AudioEngine::getInstance()->getLog()) {
        released |= event.kind == engine::AudioEvent::Kind::MusicStop && event.released;
    }
    EXPECT_TRUE(released);

    // The fade swaps the scenes at its midpoint: the level selection of this galaxy, on this level's page.
    step(30);
    engine::Scene* now = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(now, playing);
    EXPECT_TRUE(niveles.es(now));
    EXPECT_EQ(niveles.argumentos(), std::vector<std::string>{"0:1:0"});
    EXPECT_EQ(GameplayLayer::_level, 1);
    EXPECT_EQ(m_sent.size(), 1u);
}

// Once the way to the level selection has begun, resume and restart are not taken: play would otherwise
// go on under the black cover and the pending leave would end it at the next pause.
TEST_F(GameplayPauseLayerTest, ResumeAndRestartAreIgnoredOnceTheLevelIsBeingLeft) {
    PantallaVigilada niveles(Salidas::kNiveles);
    startField(1, 0);
    layer()->onPause();
    engine::Scene* playing = engine::Director::getInstance()->getRunningScene();
    pause()->opcionLevelSelection();
    step(3);
    engine::AudioEngine::getInstance()->clearLog();
    pause()->opcionReanudar();
    pause()->opcionReiniciar();
    EXPECT_EQ(vecesOido(kReanudar), 0);
    EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayPause);
    // With the 3 frames above this makes 18, the point at which the previous test finds its
    // message. The refused options must neither delay nor repeat it.
    step(15);
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_EQ(m_sent[0].first, "LoadInterstitial");
    step(60);
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), playing);
}

TEST_F(GameplayPauseLayerTest, LevelSelectionIsIgnoredWhileTheBlackCoverIsUp) {
    startField();
    layer()->onPause();
    // The smallest opacity above zero is enough to block the exit, so the check cannot depend on
    // the cover being fully dark.
    scene()->getCuadroNegro()->setOpacity(1);
    engine::AudioEngine::getInstance()->clearLog();
    pause()->opcionLevelSelection();
    // Far more than the 18 frames a leave needs to send its message, so a leave that had wrongly
    // begun would show below.
    step(60);
    EXPECT_FALSE(layer()->getLimpiarMemoria());
    EXPECT_EQ(vecesOido(kReanudar), 0);
    EXPECT_TRUE(m_sent.empty());
    EXPECT_EQ(scene()->getCuadroNegro()->getOpacity(), 1);
}
