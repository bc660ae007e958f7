// A table booted headless, and ways to put it into a chosen moment of a deal
// without playing up to it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Script/GameControl.h"
#include "platform/sprite.h"
#include "tools/harness.h"

namespace table_test {

// Cards in the table's child order (S, H, C, D, each 2..14), as the hands hold them.
inline CardList InChildOrder(CardList cards) {
  std::sort(cards.begin(), cards.end(), [](const std::string& a, const std::string& b) {
    return platform::CardIndex(a.c_str()) < platform::CardIndex(b.c_str());
  });
  return cards;
}

inline std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// The hand lists of the four players.
inline std::array<CardList*, 4> Hands(GameControl& t) {
  return {&t.player1_cards, &t.player2_cards, &t.player3_cards, &t.player4_cards};
}
inline std::array<std::string*, 4> TableCards(GameControl& t) {
  return {&t.player1_card, &t.player2_card, &t.player3_card, &t.player4_card};
}

// The middle of a deal as its windows read it: the four calls, the tricks
// taken, the result words, the game's totals and a thrown-in deal's reason,
// the person to play.
inline void SetMidDeal(GameControl& t, PlayState state) {
  t.player1_bid = 3;
  t.player2_bid = 4;
  t.player3_bid = 2;
  t.player4_bid = 5;
  t.player1_score = 4;
  t.player2_score = 4;
  t.player3_score = 0;
  t.player4_score = 5;
  t.player1_finish_state = "Undertrick";
  t.player2_finish_state = "Perfect";
  t.player3_finish_state = "Penalty";
  t.player4_finish_state = "Perfect";
  t.player1_total_score = 17;
  t.player2_total_score = 4;
  t.player3_total_score = -2;
  t.player4_total_score = 15;
  t.abandoned_text = "West has no spade";
  t.current_player = 1;
  t.mPlayState = state;
}

class TableTest : public ::testing::Test {
 protected:
  explicit TableTest(std::uint64_t seed = 1) : h(seed) {}

  // Boots the table scene in a layout (0 landscape, 1 portrait) and runs one frame.
  GameControl& Boot(int orientation = 0) {
    h.prefs.SetInt("ORIENTATION_FLAG", orientation);
    if (orientation == 1) h.SetScreen(480, 960);
    h.Boot(1);
    h.Frame();
    return T();
  }
  // Boots again with no saved game on offer (an earlier boot of the test may have saved one).
  GameControl& BootFresh(int orientation = 0) {
    h.prefs.SetInt("SAVE_GAME_FLAG", 0);
    return Boot(orientation);
  }
  GameControl& T() { return *h.table(); }
  platform::GameObject& Obj(const std::string& name) { return *h.engine.Find(name); }

  // Gives the four players these hands (codes separated by spaces), fanned;
  // every other card lies aside, as played cards do.
  void SetHands(const std::array<std::string, 4>& hands) {
    GameControl& t = T();
    t.all_card_list.clear();
    for (std::size_t p = 0; p < 4; ++p) {
      *Hands(t)[p] = InChildOrder(Split(hands[p]));
      for (const auto& c : *Hands(t)[p]) t.all_card_list.push_back(c);
    }
    t.all_card_list = InChildOrder(t.all_card_list);
    for (platform::GameObject* card : t.CardObjects()) {
      card->position = {20, 0, 0};
      if (t.Portrait()) card->scale = t.normal_size;
    }
    if (platform::GameObject* deck = h.engine.Find("card_back")) deck->position = {20, 0, 0};
    for (int i = 0; i < 52; ++i) t.cards_sorting_order[static_cast<std::size_t>(i)] = i;
    t.CardAllignment();
  }

  // Trick play with `leader` to lead the trick and the calls made (3 each).
  void StartPlay(const std::array<std::string, 4>& hands, int leader, int tricks_played = 0) {
    SetHands(hands);
    GameControl& t = T();
    t.player1_bid = t.player2_bid = t.player3_bid = t.player4_bid = 3;
    t.no_of_bid = 4;
    t.first_bidder = t.current_bidder = leader;
    t.first_player = t.current_player = leader;
    t.no_of_card_played = tricks_played;
    t.player1_score = tricks_played;  // the person took every trick so far
    t.first_play_flag = tricks_played > 0 ? 1 : 0;
    t.first_card_type = tricks_played > 0 ? 'C' : '0';
    t.board_info_show = true;
    t.mPlayState = PlayState::GameOn;
  }

  // A card of seat p goes down as any seat's does.
  void Play(int p, const std::string& card) { T().PlayToTrick(p, card); }

  headless::Harness h;
};

}  // namespace table_test
