// The fuzz input for the table's start: the bytes are read as a list of
// records, each either one write into the preference store (made before the
// table scene starts) or one thing the person does after the start.
//
// A record begins with a tag byte:
//   0x00..0xBF  a key of the game: the tag and the next byte, as a 16-bit
//               number, index the game's keys (KnownKeys) modulo their count;
//               a value follows
//   0xC0..0xDF  any key: a length byte (mod 48) and that many bytes; a value follows
//   0xE0..0xFF  an action: the tag less 0xE0, modulo the number of kinds, is
//               its kind (ActionKind), the next byte its argument
// New keys, texts and styles are added at the ends of their tables, so that
// the seeds keep their meaning.
//
// A value begins with a kind byte (mod 6):
//   0  an integer -128..127 from the next byte
//   1  an integer from the next four bytes, little-endian
//   2  an integer from a table of edge values (InterestingInts)
//   3  a text from the game's own words and card codes (InterestingTexts)
//   4  a text of any bytes: a length byte (mod 64) and that many bytes
//   5  an integer 0..255 from the next byte
// Reading past the end gives zero bytes, so every input is a valid one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/headless/memory_prefs.h"

namespace fuzz {

enum class ActionKind : int {
  Advance = 0,     // argument / 64 seconds of frames at 60 per second
  Press = 1,       // the button with caption Captions()[argument]
  TapCard = 2,     // a tap on the card object InterestingTexts() card [argument]
  PlayOn = 3,      // argument % 64 moves made as a person would make them
  Back = 4,        // the back key
  PressIcon = 5,   // the n-th icon button of style IconStyles()[argument % count], n = argument / count % 6
  Frame = 6,       // one frame of argument / 256 seconds
  TapTrick = 7,    // a tap on the table card of seat argument % 4 + 1
  Services = 8,    // the game service's outcomes from the argument's bits, then its waiting completions
  Ads = 9,         // the advertising service's waiting completions and frame-loop steps
  Key = 10,        // key argument % 16 (platform::Key) pressed, or from argument 128 on held a while
};
inline constexpr int kActionKinds = 11;

struct Action {
  ActionKind kind;
  std::uint8_t argument;
};

struct Write {
  std::string key;
  headless::MemoryPrefs::Value value;
};

struct StoreInput {
  std::vector<Write> writes;    // in input order
  std::vector<Action> actions;  // in input order, at most kMaxActions
};

inline constexpr std::size_t kMaxActions = 48;

const std::vector<std::string>& KnownKeys();
const std::vector<int>& InterestingInts();
const std::vector<std::string>& InterestingTexts();  // the 52 card codes first
const std::vector<std::string>& Captions();
const std::vector<std::string>& IconStyles();

StoreInput Decode(const std::uint8_t* data, std::size_t size);

// Writes each of `writes` into `prefs`, in order.
void Put(const std::vector<Write>& writes, headless::MemoryPrefs& prefs);

// The bytes that Decode reads back as `input` (for making seeds from real games).
std::vector<std::uint8_t> Encode(const StoreInput& input);

}  // namespace fuzz
