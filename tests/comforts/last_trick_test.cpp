// The last trick: shown at the four table spots while L or the HUD's button is
// held, drawn by pictures of its own, and leaving the table exactly as it was.
#include <string>
#include <vector>

#include "Script/persistence/PrefKeys.h"
#include "tests/comforts/comforts_fixture.h"

namespace comforts_test {
namespace {

class LastTrick : public ComfortsTest {
 protected:
  // A real game up to the person's turn after the first trick has been collected.
  void AfterTheFirstTrick(int layout) {
    BootFresh(layout);
    ASSERT_TRUE(PlayUntil(h, [](const GameControl& t) {
      return t.no_of_card_played >= 1 && t.mPlayState == PlayState::GameOn && t.current_player == 1;
    }));
  }
  platform::GameObject& Shown(int seat) { return Obj("last_trick_" + std::to_string(seat)); }
  bool AnyShown() {
    for (int seat = 1; seat <= 4; ++seat)
      if (Shown(seat).active) return true;
    return false;
  }
  const headless::Element* Button() const { return h.gui.FindStyle("last_trick_style"); }
};

TEST_F(LastTrick, NothingToShowBeforeTheFirstTrickIsCollected) {
  BootFresh();
  ASSERT_TRUE(PlayUntil(h, [](const GameControl& t) { return t.mPlayState == PlayState::GameOn; }));
  h.HoldKey(Key::L, true);
  h.Frame();
  h.Frame();
  EXPECT_FALSE(AnyShown());
  EXPECT_FALSE(T().last_trick_shown);
  EXPECT_EQ(Button(), nullptr) << "no button while there is no trick to look back at";
}

TEST_F(LastTrick, HoldingLShowsItAndLettingGoLeavesEverythingAsItWas) {
  for (int layout : {0, 1}) {
    SCOPED_TRACE(layout == 1 ? "portrait" : "landscape");
    AfterTheFirstTrick(layout);
    GameControl& t = T();
    const auto trick = t.last_trick;
    const int leader = t.last_trick_leader;
    ASSERT_GE(leader, 1);
    const std::string fields = Fields(t), scene = Scene(h.engine), store = Store(h.memory_prefs);

    h.HoldKey(Key::L, true);
    h.Frame();
    EXPECT_TRUE(t.last_trick_shown);
    for (int seat = 1; seat <= 4; ++seat) {
      SCOPED_TRACE(seat);
      platform::GameObject& shown = Shown(seat);
      const platform::GameObject& card = *t.CardObject(trick[static_cast<std::size_t>(seat - 1)]);
      ASSERT_TRUE(shown.active);
      EXPECT_EQ(shown.sprite, card.sprite) << "the face of the deck in use";
      const int place = (seat - leader + 4) % 4;
      EXPECT_EQ(shown.sorting_order, 300 + place) << "in the order played, over all";
      EXPECT_NE(shown.position, t.TableSpot(seat)) << "beside the trick on the table, not over it";
      EXPECT_TRUE(shown.components().empty()) << "a picture only: it can never take a tap";
      EXPECT_EQ(card.position, (platform::Vec3{20, 0, 0})) << "the real card stays where collected cards lie";
    }
    h.Frame();
    h.HoldKey(Key::L, false);
    h.Frame();
    EXPECT_FALSE(AnyShown());
    EXPECT_EQ(Fields(t), fields);
    EXPECT_EQ(Scene(h.engine), scene);
    EXPECT_EQ(Store(h.memory_prefs), store);
  }
}

// A box on the screen, in pixels: a sprite's as the camera shows it, or a GUI element's.
struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
Box OnScreen(platform::Engine& engine, const platform::Vec3& centre, const platform::Vec3& scale) {
  const platform::ScreenView view = engine.View();
  const platform::SpriteSize card = platform::NaturalSize(platform::Sprite::Card(0, 0));
  const float cx = view.area.x + view.area.w / 2 + centre.x * view.pixels_per_unit;
  const float cy = view.area.y + view.area.h / 2 - centre.y * view.pixels_per_unit;
  const float hw = card.w * scale.x * view.pixels_per_unit / 2, hh = card.h * scale.y * view.pixels_per_unit / 2;
  return {cx - hw, cy - hh, cx + hw, cy + hh};
}
Box OnScreen(const headless::Element& e) {
  return {e.absolute.x, e.absolute.y, e.absolute.x + e.absolute.w, e.absolute.y + e.absolute.h};
}

// Whichever card of the hand is chosen (and so raised), the inset lies clear
// of the hand, of the trick's four spots and of the "Your Turn" under them.
TEST_F(LastTrick, TheInsetLiesClearOfTheHandAndTheTrick) {
  for (int layout : {0, 1}) {
    SCOPED_TRACE(layout == 1 ? "portrait" : "landscape");
    AfterTheFirstTrick(layout);
    GameControl& t = T();
    const platform::Vec3 on_table = t.Portrait() ? t.small_size : t.landscape_card_size;
    h.HoldKey(Key::L, true);
    h.PressKey(Key::Right);  // from the leftmost card to the right, one at a time
    for (std::size_t chosen = 0; chosen < t.player1_cards.size(); ++chosen) {
      SCOPED_TRACE(Chosen());
      ASSERT_TRUE(t.last_trick_shown);
      std::vector<Box> inset;
      for (int seat = 1; seat <= 4; ++seat)
        inset.push_back(OnScreen(h.engine, Shown(seat).WorldPosition(), Shown(seat).WorldScale()));
      const headless::Element* label = nullptr;
      for (const headless::Element& e : h.gui.elements())
        if (e.text.rfind("Last trick", 0) == 0) label = &e;
      ASSERT_NE(label, nullptr);
      inset.push_back(OnScreen(*label));

      std::vector<Box> kept_clear;
      for (const std::string& card : t.player1_cards) {
        const platform::GameObject& o = *t.CardObject(card);
        kept_clear.push_back(OnScreen(h.engine, o.WorldPosition(), o.WorldScale()));
      }
      for (int seat = 1; seat <= 4; ++seat) kept_clear.push_back(OnScreen(h.engine, t.TableSpot(seat), on_table));
      if (const headless::Element* turn = h.gui.Find("Your Turn")) kept_clear.push_back(OnScreen(*turn));
      for (const Box& a : inset)
        for (const Box& b : kept_clear) EXPECT_FALSE(a.Overlaps(b));
      h.PressKey(Key::Right);
    }
    h.HoldKey(Key::L, false);
    h.Frame();
  }
}

class LastTrickTwins : public Twins {};

// Held through the collection of a trick, with the countdowns running: the
// table goes on as its twin does where nobody looks back.
TEST_F(LastTrickTwins, LookingBackChangesNothingWhileThePlayGoesOn) {
  Boot();
  ASSERT_TRUE(PlayBothUntil([](const GameControl& t) { return t.no_of_card_played >= 1 && t.mPlayState == PlayState::Grab; }));
  a.HoldKey(Key::L, true);
  for (int i = 0; i < 60; ++i) {
    a.Frame(0.05f);
    b.Frame(0.05f);
    MouseStep(a);
    MouseStep(b);
  }
  ASSERT_TRUE(a.table()->no_of_card_played >= 2);
  a.HoldKey(Key::L, false);
  a.Frame();
  b.Frame();
  EXPECT_EQ(Fields(*a.table()), Fields(*b.table()));
  EXPECT_EQ(Scene(a.engine), Scene(b.engine));
  EXPECT_EQ(Store(a.memory_prefs), Store(b.memory_prefs));
}

TEST_F(LastTrick, TheHudsButtonShowsItWhileHeld) {
  for (int layout : {0, 1}) {
    SCOPED_TRACE(layout == 1 ? "portrait" : "landscape");
    AfterTheFirstTrick(layout);
    h.Frame();
    const headless::Element* button = Button();
    ASSERT_NE(button, nullptr);
    const float sw = static_cast<float>(h.gui.screen_width()), sh = static_cast<float>(h.gui.screen_height());
    // Just above the person's plate, clear of it.
    const headless::Element* plate = h.gui.Find(T().PlateText(1));
    ASSERT_NE(plate, nullptr);
    const platform::Rect b = button->rect, l = plate->rect;
    EXPECT_LE(b.y + b.h, l.y);
    EXPECT_LT(l.y - (b.y + b.h), 0.02f * sh) << "next to it";
    EXPECT_LT(b.w, 0.06f * sh);
    EXPECT_LT(b.x, 0.05f * sw);

    const std::string fields = Fields(T()), scene = Scene(h.engine);
    h.gui.HoldStyle("last_trick_style", true);
    h.Frame();
    EXPECT_TRUE(T().last_trick_shown);
    EXPECT_TRUE(Shown(1).active);
    const std::array<std::string, 4> names = {T().player1_name, T().player2_name, T().player3_name, T().player4_name};
    const int winner = GameControl::TrickWinner(GameControl::SuitOf(T().last_trick[T().last_trick_leader - 1]),
                                                T().last_trick);
    const std::string winner_name = names[static_cast<std::size_t>(winner - 1)];
    EXPECT_TRUE(h.gui.Shows(layout == 1 ? "Last trick\nwon by " + winner_name : "Last trick, won by " + winner_name));
    h.gui.HoldStyle("last_trick_style", false);
    h.Frame();
    EXPECT_FALSE(AnyShown());
    EXPECT_EQ(Fields(T()), fields);
    EXPECT_EQ(Scene(h.engine), scene);
  }
}

TEST_F(LastTrick, TheAppearancePageSwitchesTheButtonOff) {
  AfterTheFirstTrick(0);
  GameControl& t = T();
  t.OpenMenu();
  t.mMenuState = MenuState::Appeareance;
  h.Frame();
  ASSERT_TRUE(h.gui.Shows("Last Trick Button: "));
  ASSERT_TRUE(h.Press("Off"));
  EXPECT_EQ(h.prefs.GetInt(keys::LAST_TRICK_BUTTON), 1);

  t.LeaveMenu();
  h.Frame();
  EXPECT_EQ(Button(), nullptr);
  h.HoldKey(Key::L, true);
  h.Frame();
  EXPECT_TRUE(t.last_trick_shown) << "the key still works without the button";
}

}  // namespace
}  // namespace comforts_test
