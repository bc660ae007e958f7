// The two read-only pages of the menu: Statistics and Help.
#include "tests/screens/screen_fixture.h"

#include "Script/persistence/PrefKeys.h"

namespace screens_test {
namespace {

class StatisticsTest : public ScreenTest {
 protected:
  void Page() { Pass([this] { g.StatisticsPage(); }); }
  std::string Text() const {
    const auto labels = All(ElementKind::Label, "text_style");
    return labels.size() == 2 ? labels[1]->text : "";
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
            "\nNumber of Lose: 6"
            "\nTotal Achivements: 7"
            "\nTotal Score: 5432 Points");
}

TEST_F(StatisticsTest, NothingPlayedYetReadsZero) {
  g.my_level = 1;
  Page();
  EXPECT_EQ(Text(),
            "Player Name: East\nLevel: 1\nLevel Name: Amature\nGold Medal: 0\nSilver Medal: 0\nBronze Medal: 0"
            "\nNumber of Lose: 0\nTotal Achivements: 0\nTotal Score: 0 Points");
}

TEST_F(StatisticsTest, TheCountersAreReadInEveryPass) {
  Page();
  h.prefs.SetInt(keys::TOTAL_LOSE, 1);  // a forfeited game, counted by the table
  Page();
  EXPECT_NE(Text().find("\nNumber of Lose: 1\n"), std::string::npos);
}

TEST_F(StatisticsTest, FullProgressAtLevel25KeepsThePlainRankAndPointsHaveNoSeparators) {
  g.my_level = 25;
  g.level_progress = 1.5f;
  g.my_progress = 2500000;
  Page();
  EXPECT_NE(Text().find("\nLevel Name: Emperor\n"), std::string::npos);
  EXPECT_NE(Text().find("\nTotal Score: 2500000 Points"), std::string::npos);
}

TEST_F(StatisticsTest, LayoutAndFonts) {
  for (bool portrait : {false, true}) {
    portrait ? Portrait() : Landscape();
    Page();
    const auto labels = All(ElementKind::Label, "text_style");
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->text, "Statistics");
    EXPECT_RECT(labels[0]->rect, Frac(0.0f, 0.15f, 1.0f, 0.1f));
    EXPECT_EQ(labels[0]->font_size, portrait ? 48 : 42);  // SW/10, SH/15
    EXPECT_RECT(labels[1]->rect, Frac(0.0f, 0.3f, 1.0f, 0.55f));
    EXPECT_EQ(labels[1]->font_size, portrait ? 24 : 25);  // SW/20, SH/25
  }
}

class HelpTest : public ScreenTest {
 protected:
  void Page() { Pass([this] { g.HelpPage(); }); }
};

TEST_F(HelpTest, TitleAndDescriptionInBothOrientations) {
  Page();
  const auto labels = All(ElementKind::Label, "text_style");
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0]->text, "Tarrowin");
  EXPECT_RECT(labels[0]->rect, Frac(0.0f, 0.14f, 1.0f, 0.1f));
  EXPECT_EQ(labels[0]->font_size, 49);  // SH/13
  EXPECT_EQ(labels[1]->text,
            "Tarrowin (Velcadi) is a game of tricks, trumps and bidding\n which is a simpler variation of "
            "Morvish.\n\nHere is a link that can help you to learn the game");
  EXPECT_RECT(labels[1]->rect, Frac(0.15f, 0.22f, 0.7f, 0.43f));
  EXPECT_EQ(labels[1]->font_size, 30);  // SW/42

  Portrait();
  Page();
  const auto p = All(ElementKind::Label, "text_style");
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0]->font_size, 48);  // SW/10
  EXPECT_EQ(p[1]->text,
            "Tarrowin (Velcadi) is a game\nof tricks, trumps and bidding\n which is a simpler variation of "
            "Morvish.\n\nHere is a link that can help you\nto learn the game");
  EXPECT_RECT(p[1]->rect, Frac(0.15f, 0.22f, 0.7f, 0.43f));
  EXPECT_EQ(p[1]->font_size, 24);  // SW/20
}

TEST_F(HelpTest, TheWebsiteButtonOpensTheConfiguredRulesPage) {
  h.system.rules_url = "file:///opt/tarrowin/share/rules.html";
  g.mGameState = GameState::OnMenu;
  g.mMenuState = MenuState::Help;
  for (bool portrait : {false, true}) {
    portrait ? Portrait() : Landscape();
    Page();
    const auto frames = All(ElementKind::Button, "frame_style");
    ASSERT_EQ(frames.size(), 1u);
    const platform::Rect expected = portrait ? Frac(0.35f, 0.6f, 0.3f, 1.0f / 12.0f) : Frac(0.4f, 0.65f, 0.2f, 0.125f);
    EXPECT_RECT(frames[0]->rect, expected);
    const Element* caption = h.gui.Find("Website");
    ASSERT_NE(caption, nullptr);
    EXPECT_RECT(caption->rect, expected);
    EXPECT_EQ(caption->font_size, portrait ? 24 : 36);  // SW/20, SW/35
  }
  EXPECT_TRUE(h.system.opened.empty());
  h.gui.PressStyle("frame_style");
  Page();
  ASSERT_EQ(h.system.opened.size(), 1u);
  EXPECT_EQ(h.system.opened[0], "file:///opt/tarrowin/share/rules.html");
  EXPECT_EQ(g.mGameState, GameState::OnMenu) << "the game stays where it is";
  EXPECT_EQ(g.mMenuState, MenuState::Help);
  EXPECT_TRUE(h.system.notices.empty()) << "a page that opened needs no word";

  h.system.opens_urls = false;
  h.gui.PressStyle("frame_style");
  Page();
  ASSERT_EQ(h.system.notices.size(), 1u);
  EXPECT_NE(h.system.notices[0].find("could not be opened"), std::string::npos) << h.system.notices[0];
  EXPECT_NE(h.system.notices[0].find("file:///opt/tarrowin/share/rules.html"), std::string::npos)
      << "the person can open it by hand";
}

}  // namespace
}  // namespace screens_test
