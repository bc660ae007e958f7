// A GUI that draws nothing and records every element of a pass, so tests can
// read what a person would see and press buttons by their caption.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gui.h"

namespace headless {

enum class ElementKind { Label, Box, Button, TextField, Group, Line };

struct Element {
  ElementKind kind;
  platform::Rect rect;      // as given by the game (inside a group: relative to it); a line: from (x, y) by (w, h)
  platform::Rect absolute;  // on the screen, groups' offsets added
  std::string text;         // label text, button caption or field text
  std::string style;        // style name
  int font_size = 0;
  bool enabled = true;
  platform::Color tint;     // a line: its colour times the tint
  int max_chars = 0;        // text fields
  float thickness = 0;      // lines
  int depth = 0;            // number of groups open around it
  bool focused = false;     // a button: the keyboard's focus is on it (ringed); a text field: it is being edited
  int same_size = 0;        // the same-size scope it was drawn in, numbered from 1 in the pass; 0 for none
};

class RecordingGui : public platform::Gui {
 public:
  void BeginPass(int screen_width, int screen_height) override;
  void EndPass() override;
  void Label(const platform::Rect& r, std::string_view text, const platform::Style& style) override;
  void Box(const platform::Rect& r, const platform::Style& style) override;
  bool Button(const platform::Rect& r, std::string_view caption, const platform::Style& style) override;
  bool HoldButton(const platform::Rect& r, std::string_view caption, const platform::Style& style) override;
  std::string TextField(const platform::Rect& r, const std::string& text, int max_chars,
                        const platform::Style& style) override;
  bool TextFieldCommitted() const override { return committed_; }
  void FocusFirstField() override { focus_field_asked_ = true; }
  bool EnterInTextField() const override { return entered_; }
  void BeginGroup(const platform::Rect& r) override;
  void EndGroup() override;
  void BeginSameSize() override { same_size_ = ++same_size_scopes_; }
  void EndSameSize() override { same_size_ = 0; }
  void Line(float x0, float y0, float x1, float y1, const platform::Color& color, float thickness) override;
  void SetColor(const platform::Color& tint) override { tint_ = tint; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool enabled() const override { return enabled_; }

  // --- for tests ---
  // Arms a press for the next pass: the first enabled button with this caption
  // (or, with PressStyle, drawn in this style; the nth such) reports true there.
  void Press(std::string caption);
  void PressStyle(std::string style_name, int nth = 0);
  // Holds down (or releases) the hold buttons drawn in this style: from the
  // next pass on, each reports being held until it is released.
  void HoldStyle(std::string style_name, bool held);
  // Arms typing for the next pass: the nth text field returns `text` (cut to its maximum).
  // With `leave`, the edit also ends there (the field left, or Enter pressed):
  // that field reports TextFieldCommitted.
  // Without `leave` the field is being edited from then on (and shows what
  // was typed, whatever it is passed), as is the first field of a pass after
  // FocusFirstField.
  void Type(int nth_field, std::string text, bool leave = false);
  // Arms Enter for the next pass, in the field being edited: its edit ends
  // there (committed when it was typed into) and EnterInTextField is true.
  void PressEnterInField() { enter_armed_ = true; }
  // Whether the last armed press found its button in the pass that ran.
  bool last_press_found() const { return last_press_found_; }

  const std::vector<Element>& elements() const { return last_; }  // the last completed pass
  std::vector<std::string> Texts() const;  // every label text and caption of the last pass
  const Element* Find(std::string_view text) const;  // first label or button with this text
  const Element* FindButton(std::string_view caption) const;
  const Element* FindStyle(std::string_view style, int nth = 0) const;
  const Element* Focused() const;  // the button with the keyboard's focus, or nullptr
  bool Shows(std::string_view text) const { return Find(text) != nullptr; }
  int passes() const { return passes_; }
  int screen_width() const { return sw_; }
  int screen_height() const { return sh_; }

 private:
  // The next element of the pass, written over one of an earlier pass where
  // there is one, so that a pass like the last allocates nothing.
  Element& Record(ElementKind kind, const platform::Rect& r, std::string_view text, const platform::Style& style);

  std::vector<Element> current_, last_;
  std::size_t recorded_ = 0;  // elements of the current pass: the first ones of current_
  std::vector<platform::Rect> groups_;
  bool enabled_ = true;
  platform::Color tint_;
  int sw_ = 0, sh_ = 0, passes_ = 0;
  int same_size_ = 0, same_size_scopes_ = 0;  // the open scope's number; scopes opened in this pass

  std::optional<std::string> press_caption_, press_style_;
  int press_nth_ = 0, press_seen_ = 0;
  bool press_done_ = false, last_press_found_ = false;
  std::optional<std::pair<int, std::string>> typing_;
  bool typing_leaves_ = false;
  bool committed_ = false;
  bool entered_ = false, enter_armed_ = false;
  bool focus_field_asked_ = false, focus_first_field_ = false;
  int editing_ = -1;           // the field being edited, by its place in the pass; -1 for none
  bool edit_changed_ = false;  // it has been typed into since its edit began
  std::string edit_text_;      // what was typed into it
  std::vector<std::string> held_styles_;
  int fields_seen_ = 0;
};

}  // namespace headless
