// The screens in the real table scene: the menu opened from the HUD, the
// pages reached and left with the buttons and the back key, and the looks
// applied to the table only when the menu is left.
#include <gtest/gtest.h>

#include "Script/AvatarControl.h"
#include "Script/CardScript.h"
#include "Script/GameControl.h"
#include "Script/persistence/PrefKeys.h"
#include "tools/harness.h"

namespace {

class SceneTest : public ::testing::Test {
 protected:
  void Boot() {
    h.Boot(1);
    t = h.table();
    ASSERT_NE(t, nullptr);
    h.Frame();
  }
  bool PressIcon(const platform::Style& style, int nth = 0) { return h.PressStyle(style.name, nth); }
  platform::Vec3 Camera() { return h.engine.camera_object()->position; }
  platform::Sprite SpriteOf(const char* name) { return h.engine.Find(name)->sprite; }
  void OpenMenu() {
    ASSERT_TRUE(PressIcon(t->menu_style));
    ASSERT_EQ(t->mGameState, GameState::OnMenu);
  }
  // The main page's icon buttons are frame buttons in the order Settings,
  // Appearance, Statistics, Leaderboard, Achievements, Help.
  void OpenPage(int button) { ASSERT_TRUE(PressIcon(t->frame_style, button)); }

  headless::Harness h;
  GameControl* t = nullptr;
};

TEST_F(SceneTest, TheMenuOpensOverTheBackdropAndTheBackKeyWalksOut) {
  Boot();
  EXPECT_EQ(Camera(), (platform::Vec3{0, 0, -10}));
  OpenMenu();
  EXPECT_EQ(Camera(), (platform::Vec3{0, -12, -10}));
  OpenPage(2);
  EXPECT_EQ(t->mMenuState, MenuState::Statistics);
  h.Back();
  EXPECT_EQ(t->mMenuState, MenuState::MainMenu);
  EXPECT_EQ(t->mGameState, GameState::OnMenu);
  h.Back();
  EXPECT_EQ(t->mGameState, GameState::OnGoing);
  EXPECT_EQ(Camera(), (platform::Vec3{0, 0, -10}));
}

TEST_F(SceneTest, TheAppearanceReachesTheTableOnlyWhenTheMenuIsLeft) {
  Boot();
  const platform::Sprite board = SpriteOf("Board");
  const platform::Sprite back = SpriteOf("card_back");
  const platform::Sprite s12 = SpriteOf("S12");
  OpenMenu();
  OpenPage(1);
  ASSERT_EQ(t->mMenuState, MenuState::Appeareance);
  // Frame buttons of the page: four backgrounds, then four decks, then nothing else.
  ASSERT_TRUE(PressIcon(t->frame_style, 2));  // background 3 (the current 0 is disabled and not counted)
  ASSERT_TRUE(PressIcon(t->frame_style, 5));  // deck 3
  EXPECT_EQ(h.prefs.GetInt(keys::BACKGROUND_SELECT), 3);
  EXPECT_EQ(h.prefs.GetInt(keys::CARD_SELECT_LANDSCAPE), 3);
  EXPECT_EQ(SpriteOf("Board"), board);
  EXPECT_EQ(SpriteOf("card_back"), back);
  EXPECT_EQ(SpriteOf("S12"), s12);

  ASSERT_TRUE(PressIcon(t->back_style));  // to the main page
  EXPECT_EQ(SpriteOf("Board"), board) << "still in the menu";
  ASSERT_TRUE(PressIcon(t->back_style));  // to the table
  EXPECT_EQ(t->mGameState, GameState::OnGoing);
  EXPECT_EQ(SpriteOf("Board"), t->background_4);
  EXPECT_EQ(SpriteOf("card_back"), t->card_back_4);
  EXPECT_EQ(t->btn_style.variant, t->btn_gui_type_4.variant);
  EXPECT_EQ(t->window_style.variant, t->window_type_4.variant);
  for (platform::GameObject* card : t->CardObjects())
    EXPECT_EQ(card->sprite, card->GetComponent<CardScript>()->card_deck4) << card->name;
}

TEST_F(SceneTest, GuiChangePicksTheDeckOfTheOrientation) {
  h.prefs.SetInt(keys::CARD_SELECT_LANDSCAPE, 2);
  Boot();
  const struct {
    int orientation;
    int stored;  // -1: absent
    int deck;    // -1: the faces stay as they are
  } cases[] = {{0, 2, 2}, {0, 0, 0}, {1, -1, 1}, {1, 2, 2}, {1, 0, 0}, {0, 7, -1}, {1, 3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.orientation) + " " + std::to_string(c.stored));
    t->orientation_value = c.orientation;
    const char* key = c.orientation == 1 ? keys::CARD_SELECT_PORTRAIT : keys::CARD_SELECT_LANDSCAPE;
    if (c.stored < 0)
      h.memory_prefs.Remove(key);
    else
      h.prefs.SetInt(key, c.stored);
    const platform::Sprite before = SpriteOf("H10");
    t->GuiChange();
    const CardScript* faces = h.engine.Find("H10")->GetComponent<CardScript>();
    const platform::Sprite by_deck[] = {faces->defaultsprite, faces->card_deck2, faces->card_deck3, faces->card_deck4};
    EXPECT_EQ(SpriteOf("H10"), c.deck < 0 ? before : by_deck[c.deck]);
  }
}

TEST_F(SceneTest, RulesChosenInTheMenuActAtOnce) {
  Boot();
  OpenMenu();
  OpenPage(0);
  ASSERT_EQ(t->mMenuState, MenuState::Settings);
  ASSERT_EQ(t->trump_system, 0);
  // The choices not in force: the "Off" of each row, in row order.
  ASSERT_TRUE(PressIcon(t->toggle_style, 1));
  EXPECT_EQ(t->trump_system, 1);
  EXPECT_EQ(t->mGameState, GameState::OnMenu);
  EXPECT_EQ(t->JudgePersonCard("C2"), Refusal::None);  // nothing on the table: the rules accept a lead
}

TEST_F(SceneTest, AFaceChosenInTheSettingsShowsWhenTheMenuIsLeft) {
  Boot();
  ASSERT_NE(t->emotion_2, nullptr);
  const int before = t->emotion_2->model_no;
  OpenMenu();
  OpenPage(0);
  ASSERT_TRUE(PressIcon(t->right_style, 0));
  const int chosen = t->emotion_2->model_no;
  EXPECT_NE(chosen, before);
  EXPECT_NE(chosen, t->emotion_3->model_no);
  EXPECT_NE(chosen, t->emotion_4->model_no);
  EXPECT_EQ(h.prefs.GetInt(keys::Indexed(keys::MODEL_NO_, 2)), chosen);
  h.Back();
  h.Back();
  EXPECT_EQ(t->mGameState, GameState::OnGoing);
  EXPECT_EQ(t->emotion_2->default_sprite, platform::Sprite::FaceOf(chosen, platform::Expression::Neutral));
}

TEST_F(SceneTest, TheMenuPausesTheDealAndLeavesItAsItWas) {
  Boot();
  ASSERT_TRUE(h.Press("New Deal"));
  h.Advance(1.0f);
  const int calls = t->no_of_bid;
  const PlayState state = t->mPlayState;
  OpenMenu();
  h.Advance(10.0f);
  EXPECT_EQ(t->no_of_bid, calls);
  EXPECT_EQ(t->mPlayState, state);
  h.Back();
  EXPECT_EQ(t->mGameState, GameState::OnGoing);
  EXPECT_EQ(t->no_of_bid, calls);
  EXPECT_EQ(t->mPlayState, state);
}

}  // namespace
