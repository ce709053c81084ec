// The record of what the player model measured on each level and difficulty (docs/player-model.tsv): its
// win rate and how its trials ended, the scores of its wins, the first-shot window of the level's shortest
// recorded win, the press timing figure on levels with moving rocks and the idea check. `make fairness`
// merges each run into it by level and difficulty, so a run over some levels updates only their rows.
#pragma once

#include <string>
#include <vector>

struct ModelRow {
    int galaxy = 0;
    int level = 0;
    int difficulty = 0;
    std::string mechanic = "none";
    int trials = 0;
    int wins = 0;
    int ringLosses = 0;
    int holeLosses = 0;
    // Degrees of aim and percent of drag; below 0 when the record holds no win to measure.
    float windowAngle = -1.0f;
    float windowDrag = -1.0f;
    // Wins of as many trials pressing as soon as the ball is ready; below 0 without moving rocks.
    int atOnceWins = -1;
    // The idea check: the model's wins on the level without its mechanic (below 0: not checkable), and
    // whether the record's best line ends otherwise there (1), the same (0), or was not played (-1).
    int ideaWins = -1;
    int bestLineChanged = -1;
    std::vector<int> winScores;

    float winRate() const { return trials > 0 ? 100.0f * static_cast<float>(wins) / trials : 0.0f; }
    float ringRate() const { return trials > 0 ? 100.0f * static_cast<float>(ringLosses) / trials : 0.0f; }
    float atOnceRate() const { return trials > 0 ? 100.0f * static_cast<float>(atOnceWins) / trials : 0.0f; }
    bool ideaCheckable() const { return ideaWins >= 0; }
    // The mechanic changes the model's win rate by 10 points or the best line's result.
    bool ideaMatters() const;
    bool sameLevel(const ModelRow& o) const {
        return galaxy == o.galaxy && level == o.level && difficulty == o.difficulty;
    }
};

class ModelRecord {
public:
    static constexpr float kIdeaPoints = 10.0f;

    static std::string format(const std::vector<ModelRow>& rows);
    // False with `error` naming the line at fault.
    static bool parse(const std::string& text, std::vector<ModelRow>& rows, std::string& error);
    // A missing file reads as an empty record.
    static bool read(const std::string& path, std::vector<ModelRow>& rows, std::string& error);
    static bool write(const std::string& path, const std::vector<ModelRow>& rows, std::string& error);
    // Replaces the rows of `into` that `measured` holds again, adds the new ones, in level order.
    static void merge(std::vector<ModelRow>& into, const std::vector<ModelRow>& measured);
    static const ModelRow* find(const std::vector<ModelRow>& rows, int g, int l, int d);
};
