/*
 * Keeps a process-wide list of named screen factories and opens screens from it. Static Entry
 * objects feed the list through add(), and create() later looks a name up and runs its factory.
 * Names stay unique because add() overwrites an existing one, so the lookups can stop at the first
 * match.
 */
#include "engine/base/SceneRegistry.h"

#include <algorithm>

namespace engine {

std::vector<SceneRegistry::Registration>& SceneRegistry::registrations() {
    // Built on first use, so an Entry in another source file can register during static
    // initialization, whatever order the files are initialized in.
    static std::vector<Registration> registrations;
    return registrations;
}

SceneRegistry::Entry::Entry(const std::string& name, Factory factory, const std::string& help) {
    SceneRegistry::add(name, std::move(factory), help);
}

void SceneRegistry::add(const std::string& name, Factory factory, const std::string& help) {
    auto& all = registrations();
    auto it = std::find_if(all.begin(), all.end(), [&](const Registration& r) { return r.name == name; });
    // A repeated name keeps its place in the list and takes the new factory and help.
    if (it != all.end()) {
        it->factory = std::move(factory);
        it->help = help;
        return;
    }
    all.push_back({name, std::move(factory), help});
}

bool SceneRegistry::contains(const std::string& name) {
    const auto& all = registrations();
    return std::any_of(all.begin(), all.end(), [&](const Registration& r) { return r.name == name; });
}

void SceneRegistry::remove(const std::string& name) {
    std::erase_if(registrations(), [&](const Registration& r) { return r.name == name; });
}

SceneRegistry::Factory SceneRegistry::replaceFactory(const std::string& name, Factory factory) {
    auto& all = registrations();
    auto it = std::find_if(all.begin(), all.end(), [&](const Registration& r) { return r.name == name; });
    if (it == all.end()) {
        return {};
    }
    // After the swap the parameter holds the old factory, which is handed back so that a caller
    // can restore it later.
    std::swap(it->factory, factory);
    return factory;
}

RefPtr<Scene> SceneRegistry::create(const std::string& nameAndArguments) {
    // Only the first colon splits: "level:0:3:1" gives "level" and "0:3:1". Without a colon,
    // substr() takes the whole text as the name and the arguments are empty, just as for "menu:".
    auto colon = nameAndArguments.find(':');
    std::string name = nameAndArguments.substr(0, colon);
    std::string arguments = colon == std::string::npos ? "" : nameAndArguments.substr(colon + 1);
    for (const auto& r : registrations()) {
        if (r.name == name) {
            return r.factory(arguments);
        }
    }
    return nullptr;
}

std::vector<std::pair<std::string, std::string>> SceneRegistry::names() {
    std::vector<std::pair<std::string, std::string>> result;
    for (const auto& r : registrations()) {
        result.emplace_back(r.name, r.help);
    }
    // Sorts the copied pairs, so the registrations keep their own order.
    std::sort(result.begin(), result.end());
    return result;
}

} // namespace engine
