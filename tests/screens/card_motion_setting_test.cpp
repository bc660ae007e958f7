// The Settings page's switch for card motion: in free space after everything
// else, stored under its own key, on when the key is absent.
#include "tests/screens/screen_fixture.h"

#include "Script/persistence/PrefKeys.h"

namespace screens_test {
namespace {

// Checks the On and Off pair for card motion on the settings page: what it shows, what it stores,
// where it stands, and that it touches no rule setting. Page draws one pass, Motion finds a choice
// by its caption, and PressMotion arms a press on it that the next pass carries out. PressMotion
// reads the elements of the last pass, so a pass has to come before it.
class CardMotionSetting : public ScreenTest {
 protected:
  CardMotionSetting() {
    g.mGameState = GameState::OnMenu;
    g.mMenuState = MenuState::Settings;
  }
  void Page() { Pass([this] { g.SettingsPage(); }); }
  // Card motion's choice with this caption: the last of the page's.
  const Element* Motion(const std::string& caption) const {
    // Other rows may carry the same caption, so the loop runs to the end and keeps the last match.
    // With no match the result stays null.
    const Element* found = nullptr;
    for (const Element& e : elements())
      if (e.kind == ElementKind::Button && e.text == caption) found = &e;
    return found;
  }
  // The ASSERT ends this helper alone, not the test that called it.
  void PressMotion(const std::string& caption) { ASSERT_TRUE(ArmPressAt(Motion(caption)->style, Motion(caption)->rect)); }
};

TEST_F(CardMotionSetting, OnWhenNeverChosenAndEachChoiceIsStored) {
  Page();
  ASSERT_NE(Motion("On"), nullptr);
  EXPECT_EQ(Motion("On")->style, "toggle_on_style") << "the current choice";
  EXPECT_EQ(Motion("Off")->style, "toggle_style");
  EXPECT_FALSE(h.prefs.HasKey(keys::CARD_MOTION)) << "looking writes nothing";

  PressMotion("Off");
  Page();
  // The store holds the position of the choice and not a truth value: On is 0 and Off is 1.
  EXPECT_EQ(h.prefs.GetInt(keys::CARD_MOTION, -1), 1);
  // The styles are read after another pass, since the one that took the press had begun with On as
  // the current choice.
  Page();
  EXPECT_EQ(Motion("On")->style, "toggle_style");
  EXPECT_EQ(Motion("Off")->style, "toggle_on_style");

  PressMotion("On");
  Page();
  EXPECT_EQ(h.prefs.GetInt(keys::CARD_MOTION, -1), 0);
}

TEST_F(CardMotionSetting, AStoredValueOutOfRangeShowsTheDefault) {
  // The valid values are 0 and 1, so one case lies above the range and one below it.
  for (int stored : {7, -1}) {
    h.prefs.SetInt(keys::CARD_MOTION, stored);
    Page();
    EXPECT_EQ(Motion("On")->style, "toggle_on_style") << stored;
    EXPECT_EQ(Motion("Off")->style, "toggle_style") << stored;
  }
}

TEST_F(CardMotionSetting, ItsRowStandsInFreeSpaceInBothLayouts) {
  for (bool portrait : {false, true}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    portrait ? Portrait() : Landscape();
    Page();
    const Element* label = h.gui.Find("Card Motion: ");
    const Element* on = Motion("On");
    const Element* off = Motion("Off");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(on, nullptr);
    ASSERT_NE(off, nullptr);
    EXPECT_RECT(label->rect, portrait ? Frac(0.19f, 0.922f, 0.4f, 0.06f) : Frac(0.74f, 0.695f, 0.24f, 0.09f));
    EXPECT_RECT(on->rect, portrait ? Frac(0.6f, 0.922f, 0.15f, 0.06f) : Frac(0.75f, 0.79f, 0.1f, 0.09f));
    EXPECT_RECT(off->rect, portrait ? Frac(0.79f, 0.922f, 0.15f, 0.06f) : Frac(0.87f, 0.79f, 0.1f, 0.09f));
    EXPECT_EQ(label->font_size, portrait ? 24 : 32);
    EXPECT_EQ(on->font_size, portrait ? 24 : 32);

    // It is drawn last and overlaps nothing else on the page, nor the menu's back button.
    const std::vector<Element>& all = elements();
    // This guard comes first because size() - 3 is unsigned and would wrap round on a shorter
    // list.
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(&all[all.size() - 1], off);
    EXPECT_EQ(&all[all.size() - 3], label);
    // This pass draws the settings page alone, so the back button's rectangle is worked out here,
    // in both directions from the screen height.
    const platform::Rect back = portrait ? platform::Rect{0.01f * sh(), 0.91f * sh(), 0.08f * sh(), 0.08f * sh()}
                                         : platform::Rect{0.02f * sh(), 0.85f * sh(), 0.13f * sh(), 0.13f * sh()};
    auto overlap = [](const platform::Rect& a, const platform::Rect& b) {
      // The comparisons are strict, so rectangles that share just an edge do not count as
      // overlapping.
      return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (const Element* mine : {label, on, off}) {
      EXPECT_FALSE(overlap(mine->rect, back));
      // The last three elements are the row itself and are left out: with 10 elements, i runs from
      // 0 to 6.
      for (std::size_t i = 0; i + 3 < all.size(); ++i)
        EXPECT_FALSE(overlap(mine->rect, all[i].rect)) << "overlaps " << all[i].text << " " << all[i].style;
    }
  }
}

TEST_F(CardMotionSetting, LeavesEveryRuleWhereItWas) {
  g.trump_system = 0;
  Page();
  PressMotion("Off");
  Page();
  EXPECT_EQ(g.penalty_system, 0);
  EXPECT_EQ(g.trump_system, 0);
  EXPECT_EQ(g.over_trump_system, 0);
  // Comparing the fields is not enough, because writing a rule's unchanged value would still
  // create its key.
  for (const char* key : {keys::PENALTY_SYSTEM, keys::TRUMP_SYSTEM, keys::OVER_TRUMP_SYSTEM})
    EXPECT_FALSE(h.prefs.HasKey(key)) << key;
}

}  // namespace
}  // namespace screens_test
