// The heads-up display over the table: icon buttons, totals, names, tricks.
#include "tests/screens/screen_fixture.h"

#include "Script/persistence/PrefKeys.h"

namespace screens_test {
namespace {

class HudTest : public ScreenTest {};

struct IconCase {
  const char* style;
  bool portrait;
  float x, y, w, h;  // x and y in pixels given as fractions of SH, with SW added when from_right
  bool from_right;
};

TEST_F(HudTest, IconButtonsSitInTheCornersWithEmptyCaptions) {
  const IconCase cases[] = {
      {"menu_style", false, 0.005f, 0.005f, 0.1f, 0.1f, false},
      {"new_game_style", false, -0.105f, 0.005f, 0.1f, 0.1f, true},
      {"sound_on_style", false, 0.005f, 0.895f, 0.1f, 0.1f, false},
      {"quit_style", false, -0.105f, 0.895f, 0.1f, 0.1f, true},
      {"menu_style", true, 0.004f, 0.004f, 0.06f, 0.06f, false},
      {"new_game_style", true, -0.064f, 0.068f, 0.06f, 0.06f, true},
      {"sound_on_style", true, 0.004f, 0.068f, 0.06f, 0.06f, false},
      {"quit_style", true, -0.064f, 0.004f, 0.06f, 0.06f, true},
  };
  for (const IconCase& c : cases) {
    SCOPED_TRACE(std::string(c.style) + (c.portrait ? " portrait" : " landscape"));
    c.portrait ? Portrait() : Landscape();
    Hud();
    const auto buttons = All(ElementKind::Button, c.style);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->text, "");
    const platform::Rect expected{(c.from_right ? sw() : 0.0f) + c.x * sh(), c.y * sh(), c.w * sh(), c.h * sh()};
    EXPECT_RECT(buttons[0]->rect, expected);
  }
}

TEST_F(HudTest, SoundButtonShowsTheCurrentSwitch) {
  Hud();
  EXPECT_EQ(All(ElementKind::Button, "sound_on_style").size(), 1u);
  EXPECT_TRUE(All(ElementKind::Button, "sound_off_style").empty());
  g.sound_flag = 1;
  Hud();
  EXPECT_TRUE(All(ElementKind::Button, "sound_on_style").empty());
  EXPECT_EQ(All(ElementKind::Button, "sound_off_style").size(), 1u);
}

TEST_F(HudTest, TotalsInLandscapeAndPortraitWithTheirMinusSigns) {
  g.player1_name = "Ann";
  g.player2_name = "North";
  g.player3_name = "Cé";
  g.player4_name = "Dov";
  g.player1_total_score = 12;
  g.player2_total_score = -3;
  g.player3_total_score = 0;
  g.player4_total_score = -120;

  Hud();
  const auto landscape = All(ElementKind::Label, "text_style");
  ASSERT_EQ(landscape.size(), 2u);
  EXPECT_EQ(landscape[0]->text, "Ann: 12, North: -3");
  EXPECT_RECT(landscape[0]->rect, Frac(0.6f, 0.02f, 0.3f, 0.05f));
  EXPECT_EQ(landscape[0]->font_size, 19);  // 0.03 × 640
  EXPECT_EQ(landscape[1]->text, "Cé: 0, Dov: -120");
  EXPECT_RECT(landscape[1]->rect, Frac(0.1f, 0.02f, 0.3f, 0.05f));

  Portrait();
  Hud();
  const auto portrait = All(ElementKind::Label, "text_style");
  ASSERT_EQ(portrait.size(), 2u);
  EXPECT_EQ(portrait[0]->text, "Cé: 0\nDov: -120");
  EXPECT_RECT(portrait[0]->rect, Frac(0.11f, 0.015f, 0.3f, 0.05f));
  EXPECT_EQ(portrait[0]->font_size, 16);  // 0.035 × 480
  EXPECT_EQ(portrait[1]->text, "Ann: 12\nNorth: -3");
  EXPECT_RECT(portrait[1]->rect, Frac(0.59f, 0.015f, 0.3f, 0.05f));
}

TEST_F(HudTest, AnEmptyNameStillHasItsLabel) {
  g.player1_name = "";
  g.player2_name = "";
  Hud();
  EXPECT_TRUE(h.gui.Shows(": 0, : 0"));
}

TEST_F(HudTest, OnlyTheOpponentsHaveTheirNameAtTheirSeat) {
  g.player1_name = "Me";
  g.player2_name = "Right";
  g.player3_name = "Top";
  g.player4_name = "Left";
  struct Seat {
    const char* name;
    platform::Rect landscape, portrait;
  };
  const Seat seats[] = {
      {"Left", {0.035f, 0.365f, 0.085f, 0.07f}, {0.06f, 0.382f, 0.1f, 0.07f}},
      {"Right", {0.88f, 0.365f, 0.085f, 0.07f}, {0.84f, 0.382f, 0.1f, 0.07f}},
      {"Top", {0.458f, 0.003f, 0.085f, 0.07f}, {0.45f, 0.102f, 0.1f, 0.07f}},
  };
  for (bool portrait : {false, true}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    portrait ? Portrait() : Landscape();
    Hud();
    const auto names = All(ElementKind::Label, "text_style_black");
    ASSERT_EQ(names.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      const platform::Rect& f = portrait ? seats[i].portrait : seats[i].landscape;
      EXPECT_EQ(names[i]->text, seats[i].name);
      EXPECT_RECT(names[i]->rect, Frac(f.x, f.y, f.w, f.h));
      EXPECT_EQ(names[i]->font_size, portrait ? 24 : 22);  // 0.05 × 480, 0.035 × 640
    }
  }
}

TEST_F(HudTest, TricksAgainstCallsOnlyOnceTheCallsAreConfirmed) {
  g.player1_name = "A";
  g.player2_name = "B";
  g.player3_name = "C";
  g.player4_name = "D";
  g.player1_score = 3;
  g.player1_bid = 4;
  g.player2_score = 0;
  g.player2_bid = 2;
  g.player3_score = 7;
  g.player3_bid = 5;
  g.player4_score = 1;
  g.player4_bid = 3;

  Hud();
  EXPECT_EQ(All(ElementKind::Label, "text_style").size(), 2u) << "totals only while calling";

  g.board_info_show = true;
  Hud();
  auto labels = All(ElementKind::Label, "text_style");
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels[2]->text, "A: 3 / 4\nB: 0 / 2");
  EXPECT_RECT(labels[2]->rect, Frac(0.725f, 0.46f, 0.1f, 0.1f));
  EXPECT_EQ(labels[2]->font_size, 19);
  EXPECT_EQ(labels[3]->text, "C: 7 / 5\nD: 1 / 3");
  EXPECT_RECT(labels[3]->rect, Frac(0.175f, 0.46f, 0.1f, 0.1f));

  Portrait();
  Hud();
  labels = All(ElementKind::Label, "text_style");
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_RECT(labels[2]->rect, Frac(0.75f, 0.23f, 0.25f, 0.1f));
  EXPECT_EQ(labels[2]->font_size, 17);  // 0.037 × 480
  EXPECT_RECT(labels[3]->rect, Frac(0.0f, 0.23f, 0.25f, 0.1f));
}

// The texts are kept from pass to pass: each change of what they show must
// still reach the very next pass.
TEST_F(HudTest, TextsFollowEveryChangeAtTheNextPass) {
  g.player1_name = "A";
  g.player2_name = "B";
  g.board_info_show = true;
  Hud();
  const struct {
    const char* what;
    void (*change)(GameControl&);
    const char* totals;
    const char* tricks;
  } cases[] = {
      {"a name", [](GameControl& t) { t.player1_name = "Bea"; }, "Bea: 0, B: 0", "Bea: 0 / 0\nB: 0 / 0"},
      {"the first name, same length", [](GameControl& t) { t.player1_name = "Ann"; }, "Ann: 0, B: 0",
       "Ann: 0 / 0\nB: 0 / 0"},
      {"the second name, same length", [](GameControl& t) { t.player2_name = "C"; }, "Ann: 0, C: 0",
       "Ann: 0 / 0\nC: 0 / 0"},
      {"a total", [](GameControl& t) { t.player2_total_score = -7; }, "Ann: 0, C: -7", "Ann: 0 / 0\nC: 0 / 0"},
      {"a trick", [](GameControl& t) { t.player1_score = 2; }, "Ann: 0, C: -7", "Ann: 2 / 0\nC: 0 / 0"},
      {"a call", [](GameControl& t) { t.player2_bid = 13; }, "Ann: 0, C: -7", "Ann: 2 / 0\nC: 0 / 13"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(g);
    Hud();
    const auto labels = All(ElementKind::Label, "text_style");
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0]->text, c.totals);
    EXPECT_EQ(labels[2]->text, c.tricks);
  }
  Portrait();
  Hud();
  EXPECT_EQ(All(ElementKind::Label, "text_style")[1]->text, "Ann: 0\nC: -7") << "the layout's own separator";
}

TEST_F(HudTest, NewGameAndQuitOpenTheirDialogsRememberingTheState) {
  const struct {
    const char* style;
    PlayState dialog;
  } cases[] = {{"new_game_style", PlayState::NewGame}, {"quit_style", PlayState::QuitGame}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    g.mPlayState = PlayState::Grab;
    g.playSaveState = PlayState::NewDeal;
    h.gui.PressStyle(c.style);
    Hud();
    EXPECT_TRUE(h.gui.last_press_found());
    EXPECT_EQ(g.mPlayState, c.dialog);
    EXPECT_EQ(g.playSaveState, PlayState::Grab);
    EXPECT_EQ(g.mGameState, GameState::OnGoing);
  }
}

TEST_F(HudTest, MenuButtonOpensTheMenu) {
  g.mPlayState = PlayState::GameOn;
  h.gui.PressStyle("menu_style");
  Hud();
  EXPECT_EQ(g.mGameState, GameState::OnMenu);
  EXPECT_EQ(g.mMenuState, MenuState::MainMenu);
  EXPECT_EQ(g.mPlayState, PlayState::GameOn);
}

TEST_F(HudTest, OpeningTheMenuRecomputesTheLevel) {
  g.my_progress = 1200;  // level 4, a fifth of the way
  g.my_level = 1;
  g.OpenMenu();
  EXPECT_EQ(g.mGameState, GameState::OnMenu);
  EXPECT_EQ(g.my_level, 4);
  EXPECT_NEAR(g.level_progress, 0.2f, 1e-6f);
}

TEST_F(HudTest, WhileADialogIsOpenOnlyTheSoundButtonWorks) {
  for (PlayState dialog : {PlayState::NewGame, PlayState::QuitGame, PlayState::SaveGame}) {
    SCOPED_TRACE(static_cast<int>(dialog));
    for (const char* style : {"menu_style", "new_game_style", "quit_style"}) {
      SCOPED_TRACE(style);
      g.mPlayState = dialog;
      g.playSaveState = PlayState::BidOn;
      h.gui.PressStyle(style);
      Hud();
      EXPECT_TRUE(h.gui.last_press_found()) << "the button is drawn and can be pressed";
      EXPECT_EQ(g.mPlayState, dialog);
      EXPECT_EQ(g.playSaveState, PlayState::BidOn);
      EXPECT_EQ(g.mGameState, GameState::OnGoing);
    }
    const int before = g.sound_flag;
    h.gui.PressStyle(before ? "sound_off_style" : "sound_on_style");
    Hud();
    EXPECT_NE(g.sound_flag, before);
  }
}

TEST_F(HudTest, SoundSwitchesOffAndBackWritingTheKeyEachTime) {
  EXPECT_EQ(g.sound_flag, 0);
  const int writes = h.memory_prefs.writes();
  h.gui.PressStyle("sound_on_style");
  Hud();
  EXPECT_EQ(g.sound_flag, 1);
  EXPECT_EQ(h.prefs.GetInt(keys::SOUND_FLAG, -1), 1);
  h.gui.PressStyle("sound_off_style");
  Hud();
  EXPECT_EQ(g.sound_flag, 0);
  EXPECT_EQ(h.prefs.GetInt(keys::SOUND_FLAG, -1), 0);
  EXPECT_EQ(h.memory_prefs.writes(), writes + 2);
}

TEST_F(HudTest, NamesAreShownAsTheyStandNeverAsAFormat) {
  g.player2_name = "%s%n%d";
  g.player1_name = "{0}%%";
  Hud();
  EXPECT_TRUE(h.gui.Shows("%s%n%d"));
  EXPECT_TRUE(h.gui.Shows("{0}%%: 0, %s%n%d: 0"));
}

}  // namespace
}  // namespace screens_test
