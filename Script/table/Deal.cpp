// Each deal's preparation: the table reset with the first caller passed on,
// the shuffle and the deal, the side-off marks, and the redeal check after
// the four calls.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Script/GameControl.h"

namespace {

constexpr int kDeckSize = 52;

// Why a deal is thrown in, in English as the store keeps it (broken for the
// narrow portrait window there), shown translated with the values it holds.
struct Reason {
  const char* landscape;
  const char* portrait;
  const char* In(bool portrait_window) const { return portrait_window ? portrait : landscape; }
};
// The four calls added up ("3+2+2+1=8"), then the least total call the settings ask for.
constexpr Reason kTooFewCalls{TrMark("Total Call: {1}\nThe total call is less than {2}"),
                              TrMark("Total Call:\n{1}\nThe total call is less\nthan {2}")};
// A player's name.
constexpr Reason kNoSpade{TrMark("{1} has no spade"), TrMark("{1}\nhas no spade")};
constexpr Reason kFourAces{TrMark("{1} has all four aces"), TrMark("{1}\nhas all four aces")};

int NextSeat(int seat) { return seat == 4 ? 1 : seat + 1; }

// The suits a hand holds, and what the redeal check counts.
struct HandCounts {
  int spades = 0, hearts = 0, diamonds = 0, clubs = 0, aces = 0;
};

HandCounts Count(const CardList& hand) {
  HandCounts n;
  for (const std::string& card : hand) {
    switch (GameControl::SuitOf(card)) {
      case GameControl::SPADE: ++n.spades; break;
      case GameControl::HEART: ++n.hearts; break;
      case GameControl::DIAMOND: ++n.diamonds; break;
      case GameControl::CLUB: ++n.clubs; break;
      default: break;
    }
    if (GameControl::RankOf(card) == 14) ++n.aces;
  }
  return n;
}

}  // namespace

void GameControl::Initialize() {
  PlayAudio(new_game_clip);
  for (CardList* list : {&player1_cards, &player2_cards, &player3_cards, &player4_cards, &all_card_list})
    list->clear();
  mPlayState = PlayState::NewDeal;
  playSaveState = PlayState::NewDeal;

  player1_bid = player2_bid = player3_bid = player4_bid = 0;
  player1_score = player2_score = player3_score = player4_score = 0;
  player1_finish_state.clear();
  player2_finish_state.clear();
  player3_finish_state.clear();
  player4_finish_state.clear();
  no_of_play = 0;
  no_of_card_played = 0;

  first_bidder = NextSeat(first_bidder);
  current_bidder = current_player = first_player = trick_leader = first_bidder;

  no_of_bid = 0;
  abandoned_text.clear();
  first_card_type = '0';
  shown_voids = {};
  ForgetExpertDecision();
  player1_card.clear();
  player2_card.clear();
  player3_card.clear();
  player4_card.clear();
  board_info_show = false;
  player2_smile = player3_smile = player4_smile = 0;
  first_play_flag = 0;
  wrong_window_type = 0;
  my_pos = 0;
  player1_side_off = player2_side_off = player3_side_off = player4_side_off = 0;
  arrow_seat = 0;
  // Every card stacked under the deck picture, with the sorting orders 0..51
  // in child order that the next deal reads: 13 of each remainder mod 4.
  LayOutTable();
}

void GameControl::NewDeal() {
  // A change of the computers' level takes effect here, at the next deal.
  opponents_level = StoredOpponents();
  const std::vector<platform::GameObject*> cards = CardObjects();
  cards_sorting_order.assign(cards.size(), 0);
  for (std::size_t i = 0; i < cards.size(); ++i) cards_sorting_order[i] = cards[i]->sorting_order;

  // Every position is swapped with any position, itself included: 52 draws.
  platform::Random& random = platform.system.random();
  for (std::size_t j = 0; j < cards_sorting_order.size(); ++j) {
    const auto a = static_cast<std::size_t>(random.Range(0, kDeckSize));
    if (a < cards_sorting_order.size()) std::swap(cards_sorting_order[j], cards_sorting_order[a]);
  }

  const std::array<CardList*, 4> hands = {&player1_cards, &player2_cards, &player3_cards, &player4_cards};
  for (std::size_t j = 0; j < cards.size(); ++j) {
    // Orders are 0..51 when a deal starts; the index is kept in range whatever they are.
    const int r = (cards_sorting_order[j] % 4 + 4) % 4;
    hands[static_cast<std::size_t>(r)]->push_back(cards[j]->name);
    all_card_list.push_back(cards[j]->name);
  }

  CardAllignment();  // the hands fanned, and the deck picture put away

  int* side_off[4] = {&player1_side_off, &player2_side_off, &player3_side_off, &player4_side_off};
  for (int p = 1; p <= 4; ++p)
    if (SideOffCheck(p)) *side_off[p - 1] = 1;
}

bool GameControl::SideOffCheck(int player_no) {
  const CardList& hand = player_no == 2   ? player2_cards
                         : player_no == 3 ? player3_cards
                         : player_no == 4 ? player4_cards
                                          : player1_cards;
  const HandCounts n = Count(hand);
  return n.spades == 0 || n.hearts == 0 || n.diamonds == 0 || n.clubs == 0;
}

bool GameControl::Check_For_Abandoned() {
  // The person's hand is counted for the achievements even when the deal is then thrown in.
  const HandCounts mine = Count(player1_cards);
  if (mine.spades == 0) CountAchievement(N_LOVER);
  if (mine.spades >= 10) CountAchievement(T_DICTATOR);
  if (mine.aces == 4) CountAchievement(A_LOVER);
  if (mine.hearts == 0 || mine.diamonds == 0 || mine.clubs == 0) CountAchievement(S_KING);

  const int total = player1_bid + player2_bid + player3_bid + player4_bid;
  if (total < minimum_total_score) {
    const std::string calls = std::to_string(player1_bid) + "+" + std::to_string(player2_bid) + "+" +
                              std::to_string(player3_bid) + "+" + std::to_string(player4_bid) + "=" +
                              std::to_string(total);
    abandoned_text = Fill(kTooFewCalls.In(Portrait()), calls, minimum_total_score);
    return true;
  }

  const std::array<const CardList*, 4> hands = {&player1_cards, &player2_cards, &player3_cards, &player4_cards};
  const std::array<const std::string*, 4> names = {&player1_name, &player2_name, &player3_name, &player4_name};
  for (std::size_t p = 0; p < 4; ++p) {
    if (Count(*hands[p]).spades == 0) {
      abandoned_text = Fill(kNoSpade.In(Portrait()), *names[p]);
      return true;
    }
  }
  for (std::size_t p = 0; p < 4; ++p) {
    if (Count(*hands[p]).aces == 4) {
      abandoned_text = Fill(kFourAces.In(Portrait()), *names[p]);
      return true;
    }
  }
  return false;
}

std::string GameControl::AbandonedText() const {
  for (const Reason* reason : {&kTooFewCalls, &kNoSpade, &kFourAces})
    for (const char* english : {reason->landscape, reason->portrait})
      if (const std::optional<std::vector<std::string>> values = platform::Unfill(english, abandoned_text))
        return platform::FillTexts(Tr(reason->In(Portrait())), values->data(), values->size());
  return abandoned_text;
}
