// The Settings page: names, the two numbers, the three rules and the faces.
#include "tests/screens/screen_fixture.h"
#include "tests/screens/window_fit.h"

#include <string>
#include <vector>

#include "Script/persistence/PrefKeys.h"
#include "platform/gui.h"
#include "platform/headless/test_catalogue.h"
#include "platform/text.h"

namespace screens_test {
namespace {

// Draws the Settings page one pass at a time through a headless GUI and checks what each pass
// shows, changes in the game and writes to the preferences. A test sets values on the game `g`,
// queues typing or a press on `h.gui`, then calls Page(), because queued input takes effect only
// while the page is drawn. The drawn elements are then looked up by kind, caption or style and
// compared with `g` and `h.prefs`. Text fields are addressed by drawing order: 0 to 3 are names, 4
// and 5 numbers, and 6 the leaderboard name where it is shown.
class SettingsTest : public ScreenTest {
 protected:
  SettingsTest() {
    g.mGameState = GameState::OnMenu;
    g.mMenuState = MenuState::Settings;
  }
  void Page() { Pass([this] { g.SettingsPage(); }); }
  // The text is queued first and handed over during the pass, so the caller can look at the result
  // straight away. The field stays in editing, which matters for the numbers: they are not taken
  // until the edit ends.
  void TypeAndDraw(int field, const std::string& text) {
    h.gui.Type(field, text);
    Page();
  }
  // Types and then leaves the field (or presses Enter in it) in the same pass.
  void TypeAndLeave(int field, const std::string& text) {
    h.gui.Type(field, text, /*leave=*/true);
    Page();
  }
  // The fourth and fifth fields are the numbers: the score to finish, the minimum total call.
  int& NumberValue(int field) { return field == 4 ? g.score_to_finish : g.minimum_total_score; }
  // Must pair with NumberValue(): both treat 4 as the score to finish and anything else as the
  // minimum call, so only 4 and 5 are meaningful arguments.
  static const char* NumberKey(int field) { return field == 4 ? keys::SCORE_TO_FINISH : keys::MINIMUM_TOTAL_SCORE; }
  // Starts a number field's case with its value and neither number stored.
  int& StartNumber(int field, int before) {
    // Both keys go, so that a key found later can only have been written by the case now running,
    // not by an earlier row of the table.
    h.memory_prefs.Remove(keys::SCORE_TO_FINISH);
    h.memory_prefs.Remove(keys::MINIMUM_TOTAL_SCORE);
    // Returns a reference to the game's own number, so a caller that keeps it sees later changes
    // without asking again.
    return NumberValue(field) = before;
  }
  // Once the field is left: the value taken, stored or not, and shown again.
  void ExpectTaken(int field, int after, bool written) {
    EXPECT_EQ(NumberValue(field), after);
    // A default of -1 cannot be mistaken for a taken value, since those are 1 or more. When
    // nothing was to be written, the key itself must be absent; comparing values would not tell
    // the two apart.
    if (written)
      EXPECT_EQ(h.prefs.GetInt(NumberKey(field), -1), after);
    else
      EXPECT_FALSE(h.prefs.HasKey(NumberKey(field)));
    // One more pass with nothing typed, so the text comes from the number held by the game and not
    // from what was typed. After "2a" the field must read "2".
    Page();
    EXPECT_EQ(Fields()[field]->text, std::to_string(after)) << "the field shows the value again";
  }
  // Collects the text fields in drawing order, which is what gives the field numbers their
  // meaning. The pointers lead into the elements of the latest pass, so fetch them again after
  // each Page().
  std::vector<const Element*> Fields() const {
    std::vector<const Element*> out;
    for (const auto& e : elements())
      if (e.kind == ElementKind::TextField) out.push_back(&e);
    return out;
  }
  // The choice with this caption (nth of them on the page).
  const Element* OptionButton(const std::string& caption, int nth) const {
    // `nth` is counted down only when kind and caption both match, because && stops at the first
    // false part. With nth = 1 the first "On" lowers it to 0 and the second "On" is returned; with
    // too few matches the result is nullptr.
    for (const Element& e : elements())
      if (e.kind == ElementKind::Button && e.text == caption && nth-- == 0) return &e;
    return nullptr;
  }
  // Draws once to find where the button is, arms a press at that place, then draws again so that
  // the page receives it. False means that the button was missing, could not be pressed or did not
  // get the press. When it returns, the elements are those of the pass that handled the press.
  bool PressOption(const std::string& caption, int nth) {
    Page();
    const Element* b = OptionButton(caption, nth);
    if (b == nullptr || !ArmPressAt(b->style, b->rect)) return false;
    Page();
    return h.gui.last_press_found();
  }
};

// The page draws the names in the order 1, 3, 2, 4, and the table follows that order, so index i
// is both the table row and the field number. Swapping two rows would pair a name with another
// seat's rectangle and key.
TEST_F(SettingsTest, NameFieldsInSeatOrderOfTheTable) {
  const struct {
    std::string* name;
    const char* key;
    platform::Rect landscape, portrait;
  } fields[] = {
      {&g.player1_name, "PLAYER1_NAME", {0.52f, 0.25f, 0.13f, 0.065f}, {0.395f, 0.35f, 0.21f, 0.04f}},
      {&g.player3_name, "PLAYER3_NAME", {0.5f, 0.02f, 0.115f, 0.06f}, {0.5f, 0.1f, 0.21f, 0.04f}},
      {&g.player2_name, "PLAYER2_NAME", {0.775f, 0.35f, 0.1f, 0.06f}, {0.75f, 0.25f, 0.21f, 0.04f}},
      {&g.player4_name, "PLAYER4_NAME", {0.125f, 0.35f, 0.1f, 0.06f}, {0.04f, 0.25f, 0.21f, 0.04f}},
  };
  for (bool portrait : {false, true}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    portrait ? Portrait() : Landscape();
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(fields[i].key);
      // The text differs for each field and each layout, such as "N2p" for field 2 in portrait. A
      // name that landed in the wrong seat, or one left from the landscape round, therefore fails
      // the checks below.
      TypeAndDraw(i, "N" + std::to_string(i) + (portrait ? "p" : "l"));
      const auto drawn = Fields();
      // Four names and two numbers; the leaderboard name field is not among them here.
      ASSERT_EQ(drawn.size(), 6u);
      const platform::Rect& f = portrait ? fields[i].portrait : fields[i].landscape;
      EXPECT_RECT(drawn[i]->rect, Frac(f.x, f.y, f.w, f.h));
      EXPECT_EQ(drawn[i]->max_chars, 6);
      EXPECT_EQ(drawn[i]->style, "textfield_style");
      EXPECT_EQ(drawn[i]->font_size, portrait ? 24 : 25);  // SW/20, SH/25
      EXPECT_EQ(*fields[i].name, drawn[i]->text);
      EXPECT_EQ(h.prefs.GetString(fields[i].key), *fields[i].name);
    }
  }
}

// The limit of six counts characters, not bytes: six card symbols of four bytes each are kept
// whole, 24 bytes in all. Cutting by bytes would split a letter and leave invalid UTF-8 in both
// the game and the store.
TEST_F(SettingsTest, NamesAreCutAtSixCharactersNeverInsideALetter) {
  const struct {
    std::string typed, kept;
  } cases[] = {
      {"Alexandra", "Alexan"},
      {"ÄÖÜäöüßé", "ÄÖÜäöü"},                        // two bytes each
      {"Zoë Åsa", "Zoë Ås"},                          // mixed
      {"東京都大阪府京都", "東京都大阪府"},          // three bytes each
      {"🂡🂢🂣🂤🂥🂦🂧", "🂡🂢🂣🂤🂥🂦"},                    // four bytes each
      {"", ""},                                       // an empty name stays empty
      {"%s%n", "%s%n"},                               // kept as typed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TypeAndDraw(0, c.typed);
    EXPECT_EQ(g.player1_name, c.kept);
    EXPECT_EQ(platform::Utf8Length(g.player1_name), platform::Utf8Length(c.kept));
    // The store is indexed by player number, so [1] belongs to player1_name. The "?" default keeps
    // a missing key from passing as a stored name.
    EXPECT_EQ(h.prefs.GetString(keys::PLAYER_NAME[1], "?"), c.kept);
    // A further pass without typing shows that the shortened name survives being drawn and read
    // back from the field.
    Page();
    EXPECT_EQ(Fields()[0]->text, c.kept) << "shown intact in the next pass";
  }
}

// Nothing is typed here: drawing alone shortens a name that came from elsewhere. Ω, m, e, g, a and
// λ make six characters, so "ambda" is dropped, and the short form is stored in the same pass.
TEST_F(SettingsTest, ANameLongerThanTheFieldIsCutWhenThePageIsShown) {
  g.player2_name = "Ωmegaλambda";
  Page();
  EXPECT_EQ(g.player2_name, "Ωmegaλ");
  EXPECT_EQ(h.prefs.GetString(keys::PLAYER_NAME[2]), "Ωmegaλ");
}

// While the page is shown, the name in the game is the one that counts. A value put in the store
// from outside is overwritten by the next pass, so code that changes a name must change the game's
// copy.
TEST_F(SettingsTest, NamesAreRewrittenToTheStoreInEveryPass) {
  g.player3_name = "West";
  Page();
  h.prefs.SetString(keys::PLAYER_NAME[3], "other");
  Page();
  EXPECT_EQ(h.prefs.GetString(keys::PLAYER_NAME[3]), "West");
}

struct NumberCase {
  int field;  // 4 score to finish, 5 minimum call
  int before;
  const char* typed;
  int after;
  bool written;
};

// Non-digits are dropped first and the rest read as a number: "-5" gives 5 and " 15 " gives 15. A
// result of 0 becomes the field's default, 20 for the score and 10 for the minimum call. With no
// digit at all, as in "abc", the old value stays and nothing is stored. "12345" is held to four
// characters and gives 1234.
TEST_F(SettingsTest, NumberFieldsKeepOnlyDigitsAndFallBackBelowOne) {
  const NumberCase cases[] = {
      {4, 20, "2a", 2, true},     {4, 35, "0", 20, true},   {4, 35, "", 35, false},  {4, 35, "abc", 35, false},
      {4, 20, "12345", 1234, true}, {4, 20, "-5", 5, true}, {4, 20, "0000", 20, true}, {4, 20, "9999", 9999, true},
      {4, 20, "٣", 20, false},   // an Arabic-Indic digit is not a digit 0-9
      {5, 10, "7x", 7, true},     {5, 12, "0", 10, true},   {5, 12, "", 12, false},   {5, 10, " 15 ", 15, true},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.typed + "\" in field " + std::to_string(c.field));
    StartNumber(c.field, c.before);
    TypeAndLeave(c.field, c.typed);
    ExpectTaken(c.field, c.after, c.written);
  }
}

// An edit is a series of passes, each handing back the field's text as it
// stands; only the last, in which the field is left or Enter pressed, counts.
struct EditCase {
  const char* name;
  int field;  // 4 score to finish, 5 minimum call
  int before;
  std::vector<const char*> steps;  // the field's text pass by pass; the last pass ends the edit
  int after;
  bool written;
};

// Taking half-typed text would go wrong at once: on the way from 20 to 30 the field passes through
// "2" and "3". The value must stay 20 through those passes and become 30 only when the field is
// left. Leaving it with an unchanged "12" still stores 12.
TEST_F(SettingsTest, NumberFieldsTakeTheirValueOnlyWhenTheEditEnds) {
  const EditCase cases[] = {
      {"backspace then type", 4, 20, {"2", "25"}, 25, true},
      {"backspace to empty then type", 4, 20, {"2", "", "3", "30"}, 30, true},
      {"cleared and left", 4, 20, {"2", "", ""}, 20, false},
      {"only letters left", 5, 12, {"1", "", "x"}, 12, false},
      {"zero means the default", 4, 35, {"3", "", "0"}, 20, true},
      {"minimum call backspaced then typed", 5, 10, {"1", "15"}, 15, true},
      {"left at once with no change of text", 5, 12, {"12"}, 12, true},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A reference, not a copy, so the checks inside the loop read the game's present value after
    // each pass.
    const int& value = StartNumber(c.field, c.before);
    const char* key = NumberKey(c.field);
    // Runs over all steps but the last, which ends the edit below. Writing i + 1 < size() avoids
    // subtracting from an unsigned size, which would wrap around for an empty list. A case with a
    // single step skips the loop.
    for (std::size_t i = 0; i + 1 < c.steps.size(); ++i) {
      SCOPED_TRACE(std::string("while \"") + c.steps[i] + "\" is in the field");
      TypeAndDraw(c.field, c.steps[i]);
      EXPECT_EQ(value, c.before) << "nothing is taken while the field is being edited";
      EXPECT_FALSE(h.prefs.HasKey(key));
    }
    // The final text and the leaving arrive in one pass, so the number must be read from that
    // pass's text and not from the text of the pass before.
    TypeAndLeave(c.field, c.steps.back());
    ExpectTaken(c.field, c.after, c.written);
  }
}

// Both number fields are limited to four characters, which makes 9999 the largest number that can
// be entered.
TEST_F(SettingsTest, NumberFieldsTakeFourCharacters) {
  for (bool portrait : {false, true}) {
    portrait ? Portrait() : Landscape();
    Page();
    const auto drawn = Fields();
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn[4]->max_chars, 4);
    EXPECT_EQ(drawn[5]->max_chars, 4);
    EXPECT_RECT(drawn[4]->rect, portrait ? Frac(0.42f, 0.535f, 0.16f, 0.04f) : Frac(0.45f, 0.435f, 0.1f, 0.06f));
    EXPECT_RECT(drawn[5]->rect, portrait ? Frac(0.42f, 0.645f, 0.16f, 0.04f) : Frac(0.45f, 0.595f, 0.1f, 0.06f));
    EXPECT_TRUE(h.gui.Shows("Score to Finish the Game"));
    EXPECT_TRUE(h.gui.Shows("Minimum Total Call for a Deal"));
  }
}

struct OptionCase {
  const char* label;
  int nth;  // which "On"/"Off" pair on the page
  // A pointer to member lets one table drive three different settings through g.*o.field. Mind the
  // values: 0 stands for On and 1 for Off in all three.
  int GameControl::*field;
  const char* key;
};

const OptionCase kOptions[] = {
    {"Low Call Penalty: ", 0, &GameControl::penalty_system, "PENALTY_SYSTEM"},
    {"Must Trump: ", 1, &GameControl::trump_system, "TRUMP_SYSTEM"},
    {"Must Over Trump: ", 2, &GameControl::over_trump_system, "OVER_TRUMP_SYSTEM"},
};

// The choice in force is drawn chosen, not faded: both stay live, and
// pressing the chosen one again changes nothing.
TEST_F(SettingsTest, TheCurrentChoiceOfEachRuleReadsAsChosen) {
  // The rows are in page order, so o.nth picks the right pair of "On" and "Off" although the
  // captions repeat from row to row.
  for (const OptionCase& o : kOptions) {
    SCOPED_TRACE(o.label);
    for (int current : {0, 1}) {
      // Must come before the next line. For the Must Trump row both lines set the same variable,
      // and in the other order the round with current = 1 would be put back to 0. For the
      // over-trump row the 0 keeps the row on the page.
      g.trump_system = 0;  // the over-trump row is shown
      g.*o.field = current;
      Page();
      const Element* on = OptionButton("On", o.nth);
      const Element* off = OptionButton("Off", o.nth);
      ASSERT_NE(on, nullptr);
      ASSERT_NE(off, nullptr);
      EXPECT_EQ(on->style, current == 0 ? "toggle_on_style" : "toggle_style");
      EXPECT_EQ(off->style, current == 1 ? "toggle_on_style" : "toggle_style");
      EXPECT_TRUE(on->enabled);
      EXPECT_TRUE(off->enabled);
      // The row's label must not be faded either, whichever choice is in force.
      EXPECT_EQ(h.gui.Find(o.label)->enabled, true);
      // Presses the choice already in force. The press has to arrive, which shows the button is
      // live, and yet the value stays; a button that simply flipped the setting would fail here.
      ASSERT_TRUE(PressOption(current == 0 ? "On" : "Off", o.nth));
      EXPECT_EQ(g.*o.field, current);
    }
  }
  Page();
  // Looks at a face arrow, a control outside the rules, to see that drawing them leaves the rest
  // of the page enabled.
  EXPECT_TRUE(All(ElementKind::Button, "right_style")[0]->enabled) << "enabled again after the rules";
}

TEST_F(SettingsTest, ChoosingARuleActsAtOnceAndIsStored) {
  for (const OptionCase& o : kOptions) {
    SCOPED_TRACE(o.label);
    g.trump_system = 0;  // the over-trump row is shown
    // Starts from On so that pressing "Off" is a real change, and line by line the reverse follows
    // below. The store is read with a default of -1, so a stored 0 is told apart from no value.
    g.*o.field = 0;
    ASSERT_TRUE(PressOption("Off", o.nth));
    EXPECT_EQ(g.*o.field, 1);
    EXPECT_EQ(h.prefs.GetInt(o.key, -1), 1);
    g.*o.field = 1;
    ASSERT_TRUE(PressOption("On", o.nth));
    EXPECT_EQ(g.*o.field, 0);
    EXPECT_EQ(h.prefs.GetInt(o.key, -1), 0);
  }
}

// The computers' level is only stored (the next deal reads it); the pace
// acts at once, the Experts' thinking budget with it.
TEST_F(SettingsTest, OpponentsAndPaceChoicesAreStored) {
  const struct {
    const char* caption;
    const char* key;
    int stored;
  } choices[] = {{"Expert", "OPPONENTS", 1}, {"Classic", "OPPONENTS", 0}, {"Fast", "PACE", 1}, {"Normal", "PACE", 0}};
  g.opponents_level = 0;
  // Each pair goes to 1 first and back to 0, so the 0 has to be written over a 1 and cannot be
  // left from the start.
  for (const auto& c : choices) {
    SCOPED_TRACE(c.caption);
    ASSERT_TRUE(PressOption(c.caption, 0));
    EXPECT_EQ(h.prefs.GetInt(c.key, -1), c.stored);
  }
  EXPECT_EQ(g.opponents_level, 0);
  ASSERT_TRUE(PressOption("Fast", 0));
  EXPECT_EQ(g.pace, 1);
  // Fast takes a quarter of Normal's pauses: 0.3 becomes 0.075 for a card and 2.0 becomes 0.5 for
  // a call.
  EXPECT_FLOAT_EQ(g.CardPause(), 0.075f);
  EXPECT_FLOAT_EQ(g.CallPause(), 0.5f);
  EXPECT_FLOAT_EQ(g.GrabPause(), 0.5f);
  // The thinking budget has to stay under the pause of the same pace. Normal's card budget of up
  // to 0.25 would be too long for Fast's 0.075, so the budget must change together with the pace.
  EXPECT_LT(g.expert_budget.card_seconds, 0.075);
  EXPECT_LT(g.expert_budget.call_seconds, 0.5);
  ASSERT_TRUE(PressOption("Normal", 0));
  EXPECT_FLOAT_EQ(g.CardPause(), 0.3f);
  EXPECT_FLOAT_EQ(g.CallPause(), 2.0f);
  EXPECT_LE(g.expert_budget.card_seconds, 0.25);
  EXPECT_LE(g.expert_budget.call_seconds, 1.5);
}

TEST_F(SettingsTest, AStoredLevelOrPaceOutOfRangeShowsTheDefaultChosen) {
  h.prefs.SetInt("OPPONENTS", 7);
  h.prefs.SetInt("PACE", -3);
  // Has to run after the two values are stored, since it is what reads the pace into the game. One
  // value lies above the range and one below, and both fall back to 0: Classic and Normal.
  g.ReadStartupSettings();
  EXPECT_EQ(g.StoredOpponents(), 0);
  EXPECT_EQ(g.pace, 0);
  Page();
  for (const char* chosen : {"Classic", "Normal"}) {
    SCOPED_TRACE(chosen);
    const Element* button = OptionButton(chosen, 0);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->style, "toggle_on_style");  // drawn as the choice in force
  }
}

TEST_F(SettingsTest, WithoutTheDutyToTrumpTheOverTrumpRowIsHidden) {
  g.over_trump_system = 1;
  Page();
  EXPECT_TRUE(h.gui.Shows("Must Over Trump: "));
  // Index 1 is the second "Off" on the page, the Must Trump row. No further pass follows, because
  // the one that handles the press must already leave the over-trump row out.
  ASSERT_TRUE(PressOption("Off", 1));
  EXPECT_EQ(g.trump_system, 1);
  EXPECT_FALSE(h.gui.Shows("Must Over Trump: "));
  // "On" appears four times while the row is shown, at indexes 0 to 3, and three times without it.
  // The card motion pair therefore moves from index 3 to 2, which matters to anyone who looks it
  // up by number.
  EXPECT_EQ(OptionButton("On", 3), nullptr) << "the rows left: two rules and card motion";
  EXPECT_EQ(g.over_trump_system, 1) << "its value is left as it was";
}

TEST_F(SettingsTest, RuleRowsLayoutAndFonts) {
  // Fractions of the screen, landscape and portrait. Landscape rows are 0.10 apart and 0.09 high;
  // portrait rows are 0.07 apart and 0.06 high, so neighbours keep a gap of 0.01. In portrait a
  // label ends at 0.02 + 0.56 = 0.58, just before "On" at 0.6.
  const struct {
    const char* label;
    platform::Rect l_label, p_label, l_on, p_on, l_off, p_off;
  } rows[] = {
      // In portrait each label fills its row beside the two choices, as high as they are.
      {"Low Call Penalty: ", {0.25f, 0.69f, 0.25f, 0.09f}, {0.02f, 0.712f, 0.56f, 0.06f}, {0.5f, 0.69f, 0.1f, 0.09f},
       {0.6f, 0.712f, 0.15f, 0.06f}, {0.62f, 0.69f, 0.1f, 0.09f}, {0.79f, 0.712f, 0.15f, 0.06f}},
      {"Must Trump: ", {0.25f, 0.79f, 0.25f, 0.09f}, {0.02f, 0.782f, 0.56f, 0.06f}, {0.5f, 0.79f, 0.1f, 0.09f},
       {0.6f, 0.782f, 0.15f, 0.06f}, {0.62f, 0.79f, 0.1f, 0.09f}, {0.79f, 0.782f, 0.15f, 0.06f}},
      {"Must Over Trump: ", {0.25f, 0.89f, 0.25f, 0.09f}, {0.02f, 0.852f, 0.56f, 0.06f}, {0.5f, 0.89f, 0.1f, 0.09f},
       {0.6f, 0.852f, 0.15f, 0.06f}, {0.62f, 0.89f, 0.1f, 0.09f}, {0.79f, 0.852f, 0.15f, 0.06f}},
  };
  for (bool portrait : {false, true}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    portrait ? Portrait() : Landscape();
    Page();
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(rows[i].label);
      const Element* label = h.gui.Find(rows[i].label);
      ASSERT_NE(label, nullptr);
      const platform::Rect& lr = portrait ? rows[i].p_label : rows[i].l_label;
      EXPECT_RECT(label->rect, Frac(lr.x, lr.y, lr.w, lr.h));
      EXPECT_EQ(label->font_size, portrait ? 24 : 32);  // SW/20, SH/20
      const Element* on = OptionButton("On", i);
      const Element* off = OptionButton("Off", i);
      const platform::Rect& onr = portrait ? rows[i].p_on : rows[i].l_on;
      const platform::Rect& offr = portrait ? rows[i].p_off : rows[i].l_off;
      EXPECT_RECT(on->rect, Frac(onr.x, onr.y, onr.w, onr.h));
      EXPECT_RECT(off->rect, Frac(offr.x, offr.y, offr.w, offr.h));
      EXPECT_EQ(on->font_size, portrait ? 24 : 32);  // SW/20, SW/40
    }
    const Element* your_name = h.gui.Find("Your Name: ");
    ASSERT_NE(your_name, nullptr);
    EXPECT_RECT(your_name->rect, portrait ? Frac(0.25f, 0.28f, 0.5f, 0.07f) : Frac(0.25f, 0.23f, 0.3f, 0.1f));
  }
}

TEST_F(SettingsTest, LeaderboardNameFieldBesideThePlayersNamesWhereTheServiceLetsItChange) {
  Landscape();
  Page();
  EXPECT_EQ(Fields().size(), 6u) << "a service that keeps the name itself: no field";
  EXPECT_EQ(h.gui.Find("Leaderboard Name: "), nullptr);

  // Giving the service a name makes the seventh field appear. The game's own copy is dropped as
  // well, so that the text shown has to come from the service.
  h.services.player_name = "Ann Smith";
  g.leaderboard_name.reset();
  for (bool portrait : {false, true}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    portrait ? Portrait() : Landscape();
    Page();
    ASSERT_EQ(Fields().size(), 7u);
    const Element* field = Fields().back();
    EXPECT_EQ(field->text, "Ann Smith");
    EXPECT_EQ(field->max_chars, 24);
    const Element* label = h.gui.Find("Leaderboard Name: ");
    ASSERT_NE(label, nullptr);
    // The label on one line over its field.
    EXPECT_RECT(label->rect, portrait ? Frac(0.02f, 0.39f, 0.96f, 0.032f) : Frac(0.655f, 0.185f, 0.33f, 0.06f));
    EXPECT_RECT(field->rect, portrait ? Frac(0.3f, 0.422f, 0.4f, 0.038f) : Frac(0.7f, 0.25f, 0.25f, 0.065f));
  }

  struct Case {
    std::string typed;
    std::string field_after;
    std::string service_after;
  };
  // The cases build on each other: the second expects "Bo " from the service because the first put
  // it there. The text in the field and the service's name are separate, so a cleared field is not
  // filled in again from the service. The last case is cut from 30 characters to 24.
  const Case cases[] = {
      {"Bo ", "Bo ", "Bo "},            // a name being typed keeps its space
      {"", "", "Bo "},                  // blank for a moment: the service keeps its name
      {"Bob Brown", "Bob Brown", "Bob Brown"},
      {std::string(30, 'x'), std::string(24, 'x'), std::string(24, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TypeAndDraw(6, c.typed);
    Page();
    EXPECT_EQ(Fields().back()->text, c.field_after);
    EXPECT_EQ(h.services.player_name, c.service_after);
  }
  EXPECT_EQ(h.prefs.GetString(keys::PLAYER_NAME[1], "East"), "East") << "the seat's own name is another thing";
}

struct FaceCase {
  // Models of seats 2, 3 and 4 before the press; 1 to 9 are faces and 0 means none chosen yet.
  int m2, m3, m4;
  int seat;
  bool next;
  int expected;
};

TEST_F(SettingsTest, FaceArrowsSkipTheModelsOfTheOtherSeats) {
  // An arrow steps through 1 to 9, wraps at the ends and passes over faces in use. With 9, 1, 2
  // the next for seat 2 wraps to 1, skips 1 and 2 and stops at 3. From 0, next begins at 1 and
  // previous at 9. Values outside the range also end on a free face: 42 goes on to 3 when 1 and 2
  // are taken.
  const FaceCase cases[] = {
      {1, 2, 3, 2, true, 4},  {1, 2, 3, 2, false, 9}, {0, 2, 3, 2, true, 1}, {0, 2, 3, 2, false, 9},
      {9, 1, 2, 2, true, 3},  {2, 1, 9, 2, false, 8}, {5, 6, 7, 2, true, 8}, {5, 4, 3, 2, false, 2},
      {1, 2, 3, 3, true, 4},  {1, 2, 3, 3, false, 9}, {1, 2, 3, 4, true, 4}, {1, 2, 3, 4, false, 9},
      {0, 0, 0, 3, true, 1},  {0, 0, 0, 4, false, 9}, {1, 0, 9, 3, false, 8}, {8, 9, 0, 4, true, 1},
      {42, 1, 2, 2, true, 3}, {-1, 8, 9, 2, false, 7},
  };
  const char* styles[] = {"right_style", "left_style"};
  for (const FaceCase& c : cases) {
    SCOPED_TRACE("models " + std::to_string(c.m2) + "," + std::to_string(c.m3) + "," + std::to_string(c.m4) +
                 " seat " + std::to_string(c.seat) + (c.next ? " next" : " previous"));
    face2.model_no = c.m2;
    face3.model_no = c.m3;
    face4.model_no = c.m4;
    // Arrows come in seat order 2, 3, 4; each seat has one arrow of each kind.
    h.gui.PressStyle(styles[c.next ? 0 : 1], c.seat - 2);
    Page();
    ASSERT_TRUE(h.gui.last_press_found());
    const AvatarControl* faces[] = {&face2, &face3, &face4};
    const int start[] = {c.m2, c.m3, c.m4};
    // The seat pressed must have the expected face and the other two must keep theirs, so an arrow
    // wired to the wrong seat is noticed.
    for (int s = 2; s <= 4; ++s)
      EXPECT_EQ(faces[s - 2]->model_no, s == c.seat ? c.expected : start[s - 2]) << "seat " << s;
    EXPECT_EQ(h.prefs.GetInt(keys::Indexed(keys::MODEL_NO_, c.seat), -1), c.expected);
  }
}

TEST_F(SettingsTest, FaceArrowsAndPreviewsByTheSeats) {
  // Three different faces, so that each preview style occurs exactly once and can be tied to its
  // seat.
  face2.model_no = 4;
  face3.model_no = 9;
  face4.model_no = 1;
  const struct {
    float next_lx, next_ly, next_px, next_py, prev_lx, prev_ly, prev_px, prev_py;
    platform::Rect l_preview, p_preview;
    const char* preview;
  } seats[] = {
      {0.84f, 0.6f, 0.87f, 0.42f, 0.77f, 0.6f, 0.74f, 0.42f, {0.77f, 0.42f, 0.1f, 0.16f}, {0.79f, 0.31f, 0.15f, 0.08f},
       "model4_style"},
      {0.575f, 0.1f, 0.62f, 0.15f, 0.5f, 0.1f, 0.49f, 0.15f, {0.38f, 0.01f, 0.1f, 0.16f}, {0.3f, 0.11f, 0.15f, 0.08f},
       "model9_style"},
      {0.19f, 0.6f, 0.16f, 0.42f, 0.12f, 0.6f, 0.03f, 0.42f, {0.13f, 0.42f, 0.1f, 0.16f}, {0.06f, 0.31f, 0.15f, 0.08f},
       "model1_style"},
  };
  for (bool portrait : {false, true}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    portrait ? Portrait() : Landscape();
    Page();
    // The arrows are squares, so their side comes from one screen dimension only: the width in
    // portrait, the height in landscape. That is why they are not built with Frac(), as the
    // previews are.
    const float side = portrait ? 0.1f * sw() : 0.09f * sh();
    const auto next = All(ElementKind::Button, "right_style");
    const auto prev = All(ElementKind::Button, "left_style");
    ASSERT_EQ(next.size(), 3u);
    ASSERT_EQ(prev.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i + 2);
      const auto& s = seats[i];
      EXPECT_RECT(next[i]->rect, (portrait ? platform::Rect{s.next_px * sw(), s.next_py * sh(), side, side}
                                           : platform::Rect{s.next_lx * sw(), s.next_ly * sh(), side, side}));
      EXPECT_RECT(prev[i]->rect, (portrait ? platform::Rect{s.prev_px * sw(), s.prev_py * sh(), side, side}
                                           : platform::Rect{s.prev_lx * sw(), s.prev_ly * sh(), side, side}));
      // Compares the pointers themselves, as positions in the pass's list of elements: the lower
      // one was drawn earlier.
      EXPECT_LT(next[i], prev[i]) << "next before previous";
      const auto preview = All(ElementKind::Box, s.preview);
      ASSERT_EQ(preview.size(), 1u);
      const platform::Rect& pr = portrait ? s.p_preview : s.l_preview;
      EXPECT_RECT(preview[0]->rect, Frac(pr.x, pr.y, pr.w, pr.h));
    }
  }
}

TEST_F(SettingsTest, AFaceNotYetChosenHasNoPreview) {
  face2.model_no = 0;
  face3.model_no = 2;
  face4.model_no = 3;
  Page();
  // Counts the boxes whose style begins with "model"; rfind with position 0 tests only the start
  // of the string. Seats 3 and 4 have faces, so two are expected.
  int previews = 0;
  for (const auto& e : elements())
    if (e.kind == ElementKind::Box && e.style.rfind("model", 0) == 0) ++previews;
  EXPECT_EQ(previews, 2);
  // Seat 2 has no face yet, so next gives it 1, which neither 2 nor 3 occupies. The first pass
  // takes the press and the second draws from the model it left.
  h.gui.PressStyle("right_style", 0);
  Page();
  Page();
  EXPECT_EQ(face2.model_no, 1);
  EXPECT_EQ(All(ElementKind::Box, "model1_style").size(), 1u) << "the preview changes at once";
}

// The language row: one button naming the choice in force, each press the
// next of System, English, Deutsch, Français, Español, stored and in force at once.
TEST_F(SettingsTest, TheLanguageButtonCyclesThroughTheChoicesAndAppliesEachAtOnce) {
  // "de" plays the system's language. The catalogue is declared before the scope that installs it
  // and so is destroyed after it.
  headless::TestCatalogue catalogue("de");
  const platform::CatalogueScope scope(catalogue);
  struct Step {
    const char* stored;
    const char* language;  // in force afterwards
  };
  // Five presses go once round the choices. The fifth returns to the system's choice, which puts
  // "de" in force, and the sixth shows that the round starts again with English.
  const Step steps[] = {{"en", "en"}, {"de", "de"}, {"fr", "fr"}, {"es", "es"}, {"", "de"}, {"en", "en"}};
  const std::string shown_before[] = {platform::Pseudo("System"), "English", "Deutsch",
                                     "Français",                 "Español", platform::Pseudo("System")};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    Page();
    // The caption changes with every press, so the button is found by style and place instead:
    // chosen, and within the left 30 percent of the width. The chosen rule buttons start at 0.5 or
    // further right.
    const Element* button = nullptr;
    for (const Element& e : elements())
      if (e.kind == ElementKind::Button && e.style == "toggle_on_style" && e.rect.x < 0.3f * sw()) button = &e;
    ASSERT_NE(button, nullptr);
    // The system's choice is a text like any; the languages keep their own names in every language.
    EXPECT_EQ(button->text, shown_before[i]);
    ASSERT_TRUE(ArmPressAt(button->style, button->rect));
    Page();
    EXPECT_EQ(h.prefs.GetString(keys::LANGUAGE, "?"), steps[i].stored);
    EXPECT_EQ(catalogue.Language(), steps[i].language);
  }
}

TEST_F(SettingsTest, TheLanguageRowStandsClearOfEveryControlInBothLayouts) {
  for (const bool portrait : {false, true}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    portrait ? Portrait() : Landscape();
    h.prefs.SetString(keys::LANGUAGE, "fr");
    Page();
    const Element* label = h.gui.Find("Language: ");
    const Element* button = h.gui.FindButton("Français");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(button, nullptr);
    ExpectInsideAndApart(elements(), {static_cast<int>(sw()), static_cast<int>(sh())});
    // Nor on the menu's back button, drawn after the page.
    const platform::Rect back = portrait ? platform::Rect{0.01f * sh(), 0.91f * sh(), 0.08f * sh(), 0.08f * sh()}
                                         : platform::Rect{0.02f * sh(), 0.85f * sh(), 0.13f * sh(), 0.13f * sh()};
    // The absolute rectangles are used because `back` is given in screen pixels.
    EXPECT_FALSE(Overlap(button->absolute, back));
    EXPECT_FALSE(Overlap(label->absolute, back));
  }
}

TEST_F(SettingsTest, AStoredLanguageNotOfferedShowsTheSystemsChoice) {
  // A stored code must match exactly: "DE" in capitals and " en" with a leading space are not
  // accepted as German or English.
  for (const char* stored : {"pt", "xx", "DE", " en"}) {
    h.prefs.SetString(keys::LANGUAGE, stored);
    Page();
    EXPECT_NE(h.gui.FindButton("System"), nullptr) << stored;
  }
}

}  // namespace
}  // namespace screens_test
