// The numbered keys of the saved game, spelled once for the whole run: a save
// writes about two hundred of them after every move, and spelling each one
// afresh ("PLAYER1_CARDS_" + 7) cost more than the write itself.
#pragma once

#include <string>
#include <vector>

#include "Script/persistence/PrefKeys.h"

namespace keys {

// "prefix0", "prefix1", … of one numbered key.
class KeyList {
 public:
  KeyList(const char* prefix, int count) : prefix_(prefix) {
    for (int i = 0; i < count; ++i) keys_.push_back(Indexed(prefix_, i));
  }
  // A list longer than the game ever keeps still gets its keys, spelled on
  // first use; the key handed out is good until the next call.
  const std::string& operator[](int index) {
    const auto at = static_cast<std::size_t>(index);
    if (at < keys_.size()) [[likely]]
      return keys_[at];
    return Grow(at);
  }

 private:
  const std::string& Grow(std::size_t at) {
    while (keys_.size() <= at) keys_.push_back(Indexed(prefix_, static_cast<int>(keys_.size())));
    return keys_[at];
  }

  const char* prefix_;
  std::vector<std::string> keys_;
};

inline KeyList& CardsSortingOrderKeys() {
  static KeyList list(CARDS_SORTING_ORDER_, 52);
  return list;
}

// Player 1..4's hand.
inline KeyList& PlayerCardsKeys(int player_no) {
  static KeyList lists[5] = {{"", 0},
                             {PLAYER_CARDS_[1], 13},
                             {PLAYER_CARDS_[2], 13},
                             {PLAYER_CARDS_[3], 13},
                             {PLAYER_CARDS_[4], 13}};
  return lists[player_no];
}

inline KeyList& AllCardListKeys() {
  static KeyList list(ALL_CARD_LIST_, 52);
  return list;
}

}  // namespace keys
