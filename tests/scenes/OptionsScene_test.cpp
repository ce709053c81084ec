// The options screen on a real scene, headless: the knobs follow the finger within their tracks and set the
// volumes live, the store changes only on release, the colour layers refuse every button while they fade,
// and the two ways out lead to the menu and the intro, one of them only.
#include "gameplay/PlayField.h"

#include "data/SettingsKeys.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/platform/Device.h"
#include "engine/transitions/TransitionFade.h"
#include "overlays/Salidas.h"
#include "scenes/OptionsScene.h"
#include "support/AudioLog.h"
#include "support/PantallaVigilada.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>

using engine::AudioEngine;
using engine::AudioEvent;
using engine::UserDefault;
using engine::Vec2;

namespace {

// Frames until a press's delayed way out has run, and until a 0.5 s fade has ended.
constexpr int kFramesEsperaOpciones = static_cast<int>(OptionsScene::esperaTransicion * 60.0f) + 2;
// Whole frames at 60 a second plus three spare ones: a fade of 0.5 s gives 30 + 3 = 33 steps.
constexpr int kFramesTransicionOpciones = static_cast<int>(OptionsScene::duracionTransicion * 60.0f) + 3;

} // namespace

// The fixture keeps two watched screens, for the menu and for the intro, which count how often
// they are asked for and can be told to refuse. A test opens the options with abrir() or
// abrirOtraVez(), reaches the layer through options(), and drives it with touches and step(). Both
// ways of opening first empty the stage, so a test may open the screen several times in a row.
class OptionsSceneTest : public PlayField {
protected:
    // The list of missing assets is emptied here because TearDown fails on whatever it holds by
    // then. The watched screens exist before a test opens the options, so they are there whichever
    // way out it takes.
    void SetUp() override {
        PlayField::SetUp();
        engine::MissingAssets::clear();
        menu = std::make_unique<PantallaVigilada>(Salidas::kMenu);
        intro = std::make_unique<PantallaVigilada>(OptionsScene::destinoIntro);
    }

    // The director is reset while the two watched screens still exist, and they go before the base
    // class cleans up. The message with front() is built only when the expectation fails, that is,
    // when the list has at least one entry.
    void TearDown() override {
        EXPECT_TRUE(engine::MissingAssets::list().empty()) << engine::MissingAssets::list().front();
        engine::Director::getInstance()->reset();
        menu.reset();
        intro.reset();
        PlayField::TearDown();
    }

    // A fresh options screen over these stored volumes, the engine playing at them as the splash leaves it.
    void abrir(float music, float sound) {
        // The old screen leaves the stage before the stored volumes change, so the new values are
        // met only by the screen opened below.
        vaciarEscenario();
        store()->setFloatForKey(SettingsKeys::kMusicVolume, music);
        store()->setFloatForKey(SettingsKeys::kSoundVolume, sound);
        // The engine is set by hand to the stored volumes, so that a later difference between what
        // is heard and what is stored comes from the screen under test.
        audio()->setBackgroundMusicVolume(music);
        audio()->setEffectsVolume(sound);
        m_scene = OptionsScene::scene();
        // An ASSERT in a helper returns from the helper alone; the calling test would go on after
        // this failure.
        ASSERT_TRUE(m_scene);
        engine::Director::getInstance()->runWithScene(m_scene);
        step();
    }

    // Nothing on stage any more, the screen as at the start.
    void vaciarEscenario() {
        // With no scene running this does nothing, so it may be called twice in a row. After a
        // reset the frame and design sizes are set again to 768 by 1024, which gives a scale of 1
        // and lets the tests treat design points as screen points.
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene()) {
            director->reset();
            director->setFrameSize(engine::Size(768.0f, 1024.0f));
            director->setDesignResolutionSize(768.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
        }
    }
    // Unlike abrir(), this writes neither the store nor the engine volumes, so what the new screen
    // shows comes from what was already stored.
    void abrirOtraVez() {
        vaciarEscenario();
        m_scene = OptionsScene::scene();
        ASSERT_TRUE(m_scene);
        engine::Director::getInstance()->runWithScene(m_scene);
        step();
    }

    // The options layer is taken to be the first child of the scene, and the cast is not checked.
    // It needs m_scene to be a scene made by OptionsScene::scene() that still has its children.
    OptionsScene* options() const { return static_cast<OptionsScene*>(m_scene->getChildren().front().get()); }

    // The middle is taken in the node's own space and then converted, so the node's anchor, scale
    // and parents are all accounted for.
    static Vec2 centro(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(Vec2(0.5f * size.width, 0.5f * size.height));
    }
    // The centre is worked out again for the release, because a press may change the button's
    // scale.
    void tocar(const engine::Node* node) {
        press(centro(node));
        release(centro(node));
    }
    // The knob's screen point for a position on its track's line.
    static Vec2 enPista(const engine::Sprite* knob, float x) { return {x, knob->getPositionY()}; }
    // The x of half volume, in the coordinates of the knobs' parent: with ends at 100 and 300 it
    // is 200.
    float mitad() const { return 0.5f * (options()->getX0() + options()->getX1()); }

    // Both are released in TearDown after the director's reset, so a scene change still under way
    // in a test does not outlive them.
    std::unique_ptr<PantallaVigilada> menu;
    std::unique_ptr<PantallaVigilada> intro;
};

// The range is 0.4 of the track's width to either side of its middle, so a track 500 wide at x 384
// gives ends at 184 and 584. Both knobs share the x range taken from the music track, while each
// keeps the height of its own track. Full volumes put both at the right end.
TEST_F(OptionsSceneTest, TheKnobsRunOverTheMiddleOfTheMusicTrack) {
    abrir(1.0f, 1.0f);
    const engine::Sprite* pista = options()->getMusicTrack();
    const float ancho = pista->getContentSize().width;
    EXPECT_FLOAT_EQ(options()->getX0(), pista->getPositionX() - 0.4f * ancho);
    EXPECT_FLOAT_EQ(options()->getX1(), pista->getPositionX() + 0.4f * ancho);
    EXPECT_FLOAT_EQ(options()->getMusicKnob()->getPositionX(), options()->getX1());
    EXPECT_FLOAT_EQ(options()->getEffectsKnob()->getPositionX(), options()->getX1());
    EXPECT_FLOAT_EQ(options()->getMusicKnob()->getPositionY(), pista->getPositionY());
    EXPECT_FLOAT_EQ(options()->getEffectsKnob()->getPositionY(),
                    options()->getEffectsTrack()->getPositionY());
}

// A stored volume v puts its knob at x0 + (x1 - x0) * v, with v held between 0 and 1. In the last
// case 1.7 counts as 1 and lands on x1, and -0.2 counts as 0 and lands on x0.
TEST_F(OptionsSceneTest, AStoredHalfPutsAKnobHalfwayAndValuesOutOfRangeStayOnTheTrack) {
    const struct Case {
        float music, sound;
        float musicAt, soundAt;
    } cases[] = {{0.5f, 0.5f, 0.5f, 0.5f},
                 {0.0f, 0.5f, 0.0f, 0.5f},
                 {0.25f, 1.0f, 0.25f, 1.0f},
                 {1.7f, -0.2f, 1.0f, 0.0f}};
    // The music and sound shares differ in most cases, so a knob reading the other one's key would
    // be noticed.
    for (const Case& c : cases) {
        abrir(c.music, c.sound);
        const float x0 = options()->getX0(), x1 = options()->getX1();
        EXPECT_FLOAT_EQ(options()->getMusicKnob()->getPositionX(), x0 + (x1 - x0) * c.musicAt) << c.music;
        EXPECT_FLOAT_EQ(options()->getEffectsKnob()->getPositionX(), x0 + (x1 - x0) * c.soundAt) << c.sound;
    }
}

TEST_F(OptionsSceneTest, AKnobFollowsTheFingerClampedToItsEndsAndChangesOnlyItsVolumeLive) {
    // This first opening serves to read the ends of the range, from which the steps below are
    // built. The loop opens the screen again for each slider, so that the second one also starts
    // from 0.5 on both.
    abrir(0.5f, 0.5f);
    const float x0 = options()->getX0(), x1 = options()->getX1();
    // Where the finger goes, and the volume heard there.
    const struct Paso {
        float x;
        float volumen;
    } pasos[] = {
        {x1 + 150.0f, 1.0f}, {x1, 1.0f}, {x0 - 150.0f, 0.0f}, {x0, 0.0f}, {x0 + 0.25f * (x1 - x0), 0.25f}};
    // Both sliders go through the same steps; in each round one is dragged and the other must stay
    // as it was, in its knob, its volume and its stored value.
    for (int slider : {OptionsScene::sliderMusica, OptionsScene::sliderEfectos}) {
        abrir(0.5f, 0.5f);
        engine::Sprite* knob =
            slider == OptionsScene::sliderMusica ? options()->getMusicKnob() : options()->getEffectsKnob();
        engine::Sprite* otro =
            slider == OptionsScene::sliderMusica ? options()->getEffectsKnob() : options()->getMusicKnob();
        press(centro(knob));
        EXPECT_EQ(options()->getActiveSlider(), slider);
        for (const Paso& paso : pasos) {
            // The finger keeps the knob's height and changes x alone. Points 150 beyond either end
            // check that a drag goes on outside the track instead of being dropped.
            move(enPista(knob, paso.x));
            step();
            const float oido = slider == OptionsScene::sliderMusica ? audio()->getBackgroundMusicVolume()
                                                                    : audio()->getEffectsVolume();
            const float quieto = slider == OptionsScene::sliderMusica ? audio()->getEffectsVolume()
                                                                      : audio()->getBackgroundMusicVolume();
            // The knob stops at the end while the finger goes on: at x1 + 150 it stands on x1 and
            // the volume is 1.
            EXPECT_FLOAT_EQ(knob->getPositionX(), std::clamp(paso.x, x0, x1)) << slider << " " << paso.x;
            // The volume is worked back from a position, (x - x0) / (x1 - x0), so a small rounding
            // error is allowed; a quarter of the way must be heard as 0.25.
            EXPECT_NEAR(oido, paso.volumen, 1e-5f) << slider << " " << paso.x;
            EXPECT_FLOAT_EQ(quieto, 0.5f) << slider << " " << paso.x;
            EXPECT_FLOAT_EQ(otro->getPositionX(), mitad()) << slider << " " << paso.x;
            // Nothing is stored while the finger is down.
            EXPECT_FLOAT_EQ(store()->getFloatForKey(SettingsKeys::kMusicVolume), 0.5f);
            EXPECT_FLOAT_EQ(store()->getFloatForKey(SettingsKeys::kSoundVolume), 0.5f);
        }
        // The release counts where it happens: past the right end is full volume.
        release(enPista(knob, x1 + 40.0f));
        EXPECT_EQ(options()->getActiveSlider(), OptionsScene::sliderNinguno);
        // The last move left the knob at a quarter of its range, and no move came before the
        // release. The release's own point must therefore have brought it to the end and stored 1.
        EXPECT_FLOAT_EQ(knob->getPositionX(), x1);
        const char* key =
            slider == OptionsScene::sliderMusica ? SettingsKeys::kMusicVolume : SettingsKeys::kSoundVolume;
        const char* otherKey =
            slider == OptionsScene::sliderMusica ? SettingsKeys::kSoundVolume : SettingsKeys::kMusicVolume;
        EXPECT_FLOAT_EQ(store()->getFloatForKey(key), 1.0f) << slider;
        // Only the dragged slider's key is written; the other still holds the 0.5 it was opened
        // with.
        EXPECT_FLOAT_EQ(store()->getFloatForKey(otherKey), 0.5f) << slider;
    }
}

// The drag from full to the middle stores about 0.5, and a second screen, opened without writing
// the store, must turn that value back into the same position. The untouched music knob stays at
// the right end.
TEST_F(OptionsSceneTest, AFreshScreenShowsTheStoredValueAfterARelease) {
    abrir(1.0f, 1.0f);
    press(centro(options()->getEffectsKnob()));
    move(enPista(options()->getEffectsKnob(), mitad()));
    release(enPista(options()->getEffectsKnob(), mitad()));
    EXPECT_NEAR(store()->getFloatForKey(SettingsKeys::kSoundVolume), 0.5f, 1e-5f);
    abrirOtraVez();
    EXPECT_NEAR(options()->getEffectsKnob()->getPositionX(), mitad(), 1e-3f);
    EXPECT_FLOAT_EQ(options()->getMusicKnob()->getPositionX(), options()->getX1());
}

TEST_F(OptionsSceneTest, ATouchOnATrackAwayFromItsKnobDoesNothing) {
    // The volumes 0 and 1 put the knobs at opposite ends, so the middle of each track is well away
    // from its knob.
    abrir(0.0f, 1.0f);
    for (engine::Sprite* knob : {options()->getMusicKnob(), options()->getEffectsKnob()}) {
        const Vec2 lejos = enPista(knob, mitad());
        press(lejos);
        EXPECT_EQ(options()->getActiveSlider(), OptionsScene::sliderNinguno);
        // The move and the release would shift the volume if the press had taken hold of the
        // slider, so they show that the whole touch is ignored and not just its start.
        move(lejos + Vec2(30.0f, 0.0f));
        release(lejos + Vec2(30.0f, 0.0f));
    }
    EXPECT_FLOAT_EQ(options()->getMusicKnob()->getPositionX(), options()->getX0());
    EXPECT_FLOAT_EQ(options()->getEffectsKnob()->getPositionX(), options()->getX1());
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 1.0f);
}

// The back key arrives while the music knob is held at zero. The screen must drop the drag, give
// the engine the stored 0.8 again and leave the store alone, whatever the finger does afterwards.
TEST_F(OptionsSceneTest, LeavingInTheMiddleOfADragStoresNothingAndPutsTheStoredVolumeBack) {
    abrir(0.8f, 0.6f);
    press(centro(options()->getMusicKnob()));
    move(enPista(options()->getMusicKnob(), options()->getX0()));
    step();
    // The drag must really have silenced the music first; otherwise hearing 0.8 at the end would
    // prove nothing.
    ASSERT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.0f);
    engine::Director::getInstance()->dispatchBackKey();
    step();
    // The finger comes up during the fade; the screen is no longer asked.
    release(enPista(options()->getMusicKnob(), options()->getX0()));
    step(kFramesTransicionOpciones);
    // Had the late release been taken as the end of the drag, the store would now hold 0, the
    // volume at x0.
    EXPECT_FLOAT_EQ(store()->getFloatForKey(SettingsKeys::kMusicVolume), 0.8f);
    EXPECT_FLOAT_EQ(store()->getFloatForKey(SettingsKeys::kSoundVolume), 0.6f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.8f) << "what is heard is what the knob will show";
    // The fade has ended and the scene now in place must not hold an options layer as its first
    // child. A scene without children also passes, and the check keeps front() from being called
    // on an empty list.
    EXPECT_EQ(dynamic_cast<OptionsScene*>(escenaEntrante()->getChildren().empty()
                                              ? nullptr
                                              : escenaEntrante()->getChildren().front().get()),
              nullptr);
}

TEST_F(OptionsSceneTest, ACancelledDragStoresNothing) {
    abrir(0.8f, 0.6f);
    press(centro(options()->getEffectsKnob()));
    move(enPista(options()->getEffectsKnob(), options()->getX1()));
    // The cancel goes straight to the dispatcher, with the point converted by view(). The drag had
    // reached full volume, so the store, the engine and the knob must all show 0.6 again, the last
    // at 0.6 of the range.
    engine::Director::getInstance()->getTouchDispatcher().touchCancelled(
        view(enPista(options()->getEffectsKnob(), options()->getX1())));
    EXPECT_EQ(options()->getActiveSlider(), OptionsScene::sliderNinguno);
    EXPECT_FLOAT_EQ(store()->getFloatForKey(SettingsKeys::kSoundVolume), 0.6f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.6f);
    EXPECT_NEAR(options()->getEffectsKnob()->getPositionX(),
                options()->getX0() + 0.6f * (options()->getX1() - options()->getX0()), 1e-3f);
}

// A store that never went through a first run (the screen opened directly), or one damaged or edited by
// hand, shows full volumes on the knobs, and a cancelled drag gives the engine full volume back, not
// silence; what is stored stays as it was.
TEST_F(OptionsSceneTest, MissingOrUnusableStoredVolumesShowFullAndStayStoredAsTheyWere) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN and the infinities count as no value and show full volume, even minus infinity, while
    // finite values out of range are clamped: 3 gives 1 and -2 gives 0.
    const struct Case {
        bool stored;
        float music, sound;
        // Where each knob stands, as a share of its track.
        float musicAt, soundAt;
    } cases[] = {{false, 0.0f, 0.0f, 1.0f, 1.0f},
                 {true, nan, 0.25f, 1.0f, 0.25f},
                 {true, 0.25f, nan, 0.25f, 1.0f},
                 {true, inf, -inf, 1.0f, 1.0f},
                 {true, 3.0f, -2.0f, 1.0f, 0.0f}};
    for (const Case& c : cases) {
        const std::string what = c.stored ? std::to_string(c.music) + " " + std::to_string(c.sound) : "none";
        vaciarEscenario();
        // The store is opened afresh for each case, so that keys written by an earlier case do not
        // make a missing volume look present.
        store()->openInMemory();
        if (c.stored) {
            store()->setFloatForKey(SettingsKeys::kMusicVolume, c.music);
            store()->setFloatForKey(SettingsKeys::kSoundVolume, c.sound);
        }
        // abrir() would write both volumes and so undo the case without keys, hence the opening
        // that leaves the store as it is.
        abrirOtraVez();
        const float x0 = options()->getX0(), x1 = options()->getX1();
        EXPECT_FLOAT_EQ(options()->getMusicKnob()->getPositionX(), x0 + (x1 - x0) * c.musicAt) << what;
        EXPECT_FLOAT_EQ(options()->getEffectsKnob()->getPositionX(), x0 + (x1 - x0) * c.soundAt) << what;

        // Each knob is dragged to the middle, which sets its volume to 0.5, before the cancel. The
        // engine can then hold the expected share only if the cancel put it there.
        for (engine::Sprite* knob : {options()->getMusicKnob(), options()->getEffectsKnob()}) {
            press(centro(knob));
            move(enPista(knob, mitad()));
            engine::Director::getInstance()->getTouchDispatcher().touchCancelled(
                view(enPista(knob, mitad())));
        }
        EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), c.musicAt) << what;
        EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), c.soundAt) << what;
        EXPECT_FLOAT_EQ(options()->getMusicKnob()->getPositionX(), x0 + (x1 - x0) * c.musicAt) << what;

        // Neither opening the screen nor a cancelled drag may create a key: in the first case both
        // must still be absent.
        EXPECT_EQ(store()->hasKey(SettingsKeys::kMusicVolume), c.stored) << what;
        EXPECT_EQ(store()->hasKey(SettingsKeys::kSoundVolume), c.stored) << what;
        if (c.stored) {
            const float music = store()->getFloatForKey(SettingsKeys::kMusicVolume);
            const float sound = store()->getFloatForKey(SettingsKeys::kSoundVolume);
            // NaN is not equal to itself, so it needs its own test; infinities compare equal and
            // go through the plain comparison.
            EXPECT_TRUE(std::isnan(c.music) ? std::isnan(music) : music == c.music) << what;
            EXPECT_TRUE(std::isnan(c.sound) ? std::isnan(sound) : sound == c.sound) << what;
        }
    }
}

// One way out is started, by the home button in the first round and by the replay in the second,
// and then every control touched below must be refused. The sounds heard count the accepted
// presses: one for the way taken and none for the other.
TEST_F(OptionsSceneTest, EveryButtonIsRefusedWhileEitherColourLayerFades) {
    for (bool porHome : {true, false}) {
        abrir(0.5f, 0.5f);
        audio()->clearLog();
        tocar(porHome ? options()->getHomeButton() : options()->getReplayIntroButton());
        // Three frames are enough for the layer to begin to show and too few for the delayed scene
        // change, which the two assertions below make sure of.
        step(3);
        engine::LayerColor* fading = porHome ? options()->getFadeLayer() : options()->getWhiteLayer();
        engine::LayerColor* other = porHome ? options()->getWhiteLayer() : options()->getFadeLayer();
        ASSERT_GT(fading->getOpacity(), 0) << porHome;
        ASSERT_FALSE(engine::Director::getInstance()->getRunningScene() != m_scene.get()) << porHome;

        tocar(options()->getHomeButton());
        tocar(options()->getReplayIntroButton());
        press(centro(options()->getMusicKnob()));
        EXPECT_EQ(options()->getActiveSlider(), OptionsScene::sliderNinguno) << porHome;
        move(enPista(options()->getMusicKnob(), options()->getX0()));
        release(enPista(options()->getMusicKnob(), options()->getX0()));
        press(centro(options()->getEffectsKnob()));
        EXPECT_EQ(options()->getActiveSlider(), OptionsScene::sliderNinguno) << porHome;
        release(centro(options()->getEffectsKnob()));

        // The chosen button was tapped a second time during the fade, so a count of one also shows
        // that the repeat was refused.
        EXPECT_EQ(vecesOido(OptionsScene::sonidoHome), porHome ? 1 : 0) << porHome;
        EXPECT_EQ(vecesOido(OptionsScene::sonidoReplay), porHome ? 0 : 1) << porHome;
        EXPECT_EQ(other->getOpacity(), 0) << porHome;
        EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.5f) << porHome;
        EXPECT_FLOAT_EQ(options()->getMusicKnob()->getPositionX(), mitad()) << porHome;

        step(kFramesEsperaOpciones);
        auto* fade =
            dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
        ASSERT_NE(fade, nullptr) << porHome;
        // The red channel is enough to tell the two fades apart: 0 for the black one to the menu,
        // 255 for the white one to the intro.
        EXPECT_EQ(fade->getFadeColor().r, porHome ? 0 : 255) << porHome;
    }
}

TEST_F(OptionsSceneTest, HomeFadesThroughBlackToTheMenuAndTheBackKeyTakesTheSameSingleWay) {
    abrir(0.5f, 0.5f);
    tocar(options()->getHomeButton());
    EXPECT_EQ(vecesOido(OptionsScene::sonidoHome), 1);
    // The pressed button is drawn at a reduced or pressed scale; the 0.01 leaves room for
    // rounding.
    EXPECT_LT(options()->getHomeButton()->getScale(), OptionsScene::escalaHome + 0.01f);
    // The back key during the fade starts the one scene change at once; the press's own call finds it begun.
    engine::Director::getInstance()->dispatchBackKey();
    step();
    auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getFadeColor().r, 0);
    EXPECT_FLOAT_EQ(fade->getDuration(), OptionsScene::duracionTransicion);
    // These frames run past the moment of the press's own delayed call. The same fade must still
    // be running, so the wait has to be shorter than the fade itself.
    step(kFramesEsperaOpciones);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), fade) << "no second scene change";
    step(kFramesTransicionOpciones);
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene()),
              nullptr);
    // Two requests to leave, the press and the back key, ask for the menu once.
    EXPECT_EQ(menu->pedidas(), 1);
    // The options let go of their sheet as they went.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    EXPECT_EQ(frames->getHolderCount(OptionsScene::hoja + ".plist"), 0u);
    EXPECT_EQ(frames->getSpriteFrameByName("Opciones_Volumen.png"), nullptr);
    // The lookup of a frame that is gone on purpose could be listed as a missing asset, and
    // TearDown fails on a list that is not empty.
    engine::MissingAssets::clear();
}

TEST_F(OptionsSceneTest, TheReplayStopsTheMusicAndFadesThroughWhiteToTheIntro) {
    abrir(0.5f, 0.5f);
    // Music has to be playing before the tap, or its silence afterwards would show nothing.
    ASSERT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->clearLog();
    tocar(options()->getReplayIntroButton());
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // Silence alone does not tell how the music ended, so the log is searched for a stop that also
    // released the track.
    bool released = false;
    for (const AudioEvent& event : audio()->getLog()) {
        released = released || (event.kind == AudioEvent::Kind::MusicStop && event.released);
    }
    EXPECT_TRUE(released);
    EXPECT_EQ(vecesOido(OptionsScene::sonidoReplay), 1);
    step(kFramesEsperaOpciones);
    auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getFadeColor().r, 255);
    EXPECT_EQ(fade->getFadeColor().b, 255);
    // The intro is asked for when the transition starts, not when it ends: the count is already
    // one while the fade runs.
    EXPECT_EQ(intro->pedidas(), 1);
    // A back key in the middle of the fade must be ignored; the steps that follow let the fade
    // end, and the menu must still not have been asked for.
    engine::Director::getInstance()->dispatchBackKey();
    step(kFramesTransicionOpciones);
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene()),
              nullptr);
    EXPECT_EQ(menu->pedidas(), 0) << "the back key during the fade does not open the menu as well";
}

TEST_F(OptionsSceneTest, TheMenuMusicStartsOnlyWhenNoneIsPlaying) {
    abrir(1.0f, 1.0f);
    int plays = 0;
    for (const AudioEvent& event : audio()->getLog()) {
        if (event.kind == AudioEvent::Kind::MusicPlay) {
            ++plays;
            EXPECT_EQ(event.name, OptionsScene::musicaMenu);
            EXPECT_TRUE(event.loop);
        }
    }
    EXPECT_EQ(plays, 1);

    // The stage is emptied and another track started before the second opening. The log is then
    // cleared, so that the test's own play is not taken for one by the screen; a play event after
    // that would mean the running track had been replaced.
    vaciarEscenario();
    audio()->playBackgroundMusic("Music/MusicaInGame1.mp3", true);
    audio()->clearLog();
    abrirOtraVez();
    for (const AudioEvent& event : audio()->getLog()) {
        EXPECT_NE(event.kind, AudioEvent::Kind::MusicPlay);
    }
}

TEST_F(OptionsSceneTest, TheTitleRunsThroughItsEightFramesAndTheTouchablesAreNamed) {
    abrir(1.0f, 1.0f);
    std::set<const engine::SpriteFrame*> shown;
    // With eight pictures this makes 48 steps, enough for two full rounds as long as a picture
    // lasts no more than three steps. The set keeps each picture once, so its size must match the
    // number of pictures exactly.
    for (int i = 0; i < 2 * OptionsScene::cuadrosTitulo * 3; ++i) {
        shown.insert(options()->getOptionsTitle()->getSpriteFrame());
        step();
    }
    EXPECT_EQ(shown.size(), static_cast<size_t>(OptionsScene::cuadrosTitulo));
    const std::pair<const engine::Node*, std::string> names[] = {{options()->getMusicKnob(), "musicKnob"},
                                                                 {options()->getEffectsKnob(), "effectsKnob"},
                                                                 {options()->getReplayIntroButton(), "intro"},
                                                                 {options()->getHomeButton(), "back"}};
    for (const auto& [node, name] : names) {
        EXPECT_EQ(node->getName(), name);
        EXPECT_TRUE(node->isTouchable()) << name;
    }
}

TEST_F(OptionsSceneTest, WhenTheIntroRefusesToOpenTheScreenUncoversItselfAndWorksOn) {
    // The refusal is set before the tap, so the intro is asked for once and gives no scene to
    // change to.
    intro->rechazar(true);
    abrir(0.5f, 0.5f);
    tocar(options()->getReplayIntroButton());
    // The five extra frames come after the failed change and give the white layer time to be
    // cleared.
    step(kFramesEsperaOpciones + 5);
    EXPECT_EQ(intro->pedidas(), 1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), m_scene.get());
    EXPECT_EQ(options()->getWhiteLayer()->getOpacity(), 0);
    // The flag for leaving must be down again and the layer transparent; otherwise the screen
    // would stay on stage refusing every touch. The knob and then the home button are tried to
    // show that it does not.
    EXPECT_FALSE(options()->getSaliendo());
    press(centro(options()->getMusicKnob()));
    EXPECT_EQ(options()->getActiveSlider(), OptionsScene::sliderMusica) << "the screen still works";
    release(centro(options()->getMusicKnob()));
    tocar(options()->getHomeButton());
    step(kFramesEsperaOpciones);
    EXPECT_NE(dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene()),
              nullptr)
        << "and its way home";
}

TEST_F(OptionsSceneTest, OnANarrowScreenTheHomeButtonIsWholeOnTheScreenAndAKnobFollowsTheFinger) {
    engine::Director* director = engine::Director::getInstance();
    // The window is 720 by 1280 under a 768 by 1024 design. NoBorder takes the larger of 720 / 768
    // = 0.9375 and 1280 / 1024 = 1.25, so 720 / 1.25 = 576 units of width are visible, starting at
    // (768 - 576) / 2 = 96.
    director->reset();
    director->setFrameSize(engine::Size(720.0f, 1280.0f));
    director->setDesignResolutionSize(768.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
    // Both helpers are reset after the new sizes are set and before the scene is built, so that
    // its layout follows this window and not the earlier one.
    Kestrova::VisibleRect::resetForTesting();
    Kestrova::ScaleHelper::resetForTesting();
    // Full volume starts the knob at the right end, so reaching the middle takes a real drag.
    store()->setFloatForKey(SettingsKeys::kMusicVolume, 1.0f);
    m_scene = OptionsScene::scene();
    ASSERT_TRUE(m_scene);
    director->runWithScene(m_scene);
    step();

    // The screen shows design x 96 to 672; the button's whole box is inside, against the top-left corner.
    const engine::Sprite* home = options()->getHomeButton();
    const engine::Size size = home->getContentSize();
    // The y axis points up, so the top-left corner in the button's own space is (0, height).
    const Vec2 arribaIzquierda = home->convertToWorldSpace(Vec2(0.0f, size.height));
    const engine::Vec2 origen = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    EXPECT_NEAR(arribaIzquierda.x, origen.x, 0.5f);
    EXPECT_NEAR(arribaIzquierda.y, origen.y + visible.height, 0.5f);

    // A finger in window pixels on the music knob, dragged to the middle of its range.
    engine::TouchDispatcher& touches = director->getTouchDispatcher();
    engine::Sprite* knob = options()->getMusicKnob();
    touches.touchBegan(director->convertToUI(centro(knob)));
    ASSERT_EQ(options()->getActiveSlider(), OptionsScene::sliderMusica);
    // The middle of the range is in the coordinates of the knob's parent, so it is converted to
    // world space and then to window pixels. Using it directly as a screen point would miss if the
    // parent is scaled or shifted here.
    const Vec2 destino = knob->getParent()->convertToWorldSpace(Vec2(mitad(), knob->getPositionY()));
    touches.touchMoved(director->convertToUI(destino));
    touches.touchEnded(director->convertToUI(destino));
    EXPECT_NEAR(knob->getPositionX(), mitad(), 0.5f);
    EXPECT_NEAR(store()->getFloatForKey(SettingsKeys::kMusicVolume), 0.5f, 0.01f);
}

// The colour-blind symbols (off unless chosen) and fast settling (on unless turned off): each switch flips
// its stored option and shows what is stored.
TEST_F(OptionsSceneTest, EachSwitchFlipsItsStoredOption) {
    // Each entry holds a pointer to the getter, not to the button, because the screen is reopened
    // within a round and the button has to be fetched from the new one.
    struct Switch {
        engine::Sprite* (OptionsScene::*button)() const;
        const char* name;
        const char* key;
        bool byDefault;
        std::string on;
        std::string off;
    };
    const Switch switches[] = {
        {&OptionsScene::getSymbolsButton, OptionsScene::nombreSimbolos, SettingsKeys::kSimbolosBolitas, false,
         OptionsScene::cuadroSimbolosSi, OptionsScene::cuadroSimbolosNo},
        {&OptionsScene::getFastSettlingButton, OptionsScene::nombrePrisa, SettingsKeys::kAsentamientoRapido,
         true, OptionsScene::cuadroPrisaSi, OptionsScene::cuadroPrisaNo},
    };
    // The frames are looked up anew each time: a reopened screen loads its sheet again, and a frame kept
    // from before may share its address with a new one.
    auto muestra = [](const engine::Sprite* boton, const std::string& cuadro) {
        // The sprite's frame and the cached one are compared by address, so the button must show
        // the very frame the cache holds under that name.
        return boton->getSpriteFrame() ==
               engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(cuadro).get();
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.name);
        // An empty store makes the option unset, so the first picture shows the default: off for
        // the symbols, on for fast settling.
        store()->openInMemory();
        abrir(1.0f, 1.0f);
        const engine::Sprite* boton = (options()->*s.button)();
        ASSERT_TRUE(boton);
        EXPECT_EQ(boton->getName(), s.name);
        EXPECT_TRUE(boton->isTouchable());
        EXPECT_EQ(store()->getBoolForKey(s.key, s.byDefault), s.byDefault);
        EXPECT_TRUE(muestra(boton, s.byDefault ? s.on : s.off));

        tocar(boton);
        step();
        // The default is passed as the fallback, so reading its opposite is possible only if the
        // tap stored a value.
        EXPECT_EQ(store()->getBoolForKey(s.key, s.byDefault), !s.byDefault);
        EXPECT_TRUE(store()->hasKey(s.key));
        EXPECT_TRUE(muestra(boton, s.byDefault ? s.off : s.on));
        EXPECT_FALSE(options()->getSaliendo()) << "the switch is no way out";

        // A fresh screen shows what is stored; a second tap turns it back.
        abrirOtraVez();
        // The button is fetched again, since the earlier pointer belongs to the screen that was
        // just taken off the stage.
        EXPECT_TRUE(muestra((options()->*s.button)(), s.byDefault ? s.off : s.on));
        tocar((options()->*s.button)());
        step();
        // The fallback is now the opposite of the expected value. For the symbols, false must come
        // back with true as the fallback, so the second tap has to store false and not merely
        // remove the key.
        EXPECT_EQ(store()->getBoolForKey(s.key, !s.byDefault), s.byDefault);
        EXPECT_TRUE(muestra((options()->*s.button)(), s.byDefault ? s.on : s.off));
    }
}
