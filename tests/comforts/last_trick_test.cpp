// The last trick: shown at the four table spots while L or the HUD's button is
// held, drawn by pictures of its own, and leaving the table exactly as it was.
#include <algorithm>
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

// Whichever card of the hand is chosen (and so raised), the inset lies clear
// of the hand, of the trick's four spots and of the "Your Turn" under them,
// its label beside its cards and well apart from the plates and buttons, in
// windows of the layout's shape and of others; and clear of the wrong move's
// window when looked at behind it.
TEST_F(LastTrick, TheInsetLiesClearOfTheHandAndTheTrick) {
  struct Window {
    int layout, width, height;
  };
  for (const Window w : {Window{0, 1280, 640}, Window{0, 1280, 900}, Window{0, 1600, 640}, Window{0, 1024, 768},
                         Window{0, 800, 600}, Window{1, 480, 960}, Window{1, 700, 960}, Window{1, 480, 1200},
                         Window{1, 480, 800}}) {
    SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
    AfterTheFirstTrick(w.layout);
    h.SetScreen(w.width, w.height);
    GameControl& t = T();
    const platform::Vec3 on_table = t.Portrait() ? t.small_size : t.landscape_card_size;
    h.HoldKey(Key::L, true);
    h.PressKey(Key::Right);  // from the leftmost card to the right, one at a time
    for (std::size_t chosen = 0; chosen < t.player1_cards.size(); ++chosen) {
      SCOPED_TRACE(Chosen());
      ASSERT_TRUE(t.last_trick_shown);
      const float near = 0.08f * h.engine.View().area.h;
      std::vector<Box> inset;
      Box cards = OnScreen(h.engine, Shown(1));
      for (int seat = 1; seat <= 4; ++seat) {
        const Box card = OnScreen(h.engine, Shown(seat));
        inset.push_back(card);
        cards = {std::min(cards.x0, card.x0), std::min(cards.y0, card.y0), std::max(cards.x1, card.x1),
                 std::max(cards.y1, card.y1)};
      }
      const headless::Element* label = nullptr;
      for (const headless::Element& e : h.gui.elements())
        if (e.text.rfind("Last trick", 0) == 0) label = &e;
      ASSERT_NE(label, nullptr);
      inset.push_back(OnScreen(*label));
      const Box by_the_cards{cards.x0 - near, cards.y0 - near, cards.x1 + near, cards.y1 + near};
      EXPECT_TRUE(inset.back().Overlaps(by_the_cards)) << "the label beside its cards";

      std::vector<Box> kept_clear;
      for (const std::string& card : t.player1_cards) kept_clear.push_back(OnScreen(h.engine, *t.CardObject(card)));
      for (int seat = 1; seat <= 4; ++seat) kept_clear.push_back(OnScreen(h.engine, t.TableSpot(seat), on_table));
      if (const headless::Element* turn = h.gui.Find("Your Turn")) kept_clear.push_back(OnScreen(*turn));
      for (const Box& a : inset)
        for (const Box& b : kept_clear) EXPECT_FALSE(a.Overlaps(b));
      // The label keeps apart from the seats' plates and the buttons: well
      // apart in landscape, where the table leaves room for it.
      const Box& caption = inset.back();
      const float room = t.Portrait() ? 0.0f : near / 2;
      const Box roomy{caption.x0 - room, caption.y0 - room, caption.x1 + room, caption.y1 + room};
      for (const headless::Element& e : h.gui.elements())
        if (&e != label && (e.style == "plate_style" || e.kind == headless::ElementKind::Button)) {
          EXPECT_FALSE(roomy.Overlaps(OnScreen(e))) << "the label close by '" << e.text << "' (" << e.style << ")";
        }
      h.PressKey(Key::Right);
    }
    // Looked at behind the wrong move's window, the inset stands clear of its frame.
    t.mPlayState = PlayState::WrongWindow;
    t.wrong_window_type = 1;
    h.Frame();
    const headless::Element* frame = h.gui.FindStyle(t.window_style.name);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(t.last_trick_shown);
    for (int seat = 1; seat <= 4; ++seat) EXPECT_FALSE(OnScreen(h.engine, Shown(seat)).Overlaps(OnScreen(*frame)));
    for (const headless::Element& e : h.gui.elements()) {
      if (e.text.rfind("Last trick", 0) == 0) {
        EXPECT_FALSE(OnScreen(e).Overlaps(OnScreen(*frame)));
      }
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
