// The shipped levels of the first galaxy played headless through PlayFieldDriver, each run from a fresh
// scene, settings store and seed, so that a list of shots gives the same game every time.
#pragma once

#include "PlayField.h"
#include "data/SettingsKeys.h"
#include "gameplay/PlayFieldDriver.h"

#include <optional>
#include <vector>

class FirstGalaxy : public PlayField {
public:
    using Shot = PlayFieldDriver::Shot;
    using Outcome = PlayFieldDriver::Outcome;

    static constexpr long kSemilla = 2024;

    struct Run {
        Outcome outcome = Outcome::TimedOut;
        // Shots taken before the run stopped (a win, a lost attempt or a time-out stop it).
        int shots = 0;
        int marblesLeft = 0;
        // The final score of a win; the running score otherwise.
        int score = 0;
    };

protected:
    void SetUp() override {
        PlayField::SetUp();
        ASSERT_TRUE(Level::sharedLevel()->load().ok());
    }

    // Builds level l of the first galaxy afresh and lets the ball get ready. The one-time hints of level 5
    // count as seen, as they are after a player's first visit: they would pause play here. The running
    // scene is replaced, which keeps the sheets loaded: the first frame stepped puts the new one on stage.
    PlayFieldDriver begin(int l, int d = 0) {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->openInMemory();
        store->setBoolForKey(SettingsKeys::heMostradoElMensaje(0), true);
        store->setBoolForKey(SettingsKeys::kHeUsadoSupernova, true);
        Kestrova::Random::setSeed(kSemilla);
        GameplayLayer::_galaxy = 0;
        GameplayLayer::_level = l;
        GameplayLayer::_difficulty = d;
        m_scene = GameplayScene::scene();
        // Always by replacing a scene, so the first level of a run starts on the same frame as the others.
        engine::Director* director = engine::Director::getInstance();
        if (!director->getRunningScene()) {
            director->runWithScene(engine::Scene::create());
        }
        director->replaceScene(m_scene);
        PlayFieldDriver driver(layer());
        driver.waitUntilReady();
        return driver;
    }

    // Plays the shots in order from a fresh level; stops at a win, a lost attempt or a time-out.
    Run replay(int l, const std::vector<Shot>& shots, int d = 0) {
        PlayFieldDriver driver = begin(l, d);
        Run run;
        for (const Shot& shot : shots) {
            run.outcome = driver.play(shot);
            ++run.shots;
            if (run.outcome != Outcome::Ready) {
                break;
            }
        }
        run.marblesLeft = driver.marblesLeft();
        run.score = run.outcome == Outcome::Won ? driver.finalScore() : layer()->getScore();
        return run;
    }
};
