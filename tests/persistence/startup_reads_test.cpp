// What the table reads from the store when it starts, and what it makes of
// values it cannot use.
#include <gtest/gtest.h>

#include "Script/GameControl.h"
#include "tools/harness.h"

namespace {

// Fills a preference store, starts a table on it and compares the table's fields, the store's
// contents afterwards and the state the table opens in. Values have to be set before Start,
// because the table has taken them by the time it returns. Numbers, names and values of the wrong
// type each get their own test, and cases in a loop each get a new harness so that nothing stored
// by one reaches the next.
GameControl& Start(headless::Harness& h) {
  h.Boot(1);
  h.Frame();
  return *h.table();
}

TEST(StartupReads, AFirstLaunchTakesTheDefaultsAndStoresTheTargets) {
  headless::Harness h;
  GameControl& t = Start(h);
  EXPECT_EQ(t.orientation_value, 0);
  EXPECT_EQ(t.player1_name, "East");
  EXPECT_EQ(t.player2_name, "North");
  EXPECT_EQ(t.player3_name, "West");
  EXPECT_EQ(t.player4_name, "South");
  EXPECT_EQ(t.my_level, 1);
  // Checking the store as well as the field shows that the default was written back, not just
  // used.
  EXPECT_EQ(h.prefs.GetInt("MY_LEVEL"), 1);
  EXPECT_EQ(t.score_to_finish, 20);
  EXPECT_EQ(h.prefs.GetInt("SCORE_TO_FINISH"), 20);
  EXPECT_EQ(t.minimum_total_score, 10);
  EXPECT_EQ(h.prefs.GetInt("MINIMUM_TOTAL_SCORE"), 10);
  // One sum covers four switches: each is taken as 0 or 1, so no value can cancel another and 0
  // means all are off.
  EXPECT_EQ(t.penalty_system + t.trump_system + t.over_trump_system + t.sound_flag, 0);
  EXPECT_FLOAT_EQ(t.SoundVolume(), 1.0f);
  EXPECT_EQ(t.award_flag.size(), 20u);
  EXPECT_EQ(t.award_count.size(), 20u);
  EXPECT_EQ(t.save_game_flag, 0);
  EXPECT_EQ(t.mPlayState, PlayState::NewDeal);
  // Asks for the key itself, since the field reads 0 whether the key is absent or stored as 0.
  EXPECT_FALSE(h.prefs.HasKey("ORIENTATION_FLAG")) << "the layout belongs to the home screen";
}

TEST(StartupReads, StoredValuesAreTakenAsTheyStand) {
  headless::Harness h;
  h.prefs.SetInt("ORIENTATION_FLAG", 1);
  h.prefs.SetString("PLAYER1_NAME", "Zoë");
  // Differs from an absent key, which would give "South".
  h.prefs.SetString("PLAYER4_NAME", "");
  h.prefs.SetInt("MY_LEVEL", 7);
  h.prefs.SetInt("MY_PROGRESS", 4321);
  // The highest target accepted: 10000 falls back to 20 in the next test.
  h.prefs.SetInt("SCORE_TO_FINISH", 9999);
  h.prefs.SetInt("MINIMUM_TOTAL_SCORE", 1);
  h.prefs.SetInt("PENALTY_SYSTEM", 1);
  h.prefs.SetInt("TRUMP_SYSTEM", 1);
  h.prefs.SetInt("OVER_TRUMP_SYSTEM", 1);
  h.prefs.SetInt("SOUND_FLAG", 1);
  // The last of the 20 flags, so a loop ending one short would miss it.
  h.prefs.SetInt("AWARD_FLAG_19", 1);
  h.prefs.SetInt("AWARD_COUNT_3", 42);
  h.prefs.SetInt("SAVE_GAME_FLAG", 1);
  h.SetScreen(480, 960);
  GameControl& t = Start(h);
  EXPECT_TRUE(t.Portrait());
  EXPECT_EQ(t.player1_name, "Zoë");
  EXPECT_EQ(t.player4_name, "") << "an empty name stays empty";
  EXPECT_EQ(t.my_level, 7);
  EXPECT_EQ(t.my_progress, 4321);
  EXPECT_EQ(t.score_to_finish, 9999);
  EXPECT_EQ(t.minimum_total_score, 1);
  // With switches limited to 0 and 1, the sum is 3 only if all three are on.
  EXPECT_EQ(t.penalty_system + t.trump_system + t.over_trump_system, 3);
  EXPECT_EQ(t.sound_flag, 1);
  EXPECT_FLOAT_EQ(t.SoundVolume(), 0.0f);
  EXPECT_EQ(t.award_flag[19], 1);
  EXPECT_EQ(t.award_count[3], 42);
  EXPECT_EQ(t.mPlayState, PlayState::SaveGame);
  // The state is already SaveGame after Start; another frame is run before looking for the
  // dialog's text.
  h.Frame();
  EXPECT_TRUE(h.gui.Shows("Do you want to\nload the saved\ngame?"));
}

TEST(StartupReads, ValuesTheGameCannotUseAreTakenAsDefaults) {
  struct Case {
    const char* key;
    int stored;
    // A pointer to member lets one loop check a different field for each key.
    int GameControl::*field;
    int taken;
    int written;  // what the store holds afterwards
  };
  // The two score targets are also corrected in the store, while the other keys keep what they
  // held. SCORE_TO_FINISH at 10000 ends as 20 in both places; PENALTY_SYSTEM at 2 plays as 0 but
  // stays stored as 2.
  const Case cases[] = {
      {"ORIENTATION_FLAG", 7, &GameControl::orientation_value, 0, 7},
      {"ORIENTATION_FLAG", -1, &GameControl::orientation_value, 0, -1},
      {"SCORE_TO_FINISH", -5, &GameControl::score_to_finish, 20, 20},
      {"SCORE_TO_FINISH", 10000, &GameControl::score_to_finish, 20, 20},
      {"MINIMUM_TOTAL_SCORE", -3, &GameControl::minimum_total_score, 10, 10},
      {"MINIMUM_TOTAL_SCORE", 123456, &GameControl::minimum_total_score, 10, 10},
      {"PENALTY_SYSTEM", 2, &GameControl::penalty_system, 0, 2},
      {"TRUMP_SYSTEM", -1, &GameControl::trump_system, 0, -1},
      {"OVER_TRUMP_SYSTEM", 9, &GameControl::over_trump_system, 0, 9},
      {"SOUND_FLAG", 5, &GameControl::sound_flag, 0, 5},
      {"SAVE_GAME_FLAG", 2, &GameControl::save_game_flag, 0, 2},
      {"LAST_TRICK_BUTTON", 7, &GameControl::last_trick_button, 0, 7},
      {"LAST_TRICK_BUTTON", -1, &GameControl::last_trick_button, 0, -1},
      {"PLAYABLE_CARDS", 2, &GameControl::playable_cards, 0, 2},
      {"PLAYABLE_CARDS", -1, &GameControl::playable_cards, 0, -1},
  };
  for (const Case& c : cases) {
    headless::Harness h;
    h.prefs.SetInt(c.key, c.stored);
    GameControl& t = Start(h);
    EXPECT_EQ(t.*c.field, c.taken) << c.key << " " << c.stored;
    EXPECT_EQ(h.prefs.GetInt(c.key), c.written) << c.key << " " << c.stored;
    // Matters most for SAVE_GAME_FLAG at 2, which must not bring up the load dialog.
    EXPECT_EQ(t.mPlayState, PlayState::NewDeal) << c.key;
  }
}

// A name longer than the settings let anyone type was never written by the
// game; drawn every frame, a name of megabytes would stall the table.
TEST(StartupReads, ANameLongerThanCanBeTypedIsTakenAsTheDefault) {
  struct Case {
    std::string stored;
    const char* taken;
  };
  // The first two cases show that letters are counted, not bytes: the accepted name takes eight
  // bytes, yet "Seventh", with seven letters in seven bytes, is refused.
  const Case cases[] = {
      {"Zoë Ån", "Zoë Ån"},  // six letters, eight bytes
      {"Seventh", "North"},
      {std::string(10 * 1024 * 1024, 'n'), "North"},
  };
  for (const Case& c : cases) {
    headless::Harness h;
    h.prefs.SetString("PLAYER2_NAME", c.stored);
    // Cuts the failure message to 20 bytes, or the last case would print ten megabytes.
    EXPECT_EQ(Start(h).player2_name, c.taken) << c.stored.substr(0, 20);
  }
}

TEST(StartupReads, AStringWhereANumberBelongsReadsAsAbsent) {
  headless::Harness h;
  // The text would be a usable target if it were converted, so getting 20 rather than 30 shows
  // that it is not.
  h.prefs.SetString("SCORE_TO_FINISH", "30");
  GameControl& t = Start(h);
  EXPECT_EQ(t.score_to_finish, 20);
}

}  // namespace
