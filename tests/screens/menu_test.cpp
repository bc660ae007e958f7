// The in-game menu's main page, its sub-pages and the way back.
#include "tests/screens/screen_fixture.h"

#include "Script/persistence/PrefKeys.h"

namespace screens_test {
namespace {

// Drives the in-game menu through whole passes: the level line and progress bar, the six icon
// buttons, the sub-pages behind them and the back button. A press is armed first and handled
// during the next Menu pass, which may change mMenuState or mGameState; the page it leads to is
// drawn by the pass after that. Tests that look at a newly opened page therefore run Menu twice.
// Leaderboard and Achievements differ from the other buttons in that they leave the menu on its
// main page and update the career figures.
class MenuTest : public ScreenTest {
 protected:
  MenuTest() { g.mGameState = GameState::OnMenu; }
};

struct ProgressCase {
  int level;
  float progress;
  const char* percent;
  float stored;  // the field after the pass
  const char* rank;
};

TEST_F(MenuTest, LevelLineAndPercentage) {
  // Progress is cut to four decimals, not rounded: 0.12345 becomes 0.1234 and reads 12.34%. That
  // way 0.99999 reads 99.99%, not 100%, and level 25 keeps its rank of Emperor until progress
  // really reaches 1. Above 1 the text is not capped.
  const ProgressCase cases[] = {
      {3, 0.12345f, "12.34%", 0.1234f, "Warrior"},
      {1, 0.5f, "50%", 0.5f, "Amateur"},
      {1, 0.0f, "0%", 0.0f, "Amateur"},
      {7, 0.995f, "99.5%", 0.995f, "Superhero"},
      {2, 0.00019f, "0.01%", 0.0001f, "Veteran"},
      {25, 0.99999f, "99.99%", 0.9999f, "Emperor"},
      {25, 1.0f, "100%", 1.0f, "Game Over"},
      {25, 1.5f, "150%", 1.5f, "Game Over"},
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(c.percent);
    g.my_level = c.level;
    g.level_progress = c.progress;
    Landscape();
    Menu();
    // The pass writes the shortened value back into the field, so drawing the menu changes the
    // game's state.
    EXPECT_NEAR(g.level_progress, c.stored, 1e-7f);
    const std::string line = "Level: " + std::to_string(c.level) + "  " + c.rank;
    const Element* level = h.gui.Find(line);
    ASSERT_NE(level, nullptr) << line;
    EXPECT_RECT(level->rect, Frac(0.065f, 0.11f, 0.4f, 0.1f));
    EXPECT_EQ(level->font_size, 25);  // 0.04 × 640
    const Element* percent = h.gui.Find(c.percent);
    ASSERT_NE(percent, nullptr);
    EXPECT_RECT(percent->rect, Frac(0.69f, 0.11f, 0.25f, 0.1f));

    // This pass starts from the value the landscape pass has already cut, so it also checks that
    // cutting twice loses nothing more.
    Portrait();
    Menu();
    const Element* one_line = h.gui.Find(line + " " + c.percent);
    ASSERT_NE(one_line, nullptr);
    EXPECT_RECT(one_line->rect, Frac(0.0f, 0.1f, 1.0f, 0.05f));
    EXPECT_EQ(one_line->font_size, 21);  // 0.045 × 480
  }
}

// A language that writes a decimal comma and puts a space before the percent sign.
class CommaCatalogue : public platform::Catalogue {
 public:
  // The full stop is replaced under its own context alone, so a "." asked for any other reason
  // stays. Texts not known here come back as given, which leaves the rest of the page in English.
  const char* Find(const char* context, const char* text) override {
    const std::string_view asked = text;
    if (context != nullptr && std::string_view(context) == "decimal mark" && asked == ".") return ",";
    if (asked == "{1}%") return "{1} %";
    return text;
  }
  const char* FindPlural(const char* context, const char* one, const char* other, unsigned long n) override {
    return Find(context, n == 1 ? one : other);
  }
  void Choose(const std::string&) override {}
  std::string Language() const override { return "de"; }
};

TEST_F(MenuTest, ThePercentageIsWrittenTheLanguagesWay) {
  CommaCatalogue german;
  // Declared after the catalogue it refers to, so it is destroyed first and does not outlive it.
  platform::CatalogueScope in_german(german);
  g.my_level = 3;
  // A whole percentage has no decimals and so no decimal mark, which is why 0.5 gives "50 %"
  // without a comma.
  for (const auto& [progress, shown] : {std::pair{0.12345f, "12,34 %"}, std::pair{0.5f, "50 %"}}) {
    g.level_progress = progress;
    Landscape();
    Menu();
    EXPECT_NE(h.gui.Find(shown), nullptr) << shown;
  }
}

TEST_F(MenuTest, TheBarFillsTheCompletedFractionAndNeverMore) {
  const struct {
    bool portrait;
    float progress;
  } cases[] = {{false, 0.0f}, {false, 0.25f}, {false, 1.0f}, {false, 1.5f}, {true, 0.5f}, {true, 2.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.progress) + (c.portrait ? " portrait" : " landscape"));
    c.portrait ? Portrait() : Landscape();
    g.my_level = 25;
    g.level_progress = c.progress;
    Menu();

    const auto frame = All(ElementKind::Box, "live_con_style");
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_RECT(frame[0]->rect, c.portrait ? Frac(0.25f, 0.165f, 0.5f, 0.06f) : Frac(0.445f, 0.1f, 0.25f, 0.12f));

    // Groups are collected in draw order: the first holds the whole bar, and the second, present
    // when there is progress to show, holds the filled part.
    std::vector<const Element*> groups;
    for (const auto& e : elements())
      if (e.kind == ElementKind::Group) groups.push_back(&e);
    ASSERT_FALSE(groups.empty());
    EXPECT_RECT(groups[0]->rect,
                c.portrait ? Frac(0.37f, 0.18f, 0.34f, 0.0275f) : Frac(0.505f, 0.13f, 0.17f, 0.056f));

    const float w = (c.portrait ? 0.34f : 0.18f) * sw();
    const float bar_h = (c.portrait ? 0.0275f : 0.056f) * sh();
    const auto empty = All(ElementKind::Box, "live2_style");
    ASSERT_EQ(empty.size(), 1u);
    // Positions inside a group count from the group's own corner, hence the 0, 0 here.
    EXPECT_RECT(empty[0]->rect, (platform::Rect{0, 0, w, bar_h}));
    EXPECT_EQ(empty[0]->depth, 1);
    EXPECT_EQ(empty[0]->tint, (platform::Color{1, 1, 1, 1}));

    const auto full = All(ElementKind::Box, "live1_style");
    if (c.progress <= 0.0f) {
      EXPECT_TRUE(full.empty()) << "an empty bar only";
      continue;
    }
    ASSERT_EQ(full.size(), 1u);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(full[0]->depth, 2);
    // The filled picture is drawn at full width, and the group around it is what gets narrower, so
    // the picture is cut off and not squeezed.
    EXPECT_RECT(full[0]->rect, (platform::Rect{0, 0, w, bar_h}));
    const float filled = groups[1]->rect.w;
    EXPECT_LE(filled, w + 0.001f);
    // With progress 0.25 in landscape the group is 0.25 × 0.18 = 0.045 of the screen width. With
    // 1.5 the fraction is held at 1, although the text goes on to 150%.
    EXPECT_NEAR(filled, std::min(c.progress, 1.0f) * w, 0.01f);
  }
}

// The l fields are the landscape position and the p fields the portrait one. The caption has its
// own y in each, while its x is worked out from the button's.
struct IconButtonCase {
  const char* icon;
  const char* caption;
  float lx, ly, px, py;
  float caption_ly, caption_py;
};

// The order is the order of drawing, and other tests press these buttons by that index: 0 is
// Settings, 3 Leaderboard and 5 Help. Moving a row means changing those numbers too.
const IconButtonCase kIcons[] = {
    {"setting_style", "Settings", 0.19f, 0.3f, 0.1f, 0.33f, 0.43f, 0.46f},
    {"appearance_style", "Appearance", 0.44f, 0.3f, 0.4f, 0.33f, 0.43f, 0.46f},
    {"statistics_style", "Statistics", 0.68f, 0.3f, 0.7f, 0.33f, 0.43f, 0.46f},
    {"leaderboard_style", "Leaderboard", 0.19f, 0.61f, 0.1f, 0.61f, 0.74f, 0.74f},
    {"achivement_style", "Achievements", 0.44f, 0.61f, 0.4f, 0.61f, 0.74f, 0.74f},
    {"help_style", "Help", 0.68f, 0.61f, 0.7f, 0.61f, 0.74f, 0.74f},
};

TEST_F(MenuTest, SixIconButtonsEachAFrameAnIconAndACaption) {
  for (bool portrait : {false, true}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    portrait ? Portrait() : Landscape();
    Menu();
    const auto frames = All(ElementKind::Button, "frame_style");
    ASSERT_EQ(frames.size(), 6u);
    for (int i = 0; i < 6; ++i) {
      const IconButtonCase& c = kIcons[i];
      SCOPED_TRACE(c.caption);
      const platform::Rect button = portrait ? Frac(c.px, c.py, 0.2f, 0.13f) : Frac(c.lx, c.ly, 0.125f, 0.2f);
      EXPECT_EQ(frames[i]->text, "");
      EXPECT_RECT(frames[i]->rect, button);
      const auto icon = All(ElementKind::Box, c.icon);
      ASSERT_EQ(icon.size(), 1u);
      EXPECT_RECT(icon[0]->rect, button);
      // Both pointers lead into the same element list, so the differences are positions in drawing
      // order, and the later element lies on top.
      EXPECT_GT(icon[0] - &elements()[0], frames[i] - &elements()[0]) << "the icon is drawn over its frame";
      const Element* caption = h.gui.Find(c.caption);
      ASSERT_NE(caption, nullptr);
      EXPECT_EQ(caption->style, "text_style");
      // Captions are wider than their buttons and centred on them: (0.29 - 0.2) / 2 = 0.045 in
      // portrait and (0.2 - 0.125) / 2 = 0.0375 in landscape.
      EXPECT_RECT(caption->rect,
                  portrait ? Frac(c.px - 0.045f, c.caption_py, 0.29f, 0.05f) : Frac(c.lx - 0.0375f, c.caption_ly, 0.2f, 0.2f));
    }
  }
}

TEST_F(MenuTest, BackButtonOnEveryPageAtTheSamePlace) {
  for (bool portrait : {false, true}) {
    portrait ? Portrait() : Landscape();
    const platform::Rect expected = portrait ? platform::Rect{0.01f * sh(), 0.91f * sh(), 0.08f * sh(), 0.08f * sh()}
                                             : platform::Rect{0.02f * sh(), 0.85f * sh(), 0.13f * sh(), 0.13f * sh()};
    for (MenuState page : {MenuState::MainMenu, MenuState::Settings, MenuState::Appeareance, MenuState::Statistics,
                           MenuState::Help}) {
      SCOPED_TRACE(static_cast<int>(page));
      g.mMenuState = page;
      Menu();
      const auto back = All(ElementKind::Button, "back_style");
      ASSERT_EQ(back.size(), 1u);
      EXPECT_EQ(back[0]->text, "");
      EXPECT_RECT(back[0]->rect, expected);
    }
  }
}

TEST_F(MenuTest, PagesOpenFromTheirButtonsAndBackReturnsToTheMainPage) {
  const struct {
    int button;
    MenuState page;
    const char* shows;  // a text only that page has
  } cases[] = {{0, MenuState::Settings, "Your Name: "},
               {1, MenuState::Appeareance, "Select Background"},
               {2, MenuState::Statistics, "Statistics"},
               {5, MenuState::Help, "Rules"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    g.mMenuState = MenuState::MainMenu;
    h.gui.PressStyle("frame_style", c.button);
    Menu();
    EXPECT_EQ(g.mMenuState, c.page);
    // The pass above handled the press while the main page was still being drawn, so the
    // sub-page's own text can be looked for after this one.
    Menu();
    EXPECT_TRUE(h.gui.Shows(c.shows));
    EXPECT_FALSE(h.gui.Shows("Leaderboard")) << "the main page is not drawn under a sub-page";

    h.gui.PressStyle("back_style");
    Menu();
    // The same back_style button has two meanings, told apart by the page: here it returns to the
    // main page, and from the main page it leaves the menu.
    EXPECT_EQ(g.mMenuState, MenuState::MainMenu);
    EXPECT_EQ(g.mGameState, GameState::OnMenu) << "a sub-page's back button does not leave the menu";
  }
}

TEST_F(MenuTest, SettingsOpensInTheNameFieldAndEnterThereGoesBack) {
  const auto fields = [this] { return All(ElementKind::TextField, "textfield_style"); };
  h.gui.PressStyle("frame_style", 0);
  Menu();
  // The first pass opens the page and the second draws its fields, so the focus can be read after
  // this one.
  Menu();
  ASSERT_FALSE(fields().empty());
  EXPECT_TRUE(fields()[0]->focused) << "the person's own name, the first field";
  EXPECT_EQ(fields()[0]->text, g.player1_name);

  h.gui.Type(0, "Ann");
  Menu();
  h.gui.PressEnterInField();
  Menu();
  EXPECT_EQ(g.player1_name, "Ann");
  EXPECT_EQ(h.prefs.GetString(keys::PLAYER_NAME[1]), "Ann");
  EXPECT_EQ(g.mMenuState, MenuState::MainMenu) << "Enter presses the page's back button";
  EXPECT_EQ(g.mGameState, GameState::OnMenu);

  // A number is taken as Enter ends its edit, before the page is left.
  g.mMenuState = MenuState::Settings;
  Menu();
  h.gui.Type(4, "25");
  Menu();
  // Typing alone does not change the number, so a half-typed value such as the 2 of 25 does not
  // reach the game. The old 20 stands until Enter.
  EXPECT_EQ(g.score_to_finish, 20);
  h.gui.PressEnterInField();
  Menu();
  EXPECT_EQ(g.score_to_finish, 25);
  EXPECT_EQ(h.prefs.GetInt(keys::SCORE_TO_FINISH), 25);
  EXPECT_EQ(g.mMenuState, MenuState::MainMenu);

  // Reached again other than from the main page's button, no field is taken.
  g.mMenuState = MenuState::Settings;
  Menu();
  // The page was entered here by setting the state directly, so this also shows that the focus
  // request from the earlier button press does not linger.
  EXPECT_FALSE(fields()[0]->focused);
}

TEST_F(MenuTest, BackFromTheMainPageReturnsToTheTable) {
  h.gui.PressStyle("back_style");
  Menu();
  EXPECT_EQ(g.mGameState, GameState::OnGoing);
  EXPECT_EQ(g.mMenuState, MenuState::MainMenu);
}

TEST_F(MenuTest, LeaderboardAndAchievementsBringTheCareerUpToDateFirst) {
  // All the starting values are set inside the loop, because the first button's press already
  // unlocks the award and adds its points.
  for (int button : {3, 4}) {
    SCOPED_TRACE(button);
    g.my_level = 1;
    g.my_progress = 150;
    g.award_count[GameControl::F_WIN] = 1;  // reached, not yet unlocked
    g.award_flag[GameControl::F_WIN] = 0;
    h.prefs.SetInt(keys::TOTAL_ACHIEVEMENT, 0);
    h.gui.PressStyle("frame_style", button);
    Menu();
    EXPECT_EQ(g.mMenuState, MenuState::MainMenu);
    EXPECT_EQ(g.award_flag[GameControl::F_WIN], 1);
    // The unlock is worth 100 points, which takes 150 to 250.
    EXPECT_EQ(g.my_progress, 250) << "the unlock's points";
    EXPECT_EQ(h.prefs.GetInt(keys::TOTAL_ACHIEVEMENT), 1);
    // The level was recalculated before the unlock, so the new points show at the next recalculation.
    EXPECT_EQ(g.my_level, 1);
  }
}

TEST_F(MenuTest, TheLevelShownAfterTheLeaderboardIsTheNewOne) {
  g.my_level = 1;
  g.my_progress = 1000;
  h.gui.PressStyle("frame_style", 3);
  Menu();
  // The first pass may draw its level line before the press is handled, so the recalculated level
  // is looked for after a second one.
  Menu();
  EXPECT_TRUE(h.gui.Shows("Level: 4  Myrmidon"));
}

}  // namespace
}  // namespace screens_test
