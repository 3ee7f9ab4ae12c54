#pragma once
// Counts what a player sees of battles and talks while a test walks the real screens: every
// battle scene made (its starts), each time its record's rounds start playing (a replay of the
// same scene counts again), each result it shows, its end, and every story the story player
// tells (opening, stage, guide), with its end, all in one timeline in the order seen.
//
//     test_support::BattlePlays plays;      // after the client's screen manager exists
//     ... the test taps through a stage ...
//     EXPECT_EQ(plays.Timeline(), (std::vector<std::string>{"talk 11102 before", "talk ends",
//               "battle 1 starts", "battle 1 plays", "battle 1 result", "battle 1 ends",
//               "talk 11102 after", "talk ends"}));
//     EXPECT_EQ(plays.Battles().size(), 1u);
//
// It wraps the screen manager's makers of the battle scenes and of the story player (the scenes
// and players made are the real ones; a story player comes in a thin wrapper that notes its
// start and end), and looks at the live battles once a frame through the director's scheduler.
// The destructor puts the makers back. A relaunch makes a new screen manager: watch again with a
// new BattlePlays after it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

class BattlePlays {
public:
    struct Battle {
        int number = 0;        // 1 for the first battle seen
        int fightType = 0;     // of its record
        int plays = 0;         // times its rounds started playing from the first
        int results = 0;       // times it showed its result
        std::size_t halves = 0;        // half-rounds in its record
        std::size_t halvesPlayed = 0;  // the most half-rounds one play got through
        bool ended = false;    // its scene was left
    };
    struct Talk {
        int type = 0;             // 1 opening, 2 stage, 3 guide row
        std::int64_t stageId = 0; // type 2
        bool before = false;      // type 2: the talk before the fight
        std::int64_t guideRow = 0;  // type 3
        bool ended = false;
    };

    BattlePlays();
    ~BattlePlays();
    BattlePlays(const BattlePlays&) = delete;
    BattlePlays& operator=(const BattlePlays&) = delete;

    const std::vector<Battle>& Battles() const;
    const std::vector<Talk>& Talks() const;
    // Lines in the order seen: "battle N starts", "battle N plays", "battle N result",
    // "battle N ends", "talk <stage> before" / "talk <stage> after" (stage talks),
    // "talk guide <row>", "talk opening <row>", and "talk ends" when a talk's last line is read.
    const std::vector<std::string>& Timeline() const;
    // The timeline in one line, lines joined by " | ", for failure messages.
    std::string TimelineText() const;
    // Forgets what was seen, battles still running included; the next battle is battle 1 again.
    void Clear();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace test_support
