// The immediate-mode GUI.
//
// Provides: labels, boxes, buttons, single-line text fields, lines, grouped
// regions that clip and offset their contents, a tint colour and an enabled flag.
// Rectangles are in pixels from the top-left of the screen (inside a group,
// from the top-left of the group).
//
// Promises:
//   - one GUI pass per frame, between BeginPass and EndPass;
//   - Button returns true only in the pass in which it was pressed, and never
//     while the enabled flag is off; HoldButton returns true in every pass from
//     its press until its release;
//   - TextField returns at most max_chars characters (code points, not bytes)
//     and never splits a UTF-8 sequence;
//   - while a field is being edited it keeps its own text, whatever it is
//     passed; TextFieldCommitted tells the pass in which the edit ends (the
//     field left, or Enter pressed in it), when that text is the one to keep;
//   - FocusFirstField puts the keyboard into the first field of the next
//     pass, as a click would; EnterInTextField tells the pass in which Enter
//     ended a field's edit, so that the window presses its default button;
//   - text is drawn as it stands: it is never read as a format;
//   - a text is drawn at its style's size where it fits its rectangle, else
//     smaller (a caption on one line, other texts broken between words);
//     between BeginSameSize and EndSameSize, the texts asked at one size in
//     one face (labels' or captions') are all drawn at the smallest size any
//     of them needs, so that a row of buttons or a page's labels read evenly;
//   - the keyboard's focus moves along the buttons of the last pass in the
//     order they were drawn (hold buttons, disabled buttons and buttons drawn
//     while not focusable are left out); the focused one is ringed, and a
//     press asked for by PressFocus is reported by it as a click would be. A
//     pass with another number of such buttons than the last (another screen)
//     drops the focus.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct Rect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

enum class Align { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter };

// The picture a style draws behind its text. `variant` picks among several
// pictures of one kind (a background's button look, a medal's colour, …).
enum class Look {
  None,          // text only
  Button,        // variant 0..3: the button look of table background 0..3
  Window,        // variant 0..3: the window frame of table background 0..3
  Box,           // a plain panel (call window)
  Shade,         // the dark veil behind a dialog
  CallBox,       // variant 0 side seats, 1 top seat: a computer's call box
  ThinkBubble,   // variant 0 bubble pointing right, 1 pointing left
  Icon,          // variant = IconKind: an icon button or picture
  Banner,        // variant 0 congratulations, 1 game over
  Medal,         // variant 0 gold, 1 silver, 2 bronze, 3 no medal
  BarFrame,      // the progress bar's frame
  BarEmpty,      // the empty bar
  BarFull,       // the filled bar
  Frame,         // the frame of an icon button in the menu
  BackgroundThumb,  // variant 0..3: a table background choice
  DeckThumb,        // variant 0..3: a card deck choice
  FaceThumb,        // variant 1..9: a face model preview
  TextField,     // an editable field
  Highlight,     // a ring over a control: the one the keyboard has chosen
  LastTrick,     // the small button that shows the last trick while held
  Toggle,        // variant 0: a choice of an On/Off row; 1: the one in force (filled, for dark text)
  Plate,         // a dark panel under light text on the table: a seat's name, call and tricks, a score
};

enum class IconKind {
  Menu, NewGame, SoundOn, SoundOff, Quit, Back, Next, Leaderboard, Achievements, Store,
  Settings, Appearance, Statistics, Help, Left, Right, Play, Credits, Landscape, Portrait,
};

// A style is data set in the scene; the game changes only its font size.
struct Style {
  std::string name;
  int font_size = 16;  // pixels
  Color text_color{1, 1, 1, 1};
  Align alignment = Align::MiddleCenter;
  Look look = Look::None;
  int variant = 0;
};

class Gui {
 public:
  virtual ~Gui() = default;

  virtual void BeginPass(int screen_width, int screen_height) = 0;
  virtual void EndPass() = 0;

  virtual void Label(const Rect& r, std::string_view text, const Style& style) = 0;
  // A label with no text: shows the style's picture.
  virtual void Box(const Rect& r, const Style& style) = 0;
  virtual bool Button(const Rect& r, std::string_view caption, const Style& style) = 0;
  // A button that reports being held: true in every pass while it is pressed down.
  virtual bool HoldButton(const Rect& r, std::string_view caption, const Style& style) = 0;
  // Returns the field's text after this pass's typing, cut to max_chars characters.
  virtual std::string TextField(const Rect& r, const std::string& text, int max_chars, const Style& style) = 0;
  // Whether the edit of the text field drawn last ended in this pass (the field
  // was left, or Enter pressed in it) after its text was changed; what that
  // TextField returned is then the finished text. False before a pass's first field.
  virtual bool TextFieldCommitted() const = 0;
  // The first text field of the next pass takes the keyboard: its edit begins
  // as if it had been clicked (for a window that has just opened). Asked during
  // a pass, it is for the pass after it.
  virtual void FocusFirstField() = 0;
  // Whether Enter ended the edit of a text field drawn so far in this pass
  // (its text changed or not).
  virtual bool EnterInTextField() const = 0;
  virtual void BeginGroup(const Rect& r) = 0;
  virtual void EndGroup() = 0;
  // Texts drawn from here to EndSameSize share their size (see above); they
  // are painted at EndSameSize, over whatever the scope drew after them.
  // Scopes do not nest: BeginSameSize ends the one open, and so does EndPass.
  virtual void BeginSameSize() = 0;
  virtual void EndSameSize() = 0;
  // A straight line from (x0, y0) to (x1, y1), `thickness` pixels wide, in
  // `color` times the tint (a chart's strokes).
  virtual void Line(float x0, float y0, float x1, float y1, const Color& color, float thickness) = 0;

  virtual void SetColor(const Color& tint) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool enabled() const = 0;

  // How many lines a Label breaks `text` into in a rectangle `width` wide at
  // the style's size. This estimate counts characters; a GUI that draws with
  // a font measures the text instead.
  virtual int TextLines(std::string_view text, float width, const Style& style) const;

  // --- keyboard focus, the same for every realisation (a GUI that wraps
  // another hands these on to it) ---
  // To the next (step 1) or previous (-1) button, round the ring; the first
  // move takes the first or the last.
  virtual void MoveFocus(int step);
  // The focused button reports a press when it is next drawn (in this pass,
  // if asked before it is drawn); false when no button has the focus.
  virtual bool PressFocus();
  virtual bool HasFocus() const { return focus_ >= 0; }
  // Buttons drawn while this is off stay out of the ring (the table's buttons
  // behind a question). On again at every pass.
  virtual void SetFocusable(bool focusable) { focusable_ = focusable; }

 protected:
  struct FocusVisit {
    bool focused = false;  // ring it
    bool pressed = false;  // the keyboard pressed it
  };
  // For a realisation: each Button drawn while enabled asks once.
  FocusVisit VisitFocusable();
  void BeginFocusPass();
  void EndFocusPass();

 private:
  int focus_ = -1;       // index of the focused button in the ring, -1 for none
  int visited_ = 0;      // focusable buttons drawn so far in this pass
  int ring_size_ = 0;    // focusable buttons of the last pass
  bool press_ = false;   // PressFocus asked, not yet reported
  bool focusable_ = true;
};

// The texts drawn during its life share their size (Gui::BeginSameSize).
class SameSizeScope {
 public:
  explicit SameSizeScope(Gui& gui) : gui_(gui) { gui_.BeginSameSize(); }
  ~SameSizeScope() { gui_.EndSameSize(); }
  SameSizeScope(const SameSizeScope&) = delete;
  SameSizeScope& operator=(const SameSizeScope&) = delete;

 private:
  Gui& gui_;
};

// Cuts a UTF-8 text to at most max_chars code points, never inside a sequence.
// A malformed byte counts as one character and is kept as it is.
std::string Utf8Truncate(std::string_view text, int max_chars);
// Number of code points in a UTF-8 text (a malformed byte counts as one).
int Utf8Length(std::string_view text);

}  // namespace platform
