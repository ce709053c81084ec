// Screens that can be opened directly by name (the host's --start flag, tests, demos). Each screen
// registers itself with one static line: `static engine::SceneRegistry::Entry reg("menu", &MainMenu::scene);`
#pragma once

#include "engine/2d/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneRegistry {
public:
    // `arguments` is what followed the name after a colon ("0:3:1" for "level:0:3:1"); a factory returns
    // null when they do not make sense.
    using Factory = std::function<RefPtr<Scene>(const std::string& arguments)>;

    struct Entry {
        Entry(const std::string& name, Factory factory, const std::string& help = "");
    };

    static void add(const std::string& name, Factory factory, const std::string& help = "");
    static bool contains(const std::string& name);
    // Forgets a screen; for tests that register one of their own.
    static void remove(const std::string& name);
    // Puts `factory` in place of a registered screen's factory, keeping its help, and returns the one it
    // replaced; for tests that watch a screen open. Empty, and nothing changes, when the name is unknown.
    static Factory replaceFactory(const std::string& name, Factory factory);
    // Splits "name:args" and calls the factory; null if the name is unknown or the factory refused.
    static RefPtr<Scene> create(const std::string& nameAndArguments);
    // Registered names with their help texts, sorted by name.
    static std::vector<std::pair<std::string, std::string>> names();

private:
    struct Registration {
        std::string name;
        Factory factory;
        std::string help;
    };
    static std::vector<Registration>& registrations();
};

} // namespace engine
