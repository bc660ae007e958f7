// The game service's identifiers for this game: twenty achievements and the
// leaderboard. Opaque strings issued when they were registered with the service.
#pragma once

#include <array>

namespace GPGSIds {

// Names the game service's identifiers and gathers the achievements in kAchievementIds, where an
// achievement's index finds its identifier. Position carries the meaning there: the same index
// picks the target in GameControl's kAchievementTargets, so moving an entry in one list alone
// would pair a target with another achievement's identifier.
inline constexpr const char* achievement_first_win = "CgkIuLk0tW9xRAEQAQ";
// The identifiers differ only in their last two characters, and case counts: this one ends in Ag,
// the one above in AQ. A mistyped one still compiles.
inline constexpr const char* achievement_master_mind = "CgkIuLk0tW9xRAEQAg";
inline constexpr const char* achievement_no_risk_no_gain = "CgkIuLk0tW9xRAEQAw";
inline constexpr const char* achievement_slow_and_steady = "CgkIuLk0tW9xRAEQBA";
inline constexpr const char* achievement_become_a_hero = "CgkIuLk0tW9xRAEQBQ";
inline constexpr const char* achievement_hard_nut_to_crack = "CgkIuLk0tW9xRAEQBg";
inline constexpr const char* achievement_all_in_all = "CgkIuLk0tW9xRAEQBw";
inline constexpr const char* achievement_supreme_attack = "CgkIuLk0tW9xRAEQCA";
inline constexpr const char* achievement_double_achieve = "CgkIuLk0tW9xRAEQCQ";
inline constexpr const char* achievement_ace_lover = "CgkIuLk0tW9xRAEQCg";
inline constexpr const char* achievement_notrump_lover = "CgkIuLk0tW9xRAEQCw";
inline constexpr const char* achievement_destroy_opponents = "CgkIuLk0tW9xRAEQDA";
inline constexpr const char* achievement_ruler_of_the_board = "CgkIuLk0tW9xRAEQDQ";
inline constexpr const char* achievement_middle_man = "CgkIuLk0tW9xRAEQDg";
inline constexpr const char* achievement_trump_dictator = "CgkIuLk0tW9xRAEQDw";
inline constexpr const char* achievement_negative_addict = "CgkIuLk0tW9xRAEQEA";
inline constexpr const char* achievement_no_penalty = "CgkIuLk0tW9xRAEQEQ";
inline constexpr const char* achievement_sideoff_king = "CgkIuLk0tW9xRAEQEg";
// Index 18, M_LOVER in GameControl, with the highest target of the twenty: 1000.
inline constexpr const char* achievement_morvish_lover = "CgkIuLk0tW9xRAEQEw";
// Index 19, the last. The array's size is fixed at 20, so an entry left out would still compile:
// those after it would move down one place and index 19 would hold a null pointer.
inline constexpr const char* achievement_become_an_emperor = "CgkIuLk0tW9xRAEQFA";
// Stands outside kAchievementIds, so no achievement index leads to it.
inline constexpr const char* leaderboard_morvish_leaders = "CgkIuLk0tW9xRAEQFQ";

// The achievement identifiers by index F_WIN (0) … B_EMPEROR (19).
inline constexpr std::array<const char*, 20> kAchievementIds = {
    achievement_first_win,        achievement_master_mind,         achievement_no_risk_no_gain,
    achievement_slow_and_steady,  achievement_become_a_hero,       achievement_hard_nut_to_crack,
    achievement_all_in_all,       achievement_supreme_attack,      achievement_double_achieve,
    achievement_ace_lover,        achievement_notrump_lover,       achievement_destroy_opponents,
    achievement_ruler_of_the_board, achievement_middle_man,        achievement_trump_dictator,
    achievement_negative_addict,  achievement_no_penalty,          achievement_sideoff_king,
    achievement_morvish_lover,    achievement_become_an_emperor,
};

}  // namespace GPGSIds
