// What opens over the table during play stands where it hides nothing the
// person needs: the passing notices (an achievement just earned, the first
// take-back) no card of the hand (whichever is raised), no card of the trick,
// no button and no plate; the wrong move's window no card of the hand and, in
// landscape, no face. In both layouts, in windows of the layout's shape and of others.
#include <functional>
#include <string>
#include <vector>

#include "Script/GameControl.h"
#include "tests/comforts/comforts_fixture.h"
#include "tests/table/TableFixture.h"

namespace {

using comforts_test::Box;
using comforts_test::OnScreen;
using platform::Key;

struct Window {
  int layout, width, height;
};

constexpr Window kWindows[] = {{0, 1280, 640}, {0, 1024, 768}, {0, 800, 600}, {0, 1920, 1080},
                               {1, 480, 960},  {1, 480, 800},  {1, 1080, 1920}};

struct Notice {
  const char* what;
  std::function<void(GameControl&)> show;
};

class TableOverlays : public table_test::TableTest {
 protected:
  // A hand to play to a trick of three cards already down, a trick behind it
  // to look back at (so that the last trick's button is there too).
  void PersonLastInTheFirstTrick(const Window& w) {
    h.prefs.SetInt("SAVE_GAME_FLAG", 0);
    h.prefs.SetInt("ORIENTATION_FLAG", w.layout);
    h.SetScreen(w.width, w.height);
    h.Boot(1);
    h.Frame();
    StartPlay({"S2 S5 S9 H3 H7 H12 C4 C8 C13 D2 D6 D10 D14", "S3 S6 S10 H4 H8 H13 C5 C9 C14 D3 D7 D11 S14",
               "S4 S7 S11 H5 H9 H14 C6 C10 C2 D4 D8 D12 H2", "S8 S12 S13 H6 H10 H11 C3 C7 C11 C12 D5 D9 D13"},
              2, 1);
    T().last_trick = {"C4", "C5", "C6", "C3"};
    T().last_trick_leader = 1;
    Play(2, "C5");
    Play(3, "C6");
    Play(4, "C7");
    h.Frame();
  }
};

TEST_F(TableOverlays, APassingNoticeHidesNothingThePersonPlaysWith) {
  const Notice notices[] = {
      {"an achievement earned",
       [](GameControl& t) {
         t.earned_notice.index = GameControl::F_WIN;
         t.earned_notice.seconds_left = GameControl::kEarnedNoticeSeconds;
       }},
      {"the first take-back", [](GameControl& t) { t.undo_notice_seconds = GameControl::kUndoNoticeSeconds; }},
  };
  for (const Window& w : kWindows) {
    for (const Notice& n : notices) {
      SCOPED_TRACE(std::string(n.what) + " at " + std::to_string(w.width) + "x" + std::to_string(w.height));
      PersonLastInTheFirstTrick(w);
      GameControl& t = T();
      n.show(t);
      const platform::Vec3 on_table = t.Portrait() ? t.small_size : t.landscape_card_size;
      h.PressKey(Key::Right);  // from the leftmost card to the right, one at a time
      for (std::size_t chosen = 0; chosen < t.player1_cards.size(); ++chosen) {
        const headless::Element* plate = h.gui.FindStyle(t.window_style.name);
        ASSERT_NE(plate, nullptr);
        const Box notice = OnScreen(*plate);
        std::vector<std::pair<std::string, Box>> kept_clear;
        for (const std::string& card : t.player1_cards)
          kept_clear.emplace_back("the hand's " + card, OnScreen(h.engine, *t.CardObject(card)));
        for (int seat = 1; seat <= 4; ++seat)
          kept_clear.emplace_back("the trick's spot " + std::to_string(seat),
                                  OnScreen(h.engine, t.TableSpot(seat), on_table));
        for (const headless::Element& e : h.gui.elements())
          if (e.kind == headless::ElementKind::Button || e.style == "plate_style")
            kept_clear.emplace_back(e.style + " '" + e.text + "'", OnScreen(e));
        for (const auto& [what, box] : kept_clear) EXPECT_FALSE(notice.Overlaps(box)) << "covers " << what;
        h.PressKey(Key::Right);
      }
    }
  }
}

// The card refused stays raised under the window that says why: the window
// leaves it in sight, whichever it is, and the rest of the hand; in landscape
// the faces around the table too (the narrow portrait window spans the side seats).
TEST_F(TableOverlays, TheWrongMovesWindowLeavesTheHandAndTheFacesInSight) {
  for (const Window& w : kWindows) {
    SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
    PersonLastInTheFirstTrick(w);
    GameControl& t = T();
    for (std::size_t chosen = 0; chosen < t.player1_cards.size(); ++chosen) {
      t.mPlayState = PlayState::GameOn;
      h.PressKey(Key::Right);  // from the leftmost card to the right, one at a time
      t.mPlayState = PlayState::WrongWindow;
      t.wrong_window_type = 0;
      h.Frame();
      const headless::Element* frame = h.gui.FindStyle(t.window_style.name);
      ASSERT_NE(frame, nullptr);
      const Box window = OnScreen(*frame);
      for (const std::string& card : t.player1_cards)
        EXPECT_FALSE(window.Overlaps(OnScreen(h.engine, *t.CardObject(card)))) << "covers the hand's " << card;
      if (t.Portrait()) continue;
      for (const char* face : {"Player2_avatar", "Player3_avatar", "Player4_avatar"})
        EXPECT_FALSE(window.Overlaps(OnScreen(h.engine, Obj(face)))) << "covers " << face;
    }
  }
}

// An achievement may be earned by the person's own call, and its notice then
// stands while the computers think over theirs: it covers none of the calling's
// texts and boxes either, however many hands lack a suit.
TEST_F(TableOverlays, AnAchievementsNoticeWhileTheComputersCallCoversNothingElse) {
  for (const Window& w : kWindows) {
    for (const int bidder : {2, 3, 4}) {
      SCOPED_TRACE("seat " + std::to_string(bidder) + " at " + std::to_string(w.width) + "x" + std::to_string(w.height));
      PersonLastInTheFirstTrick(w);
      GameControl& t = T();
      table_test::SetMidDeal(t, PlayState::BidOn);
      t.board_info_show = false;
      t.first_bidder = 1;
      t.current_bidder = bidder;
      t.bid_timer = GameControl::kCallPause;
      t.player1_side_off = t.player2_side_off = t.player3_side_off = t.player4_side_off = 1;
      t.earned_notice.index = GameControl::S_STEADY;
      t.earned_notice.seconds_left = GameControl::kEarnedNoticeSeconds;
      h.Frame();
      const headless::Element* plate = h.gui.FindStyle(t.window_style.name);
      ASSERT_NE(plate, nullptr);
      const Box notice = OnScreen(*plate);
      const auto inside = [&](const Box& b) {
        return b.x0 >= notice.x0 && b.y0 >= notice.y0 && b.x1 <= notice.x1 && b.y1 <= notice.y1;
      };
      for (const headless::Element& e : h.gui.elements()) {
        if (&e == plate || e.kind == headless::ElementKind::Group || e.kind == headless::ElementKind::Line) continue;
        const Box b = OnScreen(e);
        if (inside(b)) continue;  // the notice's own medal and texts
        EXPECT_FALSE(notice.Overlaps(b)) << "covers '" << e.text << "' (" << e.style << ")";
      }
    }
  }
}

}  // namespace
