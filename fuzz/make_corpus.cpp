// Writes the fuzz target's seeds: stores left behind by real games stopped at
// every kind of moment (each play state, both layouts, career values at their
// edges), each followed by some moves of play. Run once; the seeds are kept
// in fuzz/corpus/.
//   fuzz_make_corpus DIR
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Script/GameControl.h"
#include "Script/Scenes.h"
#include "Script/persistence/PrefKeys.h"
#include "fuzz/store_input.h"
#include "tools/harness.h"
#include "tools/person_move.h"

namespace {

struct Seed {
  const char* name;
  std::uint64_t seed;
  bool portrait;
  // Where the game is stopped (it may make a last move itself); null: the store holds only the settings.
  std::function<bool(headless::Harness&)> reached;
  std::vector<fuzz::Write> settings;  // written before the game starts
};

using Moment = std::function<bool(const GameControl&)>;
std::function<bool(headless::Harness&)> When(Moment moment) {
  return [moment](headless::Harness& h) { return moment(*h.table()); };
}

bool State(const GameControl& t, PlayState s) { return t.mPlayState == s; }

// Plays until `reached`; false when it never came within a few games' worth of moves.
bool PlayUntil(headless::Harness& h, const std::function<bool(headless::Harness&)>& reached) {
  for (int move = 0; move < 20000; ++move) {
    GameControl* t = h.table();
    if (t == nullptr) return false;
    if (t->mGameState == GameState::OnGoing && reached(h)) return true;
    if (t->mGameState == GameState::GameOver) {
      h.Boot(kTableScene);
      continue;
    }
    headless::PersonMove(h, *t, headless::Wait::Countdown);
  }
  return false;
}

// The person's card that the rules refuse, if the hand holds one.
std::string RefusedCard(const GameControl& t) {
  for (const std::string& card : t.player1_cards)
    if (t.JudgePersonCard(card) != Refusal::None) return card;
  return "";
}

bool WriteSeed(const Seed& s, const std::string& dir) {
  headless::MemoryPrefs prefs;
  fuzz::Put(s.settings, prefs);
  if (s.portrait) prefs.SetInt(keys::ORIENTATION_FLAG, 1);
  if (s.reached) {
    headless::Harness h(s.seed, &prefs);
    h.SetScreen(s.portrait ? 480 : 1280, s.portrait ? 960 : 640);
    h.Boot(kTableScene);
    if (!PlayUntil(h, s.reached)) {
      std::fprintf(stderr, "%s: the moment never came\n", s.name);
      return false;
    }
  }
  fuzz::StoreInput input;
  for (const auto& [key, value] : prefs.values()) input.writes.push_back({key, value});
  // Then a deal and a half of play.
  input.actions = {{fuzz::ActionKind::PlayOn, 63}, {fuzz::ActionKind::PlayOn, 63}, {fuzz::ActionKind::PlayOn, 63}};
  const std::vector<std::uint8_t> bytes = fuzz::Encode(input);
  std::ofstream out(dir + "/" + s.name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::vector<Seed> Seeds() {
  using PS = PlayState;
  const auto in_state = [](PS state) { return When([state](const GameControl& t) { return State(t, state); }); };
  const auto in_trick = [](int cards, int tricks) {
    return When([=](const GameControl& t) {
      return State(t, PS::GameOn) && t.no_of_play == cards && t.no_of_card_played == tricks;
    });
  };
  const std::vector<fuzz::Write> thrown_in = {{keys::MINIMUM_TOTAL_SCORE, 45}};
  const std::vector<fuzz::Write> short_game = {{keys::SCORE_TO_FINISH, 3}};
  const std::vector<fuzz::Write> rules_off = {
      {keys::PENALTY_SYSTEM, 1}, {keys::TRUMP_SYSTEM, 1}, {keys::OVER_TRUMP_SYSTEM, 1}};
  const std::vector<fuzz::Write> career_at_edge = {
      {keys::MY_LEVEL, 25},          {keys::MY_PROGRESS, 2147483600}, {keys::TOTAL_LOSE, 2147483647},
      {keys::TOTAL_WIN, 2147483647}, {"AWARD_COUNT_15", 2147483647}, {"AWARD_COUNT_18", 999},
      {keys::TOTAL_ACHIEVEMENT, 19}};
  const std::vector<fuzz::Write> odd_settings = {
      {keys::PLAYER_NAME[1], std::string("Zo\xC3\xAB%s")}, {keys::PLAYER_NAME[2], std::string(300, 'W')},
      {keys::BACKGROUND_SELECT, 7}, {keys::CARD_SELECT_LANDSCAPE, -3}, {keys::CARD_SELECT_PORTRAIT, 9},
      {"MODEL_NO_2", 12}, {keys::SOUND_FLAG, 5}, {keys::MY_LEVEL, -4}};

  const auto calling = [](int calls) {
    return When([calls](const GameControl& t) { return State(t, PS::BidOn) && t.no_of_bid == calls; });
  };
  const auto grab_after = [](int tricks) {
    return When([tricks](const GameControl& t) { return State(t, PS::Grab) && t.no_of_card_played == tricks; });
  };
  const auto between_deals = When([](const GameControl& t) {
    return State(t, PS::NewDeal) && t.player1_total_score != 0;
  });
  const auto game_end_next = When([](const GameControl& t) {
    return State(t, PS::GameFinished) &&
           std::max({t.player1_total_score, t.player2_total_score, t.player3_total_score, t.player4_total_score}) >= 3;
  });
  // The person taps a card the rules refuse: the wrong-move window is saved.
  const auto wrong_move = [](headless::Harness& h) {
    const GameControl& t = *h.table();
    if (!State(t, PS::GameOn) || t.current_player != 1 || RefusedCard(t).empty()) return false;
    h.Tap(RefusedCard(t));
    return true;
  };

  return {
      {"empty", 1, false, nullptr, {}},
      {"odd_settings", 1, false, nullptr, odd_settings},
      {"first_deal", 2, false, calling(0), {}},
      {"calling", 3, false, calling(2), {}},
      {"calls_shown", 4, true, in_state(PS::InfoWindow), {}},
      {"thrown_in", 5, false, in_state(PS::Abandoned), thrown_in},
      {"first_lead", 6, false, in_trick(0, 0), {}},
      {"one_on_table", 7, false, in_trick(1, 2), rules_off},
      {"two_on_table", 8, true, in_trick(2, 5), {}},
      {"three_on_table", 9, false, in_trick(3, 8), {}},
      {"last_trick", 10, true, in_trick(0, 12), {}},
      {"trick_full", 11, false, grab_after(4), {}},
      {"trick_full_portrait", 12, true, grab_after(0), {}},
      {"deal_scored", 13, false, in_state(PS::GameFinished), {}},
      {"between_deals", 14, true, between_deals, {}},
      {"game_end_next", 15, false, game_end_next, short_game},
      {"career_at_edge", 16, false, in_trick(0, 6), career_at_edge},
      {"wrong_move", 17, false, wrong_move, {}},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_make_corpus DIR\n");
    return 2;
  }
  bool ok = true;
  for (const Seed& s : Seeds()) ok = WriteSeed(s, argv[1]) && ok;
  return ok ? 0 : 1;
}
