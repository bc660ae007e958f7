// The heads-up display over the table: icon buttons, the four totals, the seats' plates.
#include "tests/screens/screen_fixture.h"

#include "Script/persistence/PrefKeys.h"

namespace screens_test {
namespace {

// Draws the display over the table and checks its icon buttons, the four running totals and the
// four seat plates, in both orientations. Totals and seat plates share one label style, so Plates
// collects them together and the tests rely on draw order: entries 0 to 3 are totals, 4 to 7 are
// seats. Button tests arm a press by style, run one Hud pass and then read the game's state
// fields, where an open dialog blocks all the buttons but sound.
class HudTest : public ScreenTest {
 protected:
  // The totals and the seats' plates, without the score sheet button's name.
  std::vector<const Element*> Plates() const {
    std::vector<const Element*> out = All(ElementKind::Label, "plate_style");
    // The score sheet button's label uses the same style, and left in it would upset the count of
    // eight and the positions the tests index by.
    std::erase_if(out, [](const Element* e) { return e->text == "Score sheet"; });
    return out;
  }
};

// One button in one orientation. A button at the right edge has a negative x that takes in its own
// width: -0.105 is the 0.1 width plus a 0.005 margin.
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
    // Width and x are scaled by the screen height as well, which keeps the buttons square; the
    // screen width enters just as the starting point for the right edge.
    const platform::Rect expected{(c.from_right ? sw() : 0.0f) + c.x * sh(), c.y * sh(), c.w * sh(), c.h * sh()};
    EXPECT_RECT(buttons[0]->rect, expected);
  }
}

TEST_F(HudTest, SoundButtonShowsTheCurrentSwitch) {
  Hud();
  EXPECT_EQ(All(ElementKind::Button, "sound_on_style").size(), 1u);
  EXPECT_TRUE(All(ElementKind::Button, "sound_off_style").empty());
  // The flag counts the other way round from its name: 0 means sound on and 1 means sound off.
  g.sound_flag = 1;
  Hud();
  EXPECT_TRUE(All(ElementKind::Button, "sound_on_style").empty());
  EXPECT_EQ(All(ElementKind::Button, "sound_off_style").size(), 1u);
}

// The four totals, each a score of its own in seat order: none reads as a
// pair's.
TEST_F(HudTest, FourSeparateTotalsWithTheirMinusSigns) {
  g.player1_name = "Ann";
  g.player2_name = "North";
  g.player3_name = "Cé";
  g.player4_name = "Dov";
  g.player1_total_score = 12;
  g.player2_total_score = -3;
  g.player3_total_score = 0;
  g.player4_total_score = -120;
  for (bool portrait : {false, true}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    portrait ? Portrait() : Landscape();
    Hud();
    const auto plates = Plates();
    ASSERT_EQ(plates.size(), 8u) << "four totals, four seats";
    const char* totals[] = {"Ann: 12", "North: -3", "Cé: 0", "Dov: -120"};
    for (std::size_t i = 0; i < 4; ++i) {
      const float k = static_cast<float>(i);
      EXPECT_EQ(plates[i]->text, totals[i]);
      // Portrait steps by 0.185 with plates 0.175 wide, a gap of 0.01; landscape steps by 0.085
      // with 0.08, a gap of 0.005.
      EXPECT_RECT(plates[i]->rect, portrait ? Frac(0.135f + 0.185f * k, 0.012f, 0.175f, 0.045f)
                                            : Frac(0.07f + 0.085f * k, 0.015f, 0.08f, 0.06f));
      if (i > 0) {
        EXPECT_GE(plates[i]->rect.x, plates[i - 1]->rect.x + plates[i - 1]->rect.w) << "side by side";
      }
    }
  }
}

TEST_F(HudTest, AnEmptyNameStillHasItsScoreAndPlate) {
  g.player1_name = "";
  Hud();
  // The separator stays even with nothing before it, so an empty name and a total of 0 read as ":
  // 0".
  EXPECT_TRUE(h.gui.Shows(": 0"));
  EXPECT_EQ(Plates().size(), 8u);
}

// Every seat has a plate, the person's beside the hand: the name, then the
// call as soon as it is made, then the tricks against it once the calls are
// confirmed.
TEST_F(HudTest, EverySeatsPlateShowsItsNameCallAndTricks) {
  g.player1_name = "Me";
  g.player2_name = "Right";
  g.player3_name = "Top";
  g.player4_name = "Left";
  // Both tables go in seat order, starting with the person's own plate at the lower left, then
  // right, top and left.
  const platform::Rect landscape[] = {{0.005f, 0.74f, 0.15f, 0.1f}, {0.855f, 0.36f, 0.13f, 0.09f},
                                      {0.425f, 0.003f, 0.15f, 0.09f}, {0.015f, 0.36f, 0.13f, 0.09f}};
  const platform::Rect portrait[] = {{0.02f, 0.715f, 0.3f, 0.06f}, {0.74f, 0.36f, 0.24f, 0.065f},
                                     {0.36f, 0.12f, 0.28f, 0.065f}, {0.02f, 0.36f, 0.24f, 0.065f}};
  // The stages build on each other, as nothing is reset between them: the 13 in "0 / 13" was
  // called in the second stage. Their order therefore matters.
  const struct {
    const char* what;
    void (*set)(GameControl&);
    std::array<const char*, 4> plates;
  } stages[] = {
      {"before calling", [](GameControl&) {}, {"Me", "Right", "Top", "Left"}},
      {"two calls made",
       [](GameControl& t) {
         // Seats 3 and 4 have not called yet, so their plates must stay at the bare name.
         t.player1_bid = 4;
         t.player2_bid = 13;
       },
       {"Me\nCall 4", "Right\nCall 13", "Top", "Left"}},
      {"in play",
       [](GameControl& t) {
         t.player3_bid = 5;
         t.player4_bid = 2;
         // This flag turns "Call 4" into "3 / 4". Seats 2 and 4 are given no tricks and show 0,
         // and tricks beyond the call are not capped, as "7 / 5" shows.
         t.board_info_show = true;
         t.player1_score = 3;
         t.player3_score = 7;
       },
       {"Me\n3 / 4", "Right\n0 / 13", "Top\n7 / 5", "Left\n0 / 2"}},
  };
  for (const auto& stage : stages) {
    SCOPED_TRACE(stage.what);
    stage.set(g);
    for (bool p : {false, true}) {
      p ? Portrait() : Landscape();
      Hud();
      const auto plates = Plates();
      ASSERT_EQ(plates.size(), 8u);
      for (std::size_t seat = 0; seat < 4; ++seat) {
        // The first four plates are the totals, so seat 0 is found at index 4.
        EXPECT_EQ(plates[4 + seat]->text, stage.plates[seat]);
        const platform::Rect& f = p ? portrait[seat] : landscape[seat];
        EXPECT_RECT(plates[4 + seat]->rect, Frac(f.x, f.y, f.w, f.h));
      }
    }
  }
}

TEST_F(HudTest, NewGameAndQuitOpenTheirDialogsRememberingTheState) {
  const struct {
    const char* style;
    PlayState dialog;
  } cases[] = {{"new_game_style", PlayState::NewGame}, {"quit_style", PlayState::QuitGame}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    g.mPlayState = PlayState::Grab;
    // The saved state starts out different from the current one, so finding Grab there afterwards
    // proves that the press overwrote it.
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
  // The level is deliberately out of step with the points, so the 4 below can come from the
  // recalculation alone.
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
      // Without this check the test would also pass if the press had met no button. It shows that
      // the state stayed the same although the press arrived.
      EXPECT_TRUE(h.gui.last_press_found()) << "the button is drawn and can be pressed";
      EXPECT_EQ(g.mPlayState, dialog);
      EXPECT_EQ(g.playSaveState, PlayState::BidOn);
      EXPECT_EQ(g.mGameState, GameState::OnGoing);
    }
    // The switch keeps its setting from one dialog to the next, going 0, 1, 0, 1, so the style to
    // press has to follow the current flag.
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
  // Two presses must make exactly two writes, so neither a skipped write nor a doubled one goes
  // unnoticed.
  EXPECT_EQ(h.memory_prefs.writes(), writes + 2);
}

TEST_F(HudTest, NamesAreShownAsTheyStandNeverAsAFormat) {
  // Taken as a printf format, %n would write to memory and %s would read an argument that is not
  // there. The name has to appear unchanged both alone on the seat's plate and in front of the
  // total.
  g.player2_name = "%s%n%d";
  g.player1_name = "{0}%%";
  Hud();
  EXPECT_TRUE(h.gui.Shows("%s%n%d"));
  EXPECT_TRUE(h.gui.Shows("%s%n%d: 0"));
  EXPECT_TRUE(h.gui.Shows("{0}%%: 0"));
}

}  // namespace
}  // namespace screens_test
