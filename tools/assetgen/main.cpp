// The asset generator's entry: parses the command line, builds the registry and runs it.
#include "AssetRegistry.h"
#include "CommandLine.h"
#include "Generator.h"
#include "art/IconArt.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// The desktop's name for the program: its .desktop file, icon and AppStream component share it.
constexpr const char* kIconName = "com.kestrova.orvanta";

// The processors this process may run on (taskset, a container's CPU set), not every one online: each
// job holds a whole sheet in memory, so extra threads only cost memory.
int usableCpus() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        return std::max(1, CPU_COUNT(&set));
    }
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace

int main(int argc, char** argv) {
    using namespace assetgen;
    CommandLine cl;
    if (std::string error = CommandLine::parse(argc, argv, cl); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (cl.help) {
        std::printf("%s\n", CommandLine::usage().c_str());
        return 0;
    }
    if (!cl.icons.empty()) {
        if (std::string error = IconArt::writeTheme(cl.icons, kIconName); !error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    const AssetRegistry registry = AssetRegistry::build();
    Generator::Options options;
    options.out = cl.out;
    options.jobs = cl.jobs > 0 ? cl.jobs : usableCpus();
    options.only = cl.only;
    options.contactSheets = cl.contactSheets;

    const auto start = std::chrono::steady_clock::now();
    const Generator::Report report = Generator(registry, options).run();
    if (!report.error.empty()) {
        std::fprintf(stderr, "%s\n", report.error.c_str());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %zu files, %.1f MB in %.1f s with %d threads\n", report.files,
                report.bytes / (1024.0 * 1024.0), seconds, options.jobs);
    return 0;
}
