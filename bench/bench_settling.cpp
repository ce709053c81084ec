// Fast settling, as a player sees it: the time from a shot's release to the first drawn frame at which the
// ball takes a new press, over the first shot of recorded winning lines on twelve levels (median and
// longest), the wait from the last marble out to the level's end over the same lines, and the time a
// three-shot level takes from its start to the tally, each with fast settling on
// and off in the same run. The player is played as a host does it: the game is stepped by whole 1/60 s steps,
// grouped into drawn frames as the game asks (engine::StepPacer), and the player presses as soon as the
// ball takes a press (once no marble moves, as the lines were recorded) and holds each drag for the recorded
// frames (gameplay/PacedPlay). Times are drawn frames at 60 a second.
// The run also checks that both ways end in the same world, score and launches.
// Run: build/bench/bench_settling
#include "data/SettingsKeys.h"
#include "engine/base/Director.h"
#include "engine/platform/UserDefault.h"
#include "gameplay/GameplayLayer.h"
#include "gameplay/LevelReplay.h"
#include "gameplay/PacedPlay.h"
#include "gameplay/WinningShots.h"
#include "gameplay/elements/Tirito.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kLevels = 12;

struct Result {
    bool ok = false;
    // The first shot moved a marble.
    bool hit = false;
    // Drawn frames from the first release to the first frame the ball takes a press again.
    int firstShot = 0;
    // Drawn frames from the level's start to the tally (all shots played).
    int toTally = 0;
    // Drawn frames from the frame the last marble went out to the level's end (the ball off to the sun).
    int lastOutToEnd = 0;
    int steps = 0;
    std::uint64_t hash = 0;
    int score = 0;
};

Result play(const SolvedLevel& level, const std::vector<PlayFieldDriver::Shot>& shots, bool fast) {
    Result result;
    LevelReplay replay;
    replay.begin(level.galaxy, level.level, level.difficulty);
    engine::UserDefault::getInstance()->setBoolForKey(SettingsKeys::kAsentamientoRapido, fast);
    GameplayLayer* layer = replay.layer();
    PacedPlay player(layer);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        if (!player.until([&] { return player.settled(); }) || !player.shoot(shots[i])) {
            return result;
        }
        if (i == 0) {
            const int released = player.drawn();
            if (shots.size() > 1 && !player.until([&] { return player.takesPress(); })) {
                return result;
            }
            result.firstShot = player.drawn() - released;
            result.hit = player.hit();
        }
    }
    if (!player.until([&] { return layer->getJuegoTerminado(); })) {
        return result;
    }
    const int lastOut = player.drawn();
    if (!player.until([&] { return layer->getTirito()->getEstado() == Tirito::estadoHaciaSol; })) {
        return result;
    }
    result.lastOutToEnd = player.drawn() - lastOut;
    if (!player.until([&] { return player.overlay() == GameplayLayer::overlayFinish; })) {
        return result;
    }
    result.ok = true;
    result.toTally = player.drawn();
    result.steps = player.steps();
    result.hash = layer->hashMundo();
    result.score = layer->getScore() + layer->getScoreLaunches();
    return result;
}

double seconds(int frames) {
    return frames / 60.0;
}

double median(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace

int main() {
    std::string error;
    if (!LevelReplay::prepareEngine(ORVANTA_ASSET_DIR, error)) {
        std::fprintf(stderr, "bench_settling: %s\n", error.c_str());
        return 1;
    }
    std::vector<SolvedLevel> record;
    if (!WinningShots::read(ORVANTA_SOURCE_DIR "/tests/gameplay/winning-shots.tsv", record, error)) {
        std::fprintf(stderr, "bench_settling: %s\n", error.c_str());
        return 1;
    }
    // Easy levels spread over the galaxies whose recorded line takes more than one shot (a first shot that
    // wins is never followed by a press); the first three-shot line among them times a whole level.
    struct Pick {
        const SolvedLevel* level;
        const SolvedLevel::Win* win;
    };
    std::vector<Pick> picks;
    std::vector<Pick> spare;
    for (const SolvedLevel& level : record) {
        if (level.difficulty != 0) {
            continue;
        }
        for (const SolvedLevel::Win& win : level.wins) {
            if (win.shots.size() > 1) {
                (level.level % 3 == 0 ? picks : spare).push_back({&level, &win});
                break;
            }
        }
    }
    picks.insert(picks.end(), spare.begin(), spare.end());

    std::printf("fast settling, %d levels at easy: first shot that hits, release to the next press taken\n",
                kLevels);
    std::printf("level    on (s)  off (s)   steps same  world same\n");
    std::vector<int> on, off, endOn, endOff;
    const Pick* three = nullptr;
    bool same = true;
    for (const Pick& pick : picks) {
        if (static_cast<int>(on.size()) == kLevels) {
            break;
        }
        Result fast = play(*pick.level, pick.win->shots, true);
        Result slow = play(*pick.level, pick.win->shots, false);
        if (!fast.ok || !slow.ok) {
            std::fprintf(stderr, "bench_settling: level %d:%d did not play out\n", pick.level->galaxy,
                         pick.level->level);
            return 1;
        }
        if (!slow.hit) {
            continue;
        }
        const bool sameRun = fast.steps == slow.steps && fast.hash == slow.hash && fast.score == slow.score;
        same = same && sameRun;
        on.push_back(fast.firstShot);
        off.push_back(slow.firstShot);
        endOn.push_back(fast.lastOutToEnd);
        endOff.push_back(slow.lastOutToEnd);
        std::printf("%d:%-2d    %6.2f   %6.2f   %-10s  %s\n", pick.level->galaxy, pick.level->level,
                    seconds(fast.firstShot), seconds(slow.firstShot), fast.steps == slow.steps ? "yes" : "NO",
                    sameRun ? "yes" : "NO");
        if (!three && pick.win->shots.size() == 3) {
            three = &pick;
        }
    }
    if (on.empty()) {
        std::fprintf(stderr, "bench_settling: no recorded line to play\n");
        return 1;
    }
    std::printf("median   %6.2f   %6.2f   (goal: on at most 3.0 s)\n", seconds(median(on)),
                seconds(median(off)));
    std::printf("longest  %6.2f   %6.2f\n", seconds(*std::max_element(on.begin(), on.end())),
                seconds(*std::max_element(off.begin(), off.end())));
    std::printf(
        "last marble out to the level's end, median %.2f s on, %.2f s off; longest %.2f s on, %.2f s off\n",
        seconds(median(endOn)), seconds(median(endOff)),
        seconds(*std::max_element(endOn.begin(), endOn.end())),
        seconds(*std::max_element(endOff.begin(), endOff.end())));
    if (three) {
        Result fast = play(*three->level, three->win->shots, true);
        Result slow = play(*three->level, three->win->shots, false);
        std::printf(
            "three-shot level %d:%d, start to tally: on %.2f s, off %.2f s, ratio %.2f (goal: at most "
            "0.6)\n",
            three->level->galaxy, three->level->level, seconds(fast.toTally), seconds(slow.toTally),
            slow.toTally ? static_cast<double>(fast.toTally) / slow.toTally : 0.0);
        same = same && fast.hash == slow.hash && fast.score == slow.score;
    }
    std::printf("same steps, world and score both ways: %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}
