#include "platform/gui.h"

namespace platform {
namespace {

// Length of the UTF-8 sequence starting at text[i], or 1 for a malformed byte.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t n = 1;
  if (lead >= 0xC2 && lead <= 0xDF) n = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) n = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) n = 4;
  if (n == 1) return 1;
  if (i + n > text.size()) return 1;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

}  // namespace

std::string Utf8Truncate(std::string_view text, int max_chars) {
  std::size_t i = 0;
  for (int count = 0; i < text.size() && count < max_chars; ++count) i += SequenceLength(text, i);
  return std::string(text.substr(0, i));
}

int Utf8Length(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) i += SequenceLength(text, i);
  return count;
}

}  // namespace platform
