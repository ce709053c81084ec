// Where leaving a screen leads: the names each way out opens from GameplayLayer's statics, and the way back
// towards the menu when a screen's factory refuses.
#include "gameplay/PlayField.h"

#include "engine/base/SceneRegistry.h"
#include "engine/transitions/TransitionFade.h"
#include "overlays/Salidas.h"

#include <algorithm>

namespace {

// Names of this test program only, so no screen of the game is shadowed.
const char* const kPantalla = "test-salidas-screen";
const char* const kRechaza = "test-salidas-refuses";

// Registered during static initialisation, before a test body runs. The scene takes its arguments
// as its name, so a test can read back what the factory was given: "test-salidas-screen:a" yields
// a scene named "a", and the bare name an empty one.
const engine::SceneRegistry::Entry kRegistroPantalla(kPantalla, [](const std::string& arguments) {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->setName(arguments);
    return scene;
});
// A null scene is how a factory refuses; unlike "test-salidas-nowhere" below, this name is known
// to the registry.
const engine::SceneRegistry::Entry kRegistroRechaza(kRechaza, [](const std::string&) {
    return engine::RefPtr<engine::Scene>();
});

} // namespace

class SalidasTest : public PlayField {};

// Each list runs from the wanted screen back to the menu, the order in which abrir tries the
// names. Three different values in the statics make a swapped field show: galaxy 2, level 11 and
// difficulty 1 give "levels:2:11:1".
TEST_F(SalidasTest, EachWayOutNamesItsScreenWithTheCurrentGalaxyLevelAndDifficulty) {
    GameplayLayer::_galaxy = 2;
    GameplayLayer::_level = 11;
    GameplayLayer::_difficulty = 1;
    EXPECT_EQ(Salidas::haciaMenu(), (std::vector<std::string>{"menu"}));
    EXPECT_EQ(Salidas::haciaGalaxias(), (std::vector<std::string>{"galaxies:2", "menu"}));
    EXPECT_EQ(Salidas::haciaNiveles(), (std::vector<std::string>{"levels:2:11:1", "galaxies:2", "menu"}));
    EXPECT_EQ(Salidas::haciaNivel(),
              (std::vector<std::string>{"level:2:11:1", "levels:2:11:1", "galaxies:2", "menu"}));
    EXPECT_EQ(Salidas::haciaCreditos(), (std::vector<std::string>{"credits", "menu"}));
}

TEST_F(SalidasTest, ARefusedScreenGivesWayToTheNextAndEveryRefusalIsOneLine) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::string opened;
        std::string sceneName;
        int lines;
    } cases[] = {
        {"the first builds",
         {std::string(kPantalla) + ":a", kRechaza},
         std::string(kPantalla) + ":a",
         "a",
         0},
        {"a refusal, then one that builds",
         {kRechaza, std::string(kPantalla) + ":b"},
         std::string(kPantalla) + ":b",
         "b",
         1},
        {"an unknown name refuses too", {"test-salidas-nowhere", kRechaza, kPantalla}, kPantalla, "", 2},
        {"every one refuses", {kRechaza, "test-salidas-nowhere"}, "", "", 2},
        {"nothing to open", {}, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A starting value that no case expects proves that abrir writes the name even when
        // nothing opens, where it must become empty.
        std::string opened = "unchanged";
        testing::internal::CaptureStderr();
        engine::RefPtr<engine::Scene> scene = Salidas::abrir(c.names, &opened);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(static_cast<bool>(scene), !c.opened.empty());
        if (scene) {
            EXPECT_EQ(scene->getName(), c.sceneName);
        }
        // One newline per refusal: the unknown name and the refusing factory make 2, and the
        // screen that then opens adds none.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), c.lines) << errors;
        if (c.lines > 0) {
            // In the cases with refusals the first name is among those refused, so the text must
            // mention it.
            EXPECT_NE(errors.find(c.names[0]), std::string::npos) << errors;
        }
    }
}

TEST_F(SalidasTest, ALevelThatCannotBeBuiltGivesWayToItsLevelSelection) {
    // A single level: index 0 can be built and index 1 is past the end.
    useLevels({LevelText().marble("marble", 100, 100, "Rojo")});
    GameplayLayer::_galaxy = 0;
    GameplayLayer::_level = 0;
    GameplayLayer::_difficulty = 0;
    std::string opened;
    ASSERT_TRUE(Salidas::abrir(Salidas::haciaNivel(), &opened));
    EXPECT_EQ(opened, "level:0:0:0");

    // The level after the last one of the galaxy does not exist.
    GameplayLayer::_level = 1;
    testing::internal::CaptureStderr();
    engine::RefPtr<engine::Scene> scene = Salidas::abrir(Salidas::haciaNivel(), &opened);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("'level:0:1:0' cannot be opened; opening 'levels:0:1:0'"), std::string::npos)
        << errors;
    // rfind with position 0 is a prefix test. "levels:0:1:0" passes, since its sixth character is
    // an s and not the colon.
    EXPECT_NE(opened.rfind("level:", 0), 0u) << opened;
}

TEST_F(SalidasTest, GoingReplacesTheSceneThroughAFadeOrAtOnceAndANullSceneChangesNothing) {
    engine::Director* director = engine::Director::getInstance();
    engine::RefPtr<engine::Scene> first = engine::Scene::create();
    director->runWithScene(first);
    // A null scene is answered with false, and the step after it shows that no change was left
    // pending.
    EXPECT_FALSE(Salidas::ir(nullptr, 0.5f));
    step();
    EXPECT_EQ(director->getRunningScene(), first.get());

    engine::RefPtr<engine::Scene> second = engine::Scene::create();
    ASSERT_TRUE(Salidas::ir(second, 0.5f));
    step();
    EXPECT_TRUE(dynamic_cast<engine::TransitionFade*>(director->getRunningScene()));
    // 40 frames are about 0.67 s, enough for the 0.5 s fade to end and hand over to the second
    // scene.
    step(40);
    EXPECT_EQ(director->getRunningScene(), second.get());

    engine::RefPtr<engine::Scene> third = engine::Scene::create();
    // With a duration of zero one frame is enough, and no fade stands in between.
    ASSERT_TRUE(Salidas::ir(third, 0.0f));
    step();
    EXPECT_EQ(director->getRunningScene(), third.get());
}
