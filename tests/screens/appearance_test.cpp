// The Appearance page: four backgrounds, three or four decks by orientation.
#include "tests/screens/screen_fixture.h"

#include "Script/persistence/PrefKeys.h"

namespace screens_test {
namespace {

// Draws the page where a background and a card deck are picked, and checks the layout, the stored
// choice and the moment a choice takes effect. Page runs one drawing pass, and Row picks out the
// buttons whose pictures share a style prefix. A test reads a button's rectangle from one pass,
// arms a press there, and the next pass stores the choice; a further pass then shows the new
// disabled button. The button and window styles stay as they were until GuiChange copies in those
// belonging to the stored background.
class AppearanceTest : public ScreenTest {
 protected:
  void Page() { Pass([this] { g.AppearancePage(); }); }
  // The frame buttons of one row, each with the picture drawn right after it.
  std::vector<const Element*> Row(const char* picture_prefix) const {
    std::vector<const Element*> out;
    const auto& all = elements();
    // Stopping one short of the end keeps all[i + 1] in range, and writing it as i + 1 < size also
    // holds for an empty list, where size - 1 would wrap round.
    for (std::size_t i = 0; i + 1 < all.size(); ++i)
      if (all[i].kind == ElementKind::Button && all[i].style == "frame_style" &&
          all[i + 1].style.rfind(picture_prefix, 0) == 0)
        out.push_back(&all[i]);
    return out;
  }
};

TEST_F(AppearanceTest, FourBackgroundsAndFourDecksInLandscape) {
  Page();
  const Element* title = h.gui.Find("Select Background");
  ASSERT_NE(title, nullptr);
  EXPECT_RECT(title->rect, Frac(0.2f, 0.15f, 0.6f, 0.05f));
  EXPECT_EQ(title->font_size, 28);  // SW/45
  const Element* deck_title = h.gui.Find("Select Card Deck");
  ASSERT_NE(deck_title, nullptr);
  EXPECT_RECT(deck_title->rect, Frac(0.2f, 0.52f, 0.6f, 0.05f));
  EXPECT_TRUE(deck_title->enabled);

  // The steps are 0.195 with a width of 0.125, so the gaps are 0.07, and the last frame ends at
  // 0.855, which leaves the same 0.145 margin on both sides.
  const float xs[] = {0.145f, 0.34f, 0.535f, 0.73f};
  const auto backs = Row("back");
  const auto decks = Row("card");
  ASSERT_EQ(backs.size(), 4u);
  ASSERT_EQ(decks.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_RECT(backs[k]->rect, Frac(xs[k], 0.23f, 0.125f, 0.2f));
    // Row returns pointers into the element list itself, so adding one reaches the picture drawn
    // after the frame. Pictures are numbered from 1 and choices from 0: choice 0 shows
    // back1_style.
    EXPECT_EQ((backs[k] + 1)->style, "back" + std::to_string(k + 1) + "_style");
    EXPECT_RECT((backs[k] + 1)->rect, backs[k]->rect);
    EXPECT_EQ(backs[k]->enabled, k != 0) << "nothing stored: background 0";
    EXPECT_RECT(decks[k]->rect, Frac(xs[k], 0.6f, 0.125f, 0.2f));
    EXPECT_EQ((decks[k] + 1)->style, "card" + std::to_string(k + 1) + "_style");
    EXPECT_EQ(decks[k]->enabled, k != 0) << "nothing stored: deck 0 in landscape";
  }
}

TEST_F(AppearanceTest, PortraitOffersThreeDecksAndKeepsTheLandscapeChoice) {
  // Portrait numbers its decks 0 to 2, so a 3 that leaked across from the landscape key would
  // match no button there.
  h.prefs.SetInt(keys::CARD_SELECT_LANDSCAPE, 3);
  Portrait();
  Page();
  const float back_xs[] = {0.056f, 0.292f, 0.528f, 0.764f};
  const float deck_xs[] = {0.125f, 0.41f, 0.7f};
  const auto backs = Row("back");
  auto decks = Row("card");
  ASSERT_EQ(backs.size(), 4u);
  ASSERT_EQ(decks.size(), 3u);
  for (int k = 0; k < 4; ++k) EXPECT_RECT(backs[k]->rect, Frac(back_xs[k], 0.25f, 0.18f, 0.15f));
  for (int k = 0; k < 3; ++k) {
    EXPECT_RECT(decks[k]->rect, Frac(deck_xs[k], 0.62f, 0.18f, 0.15f));
    EXPECT_EQ(decks[k]->enabled, k != 1) << "nothing stored: deck 1 in portrait";
  }
  EXPECT_EQ(h.gui.Find("Select Background")->font_size, 24);  // SW/20

  // The frames of both rows share one style, so the rectangle is what tells deck 0 from the
  // others.
  ASSERT_TRUE(ArmPressAt("frame_style", decks[0]->rect));
  Page();
  // The fallback of -1 is no deck's number, so a missing key cannot pass for deck 0.
  EXPECT_EQ(h.prefs.GetInt(keys::CARD_SELECT_PORTRAIT, -1), 0);
  EXPECT_EQ(h.prefs.GetInt(keys::CARD_SELECT_LANDSCAPE, -1), 3);
  // One more pass is needed before looking at the buttons, because the pass that took the press
  // had begun with the old choice.
  Page();
  decks = Row("card");
  EXPECT_FALSE(decks[0]->enabled);
  EXPECT_TRUE(decks[1]->enabled);

  Landscape();
  Page();
  decks = Row("card");
  ASSERT_EQ(decks.size(), 4u);
  EXPECT_FALSE(decks[3]->enabled) << "landscape still shows its deck 3";
}

TEST_F(AppearanceTest, ChoosingABackgroundStoresItAndMovesTheDisabledChoice) {
  h.prefs.SetInt(keys::BACKGROUND_SELECT, 1);
  Page();
  auto backs = Row("back");
  EXPECT_FALSE(backs[1]->enabled);
  ASSERT_TRUE(ArmPressAt("frame_style", backs[3]->rect));
  Page();
  EXPECT_EQ(h.prefs.GetInt(keys::BACKGROUND_SELECT, -1), 3);
  Page();
  backs = Row("back");
  // Exactly one choice is disabled at a time: storing 3 frees choice 1, which was disabled before.
  const bool expected[] = {true, true, true, false};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(backs[k]->enabled, expected[k]) << k;
}

TEST_F(AppearanceTest, ThePressInAPassDecidesTheLaterChoicesOfThatPass) {
  h.prefs.SetInt(keys::BACKGROUND_SELECT, 3);
  Page();
  // Choice 0 is drawn first, so its press is stored before choices 1 to 3 are drawn in the same
  // pass. Choice 3, disabled until now, therefore comes out enabled at once.
  ASSERT_TRUE(ArmPressAt("frame_style", Row("back")[0]->rect));
  Page();
  const auto backs = Row("back");
  EXPECT_TRUE(backs[1]->enabled);
  EXPECT_TRUE(backs[2]->enabled);
  EXPECT_TRUE(backs[3]->enabled) << "background 3 is no longer the current one";
}

TEST_F(AppearanceTest, ChoicesWaitInTheStoreUntilTheTableAppliesThem) {
  // Stored choices count from 0 and the style fields from 1, so the third style is the one that
  // goes with a stored 2.
  g.btn_gui_type_3.look = platform::Look::Button;
  g.btn_gui_type_3.variant = 2;
  // This is a copy, so it keeps the old look whatever later happens to btn_style.
  const platform::Style before = g.btn_style;
  h.prefs.SetInt(keys::BACKGROUND_SELECT, 0);
  Page();
  ASSERT_TRUE(ArmPressAt("frame_style", Row("back")[2]->rect));
  Page();
  EXPECT_EQ(h.prefs.GetInt(keys::BACKGROUND_SELECT), 2);
  EXPECT_EQ(g.btn_style.variant, before.variant) << "not yet applied";
  g.GuiChange();
  EXPECT_EQ(g.btn_style.look, platform::Look::Button);
  EXPECT_EQ(g.btn_style.variant, 2);
}

TEST_F(AppearanceTest, GuiChangeTakesTheLooksOfTheBackgroundKeepingTheFontSize) {
  // The values 4 and -1 lie just outside the range 0 to 3 on either side, and both must leave the
  // styles alone.
  const struct {
    int stored;
    int variant;  // -1: nothing changes
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, -1}, {-1, -1}};
  platform::Style* buttons[] = {&g.btn_gui_type_1, &g.btn_gui_type_2, &g.btn_gui_type_3, &g.btn_gui_type_4};
  platform::Style* windows[] = {&g.window_type_1, &g.window_type_2, &g.window_type_3, &g.window_type_4};
  // Each source style has size 11, which differs from the 23 and 29 set below, so a font size
  // copied along with the look would show.
  for (int k = 0; k < 4; ++k) {
    *buttons[k] = {"btn_gui_type_" + std::to_string(k + 1), 11, {1, 1, 1, 1}, platform::Align::MiddleCenter,
                   platform::Look::Button, k};
    *windows[k] = {"window_type_" + std::to_string(k + 1), 11, {1, 1, 1, 1}, platform::Align::MiddleCenter,
                   platform::Look::Window, k};
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Both targets are reset for each case with variant 9, which no source has, so a result cannot
    // be left over from the case before.
    g.btn_style = {"btn_style", 23, {}, platform::Align::MiddleCenter, platform::Look::None, 9};
    g.window_style = {"window_style", 29, {}, platform::Align::MiddleCenter, platform::Look::None, 9};
    h.prefs.SetInt(keys::BACKGROUND_SELECT, c.stored);
    g.GuiChange();
    if (c.variant < 0) {
      EXPECT_EQ(g.btn_style.variant, 9);
      EXPECT_EQ(g.window_style.variant, 9);
      continue;
    }
    EXPECT_EQ(g.btn_style.look, platform::Look::Button);
    EXPECT_EQ(g.btn_style.variant, c.variant);
    // The name comes along with the look: a stored 2 gives btn_gui_type_3.
    EXPECT_EQ(g.btn_style.name, "btn_gui_type_" + std::to_string(c.variant + 1));
    EXPECT_EQ(g.btn_style.font_size, 23);
    EXPECT_EQ(g.window_style.look, platform::Look::Window);
    EXPECT_EQ(g.window_style.variant, c.variant);
    EXPECT_EQ(g.window_style.font_size, 29);
  }
}

}  // namespace
}  // namespace screens_test
