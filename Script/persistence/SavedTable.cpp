#include "Script/persistence/SavedTable.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "Script/GameControl.h"
#include "Script/persistence/PrefKeys.h"
#include "Script/persistence/SnapshotKeys.h"
#include "Script/table/TableConsistency.h"
#include "Script/table/TableSpots.h"

namespace {

constexpr int kHandSize = 13;
constexpr int kDeckSize = 52;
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

std::size_t Slot(int seat) { return static_cast<std::size_t>(seat - 1); }

TableFacts FactsOf(const SavedTable& s) {
  return {
      .state = static_cast<PlayState>(s.play_state),
      .hands = {&s.hands[0], &s.hands[1], &s.hands[2], &s.hands[3]},
      .unplayed = &s.all_card_list,
      .table_cards = {&s.table_card[0], &s.table_card[1], &s.table_card[2], &s.table_card[3]},
      // A text of another length is no suit.
      .led = s.first_card_type.size() == 1 ? s.first_card_type.front() : '\0',
      .first_bidder = s.first_bidder,
      .current_bidder = s.current_bidder,
      .no_of_bid = s.no_of_bid,
      .first_player = s.first_player,
      .current_player = s.current_player,
      .trick_leader = SavedTrickLeader(s),
      .no_of_play = s.no_of_play,
      .no_of_card_played = s.no_of_card_played,
      .first_play_flag = s.first_play_flag,
      .wrong_window_type = s.wrong_window_type,
      .board_info_show = s.board_info_show,
      .calls = s.bid,
      .tricks = s.score,
      .totals = s.total_score,
      .side_off = s.side_off,
      .moods = s.smile,
      .deal_order = s.cards_sorting_order,
  };
}

// The card objects the layout will place: the deck, in the order the hands are kept in.
std::string DeckProblem(const std::vector<std::string>& card_names) {
  if (card_names.size() != static_cast<std::size_t>(kDeckSize)) return "the table has no full deck";
  for (std::size_t i = 0; i < card_names.size(); ++i)
    if (DealState::DeckPlace(card_names[i]) != static_cast<int>(i)) return "the table's cards are out of deck order";
  return "";
}

// The save keeps the trick's leader in the draw orders of the table cards:
// the lead lies lowest, each later card above the one before.
std::string DrawOrderProblem(const SavedTable& s) {
  const int leader = SavedTrickLeader(s);
  for (int p = 1; p <= 4; ++p)
    if (!s.table_card[Slot(p)].empty() && s.table_card_order[Slot(p)] != table::TableOrder(p, leader))
      return "table cards out of order";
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
  // Not required either: a game saved before cards could be taken back had none taken back.
  s.undo_used = prefs.GetInt(keys::UNDO_USED, 0) == 1 ? 1 : 0;
  s.complete = r.complete;
  return s;
}

std::string SavedTableProblem(const SavedTable& s, const std::vector<std::string>& card_names) {
  // A snapshot of another format is not read as this one: a later version may
  // have given the same keys another meaning.
  if (s.format != kSavedGameFormat) return "saved in format " + std::to_string(s.format) + ", not the format " +
                                            std::to_string(kSavedGameFormat) + " this version reads";
  if (!s.complete) return "a key is missing or unreadable";
  if (std::string problem = DeckProblem(card_names); !problem.empty()) return problem;
  if (std::string problem = TableProblem(FactsOf(s)); !problem.empty()) return problem;
  return DrawOrderProblem(s);
}
