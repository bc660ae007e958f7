// The score sheet: its button in the HUD's free corner, the page of deals and
// its chart, whose lines run through the totals, and the way back.
#include "tests/screens/screen_fixture.h"

#include <algorithm>

#include "Script/screens/ScoreSheet.h"

namespace screens_test {
namespace {

// The arrays hold players 1 to 4 at indices 0 to 3. `total` is each player's running score after
// this deal, not the points won in it, and nothing checks it against the bids and tricks passed
// beside it.
ScoredDeal Deal(std::array<int, 4> bid, std::array<int, 4> tricks, std::array<const char*, 4> words,
                std::array<int, 4> total) {
  ScoredDeal d;
  d.bid = bid;
  d.tricks = tricks;
  for (int p = 0; p < 4; ++p) d.result[p] = words[p];
  d.total = total;
  return d;
}

// A game of `n` deals whose totals wander up and down, some below zero.
std::vector<ScoredDeal> Game(int n) {
  std::vector<ScoredDeal> deals;
  // The totals carry over from deal to deal, so each pushed deal holds a snapshot of the sums so
  // far. After the first deal they are 2, -2, 3 and -5, after the second 5, -5, 6 and -1.
  std::array<int, 4> total{};
  for (int i = 0; i < n; ++i) {
    // Player 1 climbs by 2 to 4 a deal, player 2 falls by 2 or 3, player 3 rises evenly by 3, and
    // player 4 drops 5 on every fourth deal and gains 4 on the others. So the chart gets rising,
    // falling and zigzag lines, and some that cross zero.
    const std::array<int, 4> step = {(i % 3) + 2, -((i % 2) + 2), 3, i % 4 == 0 ? -5 : 4};
    for (int p = 0; p < 4; ++p) total[p] += step[p];
    // Bids, tricks and words are the same in every deal and do not account for the steps; a test
    // that needs them to differ builds its deals by hand.
    deals.push_back(Deal({4, 3, 3, 5}, {4, 2, 3, 4}, {"Perfect", "Undertrick", "Perfect", "Penalty"}, total));
  }
  return deals;
}

// Adds to the screen fixture what the sheet needs: a table in play, a pass that draws the page
// alone, and lookups for chart strokes and texts. The lookups read the last pass drawn, so a test
// must draw before it asks.
class ScoreSheetTest : public ScreenTest {
 protected:
  ScoreSheetTest() {
    g.statistics_style.name = "statistics_style";
    // NameStyles does not name this style, and without a name the frame could not be found by
    // FindStyle.
    g.window_style.name = "window_style";
    g.mPlayState = PlayState::GameOn;
  }
  void Page() { Pass([this] { g.ScoreSheetPage(); }); }
  // Tells the players' strokes apart by tint alone, so it relies on the four sheet colours being
  // different. The strokes come back in drawing order, which the chart test takes as deal order.
  // The pointers refer to the recorded elements, so use them before the next pass.
  std::vector<const Element*> Lines(const platform::Color& colour) const {
    std::vector<const Element*> out;
    for (const auto& e : elements())
      if (e.kind == ElementKind::Line && e.tint == colour) out.push_back(&e);
    return out;
  }
  bool Lists(const std::string& text) const { return h.gui.Shows(text); }
};

TEST_F(ScoreSheetTest, TheHudButtonSitsInAFreeCornerInBothLayouts) {
  // Has the HUD show its tricks board as well, so the overlap check below runs against a fuller
  // screen.
  g.board_info_show = true;
  for (bool portrait : {false, true}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    portrait ? Portrait() : Landscape();
    Hud();
    const auto buttons = All(ElementKind::Button, "statistics_style");
    ASSERT_EQ(buttons.size(), 1u);
    const platform::Rect r = buttons[0]->rect;
    // Both offsets and sizes are fractions of the screen height, even in x, which keeps the button
    // square. In landscape, 1280 by 640, it is 64 wide at (73.6, 572.8); in portrait, 480 by 960,
    // it is 57.6 wide at (3.84, 126.72).
    const platform::Rect expected = portrait ? platform::Rect{0.004f * sh(), 0.132f * sh(), 0.06f * sh(), 0.06f * sh()}
                                             : platform::Rect{0.115f * sh(), 0.895f * sh(), 0.1f * sh(), 0.1f * sh()};
    EXPECT_RECT(r, expected);
    EXPECT_EQ(buttons[0]->text, "");
    for (const auto& e : elements()) {
      if (&e == buttons[0]) continue;
      // Two rectangles overlap only when their spans cross on both axes. The comparisons are
      // strict, so an element that merely touches the button's edge passes.
      const bool overlap = r.x < e.rect.x + e.rect.w && e.rect.x < r.x + r.w && r.y < e.rect.y + e.rect.h &&
                           e.rect.y < r.y + r.h;
      EXPECT_FALSE(overlap) << "over " << e.style << " " << e.text;
    }
  }
}

TEST_F(ScoreSheetTest, TheButtonOpensTheSheetOverThePausedTable) {
  // A press is armed for the next pass, so it has to come before the Hud() call that draws the
  // button and handles it.
  h.gui.PressStyle("statistics_style");
  Hud();
  EXPECT_EQ(g.mGameState, GameState::OnMenu) << "the frame tick waits, as for the menu";
  EXPECT_TRUE(g.score_sheet_show);
  // The sheet has no menu state of its own: the menu stays on its main page and score_sheet_show
  // decides what is drawn there.
  EXPECT_EQ(g.mMenuState, MenuState::MainMenu);
  EXPECT_EQ(g.mPlayState, PlayState::GameOn);

  Menu();
  EXPECT_TRUE(h.gui.Shows("Score Sheet")) << "the menu draws the sheet instead of its main page";
  EXPECT_FALSE(h.gui.Shows("Settings"));
  h.gui.PressStyle("back_style");
  Menu();
  EXPECT_EQ(g.mGameState, GameState::OnGoing);
  EXPECT_FALSE(g.score_sheet_show);
}

TEST_F(ScoreSheetTest, WhileADialogIsOpenTheButtonDoesNothing) {
  for (PlayState dialog : {PlayState::NewGame, PlayState::QuitGame, PlayState::SaveGame}) {
    g.mPlayState = dialog;
    h.gui.PressStyle("statistics_style");
    Hud();
    // Shows that the button was drawn and took the press, so the unchanged state below comes from
    // the dialog and not from a missing button.
    EXPECT_TRUE(h.gui.last_press_found());
    EXPECT_EQ(g.mGameState, GameState::OnGoing);
    EXPECT_FALSE(g.score_sheet_show);
  }
}

TEST_F(ScoreSheetTest, AnEmptySheetSaysSo) {
  Page();
  EXPECT_TRUE(Lists("No deal of this game has been scored yet."));
  EXPECT_TRUE(std::none_of(elements().begin(), elements().end(),
                           [](const Element& e) { return e.kind == ElementKind::Line; }));
}

// The frame's rim and its inner line run round its edge (the line 3.5% of the
// frame's smaller side in): every text of the sheet but the title over the
// frame stands within that line, on a full page of deals and around its chart.
TEST_F(ScoreSheetTest, EveryTextStandsWithinTheFramesLine) {
  g.deal_history = Game(12);
  for (bool portrait : {false, true}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    portrait ? Portrait() : Landscape();
    Page();
    const Element* frame = h.gui.FindStyle("window_style");
    ASSERT_NE(frame, nullptr);
    const platform::Rect& f = frame->rect;
    // In landscape as in portrait the margin comes from the smaller side and is the same on all
    // four edges.
    const float in = 0.035f * std::min(f.w, f.h);
    for (const Element& e : elements()) {
      // Only labels are measured; buttons and chart strokes are left out, and empty labels show
      // nothing that could cross the line.
      if (e.kind != ElementKind::Label || e.text.empty() || e.text == "Score Sheet") continue;
      const platform::Rect& r = e.rect;
      EXPECT_TRUE(r.x >= f.x + in && r.x + r.w <= f.x + f.w - in && r.y >= f.y + in && r.y + r.h <= f.y + f.h - in)
          << "'" << e.text << "' at (" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
    }
  }
}

TEST_F(ScoreSheetTest, EachDealListsTricksCallsWordsAndTotals) {
  // Only the first name is set; the other three columns must show the names a new controller
  // starts with.
  g.player1_name = "Ada";
  g.deal_history = {Deal({4, 3, 2, 5}, {5, 1, 2, 5}, {"Perfect", "Undertrick", "Perfect", "Perfect"}, {4, -3, 2, 5}),
                    Deal({3, 4, 3, 2}, {6, 0, 3, 4}, {"Penalty", "Undertrick", "Perfect", "Penalty"}, {1, -7, 5, 3})};
  for (bool portrait : {false, true}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    portrait ? Portrait() : Landscape();
    Page();
    for (const char* text : {"Score Sheet", "Deal", "Ada", "North", "West", "South", "1", "2"})
      EXPECT_TRUE(Lists(text)) << text;
    // Portrait's narrow columns give the word a line of its own, as wide as the column.
    for (const auto& [detail, word] : {std::pair{"5 / 4", "Perfect"}, {"1 / 3", "Undertrick"}, {"6 / 3", "Penalty"}}) {
      // The detail reads tricks first, then the call, the reverse of Deal's arguments: player 1
      // called 4 and took 5, which gives "5 / 4". Landscape joins the word to it with two spaces
      // in one label, while portrait draws two labels.
      if (portrait) {
        EXPECT_TRUE(Lists(detail)) << detail;
        const Element* shown = h.gui.Find(word);
        ASSERT_NE(shown, nullptr) << word;
        // On the 480 wide portrait screen this is 92.64.
        EXPECT_FLOAT_EQ(shown->rect.w, 0.193f * sw()) << word;
      } else {
        EXPECT_TRUE(Lists(std::string(detail) + "  " + word)) << detail;
      }
    }
    for (const char* total : {"4", "-3", "-7", "5"}) EXPECT_TRUE(Lists(total)) << total;
    // The names are written in their players' colours.
    EXPECT_EQ(h.gui.Find("Ada")->tint, SheetColour(1));
    EXPECT_EQ(h.gui.Find("South")->tint, SheetColour(4));
    EXPECT_EQ(h.gui.Find("Deal")->tint, (platform::Color{1, 1, 1, 1}));
  }
}

TEST_F(ScoreSheetTest, TheChartRunsThroughEveryTotalFromZero) {
  for (int n : {1, 2, 7, 25}) {
    for (bool portrait : {false, true}) {
      SCOPED_TRACE(std::to_string(n) + (portrait ? " deals, portrait" : " deals, landscape"));
      portrait ? Portrait() : Landscape();
      g.deal_history = Game(n);
      Page();
      const platform::Rect c = SheetChartRect(g);
      // Taken from the same functions as the page, so the test checks how the strokes use the
      // rectangle and range, not the values of these.
      const ChartRange range = ChartRangeOf(g.deal_history, g.score_to_finish);
      // From a point's height back to the total it stands for.
      const auto total_at = [&](float y) {
        // The bottom edge stands for range.low and the top for range.high, as y grows downwards.
        // With a range of -5 to 9, a point halfway up gives -5 + 0.5 * 14 = 2.
        return range.low + (c.y + c.h - y) / c.h * static_cast<float>(range.high - range.low);
      };
      for (int p = 1; p <= 4; ++p) {
        const auto lines = Lines(SheetColour(p));
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(n)) << "one stroke a deal for player " << p;
        for (int i = 0; i < n; ++i) {
          const platform::Rect& l = lines[static_cast<std::size_t>(i)]->rect;
          // The first stroke starts from zero, before any deal, which is why n deals give n
          // strokes and not n - 1.
          const int before = i == 0 ? 0 : g.deal_history[static_cast<std::size_t>(i - 1)].total[p - 1];
          const int after = g.deal_history[static_cast<std::size_t>(i)].total[p - 1];
          EXPECT_NEAR(total_at(l.y), before, 1e-3f);
          // A line's rectangle holds its start point and a signed extent: when the total rises,
          // the end lies higher on the screen and h is negative.
          EXPECT_NEAR(total_at(l.y + l.h), after, 1e-3f);
          // Each deal takes an equal slice of the width. With two deals the first stroke ends in
          // the middle, where the second begins.
          EXPECT_NEAR(l.x, c.x + c.w * i / n, 1e-2f);
          EXPECT_NEAR(l.x + l.w, c.x + c.w * (i + 1) / n, 1e-2f);
          EXPECT_GE(l.y, c.y - 1e-3f);
          EXPECT_LE(l.y, c.y + c.h + 1e-3f);
        }
      }
    }
  }
}

// The lower bound is zero or the lowest total, and a flat game still gets a range of 0 to 4. With
// a target of 20, a best total of 12 brings the target into the range and lifts the top to 20,
// while 9 leaves it out and the top at 9. A best of 30 is past the target, so the top stays at 30
// and the target still counts as shown.
TEST_F(ScoreSheetTest, TheRangeHoldsEveryTotalAndTheTargetWithinReach) {
  const struct {
    std::vector<ScoredDeal> deals;
    int target;
    ChartRange expected;
  } cases[] = {
      {{}, 20, {0, 4, false}},
      {{Deal({2, 2, 2, 2}, {4, 3, 3, 3}, {"Perfect", "Perfect", "Perfect", "Perfect"}, {2, 2, 2, 2})}, 20, {0, 4, false}},
      {{Deal({5, 5, 2, 2}, {5, 0, 4, 4}, {"Perfect", "Undertrick", "Penalty", "Penalty"}, {12, -5, -2, -2})},
       20,
       {-5, 20, true}},
      {{Deal({5, 5, 2, 2}, {5, 0, 4, 4}, {"Perfect", "Undertrick", "Penalty", "Penalty"}, {9, -5, -2, -2})},
       20,
       {-5, 9, false}},
      {{Deal({5, 5, 2, 2}, {5, 0, 4, 4}, {"Perfect", "Undertrick", "Penalty", "Penalty"}, {30, -5, -2, -2})},
       20,
       {-5, 30, true}},
  };
  for (const auto& c : cases) {
    const ChartRange r = ChartRangeOf(c.deals, c.target);
    EXPECT_EQ(r.low, c.expected.low);
    EXPECT_EQ(r.high, c.expected.high);
    EXPECT_EQ(r.target, c.expected.target);
  }
}

TEST_F(ScoreSheetTest, ALongGameIsPagedTheLatestFirst) {
  for (bool portrait : {false, true}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    portrait ? Portrait() : Landscape();
    const int rows = SheetRows(g);
    // Two full pages and three deals more, so the game does not divide evenly into pages. With 10
    // rows it would be 23 deals, and the latest page would list 14 to 23.
    const int n = rows * 2 + 3;
    g.deal_history = Game(n);
    // -1 stands for the latest page, whatever the number of deals.
    g.score_sheet_first = -1;
    const auto listed = [&](int deal) {
      const std::string number = std::to_string(deal);
      return std::any_of(elements().begin(), elements().end(), [&](const Element& e) {
        // A deal's number can also occur as a total, so only labels in the leftmost 11% of the
        // width and above the chart count as deal numbers.
        return e.kind == ElementKind::Label && e.text == number && e.rect.x < 0.11f * sw() &&
               e.rect.y < SheetChartRect(g).y;
      });
    };
    Page();
    EXPECT_TRUE(listed(n));
    EXPECT_TRUE(listed(n - rows + 1));
    EXPECT_FALSE(listed(n - rows));
    ASSERT_NE(h.gui.FindStyle("right_style"), nullptr);
    EXPECT_FALSE(h.gui.FindStyle("right_style")->enabled) << "nothing after the latest";
    EXPECT_TRUE(h.gui.FindStyle("left_style")->enabled);

    h.gui.PressStyle("left_style");
    Page();
    // The first pass handles the press and may still have drawn the old page; the second draws the
    // page as the press left it.
    Page();
    EXPECT_TRUE(listed(n - rows));
    EXPECT_FALSE(listed(n));
    h.gui.PressStyle("left_style");
    Page();
    h.gui.PressStyle("left_style");
    Page();
    Page();
    EXPECT_TRUE(listed(1)) << "back to the first deal";
    EXPECT_FALSE(h.gui.FindStyle("left_style")->enabled);
    for (int i = 0; i < 3; ++i) {
      h.gui.PressStyle("right_style");
      Page();
    }
    Page();
    EXPECT_TRUE(listed(n)) << "forward to the latest again";
    // Coming back to the end must restore -1 and not a fixed deal index, or the page would stay
    // where it is as further deals are scored.
    EXPECT_EQ(g.score_sheet_first, -1) << "and it follows new deals from there";
  }
}

TEST_F(ScoreSheetTest, AShortGameHasNoPageButtons) {
  // The limit case: a game that exactly fills one page needs no paging.
  g.deal_history = Game(SheetRows(g));
  Page();
  EXPECT_EQ(h.gui.FindStyle("left_style"), nullptr);
  EXPECT_EQ(h.gui.FindStyle("right_style"), nullptr);
}

// On the real table: the sheet holds the game still, and the back key returns to it.
TEST(ScoreSheetOnTheTable, TheGameWaitsWhileItIsUpAndTheBackKeyCloses) {
  headless::Harness h(3);
  h.Boot(1);
  h.Frame();
  GameControl& t = *h.table();
  ASSERT_TRUE(h.Press("New Deal"));
  ASSERT_EQ(t.mPlayState, PlayState::BidOn);
  // Taken while calling is under way, a phase that would move on by itself, so any progress behind
  // the sheet would show in these two values.
  const int bidder = t.current_bidder;
  const int bids = t.no_of_bid;
  ASSERT_TRUE(h.PressStyle("statistics_style"));
  ASSERT_TRUE(t.score_sheet_show);
  EXPECT_EQ(h.engine.camera_object()->position, (platform::Vec3{0, -12, -10}));
  h.Advance(5.0f);
  EXPECT_EQ(t.current_bidder, bidder) << "no call is made while the sheet is up";
  EXPECT_EQ(t.no_of_bid, bids);
  EXPECT_TRUE(h.gui.Shows("Score Sheet"));

  h.Back();
  EXPECT_FALSE(t.score_sheet_show);
  EXPECT_EQ(t.mGameState, GameState::OnGoing);
  EXPECT_EQ(h.engine.camera_object()->position, (platform::Vec3{0, 0, -10}));
  h.Frame();
  EXPECT_FALSE(h.gui.Shows("Score Sheet"));
  // score_sheet_show takes the place of the main page, so a flag left set by the back key would
  // bring the sheet up here again.
  ASSERT_TRUE(h.PressStyle("menu_style"));
  h.Frame();
  EXPECT_TRUE(h.gui.Shows("Settings")) << "the menu opens on its own main page afterwards";
}

}  // namespace
}  // namespace screens_test
