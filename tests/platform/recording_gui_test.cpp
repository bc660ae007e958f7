// The recording GUI that tests play through, and the UTF-8 helpers behind
// every text field's length limit.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gui.h"
#include "platform/headless/recording_gui.h"

namespace {

using headless::RecordingGui;
using platform::Rect;
using platform::Style;

// The name is what PressStyle looks for, and the number is the font size that gets recorded.
const Style kButton{"button", 20};
const Style kIcon{"icon", 20};
const Style kField{"field", 18};

// A press is queued before the pass and answered by the return value of the matching button while
// that pass is drawn.
TEST(RecordingGui, APressedButtonReportsTrueOnlyInThatPass) {
  RecordingGui gui;
  gui.Press("OK");
  gui.BeginPass(1280, 640);
  EXPECT_FALSE(gui.Button({0, 0, 100, 40}, "Cancel", kButton));
  EXPECT_TRUE(gui.Button({0, 50, 100, 40}, "OK", kButton));
  EXPECT_FALSE(gui.Button({0, 100, 100, 40}, "OK", kButton)) << "one press, one button";
  gui.EndPass();
  // Asked after EndPass, when it is settled whether some button took the press.
  EXPECT_TRUE(gui.last_press_found());

  gui.BeginPass(1280, 640);
  EXPECT_FALSE(gui.Button({0, 50, 100, 40}, "OK", kButton)) << "the next pass sees no press";
  gui.EndPass();
}

TEST(RecordingGui, ADisabledButtonIsNeverPressed) {
  RecordingGui gui;
  gui.Press("OK");
  gui.BeginPass(1280, 640);
  // A disabled button must not use the press up, or the enabled one with the same label would
  // never get it.
  gui.SetEnabled(false);
  EXPECT_FALSE(gui.Button({0, 0, 100, 40}, "OK", kButton));
  gui.SetEnabled(true);
  EXPECT_TRUE(gui.Button({0, 50, 100, 40}, "OK", kButton)) << "the press goes to the first enabled one";
  gui.EndPass();
  // The disabled button is recorded as well, with its state, so tests can check that it is shown
  // greyed out.
  EXPECT_FALSE(gui.elements()[0].enabled);
  EXPECT_TRUE(gui.elements()[1].enabled);
}

// The press is dropped when its pass ends without a match. Were it kept, a button on a later
// screen could be pressed by surprise.
TEST(RecordingGui, APressForAButtonNotDrawnIsLost) {
  RecordingGui gui;
  gui.Press("Next");
  gui.BeginPass(1280, 640);
  EXPECT_FALSE(gui.Button({0, 0, 100, 40}, "OK", kButton));
  gui.EndPass();
  EXPECT_FALSE(gui.last_press_found());
  gui.BeginPass(1280, 640);
  EXPECT_FALSE(gui.Button({0, 0, 100, 40}, "Next", kButton)) << "a press does not wait for a later pass";
  gui.EndPass();
}

TEST(RecordingGui, PressByStyleTakesTheNthButtonOfThatStyle) {
  RecordingGui gui;
  // The index counts from 0 and only over buttons of this style. The calls below are icon 0, a
  // plain button, icon 1 and icon 2, so the third call is the one pressed.
  gui.PressStyle("icon", 1);
  gui.BeginPass(1280, 640);
  std::vector<bool> pressed;
  pressed.push_back(gui.Button({0, 0, 40, 40}, "", kIcon));
  pressed.push_back(gui.Button({50, 0, 40, 40}, "", kButton));
  pressed.push_back(gui.Button({100, 0, 40, 40}, "", kIcon));
  pressed.push_back(gui.Button({150, 0, 40, 40}, "", kIcon));
  gui.EndPass();
  EXPECT_EQ(pressed, (std::vector<bool>{false, false, true, false}));
}

// Nested groups add up their offsets, and ending a group takes its offset away again.
TEST(RecordingGui, RecordsWhatAPassShowsWithGroupOffsets) {
  RecordingGui gui;
  gui.BeginPass(800, 600);
  gui.SetColor({1, 0, 0, 0.5f});
  gui.Label({10, 10, 100, 20}, "Score", Style{"label", 24});
  gui.BeginGroup({100, 200, 300, 300});
  gui.BeginGroup({5, 5, 50, 50});
  gui.Box({1, 2, 3, 4}, Style{"box"});
  gui.EndGroup();
  gui.Button({10, 20, 30, 40}, "100% sure", kButton);
  gui.EndGroup();
  gui.EndPass();

  const auto& e = gui.elements();
  // The label, both groups, the box and the button. Starting a group records an element and ending
  // one does not, which puts the box at index 3 and the button at index 4.
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].text, "Score");
  EXPECT_EQ(e[0].font_size, 24);
  EXPECT_EQ(e[0].tint, (platform::Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(e[3].kind, headless::ElementKind::Box);
  EXPECT_EQ(e[3].depth, 2);
  // 100 + 5 + 1 = 106 across and 200 + 5 + 2 = 207 down. The button below is in the outer group
  // only: 100 + 10 = 110 and 200 + 20 = 220.
  EXPECT_FLOAT_EQ(e[3].absolute.x, 106);
  EXPECT_FLOAT_EQ(e[3].absolute.y, 207);
  EXPECT_EQ(e[4].depth, 1);
  EXPECT_FLOAT_EQ(e[4].absolute.x, 110);
  EXPECT_FLOAT_EQ(e[4].absolute.y, 220);
  EXPECT_TRUE(gui.Shows("100% sure"));
  EXPECT_EQ(gui.screen_width(), 800);

  gui.BeginPass(800, 600);
  EXPECT_TRUE(gui.enabled()) << "every pass starts enabled";
  gui.EndPass();
  // BeginPass throws away the elements of the pass before, so they have to be read before the next
  // one starts.
  EXPECT_TRUE(gui.elements().empty());
}

// Types into the nth field of one pass with two fields; returns both results.
std::pair<std::string, std::string> TypeInto(RecordingGui& gui, int nth, const std::string& typed, int max_chars,
                                             bool enabled = true) {
  // Queued before the pass, because the field answers with the typed text while it is being drawn.
  gui.Type(nth, typed);
  gui.BeginPass(1280, 640);
  // Must follow BeginPass, since every pass starts enabled and would undo an earlier setting.
  gui.SetEnabled(enabled);
  std::string first = gui.TextField({0, 0, 200, 30}, "East", max_chars, kField);
  std::string second = gui.TextField({0, 40, 200, 30}, "North", max_chars, kField);
  gui.EndPass();
  return {first, second};
}

TEST(RecordingGui, ATextFieldNeverReturnsMoreThanItsMaximum) {
  struct Case {
    const char* typed;
    int max_chars;
    const char* expected;
  };
  // The limit counts characters, not bytes. "ab🂡🃏cd" cut to 3 keeps six bytes, because the card
  // symbol alone takes four; cutting at three bytes would split it.
  const Case cases[] = {
      {"Alexander", 6, "Alexan"},
      {"Zoë", 6, "Zoë"},
      {"Ångström", 6, "Ångstr"},
      {"éééééééé", 6, "éééééé"},
      {"日本語のなまえ", 6, "日本語のなま"},
      {"ab🂡🃏cd", 3, "ab🂡"},
      {"🂡🃏🂡🃏🂡🃏🂡", 6, "🂡🃏🂡🃏🂡🃏"},
      {"", 6, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    RecordingGui gui;
    const auto [first, second] = TypeInto(gui, 0, c.typed, c.max_chars);
    EXPECT_EQ(first, c.expected);
    // The limit applies to the untouched field too, so with a maximum of 3 it returns "Nor".
    EXPECT_EQ(second, std::string("North").substr(0, c.max_chars)) << "only the field typed into changes";
    EXPECT_LE(platform::Utf8Length(first), c.max_chars);
    EXPECT_EQ(gui.elements()[0].text, c.expected) << "the recorded text is what the field returned";
    EXPECT_EQ(gui.elements()[0].max_chars, c.max_chars);
  }
}

TEST(RecordingGui, TypingReachesTheChosenEnabledFieldForOnePass) {
  RecordingGui gui;
  EXPECT_EQ(TypeInto(gui, 1, "Ann", 6), std::make_pair(std::string("East"), std::string("Ann")));
  // Typing aimed at a disabled field is lost, and it does not move on to the next field either.
  EXPECT_EQ(TypeInto(gui, 0, "Ann", 6, /*enabled=*/false), std::make_pair(std::string("East"), std::string("North")));

  gui.BeginPass(1280, 640);
  EXPECT_EQ(gui.TextField({0, 0, 200, 30}, "East", 6, kField), "East") << "typing lasts one pass";
  gui.EndPass();
}

// An edit counts as committed only when the typing also leaves the field, and only for the field
// it was meant for.
TEST(RecordingGui, TypingThatLeavesAFieldEndsItsEditForOnePass) {
  RecordingGui gui;
  auto pass = [&] {
    std::vector<bool> committed;
    gui.BeginPass(1280, 640);
    gui.TextField({0, 0, 200, 30}, "East", 6, kField);
    // Answers for the field drawn just before, so it has to be asked right after each one.
    committed.push_back(gui.TextFieldCommitted());
    gui.TextField({0, 40, 200, 30}, "North", 6, kField);
    committed.push_back(gui.TextFieldCommitted());
    gui.EndPass();
    return committed;
  };
  gui.Type(1, "Ann");
  EXPECT_EQ(pass(), (std::vector<bool>{false, false})) << "typing alone ends no edit";
  gui.Type(1, "Ann", /*leave=*/true);
  EXPECT_EQ(pass(), (std::vector<bool>{false, true})) << "only the field left";
  EXPECT_EQ(gui.elements()[1].text, "Ann");
  EXPECT_EQ(pass(), (std::vector<bool>{false, false})) << "for one pass";
  gui.Type(0, "Ann", /*leave=*/true);
  gui.BeginPass(1280, 640);
  gui.SetEnabled(false);
  // Typing with leave was queued for this very field, yet being disabled outweighs it.
  gui.TextField({0, 0, 200, 30}, "East", 6, kField);
  EXPECT_FALSE(gui.TextFieldCommitted()) << "a disabled field is never edited";
  gui.EndPass();
}

// Follows the keyboard through a series of passes on one gui, so each step starts from the focus
// the step before left behind.
TEST(RecordingGui, TheFirstFieldTakesTheKeyboardAndEnterEndsItsEdit) {
  RecordingGui gui;
  struct Seen {
    std::vector<bool> focused, committed, entered;
  };
  // Two fields and, between them, what the window would ask.
  auto pass = [&](bool ask_focus = false) {
    Seen seen;
    gui.BeginPass(1280, 640);
    for (int i = 0; i < 2; ++i) {
      gui.TextField({0, 40.0f * static_cast<float>(i), 200, 30}, "East", 6, kField);
      seen.committed.push_back(gui.TextFieldCommitted());
      seen.entered.push_back(gui.EnterInTextField());
      // Comes after the field has been drawn, so the request can only take effect in the next
      // pass.
      if (ask_focus) gui.FocusFirstField();
    }
    gui.EndPass();
    // Focus is read from the recorded elements, which are complete only after the pass.
    for (const auto& e : gui.elements()) seen.focused.push_back(e.focused);
    return seen;
  };
  EXPECT_EQ(pass(/*ask_focus=*/true).focused, (std::vector<bool>{false, false})) << "asked in a pass: for the next";
  EXPECT_EQ(pass().focused, (std::vector<bool>{true, false}));
  EXPECT_EQ(pass().focused, (std::vector<bool>{true, false})) << "it stays in the field";

  // The first field still has the keyboard from the passes above, and Enter needs such a field to
  // go to.
  gui.PressEnterInField();
  Seen seen = pass();
  // The first field has the focus, so both questions come at or after it and both say yes. Further
  // down the second field has it, and the question after the first field says no.
  EXPECT_EQ(seen.entered, (std::vector<bool>{true, true})) << "from the field on, for the rest of the pass";
  EXPECT_EQ(seen.committed, (std::vector<bool>{false, false})) << "nothing was typed";
  // Enter takes the keyboard away from the field in the same pass.
  EXPECT_EQ(seen.focused, (std::vector<bool>{false, false}));
  EXPECT_EQ(pass().entered, (std::vector<bool>{false, false})) << "for one pass";

  gui.Type(1, "Ann");
  // The focus set by typing lasts beyond this pass, which is what gives the next Enter a field to
  // act on.
  EXPECT_EQ(pass().focused, (std::vector<bool>{false, true})) << "typing moves the edit into the field";
  gui.PressEnterInField();
  seen = pass();
  EXPECT_EQ(seen.entered, (std::vector<bool>{false, true}));
  EXPECT_EQ(seen.committed, (std::vector<bool>{false, true})) << "typed into, so Enter commits it";
  // The Enter before has ended the edit, so this one finds no focused field and is used up without
  // effect.
  gui.PressEnterInField();
  EXPECT_EQ(pass().entered, (std::vector<bool>{false, false})) << "no field being edited: Enter is nobody's";

  gui.FocusFirstField();
  gui.BeginPass(1280, 640);
  gui.EndPass();
  // Two fields are drawn in this pass, so a request that had waited would show up as focus on the
  // first.
  EXPECT_EQ(pass().focused, (std::vector<bool>{false, false})) << "a pass without a field uses the request up";
}

// The limit also holds for text handed in by the caller when nobody types. The second name begins
// with a two-byte letter, so its six characters take seven bytes.
TEST(RecordingGui, ATextLongerThanTheFieldIsCut) {
  RecordingGui gui;
  gui.BeginPass(1280, 640);
  EXPECT_EQ(gui.TextField({0, 0, 200, 30}, "Bartholomew", 6, kField), "Bartho");
  EXPECT_EQ(gui.TextField({0, 0, 200, 30}, "Łukasz Żółw", 6, kField), "Łukasz");
  gui.EndPass();
}

// Besides plain text, the cases fix how broken bytes count: each byte that is not part of a
// complete sequence is a character by itself.
TEST(Utf8, TruncateCutsOnlyBetweenCharacters) {
  struct Case {
    std::string text;
    int max_chars;
    std::string cut;
    int length;
  };
  // The last number is the length of the whole text, not of the cut. In "ab\xe6\x97" the
  // unfinished sequence counts as two, which makes 4, and a limit of 3 keeps its first byte.
  const std::vector<Case> cases = {
      {"abcdef", 3, "abc", 6},
      {"abc", 0, "", 3},
      {"abc", -1, "", 3},
      {"abc", 10, "abc", 3},
      {"", 2, "", 0},
      {"héllo", 2, "hé", 5},
      {"Ærø", 1, "Æ", 3},
      {"日本語", 2, "日本", 3},
      {"♠♥♣♦", 3, "♠♥♣", 4},
      {"a🂡b", 2, "a🂡", 3},
      {"a🂡b", 1, "a", 3},
      {"e\xcc\x81", 1, "e", 2},                       // a combining accent is a character of its own
      {"\x80\x80z", 2, "\x80\x80", 3},                // stray continuation bytes count one each
      {"ab\xe6\x97", 3, "ab\xe6", 4},                 // a sequence cut short by the end of the text
      {"\xe6\x97z", 1, "\xe6", 3},                    // … or by an ASCII letter
      {"\xff\xfe", 1, "\xff", 2},                     // bytes that never start a sequence
      {"\xc0\xaf!", 1, "\xc0", 3},                    // an overlong lead is no lead
      {"\xf0\x9f\x82", 1, "\xf0", 3},                 // half an emoji
  };
  for (const Case& c : cases) {
    // Printed through gtest because some of the texts are not valid UTF-8.
    SCOPED_TRACE(testing::PrintToString(c.text) + " max " + std::to_string(c.max_chars));
    EXPECT_EQ(platform::Utf8Truncate(c.text, c.max_chars), c.cut);
    EXPECT_EQ(platform::Utf8Length(c.text), c.length);
  }
}

// On any bytes, the cut is a prefix of at most max characters, and it falls
// between characters: the two parts count as many characters as the whole.
TEST(Utf8, TruncateHoldsOnArbitraryBytes) {
  // Whole characters mixed with fragments. Neighbouring fragments can combine, as "\xc3" followed
  // by "\x80" forms one valid character, so the length of a text is not the sum of its pieces.
  const std::vector<std::string> pieces = {"a", "Z", "é", "Ø", "日", "語", "🂡", "🃏", "\x80", "\xc3", "\xe6\x97",
                                           "\xf0\x9f", "\xff", " ", "\xed\xa0\x80"};
  // The standard fixes the output of mt19937 for a given seed, so a failing text comes up again on
  // the next run.
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    // 0 to 11 pieces, so the empty text is covered too.
    const int n = static_cast<int>(random() % 12);
    for (int i = 0; i < n; ++i) text += pieces[random() % pieces.size()];
    const int total = platform::Utf8Length(text);
    // Goes one past the length, to cover a limit that fits exactly and one that is too large.
    for (int max = 0; max <= total + 1; ++max) {
      const std::string cut = platform::Utf8Truncate(text, max);
      ASSERT_EQ(text.compare(0, cut.size(), cut), 0);
      ASSERT_EQ(platform::Utf8Length(cut), std::min(max, total)) << testing::PrintToString(text);
      // This is what catches a cut inside a character: "日" split after its first byte would count
      // 1 + 2 = 3 instead of 1.
      ASSERT_EQ(platform::Utf8Length(cut) + platform::Utf8Length(text.substr(cut.size())), total)
          << testing::PrintToString(text) << " cut at " << cut.size();
    }
  }
}

}  // namespace

namespace {

// The keyboard's focus: round the buttons of the last pass in drawing order,
// past those it may not take, pressing the focused one, dropped when the
// screen changes.
TEST(GuiFocus, MovesRoundTheButtonsAndPressesTheFocusedOne) {
  headless::RecordingGui gui;
  platform::Style style;
  // A, a disabled B, a hold button, C drawn while not focusable, D.
  std::string pressed;
  // Draws the same screen each time apart from the number of D buttons, so a different argument
  // stands for a different screen. The rectangles are empty because only the drawing order matters
  // here.
  const auto pass = [&](int buttons) {
    pressed.clear();
    gui.BeginPass(100, 100);
    if (gui.Button({}, "A", style)) pressed += "A";
    gui.SetEnabled(false);
    if (gui.Button({}, "B", style)) pressed += "B";
    gui.SetEnabled(true);
    gui.HoldButton({}, "H", style);
    // C stays enabled and is merely closed to the keyboard, unlike B, which is disabled.
    gui.SetFocusable(false);
    if (gui.Button({}, "C", style)) pressed += "C";
    gui.SetFocusable(true);
    for (int i = 0; i < buttons; ++i)
      if (gui.Button({}, "D", style)) pressed += "D";
    gui.EndPass();
  };
  // Nothing focused is turned into an empty string, so it can be compared like a label.
  const auto focused = [&] { return gui.Focused() != nullptr ? gui.Focused()->text : std::string(); };
  pass(1);
  EXPECT_EQ(focused(), "") << "nothing before a key";
  // Without a focused button there is nothing to press, and the call says so.
  EXPECT_FALSE(gui.PressFocus());
  const struct {
    int step;
    const char* then;
  } moves[] = {{1, "A"}, {1, "D"}, {1, "A"}, {-1, "D"}, {-1, "A"}};
  // Only A and D can take the focus: forward from A skips B, H and C, forward from D wraps round
  // to A, and back from A wraps to D.
  for (const auto& m : moves) {
    gui.MoveFocus(m.step);
    pass(1);
    EXPECT_EQ(focused(), m.then);
  }
  EXPECT_TRUE(gui.PressFocus());
  // PressFocus only queues the press. The button reports it in the pass drawn afterwards.
  pass(1);
  EXPECT_EQ(pressed, "A");
  pass(1);
  EXPECT_EQ(pressed, "") << "one press, once";
  // The second D changes the set of buttons, so the old focus no longer applies.
  pass(2);
  EXPECT_FALSE(gui.HasFocus()) << "another screen";
  // With nothing focused, a step back starts from the end of the last pass's buttons, which is a
  // D.
  gui.MoveFocus(-1);
  pass(2);
  EXPECT_EQ(focused(), "D");
}

}  // namespace
