// Start-up as a player waits for it, timed from outside: each case forks and execs a program and stops the
// watch when the program says on stdout that it got there (the host writes its marks when
// ORVANTA_START_MARKS is set; see DesktopHost). The game is set against raw_one_png, a bare SDL program
// that shows some of the game's pictures, started the same way, the cases taking turns within one run.
// A level's first frame and the menu are set against their decode floor: raw_one_png decoding exactly the
// PNGs the game had decoded by that first frame (the host lists them after its mark; a first run of each
// finds them), on as many workers as the game's texture cache uses.
// Cases: exec to the first frame (the splash, a level) on the software and the default renderer, and of
// every other screen a player can be started on, on the software renderer; exec to an interactive menu
// (--start menu, and the whole road from the splash on a returning player's store). A level run's peak
// resident size comes from wait4. Run under `taskset -c 0,1` for two cores. `--compare PROGRAM` runs every
// case of the game a second time with another build of it (say, one of an earlier commit) in the same
// turns, so the two are measured side by side.
#include "data/SettingsKeys.h"
#include "engine/platform/UserDefault.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultRuns = 7;
// The raw side decodes the game's full-screen background (a 1024 x 1024 atlas) for the screens that show
// it; the splash is set against the one smaller sheet its first frame shows (its logo, bar and a
// quarter-size copy of that background), the same picture.
const char* const kPicture = ORVANTA_ASSET_DIR "/ipad/Fondos/Universo1.png";
const char* const kSplashPicture = ORVANTA_ASSET_DIR "/ipad/SplashScene/Splash.png";

struct Outcome {
    bool ok = false;
    double seconds = 0.0;
    double peakMb = 0.0;
    // Frames the game ran to get there, when it says.
    int frames = 0;
    // The rest of the marked line.
    std::string line;
};

struct Case {
    std::string title;
    std::vector<std::string> arguments;
    // The line that stops the watch; the program is then stopped unless `runToEnd`.
    std::string mark;
    std::string readyScreen;
    // Empty: a fresh data folder for every run.
    std::string dataDir;
    bool runToEnd = false;
    // Index of the raw case it is compared with; -1 for none.
    int baseline = -1;
    // Index of the same case run with the compared build (--compare); -1 for none.
    int twin = -1;
    std::vector<double> seconds;
    double peakMb = 0.0;
    int frames = 0;
};

Outcome runOnce(const Case& c, const std::string& dataDir) {
    Outcome outcome;
    int out[2];
    if (pipe(out) != 0) {
        return outcome;
    }
    std::vector<std::string> arguments = c.arguments;
    if (!dataDir.empty()) {
        arguments.push_back("--data-dir");
        arguments.push_back(dataDir);
    }
    std::vector<char*> argv;
    for (std::string& a : arguments) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        setenv("ORVANTA_START_MARKS", c.readyScreen.c_str(), 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    if (child < 0) {
        close(out[0]);
        return outcome;
    }
    std::string seen;
    char buffer[256];
    bool marked = false;
    for (;;) {
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        seen.append(buffer, static_cast<size_t>(n));
        const size_t at = seen.find(c.mark);
        if (!marked && at != std::string::npos && seen.find('\n', at) != std::string::npos) {
            const size_t after = seen.find(" after ", at);
            if (after != std::string::npos && after < seen.find('\n', at)) {
                outcome.frames = std::atoi(seen.c_str() + after + 7);
            }
            marked = true;
            const size_t end = seen.find('\n', at);
            outcome.line = seen.substr(at + c.mark.size(), end - at - c.mark.size());
            outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!c.runToEnd) {
                kill(child, SIGKILL);
            }
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    outcome.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    outcome.ok = marked && (!c.runToEnd || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
    return outcome;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The PNGs a start of the game had decoded by its first frame, from the line its host writes after the
// mark; empty, with a line saying why, when the game does not get there or lists a file that is not there.
std::vector<std::string> picturesAtFirstFrame(Case c, const std::string& dataDir) {
    c.mark = "orvanta: pictures at first frame";
    c.readyScreen.clear();
    c.runToEnd = false;
    Outcome o = runOnce(c, dataDir);
    std::vector<std::string> pictures;
    size_t from = 0;
    while (o.ok && from < o.line.size()) {
        size_t tab = o.line.find('\t', from);
        if (tab == std::string::npos) {
            tab = o.line.size();
        }
        if (tab > from) {
            pictures.push_back(o.line.substr(from, tab - from));
        }
        from = tab + 1;
    }
    if (!o.ok || pictures.empty()) {
        std::fprintf(stderr, "bench_startup: '%s' listed no pictures at its first frame\n", c.title.c_str());
        return {};
    }
    for (const std::string& picture : pictures) {
        if (access(picture.c_str(), R_OK) != 0) {
            std::fprintf(stderr, "bench_startup: '%s' decoded %s, which cannot be read\n", c.title.c_str(),
                         picture.empty() ? "a picture with no file" : picture.c_str());
            return {};
        }
    }
    return pictures;
}

std::string returningPlayerStore(const std::string& root) {
    std::string dir = root + "/returning";
    engine::UserDefault store;
    if (!store.open(dir)) {
        return "";
    }
    store.setBoolForKey(SettingsKeys::kIsPlayed, true);
    store.setFloatForKey(SettingsKeys::kMusicVolume, 1.0f);
    store.setFloatForKey(SettingsKeys::kSoundVolume, 1.0f);
    store.flush();
    return dir;
}

} // namespace

int main(int argc, char** argv) {
    int runs = kDefaultRuns;
    std::string other;
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 < argc && std::strcmp(argv[i], "--runs") == 0) {
            runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (i + 1 < argc && std::strcmp(argv[i], "--compare") == 0) {
            other = argv[i + 1];
        } else {
            std::fprintf(stderr, "usage: %s [--runs N] [--compare PROGRAM]\n", argv[0]);
            return 2;
        }
    }
    if (!other.empty() && access(other.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "bench_startup: %s is not a program\n", other.c_str());
        return 2;
    }
    char pattern[] = "/tmp/bench_startup.XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("bench_startup");
        return 1;
    }
    const std::string root = pattern;
    const std::string returning = returningPlayerStore(root);
    if (returning.empty()) {
        std::fprintf(stderr, "bench_startup: cannot write a returning player's store in %s\n", root.c_str());
        return 1;
    }

    for (const char* picture : {kPicture, kSplashPicture}) {
        if (access(picture, R_OK) != 0) {
            std::fprintf(stderr, "bench_startup: missing asset %s\n", picture);
            return 1;
        }
    }
    const std::string game = ORVANTA_PROGRAM;
    const std::string raw = ORVANTA_RAW_PROGRAM;
    const std::vector<std::string> headless = {game, "--headless", "--assets", ORVANTA_ASSET_DIR, "--frames"};
    auto orvanta = [&](const std::string& frames, std::vector<std::string> more) {
        std::vector<std::string> a = headless;
        a.push_back(frames);
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    auto make = [](std::string title, std::vector<std::string> arguments, std::string mark,
                   std::string readyScreen = "", std::string dataDir = "", bool runToEnd = false,
                   int baseline = -1) {
        Case c;
        c.title = std::move(title);
        c.arguments = std::move(arguments);
        c.mark = std::move(mark);
        c.readyScreen = std::move(readyScreen);
        c.dataDir = std::move(dataDir);
        c.runToEnd = runToEnd;
        c.baseline = baseline;
        return c;
    };
    // The decode floors, found by a run of each: the level's first frame and the menu's.
    Case levelFirst =
        make("first frame, level 0:0:0, software",
             orvanta("1", {"--renderer", "software", "--start", "level:0:0:0"}), "orvanta: first frame");
    Case menuFirst =
        make("first frame, menu, software", orvanta("1", {"--renderer", "software", "--start", "menu"}),
             "orvanta: first frame");
    const std::vector<std::string> levelPictures = picturesAtFirstFrame(levelFirst, root + "/find_level");
    const std::vector<std::string> menuPictures = picturesAtFirstFrame(menuFirst, root + "/find_menu");
    if (levelPictures.empty() || menuPictures.empty()) {
        std::filesystem::remove_all(root);
        return 1;
    }
    auto raws = [&](const std::vector<std::string>& pictures) {
        std::vector<std::string> a = {raw, "--renderer", "software"};
        a.insert(a.end(), pictures.begin(), pictures.end());
        return a;
    };
    constexpr int kLevelFloor = 4;
    constexpr int kMenuFloor = 5;
    std::vector<Case> cases = {
        make("raw SDL one PNG, software", {raw, "--renderer", "software", kPicture}, "raw: first frame", ""),
        make("raw SDL one PNG, default renderer", {raw, kPicture}, "raw: first frame", ""),
        make("raw SDL the splash's PNG, software", {raw, "--renderer", "software", kSplashPicture},
             "raw: first frame", ""),
        make("raw SDL the splash's PNG, default renderer", {raw, kSplashPicture}, "raw: first frame", ""),
        make("raw SDL the level's first-frame PNGs (its decode floor), software", raws(levelPictures),
             "raw: first frame", ""),
        make("raw SDL the menu's first-frame PNGs (its decode floor), software", raws(menuPictures),
             "raw: first frame", ""),
        make("first frame, splash, software", orvanta("1", {"--renderer", "software", "--start", "splash"}),
             "orvanta: first frame", "", "", false, 2),
        make("first frame, splash, default renderer", orvanta("1", {"--start", "splash"}),
             "orvanta: first frame", "", "", false, 3),
        make("first frame, level 0:0:0, software",
             orvanta("1", {"--renderer", "software", "--start", "level:0:0:0"}), "orvanta: first frame", "",
             "", false, kLevelFloor),
        make("interactive menu, --start menu, software",
             orvanta("600", {"--renderer", "software", "--start", "menu"}), "orvanta: ready MenuScene",
             "MenuScene", "", false, kMenuFloor),
        make("interactive menu from the splash, returning player, software",
             orvanta("3000", {"--renderer", "software", "--start", "splash"}), "orvanta: ready MenuScene",
             "MenuScene", returning, false, 0),
        make("level run of 300 frames, software (peak RSS)",
             orvanta("300", {"--renderer", "software", "--start", "level:0:0:0"}), "orvanta: first frame", "",
             "", true, -1),
    };
    for (const char* screen :
         {"notice", "intro", "transition", "galaxies", "levels:0", "options", "credits", "shop"}) {
        cases.push_back(make(std::string("first frame, ") + screen + ", software",
                             orvanta("1", {"--renderer", "software", "--start", screen}),
                             "orvanta: first frame", "", "", false, 0));
    }
    cases.push_back(make(menuFirst.title, menuFirst.arguments, menuFirst.mark, "", "", false, kMenuFloor));
    if (!other.empty()) {
        // The other build's own decode floors when it lists its pictures (a build older than that list
        // is set against this build's floors, and says so).
        int otherLevelFloor = kLevelFloor;
        int otherMenuFloor = kMenuFloor;
        Case otherLevel = levelFirst;
        Case otherMenu = menuFirst;
        otherLevel.arguments.front() = other;
        otherMenu.arguments.front() = other;
        const std::vector<std::string> otherLevelPictures =
            picturesAtFirstFrame(otherLevel, root + "/find_l2");
        const std::vector<std::string> otherMenuPictures = picturesAtFirstFrame(otherMenu, root + "/find_m2");
        if (!otherLevelPictures.empty() && !otherMenuPictures.empty()) {
            // Raw cases come first, before every case that points at one.
            otherLevelFloor = kMenuFloor + 1;
            otherMenuFloor = kMenuFloor + 2;
            cases.insert(cases.begin() + otherLevelFloor,
                         {make("raw SDL [compared]'s level first-frame PNGs, software",
                               raws(otherLevelPictures), "raw: first frame", ""),
                          make("raw SDL [compared]'s menu first-frame PNGs, software",
                               raws(otherMenuPictures), "raw: first frame", "")});
            for (Case& c : cases) {
                c.baseline += c.baseline > kMenuFloor ? 2 : 0;
            }
            std::printf("[compared]'s level first frame decodes %zu PNGs, its menu's %zu\n",
                        otherLevelPictures.size(), otherMenuPictures.size());
        } else {
            std::printf("[compared] lists no pictures: set against this build's decode floors\n");
        }
        // The same cases for the other build, right after each of this build's in every turn.
        std::vector<Case> both;
        for (const Case& c : cases) {
            both.push_back(c);
            if (c.arguments.front() == game) {
                Case copy = c;
                copy.arguments.front() = other;
                copy.title += " [compared]";
                if (copy.baseline == kLevelFloor) {
                    copy.baseline = otherLevelFloor;
                } else if (copy.baseline == kMenuFloor) {
                    copy.baseline = otherMenuFloor;
                }
                both.back().twin = static_cast<int>(both.size());
                both.push_back(std::move(copy));
            }
        }
        cases = std::move(both);
        // Baselines are raw cases, which come first and are not copied.
    }

    for (int r = 0; r < runs; ++r) {
        for (Case& c : cases) {
            std::string dataDir = c.dataDir;
            if (dataDir.empty() && c.arguments.front() != raw) {
                dataDir = root + "/fresh" + std::to_string(r) + "_" + std::to_string(&c - cases.data());
            }
            Outcome o = runOnce(c, dataDir);
            if (!o.ok) {
                std::fprintf(stderr, "bench_startup: '%s' did not get there\n", c.title.c_str());
                std::filesystem::remove_all(root);
                return 1;
            }
            c.seconds.push_back(o.seconds);
            c.peakMb = std::max(c.peakMb, o.peakMb);
            c.frames = o.frames;
        }
    }

    cpu_set_t usable;
    CPU_ZERO(&usable);
    sched_getaffinity(0, sizeof usable, &usable);
    std::printf("start-up, min / median / max of %d runs taking turns, %d CPUs usable\n", runs,
                CPU_COUNT(&usable));
    std::printf("level 0:0:0's first frame decodes %zu PNGs, the menu's %zu\n", levelPictures.size(),
                menuPictures.size());
    if (!other.empty()) {
        std::printf("[compared]: the same case with %s\n", other.c_str());
    }
    for (const Case& c : cases) {
        const double m = median(c.seconds);
        const auto [low, high] = std::minmax_element(c.seconds.begin(), c.seconds.end());
        std::printf("%-70s %6.1f / %6.1f / %6.1f ms  peak %6.1f MB", c.title.c_str(), *low * 1000.0,
                    m * 1000.0, *high * 1000.0, c.peakMb);
        if (c.baseline >= 0) {
            std::printf("  %5.2fx raw", m / median(cases[static_cast<size_t>(c.baseline)].seconds));
        }
        if (c.twin >= 0) {
            std::printf("  %5.2fx [compared]", m / median(cases[static_cast<size_t>(c.twin)].seconds));
        }
        if (c.frames > 0) {
            std::printf("  (%d frames, %.2f s of game time)", c.frames, c.frames / 60.0);
        }
        std::printf("\n");
    }
    std::filesystem::remove_all(root);
    return 0;
}
