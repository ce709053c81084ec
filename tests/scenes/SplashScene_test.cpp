// The splash on a real scene, headless: the textures loaded in the background with the bar one step per
// texture, a missing texture and a cached one, sign-in, the flags of each run, the volumes, and the way on
// to the headphones notice.
#include "scenes/PantallaPrueba.h"

#include "data/SettingsKeys.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/renderer/TextureCache.h"
#include "engine/transitions/TransitionFade.h"
#include "kestrova/ScaleHelper.h"
#include "scenes/AudifonoScene.h"
#include "scenes/MenuScene.h"
#include "scenes/SplashScene.h"

#include <cmath>
#include <filesystem>
#include <limits>

namespace fs = std::filesystem;

class SplashSceneTest : public PantallaPrueba {
protected:
    void abrir(bool jugado) {
        store()->setBoolForKey(SettingsKeys::kIsPlayed, jugado);
        correr(SplashScene::scene());
    }

    SplashScene* splash() const { return static_cast<SplashScene*>(m_scene->getChildren().front().get()); }

    // One frame after the decodes asked so far are done: their answers arrive at its start.
    void pasoConTexturas() {
        engine::TextureCache::getInstance()->waitForDecodes();
        step();
    }

    // Frames until every texture has been reported, checking the bar against the count at each one.
    int cargarTodo() {
        int frames = 0;
        while (splash()->getImagesLoaded() < splash()->getImagesToLoad() && frames < 600) {
            pasoConTexturas();
            ++frames;
            const float esperado = 100.0f * static_cast<float>(splash()->getImagesLoaded()) /
                                   static_cast<float>(splash()->getImagesToLoad());
            EXPECT_FLOAT_EQ(splash()->getProgressBar()->getPercentage(), esperado) << "frame " << frames;
        }
        return frames;
    }

    // An asset root like the built one but without `sinArchivo`: every other file is a link to the real one.
    fs::path raizSin(const std::string& sinArchivo) {
        const fs::path real(ORVANTA_ASSET_DIR);
        const fs::path raiz = m_root / "assets";
        fs::create_directories(raiz);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(real)) {
            const fs::path relativo = fs::relative(entry.path(), real);
            if (entry.is_directory()) {
                fs::create_directories(raiz / relativo);
            } else if (relativo.generic_string() != sinArchivo) {
                fs::create_symlink(entry.path(), raiz / relativo);
            }
        }
        return raiz;
    }
};

TEST_F(SplashSceneTest, AReturningPlayerLoadsEighteenTexturesWithTheBarFollowingTheCount) {
    abrir(true);
    EXPECT_EQ(splash()->getImagesToLoad(), 18);
    EXPECT_EQ(splash()->getImagesLoaded(), 0);
    EXPECT_EQ(splash()->getProgressBar()->getPercentage(), 0.0f);
    cargarTodo();
    EXPECT_EQ(splash()->getImagesLoaded(), 18);
    EXPECT_FLOAT_EQ(splash()->getProgressBar()->getPercentage(), 100.0f);
    for (const std::string& texture : SplashScene::texturasJugador) {
        EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey(texture), nullptr) << texture;
    }
    for (const char* sonido : {"Sounds/pandero1.mp3", "Sounds/pandero3.mp3", "Sounds/IngresarNivel.mp3"}) {
        bool precargado = false;
        for (const engine::AudioEvent& e : engine::AudioEngine::getInstance()->getLog()) {
            precargado |= e.kind == engine::AudioEvent::Kind::EffectPreload && e.name == sonido;
        }
        EXPECT_TRUE(precargado) << sonido;
    }
}

TEST_F(SplashSceneTest, AFirstRunLoadsTwentyTwoTexturesAndTheIntrosMusic) {
    abrir(false);
    EXPECT_EQ(splash()->getImagesToLoad(), 22);
    cargarTodo();
    EXPECT_EQ(splash()->getImagesLoaded(), 22);
    EXPECT_FLOAT_EQ(splash()->getProgressBar()->getPercentage(), 100.0f);
    EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey("OrvantaScene/OrvantaScene_Cita.png"),
              nullptr);
    int musica = 0;
    for (const engine::AudioEvent& e : engine::AudioEngine::getInstance()->getLog()) {
        musica += e.kind == engine::AudioEvent::Kind::MusicPreload ? 1 : 0;
    }
    EXPECT_EQ(musica, 2);
}

TEST_F(SplashSceneTest, TheSplashCompletesWithATextureMissingAndOneAlreadyCached) {
    engine::FileUtils::getInstance()->setAssetRoot(raizSin("ipad/Levels/Bolitas.png").string());
    engine::TextureCache::getInstance()->addImage("Levels/Tiritos.png");
    abrir(true);
    cargarTodo();
    EXPECT_EQ(splash()->getImagesLoaded(), 18);
    EXPECT_FLOAT_EQ(splash()->getProgressBar()->getPercentage(), 100.0f);
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey("Levels/Bolitas.png"), nullptr);
    step(static_cast<int>(SplashScene::esperaFinal * 60) + 2);
    EXPECT_TRUE(enTransicion()) << "on to the notice all the same";
    ASSERT_FALSE(engine::MissingAssets::list().empty());
    EXPECT_NE(engine::MissingAssets::list().front().find("Bolitas.png"), std::string::npos);
    engine::MissingAssets::clear();
    engine::Director::getInstance()->reset();
    engine::FileUtils::getInstance()->setAssetRoot(ORVANTA_ASSET_DIR);
}

// The screens' tests size their pictures without decoding them: the splash, whose bar follows the decodes,
// must count them on the same frames, and lead on to the notice on the same frame, as when they are decoded.
TEST_F(SplashSceneTest, WithOrWithoutPixelsTheBarAndTheWayOnKeepTheirFrames) {
    auto recorrido = [this](bool pixeles) {
        pantalla(768.0f, 1024.0f);
        engine::TextureCache::getInstance()->setDecodesPixels(pixeles);
        abrir(true);
        std::vector<std::string> cuadros;
        for (int frame = 0; frame < 150; ++frame) {
            step();
            const char* donde = pantallaActual<AudifonoScene>() ? "notice"
                                : enTransicion()                ? "fade"
                                                                : "splash";
            cuadros.push_back(std::to_string(splash()->getImagesLoaded()) + " " + donde + " " +
                              std::to_string(engine::TextureCache::getInstance()->getTextureCount()));
        }
        return cuadros;
    };
    const std::vector<std::string> conPixeles = recorrido(true);
    const std::vector<std::string> sinPixeles = recorrido(false);
    EXPECT_EQ(sinPixeles, conPixeles);
    ASSERT_EQ(conPixeles.back().substr(0, 10), "18 notice ");
}

TEST_F(SplashSceneTest, EachLaunchAsksForSignInAndResetsTheRunsHints) {
    store()->setBoolForKey(SettingsKeys::kDontFallMostrado, true);
    store()->setBoolForKey(SettingsKeys::kHePinchadoUnaGalaxia, true);
    abrir(true);
    EXPECT_EQ(vecesEnviado(SplashScene::signInName), 1);
    EXPECT_FALSE(store()->getBoolForKey(SettingsKeys::kDontFallMostrado));
    EXPECT_FALSE(store()->getBoolForKey(SettingsKeys::kHePinchadoUnaGalaxia));
}

TEST_F(SplashSceneTest, AReturningPlayerGetsTheStoredVolumes) {
    store()->setFloatForKey(SettingsKeys::kMusicVolume, 0.25f);
    store()->setFloatForKey(SettingsKeys::kSoundVolume, 0.5f);
    abrir(true);
    cargarTodo();
    step(static_cast<int>(SplashScene::esperaFinal * 60) + 2);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.5f);
    EXPECT_FLOAT_EQ(store()->getFloatForKey(SettingsKeys::kMusicVolume), 0.25f);
    EXPECT_FLOAT_EQ(store()->getFloatForKey(SettingsKeys::kSoundVolume), 0.5f);
}

TEST_F(SplashSceneTest, AFirstRunWritesFullVolumesAndLeavesTheEnginesAlone) {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(0.75f);
    audio->setEffectsVolume(0.5f);
    abrir(false);
    cargarTodo();
    EXPECT_FLOAT_EQ(store()->getFloatForKey(SettingsKeys::kMusicVolume), 0.0f) << "not before leaving";
    step(static_cast<int>(SplashScene::esperaFinal * 60) + 2);
    EXPECT_FLOAT_EQ(store()->getFloatForKey(SettingsKeys::kMusicVolume), 1.0f);
    EXPECT_FLOAT_EQ(store()->getFloatForKey(SettingsKeys::kSoundVolume), 1.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.75f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.5f);
}

TEST_F(SplashSceneTest, TheNoticeFollowsFourTenthsOfASecondAfterTheLastTextureThroughASecondOfBlack) {
    abrir(true);
    cargarTodo();
    step(static_cast<int>(SplashScene::esperaFinal * 60) - 2);
    EXPECT_FALSE(enTransicion());
    EXPECT_EQ(pantallaActual<SplashScene>(), splash());
    step(4);
    auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), SplashScene::duracionTransicion);
    EXPECT_EQ(fade->getFadeColor(), engine::Color3B::black());
    splash()->irAEscena();
    step(static_cast<int>(SplashScene::duracionTransicion * 60) + 2);
    EXPECT_NE(pantallaActual<AudifonoScene>(), nullptr);
    EXPECT_FALSE(enTransicion());
}

// A notice that cannot be built is passed over: the splash leads straight to where the notice would.
TEST_F(SplashSceneTest, WhenTheNoticeRefusesTheSplashLeadsStraightToTheMenu) {
    PantallaVigilada aviso(SplashScene::siguiente);
    aviso.rechazar(true);
    abrir(true);
    cargarTodo();
    step(static_cast<int>((SplashScene::esperaFinal + SplashScene::duracionTransicion) * 60) + 4);
    EXPECT_NE(pantallaActual<MenuScene>(), nullptr);
    EXPECT_EQ(pantallaActual<AudifonoScene>(), nullptr);
}

// The first frame waits for one small sheet: the background, the logo and the bar all draw from its atlas,
// and nothing else is decoded before that frame. The notice's sheets follow in the background, held until
// the notice holds them, and the splash's own sheet goes with the splash.
TEST_F(SplashSceneTest, TheFirstFrameDrawsFromOneSheetAndTheNoticesSheetsFollowInTheBackground) {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    abrir(true);
    ASSERT_EQ(SplashScene::hojas.size(), 1u);
    engine::Texture2D* atlas = textures->getTextureForKey(SplashScene::hojas.front() + ".png");
    ASSERT_NE(atlas, nullptr);
    int sprites = 0;
    for (const auto& child : splash()->getChildren()) {
        engine::Sprite* sprite = dynamic_cast<engine::Sprite*>(child.get());
        if (auto* bar = dynamic_cast<engine::ProgressTimer*>(child.get())) {
            sprite = bar->getSprite();
            // The bar spreads its frame's rectangle over its whole size: a trimmed margin would stretch it.
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->getSpriteFrame()->getRect().size, sprite->getSpriteFrame()->getOriginalSize());
        }
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getTexture(), atlas) << sprite->getZOrder();
        ++sprites;
    }
    EXPECT_EQ(sprites, 4) << "background, logo, bar frame and bar";
    step();
    EXPECT_EQ(textures->getTextureCount(), 1u) << "the first frame decoded nothing but the splash's sheet";

    cargarTodo();
    for (const std::string& sheet : SplashScene::hojasSiguientes) {
        EXPECT_EQ(frames->getHolderCount(sheet + ".plist"), 1u) << sheet;
        EXPECT_NE(textures->getTextureForKey(sheet + ".png"), nullptr) << sheet;
    }
    EXPECT_TRUE(frames->hasSpriteFrame("Audifonos.png"));
    step(static_cast<int>(SplashScene::esperaFinal * 60) + 2);
    ASSERT_TRUE(enTransicion());
    step(static_cast<int>(SplashScene::duracionTransicion * 60) + 2);
    ASSERT_NE(pantallaActual<AudifonoScene>(), nullptr);
    for (const std::string& sheet : SplashScene::hojasSiguientes) {
        EXPECT_EQ(frames->getHolderCount(sheet + ".plist"), 1u) << sheet << " is the notice's alone";
    }
    EXPECT_FALSE(frames->hasSpriteFrame(SplashScene::fondoFrame));
    EXPECT_FALSE(frames->hasSpriteFrame("LogoKestrova.png"));
    EXPECT_EQ(textures->getTextureForKey(SplashScene::hojas.front() + ".png"), nullptr);
}

// The small background is stretched over the whole outer box whatever the screen's shape.
TEST_F(SplashSceneTest, TheSmallBackgroundCoversTheOuterBoxOnEveryShape) {
    for (const auto& [ancho, alto] : {std::pair{768.0f, 1024.0f}, std::pair{720.0f, 1280.0f}}) {
        pantalla(ancho, alto);
        abrir(true);
        engine::Node* fondo = nullptr;
        for (const auto& child : splash()->getChildren()) {
            fondo = child->getZOrder() == SplashScene::zFondo ? child.get() : fondo;
        }
        ASSERT_NE(fondo, nullptr);
        const engine::Rect caja = fondo->boundingBox();
        const engine::Rect exterior = Kestrova::ScaleHelper::outterBox();
        EXPECT_NEAR(caja.getMinX(), exterior.getMinX(), 0.01f) << alto;
        EXPECT_NEAR(caja.getMinY(), exterior.getMinY(), 0.01f) << alto;
        EXPECT_NEAR(caja.getMaxX(), exterior.getMaxX(), 0.01f) << alto;
        EXPECT_NEAR(caja.getMaxY(), exterior.getMaxY(), 0.01f) << alto;
    }
}

// Each finished texture moves the bar one step, 1/18 or 1/22 of the way; only the last one leads on.
TEST_F(SplashSceneTest, EachFinishedTextureMovesTheBarOneStep) {
    for (const auto& [jugado, pasos] : {std::pair{true, 18}, std::pair{false, 22}}) {
        pantalla(768.0f, 1024.0f);
        engine::TextureCache::getInstance()->setWorkerHeld(true);
        abrir(jugado);
        ASSERT_EQ(splash()->getImagesToLoad(), pasos);
        for (int k = 1; k <= pasos; ++k) {
            splash()->loadingCallBack(nullptr);
            EXPECT_EQ(splash()->getImagesLoaded(), k);
            EXPECT_FLOAT_EQ(splash()->getProgressBar()->getPercentage(), 100.0f * k / pasos) << k;
            EXPECT_EQ(splash()->getNumberOfRunningActions(), k == pasos ? 1u : 0u) << k;
        }
        // The real answers still to come count no further.
        engine::TextureCache::getInstance()->setWorkerHeld(false);
        pasoConTexturas();
        EXPECT_EQ(splash()->getImagesLoaded(), pasos);
        EXPECT_FLOAT_EQ(splash()->getProgressBar()->getPercentage(), 100.0f);
    }
}

// A returning player with no volumes stored (a level opened directly, an install older than the splash)
// gets the first run's full volumes rather than silence; a stored 0 stays 0.
TEST_F(SplashSceneTest, AReturningPlayerWithoutStoredVolumesGetsFullOnesAndAStoredSilenceStays) {
    store()->setFloatForKey(SettingsKeys::kSoundVolume, 0.0f);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(0.3f);
    audio->setEffectsVolume(0.5f);
    abrir(true);
    cargarTodo();
    step(static_cast<int>(SplashScene::esperaFinal * 60) + 2);
    EXPECT_FLOAT_EQ(store()->getFloatForKey(SettingsKeys::kMusicVolume), 1.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(store()->getFloatForKey(SettingsKeys::kSoundVolume), 0.0f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
}

// A damaged or hand-edited store: the engine gets volumes within 0 to 1, full where the value is no
// number, and the store keeps what it holds.
TEST_F(SplashSceneTest, AReturningPlayersUnusableVolumesAreHeardWithinRangeAndStayStored) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct Case {
        float music, sound;
        float heardMusic, heardSound;
    } cases[] = {{1.8f, -0.5f, 1.0f, 0.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.4f, 1.0f, 0.4f},
                 {0.6f, -inf, 0.6f, 1.0f}};
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    for (const Case& c : cases) {
        pantalla(768.0f, 1024.0f);
        store()->openInMemory();
        store()->setFloatForKey(SettingsKeys::kMusicVolume, c.music);
        store()->setFloatForKey(SettingsKeys::kSoundVolume, c.sound);
        audio->setBackgroundMusicVolume(0.3f);
        audio->setEffectsVolume(0.3f);
        abrir(true);
        cargarTodo();
        step(static_cast<int>(SplashScene::esperaFinal * 60) + 2);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.heardMusic) << c.music;
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.heardSound) << c.sound;
        const float music = store()->getFloatForKey(SettingsKeys::kMusicVolume);
        EXPECT_TRUE(std::isnan(c.music) ? std::isnan(music) : music == c.music) << c.music;
        EXPECT_EQ(store()->getFloatForKey(SettingsKeys::kSoundVolume), c.sound) << c.sound;
    }
}
