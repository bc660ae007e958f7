// A 64-bit digest of bytes, to tell cheaply whether what is about to be drawn
// differs from what was drawn before (not for security).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace desktop {

class Digest {
 public:
  void Add(const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, p + i, 8);
      Mix(word);
    }
    for (; i < bytes; ++i) Mix(p[i]);
  }
  template <typename T>
  void AddValue(const T& value) {
    Add(&value, sizeof value);
  }
  std::uint64_t value() const { return h_; }

 private:
  void Mix(std::uint64_t v) {
    h_ ^= v + 0x9E3779B97F4A7C15ULL + (h_ << 6) + (h_ >> 2);
    h_ *= 0x100000001B3ULL;
  }
  std::uint64_t h_ = 0xCBF29CE484222325ULL;
};

}  // namespace desktop
