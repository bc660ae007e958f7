// What the table reads from the store when it starts: the layout, names, rule
// options, career, sound, achievements and whether a saved game waits.
// A stored setting outside what the game can offer is taken as its default.
#include "Script/GameControl.h"
#include "Script/persistence/PrefKeys.h"

namespace {

// Number fields of the settings hold at most four digits.
constexpr int kMaxTarget = 9999;

bool IsSwitch(int value) { return value == 0 || value == 1; }

// A 0/1 setting, or its default when the store holds anything else.
int Switch(platform::Prefs& prefs, const char* key, int default_value = 0) {
  const int value = prefs.GetInt(key, default_value);
  return IsSwitch(value) ? value : default_value;
}

// A target of 1..9999; an absent or unusable one is replaced by the default, also in the store.
int Target(platform::Prefs& prefs, const char* key, int default_value) {
  const int value = prefs.GetInt(key);
  if (value >= 1 && value <= kMaxTarget) return value;
  prefs.SetInt(key, default_value);
  return default_value;
}

// A name as typed in the settings; one longer than can be typed was never
// written by the game (a damaged value) and is taken as the default.
std::string Name(platform::Prefs& prefs, const char* key, const char* default_name) {
  std::string name = prefs.GetString(key, default_name);
  if (platform::Utf8Length(name) > GameControl::kNameChars) return default_name;
  return name;
}

}  // namespace

void GameControl::ReadStartupSettings() {
  platform::Prefs& prefs = platform.prefs;
  orientation_value = Switch(prefs, keys::ORIENTATION_FLAG);

  // The names a player has until the person gives one, in the person's language.
  // TRANSLATORS: a player's name until the person gives one: at most six letters.
  static constexpr const char* kDefaultNames[5] = {"", TrMarkC("default name", "East"), TrMarkC("default name", "North"),
                                                   TrMarkC("default name", "West"), TrMarkC("default name", "South")};
  std::string* names[5] = {nullptr, &player1_name, &player2_name, &player3_name, &player4_name};
  for (int p = 1; p <= 4; ++p) *names[p] = Name(prefs, keys::PLAYER_NAME[p], TrC("default name", kDefaultNames[p]));

  my_level = prefs.GetInt(keys::MY_LEVEL);
  if (my_level == 0) {
    my_level = 1;
    prefs.SetInt(keys::MY_LEVEL, 1);
  }
  my_progress = prefs.GetInt(keys::MY_PROGRESS);

  score_to_finish = Target(prefs, keys::SCORE_TO_FINISH, 20);
  minimum_total_score = Target(prefs, keys::MINIMUM_TOTAL_SCORE, 10);
  penalty_system = Switch(prefs, keys::PENALTY_SYSTEM);
  trump_system = Switch(prefs, keys::TRUMP_SYSTEM);
  over_trump_system = Switch(prefs, keys::OVER_TRUMP_SYSTEM);
  sound_flag = Switch(prefs, keys::SOUND_FLAG);
  last_trick_button = Switch(prefs, keys::LAST_TRICK_BUTTON);
  playable_cards = Switch(prefs, keys::PLAYABLE_CARDS);
  SetPace(Switch(prefs, keys::PACE));
  bid_timer = CallPause();
  play_timer = CardPause();
  grab_timer = GrabPause();
  opponents_level = StoredOpponents();

  award_flag.assign(kAchievements, 0);
  award_count.assign(kAchievements, 0);
  for (int i = 0; i < kAchievements; ++i) {
    award_flag[static_cast<std::size_t>(i)] = prefs.GetInt(keys::Indexed(keys::AWARD_FLAG_, i));
    award_count[static_cast<std::size_t>(i)] = prefs.GetInt(keys::Indexed(keys::AWARD_COUNT_, i));
  }

  // Only a 1 offers the saved game; anything else is no saved game.
  save_game_flag = prefs.GetInt(keys::SAVE_GAME_FLAG) == 1 ? 1 : 0;
}

int GameControl::StoredOpponents() const { return Switch(platform.prefs, keys::OPPONENTS); }
