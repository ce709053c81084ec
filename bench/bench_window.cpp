// What a window costs while it shows the game: the game in a window under its own Xvfb, on the menu and in
// level 4-18, beside raw_window, a bare SDL program showing a full-window picture of the game at 60 frames
// in a window of the same size on the same renderer, the two taking turns. Each run is let start for a
// few seconds, then its CPU time (all threads, from /proc) is read over --seconds of real time; the game
// also says how many frames it stepped and drew. Prints the CPU share of both, their ratio (min, median,
// max over the turns) and the game's frames a second. --game PROGRAM measures another build of the game.
// Needs Xvfb; exits non-zero when a run fails.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Keeps start-up work out of the CPU share, since the first reading of the CPU time is taken only
// after this pause. The frame rates do include it, as they are averaged over the run's whole life.
constexpr double kWarmUpSeconds = 3.0;
constexpr double kDefaultSeconds = 20.0;
constexpr int kDefaultRounds = 3;
const char* const kPicture = ORVANTA_ASSET_DIR "/ipad/Fondos/Universo4.png";

// `ok` is set only at the end of a measurement, so a run that returns early counts as failed
// whatever its other fields hold. `stepped` stays 0 for the raw program, which reports one count
// only.
struct Run {
    bool ok = false;
    double cpu = 0.0; // share of one core
    double drawn = 0.0; // frames a second, over the whole run
    double stepped = 0.0;
};

// One screen on one renderer. Each finished turn adds one value to every vector, so equal indexes
// belong to the same turn and `ratio` compares two runs made back to back.
struct Pair {
    std::string title;
    std::string renderer;
    std::string start;
    std::vector<double> rawCpu, gameCpu, ratio, drawn, stepped;
};

// CPU time the process has used so far, in seconds despite the name: user and system time
// together. Gives -1 when the stat line cannot be read, as when the process is gone.
double ticksOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // Fields after the command's closing parenthesis: state is field 3, utime 14 and stime 15.
    const size_t close = line.rfind(')');
    // The search runs from the end because the command name may itself hold spaces or parentheses,
    // which would shift a plain count of fields. An empty line ends here too.
    if (close == std::string::npos) {
        return -1.0;
    }
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    double utime = 0.0, stime = 0.0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) {
            utime = std::atof(field.c_str());
        } else if (i == 15) {
            stime = std::atof(field.c_str());
        }
    }
    // The kernel counts in clock ticks: at 100 a second, a utime of 250 and a stime of 50 give 3.0
    // s.
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Takes its own copy of the arguments, because execv wants writable pointers ended by a null and
// these must stay valid until the child has called it. Returns the child's pid, or -1 when the
// fork fails; a program that cannot be executed shows only as a child exiting with 127.
pid_t spawn(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& a : arguments) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child == 0) {
        // Only stdout is silenced; stderr stays open so the message of a failed exec is still
        // seen.
        freopen("/dev/null", "w", stdout);
        execv(argv[0], argv.data());
        std::perror(argv[0]);
        // Not exit(), which would run the parent's exit handlers and flush its copied output
        // buffers a second time.
        _exit(127);
    }
    return child;
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void pause(double s) {
    std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

// A plain text search, not a JSON parser: the first quoted key wins and the number after the next
// colon is read, so `"framesDrawn": 1200` gives 1200. A missing key gives -1 and a value that is
// no number gives 0; the caller rejects both.
long numberAfter(const std::string& text, const std::string& key) {
    const size_t at = text.find("\"" + key + "\"");
    if (at == std::string::npos) {
        return -1;
    }
    const size_t colon = text.find(':', at);
    return colon == std::string::npos ? -1 : std::atol(text.c_str() + colon + 1);
}

// Starts a program, measures its CPU over `measure` seconds once it had time to start, then stops it.
Run measureOne(std::vector<std::string> arguments, double measure, const std::string& countFile, bool game) {
    Run run;
    // Both programs of a turn write to this same path, so a count left by the previous run must
    // not be taken for this one's.
    fs::remove(countFile);
    const auto start = Clock::now();
    const pid_t child = spawn(std::move(arguments));
    if (child <= 0) {
        return run;
    }
    pause(kWarmUpSeconds);
    const double before = ticksOf(child);
    const auto from = Clock::now();
    pause(measure);
    const double after = ticksOf(child);
    // The time really passed, as a sleep may last longer than asked.
    const double spent = seconds(Clock::now() - from);
    // The program has to catch SIGTERM and exit by itself: one killed by the signal fails the
    // WIFEXITED test below. The count file is read only after the wait, when the program has
    // finished with it.
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    // The frame counts cover the whole run, so they are divided by the whole run's time: 1380
    // frames in 23 s are 60 a second.
    const double lifetime = seconds(Clock::now() - start);
    if (before < 0.0 || after < 0.0 || !WIFEXITED(status)) {
        std::fprintf(stderr, "bench_window: %s did not run to the end (status %d)\n", arguments[0].c_str(),
                     status);
        return run;
    }
    std::ifstream in(countFile);
    std::stringstream text;
    text << in.rdbuf();
    if (game) {
        const long drawn = numberAfter(text.str(), "framesDrawn");
        const long stepped = numberAfter(text.str(), "framesStepped");
        if (drawn <= 0 || stepped <= 0) {
            std::fprintf(stderr, "bench_window: the game's report %s says no frames\n", countFile.c_str());
            return run;
        }
        run.drawn = static_cast<double>(drawn) / lifetime;
        run.stepped = static_cast<double>(stepped) / lifetime;
    } else {
        const long frames = std::atol(text.str().c_str());
        if (frames <= 0) {
            std::fprintf(stderr, "bench_window: raw_window presented no frames\n");
            return run;
        }
        run.drawn = static_cast<double>(frames) / lifetime;
    }
    // 5 s of CPU time spent over 20 s gives 0.25 of a core; several busy threads can take it above
    // 1.
    run.cpu = (after - before) / spent;
    run.ok = true;
    return run;
}

struct Stats {
    double min, median, max;
};

// Needs at least one value. With an even count the median is the upper of the middle two: index 2
// of 4.
Stats statsOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

// The display number comes from the pid, from 40 to 239, so that benchmarks run at the same time
// seldom collide: pid 1234 gives :74. The server is ready once its socket exists, which is awaited
// for about 5 s; the caller then has to stop and reap it.
pid_t startXvfb(std::string& display) {
    const int number = 40 + static_cast<int>(getpid() % 200);
    display = ":" + std::to_string(number);
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    pid_t server = spawn({"/usr/bin/Xvfb", display, "-screen", "0", "1600x1200x24", "-nolisten", "tcp"});
    for (int i = 0; i < 100 && !fs::exists(socket); ++i) {
        pause(0.05);
    }
    if (!fs::exists(socket)) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        return -1;
    }
    return server;
}

} // namespace

int main(int argc, char** argv) {
    double measure = kDefaultSeconds;
    int rounds = kDefaultRounds;
    std::string size = "576x768";
    std::vector<std::string> renderers = {"software", "gl"};
    std::string program = ORVANTA_PROGRAM;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            measure = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            // At least one round, so that the statistics have a value to work on; text that is no
            // number becomes 1 as well.
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            size = argv[++i];
        } else if (std::strcmp(argv[i], "--renderer") == 0 && i + 1 < argc) {
            renderers = {argv[++i]};
        } else if (std::strcmp(argv[i], "--game") == 0 && i + 1 < argc) {
            program = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: %s [--seconds S] [--rounds N] [--size WxH] [--renderer software|gl] [--game "
                         "PROGRAM]\n",
                         argv[0]);
            return 2;
        }
    }
    if (!fs::exists("/usr/bin/Xvfb") || !fs::exists(kPicture)) {
        std::fprintf(stderr, "bench_window: needs /usr/bin/Xvfb and %s\n", kPicture);
        return 1;
    }
    std::string display;
    const pid_t server = startXvfb(display);
    if (server < 0) {
        std::fprintf(stderr, "bench_window: Xvfb did not start\n");
        return 1;
    }
    // Set in this process, so every program spawned from here on inherits them: the window opens
    // on the private display and no sound device is needed.
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path scratch = fs::temp_directory_path() / ("bench_window." + std::to_string(getpid()));
    fs::create_directories(scratch);

    std::vector<Pair> pairs;
    for (const std::string& renderer : renderers) {
        pairs.push_back({"menu", renderer, "menu", {}, {}, {}, {}, {}});
        // The start argument counts from 0 where the title counts from 1: 3:17 is level 4-18.
        pairs.push_back({"level 4-18", renderer, "level:3:17:0", {}, {}, {}, {}, {}});
    }
    bool failed = false;
    for (int round = 0; round < rounds && !failed; ++round) {
        for (Pair& pair : pairs) {
            const std::string count = (scratch / "count").string();
            const std::string data = (scratch / ("data" + std::to_string(round))).string();
            // The folder is named by round only and shared by every pair in it, so it is emptied
            // here; otherwise the game would start on what the pair before had saved.
            fs::remove_all(data);
            std::vector<std::string> raw = {
                ORVANTA_RAW_WINDOW, "--renderer", pair.renderer, "--size", size, "--out", count, kPicture};
            std::vector<std::string> game = {
                ORVANTA_PROGRAM, "--renderer", pair.renderer, "--size",   size, "--start",
                pair.start,      "--data-dir", data,          "--report", count};
            // Turns alternate which goes first, so a drift of the machine falls on both alike.
            Run a, b;
            if (round % 2 == 0) {
                a = measureOne(raw, measure, count, false);
                b = measureOne(game, measure, count, true);
            } else {
                b = measureOne(game, measure, count, true);
                a = measureOne(raw, measure, count, false);
            }
            // Leaves the loops rather than returning, so the server is still stopped and the
            // scratch folder removed below.
            if (!a.ok || !b.ok) {
                failed = true;
                break;
            }
            pair.rawCpu.push_back(a.cpu * 100.0);
            pair.gameCpu.push_back(b.cpu * 100.0);
            // The lower bound avoids a division by zero when the raw program used less than one
            // clock tick.
            pair.ratio.push_back(b.cpu / std::max(a.cpu, 1e-6));
            pair.drawn.push_back(b.drawn);
            pair.stepped.push_back(b.stepped);
        }
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    fs::remove_all(scratch);
    if (failed) {
        return 1;
    }
    std::printf(
        "a window %s under Xvfb, CPU over %.0f s after %.0f s of start, %d turns (min / median / max)\n",
        size.c_str(), measure, kWarmUpSeconds, rounds);
    std::printf("%-22s %-22s %-22s %-20s %s\n", "case", "raw SDL cpu %", "game cpu %", "game/raw (goal<=1.5)",
                "game drawn/stepped per s");
    for (const Pair& pair : pairs) {
        const Stats raw = statsOf(pair.rawCpu), game = statsOf(pair.gameCpu), ratio = statsOf(pair.ratio);
        const Stats drawn = statsOf(pair.drawn), stepped = statsOf(pair.stepped);
        const std::string title = pair.title + " (" + pair.renderer + ")";
        // The ratio shown is the median of the turns' own ratios, so it need not equal the game's
        // median divided by the raw one's.
        std::printf(
            "%-22s %5.1f %5.1f %5.1f      %5.1f %5.1f %5.1f      %4.2f %4.2f %4.2f       %5.1f / %5.1f\n",
            title.c_str(), raw.min, raw.median, raw.max, game.min, game.median, game.max, ratio.min,
            ratio.median, ratio.max, drawn.median, stepped.median);
    }
    return 0;
}
