// Equality and copies of short texts (keys, card codes, result words)
// without calls to memcmp or memcpy: a save compares some two hundred of them
// after every move.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform {

namespace short_text {
inline std::uint64_t Word(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}
inline std::uint32_t HalfWord(const char* p) {
  std::uint32_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}
}  // namespace short_text

// Overlapping loads from both ends cover any length up to 24 without a loop
// whose length the processor would have to guess anew for every text.
inline bool SameText(std::string_view a, std::string_view b) {
  using short_text::HalfWord;
  using short_text::Word;
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  const char* x = a.data();
  const char* y = b.data();
  if (n < 4) {  // card codes, first of all
    if (n == 0) return true;
    return ((x[0] ^ y[0]) | (x[n / 2] ^ y[n / 2]) | (x[n - 1] ^ y[n - 1])) == 0;
  }
  if (n < 8) return ((HalfWord(x) ^ HalfWord(y)) | (HalfWord(x + n - 4) ^ HalfWord(y + n - 4))) == 0;
  if (n > 24) return a == b;
  const std::uint64_t middle = n > 16 ? Word(x + 8) ^ Word(y + 8) : 0;
  return ((Word(x) ^ Word(y)) | (Word(x + n - 8) ^ Word(y + n - 8)) | middle) == 0;
}

// Copies a text of at most 16 bytes the same way, without a call to memcpy.
inline void CopyShortText(char* to, const char* from, std::size_t n) {
  if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

}  // namespace platform
