/*
 * Moves a focus around the items visited in a GUI pass and counts UTF-8 text in characters.
 * VisitFocusable numbers the items in visiting order between BeginFocusPass and EndFocusPass, and
 * their count becomes the ring that MoveFocus wraps around. Truncation and line estimates count
 * through SequenceLength, so no valid sequence is split.
 */
#include "platform/gui.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
  // A sequence cut off by the end of the text counts byte by byte: a final lone 0xC3 gives 1.
  if (i + n > text.size()) return 1;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

}  // namespace

void Gui::MoveFocus(int step) {
  if (ring_size_ == 0) return;
  // The second % serves backward steps: from 0 by -1 in a ring of 3, -1 + 3 gives 2.
  if (focus_ < 0)
    focus_ = step > 0 ? 0 : ring_size_ - 1;
  else
    focus_ = ((focus_ + step) % ring_size_ + ring_size_) % ring_size_;
}

bool Gui::PressFocus() {
  if (focus_ < 0) return false;
  press_ = true;
  return true;
}

Gui::FocusVisit Gui::VisitFocusable() {
  if (!focusable_) return {};
  const bool focused = visited_++ == focus_;
  const bool pressed = focused && std::exchange(press_, false);
  return {focused, pressed};
}

void Gui::BeginFocusPass() {
  visited_ = 0;
  focusable_ = true;
}

void Gui::EndFocusPass() {
  // A changed count means the index may now name another item, so the focus is dropped.
  if (visited_ != ring_size_) focus_ = -1;
  ring_size_ = visited_;
  press_ = false;
}

std::string Utf8Truncate(std::string_view text, int max_chars) {
  std::size_t i = 0;
  for (int count = 0; i < text.size() && count < max_chars; ++count) i += SequenceLength(text, i);
  return std::string(text.substr(0, i));
}

int Gui::TextLines(std::string_view text, float width, const Style& style) const {
  // DejaVu Sans runs about half its size per character.
  const float per_line = std::max(1.0f, width / (0.52f * static_cast<float>(style.font_size)));
  // At size 20 and width 104 a line holds about 10 characters, so 25 characters need 3 lines;
  // empty text still takes one.
  return std::max(1, static_cast<int>(std::ceil(static_cast<float>(Utf8Length(text)) / per_line)));
}

int Utf8Length(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) i += SequenceLength(text, i);
  return count;
}

}  // namespace platform
