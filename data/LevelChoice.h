// The level the player is headed for or is playing: its galaxy, level and difficulty, each counted from 0.
// The screens set it on the way to play (the menu the galaxy, the galaxy selection the galaxy, level 0 and
// the stored difficulty, the level selection the level, the tally the next level) and the play field builds
// what it names. GameplayLayer::_galaxy, _level and _difficulty, the play field's names for it, refer here.
#pragma once

struct LevelChoice {
    int galaxy = 0;
    int level = 0;
    int difficulty = 0;

    // The one choice of the process; it lives as long as the process and starts at 0:0:0.
    static LevelChoice current;
};

inline constinit LevelChoice LevelChoice::current{};
