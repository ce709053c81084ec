// Fast settling, as a player sees it: the time from a shot's release to the first drawn frame at which the
// ball takes a new press, over the first shot of recorded winning lines on twelve levels (median and
// longest), and the time a three-shot level takes from its start to the tally, each with fast settling on
// and off in the same run. The player is played as a host does it: the game is stepped by whole 1/60 s steps,
// grouped into drawn frames as the game asks (engine::StepPacer), and the player presses as soon as the
// ball takes a press (once no marble moves, as the lines were recorded) and holds each drag for the recorded
// frames. Times are drawn frames at 60 a second.
// The run also checks that both ways end in the same world, score and launches.
// Run: build/bench/bench_settling
#include "data/SettingsKeys.h"
#include "engine/base/Director.h"
#include "engine/base/StepPacer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/UserDefault.h"
#include "gameplay/GameplayLayer.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/LevelReplay.h"
#include "gameplay/WinningShots.h"
#include "gameplay/elements/BolitaAbstracta.h"
#include "gameplay/elements/Tirito.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr float kStep = 1.0f / 60.0f;
// Far beyond any shot's tail; a run that reaches it is reported as failed.
constexpr int kDrawnLimit = 7200;
constexpr int kLevels = 12;

// Plays one level as a host and a quick player would, counting drawn frames.
class Player {
public:
    Player(GameplayLayer* layer) : m_layer(layer) {}

    void frame() {
        engine::Director* director = engine::Director::getInstance();
        m_pacer.beginFrame(1, director->getStepRate());
        while (m_pacer.another(director->getStepRate())) {
            director->mainLoop(kStep);
            ++m_steps;
        }
        const auto& marbles = m_layer->getBolitas();
        m_hit = m_hit || std::any_of(marbles.begin(), marbles.end(), [](const auto& marble) {
                    return marble->getEstado() == BolitaAbstracta::estadoMoviendose;
                });
        ++m_drawn;
    }

    bool takesPress() const {
        const Tirito* ball = m_layer->getTirito();
        return ball->getEstado() == Tirito::estadoListo && ball->getSprite()->getOpacity() == 255 &&
               !m_layer->getJuegoTerminado() && overlay() == GameplayLayer::overlayHud;
    }

    // As the recorded lines were played: the ball ready and no marble moving, so every line replays.
    bool settled() const {
        const auto& marbles = m_layer->getBolitas();
        return takesPress() && std::none_of(marbles.begin(), marbles.end(), [](const auto& marble) {
                   return marble->getEstado() == BolitaAbstracta::estadoMoviendose;
               });
    }

    unsigned overlay() const {
        auto* scene = dynamic_cast<GameplayScene*>(m_layer->getParent());
        return scene ? scene->currentLayer() : GameplayLayer::overlayHud;
    }

    // Frames until `done`; false at the limit.
    template <typename Done> bool until(Done done) {
        for (int i = 0; i < kDrawnLimit; ++i) {
            if (done()) {
                return true;
            }
            frame();
        }
        return done();
    }

    // Presses on the ready ball, drags, holds and lets go; false when the ball does not fly.
    bool shoot(const PlayFieldDriver::Shot& shot, PlayFieldDriver& driver) {
        engine::TouchDispatcher& touches = engine::Director::getInstance()->getTouchDispatcher();
        const engine::Vec2 drag = toView(driver.dragPoint(shot));
        touches.touchBegan(toView(m_layer->getTirito()->getSprite()->getPosition()));
        touches.touchMoved(drag);
        for (int i = 0; i < std::max(shot.frames, 1); ++i) {
            frame();
        }
        touches.touchEnded(drag);
        return m_layer->getTirito()->getEstado() == Tirito::estadoVolando;
    }

    int drawn() const { return m_drawn; }
    // A marble has moved since the level began.
    bool hit() const { return m_hit; }
    int steps() const { return m_steps; }

private:
    engine::Vec2 toView(const engine::Vec2& p) const {
        return engine::Director::getInstance()->convertToUI(m_layer->convertToWorldSpace(p));
    }

    GameplayLayer* m_layer;
    engine::StepPacer m_pacer;
    int m_drawn = 0;
    int m_steps = 0;
    bool m_hit = false;
};

struct Result {
    bool ok = false;
    // The first shot moved a marble.
    bool hit = false;
    // Drawn frames from the first release to the first frame the ball takes a press again.
    int firstShot = 0;
    // Drawn frames from the level's start to the tally (all shots played).
    int toTally = 0;
    int steps = 0;
    std::uint64_t hash = 0;
    int score = 0;
};

Result play(const SolvedLevel& level, const std::vector<PlayFieldDriver::Shot>& shots, bool fast) {
    Result result;
    LevelReplay replay;
    PlayFieldDriver driver = replay.begin(level.galaxy, level.level, level.difficulty);
    engine::UserDefault::getInstance()->setBoolForKey(SettingsKeys::kAsentamientoRapido, fast);
    GameplayLayer* layer = replay.layer();
    Player player(layer);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        if (!player.until([&] { return player.settled(); }) || !player.shoot(shots[i], driver)) {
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
    std::vector<int> on, off;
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
