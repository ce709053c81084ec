// Where leaving a level leads: the best registered screen that builds, else the same level afresh.
#include "gameplay/PlayField.h"

#include "engine/base/SceneRegistry.h"
#include "overlays/EscenaSeleccionNiveles.h"

namespace {

// Names of this test program only, so no other screen is shadowed.
const char* const kPantalla = "test-overlays-screen";
const char* const kRechaza = "test-overlays-refuses";

// Registration happens in the constructor of a namespace-scope object, so both names are known
// before a test runs.
const engine::SceneRegistry::Entry kRegistroPantalla(kPantalla, [](const std::string&) {
    return engine::Scene::create();
});
// Registered, yet its factory hands back an empty pointer: crear has to pass over it just as it
// does an unknown name.
const engine::SceneRegistry::Entry kRegistroRechaza(kRechaza, [](const std::string&) {
    return engine::RefPtr<engine::Scene>();
});

} // namespace

class EscenaSeleccionNivelesTest : public PlayField {};

// Candidates are tried in order, so the first row gets past an unknown name and a refusal before
// it opens a screen. The fallback reports galaxy, level and difficulty; their values 0, 1 and 2
// differ so that a swapped order would show.
TEST_F(EscenaSeleccionNivelesTest, OpensTheFirstScreenThatBuildsElseTheLevelBeingPlayed) {
    useLevels(
        {LevelText().marble("marble", 100, 100, "Rojo"), LevelText().marble("marble", 100, 100, "Rojo")});
    GameplayLayer::_galaxy = 0;
    GameplayLayer::_level = 1;
    GameplayLayer::_difficulty = 2;
    struct Case {
        const char* name;
        std::vector<std::string> candidates;
        std::string opened;
    } cases[] = {
        {"registered", {"test-overlays-nowhere", kRechaza, kPantalla}, kPantalla},
        {"none registered", {"test-overlays-nowhere"}, "level:0:1:2"},
        {"only a refusal", {kRechaza}, "level:0:1:2"},
        {"no candidates", {}, "level:0:1:2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A value crear would not report, so a case in which it leaves the string alone fails.
        std::string opened = "unchanged";
        engine::RefPtr<engine::Scene> scene = EscenaSeleccionNiveles::crear(c.candidates, &opened);
        ASSERT_TRUE(scene);
        EXPECT_EQ(opened, c.opened);
    }
}

TEST_F(EscenaSeleccionNivelesTest, NothingWhenEvenTheLevelCannotBeBuilt) {
    useLevels({LevelText().marble("marble", 100, 100, "Rojo")});
    GameplayLayer::_galaxy = 0;
    // Only index 0 exists, so the fallback level fails too. The result is then an empty pointer,
    // and the string is cleared instead of keeping its old content.
    GameplayLayer::_level = 3;
    GameplayLayer::_difficulty = 0;
    std::string opened = "unchanged";
    EXPECT_FALSE(EscenaSeleccionNiveles::crear({"test-overlays-nowhere"}, &opened));
    EXPECT_EQ(opened, "");
}
