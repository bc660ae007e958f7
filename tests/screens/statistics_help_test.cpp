// The two read-only pages of the menu: Statistics and Help.
#include "tests/screens/screen_fixture.h"

#include "Script/persistence/PrefKeys.h"
#include "Script/screens/RulesText.h"

namespace screens_test {
namespace {

// Draws the two pages in scripted GUI passes and compares the recorded labels, rects, font sizes
// and button effects with expected values. The statistics tests write counters to the prefs and
// level, progress and name to g, run Page(), then read the result back through Text() and Games().
// The help layout test draws HelpPage directly, while the tests that press buttons go through
// Menu() and so first set mGameState to OnMenu and mMenuState to Help. A press takes effect in the
// Menu() call that follows it, so the order is press, pass, check.
class StatisticsTest : public ScreenTest {
 protected:
  void Page() { Pass([this] { g.StatisticsPage(); }); }
  // Picks the career text by position: title first, career second, games third. With another
  // number of labels it returns an empty string, so the comparison in the test fails instead of
  // indexing past the end.
  std::string Text() const {
    const auto labels = All(ElementKind::Label, "text_style");
    return labels.size() == 3 ? labels[1]->text : "";
  }
  std::string Games() const {
    const auto labels = All(ElementKind::Label, "text_style");
    return labels.size() == 3 ? labels[2]->text : "";
  }
};

TEST_F(StatisticsTest, TheTextPieceByPiece) {
  g.player1_name = "Zoë";
  g.my_level = 6;
  g.my_progress = 5432;
  h.prefs.SetInt(keys::TOTAL_WIN, 3);
  h.prefs.SetInt(keys::TOTAL_SECOND, 4);
  h.prefs.SetInt(keys::TOTAL_THIRD, 5);
  h.prefs.SetInt(keys::TOTAL_LOSE, 6);
  h.prefs.SetInt(keys::TOTAL_ACHIEVEMENT, 7);
  Page();
  EXPECT_EQ(Text(),
            "Player Name: Zoë"
            "\nLevel: 6"
            "\nLevel Name: Champion"
            "\nGold Medal: 3"
            "\nSilver Medal: 4"
            "\nBronze Medal: 5"
            "\nGames Lost: 6"
            "\nAchievements Unlocked: 7"
            "\nCareer Points: 5432");
}

// This test writes no counter, so the zeros are what the page shows for keys without a value, and
// "East" is the name when the test sets none.
TEST_F(StatisticsTest, NothingPlayedYetReadsZero) {
  g.my_level = 1;
  Page();
  EXPECT_EQ(Text(),
            "Player Name: East\nLevel: 1\nLevel Name: Amateur\nGold Medal: 0\nSilver Medal: 0\nBronze Medal: 0"
            "\nGames Lost: 0\nAchievements Unlocked: 0\nCareer Points: 0");
}

// The first pass draws before the counter changes; a page that kept the values of its first pass
// would fail the check after the second.
TEST_F(StatisticsTest, TheCountersAreReadInEveryPass) {
  Page();
  h.prefs.SetInt(keys::TOTAL_LOSE, 1);  // a forfeited game, counted by the table
  Page();
  // The newline on both sides pins the whole line, so a count such as 10 or 11 does not match.
  EXPECT_NE(Text().find("\nGames Lost: 1\n"), std::string::npos);
}

TEST_F(StatisticsTest, FullProgressAtLevel25KeepsThePlainRankAndPointsHaveNoSeparators) {
  g.my_level = 25;
  g.level_progress = 1.5f;
  g.my_progress = 2500000;
  Page();
  EXPECT_NE(Text().find("\nLevel Name: Emperor\n"), std::string::npos);
  EXPECT_NE(Text().find("\nCareer Points: 2500000"), std::string::npos);
}

TEST_F(StatisticsTest, LayoutAndFonts) {
  for (bool portrait : {false, true}) {
    portrait ? Portrait() : Landscape();
    Page();
    const auto labels = All(ElementKind::Label, "text_style");
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0]->text, "Statistics");
    EXPECT_RECT(labels[0]->rect, Frac(0.0f, 0.15f, 1.0f, 0.1f));
    // Sizes are whole-number divisions: in the 480 by 960 layout 480/10 = 48, and in the 1280 by
    // 640 one 640/15 = 42.67 is cut to 42.
    EXPECT_EQ(labels[0]->font_size, portrait ? 48 : 42);  // SW/10, SH/15
    // The career beside the games in landscape, above them in portrait.
    EXPECT_RECT(labels[1]->rect, portrait ? Frac(0.0f, 0.27f, 1.0f, 0.3f) : Frac(0.05f, 0.3f, 0.45f, 0.55f));
    EXPECT_EQ(labels[1]->font_size, portrait ? 24 : 25);  // SW/20, SH/25
    // The two text boxes must not meet: in portrait the career ends at 0.27 + 0.3 = 0.57 and the
    // games start at 0.58; in landscape the career ends at 0.05 + 0.45 = 0.5, where the games
    // begin.
    EXPECT_RECT(labels[2]->rect, portrait ? Frac(0.0f, 0.58f, 1.0f, 0.26f) : Frac(0.5f, 0.3f, 0.45f, 0.55f));
    EXPECT_EQ(labels[2]->font_size, portrait ? 24 : 25);
  }
}

TEST_F(StatisticsTest, TheGamesPlayedAndWonAndTheStreaks) {
  h.prefs.SetInt(keys::GAMES_PLAYED, 12);
  // 5 of 12 is 41.67 percent, shown as 42%, so the share is rounded to the nearest whole number,
  // not cut.
  h.prefs.SetInt(keys::GAMES_WON, 5);
  h.prefs.SetInt(keys::WIN_STREAK, 2);
  h.prefs.SetInt(keys::LONGEST_WIN_STREAK, 3);
  h.prefs.SetInt(keys::LOSE_STREAK, 0);
  h.prefs.SetInt(keys::LONGEST_LOSE_STREAK, 4);
  Page();
  EXPECT_EQ(Games(),
            "Games Played: 12"
            "\nGames Won: 5"
            "\nShare of Games Won: 42%"
            "\nCurrent Winning Streak: 2"
            "\nLongest Winning Streak: 3"
            "\nCurrent Losing Streak: 0"
            "\nLongest Losing Streak: 4");
}

// With no GAMES_PLAYED or GAMES_WON stored, the four place counters stand in: 3 + 4 + 5 + 6 = 18
// played and 3 won, a share of 16.67 rounded to 17%.
TEST_F(StatisticsTest, AnEarlierCareerShowsItsGamesFromThePlaceCountersAndNoStreaks) {
  h.prefs.SetInt(keys::TOTAL_WIN, 3);
  h.prefs.SetInt(keys::TOTAL_SECOND, 4);
  h.prefs.SetInt(keys::TOTAL_THIRD, 5);
  h.prefs.SetInt(keys::TOTAL_LOSE, 6);
  Page();
  EXPECT_EQ(Games(),
            "Games Played: 18\nGames Won: 3\nShare of Games Won: 17%\nCurrent Winning Streak: 0"
            "\nLongest Winning Streak: 0\nCurrent Losing Streak: 0\nLongest Losing Streak: 0");
}

// Negative numbers, 99 wins with no games played and a streak of 2000000000 all come out as 0. The
// share stays 0% as well, so a total of zero games must not be divided by.
TEST_F(StatisticsTest, OutOfRangeValuesShowAsZero) {
  h.prefs.SetInt(keys::GAMES_PLAYED, -4);
  h.prefs.SetInt(keys::GAMES_WON, 99);
  h.prefs.SetInt(keys::WIN_STREAK, -1);
  h.prefs.SetInt(keys::LONGEST_LOSE_STREAK, 2000000000);
  Page();
  EXPECT_EQ(Games(),
            "Games Played: 0\nGames Won: 0\nShare of Games Won: 0%\nCurrent Winning Streak: 0"
            "\nLongest Winning Streak: 0\nCurrent Losing Streak: 0\nLongest Losing Streak: 0");
}

class HelpTest : public ScreenTest {
 protected:
  // Draws the page without the menu around it, so the layout test needs no menu state.
  void Page() { Pass([this] { g.HelpPage(); }); }
};

TEST_F(HelpTest, TitleAndDescriptionInBothOrientations) {
  for (bool portrait : {false, true}) {
    portrait ? Portrait() : Landscape();
    Page();
    const auto labels = All(ElementKind::Label, "text_style");
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0]->text, "Tarrowin");
    EXPECT_RECT(labels[0]->rect, Frac(0.0f, 0.14f, 1.0f, 0.1f));
    // 640/13 = 49.2 gives 49 in landscape; the description below takes 1280/42 = 30.5, cut to 30.
    EXPECT_EQ(labels[0]->font_size, portrait ? 48 : 49);  // SW/10, SH/13
    EXPECT_NE(labels[1]->text.find("a simpler variation of Morvish"), std::string::npos);
    EXPECT_RECT(labels[1]->rect, Frac(0.15f, 0.22f, 0.7f, 0.43f));
    EXPECT_EQ(labels[1]->font_size, portrait ? 24 : 30);  // SW/20, SW/42
  }
}

// "Rules" opens the rules within the game; from there the browser can show
// them too, and back returns to the Help page before the menu.
TEST_F(HelpTest, TheRulesButtonShowsTheRulesInTheGameAndTheBrowserLinkStays) {
  h.system.rules_url = "file:///opt/tarrowin/share/rules.html";
  g.mGameState = GameState::OnMenu;
  g.mMenuState = MenuState::Help;
  for (bool portrait : {false, true}) {
    portrait ? Portrait() : Landscape();
    // The first orientation leaves the rules open; without this reset the second would start there
    // and not on the Help page.
    g.rules_page_show = false;
    Menu();
    const Element* caption = h.gui.Find("Rules");
    ASSERT_NE(caption, nullptr);
    const platform::Rect expected = portrait ? Frac(0.35f, 0.6f, 0.3f, 1.0f / 12.0f) : Frac(0.4f, 0.65f, 0.2f, 0.125f);
    EXPECT_RECT(caption->rect, expected);
    h.gui.PressStyle("frame_style");
    // The first pass takes the press and the second is drawn with rules_page_show already set.
    Menu();
    Menu();
    ASSERT_TRUE(g.rules_page_show);
    EXPECT_TRUE(h.gui.Shows("1. The game at a glance")) << "the first screenful starts at the top";
    EXPECT_TRUE(h.system.opened.empty()) << "nothing opens in the browser unasked";
  }

  // Carries on from the last round of the loop, in portrait with the rules open.
  h.gui.Press("Open in Browser");
  Menu();
  ASSERT_EQ(h.system.opened.size(), 1u);
  EXPECT_EQ(h.system.opened[0], "file:///opt/tarrowin/share/rules.html");
  EXPECT_EQ(g.mMenuState, MenuState::Help) << "the game stays where it is";
  EXPECT_TRUE(h.system.notices.empty()) << "a page that opened needs no word";
  h.system.opens_urls = false;
  h.gui.Press("Open in Browser");
  Menu();
  ASSERT_EQ(h.system.notices.size(), 1u);
  EXPECT_NE(h.system.notices[0].find("could not be opened"), std::string::npos) << h.system.notices[0];
  EXPECT_NE(h.system.notices[0].find("file:///opt/tarrowin/share/rules.html"), std::string::npos)
      << "the person can open it by hand";

  // The same style serves both steps back: while rules_page_show is set it closes the rules and
  // leaves mMenuState alone, and the next press leaves Help.
  h.gui.PressStyle("back_style");
  Menu();
  EXPECT_FALSE(g.rules_page_show);
  EXPECT_EQ(g.mMenuState, MenuState::Help);
  h.gui.PressStyle("back_style");
  Menu();
  EXPECT_EQ(g.mMenuState, MenuState::MainMenu);
}

// Paging down reaches the last paragraph of the rules, and up comes back to
// the first; no screenful ends in a heading, which goes over with its paragraph.
TEST_F(HelpTest, TheArrowsPageThroughTheWholeRules) {
  g.mGameState = GameState::OnMenu;
  g.mMenuState = MenuState::Help;
  g.rules_page_show = true;
  for (bool portrait : {false, true}) {
    portrait ? Portrait() : Landscape();
    // Each orientation pages from the first paragraph, whatever position the round before ended
    // on.
    g.rules_first = 0;
    Menu();
    ASSERT_NE(h.gui.FindButton("↑"), nullptr);
    EXPECT_FALSE(h.gui.FindButton("↑")->enabled) << "nothing above the first screenful";
    // Keeps the last rules label in drawing order and tells whether it is a heading. With no such
    // label it answers false.
    const auto last_shown_is_a_heading = [&] {
      const Element* last = nullptr;
      for (const Element& e : h.gui.elements())
        if (e.kind == ElementKind::Label && (e.style == "rules_style" || e.style == "rules_heading_style")) last = &e;
      return last != nullptr && last->style == "rules_heading_style";
    };
    int pages = 1;
    // The limit of 100 ends the walk if the down arrow never becomes disabled.
    while (h.gui.FindButton("↓")->enabled && pages < 100) {
      EXPECT_FALSE(last_shown_is_a_heading()) << "page " << pages << (portrait ? " in portrait" : " in landscape");
      h.gui.Press("↓");
      Menu();
      Menu();
      ++pages;
    }
    EXPECT_GT(pages, 3);
    EXPECT_TRUE(h.gui.Shows(GameRules().back().text)) << "the last paragraph is reached";
    // N pages took N - 1 presses down, and counting from N to 0 allows N presses up, enough to
    // return but still bounded.
    while (h.gui.FindButton("↑")->enabled && pages > 0) {
      h.gui.Press("↑");
      Menu();
      Menu();
      --pages;
    }
    EXPECT_EQ(g.rules_first, 0);
  }
}

}  // namespace
}  // namespace screens_test
