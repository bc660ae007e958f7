#include "Script/persistence/SavedTable.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string_view>

#include "Script/GameControl.h"
#include "Script/persistence/PrefKeys.h"
#include "Script/persistence/SnapshotKeys.h"
#include "Script/table/TableSpots.h"

namespace {

constexpr int kHandSize = 13;
constexpr int kDeckSize = 52;
// A deal moves a total by 13 at most, and a game ends once one reaches its
// target (9999 at most): a total a hundred million away from 0 was never
// played, and totals within that bound add and compare without overflow.
constexpr int kMaxTotal = 100000000;
// The longest texts the save writes; a longer one is a damaged value. An
// abandoned deal's text (a name and a reason, or the calls and the minimum)
// is a few dozen bytes: the bound leaves room for longer wording.
constexpr std::size_t kCardCodeBytes = 3;
constexpr std::size_t kResultWordBytes = 10;  // "Undertrick"
constexpr std::size_t kAbandonedTextBytes = 256;

// Reads keys that the save always writes, noting any that is absent or holds
// a value of the other type (the store then answers with the caller's default,
// so asking with two different defaults tells the cases apart).
class Reader {
 public:
  explicit Reader(platform::Prefs& prefs) : prefs_(prefs) {}

  int Int(std::string_view key) {
    constexpr int kA = std::numeric_limits<int>::min();
    constexpr int kB = std::numeric_limits<int>::max();
    const int value = prefs_.GetInt(key, kA);
    if (value == kA && prefs_.GetInt(key, kB) == kB) return Missing(0);
    return value;
  }

  // A text of at most `max_bytes`.
  std::string Text(std::string_view key, std::size_t max_bytes) {
    constexpr std::string_view kA = "\x01";
    constexpr std::string_view kB = "\x02";
    std::string value = prefs_.GetString(key, kA);
    if (value == kA && prefs_.GetString(key, kB) == kB) return Missing(std::string());
    if (value.size() > max_bytes) return Missing(std::string());
    return value;
  }

  // A list: its size key, then one text per entry. A size out of range is not followed.
  std::vector<std::string> List(const char* size_key, keys::KeyList& entry_keys, int max_size) {
    const int n = Int(size_key);
    if (n < 0 || n > max_size) return Missing(std::vector<std::string>());
    std::vector<std::string> list;
    list.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) list.push_back(Text(entry_keys[i], kCardCodeBytes));
    return list;
  }

  bool complete = true;

 private:
  template <typename T>
  T Missing(T value) {
    complete = false;
    return value;
  }
  platform::Prefs& prefs_;
};

bool In(int value, int lo, int hi) { return value >= lo && value <= hi; }

// The seat k places after `seat` in playing order (4 is followed by 1).
int SeatAfter(int seat, int k) { return (seat - 1 + k) % 4 + 1; }
std::size_t Slot(int seat) { return static_cast<std::size_t>(seat - 1); }

bool IsSuit(char c) {
  return c == GameControl::CLUB || c == GameControl::DIAMOND || c == GameControl::HEART || c == GameControl::SPADE;
}

std::string RangeProblem(const SavedTable& s) {
  if (!In(s.play_state, 0, static_cast<int>(PlayState::GameFinished))) return "play state out of range";
  for (int seat : {s.current_bidder, s.first_bidder, s.current_player, s.first_player})
    if (!In(seat, 1, 4)) return "player number out of range";
  if (!In(s.no_of_play, 0, 4) || !In(s.no_of_card_played, 0, kHandSize) || !In(s.no_of_bid, 0, 4))
    return "deal counter out of range";
  if (!In(s.first_play_flag, 0, 1) || !In(s.wrong_window_type, 0, 3) || !In(s.board_info_show, 0, 1))
    return "flag out of range";
  for (int p = 0; p < 4; ++p) {
    if (s.bid[p] != 0 && !In(s.bid[p], 2, kHandSize)) return "call out of range";
    if (!In(s.score[p], 0, kHandSize)) return "tricks out of range";
    if (!In(s.total_score[p], -kMaxTotal, kMaxTotal)) return "total out of range";
    if (!In(s.side_off[p], 0, 1)) return "side-off mark out of range";
  }
  for (int mood : s.smile)
    if (!In(mood, 0, 1)) return "mood out of range";
  if (s.first_card_type.size() != 1 || (s.first_card_type[0] != '0' && !IsSuit(s.first_card_type[0])))
    return "suit led unreadable";
  std::array<bool, kDeckSize> seen{};
  for (int order : s.cards_sorting_order) {
    if (!In(order, 0, kDeckSize - 1) || seen[static_cast<std::size_t>(order)]) return "deal order is not 0..51";
    seen[static_cast<std::size_t>(order)] = true;
  }
  return "";
}

// Every card known, none twice, each list in the table's child order, and the
// unplayed list exactly the cards in the hands.
std::string CardProblem(const SavedTable& s, const std::vector<std::string>& card_names) {
  std::map<std::string_view, int> place;
  for (std::size_t i = 0; i < card_names.size(); ++i) place.emplace(card_names[i], static_cast<int>(i));
  std::vector<int> owner(card_names.size(), 0);  // 1..4 in that hand, 5 on the table

  // "" when every card of the list is known and the cards stand in child order.
  const auto order_problem = [&](const std::vector<std::string>& list, const char* unknown,
                                 const char* disordered) -> std::string {
    int last = -1;
    for (const std::string& card : list) {
      auto it = place.find(card);
      if (it == place.end()) return unknown;
      if (it->second <= last) return disordered;
      last = it->second;
    }
    return "";
  };
  for (int p = 0; p < 4; ++p) {
    if (std::string problem = order_problem(s.hands[p], "unknown card in a hand", "hand out of order");
        !problem.empty())
      return problem;
    for (const std::string& card : s.hands[p]) {
      int& who = owner[static_cast<std::size_t>(place[card])];
      if (who != 0) return "card held twice";
      who = p + 1;
    }
  }
  for (const std::string& card : s.table_card) {
    if (card.empty()) continue;
    auto it = place.find(card);
    if (it == place.end()) return "unknown card on the table";
    int& who = owner[static_cast<std::size_t>(it->second)];
    if (who != 0) return "card both held and on the table";
    who = 5;
  }
  if (std::string problem = order_problem(s.all_card_list, "unknown unplayed card", "unplayed cards out of order");
      !problem.empty())
    return problem;
  std::size_t held = 0;
  for (const auto& hand : s.hands) held += hand.size();
  if (s.all_card_list.size() != held) return "unplayed cards do not match the hands";
  for (const std::string& card : s.all_card_list)
    if (!In(owner[static_cast<std::size_t>(place[card])], 1, 4)) return "unplayed cards do not match the hands";
  return "";
}

// Calls are made once each, in seat order from the first caller.
std::string CallProblem(const SavedTable& s) {
  for (int k = 0; k < 4; ++k) {
    const bool called = k < s.no_of_bid;
    const int call = s.bid[Slot(SeatAfter(s.first_bidder, k))];
    if (called != (call != 0)) return "calls do not match the calling order";
  }
  if (s.current_bidder != SeatAfter(s.first_bidder, s.no_of_bid)) return "caller out of turn";
  return "";
}

int TableCount(const SavedTable& s) {
  return static_cast<int>(std::count_if(s.table_card.begin(), s.table_card.end(), [](const auto& c) { return !c.empty(); }));
}

int TricksTaken(const SavedTable& s) { return s.score[0] + s.score[1] + s.score[2] + s.score[3]; }

bool AllHandsHold(const SavedTable& s, std::size_t n) {
  return std::all_of(s.hands.begin(), s.hands.end(), [n](const auto& hand) { return hand.size() == n; });
}

// Before the first card of a deal: between deals or while calling.
std::string BeforePlayProblem(const SavedTable& s, PlayState state) {
  const std::size_t held = state == PlayState::NewDeal ? 0 : kHandSize;
  if (!AllHandsHold(s, held)) return "hands of the wrong size before play";
  if (TableCount(s) != 0 || s.no_of_play != 0 || s.no_of_card_played != 0 || TricksTaken(s) != 0 ||
      s.first_play_flag != 0 || s.first_card_type != "0")
    return "cards played before play";
  if (state == PlayState::NewDeal && s.no_of_bid != 0) return "calls between deals";
  if ((state == PlayState::InfoWindow || state == PlayState::Abandoned) && s.no_of_bid != 4)
    return "calling not finished";
  if (s.current_player != s.first_bidder || s.first_player != s.first_bidder) return "leader is not the first caller";
  return "";
}

// During the tricks: the table cards follow the leader in seat order with
// their draw orders, the hands shrink with the tricks, and the turn is right.
std::string TrickProblem(const SavedTable& s, PlayState state) {
  if (s.no_of_bid != 4) return "calling not finished";
  if (s.no_of_card_played > kHandSize - 1) return "every trick already played";
  if (TableCount(s) != s.no_of_play) return "table cards do not match the cards played";
  if (TricksTaken(s) != s.no_of_card_played) return "tricks taken do not match the tricks played";
  for (int p = 0; p < 4; ++p) {
    const int expected = kHandSize - s.no_of_card_played - (s.table_card[p].empty() ? 0 : 1);
    if (static_cast<int>(s.hands[p].size()) != expected) return "hand sizes do not match the tricks";
  }
  const bool played = s.no_of_card_played > 0 || s.no_of_play > 0;
  if (s.first_play_flag != (played ? 1 : 0)) return "first-card flag does not match the play";
  const char led = s.first_card_type[0];
  if (played != IsSuit(led)) return "suit led does not match the play";

  const int leader = SavedTrickLeader(s);
  if (state == PlayState::Grab) {
    if (s.no_of_play != 4) return "trick incomplete while collecting";
    if (s.current_player != s.first_player) return "winner is not to lead";
  } else {
    if (s.no_of_play > 3) return "full trick not being collected";
    if (s.current_player != SeatAfter(s.first_player, s.no_of_play)) return "player out of turn";
    if (state == PlayState::WrongWindow && s.current_player != 1) return "refused card of a computer";
  }
  for (int k = 0; k < s.no_of_play; ++k) {
    const std::size_t slot = Slot(SeatAfter(leader, k));
    if (s.table_card[slot].empty() || s.table_card_order[slot] != table::kOnTable + 1 + k) return "table cards out of order";
  }
  if (s.no_of_play > 0 && GameControl::SuitOf(s.table_card[Slot(leader)]) != led) return "suit led does not match the lead";
  return "";
}

std::string FinishedProblem(const SavedTable& s) {
  if (!AllHandsHold(s, 0) || TableCount(s) != 0) return "cards left after the last trick";
  if (s.no_of_play != 0 || s.no_of_card_played != kHandSize || TricksTaken(s) != kHandSize || s.no_of_bid != 4 ||
      s.first_play_flag != 1 || !IsSuit(s.first_card_type[0]))
    return "deal not finished";
  if (s.current_player != s.first_player) return "winner is not to lead";
  return "";
}

}  // namespace

int SavedTrickLeader(const SavedTable& s) {
  if (s.play_state != static_cast<int>(PlayState::Grab)) return s.first_player;
  const auto first = std::find(s.table_card_order.begin(), s.table_card_order.end(), table::kOnTable + 1);
  return first != s.table_card_order.end() ? static_cast<int>(first - s.table_card_order.begin()) + 1 : s.first_player;
}

SavedTable ReadSavedTable(platform::Prefs& prefs) {
  Reader r(prefs);
  SavedTable s;
  s.format = prefs.GetInt(keys::SAVED_GAME_FORMAT, 1);
  for (int i = 0; i < kDeckSize; ++i)
    s.cards_sorting_order[static_cast<std::size_t>(i)] = r.Int(keys::CardsSortingOrderKeys()[i]);
  for (int p = 1; p <= 4; ++p) s.hands[Slot(p)] = r.List(keys::PLAYER_CARDS_SIZE[p], keys::PlayerCardsKeys(p), kHandSize);
  s.all_card_list = r.List(keys::ALL_CARD_LIST_SIZE, keys::AllCardListKeys(), kDeckSize);
  s.play_state = r.Int(keys::CUR_PLAYSTATE);
  s.current_bidder = r.Int(keys::CURRENT_BIDDER);
  s.first_bidder = r.Int(keys::FIRST_BIDDER);
  s.current_player = r.Int(keys::CURRENT_PLAYER);
  s.first_player = r.Int(keys::FIRST_PLAYER);
  s.no_of_play = r.Int(keys::NO_OF_PLAY);
  s.no_of_card_played = r.Int(keys::NO_OF_CARD_PLAYED);
  s.no_of_bid = r.Int(keys::NO_OF_BID);
  s.first_play_flag = r.Int(keys::FIRST_PLAY_FLAG);
  s.wrong_window_type = r.Int(keys::WRONG_WINDOW_TYPE);
  for (int p = 1; p <= 4; ++p) {
    s.bid[Slot(p)] = r.Int(keys::PLAYER_BID[p]);
    s.score[Slot(p)] = r.Int(keys::PLAYER_SCORE[p]);
    s.total_score[Slot(p)] = r.Int(keys::PLAYER_TOTAL_SCORE[p]);
    s.finish_state[Slot(p)] = r.Text(keys::PLAYER_FINISH_STATE[p], kResultWordBytes);
  }
  s.abandoned_text = r.Text(keys::ABANDONED_TEXT, kAbandonedTextBytes);
  s.first_card_type = r.Text(keys::FIRST_CARD_TYPE, 1);
  for (int p = 1; p <= 4; ++p) {
    s.table_card[Slot(p)] = r.Text(keys::PLAYER_CARD[p], kCardCodeBytes);
    // The order is written only for a seat that has a card on the table.
    if (!s.table_card[Slot(p)].empty()) s.table_card_order[Slot(p)] = r.Int(keys::PLAYER_CARD_ORDER[p]);
  }
  s.board_info_show = r.Int(keys::BOARD_INFO_SHOW);
  for (int p = 2; p <= 4; ++p) s.smile[static_cast<std::size_t>(p - 2)] = r.Int(keys::PLAYER_SMILE[p]);
  for (int p = 1; p <= 4; ++p) s.side_off[Slot(p)] = r.Int(keys::PLAYER_SIDE_OFF[p]);
  // Not required: a game saved before the Expert level existed resumes as Classic.
  s.opponents_level = prefs.GetInt(keys::OPPONENTS_LEVEL, 0) == 1 ? 1 : 0;
  s.complete = r.complete;
  return s;
}

std::string SavedTableProblem(const SavedTable& s, const std::vector<std::string>& card_names) {
  // A snapshot of another format is not read as this one: a later version may
  // have given the same keys another meaning.
  if (s.format != kSavedGameFormat) return "saved in format " + std::to_string(s.format) + ", not the format " +
                                            std::to_string(kSavedGameFormat) + " this version reads";
  if (!s.complete) return "a key is missing or unreadable";
  if (card_names.size() != static_cast<std::size_t>(kDeckSize)) return "the table has no full deck";
  std::string problem = RangeProblem(s);
  if (problem.empty()) problem = CardProblem(s, card_names);
  if (problem.empty()) problem = CallProblem(s);
  if (!problem.empty()) return problem;
  const auto state = static_cast<PlayState>(s.play_state);
  switch (state) {
    case PlayState::NewDeal:
    case PlayState::BidOn:
    case PlayState::InfoWindow:
    case PlayState::Abandoned: return BeforePlayProblem(s, state);
    case PlayState::GameOn:
    case PlayState::WrongWindow:
    case PlayState::Grab: return TrickProblem(s, state);
    case PlayState::GameFinished: return FinishedProblem(s);
    default: return "play state out of range";
  }
}
