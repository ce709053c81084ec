// The engine's application: the game derives from it, the host runs it and reports the lifecycle to it.
#pragma once

namespace engine {

class Application {
public:
    // The one live application; null before one is made.
    static Application* getInstance();

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Called once by run(): set up the director and run the first scene. The result is what run() returns.
    virtual bool applicationDidFinishLaunching() = 0;
    // The host went to the background: stop the frame loop, pause the music.
    virtual void applicationDidEnterBackground() = 0;
    // The host came back.
    virtual void applicationWillEnterForeground() = 0;

    // Launches the game. The host calls it once; the frame loop itself is the host's.
    bool run();
};

} // namespace engine
