// Every screen and window of the game, laid out in windows of several sizes
// and shapes in both layouts: each button, field, box and text lies inside
// the window, and no two controls overlap.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Script/GameControl.h"
#include "Script/Scenes.h"
#include "tests/screens/window_fit.h"
#include "tests/table/TableFixture.h"
#include "tools/harness.h"

namespace {

using screens_test::ExpectInsideAndApart;
using screens_test::kSizes;
using screens_test::WindowSize;

// One moment of the game to lay out: a name and how to reach it from a fresh table.
struct Moment {
  const char* name;
  std::function<void(GameControl&)> set;
};

// With the HUD's tricks during play, and the person's call window while calling.
void Deal(GameControl& t, PlayState state) {
  table_test::SetMidDeal(t, state);
  t.board_info_show = state >= PlayState::GameOn && state <= PlayState::GameFinished;
  t.current_bidder = 1;
}

void Menu(GameControl& t, MenuState page) {
  t.mGameState = GameState::OnMenu;
  t.mMenuState = page;
}

const std::vector<Moment>& TableMoments() {
  static const std::vector<Moment> moments = {
      {"new deal", [](GameControl& t) { Deal(t, PlayState::NewDeal); }},
      {"calling", [](GameControl& t) { Deal(t, PlayState::BidOn); }},
      {"calls shown", [](GameControl& t) { Deal(t, PlayState::InfoWindow); }},
      {"wrong card", [](GameControl& t) { Deal(t, PlayState::WrongWindow); }},
      {"thrown in", [](GameControl& t) { Deal(t, PlayState::Abandoned); }},
      {"trick play", [](GameControl& t) { Deal(t, PlayState::GameOn); }},
      {"trick complete", [](GameControl& t) { Deal(t, PlayState::Grab); }},
      {"deal scored", [](GameControl& t) { Deal(t, PlayState::GameFinished); }},
      {"new game?", [](GameControl& t) { Deal(t, PlayState::NewGame); }},
      {"quit?", [](GameControl& t) { Deal(t, PlayState::QuitGame); }},
      {"load the saved game?", [](GameControl& t) { Deal(t, PlayState::SaveGame); }},
      {"main menu", [](GameControl& t) { Menu(t, MenuState::MainMenu); }},
      {"settings", [](GameControl& t) { Menu(t, MenuState::Settings); }},
      {"appearance", [](GameControl& t) { Menu(t, MenuState::Appeareance); }},
      {"statistics", [](GameControl& t) { Menu(t, MenuState::Statistics); }},
      {"help", [](GameControl& t) { Menu(t, MenuState::Help); }},
      {"score sheet",
       [](GameControl& t) {
         Menu(t, MenuState::MainMenu);
         t.score_sheet_show = true;
       }},
      {"results",
       [](GameControl& t) {
         t.mGameState = GameState::GameOver;
         t.my_pos = 1;
       }},
      {"level up",
       [](GameControl& t) {
         t.mGameState = GameState::GameOver;
         t.level_changed_flag = true;
       }},
      {"achievement",
       [](GameControl& t) {
         t.mGameState = GameState::GameOver;
         t.got_achivement_flag = true;
       }},
  };
  return moments;
}

class WindowSizes : public ::testing::TestWithParam<int> {};  // the layout

TEST_P(WindowSizes, EveryTableScreenFitsEveryWindow) {
  const int layout = GetParam();
  for (const WindowSize& size : kSizes) {
    for (const Moment& m : TableMoments()) {
      SCOPED_TRACE(std::string(m.name) + " at " + std::to_string(size.width) + "x" + std::to_string(size.height));
      headless::Harness h;
      h.prefs.SetInt("ORIENTATION_FLAG", layout);
      h.SetScreen(size.width, size.height);
      h.Boot(kTableScene);
      ASSERT_NE(h.table(), nullptr);
      m.set(*h.table());
      h.Frame();
      ExpectInsideAndApart(h.gui.elements(), size);
    }
  }
}

TEST_P(WindowSizes, HomeAndCreditsFitEveryWindow) {
  const int layout = GetParam();
  for (const WindowSize& size : kSizes) {
    for (const bool credits : {false, true}) {
      SCOPED_TRACE(std::string(credits ? "credits" : "home") + " at " + std::to_string(size.width) + "x" +
                   std::to_string(size.height));
      headless::Harness h;
      h.prefs.SetInt("ORIENTATION_FLAG", layout);
      h.SetScreen(size.width, size.height);
      h.Boot(kHomeScene);
      h.Frame();
      if (credits) {
        ASSERT_TRUE(h.PressStyle("credit_style"));
        h.Frame();
      }
      ExpectInsideAndApart(h.gui.elements(), size);
    }
  }
}

// The layout area keeps the layout's shape: a wider or taller window centres it.
TEST_P(WindowSizes, ScreensAreNeverStretched) {
  const int layout = GetParam();
  for (const WindowSize& size : kSizes) {
    headless::Harness h;
    h.prefs.SetInt("ORIENTATION_FLAG", layout);
    h.SetScreen(size.width, size.height);
    h.Boot(kTableScene);
    h.Frame();
    const GameControl& t = *h.table();
    const float aspect = layout == 1 ? 0.5f : 2.0f;
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    EXPECT_NEAR(static_cast<float>(t.SW) / static_cast<float>(t.SH), aspect, 0.01f);
    EXPECT_TRUE(t.SW == size.width || t.SH == size.height);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, WindowSizes, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 1 ? "Portrait" : "Landscape";
                         });

}  // namespace
