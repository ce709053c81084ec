#include "hosts/desktop/DesktopHost.h"

#include "engine/base/SceneRegistry.h"
#include "hosts/desktop/CommandLine.h"

#include <cstdio>

int DesktopHost::main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return run(arguments);
}

int DesktopHost::run(const std::vector<std::string>& arguments) {
    auto parsed = CommandLine::parse(arguments);
    if (!parsed.ok()) {
        std::fprintf(stderr, "orvanta: %s\n", parsed.error.c_str());
        return kExitUsage;
    }
    if (parsed.options.help) {
        std::fputs(CommandLine::usage(engine::SceneRegistry::names()).c_str(), stdout);
        return kExitOk;
    }
    std::fprintf(stderr, "orvanta: the game loop is not built yet\n");
    return kExitFailure;
}
