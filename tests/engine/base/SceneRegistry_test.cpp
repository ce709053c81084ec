/*
 * Registers scene factories under names and opens them again through SceneRegistry. The factories
 * return scenes whose own name tells which factory ran and with what arguments, so the tests need
 * only compare names. The registry is shared by the whole process, so the fixture takes its names
 * out after each test.
 */
#include "engine/base/SceneRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Names of this test only, so nothing the engine's other tests open is shadowed.
constexpr const char* kName = "test-registry-screen";
// Not registered by these tests, so it serves as the unknown name.
constexpr const char* kOther = "test-registry-other";

RefPtr<Scene> named(const std::string& name) {
    RefPtr<Scene> scene = Scene::create();
    scene->setName(name);
    return scene;
}

class SceneRegistryTest : public ::testing::Test {
protected:
    void TearDown() override {
        SceneRegistry::remove(kName);
        SceneRegistry::remove(kOther);
    }
};

TEST_F(SceneRegistryTest, ANameOpensItsFactoryWithWhatFollowsTheFirstColon) {
    SceneRegistry::add(
        kName, [](const std::string& arguments) { return named("got " + arguments); }, "help");
    struct Case {
        std::string asked;
        std::string opened;
    } cases[] = {
        {kName, "got "}, {std::string(kName) + ":0:3:1", "got 0:3:1"}, {std::string(kName) + ":", "got "}};
    for (const Case& c : cases) {
        RefPtr<Scene> scene = SceneRegistry::create(c.asked);
        ASSERT_TRUE(scene) << c.asked;
        EXPECT_EQ(scene->getName(), c.opened);
    }
    EXPECT_FALSE(SceneRegistry::create(kOther));
    // Only the part before the colon is looked up: a registered name after it does not open
    // anything.
    EXPECT_FALSE(SceneRegistry::create(std::string(kOther) + ":" + kName));
}

TEST_F(SceneRegistryTest, AReplacedFactoryKeepsTheHelpAndHandsBackTheOldOne) {
    SceneRegistry::add(
        kName, [](const std::string&) { return named("first"); }, "the help");
    SceneRegistry::Factory old =
        SceneRegistry::replaceFactory(kName, [](const std::string&) { return named("second"); });
    ASSERT_TRUE(old);
    // The factory handed back still works by itself, outside the registry.
    EXPECT_EQ(old("")->getName(), "first");
    EXPECT_EQ(SceneRegistry::create(kName)->getName(), "second");
    // Without this flag the loop would pass in silence if the name were gone from the list.
    bool listed = false;
    for (const auto& [name, help] : SceneRegistry::names()) {
        if (name == kName) {
            listed = true;
            EXPECT_EQ(help, "the help");
        }
    }
    EXPECT_TRUE(listed);

    // Putting the old one back restores the screen.
    SceneRegistry::replaceFactory(kName, old);
    EXPECT_EQ(SceneRegistry::create(kName)->getName(), "first");

    // An unknown name registers nothing.
    EXPECT_FALSE(SceneRegistry::replaceFactory(kOther, [](const std::string&) { return named("x"); }));
    // A failed replacement must not leave an entry behind.
    EXPECT_FALSE(SceneRegistry::contains(kOther));
}

} // namespace
} // namespace engine
