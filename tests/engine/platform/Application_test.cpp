/*
 * Checks that a live Application object is reachable as the global instance, that run() calls the
 * launch hook and passes on its result, and that the instance is null again once the object is
 * destroyed.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Records the lifecycle hooks in the order they arrive and answers the launch with a result fixed
// at construction.
class RecordingApp : public engine::Application {
public:
    explicit RecordingApp(bool launchResult) : m_launchResult(launchResult) {}

    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        return m_launchResult;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }

    std::vector<std::string> calls;

private:
    bool m_launchResult;
};

TEST(Application, TheLiveApplicationIsTheInstanceAndRunLaunchesIt) {
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    {
        RecordingApp app(true);
        EXPECT_EQ(engine::Application::getInstance(), &app);
        EXPECT_TRUE(app.run());
        engine::Application::getInstance()->applicationDidEnterBackground();
        engine::Application::getInstance()->applicationWillEnterForeground();
        EXPECT_EQ(app.calls, (std::vector<std::string>{"launch", "background", "foreground"}));
    }
    EXPECT_EQ(engine::Application::getInstance(), nullptr);

    // Built after the first app has left its scope, so the two never exist together. A launch that
    // returns false must make run() return false as well.
    RecordingApp failing(false);
    EXPECT_FALSE(failing.run());
}

} // namespace
