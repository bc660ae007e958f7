/*
 * Records each drawn control as an element and plays scripted input to the controls instead of a
 * mouse and keyboard. Presses and typing are set before a pass, the matching control takes them
 * while it is drawn, and EndPass discards what is left. EndPass also makes the finished records
 * the ones that the finders search, so a found pointer should not be kept past the next EndPass.
 */
#include "platform/headless/recording_gui.h"

#include <algorithm>
#include <utility>

namespace headless {

void RecordingGui::BeginPass(int screen_width, int screen_height) {
  sw_ = screen_width;
  sh_ = screen_height;
  recorded_ = 0;
  groups_.clear();
  same_size_ = same_size_scopes_ = 0;
  enabled_ = true;
  tint_ = {};
  press_seen_ = 0;
  press_done_ = false;
  fields_seen_ = 0;
  committed_ = false;
  entered_ = false;
  // Moves the request into this pass and clears it, so one made during the pass waits for the
  // next.
  focus_first_field_ = std::exchange(focus_field_asked_, false);
  BeginFocusPass();
}

void RecordingGui::EndPass() {
  EndFocusPass();
  // Drops leftovers of a longer earlier pass: with 40 elements held and 25 recorded, the last 15
  // go.
  current_.resize(recorded_);
  std::swap(last_, current_);
  recorded_ = 0;
  ++passes_;
  // A pass with no scripted press keeps the answer of the last one that had one.
  if (press_caption_ || press_style_) last_press_found_ = press_done_;
  press_caption_.reset();
  press_style_.reset();
  typing_.reset();
  enter_armed_ = false;
  if (fields_seen_ == 0) editing_ = -1;  // the window with the field has gone
}

Element& RecordingGui::Record(ElementKind kind, const platform::Rect& r, std::string_view text,
                              const platform::Style& style) {
  // Elements are reused from earlier passes, so every field must be set below or it would show an
  // old value. The returned reference holds only until the next Record, which may grow the vector.
  if (recorded_ == current_.size()) current_.emplace_back();
  Element& e = current_[recorded_++];
  e.kind = kind;
  e.rect = r;
  e.absolute = r;
  e.text.assign(text);
  e.style.assign(style.name);
  e.font_size = style.font_size;
  e.enabled = enabled_;
  e.tint = tint_;
  e.max_chars = 0;
  e.thickness = 0;
  e.focused = false;
  e.same_size = same_size_;
  e.depth = static_cast<int>(groups_.size());
  // Nested offsets add up: in groups at (10, 20) and (5, 5), a control at (1, 2) lies at (16, 27).
  // Nothing is clipped.
  for (const auto& g : groups_) {
    e.absolute.x += g.x;
    e.absolute.y += g.y;
  }
  return e;
}

void RecordingGui::Label(const platform::Rect& r, std::string_view text, const platform::Style& style) {
  Record(ElementKind::Label, r, text, style);
}

void RecordingGui::Box(const platform::Rect& r, const platform::Style& style) { Record(ElementKind::Box, r, "", style); }

bool RecordingGui::Button(const platform::Rect& r, std::string_view caption, const platform::Style& style) {
  Element& e = Record(ElementKind::Button, r, caption, style);
  // Leaves before VisitFocusable, so a disabled button neither joins the ring nor counts towards
  // PressStyle's nth.
  if (!enabled_) return false;
  const FocusVisit focus = VisitFocusable();
  e.focused = focus.focused;
  // press_done_ stays unset, so a scripted press can still reach a later button in this pass.
  if (focus.pressed) return true;
  if (press_done_) return false;
  bool hit = false;
  if (press_caption_ && *press_caption_ == caption) hit = true;
  // Counts from 0: with press_nth_ 2, the third enabled button of the style is hit.
  if (press_style_ && *press_style_ == style.name) hit = (press_seen_++ == press_nth_);
  if (hit) press_done_ = true;
  return hit;
}

bool RecordingGui::HoldButton(const platform::Rect& r, std::string_view caption, const platform::Style& style) {
  Record(ElementKind::Button, r, caption, style);
  // Answers only to HoldStyle, pass after pass until released; scripted presses and the focus ring
  // pass it by.
  return enabled_ && std::find(held_styles_.begin(), held_styles_.end(), style.name) != held_styles_.end();
}

std::string RecordingGui::TextField(const platform::Rect& r, const std::string& text, int max_chars,
                                    const platform::Style& style) {
  Element& e = Record(ElementKind::TextField, r, text, style);
  e.max_chars = max_chars;
  // A text longer than the field is cut too, as the field would show it.
  std::string result = platform::Utf8Truncate(text, max_chars);
  // Reset by each field, so the answer is about the field drawn last; entered_ instead lasts for
  // the whole pass.
  committed_ = false;
  const int place = fields_seen_++;
  if (!enabled_ && editing_ == place) editing_ = -1;  // a disabled field is never edited
  if (focus_first_field_ && place == 0 && enabled_) {
    editing_ = 0;
    // Until something is typed, the field goes on showing the text it is passed.
    edit_changed_ = false;
  }
  if (typing_ && typing_->first == place && enabled_) {
    result = platform::Utf8Truncate(typing_->second, max_chars);
    committed_ = typing_leaves_;
    // Without leaving, the edit stays open and edit_text_ stands in for the caller's text in later
    // passes.
    editing_ = typing_leaves_ ? -1 : place;
    edit_changed_ = !typing_leaves_;
    edit_text_ = result;
  } else if (editing_ == place && edit_changed_) {
    result = platform::Utf8Truncate(edit_text_, max_chars);  // an edit keeps its own text
  }
  // Comes after the typing, so text typed in this same pass is committed by Enter. Unchanged text
  // sets entered_ but not committed_.
  if (enter_armed_ && editing_ == place) {
    entered_ = true;
    committed_ = edit_changed_;
    editing_ = -1;
  }
  e.focused = editing_ == place;
  e.text = result;
  return result;
}

void RecordingGui::BeginGroup(const platform::Rect& r) {
  static const platform::Style kNoStyle{};
  // Recorded before the push, so the group's own rectangle is placed by the outer groups alone.
  Record(ElementKind::Group, r, "", kNoStyle);
  groups_.push_back(r);
}

void RecordingGui::Line(float x0, float y0, float x1, float y1, const platform::Color& color, float thickness) {
  static const platform::Style kNoStyle{};
  // The size is signed to keep the direction: (10, 10) to (4, 30) gives w -6 and h 20.
  Element& e = Record(ElementKind::Line, {x0, y0, x1 - x0, y1 - y0}, "", kNoStyle);
  e.tint = {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
  e.thickness = thickness;
  e.font_size = 0;
}

void RecordingGui::EndGroup() {
  if (!groups_.empty()) groups_.pop_back();
}

void RecordingGui::Press(std::string caption) {
  press_caption_ = std::move(caption);
  // Press and PressStyle replace each other; the later request stands.
  press_style_.reset();
  last_press_found_ = false;
}

void RecordingGui::PressStyle(std::string style_name, int nth) {
  press_style_ = std::move(style_name);
  press_caption_.reset();
  press_nth_ = nth;
  last_press_found_ = false;
}

void RecordingGui::HoldStyle(std::string style_name, bool held) {
  // Removed first, so holding a style twice lists it once and one release is enough.
  std::erase(held_styles_, style_name);
  if (held) held_styles_.push_back(std::move(style_name));
}

void RecordingGui::Type(int nth_field, std::string text, bool leave) {
  typing_ = std::make_pair(nth_field, std::move(text));
  typing_leaves_ = leave;
}

std::vector<std::string> RecordingGui::Texts() const {
  std::vector<std::string> out;
  for (const auto& e : last_)
    if ((e.kind == ElementKind::Label || e.kind == ElementKind::Button) && !e.text.empty()) out.push_back(e.text);
  return out;
}

const Element* RecordingGui::Find(std::string_view text) const {
  for (const auto& e : last_)
    if ((e.kind == ElementKind::Label || e.kind == ElementKind::Button) && e.text == text) return &e;
  return nullptr;
}

const Element* RecordingGui::FindButton(std::string_view caption) const {
  for (const auto& e : last_)
    if (e.kind == ElementKind::Button && e.text == caption) return &e;
  return nullptr;
}

const Element* RecordingGui::FindStyle(std::string_view style, int nth) const {
  // Unlike PressStyle, this counts elements of every kind, disabled ones too; nth falls only on a
  // style match.
  for (const auto& e : last_)
    if (e.style == style && nth-- == 0) return &e;
  return nullptr;
}

// Gives the ringed button or the field being edited, whichever was drawn first.
const Element* RecordingGui::Focused() const {
  for (const Element& e : last_)
    if (e.focused) return &e;
  return nullptr;
}

}  // namespace headless
