// Calling: the computers' evaluation of a hand, the person's call window, and
// the order and pacing of the four calls.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "Script/GameControl.h"
#include "tests/players/players_fixture.h"

using players_test::Cards;
using players_test::Table;

namespace {

// Gives a reference, so callers could also write through it. A seat outside 1 to 4 isn't refused:
// it falls to the default and reads seat 4's call.
int& Bid(GameControl& g, int seat) {
  switch (seat) {
    case 1: return g.player1_bid;
    case 2: return g.player2_bid;
    case 3: return g.player3_bid;
    default: return g.player4_bid;
  }
}

// One worked deal. The test gives the hand to the seat being asked and the three others to the
// seats left over; an empty string leaves a seat without cards, for hands whose result doesn't
// hang on what the others hold.
struct BidCase {
  const char* name;
  const char* hand;
  std::array<const char*, 3> others;  // the other three seats in rising order
  int call;
};

// Worked hands, each checked for the computer in every seat.
const BidCase kBidCases[] = {
    {"no spades: side kings and aces only, voids add nothing",
     "H14 H13 H9 H8 H7 H6 H5 D14 D13 D9 D8 D7 D6", {"", "", ""}, 4},
    {"no spades and no honours: the lowest call", "H2 H3 H4 H5 C2 C3 C4 C5 D2 D3 D4 D5 D6", {"", "", ""}, 2},
    {"a single S13 is counted and taken off again", "S13 H14 H5 H4 H3 H2 D14 D13 D8 D7 D6 D5 D4", {"", "", ""}, 3},
    {"a single S14 stands", "S14 H14 H5 H4 H3 H2 D14 D13 D8 D7 D6 D5 D4", {"", "", ""}, 4},
    {"A K Q J 10 with a club void: the void adds nothing", "S10 S11 S12 S13 S14 H14 H5 H4 H3 D13 D7 D6 D5",
     {"", "", ""}, 7},
    {"9 8 7 6, a diamond void and a singleton club", "S6 S7 S8 S9 C5 H14 H13 H9 H8 H7 H6 H5 H4", {"", "", ""}, 5},
    {"a singleton adds nothing once T is L-1", "S6 S7 S8 S13 C5 H14 H13 H9 H8 H7 H6 H5 H4", {"", "", ""}, 5},
    {"two voids stop at the spade length", "S2 S3 H2 H3 H4 H5 H6 H7 H8 H9 H10 H13 H14", {"", "", ""}, 4},
    {"a singleton beside two small spades", "S2 S3 C5 H14 H13 H9 H8 H7 H6 D14 D13 D9 D8", {"", "", ""}, 5},
    {"S12 with two other spades", "S12 S5 S4 H14 H9 H8 H7 C9 C8 C7 D14 D8 D7", {"", "", ""}, 3},
    {"S12 with four spades adds to the length", "S12 S5 S4 S3 H14 H9 H8 C14 C8 C7 D14 D8 D7", {"", "", ""}, 5},
    {"queen of three hearts, everyone else holding three",
     "S2 S3 S4 H3 H7 H12 C2 C3 C13 C14 D2 D3 D4", {"H2 H4 H5", "H6 H8 H9", "H10 H11 H13"}, 3},
    {"queen of three hearts, one other holding two",
     "S2 S3 S4 H3 H7 H12 C2 C3 C13 C14 D2 D3 D4", {"H2 H4 H5", "H6 H8 H9", "H10 H11"}, 2},
    {"queen under the ace, everyone else holding two",
     "S2 S3 S4 H12 H14 C2 C3 C13 C14 D2 D3 D4 D5", {"H2 H3", "H4 H5", "H6 H7"}, 4},
    {"queen under the ace, one other holding one",
     "S2 S3 S4 H12 H14 C2 C3 C13 C14 D2 D3 D4 D5", {"H2 H3", "H4 H5", "H6"}, 3},
    {"queen of three under the ace: the second way when the first fails",
     "S2 S3 S4 H3 H12 H14 C2 C3 C13 C14 D2 D3 D4", {"H2 H4", "H5 H6 H7", "H8 H9 H10"}, 4},
    {"queen with ace and king: never by the second way",
     "S2 S3 S4 H5 H12 H13 H14 C2 C13 C14 D2 D3 D4", {"H2 H3", "H4 H6", "H7 H8"}, 4},
    {"two spades never count a queen of three",
     "S2 S3 H3 H7 H12 C2 C13 C14 D2 D3 D5 D13 D14", {"H2 H4 H5", "H6 H8 H9", "H10 H11 H13"}, 4},
    {"two spades never count a queen under the ace",
     "S2 S3 H12 H14 C2 C13 C14 D2 D3 D5 D6 D13 D14", {"H2 H3", "H4 H5", "H6 H7"}, 5},
    {"no queen once the trump tricks reach the spade length",
     "S12 S13 S14 H3 H7 H12 C2 C3 C4 C5 D2 D3 D4", {"H2 H4 H5", "H6 H8 H9", "H10 H11 H13"}, 3},
    {"a single side king does not count", "S2 S3 S4 S5 S6 D13 H2 H3 H4 C2 C3 C4 C5", {"", "", ""}, 3},
    {"a single side ace counts", "S2 S3 S4 S5 S6 D14 H2 H3 H4 C2 C3 C4 C5", {"", "", ""}, 4},
};

// Deals the same hand to seats 2, 3 and 4 in turn, each time on a new Table, so that neither the
// seat nor an earlier call can sway the result.
TEST(BidByCard, WorkedHandsInEverySeat) {
  for (const BidCase& c : kBidCases) {
    for (int seat = 2; seat <= 4; ++seat) {
      SCOPED_TRACE(std::string(c.name) + ", seat " + std::to_string(seat));
      Table t;
      // Five entries so that a seat's number is its index; entry 0 stays unused.
      std::array<std::string, 5> hands;
      hands[seat] = c.hand;
      // k moves on only when a hand is given out. With seat 3 asked, others[0] goes to seat 1,
      // others[1] to seat 2 and others[2] to seat 4.
      for (int s = 1, k = 0; s <= 4; ++s)
        if (s != seat) hands[s] = c.others[k++];
      t.Deal(hands[1], hands[2], hands[3], hands[4]);
      t.g.BidByCard(seat);
      // The other three calls must still be 0: evaluating one seat may not write another seat's
      // call.
      for (int s = 1; s <= 4; ++s) EXPECT_EQ(Bid(t.g, s), s == seat ? c.call : 0) << "the call of seat " << s;
    }
  }
}

// The second evaluation starts with player2_bid already set. It must replace that value, not add
// to it or take it into account.
TEST(BidByCard, SameHandsSameCall) {
  Table t;
  t.Deal("H2 H3", "S2 S3 S4 H12 H14 C2 C3 C13 C14 D2 D3 D4 D5", "H4 H5", "H6 H7");
  t.g.BidByCard(2);
  const int first = t.g.player2_bid;
  t.g.BidByCard(2);
  EXPECT_EQ(t.g.player2_bid, first);
}

// The function answers whether each of the three seats other than the one asked holds at least
// check_count cards of the suit. The uneven heart counts show which seat is left out: seat 2, the
// shortest, fails a minimum of 3 for seats 3 and 4 but not for itself.
TEST(BidQueenConsider, CountsTheThreeOtherHands) {
  Table t;
  // Hearts held: seat 1 three, seat 2 two, seat 3 three, seat 4 four.
  t.Deal("H2 H3 H4 S2", "H5 H6 S3", "H7 H8 H9", "H10 H11 H12 H13");
  struct Case {
    int seat;
    int check_count;
    bool expected;
  };
  // The last row asks for 4: seat 4 holds four hearts, but seats 1 and 3 hold three, so one long
  // hand isn't enough.
  const Case cases[] = {
      {2, 3, true},   // 1, 3, 4 hold 3, 3, 4
      {3, 3, false},  // seat 2 holds only 2
      {4, 3, false},
      {3, 2, true},
      {4, 2, true},
      {2, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("seat " + std::to_string(c.seat) + ", at least " + std::to_string(c.check_count));
    EXPECT_EQ(t.g.BidQueenConsider(c.seat, GameControl::HEART, c.check_count), c.expected);
  }
  EXPECT_FALSE(t.g.BidQueenConsider(2, GameControl::CLUB, 2)) << "nobody holds a club";
}

// --- the call window ---

void DrawCallWindow(Table& t) {
  // The window has to be drawn between BeginPass and EndPass; the layout tests then look up the
  // elements which that pass left in the headless gui.
  t.h.gui.BeginPass(t.g.SW, t.g.SH);
  t.g.BidWindow();
  t.h.gui.EndPass();
}

// ASSERT_NE needs a function that returns void, and on failure it leaves this helper alone; the
// calling test runs on. The small tolerance allows for float rounding in sizes such as 67.2.
void ExpectRect(const headless::Element* e, platform::Rect r) {
  ASSERT_NE(e, nullptr);
  EXPECT_NEAR(e->rect.x, r.x, 0.01);
  EXPECT_NEAR(e->rect.y, r.y, 0.01);
  EXPECT_NEAR(e->rect.w, r.w, 0.01);
  EXPECT_NEAR(e->rect.h, r.h, 0.01);
}

// The expected box starts at 0.3 of the screen's width and height and takes 0.4 of each: 384 and
// 192, then 512 by 256. It's split into four rows of 64, the heading having the first, and four
// columns of 128. The font size of 32 is half a row.
TEST(BidWindow, LandscapeLayout) {
  Table t;
  t.g.SW = 1280;
  t.g.SH = 640;
  // The names serve as marks: FindStyle finds the box by its name, and the loop below checks that
  // each button was drawn with btn_style.
  t.g.box_style.name = "box";
  t.g.btn_style.name = "btn";
  DrawCallWindow(t);
  const auto& gui = t.h.gui;
  ExpectRect(gui.FindStyle("box"), {384, 192, 512, 256});
  ExpectRect(gui.Find("Call"), {384, 192, 512, 64});
  EXPECT_EQ(gui.Find("Call")->kind, headless::ElementKind::Label);
  EXPECT_EQ(gui.Find("Call")->font_size, 32);
  // Three rows of four: 2-5, 6-9, 10-13.
  for (int n = 2; n <= 13; ++n) {
    SCOPED_TRACE(n);
    const headless::Element* b = gui.FindButton(std::to_string(n));
    // For 7, n - 2 is 5: column 5 % 4 = 1 gives x = 512, and row 1 + 5 / 4 = 2 gives y = 320. The
    // division is between integers, so it drops the remainder before the float product.
    ExpectRect(b, {384.0f + (n - 2) % 4 * 128.0f, 192.0f + (1 + (n - 2) / 4) * 64.0f, 128, 64});
    EXPECT_EQ(b->style, "btn");
    EXPECT_EQ(b->font_size, 32);
  }
  EXPECT_EQ(gui.FindButton("0"), nullptr);
  EXPECT_EQ(gui.FindButton("1"), nullptr);
  EXPECT_EQ(gui.FindButton("14"), nullptr);
}

// Here the box starts at 0.22 of the width and takes 0.56 of it, 105.6 and 268.8, while the height
// keeps the shares 0.3 and 0.4. A row is 96 high, so the font grows to 48. Button 13 is in the
// last column of the fourth row: y = 288 + 3 * 96 = 576.
TEST(BidWindow, PortraitLayout) {
  Table t;
  t.g.orientation_value = 1;
  t.g.SW = 480;
  t.g.SH = 960;
  t.g.box_style.name = "box";
  DrawCallWindow(t);
  const auto& gui = t.h.gui;
  ExpectRect(gui.FindStyle("box"), {105.6f, 288, 268.8f, 384});
  ExpectRect(gui.Find("Call"), {105.6f, 288, 268.8f, 96});
  ExpectRect(gui.FindButton("2"), {105.6f, 384, 67.2f, 96});
  ExpectRect(gui.FindButton("13"), {105.6f + 3 * 67.2f, 576, 67.2f, 96});
  EXPECT_EQ(gui.FindButton("13")->font_size, 48);
}

// A press is made between two passes and answered in the next: BidWindow returns the number and
// also stores it in player1_bid. A return of 0 can stand for no call because the buttons begin at
// 2.
TEST(BidWindow, AButtonSetsThePersonsCall) {
  Table t;
  t.g.SW = 1280;
  t.g.SH = 640;
  DrawCallWindow(t);
  EXPECT_EQ(t.g.BidWindow(), 0) << "no call before a press";
  t.h.gui.Press("11");
  t.h.gui.BeginPass(t.g.SW, t.g.SH);
  EXPECT_EQ(t.g.BidWindow(), 11);
  t.h.gui.EndPass();
  EXPECT_EQ(t.g.player1_bid, 11);
}

// --- the calling turn ---

// Runs the calling in every GUI pass as the table's calling window does.
class CallingDriver : public platform::Behaviour {
 public:
  explicit CallingDriver(GameControl& g) : g_(g) {}
  // The check on the phase stops the turns as soon as the fourth call has moved the game out of
  // BidOn.
  void OnGUI() override {
    if (g_.mPlayState == PlayState::BidOn) g_.CallingTurn();
  }

 private:
  GameControl& g_;
};

// A whole engine around one GameControl, with a fixed deal, so that the calls come about through
// frames and the timer, not through direct calls to BidByCard.
struct CallingTable {
  CallingTable() {
    // Boot belongs in the constructor's body, not in a member initializer: the scene function
    // hands the driver a reference to g, the last member to be built.
    engine.Boot(0);
    g.award_flag.assign(GameControl::kAchievements, 0);
    g.award_count.assign(GameControl::kAchievements, 0);
    g.SW = 1280;
    g.SH = 640;
    // No total of four calls can fall short of a minimum of 0.
    g.minimum_total_score = 0;
    // A deal in which every hand holds spades and one ace, so it is never thrown in.
    std::array<CardList*, 4> hands{&g.player1_cards, &g.player2_cards, &g.player3_cards, &g.player4_cards};
    // j runs on across the suits. The 13 spades give seat 1 four and the others three; each suit
    // then starts one seat further on, so the aces, at j = 12, 25, 38 and 51, fall to seats 1, 2,
    // 3 and 4.
    int j = 0;
    for (char suit : {'S', 'H', 'C', 'D'})
      for (int rank = 2; rank <= 14; ++rank, ++j) {
        const std::string code = suit + std::to_string(rank);
        hands[j % 4]->push_back(code);
        g.all_card_list.push_back(code);
      }
  }
  // The timer isn't set here, so the first countdown runs from GameControl's own starting value,
  // which the tests take to be 2 s.
  void StartCalling(int first) {
    g.first_bidder = g.current_bidder = first;
    g.mPlayState = PlayState::BidOn;
  }
  void Pass(float elapsed) {
    platform::FrameInput in;
    in.elapsed = elapsed;
    in.screen_width = g.SW;
    in.screen_height = g.SH;
    engine.Frame(in);
  }

  // The order of these members matters: each is built from those above it, and g, which refers to
  // platform, is destroyed first.
  headless::Harness h;
  platform::Engine engine{h.gui, [this](platform::Engine&, platform::GameObject& root, int) {
                            root.AddChild("calling").AddComponent<CallingDriver>(g);
                          }};
  platform::Platform platform{engine, h.gui, h.prefs, h.audio, h.system, h.services, h.ads};
  GameControl g{platform};
};

struct Pacing {
  int first;
  std::map<int, int> call_pass;  // seat -> the pass in which its call is made
  int window_pass;               // the first pass that shows the call window
};

// At 0.25 s a pass, the 2 s countdown takes eight passes. Three computer calls take 24 and the
// person two, one to show the window and one to press, so the phase ends at pass 26 whoever
// begins. With seat 3 first: 8, 16, window at 17, call at 18, then 26.
TEST(CallingTurn, OrderAndPacingFromEveryFirstCaller) {
  // Passes of 0.25 s: a computer calls in the eighth pass after the previous call.
  // The person presses a call in the pass after the window first appears.
  const Pacing cases[] = {
      {1, {{1, 2}, {2, 10}, {3, 18}, {4, 26}}, 1},
      {2, {{2, 8}, {3, 16}, {4, 24}, {1, 26}}, 25},
      {3, {{3, 8}, {4, 16}, {1, 18}, {2, 26}}, 17},
      {4, {{4, 8}, {1, 10}, {2, 18}, {3, 26}}, 9},
  };
  for (const Pacing& c : cases) {
    SCOPED_TRACE("first caller " + std::to_string(c.first));
    CallingTable t;
    t.StartCalling(c.first);
    std::map<int, int> seen;
    int window = 0;
    int pass = 0;
    // The limit of 100 passes ends the loop if the phase never does; the checks after it then fail
    // instead of the test hanging.
    while (t.g.mPlayState == PlayState::BidOn && pass < 100) {
      if (window && !seen.count(1)) t.h.gui.Press("6");
      // Read before the pass, because a call made during the pass moves current_bidder on to the
      // next seat.
      const bool persons_turn = t.g.current_bidder == 1;
      t.Pass(0.25f);
      ++pass;
      const bool shown = t.h.gui.Find("Call") != nullptr;
      EXPECT_EQ(shown, persons_turn) << "the window is drawn only on the person's turn, pass " << pass;
      if (shown && !window) window = pass;
      for (int seat = 1; seat <= 4; ++seat)
        if (Bid(t.g, seat) != 0 && !seen.count(seat)) {
          seen[seat] = pass;
          // Holds only if the counter goes up in the same pass as the call, and by one for each
          // seat.
          EXPECT_EQ(t.g.no_of_bid, static_cast<int>(seen.size()));
        }
    }
    EXPECT_EQ(seen, c.call_pass);
    EXPECT_EQ(window, c.window_pass);
    // The phase ends in the very pass of the fourth call.
    EXPECT_EQ(pass, 26);
    EXPECT_EQ(t.g.mPlayState, PlayState::InfoWindow);
    EXPECT_EQ(t.g.player1_bid, 6);
    EXPECT_EQ(t.g.no_of_bid, 4);
    // Four steps round the table bring the turn back to the first caller.
    EXPECT_EQ(t.g.current_bidder, c.first);
    EXPECT_FLOAT_EQ(t.g.bid_timer, 2.0f);
  }
}

// The ten passes add up to 5 s, well beyond the countdown, and still nothing happens while seat 1
// is to call. Then the timer goes 2.0, 1.5, 0.5 and past zero; it restarts at the full 2.0,
// without carrying over the 0.25 s that ran too far.
TEST(CallingTurn, CountdownRunsOnlyOnComputerTurns) {
  CallingTable t;
  t.StartCalling(1);
  for (int i = 0; i < 10; ++i) t.Pass(0.5f);
  EXPECT_FLOAT_EQ(t.g.bid_timer, 2.0f) << "waiting for the person does not count down";
  EXPECT_EQ(t.g.no_of_bid, 0);
  t.h.gui.Press("4");
  t.Pass(0.5f);
  EXPECT_EQ(t.g.current_bidder, 2);
  t.Pass(0.5f);
  EXPECT_FLOAT_EQ(t.g.bid_timer, 1.5f);
  t.Pass(1.0f);
  t.Pass(0.75f);  // 2 s and more have run out: the call is made and the countdown starts again
  EXPECT_NE(t.g.player2_bid, 0);
  EXPECT_FLOAT_EQ(t.g.bid_timer, 2.0f);
  EXPECT_EQ(t.g.current_bidder, 3);
}

// 24 passes are three countdowns of eight, so seats 2, 3 and 4 have called and the person is next.
// The second table has the same fixed deal, which lets a direct evaluation be compared with the
// calls made in turn.
TEST(CallingTurn, ComputerCallsAreTheirEvaluation) {
  CallingTable t;
  t.StartCalling(2);
  for (int i = 0; i < 24; ++i) t.Pass(0.25f);
  ASSERT_EQ(t.g.current_bidder, 1);
  CallingTable fresh;
  for (int seat = 2; seat <= 4; ++seat) {
    fresh.g.BidByCard(seat);
    EXPECT_EQ(Bid(t.g, seat), Bid(fresh.g, seat)) << "seat " << seat;
  }
}

// The rows stand on both sides of the limits: 6 leaves N_GAIN alone and 7 raises it, 2 raises
// S_STEADY and 3 doesn't. The new counts must also be in the preferences right after the call,
// under keys ending in 2 and 3.
TEST(CallingTurn, ThePersonsCallCountsForAchievements) {
  struct Case {
    int call;
    int n_gain, s_steady;  // expected counters after the call
  };
  const Case cases[] = {{7, 1, 0}, {13, 1, 0}, {2, 0, 1}, {3, 0, 0}, {6, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("call " + std::to_string(c.call));
    CallingTable t;
    t.StartCalling(1);
    // The first pass puts the window up; the press is then answered in the second.
    t.Pass(0.25f);
    t.h.gui.Press(std::to_string(c.call));
    t.Pass(0.25f);
    EXPECT_EQ(t.g.player1_bid, c.call);
    EXPECT_EQ(t.g.award_count[GameControl::N_GAIN], c.n_gain);
    EXPECT_EQ(t.g.award_count[GameControl::S_STEADY], c.s_steady);
    EXPECT_EQ(t.h.prefs.GetInt("AWARD_COUNT_2", 0), c.n_gain);
    EXPECT_EQ(t.h.prefs.GetInt("AWARD_COUNT_3", 0), c.s_steady);
  }
}

// A call of 9 would otherwise raise N_GAIN, since 7 already does; with the flag at 1 the count has
// to stay at 10.
TEST(CallingTurn, NoCountOnceTheAchievementIsUnlocked) {
  CallingTable t;
  t.g.award_flag[GameControl::N_GAIN] = 1;
  t.g.award_count[GameControl::N_GAIN] = 10;
  t.StartCalling(1);
  t.Pass(0.25f);
  t.h.gui.Press("9");
  t.Pass(0.25f);
  EXPECT_EQ(t.g.player1_bid, 9);
  EXPECT_EQ(t.g.award_count[GameControl::N_GAIN], 10);
}

}  // namespace
