/*
 * Checks a table at rest against the rules of the deal and answers with a few words for the first
 * one broken, or "" when all hold. FactsOf gathers a live table's fields into TableFacts.
 * TableProblem then checks ranges, cards and calls, and last the rules of the state the deal is
 * in. The order matters: the later checks turn seats into array indexes and read suits from cards
 * without testing them again, relying on the earlier ones. Nothing is changed and nothing is kept
 * between calls.
 */
#include "Script/table/TableConsistency.h"

#include <algorithm>
#include <bitset>

#include "Script/GameControl.h"

namespace {

constexpr int kHandSize = 13;
constexpr int kDeckSize = 52;
// A deal moves a total by 13 at most, and a game ends once one reaches its
// target (9999 at most): a total a hundred million away from 0 was never
// played, and totals within that bound add and compare without overflow.
constexpr int kMaxTotal = 100000000;

bool In(int value, int lo, int hi) { return value >= lo && value <= hi; }

// The seat k places after `seat` in playing order (4 is followed by 1).
int SeatAfter(int seat, int k) { return (seat - 1 + k) % 4 + 1; }
// The seat must already be known to be 1..4: a 0 would wrap to a huge index.
std::size_t Slot(int seat) { return static_cast<std::size_t>(seat - 1); }

bool IsSuit(char c) {
  return c == DealState::CLUB || c == DealState::DIAMOND || c == DealState::HEART || c == DealState::SPADE;
}

// A shuffle of 0..51; before the table's first deal, while it waits for it,
// still the 52 zeros it starts with.
bool DealOrderKept(const TableFacts& f) {
  // With exactly 52 entries, each in range and none repeated, all of 0..51 must be there, so the
  // loop below need not look for missing ones.
  if (f.deal_order.size() != static_cast<std::size_t>(kDeckSize)) return false;
  // The zeros pass only in NewDeal; in another state the second 0 fails below as a repeat.
  if (f.state == PlayState::NewDeal && std::all_of(f.deal_order.begin(), f.deal_order.end(), [](int o) { return o == 0; }))
    return true;
  std::bitset<kDeckSize> seen;
  for (int order : f.deal_order) {
    // The range is tested first because bitset::test throws for a place outside the set.
    if (!In(order, 0, kDeckSize - 1) || seen.test(static_cast<std::size_t>(order))) return false;
    seen.set(static_cast<std::size_t>(order));
  }
  return true;
}

std::string RangeProblem(const TableFacts& f) {
  if (!In(static_cast<int>(f.state), 0, static_cast<int>(PlayState::GameFinished))) return "play state out of range";
  for (int seat : {f.current_bidder, f.first_bidder, f.current_player, f.first_player, f.trick_leader})
    if (!In(seat, 1, 4)) return "player number out of range";
  // no_of_card_played counts collected tricks, not single cards, hence 13 at most. no_of_play
  // reaches 4 while a full trick waits to be collected.
  if (!In(f.no_of_play, 0, 4) || !In(f.no_of_card_played, 0, kHandSize) || !In(f.no_of_bid, 0, 4))
    return "deal counter out of range";
  if (!In(f.first_play_flag, 0, 1) || !In(f.wrong_window_type, 0, 3) || !In(f.board_info_show, 0, 1))
    return "flag out of range";
  for (std::size_t p = 0; p < 4; ++p) {
    // 0 means the seat has not called yet; a call of 1 is refused.
    if (f.calls[p] != 0 && !In(f.calls[p], 2, kHandSize)) return "call out of range";
    if (!In(f.tricks[p], 0, kHandSize)) return "tricks out of range";
    if (!In(f.totals[p], -kMaxTotal, kMaxTotal)) return "total out of range";
    if (!In(f.side_off[p], 0, 1)) return "side-off mark out of range";
  }
  for (int mood : f.moods)
    if (!In(mood, 0, 1)) return "mood out of range";
  // '0' stands for no suit led yet in this deal.
  if (f.led != '0' && !IsSuit(f.led)) return "suit led unreadable";
  if (!DealOrderKept(f)) return "deal order is not 0..51";
  return "";
}

// "" when every card of the list is a card of the deck and they stand in deck
// order (so none twice); `places` then holds their places in the deck.
std::string ListProblem(const CardList& list, const char* unknown, const char* disordered,
                        std::bitset<kDeckSize>& places) {
  // Starts below the first place, so that a card at place 0 passes.
  int last = -1;
  for (const std::string& card : list) {
    const int place = DealState::DeckPlace(card);
    if (place < 0) return unknown;
    // Refuses a repeat as well as a step back: places 3, 7, 7 fail at the second 7.
    if (place <= last) return disordered;
    last = place;
    places.set(static_cast<std::size_t>(place));
  }
  return "";
}

// Every card known, none twice, each list in deck order, and the unplayed
// list exactly the cards in the hands.
std::string CardProblem(const TableFacts& f) {
  std::bitset<kDeckSize> held;
  for (const CardList* hand : f.hands) {
    std::bitset<kDeckSize> cards;
    if (std::string problem = ListProblem(*hand, "unknown card in a hand", "hand out of order", cards); !problem.empty())
      return problem;
    // ListProblem sees one hand at a time, so a card shared by two hands shows only here.
    if ((held & cards).any()) return "card held twice";
    held |= cards;
  }
  // A copy, because held must stay the hands alone for the comparison with the unplayed list. Each
  // table card is added to placed, so one card lying at two seats is refused too.
  std::bitset<kDeckSize> placed = held;
  for (const std::string* card : f.table_cards) {
    if (card->empty()) continue;
    const int place = DealState::DeckPlace(*card);
    if (place < 0) return "unknown card on the table";
    if (placed.test(static_cast<std::size_t>(place))) return "card both held and on the table";
    placed.set(static_cast<std::size_t>(place));
  }
  std::bitset<kDeckSize> unplayed;
  if (std::string problem = ListProblem(*f.unplayed, "unknown unplayed card", "unplayed cards out of order", unplayed);
      !problem.empty())
    return problem;
  if (unplayed != held) return "unplayed cards do not match the hands";
  return "";
}

// Calls are made once each, in seat order from the first caller.
std::string CallProblem(const TableFacts& f) {
  // With first_bidder 3 and two calls made, seats 3 and 4 must have a call, seats 1 and 2 must
  // still be 0, and the caller is seat 1. After four calls the caller is the first one again.
  for (int k = 0; k < 4; ++k) {
    const bool called = k < f.no_of_bid;
    const int call = f.calls[Slot(SeatAfter(f.first_bidder, k))];
    if (called != (call != 0)) return "calls do not match the calling order";
  }
  if (f.current_bidder != SeatAfter(f.first_bidder, f.no_of_bid)) return "caller out of turn";
  return "";
}

int TableCount(const TableFacts& f) {
  return static_cast<int>(std::count_if(f.table_cards.begin(), f.table_cards.end(), [](auto c) { return !c->empty(); }));
}

int TricksTaken(const TableFacts& f) { return f.tricks[0] + f.tricks[1] + f.tricks[2] + f.tricks[3]; }

bool AllHandsHold(const TableFacts& f, std::size_t n) {
  return std::all_of(f.hands.begin(), f.hands.end(), [n](const CardList* hand) { return hand->size() == n; });
}

// Before the first card of a deal: between deals or while calling.
std::string BeforePlayProblem(const TableFacts& f) {
  // Thirteen cards in each hand, none held twice, make up the whole deck.
  const std::size_t held = f.state == PlayState::NewDeal ? 0 : kHandSize;
  if (!AllHandsHold(f, held)) return "hands of the wrong size before play";
  if (TableCount(f) != 0 || f.no_of_play != 0 || f.no_of_card_played != 0 || TricksTaken(f) != 0 ||
      f.first_play_flag != 0 || f.led != '0')
    return "cards played before play";
  // BidOn has no rule of its own here, as any count of calls from 0 to 4 fits it.
  if (f.state == PlayState::NewDeal && f.no_of_bid != 0) return "calls between deals";
  if ((f.state == PlayState::InfoWindow || f.state == PlayState::Abandoned) && f.no_of_bid != 4)
    return "calling not finished";
  if (f.current_player != f.first_bidder || f.first_player != f.first_bidder) return "leader is not the first caller";
  return "";
}

// During the tricks: the table cards follow the trick's leader in seat order,
// the hands shrink with the tricks, the turn is right, and a full trick is
// led by the winner of it.
std::string TrickProblem(const TableFacts& f) {
  if (f.no_of_bid != 4) return "calling not finished";
  // The thirteenth trick is played while the count is still 12; a count of 13 belongs to
  // GameFinished.
  if (f.no_of_card_played > kHandSize - 1) return "every trick already played";
  if (TableCount(f) != f.no_of_play) return "table cards do not match the cards played";
  if (TricksTaken(f) != f.no_of_card_played) return "tricks taken do not match the tricks played";
  for (std::size_t p = 0; p < 4; ++p) {
    // With 5 tricks collected, a seat that has played to the sixth holds 13 - 5 - 1 = 7 cards and
    // the others hold 8.
    const int expected = kHandSize - f.no_of_card_played - (f.table_cards[p]->empty() ? 0 : 1);
    if (static_cast<int>(f.hands[p]->size()) != expected) return "hand sizes do not match the tricks";
  }
  // Between tricks no_of_play is 0 again, so the collected tricks count as well: the flag stays 1
  // and the last suit led stays set until the deal is over.
  const bool played = f.no_of_card_played > 0 || f.no_of_play > 0;
  if (f.first_play_flag != (played ? 1 : 0)) return "first-card flag does not match the play";
  if (played != IsSuit(f.led)) return "suit led does not match the play";

  // While collecting, first_player already names the winner, and only trick_leader still tells who
  // led.
  if (f.state == PlayState::Grab) {
    if (f.no_of_play != 4) return "trick incomplete while collecting";
    if (f.current_player != f.first_player) return "winner is not to lead";
  } else {
    if (f.no_of_play > 3) return "full trick not being collected";
    // With first_player 4 and two cards down, seats 4 and 1 have played and it is seat 2's turn.
    if (f.current_player != SeatAfter(f.first_player, f.no_of_play)) return "player out of turn";
    if (f.state == PlayState::WrongWindow && f.current_player != 1) return "refused card of a computer";
    if (f.no_of_play > 0 && f.trick_leader != f.first_player) return "trick led by another seat";
  }
  // TableCount already equals no_of_play, so once these seats are found filled the others must be
  // empty. It also ensures that the leader's card read next is there.
  for (int k = 0; k < f.no_of_play; ++k)
    if (f.table_cards[Slot(SeatAfter(f.trick_leader, k))]->empty()) return "table cards out of order";
  if (f.no_of_play > 0 && DealState::SuitOf(*f.table_cards[Slot(f.trick_leader)]) != f.led)
    return "suit led does not match the lead";
  if (f.state == PlayState::Grab) {
    // Worked out again from the suit led and the four cards, in seat order, rather than taken from
    // the stored winner.
    const std::array<std::string, 4> trick = {*f.table_cards[0], *f.table_cards[1], *f.table_cards[2],
                                              *f.table_cards[3]};
    if (f.first_player != DealState::TrickWinner(f.led, trick)) return "winner does not match the trick";
  }
  return "";
}

std::string FinishedProblem(const TableFacts& f) {
  if (!AllHandsHold(f, 0) || TableCount(f) != 0) return "cards left after the last trick";
  // The calls, the first-card flag and the last suit led are still in place after the last trick;
  // only the cards and no_of_play are back to nothing.
  if (f.no_of_play != 0 || f.no_of_card_played != kHandSize || TricksTaken(f) != kHandSize || f.no_of_bid != 4 ||
      f.first_play_flag != 1 || !IsSuit(f.led))
    return "deal not finished";
  if (f.current_player != f.first_player) return "winner is not to lead";
  return "";
}

}  // namespace

// The hands, table cards and deal order are pointers or a view into the table, so no card is
// copied and later changes to them show through. The numbers are copies and stay as they were, so
// facts should be gathered afresh after each move.
TableFacts FactsOf(const GameControl& t) {
  return {
      .state = IsDialog(t.mPlayState) ? t.playSaveState : t.mPlayState,
      .hands = {&t.player1_cards, &t.player2_cards, &t.player3_cards, &t.player4_cards},
      .unplayed = &t.all_card_list,
      .table_cards = {&t.player1_card, &t.player2_card, &t.player3_card, &t.player4_card},
      .led = t.first_card_type,
      .first_bidder = t.first_bidder,
      .current_bidder = t.current_bidder,
      .no_of_bid = t.no_of_bid,
      .first_player = t.first_player,
      .current_player = t.current_player,
      .trick_leader = t.trick_leader,
      .no_of_play = t.no_of_play,
      .no_of_card_played = t.no_of_card_played,
      .first_play_flag = t.first_play_flag,
      .wrong_window_type = t.wrong_window_type,
      .board_info_show = t.board_info_show ? 1 : 0,
      .calls = {t.player1_bid, t.player2_bid, t.player3_bid, t.player4_bid},
      .tricks = {t.player1_score, t.player2_score, t.player3_score, t.player4_score},
      .totals = {t.player1_total_score, t.player2_total_score, t.player3_total_score, t.player4_total_score},
      .side_off = {t.player1_side_off, t.player2_side_off, t.player3_side_off, t.player4_side_off},
      .moods = {t.player2_smile, t.player3_smile, t.player4_smile},
      .deal_order = t.cards_sorting_order,
  };
}

std::string TableProblem(const TableFacts& f) {
  std::string problem = RangeProblem(f);
  if (problem.empty()) problem = CardProblem(f);
  if (problem.empty()) problem = CallProblem(f);
  if (!problem.empty()) return problem;
  // At most one group of state rules runs, and only on fields that passed the common checks.
  switch (f.state) {
    case PlayState::NewDeal:
    case PlayState::BidOn:
    case PlayState::InfoWindow:
    case PlayState::Abandoned: return BeforePlayProblem(f);
    case PlayState::GameOn:
    case PlayState::WrongWindow:
    case PlayState::Grab: return TrickProblem(f);
    case PlayState::GameFinished: return FinishedProblem(f);
    // Refuses a state that has no rules here, even if its number lies within the range tested
    // earlier.
    default: return "play state out of range";
  }
}
