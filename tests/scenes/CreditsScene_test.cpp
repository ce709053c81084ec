// The credits on a real scene, headless: the roll's scroll, hold, floor and wrap, the pictures in the
// device's language, the marbles that flash when two of them meet but not at a wall, the music played once,
// and the single way back to the menu.
#include "gameplay/PlayField.h"

#include "engine/2d/LayerColor.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/platform/Device.h"
#include "engine/transitions/TransitionFade.h"
#include "kestrova/Box2DHelper.h"
#include "overlays/Salidas.h"
#include "scenes/BolitaMenu.h"
#include "scenes/CreditsScene.h"
#include "support/AudioLog.h"
#include "support/PantallaVigilada.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <memory>

using engine::AudioEngine;
using engine::AudioEvent;
using engine::Vec2;

namespace {

// Whole frames at 60 a second. The cast drops any fraction, and the extra frames carry step() past
// the end of the wait: 0.5 s would give 30 + 2 = 32.
constexpr int kFramesEsperaCreditos = static_cast<int>(CreditsScene::esperaTransicion * 60.0f) + 2;
constexpr int kFramesTransicionCreditos = static_cast<int>(CreditsScene::duracionTransicion * 60.0f) + 3;
// A point of the roll that no button covers.
const Vec2 kEnElRoll{384.0f, 500.0f};

} // namespace

// The helpers reach the layer, roll and marbles through m_scene, so a test must call abrir() or
// set m_scene itself before using them. Marble indices mean the same marble in cuerpo(), imagen()
// and destellando().
class CreditsSceneTest : public PlayField {
protected:
    // The missing-asset list is emptied after the base set-up, so what TearDown() finds in it
    // comes from the test itself. The watched menu has to exist before a test leaves the credits,
    // because the way out is checked through its count.
    void SetUp() override {
        PlayField::SetUp();
        engine::MissingAssets::clear();
        menu = std::make_unique<PantallaVigilada>(Salidas::kMenu);
    }

    // A test also fails here if it left a name in the missing-asset list. The streamed front() is
    // evaluated only when the expectation fails, so it is not reached on an empty list.
    void TearDown() override {
        EXPECT_TRUE(engine::MissingAssets::list().empty()) << engine::MissingAssets::list().front();
        engine::Director::getInstance()->reset();
        engine::Device::setLanguage("");
        menu.reset();
        PlayField::TearDown();
    }

    // Builds the credits, runs them and plays one frame, so on return the roll is already one
    // sixtieth of velocidadRoll above its start. Tests therefore measure from a rollY() taken
    // afterwards, not from inicioY().
    void abrir() {
        engine::Director* director = engine::Director::getInstance();
        // A scene is already running when a test opens the credits a second time. The reset is
        // then followed by setting the frame and design sizes again, before the new scene is built
        // and lays itself out by them.
        if (director->getRunningScene()) {
            director->reset();
            director->setFrameSize(engine::Size(768.0f, 1024.0f));
            director->setDesignResolutionSize(768.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
        }
        m_scene = CreditsScene::scene();
        ASSERT_TRUE(m_scene);
        director->runWithScene(m_scene);
        step();
    }

    // The cast is unchecked: it relies on the credits layer being the first child of the scene,
    // and on m_scene being set.
    CreditsScene* credits() const { return static_cast<CreditsScene*>(m_scene->getChildren().front().get()); }
    float rollY() const { return credits()->getCreditsRoll()->getPositionY(); }
    float inicioY() const { return credits()->inicioRoll().y; }
    // The top edge of the visible box, origin plus height. The roll goes back to inicioY() when
    // its own origin gets here.
    static float techo() {
        const engine::Rect visible = Kestrova::ScaleHelper::visibleOutterBox();
        return visible.origin.y + visible.size.height;
    }
    // Half the content size is the middle in the node's own space, measured from its lower left
    // corner: (50, 30) for a picture of 100 by 60. The conversion then applies the position and
    // scale of the node and its parents, giving a point that press() can use.
    static Vec2 centro(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(Vec2(0.5f * size.width, 0.5f * size.height));
    }

    b2Body* cuerpo(size_t i) const { return credits()->getMarbles().at(i)->getBody(); }
    engine::Sprite* imagen(size_t i) const { return credits()->getMarbles().at(i)->getSprite(); }

    // Every marble still and apart in a corner of its own, unlit, except those a test moves itself.
    void aquietarBolitas() {
        // In metres, at 32 points each: (21, 29) is (672, 928). The spots lie at heights 3 and 29,
        // which leaves the lane at height 16 free for the marbles a test throws. There must be at
        // least as many spots as marbles, since the loop indexes this array by marble.
        const b2Vec2 rincones[] = {{3, 3}, {21, 3}, {3, 29}, {21, 29}, {12, 29}, {12, 3}};
        for (size_t i = 0; i < credits()->getMarbles().size(); ++i) {
            cuerpo(i)->SetTransform(rincones[i], 0.0f);
            cuerpo(i)->SetLinearVelocity(b2Vec2(0, 0));
            cuerpo(i)->SetAngularVelocity(0.0f);
            // The actions stop before the opacity is set, or a flash still running would write its
            // own opacity over the zero on the next frame.
            imagen(i)->stopAllActions();
            imagen(i)->setOpacity(0);
        }
        // One frame lets the world drop contacts between marbles that were touching before they
        // were moved, so that a later meeting counts as a new one.
        step();
    }
    // Position in metres, velocity in metres per second. SetTransform() does not wake a sleeping
    // body, and a sleeping body is not moved by the world, hence the explicit wake.
    static void lanzarA(b2Body* body, const b2Vec2& at, const b2Vec2& velocity) {
        body->SetTransform(at, 0.0f);
        body->SetLinearVelocity(velocity);
        body->SetAwake(true);
    }
    // Judged by the actions running on the sprite, not by its opacity, so a flash is seen on the
    // frame it begins, while the marble may still be invisible. It works only if older actions
    // were stopped first, as aquietarBolitas() does.
    bool destellando(size_t i) const { return imagen(i)->getNumberOfRunningActions() > 0; }

    // pedidas() tells how often the menu was asked for. The count carries on through a whole test,
    // so a test that leaves more than once compares it with an earlier reading.
    std::unique_ptr<PantallaVigilada> menu;
};

TEST_F(CreditsSceneTest, TheRollStartsFourHeightsBelowAndRisesFiftyPointsASecond) {
    abrir();
    const engine::Rect visible = Kestrova::ScaleHelper::visibleOutterBox();
    EXPECT_FLOAT_EQ(credits()->inicioRoll().x, visible.origin.x);
    // With the visible box starting at y = 0 this is -4096.
    EXPECT_FLOAT_EQ(inicioY(), visible.origin.y - 4.0f * 1024.0f);
    const float antes = rollY();
    // Sixty frames are one second, so the rise in points equals the speed. The tolerance takes up
    // the rounding of sixty small additions.
    step(60);
    EXPECT_NEAR(rollY() - antes, CreditsScene::velocidadRoll, 0.01f);
    EXPECT_FLOAT_EQ(credits()->getScrollSpeed(), CreditsScene::velocidadRoll);
}

TEST_F(CreditsSceneTest, AFingerHoldsTheRollDragsItAndLetsItScrollOnFromWhereItLeftIt) {
    abrir();
    step(120);
    const float antes = rollY();
    press(kEnElRoll);
    EXPECT_FLOAT_EQ(credits()->getScrollSpeed(), 0.0f);
    step(90);
    EXPECT_FLOAT_EQ(rollY(), antes) << "held still";
    // Offsets are counted from the point of the press: 40 across is ignored, 100 up lifts the roll
    // by 100.
    move(kEnElRoll + Vec2(40.0f, 100.0f));
    EXPECT_FLOAT_EQ(rollY(), antes + 100.0f) << "only the vertical movement counts";
    step(30);
    EXPECT_FLOAT_EQ(rollY(), antes + 100.0f);
    // The release is itself a last movement: the finger was at +100 and lifts at +150, so the roll
    // gains the remaining 50 before it scrolls on.
    release(kEnElRoll + Vec2(0.0f, 150.0f));
    EXPECT_FLOAT_EQ(rollY(), antes + 150.0f);
    EXPECT_FLOAT_EQ(credits()->getScrollSpeed(), CreditsScene::velocidadRoll);
    step(60);
    EXPECT_NEAR(rollY(), antes + 150.0f + CreditsScene::velocidadRoll, 0.01f);
}

TEST_F(CreditsSceneTest, TheRollCannotBeDraggedBelowItsStart) {
    abrir();
    // The roll first needs more than 30 points of height above its start, or the small drag below
    // would already meet the floor.
    step(60);
    const float antes = rollY();
    press(kEnElRoll);
    move(kEnElRoll - Vec2(0.0f, 30.0f));
    EXPECT_FLOAT_EQ(rollY(), antes - 30.0f);
    // 400 points down from the press is more than the roll has risen, so it stops exactly at the
    // start. The surplus is not kept: after the release it scrolls up from the start at once.
    move(kEnElRoll - Vec2(0.0f, 400.0f));
    EXPECT_FLOAT_EQ(rollY(), inicioY());
    release(kEnElRoll - Vec2(0.0f, 600.0f));
    EXPECT_FLOAT_EQ(rollY(), inicioY());
    step(60);
    EXPECT_NEAR(rollY(), inicioY() + CreditsScene::velocidadRoll, 0.01f);
}

TEST_F(CreditsSceneTest, TheRollWrapsToItsStartOnceItsOriginReachesTheTop) {
    abrir();
    // Scrolling: just below the top it goes on, at the top it starts again.
    credits()->getCreditsRoll()->setPositionY(techo() - 0.5f);
    // A gap of 0.5 is crossed in one frame at any speed above 30 points a second. The roll lands
    // exactly on its start, with the overshoot dropped.
    step();
    EXPECT_FLOAT_EQ(rollY(), inicioY());
    credits()->getCreditsRoll()->setPositionY(techo() - 2.0f);
    // A gap of 2 is not crossed in one frame at any speed below 120 points a second, so this frame
    // is plain scrolling.
    step();
    EXPECT_NEAR(rollY(), techo() - 2.0f + CreditsScene::velocidadRoll / 60.0f, 1e-3f);

    // Dragged: past the top it is put back at the start as well.
    credits()->getCreditsRoll()->setPositionY(techo() - 50.0f);
    press(kEnElRoll);
    move(kEnElRoll + Vec2(0.0f, 49.0f));
    EXPECT_FLOAT_EQ(rollY(), techo() - 1.0f);
    // The roll was pressed at 50 below the top, so 80 up would put it 30 past it. The wrap happens
    // during the move, without waiting for the release.
    move(kEnElRoll + Vec2(0.0f, 80.0f));
    EXPECT_FLOAT_EQ(rollY(), inicioY());
    release(kEnElRoll + Vec2(0.0f, 80.0f));
}

TEST_F(CreditsSceneTest, OneFullPassTakesTheVisibleHeightAndTheRollAtFiftyPointsASecond) {
    abrir();
    // With a visible box of 1024 starting at y = 0 the way is 1024 + 4096 = 5120 points. At 50
    // points a second that is 102.4 s, or 6144 frames, well inside the loop's limit of 12000.
    const float pasada = (techo() - inicioY()) / CreditsScene::velocidadRoll;
    int frames = 0;
    float previa = rollY();
    // The roll only rises while it scrolls, so the first frame on which it stands lower than
    // before is the wrap. The frame limit ends the loop if no wrap comes.
    while (rollY() >= previa && frames < 200 * 60) {
        previa = rollY();
        step();
        ++frames;
    }
    // 0.05 s is three frames, which covers the frame abrir() played before the count began and the
    // rounding up to a whole frame.
    EXPECT_NEAR(frames / 60.0f, pasada, 0.05f);
    EXPECT_FLOAT_EQ(rollY(), inicioY());
}

TEST_F(CreditsSceneTest, EveryPictureIsInTheDevicesLanguageAndHangsUnderItsHeading) {
    for (const char* language : {engine::Device::kSpanish, engine::Device::kEnglish}) {
        SCOPED_TRACE(language);
        // Set before abrir(), so that the scene is built with this language.
        engine::Device::setLanguage(language);
        const bool spanish = std::string(language) == engine::Device::kSpanish;
        abrir();
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        const auto& headings = credits()->getCreditsRoll()->getChildren();
        ASSERT_EQ(headings.size(), CreditsScene::entradas.size());
        // Without the box's origin, because headings are placed in the space of the roll, which
        // itself stands at the box's left edge. In this test the name hides the helper centro().
        const float centro = 0.5f * Kestrova::ScaleHelper::visibleOutterBox().size.width;
        for (size_t i = 0; i < headings.size(); ++i) {
            const CreditsScene::Entrada& entrada = CreditsScene::entradas[i];
            auto* heading = static_cast<engine::Sprite*>(headings[i].get());
            const std::string name = spanish ? entrada.espanol : entrada.ingles;
            EXPECT_EQ(heading->getSpriteFrame(), frames->getSpriteFrameByName(name).get()) << name;
            EXPECT_FLOAT_EQ(heading->getPositionX(), centro) << name;
            // The table gives heights in units of 1024 points: an entry at 3.5 stands at 3584.
            EXPECT_FLOAT_EQ(heading->getPositionY(), entrada.y * 1024.0f) << name;
            const auto& hung = heading->getChildren();
            // An entry with acknowledgements has one child more than its table lists, the family
            // line, and it comes last: three listed pictures make four children.
            ASSERT_EQ(hung.size(), entrada.colgados.size() + (entrada.agradecimientos ? 1 : 0)) << name;
            for (size_t k = 0; k < hung.size(); ++k) {
                const auto* picture = static_cast<const engine::Sprite*>(hung[k].get());
                const float h = picture->getContentSize().height;
                EXPECT_FLOAT_EQ(picture->getPositionX(), 0.5f * heading->getContentSize().width) << name << k;
                // Past the listed pictures, so this is the family line. It stands at a fixed
                // height instead of one derived from its own size, and the checks below do not
                // apply to it.
                if (k == entrada.colgados.size()) {
                    EXPECT_FLOAT_EQ(picture->getPositionY(), CreditsScene::yFamilia) << name;
                    const std::string family =
                        spanish ? CreditsScene::familiaEspanol : CreditsScene::familiaIngles;
                    EXPECT_EQ(picture->getSpriteFrame(), frames->getSpriteFrameByName(family).get());
                    continue;
                }
                EXPECT_EQ(picture->getSpriteFrame(), frames->getSpriteFrameByName(entrada.colgados[k]).get());
                if (k == 0) {
                    // Measured in the picture's own height from the heading's lower edge. At 100
                    // high, -0.5 centres it at -50, its top touching that edge, while -0.7 centres
                    // it at -70 and leaves a gap of 20.
                    EXPECT_FLOAT_EQ(picture->getPositionY(), (entrada.agradecimientos ? -0.7f : -0.5f) * h)
                        << name;
                } else if (k == 1) {
                    EXPECT_FLOAT_EQ(picture->getPositionY(), (entrada.agradecimientos ? -1.5f : -1.2f) * h)
                        << name;
                }
                // Each lower than the one before, and the family line below every thanked party.
                if (k > 0) {
                    // From the third picture on this order is checked instead of an exact
                    // position.
                    EXPECT_LT(picture->getPositionY(), hung[k - 1]->getPositionY()) << name << k;
                }
                if (entrada.agradecimientos) {
                    // Half a height below the centre is the picture's lower edge, so the whole
                    // picture must clear the family line's centre.
                    EXPECT_GT(picture->getPositionY() - 0.5f * h, CreditsScene::yFamilia) << name << k;
                }
            }
        }
    }
}

TEST_F(CreditsSceneTest, SixInvisibleMarblesOfTheSevenColoursStartInsideTheScreen) {
    // The scene is built but not run, so no frame has passed and the marbles still have the
    // positions and speed they were launched with.
    m_scene = CreditsScene::scene();
    ASSERT_TRUE(m_scene);
    const auto& marbles = credits()->getMarbles();
    ASSERT_EQ(marbles.size(), static_cast<size_t>(CreditsScene::cantidadBolitas));
    const engine::Rect visible = Kestrova::ScaleHelper::visibleOutterBox();
    for (const auto& bolita : marbles) {
        EXPECT_EQ(bolita->getSprite()->getOpacity(), 0);
        // These two stop the test on a bad value, because the number is used below as an index
        // into the table of images.
        ASSERT_GE(bolita->getImagen(), 0);
        ASSERT_LT(bolita->getImagen(), BolitaMenu::colores);
        EXPECT_EQ(bolita->getSprite()->getSpriteFrame(),
                  engine::SpriteFrameCache::getInstance()
                      ->getSpriteFrameByName(BolitaMenu::imagenes[bolita->getImagen()])
                      .get());
        EXPECT_TRUE(visible.containsPoint(Kestrova::Box2DHelper::toPixels(bolita->getBody()->GetPosition())));
        // Kicked at 10 m/s.
        EXPECT_NEAR(bolita->getBody()->GetLinearVelocity().Length(), BolitaMenu::velocidadLanzamiento, 1e-3f);
        // The body carries a bare pointer to its sprite, which holds no reference, so the sprite
        // must outlive the body's use of it.
        EXPECT_EQ(bolita->getBody()->GetUserData().pointer, reinterpret_cast<uintptr_t>(bolita->getSprite()));
    }
}

TEST_F(CreditsSceneTest, AMarbleMeetingAWallDoesNotFlash) {
    abrir();
    aquietarBolitas();
    // From 2 m inside the left edge at 10 m/s the marble needs a little over 0.2 s to reach the
    // wall, which stands outside the screen. The 60 frames below leave ample time.
    lanzarA(cuerpo(0), b2Vec2(2.0f, 16.0f), b2Vec2(-10.0f, 0.0f));
    bool rebote = false;
    for (int i = 0; i < 60 && !rebote; ++i) {
        step();
        // It was thrown to the left, so a positive horizontal speed means it has bounced.
        rebote = cuerpo(0)->GetLinearVelocity().x > 0.0f;
        EXPECT_FALSE(destellando(0)) << i;
    }
    ASSERT_TRUE(rebote) << "the marble met the wall";
    // Some frames more, to catch a flash that would start after the bounce.
    step(10);
    EXPECT_FALSE(destellando(0));
    EXPECT_EQ(imagen(0)->getOpacity(), 0);
    // It keeps on inside the screen, one marble width beyond the edge at most.
    EXPECT_GT(cuerpo(0)->GetPosition().x, -1.0f);
}

TEST_F(CreditsSceneTest, TwoMarblesMeetingBothFlashUpAndFadeAndANewMeetingRestartsTheFlash) {
    abrir();
    aquietarBolitas();
    // The centres start 6 m apart and close at 12 m/s, so the marbles touch within half a second,
    // about 30 frames. The others rest 13 m above and below this lane.
    lanzarA(cuerpo(0), b2Vec2(9.0f, 16.0f), b2Vec2(6.0f, 0.0f));
    lanzarA(cuerpo(1), b2Vec2(15.0f, 16.0f), b2Vec2(-6.0f, 0.0f));
    int frames = 0;
    while (!destellando(0) && frames < 120) {
        step();
        ++frames;
    }
    ASSERT_TRUE(destellando(0)) << "the pair met";
    EXPECT_TRUE(destellando(1));
    for (size_t i = 2; i < credits()->getMarbles().size(); ++i) {
        EXPECT_FALSE(destellando(i)) << i;
    }
    EXPECT_LT(cuerpo(0)->GetLinearVelocity().x, 0.0f) << "they bounced apart";
    // Twelve frames, 0.2 s, bring the flash to its peak. The small tolerance allows for the frame
    // on which it began and for rounding to whole opacity steps.
    step(12);
    EXPECT_NEAR(imagen(0)->getOpacity(), CreditsScene::opacidadDestello, 3);
    EXPECT_NEAR(imagen(1)->getOpacity(), CreditsScene::opacidadDestello, 3);
    // Another 0.4 s lands inside the fade: already below the peak, not yet at zero.
    step(24);
    const uint8_t bajando = imagen(0)->getOpacity();
    EXPECT_LT(bajando, CreditsScene::opacidadDestello);
    EXPECT_GT(bajando, 0);

    // Meeting again during the fade: back up towards full flash.
    aquietarBolitas();
    // aquietarBolitas() has just made the marble invisible, so the half-faded opacity is put back
    // for the second flash to start from.
    imagen(0)->setOpacity(bajando);
    lanzarA(cuerpo(0), b2Vec2(9.0f, 16.0f), b2Vec2(6.0f, 0.0f));
    lanzarA(cuerpo(1), b2Vec2(15.0f, 16.0f), b2Vec2(-6.0f, 0.0f));
    // The counter goes on from the first meeting, so 400 is the limit for both together.
    while (!destellando(0) && frames < 400) {
        step();
        ++frames;
    }
    ASSERT_TRUE(destellando(0));
    step(12);
    EXPECT_NEAR(imagen(0)->getOpacity(), CreditsScene::opacidadDestello, 3);
    step(60);
    EXPECT_EQ(imagen(0)->getOpacity(), 0);
    EXPECT_EQ(imagen(1)->getOpacity(), 0);
}

TEST_F(CreditsSceneTest, TheWallsStandOneMarbleOutsideTheVisibleBoxOnEveryScreen) {
    for (const engine::Size screen : {engine::Size(768.0f, 1024.0f), engine::Size(720.0f, 1280.0f)}) {
        SCOPED_TRACE(screen.height);
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setFrameSize(screen);
        director->setDesignResolutionSize(768.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
        // Done once the director has the new sizes and before the scene is built, so that both
        // helpers work from this screen and not from the one before.
        Kestrova::VisibleRect::resetForTesting();
        Kestrova::ScaleHelper::resetForTesting();
        m_scene = CreditsScene::scene();
        ASSERT_TRUE(m_scene);
        const engine::Rect visible = Kestrova::ScaleHelper::visibleOutterBox();
        // One marble's width in metres: a picture 64 points wide gives 2, and on a box 768 wide
        // starting at 0 the walls then stand at -2 and 26.
        const float m = imagen(0)->getContentSize().width / 32.0f;
        b2AABB box;
        // The box starts inside out, its lower corner above its upper one, so the first Combine()
        // takes over the fixture's bounds whole.
        box.lowerBound = b2Vec2(1e9f, 1e9f);
        box.upperBound = b2Vec2(-1e9f, -1e9f);
        for (b2Body* body = credits()->getWorld()->GetBodyList(); body; body = body->GetNext()) {
            if (body->GetType() != b2_staticBody) {
                continue;
            }
            for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
                box.Combine(fixture->GetAABB(0));
            }
        }
        // Edge boxes are padded by Box2D's polygon radius.
        const float tolerance = 2.0f * b2_polygonRadius + 1e-3f;
        EXPECT_NEAR(box.lowerBound.x, visible.origin.x / 32.0f - m, tolerance);
        EXPECT_NEAR(box.lowerBound.y, visible.origin.y / 32.0f - m, tolerance);
        EXPECT_NEAR(box.upperBound.x, (visible.origin.x + visible.size.width) / 32.0f + m, tolerance);
        EXPECT_NEAR(box.upperBound.y, (visible.origin.y + visible.size.height) / 32.0f + m, tolerance);
        m_scene = nullptr;
    }
}

TEST_F(CreditsSceneTest, ItsMusicPlaysOnceInPlaceOfTheMenusAndStopsForGoodOnTheWayOut) {
    // Stands in for arriving from the menu with its music on. Clearing the log afterwards leaves
    // just what opening the credits does.
    audio()->playBackgroundMusic("Music/MusicaMenu.mp3", true);
    audio()->clearLog();
    abrir();
    std::vector<AudioEvent> music;
    for (const AudioEvent& event : audio()->getLog()) {
        if (event.kind == AudioEvent::Kind::MusicPlay || event.kind == AudioEvent::Kind::MusicStop) {
            music.push_back(event);
        }
    }
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0].kind, AudioEvent::Kind::MusicStop);
    EXPECT_FALSE(music[0].released) << "the menu's track is kept";
    EXPECT_EQ(music[1].kind, AudioEvent::Kind::MusicPlay);
    EXPECT_EQ(music[1].name, CreditsScene::musica);
    EXPECT_FALSE(music[1].loop) << "played once";

    audio()->clearLog();
    // No frame is played between the key and the reading of the log, so the stop must happen in
    // the handling of the key itself.
    engine::Director::getInstance()->dispatchBackKey();
    // The roll's track is stopped and freed before the menu is built.
    const std::vector<AudioEvent> log = audio()->getLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().kind, AudioEvent::Kind::MusicStop);
    EXPECT_TRUE(log.front().released);
    EXPECT_EQ(log.front().name, CreditsScene::musica);
    step(kFramesTransicionCreditos);
    // The menu found nothing playing and started its own music.
    EXPECT_EQ(menu->pedidas(), 1);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    const std::vector<AudioEvent> after = audio()->getLog();
    // Searched from the end, for the last track started. The result is checked against rend()
    // before it is read.
    auto last = std::find_if(after.rbegin(), after.rend(),
                             [](const AudioEvent& e) { return e.kind == AudioEvent::Kind::MusicPlay; });
    ASSERT_NE(last, after.rend());
    EXPECT_NE(last->name, CreditsScene::musica);
}

TEST_F(CreditsSceneTest, TheBackButtonFadesToTheMenuAndASecondTouchOnItIsADrag) {
    abrir();
    engine::Sprite* back = credits()->getHomeButton();
    EXPECT_EQ(back->getName(), "back");
    EXPECT_TRUE(back->isTouchable());
    press(centro(back));
    release(centro(back));
    EXPECT_EQ(vecesOido(CreditsScene::sonidoHome), 1);
    EXPECT_FLOAT_EQ(credits()->getScrollSpeed(), CreditsScene::velocidadRoll) << "not claimed";
    // The darkening has begun but the scene change has not, which is the window in which the
    // second touch is tried.
    step(3);
    ASSERT_GT(credits()->getBlackLayer()->getOpacity(), 0);

    const float antes = rollY();
    press(centro(back));
    EXPECT_EQ(vecesOido(CreditsScene::sonidoHome), 1);
    EXPECT_FLOAT_EQ(credits()->getScrollSpeed(), 0.0f) << "held as a drag";
    move(centro(back) + Vec2(0.0f, 20.0f));
    EXPECT_FLOAT_EQ(rollY(), antes + 20.0f);
    release(centro(back) + Vec2(0.0f, 20.0f));

    // The button's way out waits under the black layer before the fade scene takes over, so the
    // wait is played through first.
    step(kFramesEsperaCreditos);
    auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getFadeColor().r, 0);
    EXPECT_FLOAT_EQ(fade->getDuration(), CreditsScene::duracionTransicion);
    step(kFramesTransicionCreditos);
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene()),
              nullptr);
    EXPECT_EQ(menu->pedidas(), 1);
    // The credits let go of their sheets as they went.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    EXPECT_EQ(frames->getHolderCount(CreditsScene::hoja + ".plist"), 0u);
    EXPECT_EQ(frames->getSpriteFrameByName("Creditos_Back.png"), nullptr);
    // The lookup above is meant to find nothing. TearDown() fails on any name in the missing-asset
    // list, so it is emptied here.
    engine::MissingAssets::clear();
}

TEST_F(CreditsSceneTest, TheBackKeyGoesThroughTheScreensSingleLeave) {
    // Alone, at once; after the button, the one change already begun.
    for (bool boton : {false, true}) {
        SCOPED_TRACE(boton);
        abrir();
        // The watched menu lives through both rounds, so the second starts with the first one's
        // request already counted.
        const int antes = menu->pedidas();
        if (boton) {
            press(centro(credits()->getHomeButton()));
            release(centro(credits()->getHomeButton()));
            step(3);
        }
        engine::Director::getInstance()->dispatchBackKey();
        EXPECT_TRUE(credits()->getSaliendo());
        step();
        auto* fade =
            dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
        ASSERT_NE(fade, nullptr);
        engine::Director::getInstance()->dispatchBackKey();
        // Long enough for a change still pending from the button's wait to come due. If the key
        // had not taken its place, a second fade would now be running.
        step(kFramesEsperaCreditos);
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), fade) << "no second scene change";
        step(kFramesTransicionCreditos);
        EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene()),
                  nullptr);
        EXPECT_EQ(menu->pedidas(), antes + 1);
    }
}

TEST_F(CreditsSceneTest, OnANarrowScreenTheBackButtonIsWholeAndTheRollFollowsTheFinger) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setFrameSize(engine::Size(720.0f, 1280.0f));
    // NoBorder scales by the larger of 720 / 768 and 1280 / 1024, which is 1.25. The window then
    // shows 720 / 1.25 = 576 of the 768 design points across, the 3/4 by which the layer is
    // shrunk.
    director->setDesignResolutionSize(768.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
    Kestrova::VisibleRect::resetForTesting();
    Kestrova::ScaleHelper::resetForTesting();
    m_scene = CreditsScene::scene();
    ASSERT_TRUE(m_scene);
    director->runWithScene(m_scene);
    step();

    const engine::Sprite* back = credits()->getHomeButton();
    const Vec2 arribaIzquierda = back->convertToWorldSpace(Vec2(0.0f, back->getContentSize().height));
    EXPECT_NEAR(arribaIzquierda.x, director->getVisibleOrigin().x, 0.5f);
    EXPECT_NEAR(arribaIzquierda.y, director->getVisibleOrigin().y + director->getVisibleSize().height, 0.5f);

    // 120 window pixels up are 96 design points, and 128 points of the layer shrunk to 3/4.
    engine::TouchDispatcher& touches = director->getTouchDispatcher();
    const float antes = rollY();
    // Sent straight to the dispatcher in window pixels, where y grows downwards, so going from 700
    // to 580 moves the finger up.
    touches.touchBegan(Vec2(360.0f, 700.0f));
    touches.touchMoved(Vec2(360.0f, 580.0f));
    EXPECT_NEAR(rollY(), antes + 128.0f, 0.01f);
    touches.touchEnded(Vec2(360.0f, 580.0f));
    EXPECT_FLOAT_EQ(credits()->getScrollSpeed(), CreditsScene::velocidadRoll);
}
