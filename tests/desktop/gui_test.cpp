// The desktop GUI on a real ImGui context (no renderer is needed to run its
// passes): button presses, the tap guard, text fields and text layout.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/desktop/desktop_gui.h"
#include "platform/desktop/fonts.h"
#include "tests/desktop/imgui_session.h"

namespace {

using platform::Align;
using platform::Rect;
using platform::Style;

class DesktopGuiTest : public desktop_test::ImGuiSuiteTest {
 protected:

  // One frame: the pointer at (x, y), the left button held or not, then `pass` runs as the GUI pass.
  template <typename Pass>
  void Frame(float x, float y, bool down, Pass pass) {
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = 1.0f / 60.0f;
    io.MousePos = ImVec2(x, y);
    io.MouseDown[0] = down;
    ImGui::NewFrame();
    gui_.BeginPass(800, 600);
    pass();
    gui_.EndPass();
    ImGui::Render();
  }

  desktop::DesktopGui gui_;
  Style style_{"button", 20, {1, 1, 1, 1}, Align::MiddleCenter, platform::Look::None, 0};
};

TEST_F(DesktopGuiTest, ButtonIsTrueOnlyInThePassOfThePress) {
  const Rect r{100, 100, 200, 50};
  std::string log;
  auto pass = [&] { log += gui_.Button(r, "Deal", style_) ? 'P' : '.'; };
  Frame(10, 10, false, pass);    // elsewhere
  Frame(150, 120, false, pass);  // hovering
  Frame(150, 120, true, pass);   // held down
  Frame(150, 120, true, pass);
  Frame(150, 120, false, pass);  // released over it: the press
  Frame(150, 120, false, pass);
  EXPECT_EQ(log, "....P.");
}

TEST_F(DesktopGuiTest, AClickGivenToTheSceneIsNotTakenByAButtonItBringsUp) {
  // Collecting the last trick with a tap opens the end-of-deal window, whose
  // "Next" lies under the pointer: that same click must not press it.
  const Rect r{100, 100, 200, 50};
  std::string log;
  bool shown = false;
  auto pass = [&] {
    if (shown) log += gui_.Button(r, "Next", style_) ? 'P' : '.';
  };
  Frame(150, 120, false, pass);
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = ImVec2(150, 120);
  io.MouseDown[0] = true;
  ImGui::NewFrame();
  desktop::DesktopGui::GiveClickToScene();
  shown = true;  // the tap's effect: the window appears in this very pass
  gui_.BeginPass(800, 600);
  pass();
  gui_.EndPass();
  ImGui::Render();
  Frame(150, 120, false, pass);  // released over it
  Frame(150, 120, false, pass);
  EXPECT_EQ(log, "...");
  Frame(150, 120, true, pass);  // a click of its own does press it
  Frame(150, 120, false, pass);
  EXPECT_EQ(log, "....P");
}

TEST_F(DesktopGuiTest, ButtonReleasedElsewhereOrDisabledIsNotPressed) {
  const Rect r{100, 100, 200, 50};
  std::string log;
  auto enabled = [&] { log += gui_.Button(r, "Deal", style_) ? 'P' : '.'; };
  Frame(150, 120, false, enabled);
  Frame(150, 120, true, enabled);
  Frame(500, 500, false, enabled);  // dragged off before letting go
  auto disabled = [&] {
    gui_.SetEnabled(false);
    log += gui_.Button(r, "Deal", style_) ? 'P' : '.';
    gui_.SetEnabled(true);
  };
  Frame(150, 120, false, disabled);
  Frame(150, 120, true, disabled);
  Frame(150, 120, false, disabled);
  EXPECT_EQ(log, "......");
}

TEST_F(DesktopGuiTest, SameCaptionsInOnePassAreSeparateButtons) {
  const Rect left{0, 0, 100, 40}, right{200, 0, 100, 40};
  std::string log;
  auto pass = [&] {
    log += gui_.Button(left, "OK", style_) ? 'L' : '.';
    log += gui_.Button(right, "OK", style_) ? 'R' : '.';
  };
  Frame(250, 20, false, pass);
  Frame(250, 20, true, pass);
  Frame(250, 20, false, pass);
  EXPECT_EQ(log, ".....R");
}

TEST_F(DesktopGuiTest, GroupsOffsetAndClipTheirControls) {
  // A group at (300, 300) of 100 × 100: a button at (50, 50, 100, 40) inside
  // it lies at (350, 350) on the screen and is cut off at x = 400.
  std::string log;
  auto pass = [&] {
    gui_.BeginGroup({300, 300, 100, 100});
    log += gui_.Button({50, 50, 100, 40}, "Go", style_) ? 'P' : '.';
    gui_.EndGroup();
  };
  Frame(380, 360, false, pass);
  Frame(380, 360, true, pass);
  Frame(380, 360, false, pass);
  Frame(420, 360, false, pass);  // beyond the clip: not on the button
  Frame(420, 360, true, pass);
  Frame(420, 360, false, pass);
  EXPECT_EQ(log, "..P...");
  EXPECT_TRUE(gui_.OverControl(380, 360));
  EXPECT_FALSE(gui_.OverControl(420, 360));
  EXPECT_FALSE(gui_.OverControl(60, 60));  // where the rectangle would be without the group's offset
}

TEST_F(DesktopGuiTest, TapGuardKnowsTheControlsOfTheLastPass) {
  Frame(0, 0, false, [&] {
    gui_.Label({0, 0, 800, 600}, "the whole screen is a label", style_);
    gui_.Button({10, 10, 50, 50}, "B", style_);
    gui_.TextField({100, 10, 200, 30}, "name", 10, style_);
    gui_.SetEnabled(false);
    gui_.Button({400, 10, 50, 50}, "off", style_);  // disabled, yet still not the table's
  });
  EXPECT_TRUE(gui_.OverControl(20, 20));
  EXPECT_TRUE(gui_.OverControl(150, 20));
  EXPECT_TRUE(gui_.OverControl(420, 20));
  EXPECT_FALSE(gui_.OverControl(400, 400));  // labels do not take taps
  Frame(0, 0, false, [] {});
  EXPECT_FALSE(gui_.OverControl(20, 20)) << "a button no longer drawn guards nothing";
}

TEST_F(DesktopGuiTest, TextFieldNeverExceedsItsCharactersNorSplitsOne) {
  struct Case {
    std::string text;
    int max_chars;
    std::string expected;
  };
  const Case cases[] = {
      {"Zoë Ødegård", 4, "Zoë "},
      {"ÅÅÅÅÅÅ", 5, "ÅÅÅÅÅ"},
      {"♠♥♣♦", 3, "♠♥♣"},
      {"short", 24, "short"},
      {"anything", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string result;
    Frame(0, 0, false, [&] { result = gui_.TextField({10, 10, 300, 40}, c.text, c.max_chars, style_); });
    EXPECT_EQ(result, c.expected);
  }
}

TEST_F(DesktopGuiTest, TypingStopsAtTheLimit) {
  // Typing more than fits keeps what was there and as much of the new text as fits.
  struct Case {
    float click_x;  // where the person clicks into the field: after the text, or before it
    const char* expected;
  };
  for (const Case& c : {Case{290, "Annéü"}, Case{12, "éüAnn"}}) {
    SCOPED_TRACE(c.expected);
    const Rect field{10, 10, 300, 40};
    std::string text = "Ann";
    auto pass = [&] { text = gui_.TextField(field, text, 5, style_); };
    Frame(500, 500, false, pass);
    Frame(c.click_x, 20, false, pass);
    Frame(c.click_x, 20, true, pass);
    Frame(c.click_x, 20, false, pass);
    ImGui::GetIO().AddInputCharactersUTF8("éüßx");
    Frame(c.click_x, 20, false, pass);
    Frame(c.click_x, 20, false, pass);
    EXPECT_EQ(text, c.expected);
    Frame(500, 500, true, pass);  // click elsewhere: the field lets go
    Frame(500, 500, false, pass);
  }
}

// A key pressed for one frame (the SDL backend maps keys the same way).
class DesktopFieldTest : public DesktopGuiTest {
 protected:
  static constexpr int kEnter = 40, kBackspace = 42;
  DesktopFieldTest() {
    ImGuiIO& io = ImGui::GetIO();
    io.KeyMap[ImGuiKey_Enter] = kEnter;
    io.KeyMap[ImGuiKey_Backspace] = kBackspace;
  }
  ~DesktopFieldTest() override {
    ImGuiIO& io = ImGui::GetIO();
    io.KeyMap[ImGuiKey_Enter] = -1;
    io.KeyMap[ImGuiKey_Backspace] = -1;
  }
  template <typename Pass>
  void Key(int key, float x, float y, Pass pass) {
    ImGui::GetIO().KeysDown[key] = true;
    Frame(x, y, false, pass);
    ImGui::GetIO().KeysDown[key] = false;
    Frame(x, y, false, pass);
  }
};

TEST_F(DesktopFieldTest, AFieldIsHandedTheStoredTextAndTellsWhenItsEditEnds) {
  // The game stores only what a finished edit hands back; the field keeps its
  // own text meanwhile. Backspacing "20" and typing "5" gives 25, never 2.
  enum class Leave { Enter, ClickElsewhere, PressAButtonDrawnFirst };
  for (Leave leave : {Leave::Enter, Leave::ClickElsewhere, Leave::PressAButtonDrawnFirst}) {
    SCOPED_TRACE(static_cast<int>(leave));
    const Rect field{10, 10, 300, 40};
    const Rect button{10, 400, 200, 50};
    std::string stored = "20";
    std::vector<std::string> commits;
    std::string shown;
    auto pass = [&] {
      gui_.Button(button, "OK", style_);
      shown = gui_.TextField(field, stored, 4, style_);
      if (gui_.TextFieldCommitted()) {
        commits.push_back(shown);
        stored = shown;
      }
    };
    for (int i = 0; i < 30; ++i) Frame(500, 300, false, pass);  // half a second: no double click with the last case
    Frame(290, 20, false, pass);
    Frame(290, 20, true, pass);  // click after the text
    Frame(290, 20, false, pass);
    Key(kBackspace, 290, 20, pass);
    EXPECT_EQ(shown, "2") << "the field shows its own text";
    ImGui::GetIO().AddInputCharactersUTF8("5");
    Frame(290, 20, false, pass);
    Frame(290, 20, false, pass);
    EXPECT_EQ(shown, "25");
    EXPECT_TRUE(commits.empty()) << "nothing is committed while the field is being edited";
    EXPECT_EQ(stored, "20");
    switch (leave) {
      case Leave::Enter: Key(kEnter, 290, 20, pass); break;
      case Leave::ClickElsewhere:
        Frame(500, 300, true, pass);
        Frame(500, 300, false, pass);
        break;
      case Leave::PressAButtonDrawnFirst:
        Frame(100, 420, false, pass);
        Frame(100, 420, true, pass);
        Frame(100, 420, false, pass);
        break;
    }
    Frame(500, 300, false, pass);
    EXPECT_EQ(commits, std::vector<std::string>{"25"});
    EXPECT_EQ(stored, "25");
    EXPECT_EQ(shown, "25");
  }
}

TEST_F(DesktopFieldTest, TheFirstFieldAskedForTakesTheTypingAndTellsOfEnter) {
  // Two fields, the window opened by asking for its first: typing goes there
  // without a click, over its text (chosen whole, as a field reached by the
  // keyboard is), and Enter in it is told to the rest of the pass.
  std::string first = "East", second = "North";
  bool entered_before = false, entered_after = false;
  auto pass = [&] {
    entered_before = gui_.EnterInTextField();
    first = gui_.TextField({10, 10, 300, 40}, first, 6, style_);
    second = gui_.TextField({10, 60, 300, 40}, second, 6, style_);
    entered_after = gui_.EnterInTextField();
  };
  gui_.FocusFirstField();
  for (int i = 0; i < 3; ++i) Frame(500, 500, false, pass);
  ImGui::GetIO().AddInputCharactersUTF8("Ann");
  Frame(500, 500, false, pass);
  Frame(500, 500, false, pass);
  EXPECT_EQ(first, "Ann");
  EXPECT_EQ(second, "North");
  EXPECT_FALSE(entered_after);
  ImGui::GetIO().KeysDown[kEnter] = true;
  Frame(500, 500, false, pass);
  EXPECT_FALSE(entered_before);
  EXPECT_TRUE(entered_after);
  ImGui::GetIO().KeysDown[kEnter] = false;
  Frame(500, 500, false, pass);
  EXPECT_FALSE(entered_after) << "for one pass";
  ImGui::GetIO().AddInputCharactersUTF8("x");
  Frame(500, 500, false, pass);
  EXPECT_EQ(first, "Ann") << "the field has let go";
}

TEST_F(DesktopGuiTest, CentredTextIsCentredLineByLine) {
  ImFont* font = fonts::Regular(24);
  ASSERT_NE(font, nullptr);
  const Rect r{100, 50, 400, 200};
  const std::string text = "A short line\nand a noticeably longer second line";
  const auto lines = desktop::LayoutText(font, 24, text, r, Align::MiddleCenter);
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& line : lines) {
    const float w = font->CalcTextSizeA(24, 1e9f, 0, text.data() + line.begin, text.data() + line.end).x;
    EXPECT_NEAR(line.x + w / 2, r.x + r.w / 2, 1.0f);
  }
  EXPECT_NEAR((lines[0].y + lines[1].y + 24) / 2, r.y + r.h / 2, 1.0f) << "the block is centred vertically";
  EXPECT_GT(lines[1].y, lines[0].y);

  const auto left = desktop::LayoutText(font, 24, text, r, Align::UpperLeft);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].x, left[1].x);
  EXPECT_LT(left[0].y, r.y + 24);
}

TEST_F(DesktopGuiTest, LongTextWrapsBetweenWordsInsideItsRectangle) {
  ImFont* font = fonts::Regular(20);
  const Rect r{0, 0, 200, 300};
  const std::string text = "Every deal gives each player thirteen cards and spades are always trump";
  const auto lines = desktop::LayoutText(font, 20, text, r, Align::UpperCenter);
  ASSERT_GT(lines.size(), 2u);
  for (const auto& line : lines) {
    const std::string_view s(text.data() + line.begin, line.end - line.begin);
    EXPECT_LE(font->CalcTextSizeA(20, 1e9f, 0, s.data(), s.data() + s.size()).x, r.w);
    EXPECT_FALSE(s.empty());
    EXPECT_NE(s.front(), ' ');
    EXPECT_NE(s.back(), ' ');
  }
}

TEST_F(DesktopGuiTest, FormatCharactersAreDrawnAsTheyStand) {
  // A name full of printf and ImGui format directives must draw exactly its own glyphs.
  const std::string name = "%s%n%d 100%";
  int vertices = 0;
  Frame(0, 0, false, [&] {
    const int before = gui_.draw_list()->VtxBuffer.Size;
    gui_.Label({0, 0, 400, 40}, name, style_);
    vertices = gui_.draw_list()->VtxBuffer.Size - before;
  });
  int visible = 0;
  for (char c : name) visible += c != ' ';
  // Text straight on the table is drawn once and four times more as its halo.
  EXPECT_EQ(vertices, visible * 4 * 5) << "one quad per visible character in each copy";
}

TEST_F(DesktopGuiTest, AWordIsNeverBrokenAcrossLines) {
  // Narrow portrait labels and buttons: a seat name, a two-digit call.
  ImFont* font = fonts::Regular(24);
  ASSERT_NE(font, nullptr);
  for (const std::string text : {"South", "13", "Appearance", "WWWWWW"}) {
    const Rect r{0, 0, 48, 60};
    const float size = desktop::FitFontSize(font, 24, text, r);
    EXPECT_LE(size, 24.0f);
    EXPECT_GE(size, 24.0f * 0.7f) << text;
    EXPECT_EQ(desktop::LayoutText(font, size, text, r, Align::MiddleCenter).size(), 1u) << text;
  }
  const Rect wide{0, 0, 400, 60};
  EXPECT_EQ(desktop::FitFontSize(font, 24, "South", wide), 24.0f) << "a word that fits keeps its size";
}

// A text in a rectangle too low for two lines (a plate's "Name: 12") keeps to
// one line at a smaller size, where that size is still legible; a paragraph in
// a tall rectangle breaks between words at its own size instead.
TEST_F(DesktopGuiTest, ALowRectangleKeepsItsTextOnOneLineWhereItCan) {
  ImFont* font = fonts::Regular(20);
  ASSERT_NE(font, nullptr);
  struct Case {
    const char* text;
    Rect r;
    std::size_t lines;
    bool shrunk;
  };
  const Case cases[] = {
      {"Maxime: 12", {0, 0, 100, 30}, 1, true},
      {"Maxime: 12", {0, 0, 100, 80}, 2, false},
      {"Career points over your games", {0, 0, 150, 30}, 2, true},  // too long even at the floor
      {"South", {0, 0, 200, 30}, 1, false},
  };
  for (const Case& c : cases) {
    const float size = desktop::FitFontSize(font, 20, c.text, c.r);
    EXPECT_GE(size, 20 * 0.7f) << c.text;
    EXPECT_EQ(size < 20, c.shrunk) << c.text;
    EXPECT_EQ(desktop::LayoutText(font, size, c.text, c.r, Align::MiddleCenter).size(), c.lines) << c.text;
  }
}

// A page that stacks paragraphs (the rules) asks how many lines each takes:
// the count is the one the label draws, so a rectangle that tall holds the
// paragraph at its own size, with no gap below a line the characters alone
// would have guessed to wrap.
TEST_F(DesktopGuiTest, TheLinesATextTakesAreTheLinesItsLabelDraws) {
  ImFont* font = fonts::Regular(20);
  ASSERT_NE(font, nullptr);
  const Style paragraph{"rules", 20, {1, 1, 1, 1}, Align::UpperLeft, platform::Look::None, 0};
  struct Case {
    const char* text;
    float width;
    int lines;  // 0: more than one, as many as the font makes
  };
  const Case cases[] = {
      {"illicit little lists, filled in till it is full", 460, 1},  // narrow letters: more per line than the estimate
      {"Ansagen unter zehn werfen die Runde hinfällig, und sie wird neu gegeben.", 300, 0},
      {"Eins\nZwei", 400, 2},
      {"", 400, 1},
  };
  for (const Case& c : cases) {
    const int lines = gui_.TextLines(c.text, c.width, paragraph);
    if (c.lines > 0) {
      EXPECT_EQ(lines, c.lines) << c.text;
    }
    const Rect r{0, 0, c.width, static_cast<float>(lines) * 20 + 0.6f * 20};
    EXPECT_EQ(desktop::FitFontSize(font, 20, c.text, r), 20.0f) << c.text << ": the label keeps its size";
    if (*c.text != '\0') {
      EXPECT_EQ(static_cast<int>(desktop::LayoutText(font, 20, c.text, r, Align::UpperLeft).size()), lines) << c.text;
    }
  }
}

// Texts of one same-size scope asked at one size in one face all take the
// smallest size any of them needs; any other text keeps its own.
TEST_F(DesktopGuiTest, TextsOfOneSameSizeScopeShareTheSmallestSize) {
  const ImFont* regular = fonts::Regular(20);
  const ImFont* bold = fonts::Bold(20);
  ASSERT_NE(regular, nullptr);
  ASSERT_NE(bold, nullptr);
  const Rect narrow{0, 0, 110, 30}, wide{0, 0, 400, 30};
  const desktop::TextToFit squeezed{bold, 20, "Achievements", narrow, true, 1};
  struct Case {
    const char* what;
    desktop::TextToFit other;
    bool shares;
  };
  const Case cases[] = {
      {"the same scope, size and face", {bold, 20, "Help", wide, true, 1}, true},
      {"another scope", {bold, 20, "Help", wide, true, 2}, false},
      {"no scope", {bold, 20, "Help", wide, true, 0}, false},
      {"asked at another size", {bold, 24, "Help", wide, true, 1}, false},
      {"the other face", {regular, 20, "Help", wide, false, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<float> sizes = desktop::FitFontSizes({squeezed, c.other});
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_LT(sizes[0], 20.0f) << "the long caption is shrunk to fit";
    const float own = desktop::FitFontSize(c.other.font, c.other.size_px, c.other.text, c.other.r, c.other.caption);
    EXPECT_EQ(sizes[1], c.shares ? sizes[0] : own);
  }
}

// In a pass, the texts drawn between BeginSameSize and EndSameSize come out
// at one size: the same word in a narrow and a wide rectangle is drawn as
// high in both, where outside a scope the narrow one alone is shrunk.
TEST_F(DesktopGuiTest, ASameSizeScopeDrawsItsTextsAlike) {
  const std::string word = "Achievements";
  for (const bool scoped : {true, false}) {
    SCOPED_TRACE(scoped ? "in a scope" : "outside a scope");
    float heights[2] = {0, 0};
    Frame(0, 0, false, [&] {
      const int start = gui_.draw_list()->VtxBuffer.Size;
      if (scoped) gui_.BeginSameSize();
      gui_.Label({0, 0, 110, 30}, word, style_);
      gui_.Label({0, 100, 400, 30}, word, style_);
      if (scoped) gui_.EndSameSize();
      // The glyphs of the first label lie above y = 60, those of the second below it.
      float top[2] = {1e9f, 1e9f}, bottom[2] = {-1e9f, -1e9f};
      const ImDrawList& list = *gui_.draw_list();
      for (int i = start; i < list.VtxBuffer.Size; ++i) {
        const float y = list.VtxBuffer[i].pos.y;
        const int k = y < 60 ? 0 : 1;
        top[k] = std::min(top[k], y);
        bottom[k] = std::max(bottom[k], y);
      }
      for (int k = 0; k < 2; ++k) heights[k] = bottom[k] - top[k];
    });
    ASSERT_GT(heights[0], 0.0f);
    if (scoped) {
      EXPECT_NEAR(heights[0], heights[1], 0.01f);
    } else {
      EXPECT_LT(heights[0], heights[1]);
    }
  }
}

}  // namespace
