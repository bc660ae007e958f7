/*
 * Turns fuzz bytes into preference writes and player actions, and turns such a list back into
 * bytes. Decode pulls tags, keys and values through a Bytes cursor and files each record under
 * writes or actions, so the order between the two kinds is not kept. Known keys, edge integers and
 * texts are stored as positions in tables that are built on first use, which makes the order of
 * those tables part of the byte format. Encode looks the positions up again, and Put applies the
 * decoded writes to a preference store.
 */
#include "fuzz/store_input.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

#include "Script/persistence/PrefKeys.h"

namespace fuzz {

namespace {

constexpr std::uint8_t kFirstRawKeyTag = 0xC0;
// The low five bits of this tag are zero, so Encode can OR in an action kind from 0 to 10 and
// Decode gets it back by subtraction.
constexpr std::uint8_t kFirstActionTag = 0xE0;
constexpr int kValueKinds = 6;
// Lengths are taken modulo this number, so the longest raw key is 47 bytes. The text limit below
// works the same way and allows 63.
constexpr std::size_t kMaxRawKey = 48;
constexpr std::size_t kMaxRawText = 64;

// Both ends are included: 0 to 52 adds 53 keys.
void AddIndexed(std::vector<std::string>& keys, const char* prefix, int first, int last) {
  for (int i = first; i <= last; ++i) keys.push_back(keys::Indexed(prefix, i));
}

// A key's position in this list is its number in the input. Inserting or removing an entry shifts
// the ones after it and gives stored inputs another meaning.
std::vector<std::string> MakeKnownKeys() {
  std::vector<std::string> k;
  // The saved game, with indices a little past what a save writes.
  k.push_back(keys::SAVE_GAME_FLAG);
  AddIndexed(k, keys::CARDS_SORTING_ORDER_, 0, 52);
  // Seats are numbered from 1, so slot 0 of the per-player key arrays is not used here.
  for (int p = 1; p <= 4; ++p) {
    k.push_back(keys::PLAYER_CARDS_SIZE[p]);
    AddIndexed(k, keys::PLAYER_CARDS_[p], 0, 13);
  }
  k.push_back(keys::ALL_CARD_LIST_SIZE);
  AddIndexed(k, keys::ALL_CARD_LIST_, 0, 52);
  for (const char* key : {keys::CUR_PLAYSTATE, keys::CURRENT_BIDDER, keys::FIRST_BIDDER, keys::CURRENT_PLAYER,
                          keys::FIRST_PLAYER, keys::NO_OF_PLAY, keys::NO_OF_CARD_PLAYED, keys::NO_OF_BID,
                          keys::FIRST_PLAY_FLAG, keys::WRONG_WINDOW_TYPE, keys::ABANDONED_TEXT, keys::FIRST_CARD_TYPE,
                          keys::BOARD_INFO_SHOW})
    k.push_back(key);
  for (int p = 1; p <= 4; ++p)
    for (const char* key : {keys::PLAYER_BID[p], keys::PLAYER_SCORE[p], keys::PLAYER_TOTAL_SCORE[p],
                            keys::PLAYER_FINISH_STATE[p], keys::PLAYER_CARD[p], keys::PLAYER_CARD_ORDER[p],
                            keys::PLAYER_SIDE_OFF[p], keys::PLAYER_NAME[p]})
      k.push_back(key);
  for (int p = 2; p <= 4; ++p) k.push_back(keys::PLAYER_SMILE[p]);
  // Settings, looks and the career.
  for (const char* key : {keys::SCORE_TO_FINISH, keys::MINIMUM_TOTAL_SCORE, keys::PENALTY_SYSTEM, keys::TRUMP_SYSTEM,
                          keys::OVER_TRUMP_SYSTEM, keys::SOUND_FLAG, keys::MUSIC_FLAG, keys::ORIENTATION_FLAG,
                          keys::BACKGROUND_SELECT, keys::CARD_SELECT_LANDSCAPE, keys::CARD_SELECT_PORTRAIT,
                          keys::MY_LEVEL, keys::MY_PROGRESS, keys::TOTAL_ACHIEVEMENT, keys::TOTAL_WIN,
                          keys::TOTAL_SECOND, keys::TOTAL_THIRD, keys::TOTAL_LOSE, keys::OFFLINE_LEADERBOARD})
    k.push_back(key);
  AddIndexed(k, keys::MODEL_NO_, 1, 5);
  AddIndexed(k, keys::AWARD_FLAG_, 0, 20);
  AddIndexed(k, keys::AWARD_COUNT_, 0, 20);
  AddIndexed(k, keys::PUT_SCORE_, 0, 20);
  // The score sheet kept with the saved game, and later switches.
  k.push_back(keys::HISTORY_SIZE);
  AddIndexed(k, keys::HISTORY_, 0, 15);
  k.push_back(keys::CARD_MOTION);
  k.push_back(keys::LAST_TRICK_BUTTON);
  k.push_back(keys::SAVED_GAME_FORMAT);
  return k;
}

std::vector<std::string> MakeTexts() {
  std::vector<std::string> t;
  // Puts the card codes first, 13 to a suit, so a code sits at 13 * suit position + rank - 2:
  // "H14" is 13 * 1 + 12 = 25.
  for (const char suit : {'S', 'H', 'C', 'D'})
    for (int rank = 2; rank <= 14; ++rank) t.push_back(suit + std::to_string(rank));
  for (const char* text : {"", "0", "S", "H", "C", "D", "S1", "S15", "S012", "S-3", "C 2", "X9", "s12", "S12x",
                           "Perfect", "Undertrick", "Penalty", "East", "North", "West", "South", "%s%n%x", "\n",
                           "Zo\xC3\xAB", "\xE2\x99\xA0", "\xFF\xFE", "Card", "arrow", "card_back"})
    t.emplace_back(text);
  // At 300 bytes this is longer than a raw text record can carry, so an input can reach it only
  // through the table.
  t.emplace_back(300, 'W');
  // The explicit length keeps the zero byte as a third character; built from the bare literal, the
  // string would end after "S1".
  t.emplace_back(std::string("S1\0", 3));
  // Deals of the score sheet: sound, at the edges, and damaged.
  for (const char* text : {"4 5 Perfect 12;3 1 Undertrick -3;2 2 Perfect 5;5 5 Perfect 10",
                           "13 13 Perfect 100000000;2 0 Undertrick -100000000;2 0 Undertrick 0;2 0 Undertrick 0",
                           "2 4 Penalty -2147483648;2 3 Perfect 2;2 3 Perfect 2;2 3 Perfect 2",
                           "4 5 Perfect 12;3 1 Undertrick -3;2 2 Perfect 5", "4 5 Perfect 12;;;", ";;;", " ; ; ; ",
                           "4 5  Perfect 12;3 1 Undertrick -3;2 2 Perfect 5;5 5 Perfect 10"})
    t.emplace_back(text);
  return t;
}

// The reader of the input: past the end every byte is 0.
class Bytes {
 public:
  // Keeps only the pointer, so the caller's buffer must outlive the reader.
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  // Stops at the end of the input, so a length larger than what is left gives a shorter text, not
  // one padded with zero bytes.
  std::string Text(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length && !done(); ++i) text += static_cast<char>(Next());
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The first byte picks the form of the value and the case reads the rest. With the input used up,
// the kind is 0 and its byte is 0, so the value is the integer 0.
headless::MemoryPrefs::Value ReadValue(Bytes& in) {
  switch (in.Next() % kValueKinds) {
    // The signed cast makes 0xFF come out as -1 and 0x80 as -128.
    case 0: return static_cast<int>(static_cast<std::int8_t>(in.Next()));
    case 1: {
      std::uint32_t bits = 0;
      // The bytes are joined as unsigned, which keeps the shift by 24 clear of the sign bit. 2C 01
      // 00 00 gives 0x12C, which is 300.
      for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(in.Next()) << (8 * i);
      return static_cast<int>(bits);
    }
    case 2: return InterestingInts()[in.Next() % InterestingInts().size()];
    case 3: return InterestingTexts()[in.Next() % InterestingTexts().size()];
    case 4: return in.Text(in.Next() % kMaxRawText);
    default: return static_cast<int>(in.Next());
  }
}

// Writes the forms ReadValue understands. Integers take kind 1 whatever their size, so a value
// read from a table or a single byte comes back equal but in five bytes.
void WriteValue(std::vector<std::uint8_t>& out, const headless::MemoryPrefs::Value& value) {
  if (const int* number = std::get_if<int>(&value)) {
    out.push_back(1);
    const auto bits = static_cast<std::uint32_t>(*number);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return;
  }
  const std::string& text = std::get<std::string>(value);
  const auto& texts = InterestingTexts();
  // The position has to fit in one byte. Being below the table's size, it also passes ReadValue's
  // modulo unchanged.
  if (auto it = std::find(texts.begin(), texts.end(), text); it != texts.end() && it - texts.begin() < 256) {
    out.push_back(3);
    out.push_back(static_cast<std::uint8_t>(it - texts.begin()));
    return;
  }
  out.push_back(4);
  // The length byte is read modulo 64, so a 64 would come back as 0. Longer texts are therefore
  // cut to their first 63 bytes.
  const std::size_t length = std::min(text.size(), kMaxRawText - 1);
  out.push_back(static_cast<std::uint8_t>(length));
  out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
}

}  // namespace

const std::vector<std::string>& KnownKeys() {
  static const std::vector<std::string> keys = MakeKnownKeys();
  return keys;
}

const std::vector<int>& InterestingInts() {
  static const std::vector<int> ints = {INT_MIN, INT_MIN + 1, -1000000, -65536, -100, -14, -13, -2, -1, 0, 1, 2, 3,
                                        4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 19, 20, 21, 25, 26, 51, 52, 53, 99, 100,
                                        101, 102, 103, 104, 105, 206, 1000, 9999, 10000, 65535, 1000000, INT_MAX - 13,
                                        INT_MAX - 1, INT_MAX};
  return ints;
}

const std::vector<std::string>& InterestingTexts() {
  static const std::vector<std::string> texts = MakeTexts();
  return texts;
}

const std::vector<std::string>& Captions() {
  static const std::vector<std::string> captions = {"New Deal", "OK", "Start Again", "Next", "Yes", "No", "PLAY", "2",
                                                    "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"};
  return captions;
}

const std::vector<std::string>& IconStyles() {
  static const std::vector<std::string> styles = {
      "menu_style",      "new_game_style",   "sound_on_style", "sound_off_style", "quit_style",
      "back_style",      "setting_style",    "appearance_style", "statistics_style", "help_style",
      "left_style",      "right_style",      "next_style",     "leaderboard_style", "achivement_style",
      "back1_style",     "back4_style",      "card1_style",    "card4_style",     "model1_style",
      "model9_style",    "live1_style",      "live2_style",    "store_style",     "leader_style",
      "achive_style",    "frame_style",      "last_trick_style", "keys_style"};
  return styles;
}

// Reads records until the bytes run out. Because a read past the end gives 0, a record cut short
// still completes.
StoreInput Decode(const std::uint8_t* data, std::size_t size) {
  StoreInput input;
  Bytes in(data, size);
  while (!in.done()) {
    const std::uint8_t tag = in.Next();
    if (tag >= kFirstActionTag) {
      // Tags past the last kind wrap round: 0xEB is 11 above the base, and 11 % 11 is kind 0.
      const auto kind = static_cast<ActionKind>((tag - kFirstActionTag) % kActionKinds);
      const std::uint8_t argument = in.Next();
      // The argument has been consumed before this check, so actions over the limit are dropped
      // without putting the following records out of step.
      if (input.actions.size() < kMaxActions) input.actions.push_back({kind, argument});
      continue;
    }
    std::string key;
    if (tag >= kFirstRawKeyTag) {
      key = in.Text(in.Next() % kMaxRawKey);
    } else {
      // Tag 0x01 followed by 0x02 is 258, which the modulo then brings into the table.
      const unsigned index = (static_cast<unsigned>(tag) << 8) | in.Next();
      key = KnownKeys()[index % KnownKeys().size()];
    }
    input.writes.push_back({std::move(key), ReadValue(in)});
  }
  return input;
}

std::vector<std::uint8_t> Encode(const StoreInput& input) {
  std::unordered_map<std::string, std::size_t> known;
  // emplace keeps the first entry for a key, so a key listed twice is written with its lower
  // position.
  for (std::size_t i = 0; i < KnownKeys().size(); ++i) known.emplace(KnownKeys()[i], i);
  std::vector<std::uint8_t> out;
  for (const Write& w : input.writes) {
    if (auto it = known.find(w.key); it != known.end()) {
      // The high byte doubles as the tag, so it must stay below 0xC0; that holds while the table
      // has at most 49152 keys.
      out.push_back(static_cast<std::uint8_t>(it->second >> 8));
      out.push_back(static_cast<std::uint8_t>(it->second & 0xFF));
    } else {
      // Cut to 47 bytes, because a length of 48 would be read back as 0.
      const std::size_t length = std::min(w.key.size(), kMaxRawKey - 1);
      out.push_back(kFirstRawKeyTag);
      out.push_back(static_cast<std::uint8_t>(length));
      out.insert(out.end(), w.key.begin(), w.key.begin() + static_cast<std::ptrdiff_t>(length));
    }
    WriteValue(out, w.value);
  }
  for (const Action& a : input.actions) {
    out.push_back(static_cast<std::uint8_t>(kFirstActionTag | static_cast<int>(a.kind)));
    out.push_back(a.argument);
  }
  return out;
}

// The type held by the value picks the setter, so numbers and texts reach the store through
// different calls.
void Put(const std::vector<Write>& writes, headless::MemoryPrefs& prefs) {
  for (const Write& w : writes) {
    if (const int* number = std::get_if<int>(&w.value))
      prefs.SetInt(w.key, *number);
    else
      prefs.SetString(w.key, std::get<std::string>(w.value));
  }
}

}  // namespace fuzz
