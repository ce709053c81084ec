#include "engine/renderer/TextureCache.h"

#include "engine/base/Director.h"
#include "engine/base/MissingAssets.h"
#include "engine/base/Threading.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/HeadlessStage.h"
#include "engine/renderer/Image.h"
#include "support/FrameStep.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using engine::Director;
using engine::FileUtils;
using engine::Image;
using engine::RefPtr;
using engine::Texture2D;
using engine::TextureCache;
using testing_support::HeadlessStage;

namespace {

// Three small pictures of different sizes in a scratch asset root, and one file that is not a picture.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_stage.ready());
        m_root =
            std::filesystem::temp_directory_path() / ("orvanta-textures-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(m_root / "Common" / "Pics");
        for (int size : {4, 8, 16}) {
            Image image(size, size);
            ASSERT_TRUE(
                image.savePng((m_root / "Common" / "Pics" / (std::to_string(size) + ".png")).string()));
        }
        std::ofstream(m_root / "Common" / "Pics" / "broken.png") << "not a picture";
        m_savedRoot = files().getAssetRoot();
        m_savedPaths = files().getSearchPaths();
        files().setAssetRoot(m_root.string());
        files().setSearchPaths({"Common"});
        engine::MissingAssets::clear();
    }
    void TearDown() override {
        cache().setWorkerHeld(false);
        cache().waitForDecodes();
        cache().setDecodesPixels(true);
        cache().setDecodesInline(!engine::Threading::kAvailable);
        files().setAssetRoot(m_savedRoot);
        files().setSearchPaths(m_savedPaths);
        engine::MissingAssets::clear();
        std::filesystem::remove_all(m_root);
    }
    static FileUtils& files() { return *FileUtils::getInstance(); }
    static TextureCache& cache() { return *TextureCache::getInstance(); }

    HeadlessStage m_stage{64, 64};
    std::filesystem::path m_root;
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

TEST_F(TextureCacheTest, LoadsOnceAndHandsOutTheSameTexture) {
    RefPtr<Texture2D> first = cache().addImage("Pics/8.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getPixelsWide(), 8);
    EXPECT_NE(first->getSDLTexture(), nullptr);
    EXPECT_EQ(cache().addImage("Pics/8.png").get(), first.get());
    EXPECT_EQ(cache().getTextureForKey("Pics/8.png"), first.get());
    EXPECT_EQ(engine::MissingAssets::count(), 0u);
}

TEST_F(TextureCacheTest, MissingOrBrokenFilesGiveNullAndAreRecorded) {
    EXPECT_FALSE(cache().addImage("Pics/none.png"));
    EXPECT_FALSE(cache().addImage("Pics/broken.png"));
    EXPECT_EQ(engine::MissingAssets::list(),
              (std::vector<std::string>{"texture:Pics/none.png", "texture:Pics/broken.png"}));
    EXPECT_EQ(cache().getTextureCount(), 0u);
}

// A header claiming more pixels than any renderer takes is refused before its decode, in each way of
// loading, sized ahead or not.
TEST_F(TextureCacheTest, APictureClaimingAHugeSizeIsRefusedWhicheverWayItIsAskedFor) {
    const unsigned char claim[] = {0x89, 'P', 'N',  'G',  '\r', '\n', 0x1a, '\n', 0,    0,
                                   0,    13,  'I',  'H',  'D',  'R',  0,    0,    0xFF, 0xFF,
                                   0,    0,   0xFF, 0xFF, 8,    6,    0,    0,    0};
    std::ofstream(m_root / "Common" / "Pics" / "huge.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(claim), sizeof claim);
    EXPECT_FALSE(cache().addImage("Pics/huge.png"));
    EXPECT_FALSE(cache().addImageLater("Pics/huge.png"));
    cache().setDecodesPixels(false);
    EXPECT_FALSE(cache().addImage("Pics/huge.png"));
    EXPECT_EQ(engine::MissingAssets::list(), (std::vector<std::string>{"texture:Pics/huge.png"}));
    EXPECT_EQ(cache().getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, RemovalByNameAndOfUnusedTextures) {
    RefPtr<Texture2D> held = cache().addImage("Pics/4.png");
    cache().addImage("Pics/8.png");
    cache().addImage("Pics/16.png");
    cache().removeTextureForKey("Pics/16.png");
    EXPECT_EQ(cache().getTextureForKey("Pics/16.png"), nullptr);
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().getTextureCount(), 1u);
    EXPECT_EQ(cache().getTextureForKey("Pics/4.png"), held.get());
}

// The splash screen loads its sheets this way behind a progress bar: the frame loop must go on while the
// worker decodes, and the completions must come on the main thread in the order they were asked for.
TEST_F(TextureCacheTest, BackgroundLoadsCompleteInOrderOnTheMainThreadWithoutBlockingFrames) {
    RefPtr<Texture2D> cached = cache().addImage("Pics/4.png");
    std::vector<std::string> reported;
    std::vector<int> sizes;
    std::thread::id mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    auto record = [&](const std::string& name) {
        return [&, name](Texture2D* texture) {
            reported.push_back(name);
            sizes.push_back(texture ? texture->getPixelsWide() : 0);
            allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
        };
    };

    cache().setWorkerHeld(true);
    for (const char* name : {"Pics/16.png", "Pics/none.png", "Pics/4.png", "Pics/8.png"}) {
        cache().addImageAsync(name, record(name));
    }
    // Nothing was decoded on the caller's thread, and frames keep running while the worker waits.
    EXPECT_EQ(cache().getTextureForKey("Pics/16.png"), nullptr);
    for (int i = 0; i < 3; ++i) {
        Director::getInstance()->mainLoop(kFrame);
    }
    EXPECT_TRUE(reported.empty()) << "the cached picture waits its turn behind the earlier requests";
    EXPECT_EQ(cache().getPendingAsyncCount(), 4u);

    cache().setWorkerHeld(false);
    cache().waitForDecodes();
    EXPECT_TRUE(reported.empty()) << "uploads and callbacks wait for the next frame";
    Director::getInstance()->mainLoop(kFrame);

    EXPECT_EQ(reported,
              (std::vector<std::string>{"Pics/16.png", "Pics/none.png", "Pics/4.png", "Pics/8.png"}));
    EXPECT_EQ(sizes, (std::vector<int>{16, 0, 4, 8}));
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(cache().getPendingAsyncCount(), 0u);
    EXPECT_NE(cache().getTextureForKey("Pics/16.png")->getSDLTexture(), nullptr);
    EXPECT_EQ(cache().getTextureForKey("Pics/4.png"), cached.get());
    EXPECT_EQ(engine::MissingAssets::list(), (std::vector<std::string>{"texture:Pics/none.png"}));
}

TEST_F(TextureCacheTest, EmptyingTheCacheForgetsRequestsInFlight) {
    int calls = 0;
    cache().setWorkerHeld(true);
    cache().addImageAsync("Pics/8.png", [&](Texture2D*) { ++calls; });
    cache().setWorkerHeld(false);
    cache().waitForDecodes();
    cache().removeAllTextures();
    Director::getInstance()->mainLoop(kFrame);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(cache().getTextureCount(), 0u);

    // Later requests are answered as usual.
    cache().addImageAsync("Pics/8.png", [&](Texture2D* texture) { calls += texture ? 1 : 100; });
    cache().waitForDecodes();
    Director::getInstance()->mainLoop(kFrame);
    EXPECT_EQ(calls, 1);
}

TEST_F(TextureCacheTest, AHeldTextureLeavesWithItsLastHolderEvenWhenLoadedInTheBackground) {
    int splash = 0;
    int menu = 0;
    cache().addImageAsync("Pics/8.png", nullptr, &splash);
    cache().addImageAsync("Pics/none.png", nullptr, &splash);
    cache().waitForDecodes();
    Director::getInstance()->mainLoop(kFrame);
    ASSERT_TRUE(cache().holdImage("Pics/8.png", &menu));
    EXPECT_EQ(cache().getHolderCount("Pics/8.png"), 2u);
    EXPECT_EQ(cache().getHolderCount("Pics/none.png"), 0u) << "a picture that never came is not held";
    cache().removeUnusedTextures();
    EXPECT_TRUE(cache().getTextureForKey("Pics/8.png")) << "held, so not unused";

    cache().releaseImagesHeldBy(&splash);
    EXPECT_TRUE(cache().getTextureForKey("Pics/8.png"));
    cache().releaseImage("Pics/8.png", &menu);
    EXPECT_FALSE(cache().getTextureForKey("Pics/8.png"));

    // Let go of before it arrived: the callback gets it, the cache does not keep it.
    Texture2D* late = nullptr;
    cache().addImageAsync(
        "Pics/16.png", [&](Texture2D* texture) { late = texture; }, &splash);
    cache().releaseImagesHeldBy(&splash);
    cache().waitForDecodes();
    Director::getInstance()->mainLoop(kFrame);
    EXPECT_NE(late, nullptr);
    EXPECT_FALSE(cache().getTextureForKey("Pics/16.png"));

    // Nobody holds what was loaded plainly: a holder's release does not take it.
    cache().addImage("Pics/4.png");
    cache().releaseImage("Pics/4.png", &menu);
    EXPECT_TRUE(cache().getTextureForKey("Pics/4.png"));
}

// Headless runs wait at the start of every frame for the decodes asked for so far: what a screen asks for
// during one frame is reported at the start of the next, however the worker thread is timed.
TEST_F(TextureCacheTest, WaitingForDecodesReportsWhatWasAskedOnTheNextFrameEveryTime) {
    Director* director = Director::getInstance();
    director->setWaitsForBackgroundDecodes(true);
    std::vector<std::string> reported;
    std::vector<unsigned> frames;
    std::function<void(Texture2D*)> record;
    record = [&](Texture2D* texture) {
        reported.push_back(texture ? std::to_string(texture->getPixelsWide()) : "none");
        frames.push_back(director->getTotalFrames());
        if (reported.size() == 3) {
            // Asked for from a completion: reported a frame later.
            cache().addImageAsync("Pics/16.png", record);
        }
    };
    for (const char* name : {"Pics/4.png", "Pics/none.png", "Pics/8.png"}) {
        cache().addImageAsync(name, record);
    }
    director->mainLoop(kFrame);
    EXPECT_EQ(reported, (std::vector<std::string>{"4", "none", "8"}));
    director->mainLoop(kFrame);
    EXPECT_EQ(reported, (std::vector<std::string>{"4", "none", "8", "16"}));
    EXPECT_EQ(frames, (std::vector<unsigned>{0, 0, 0, 1}));
    EXPECT_EQ(cache().getPendingAsyncCount(), 0u);
    director->setWaitsForBackgroundDecodes(false);
}

// The workers decode side by side and a small picture asked late may finish before a large one asked
// early: the answers still come in request order, all in one frame once the decodes are done.
TEST_F(TextureCacheTest, ThePoolAnswersInRequestOrderWhateverFinishesFirst) {
    Image large(512, 512);
    ASSERT_TRUE(large.savePng((m_root / "Common" / "Pics" / "512.png").string()));
    std::vector<std::string> asked;
    for (int round = 0; round < 4; ++round) {
        for (const char* name :
             {"Pics/512.png", "Pics/4.png", "Pics/none.png", "Pics/8.png", "Pics/16.png"}) {
            asked.push_back(name);
        }
    }
    std::vector<std::string> reported;
    for (const std::string& name : asked) {
        cache().addImageAsync(name, [&reported, name](Texture2D*) { reported.push_back(name); });
    }
    cache().waitForDecodes();
    Director::getInstance()->mainLoop(kFrame);
    EXPECT_EQ(reported, asked);
    EXPECT_EQ(cache().getPendingAsyncCount(), 0u);
    EXPECT_GE(TextureCache::workerCount(), 1u);
    EXPECT_LE(TextureCache::workerCount(), TextureCache::kMaxWorkers);
}

// Without threads each picture is decoded as it is asked for, yet the answers keep their place: at the next
// frame, on the main thread, in request order, with the same textures and failures the workers give.
TEST_F(TextureCacheTest, DecodedInlineTheAnswersStillComeAtTheNextFrameInOrder) {
    cache().setDecodesInline(true);
    RefPtr<Texture2D> cached = cache().addImage("Pics/4.png");
    std::vector<std::string> reported;
    std::vector<int> sizes;
    for (const char* name : {"Pics/16.png", "Pics/none.png", "Pics/4.png", "Pics/broken.png", "Pics/8.png"}) {
        cache().addImageAsync(name, [&reported, &sizes, name](Texture2D* texture) {
            reported.push_back(name);
            sizes.push_back(texture ? texture->getPixelsWide() : 0);
        });
    }
    EXPECT_TRUE(reported.empty()) << "no answer before the frame";
    EXPECT_EQ(cache().getPendingAsyncCount(), 5u);
    Director::getInstance()->mainLoop(kFrame);
    EXPECT_EQ(reported, (std::vector<std::string>{"Pics/16.png", "Pics/none.png", "Pics/4.png",
                                                  "Pics/broken.png", "Pics/8.png"}));
    EXPECT_EQ(sizes, (std::vector<int>{16, 0, 4, 0, 8}));
    EXPECT_EQ(cache().getTextureForKey("Pics/4.png"), cached.get());
    EXPECT_EQ(cache().getPendingAsyncCount(), 0u);

    std::vector<RefPtr<Texture2D>> textures = cache().addImages({"Pics/16.png", "Pics/none.png"});
    ASSERT_EQ(textures.size(), 2u);
    EXPECT_EQ(textures[0].get(), cache().getTextureForKey("Pics/16.png"));
    EXPECT_FALSE(textures[1]);
    RefPtr<Texture2D> later = cache().addImageLater("Pics/8.png");
    ASSERT_TRUE(later);
    EXPECT_EQ(later->getPixelsWide(), 8);
}

// What a screen shows from its first frame: decoded on the workers while the caller waits, even while the
// background work is held, and the same answers addImage gives one by one.
TEST_F(TextureCacheTest, SeveralPicturesAtOnceGiveWhatAddImageGives) {
    RefPtr<Texture2D> cached = cache().addImage("Pics/4.png");
    cache().setWorkerHeld(true);
    std::vector<RefPtr<Texture2D>> textures =
        cache().addImages({"Pics/16.png", "Pics/4.png", "Pics/none.png", "Pics/broken.png", "Pics/16.png"});
    ASSERT_EQ(textures.size(), 5u);
    ASSERT_TRUE(textures[0]);
    EXPECT_EQ(textures[0]->getPixelsWide(), 16);
    EXPECT_NE(textures[0]->getSDLTexture(), nullptr);
    EXPECT_EQ(textures[1], cached);
    EXPECT_FALSE(textures[2]);
    EXPECT_FALSE(textures[3]);
    EXPECT_EQ(textures[4], textures[0]) << "one name, one texture";
    EXPECT_EQ(cache().getTextureForKey("Pics/16.png"), textures[0].get());
    EXPECT_EQ(engine::MissingAssets::list(),
              (std::vector<std::string>{"texture:Pics/none.png", "texture:Pics/broken.png"}));
}

// What has pixels so far, which start-up measures lean on: a picture for later joins only once its pixels
// came, and one sized from its header only (decoding off) never does.
TEST_F(TextureCacheTest, DrawableNamesAreThePicturesWithPixelsSoFar) {
    cache().addImages({"Pics/8.png", "Pics/none.png"});
    cache().addImageLater("Pics/16.png");
    cache().setDecodesPixels(false);
    ASSERT_TRUE(cache().addImage("Pics/4.png"));
    cache().setDecodesPixels(true);
    EXPECT_EQ(cache().getDrawableNames(), (std::vector<std::string>{"Pics/8.png"}));
    cache().waitForDecodes();
    Director::getInstance()->mainLoop(kFrame);
    EXPECT_EQ(cache().getDrawableNames(), (std::vector<std::string>{"Pics/16.png", "Pics/8.png"}));
}

// A picture for later is cached at once with its size and nothing to draw; its pixels fill that same
// texture at the start of the frame after the decode, and what is no PNG loads at once.
TEST_F(TextureCacheTest, APictureForLaterHasItsSizeAtOnceAndItsPixelsAtTheNextFrame) {
    RefPtr<Texture2D> later = cache().addImageLater("Pics/16.png");
    ASSERT_TRUE(later);
    EXPECT_EQ(later->getPixelsWide(), 16);
    EXPECT_EQ(later->getPixelsHigh(), 16);
    EXPECT_EQ(later->getSDLTexture(), nullptr);
    EXPECT_EQ(cache().addImage("Pics/16.png"), later);
    EXPECT_EQ(cache().addImageLater("Pics/16.png"), later);
    cache().waitForDecodes();
    EXPECT_EQ(later->getSDLTexture(), nullptr) << "uploaded on the main thread, at a frame";
    Director::getInstance()->mainLoop(kFrame);
    EXPECT_NE(later->getSDLTexture(), nullptr);
    EXPECT_EQ(cache().getTextureForKey("Pics/16.png"), later.get());
    EXPECT_EQ(cache().getPendingAsyncCount(), 0u);

    EXPECT_FALSE(cache().addImageLater("Pics/broken.png"));
    EXPECT_FALSE(cache().addImageLater("Pics/none.png"));
    EXPECT_EQ(engine::MissingAssets::list(),
              (std::vector<std::string>{"texture:Pics/broken.png", "texture:Pics/none.png"}));

    // Emptied before its pixels came: the texture stays blank and nothing is reported.
    RefPtr<Texture2D> dropped = cache().addImageLater("Pics/8.png");
    cache().waitForDecodes();
    cache().removeAllTextures();
    Director::getInstance()->mainLoop(kFrame);
    EXPECT_EQ(dropped->getSDLTexture(), nullptr);
    EXPECT_EQ(cache().getTextureCount(), 0u);
}

// A frame that waits for its decodes does not wait for the pictures for later asked before it: they are
// asked for as it starts and come at the start of the next one, on every run.
TEST_F(TextureCacheTest, AFrameDoesNotWaitForPicturesForLater) {
    Director* director = Director::getInstance();
    ASSERT_TRUE(director->waitsForBackgroundDecodes());
    RefPtr<Texture2D> later = cache().addImageLater("Pics/16.png");
    RefPtr<Texture2D> other = cache().addImageLater("Pics/8.png");
    director->mainLoop(kFrame);
    EXPECT_EQ(later->getSDLTexture(), nullptr);
    EXPECT_EQ(other->getSDLTexture(), nullptr);
    EXPECT_EQ(cache().getPendingAsyncCount(), 2u);
    director->mainLoop(kFrame);
    EXPECT_NE(later->getSDLTexture(), nullptr);
    EXPECT_NE(other->getSDLTexture(), nullptr);
    EXPECT_EQ(cache().getPendingAsyncCount(), 0u);
}

// What a run of loads shows the game: every answer's size, or none, and the frame it came on counted from
// the run's start; then, frame by frame, what is pending, cached and held; then the missing assets. The
// loads that gave a texture with pixels go to `drawn`.
std::vector<std::string> loadsAsTheGameSeesThem(std::vector<std::string>& drawn) {
    Director* director = Director::getInstance();
    TextureCache& cache = *TextureCache::getInstance();
    const unsigned start = director->getTotalFrames();
    std::vector<std::string> seen;
    std::vector<std::pair<std::string, RefPtr<Texture2D>>> given;
    auto note = [&](const std::string& what, Texture2D* texture) {
        seen.push_back(what + " " +
                       (texture ? std::to_string(texture->getPixelsWide()) + "x" +
                                      std::to_string(texture->getPixelsHigh())
                                : std::string("none")) +
                       " at frame " + std::to_string(director->getTotalFrames() - start));
        if (texture) {
            given.emplace_back(what, texture);
        }
    };
    int splash = 0;
    note("addImage Pics/8.png", cache.addImage("Pics/8.png").get());
    const std::vector<std::string> together = {"Pics/16.png", "Pics/none.png", "Pics/broken.png",
                                               "Pics/picture.bmp"};
    std::vector<RefPtr<Texture2D>> textures = cache.addImages(together);
    for (size_t i = 0; i < together.size(); ++i) {
        note("addImages " + together[i], textures[i].get());
    }
    note("addImageLater Pics/4.png", cache.addImageLater("Pics/4.png").get());
    note("addImageLater Pics/none.png", cache.addImageLater("Pics/none.png").get());
    note("holdImage Pics/16.png", cache.holdImage("Pics/16.png", &splash).get());
    for (const char* name : {"Pics/wide.png", "Pics/none.png", "Pics/8.png", "Pics/broken.png"}) {
        const std::string asked = name;
        cache.addImageAsync(
            asked,
            [&, asked](Texture2D* texture) {
                note("addImageAsync " + asked, texture);
                if (asked == "Pics/wide.png") {
                    cache.addImageAsync("Pics/tall.png",
                                        [&](Texture2D* tall) { note("addImageAsync Pics/tall.png", tall); });
                }
            },
            &splash);
    }
    for (int frame = 0; frame < 3; ++frame) {
        director->mainLoop(kFrame);
        seen.push_back("pending " + std::to_string(cache.getPendingAsyncCount()) + ", cached " +
                       std::to_string(cache.getTextureCount()) + ", wide held by " +
                       std::to_string(cache.getHolderCount("Pics/wide.png")) + ", none held by " +
                       std::to_string(cache.getHolderCount("Pics/none.png")));
    }
    cache.releaseImagesHeldBy(&splash);
    seen.push_back("cached after the release " + std::to_string(cache.getTextureCount()));
    for (const std::string& missing : engine::MissingAssets::list()) {
        seen.push_back(missing);
    }
    for (const auto& [what, texture] : given) {
        if (texture->getSDLTexture()) {
            drawn.push_back(what);
        }
    }
    return seen;
}

// Tests that never look at a picture turn decoding off: every way of loading then answers as it does with
// pixels, same sizes, same frames, same holds and failures, only with nothing to draw. A file whose
// header gives no size is decoded all the same, so it fails as ever.
TEST_F(TextureCacheTest, WithoutPixelsEveryLoadAnswersAsWithThemOnTheSameFrames) {
    ASSERT_TRUE(cache().decodesPixels()) << "on unless a run turns it off";
    ASSERT_TRUE(Image(12, 5).savePng((m_root / "Common" / "Pics" / "wide.png").string()));
    ASSERT_TRUE(Image(3, 10).savePng((m_root / "Common" / "Pics" / "tall.png").string()));
    SDL_Surface* bitmap = SDL_CreateRGBSurfaceWithFormat(0, 5, 7, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(SDL_SaveBMP(bitmap, (m_root / "Common" / "Pics" / "picture.bmp").string().c_str()), 0);
    SDL_FreeSurface(bitmap);

    std::vector<std::string> drawnWithPixels;
    const std::vector<std::string> withPixels = loadsAsTheGameSeesThem(drawnWithPixels);
    cache().removeAllTextures();
    engine::MissingAssets::clear();
    cache().setDecodesPixels(false);
    std::vector<std::string> drawnWithout;
    const std::vector<std::string> without = loadsAsTheGameSeesThem(drawnWithout);

    EXPECT_EQ(without, withPixels);
    const std::vector<std::string> expected = {
        "addImage Pics/8.png 8x8 at frame 0",
        "addImages Pics/16.png 16x16 at frame 0",
        "addImages Pics/none.png none at frame 0",
        "addImages Pics/broken.png none at frame 0",
        "addImages Pics/picture.bmp 5x7 at frame 0",
        "addImageLater Pics/4.png 4x4 at frame 0",
        "addImageLater Pics/none.png none at frame 0",
        "holdImage Pics/16.png 16x16 at frame 0",
        "addImageAsync Pics/wide.png 12x5 at frame 0",
        "addImageAsync Pics/none.png none at frame 0",
        "addImageAsync Pics/8.png 8x8 at frame 0",
        "addImageAsync Pics/broken.png none at frame 0",
        "pending 2, cached 5, wide held by 1, none held by 0",
        "addImageAsync Pics/tall.png 3x10 at frame 1",
        "pending 0, cached 6, wide held by 1, none held by 0",
        "pending 0, cached 6, wide held by 1, none held by 0",
        "cached after the release 3",
        "texture:Pics/none.png",
        "texture:Pics/broken.png",
    };
    EXPECT_EQ(withPixels, expected);
    EXPECT_EQ(drawnWithPixels.size(), 8u) << "every texture given has its pixels";
    EXPECT_EQ(drawnWithout, std::vector<std::string>{}) << "a BMP is sized from its header as a PNG is";
}

} // namespace

namespace {

// Holding several pictures, now or for later, holds those that load and nobody's hold is left on the rest.
TEST_F(TextureCacheTest, HoldingSeveralOrForLaterHoldsWhatLoads) {
    int screen = 0;
    cache().holdImages({"Pics/4.png", "Pics/none.png", "Pics/broken.png"}, &screen);
    ASSERT_TRUE(cache().holdImageLater("Pics/16.png", &screen));
    EXPECT_FALSE(cache().holdImageLater("Pics/none.png", &screen));
    EXPECT_EQ(cache().getHeldNames(), (std::vector<std::string>{"Pics/16.png", "Pics/4.png"}));
    // Let go of before its pixels came: it leaves the cache at once, and its decode changes nothing.
    cache().releaseImagesHeldBy(&screen);
    EXPECT_EQ(cache().getTextureCount(), 0u);
    // Asked for as the first frame starts, uploaded as the second does.
    for (int i = 0; i < 2; ++i) {
        Director::getInstance()->mainLoop(kFrame);
    }
    EXPECT_EQ(cache().getTextureCount(), 0u);
    EXPECT_EQ(cache().getPendingAsyncCount(), 0u);
}

} // namespace
