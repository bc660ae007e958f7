// The game's GUI on Dear ImGui: every element is painted into the draw list of
// one full-screen undecorated window; ImGui's own widgets serve only to
// hit-test buttons and to edit text fields.
//
// Needs a current ImGui context with a frame begun (ImGui::NewFrame) around
// each pass; the fonts of fonts.h should be loaded, or ImGui's own font is used.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui.h"

struct ImDrawList;
struct ImFont;

namespace desktop {

// One line of laid-out text: the bytes [begin, end) of the text, drawn with its
// top-left corner at (x, y) in pixels.
struct TextLine {
  std::size_t begin = 0;
  std::size_t end = 0;
  float x = 0;
  float y = 0;
};

// The font size at which the text fits the rectangle: with one_line, or in a
// rectangle too low for two lines where a smaller size allows it, the whole
// text on one line; otherwise its widest word within the width inside its
// padding and its lines, broken between words, within the height. size_px
// when it already fits, else smaller, but never below 70% of it.
float FitFontSize(const ImFont* font, float size_px, std::string_view text, const platform::Rect& r,
                  bool one_line = false);

// A text to be drawn: its face and the size asked, its rectangle, whether it is
// a caption (kept on one line), and the same-size scope it was drawn in (0 for none).
struct TextToFit {
  const ImFont* font = nullptr;
  float size_px = 0;
  std::string_view text;
  platform::Rect r;
  bool caption = false;
  int same_size = 0;
};

// The size each text is drawn at: its own FitFontSize, except that the texts
// of one same-size scope asked at one size in one face all take the smallest of theirs.
std::vector<float> FitFontSizes(const std::vector<TextToFit>& texts);

// Places a text in a rectangle: lines break at "\n" and, where a line is wider
// than the rectangle, between words — never inside one; each line is aligned
// on its own, so a centred text is centred line by line.
std::vector<TextLine> LayoutText(const ImFont* font, float size_px, std::string_view text, const platform::Rect& r,
                                 platform::Align alignment);

class DesktopGui : public platform::Gui {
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
  void BeginSameSize() override;
  void EndSameSize() override;
  void Line(float x0, float y0, float x1, float y1, const platform::Color& color, float thickness) override;
  int TextLines(std::string_view text, float width, const platform::Style& style) const override;

  void SetColor(const platform::Color& tint) override { tint_ = tint; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool enabled() const override { return enabled_; }

  // Whether a screen point lies on a button or text field of the last finished
  // pass: a press there belongs to the GUI and must not also tap the scene.
  bool OverControl(float x, float y) const;
  // The pointer's press of this frame went to a card or face: no control, not even
  // one that appears under the pointer in this pass, may take it too. Call after ImGui::NewFrame.
  static void GiveClickToScene();

  // The draw list of the pass under way (null outside a pass).
  ImDrawList* draw_list() const { return draw_; }

 private:
  struct Clip {
    float x0, y0, x1, y1;
  };
  struct Group {
    float origin_x, origin_y;
  };

  platform::Rect OnScreen(const platform::Rect& r) const;
  // Each element is a draw command of its own, so that what changed on the
  // screen is told element by element (damage.h).
  void StartPiece();
  struct Pressing {
    bool pressed = false;  // released over the button in this pass
    bool held = false;     // pressed down and not yet released
  };
  // A button; one in the focus ring can take the keyboard's focus and press.
  Pressing PaintButton(const platform::Rect& r, std::string_view caption, const platform::Style& style,
                       bool in_focus_ring);
  // A label's or caption's text; inside a same-size scope it waits for the scope's end.
  void PaintText(const platform::Rect& screen, std::string_view text, const platform::Style& style, bool bold);
  void DrawText(const platform::Rect& screen, std::string_view text, const platform::Style& style, const ImFont* font,
                float size);
  void RememberControl(const platform::Rect& screen);
  unsigned TextColor(const platform::Style& style) const;

  ImDrawList* draw_ = nullptr;
  platform::Color tint_;
  bool enabled_ = true;
  int element_ = 0;  // gives every hit-tested element of a pass its own ImGui id
  float origin_x_ = 0;
  float origin_y_ = 0;
  std::vector<Group> groups_;
  std::vector<Clip> controls_;       // buttons and fields of the pass under way, clipped
  std::vector<Clip> last_controls_;  // those of the last finished pass
  bool committed_ = false;     // the last text field drawn: its edit ended in this pass
  bool entered_ = false;       // Enter ended a field's edit in this pass
  bool focus_field_asked_ = false;  // FocusFirstField, for the next pass
  bool focus_first_field_ = false;  // this pass's first field takes the keyboard
  bool field_drawn_ = false;        // a text field has been drawn in this pass
  std::string editing_;        // the text of the field being edited, as its last pass left it
  // The texts of the open same-size scope, drawn at its end once their size is known.
  struct PendingText {
    platform::Rect screen;
    std::string text;
    platform::Style style;
    bool bold;
    platform::Color tint;
    bool enabled;
    float clip_x0, clip_y0, clip_x1, clip_y1;
  };
  bool same_size_ = false;  // a same-size scope is open
  std::vector<PendingText> pending_;
};

}  // namespace desktop
