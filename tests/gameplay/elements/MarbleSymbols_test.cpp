// The colour-blind option: every marble carries its colour's symbol while the stored option is on, shown
// and hidden the very next frame it changes, and the play is the same with it as without it.
#include "../PlayField.h"

#include "data/SettingsKeys.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"

#include <map>
#include <set>

namespace {

constexpr int kNivelConBolitas = 16;

class MarbleSymbolsTest : public PlayField {
protected:
    void setOption(bool on) {
        engine::UserDefault::getInstance()->setBoolForKey(SettingsKeys::kSimbolosBolitas, on);
    }

    // Marbles whose symbol is shown.
    int shown() const {
        int count = 0;
        for (const auto& marble : layer()->getBolitas()) {
            count += marble->getSimbolo() && marble->getSimbolo()->isVisible();
        }
        return count;
    }

    // A full drag straight down at the ball, then 500 frames of play: the world's hash, the score and the
    // marbles' states.
    std::string play() {
        start(kNivelConBolitas);
        launch(engine::Vec2(0.0f, -100.0f));
        step(500);
        // However the marbles turned, their symbols stand upright on the screen.
        for (const auto& marble : layer()->getBolitas()) {
            if (marble->getSimbolo()) {
                EXPECT_FLOAT_EQ(marble->getSprite()->getRotation() + marble->getSimbolo()->getRotation(),
                                0.0f);
            }
        }
        std::string outcome =
            std::to_string(layer()->hashMundo()) + " " + std::to_string(layer()->getScore());
        for (const auto& marble : layer()->getBolitas()) {
            outcome += " " + std::to_string(marble->getEstado());
        }
        return outcome;
    }
};

TEST_F(MarbleSymbolsTest, EveryColourHasItsOwnSymbolShownWhileTheOptionIsOn) {
    start(kNivelConBolitas);
    const auto& marbles = layer()->getBolitas();
    ASSERT_GE(marbles.size(), 4u);
    // Off by default.
    EXPECT_EQ(shown(), 0);

    setOption(true);
    step();
    EXPECT_EQ(shown(), static_cast<int>(marbles.size()));
    // One symbol picture per colour and size, different for different colours.
    std::map<std::string, engine::Rect> rects;
    for (const auto& marble : marbles) {
        ASSERT_TRUE(marble->getSimbolo());
        const std::string key = (marble->getSoyBolon() ? "big " : "small ") + marble->getColorBolita();
        ASSERT_TRUE(marble->getSimbolo()->getSpriteFrame());
        const engine::Rect rect = marble->getSimbolo()->getSpriteFrame()->getRect();
        if (rects.count(key)) {
            EXPECT_EQ(rects[key].origin.x, rect.origin.x) << key;
            EXPECT_EQ(rects[key].origin.y, rect.origin.y) << key;
        }
        rects[key] = rect;
    }
    std::set<std::pair<float, float>> distinct;
    for (const auto& [key, rect] : rects) {
        distinct.insert({rect.origin.x, rect.origin.y});
    }
    EXPECT_EQ(distinct.size(), rects.size());

    setOption(false);
    step();
    EXPECT_EQ(shown(), 0);
}

TEST_F(MarbleSymbolsTest, TheOptionChangesNothingInPlay) {
    setOption(false);
    const std::string without = play();
    engine::Director::getInstance()->reset();
    engine::UserDefault::getInstance()->openInMemory();
    Kestrova::Random::setSeed(1234);
    setOption(true);
    const std::string with = play();
    EXPECT_EQ(with, without);
    EXPECT_GT(layer()->getScore() + shown(), 0);
}

} // namespace
