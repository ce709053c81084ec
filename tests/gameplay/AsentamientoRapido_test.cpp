// Fast settling changes how many steps a drawn frame holds and nothing else: recorded winning lines played
// with it on and off take their presses on the same steps and end in the same world, score, sounds and
// store; a press during the hurry is taken as without it; the ball is handed back, and a pause shown, in
// real time.
#include "PlayField.h"
#include "RecordedWins.h"
#include "data/Balance.h"
#include "data/SettingsKeys.h"
#include "gameplay/AsentamientoRapido.h"
#include "gameplay/LevelReplay.h"
#include "gameplay/PacedPlay.h"
#include "gameplay/WinningShots.h"
#include "host/Json.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Steps the tally takes to count up and store everything after it opens.
constexpr int kTallySteps = 600;

struct Line {
    int g = 0, l = 0, d = 0;
    std::vector<PlayFieldDriver::Shot> shots;
};

// Lines of several shots (their tails are what hurries): the first easy one of each galaxy, one of three
// shots or more, and the first at normal, where the arrow sways and the hold matters.
std::vector<Line> lines() {
    std::vector<Line> picked;
    bool galaxies[4] = {};
    bool three = false, normal = false;
    for (const SolvedLevel& level : recordedWins()) {
        for (const SolvedLevel::Win& win : level.wins) {
            const bool useful =
                win.shots.size() > 1 && ((level.difficulty == 0 && !galaxies[level.galaxy]) ||
                                         (level.difficulty == 0 && !three && win.shots.size() >= 3) ||
                                         (level.difficulty == 1 && !normal));
            if (!useful) {
                continue;
            }
            galaxies[level.galaxy] = galaxies[level.galaxy] || level.difficulty == 0;
            three = three || (level.difficulty == 0 && win.shots.size() >= 3);
            normal = normal || level.difficulty == 1;
            picked.push_back({level.galaxy, level.level, level.difficulty, win.shots});
            break;
        }
    }
    return picked;
}

struct Played {
    bool won = false;
    std::vector<int> pressSteps;
    int tallyStep = 0;
    int drawn = 0;
    int steps = 0;
    int mostSteps = 0;
    std::uint64_t hash = 0;
    int score = 0;
    int launches = 0;
    float tiempo = 0.0f;
    std::vector<int> marbles;
    std::string sounds;
    std::string stored;
};

class AsentamientoRapidoTest : public PlayField {
protected:
    // What was heard, on which step of the level.
    static std::string sounds(unsigned start) {
        std::string text;
        for (const engine::AudioEvent& event : audio()->getLog()) {
            text += std::to_string(event.frame - start) + " " + engine::AudioEvent::kindName(event.kind) +
                    " " + event.name + "\n";
        }
        return text;
    }

    static std::string storedExceptTheSwitch() {
        engine::ValueMap values;
        for (const auto& [key, value] : store()->values()) {
            if (key != SettingsKeys::kAsentamientoRapido) {
                values[key] = value;
            }
        }
        return host::Json::write(engine::Value(values));
    }

    // Plays the line the way a quick player would, pressing as soon as the ball is ready and nothing moves,
    // until the tally has counted up.
    Played play(const Line& line, bool fast) {
        Played run;
        m_replay.begin(line.g, line.l, line.d);
        store()->setBoolForKey(SettingsKeys::kAsentamientoRapido, fast);
        audio()->clearLog();
        const unsigned start = engine::Director::getInstance()->getTotalFrames();
        PacedPlay player(m_replay.layer());
        for (const PlayFieldDriver::Shot& shot : line.shots) {
            if (!player.until([&] { return player.settled(); })) {
                return run;
            }
            run.pressSteps.push_back(player.steps());
            if (!player.shoot(shot)) {
                return run;
            }
        }
        if (!player.until([&] { return player.overlay() == GameplayLayer::overlayFinish; })) {
            return run;
        }
        run.won = true;
        run.tallyStep = player.steps();
        run.drawn = player.drawn();
        run.steps = player.steps();
        run.mostSteps = player.mostStepsInAFrame();
        step(kTallySteps);
        GameplayLayer* field = m_replay.layer();
        run.hash = field->hashMundo();
        run.score = field->getScore() + field->getScoreLaunches();
        run.launches = field->getLanzamientos();
        run.tiempo = field->getTiempoTotal();
        for (const auto& marble : field->getBolitas()) {
            run.marbles.push_back(marble->getEstado());
        }
        run.sounds = sounds(start);
        run.stored = storedExceptTheSwitch();
        return run;
    }

    LevelReplay m_replay;
};

TEST_F(AsentamientoRapidoTest, RecordedWinsPlayTheSameStepsWithItOnAndOff) {
    const std::vector<Line> picked = lines();
    ASSERT_GE(picked.size(), 5u);
    int hurried = 0;
    for (const Line& line : picked) {
        SCOPED_TRACE(::testing::Message() << "level " << line.g << ":" << line.l << ":" << line.d);
        const Played on = play(line, true);
        const Played off = play(line, false);
        ASSERT_TRUE(on.won);
        ASSERT_TRUE(off.won);
        ASSERT_EQ(on.pressSteps.size(), line.shots.size());
        EXPECT_EQ(on.pressSteps, off.pressSteps) << "every press on the same step";
        EXPECT_EQ(on.tallyStep, off.tallyStep);
        EXPECT_EQ(on.hash, off.hash);
        EXPECT_EQ(on.score, off.score);
        EXPECT_EQ(on.launches, off.launches);
        EXPECT_EQ(on.tiempo, off.tiempo) << "the best time stored is play's time, not the player's";
        EXPECT_EQ(on.marbles, off.marbles);
        EXPECT_EQ(on.sounds, off.sounds);
        EXPECT_EQ(on.stored, off.stored);
        EXPECT_NE(on.stored.find(SettingsKeys::highScore(line.g, line.l, line.d)), std::string::npos)
            << "the tally has stored its records";
        // Where it hurried it kept within its cap, and off it never does. A line whose bodies stop before
        // they creep long enough (a tight ring emptied at once) need not hurry.
        hurried += on.drawn < on.steps ? 1 : 0;
        EXPECT_LE(on.mostSteps, static_cast<int>(AsentamientoRapido::ritmoMaximo));
        EXPECT_EQ(off.drawn, off.steps);
    }
    EXPECT_GT(hurried, 0) << "the lines played must exercise the hurry";
}

// The first shot of a recorded line whose tail hurries, played up to the first hurried frame.
class HurriedShotTest : public AsentamientoRapidoTest {
protected:
    // Steps until the hurry of the first shot began; -1 when it never did.
    int shootUntilHurried(PacedPlay& player, const Line& line) {
        EXPECT_TRUE(player.until([&] { return player.settled(); }));
        EXPECT_TRUE(player.shoot(line.shots.front()));
        bool hurried = player.until([&] { return m_replay.layer()->getAsentamiento()->getRitmo() > 1.0f; });
        return hurried ? player.steps() : -1;
    }
    Line first() { return lines().front(); }

    // The distance from the ball to the nearest marble still in play, in ball widths.
    float nearestMarble() const {
        const Tirito* ball = m_replay.layer()->getTirito();
        float nearest = 1e9f;
        for (const auto& marble : m_replay.layer()->getBolitas()) {
            if (marble->getEstado() != BolitaAbstracta::estadoTerminada) {
                const engine::Vec2 d = marble->getSprite()->getPosition() - ball->getSprite()->getPosition();
                nearest = std::min(nearest, std::hypot(d.x, d.y));
            }
        }
        return nearest / ball->getSprite()->getContentSize().width;
    }
};

TEST_F(HurriedShotTest, ASupernovaTapDuringTheHurryIsTakenAsWithoutIt) {
    // A recorded line whose first tail hurries with a marble well within the blast's reach of the ball, so
    // the blast sends it flying.
    std::optional<Line> chosen;
    for (const SolvedLevel& level : recordedWins()) {
        if (level.difficulty != 0 || level.wins.empty() || level.wins.front().shots.size() < 2 || chosen) {
            continue;
        }
        const Line candidate{level.galaxy, level.level, 0, level.wins.front().shots};
        m_replay.begin(candidate.g, candidate.l, candidate.d);
        PacedPlay probe(m_replay.layer());
        if (shootUntilHurried(probe, candidate) > 0 && nearestMarble() < 2.0f) {
            chosen = candidate;
        }
    }
    ASSERT_TRUE(chosen) << "no recorded line hurries with a marble near the ball";
    const Line line = *chosen;
    m_replay.begin(line.g, line.l, line.d);
    Balance::addSupernovas(1);
    PacedPlay hurried(m_replay.layer());
    const int at = shootUntilHurried(hurried, line);
    ASSERT_GT(at, 0) << "the first shot's tail never hurried";
    const engine::Vec2 field(384.0f, 512.0f);
    hurried.tap(field);
    EXPECT_EQ(m_replay.layer()->getTirito()->getEstado(), Tirito::estadoDesaparecido)
        << "the supernova went off";
    EXPECT_EQ(Balance::supernovas(), 0);
    // The blast sends the marbles flying: that is shown in real time again, not hurried on.
    AsentamientoRapido* hurry = m_replay.layer()->getAsentamiento();
    const float atTheTap = hurry->getRitmo();
    for (int i = 0; i < 10; ++i) {
        hurried.frame();
        EXPECT_LE(hurry->getRitmo(), atTheTap);
    }
    EXPECT_EQ(hurry->getRitmo(), 1.0f);
    const int afterTheTap = hurried.steps() - at;
    step(120);
    const std::uint64_t withHurry = m_replay.layer()->hashMundo();

    m_replay.begin(line.g, line.l, line.d);
    store()->setBoolForKey(SettingsKeys::kAsentamientoRapido, false);
    Balance::addSupernovas(1);
    PacedPlay plain(m_replay.layer());
    ASSERT_TRUE(plain.until([&] { return plain.settled(); }));
    ASSERT_TRUE(plain.shoot(line.shots.front()));
    ASSERT_TRUE(plain.until([&] { return plain.steps() == at; }));
    plain.tap(field);
    EXPECT_EQ(m_replay.layer()->getTirito()->getEstado(), Tirito::estadoDesaparecido);
    step(afterTheTap + 120);
    EXPECT_EQ(m_replay.layer()->hashMundo(), withHurry);
}

TEST_F(HurriedShotTest, TheReadyBallAndAPauseArePlayedInRealTime) {
    const Line line = first();
    m_replay.begin(line.g, line.l, line.d);
    PacedPlay player(m_replay.layer());
    ASSERT_GT(shootUntilHurried(player, line), 0);
    ASSERT_TRUE(player.until([&] { return player.takesPress(); }));
    AsentamientoRapido* hurry = m_replay.layer()->getAsentamiento();
    EXPECT_EQ(hurry->getRitmo(), 1.0f) << "eased out before the ball was handed back";
    EXPECT_EQ(engine::Director::getInstance()->getStepRate(), 1.0f);
    EXPECT_EQ(hurry->getMarca()->getOpacity(), 0);

    // Once more, and a pause in the middle of the hurry: the pause screen plays in real time.
    m_replay.begin(line.g, line.l, line.d);
    PacedPlay again(m_replay.layer());
    ASSERT_GT(shootUntilHurried(again, line), 0);
    EXPECT_GT(m_replay.layer()->getAsentamiento()->getMarca()->getOpacity(), 0) << "the mark shows the hurry";
    ASSERT_TRUE(again.until([&] { return m_replay.layer()->getAsentamiento()->getRitmo() >= 2.0f; }));
    m_replay.layer()->onPause();
    // The frame under way may still hold the hurry its last step asked for; from then on, one step a frame.
    again.frame();
    const int before = again.steps();
    for (int i = 0; i < 30; ++i) {
        again.frame();
    }
    EXPECT_EQ(again.steps() - before, 30);
}

// A ball creeping to rest in a ring hurries too, and loses the attempt on the same step as without it.
TEST_F(AsentamientoRapidoTest, ABallSettlingInARingHurriesAndFallsInOnTheSameStep) {
    // The least-power shot straight up creeps to rest about 850 points above its start, inside the ring.
    LevelText ring = LevelText()
                         .tirito(384, 110)
                         .ring(384, 950, 1.0f, true)
                         .ring(120, 300, 1.0f, true)
                         .marble("marble", 120, 300, "Roja");
    // The second level of the galaxy, clear of the first one's demonstration.
    useLevels({ring, ring});
    struct Fall {
        int step = -1;
        bool hurried = false;
        std::uint64_t hash = 0;
    };
    // Frames of a hurry hold several steps: the fall is read from its sound, which carries its step, and
    // the world is compared on the same step.
    constexpr unsigned kSteps = 400;
    auto fall = [this](bool fast) {
        Fall result;
        m_replay.begin(0, 1, 0);
        store()->setBoolForKey(SettingsKeys::kAsentamientoRapido, fast);
        audio()->clearLog();
        engine::Director* director = engine::Director::getInstance();
        const unsigned begin = director->getTotalFrames();
        GameplayLayer* field = m_replay.layer();
        PacedPlay player(field);
        EXPECT_TRUE(player.shoot({90.0f, 0.0f, 1}));
        EXPECT_TRUE(player.until([&] {
            result.hurried = result.hurried || field->getAsentamiento()->getRitmo() > 1.0f;
            return field->getTirito()->getEstado() == Tirito::estadoColapsando;
        }));
        for (const engine::AudioEvent& event : audio()->getLog()) {
            if (event.name == GameplayLayer::sonidoAbsorcionTroya) {
                result.step = static_cast<int>(event.frame - begin);
            }
        }
        step(static_cast<int>(begin + kSteps - director->getTotalFrames()));
        result.hash = field->hashMundo();
        return result;
    };
    const Fall on = fall(true);
    const Fall off = fall(false);
    EXPECT_TRUE(on.hurried);
    EXPECT_FALSE(off.hurried);
    EXPECT_GT(on.step, 0);
    EXPECT_EQ(on.step, off.step);
    EXPECT_EQ(on.hash, off.hash);
}

} // namespace
