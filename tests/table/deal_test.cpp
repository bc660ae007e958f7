// The reset between deals, the shuffle and deal, side-off marks and the
// redeal check after the calls.
#include <algorithm>
#include <map>
#include <tuple>

#include "Script/table/PortraitHand.h"
#include "tests/table/TableFixture.h"

namespace {

using table_test::InChildOrder;
using table_test::Split;
using table_test::TableTest;

// The space goes in front of a code only once `out` holds something, so the result has no space at
// either end and an empty list gives "". For codes parted by single spaces this undoes Split.
std::string Joined(const CardList& cards) {
  std::string out;
  for (const auto& c : cards) out += (out.empty() ? "" : " ") + c;
  return out;
}

// Adds nothing to TableTest but the suite's name, so the table is seeded with 1. The tests either
// call GameControl's own steps (Initialize, NewDeal, SideOffCheck, Check_For_Abandoned) on hands
// they set, or press the window buttons that lead to them.
class Deal : public TableTest {};

TEST_F(Deal, NewDealGivesThirteenToEachHandInChildOrder) {
  GameControl& t = Boot();
  for (int deal = 0; deal < 20; ++deal) {
    // Initialize empties the hands and all_card_list, so it has to run before each NewDeal of the
    // loop.
    t.Initialize();
    t.NewDeal();
    std::vector<std::string> everything;
    for (CardList* hand : table_test::Hands(t)) {
      ASSERT_EQ(hand->size(), 13u) << "deal " << deal;
      // Comparing a hand with its own sorted copy checks the order without knowing which cards
      // were dealt.
      EXPECT_EQ(*hand, InChildOrder(*hand)) << "each suit ascends, suits in child order";
      everything.insert(everything.end(), hand->begin(), hand->end());
    }
    // Only the gathered cards are sorted here, so all_card_list must already stand in child order
    // by itself.
    EXPECT_EQ(InChildOrder(everything), t.all_card_list);
    EXPECT_EQ(t.all_card_list.size(), 52u);
  }
}

// Pins what one seed deals, so that an accidental change to dealing is caught.
TEST_F(Deal, SeedOneDealsTheseHands) {
  // The expected hands belong to seed 1, TableTest's default, and to a deal made straight after
  // Boot.
  GameControl& t = Boot();
  ASSERT_TRUE(h.Press("New Deal"));
  EXPECT_EQ(Joined(t.player1_cards), "S4 S11 H8 H9 H14 C4 C5 C7 C8 C10 C12 D2 D9");
  EXPECT_EQ(Joined(t.player2_cards), "S2 S9 S10 S12 S14 H2 H10 C2 C3 C11 D4 D5 D10");
  EXPECT_EQ(Joined(t.player3_cards), "S3 S6 S8 S13 H3 H4 H6 H13 C6 C13 D6 D7 D12");
  EXPECT_EQ(Joined(t.player4_cards), "S5 S7 H5 H7 H11 H12 C9 C14 D3 D8 D11 D13 D14");
}

TEST_F(Deal, EachCardReachesEachSeatAboutEquallyOften) {
  GameControl& t = Boot();
  // A card falls to a seat in 13 of 52 cases, so 4000 deals give 1000. The standard deviation is
  // sqrt(4000 × 1/4 × 3/4), about 27.4, and the 150 allowed below is more than five of those, wide
  // enough for all 208 counts of a fair deal.
  constexpr int kDeals = 4000;
  std::map<std::string, std::array<int, 4>> seats;
  for (int deal = 0; deal < kDeals; ++deal) {
    t.Initialize();
    t.NewDeal();
    for (std::size_t p = 0; p < 4; ++p)
      for (const auto& c : *table_test::Hands(t)[p]) ++seats[c][p];
  }
  // The map gains a key only when a card is dealt, so 52 keys mean that the whole deck turned up
  // and no other code did.
  ASSERT_EQ(seats.size(), 52u);
  // 1000 expected per card and seat; the spread of a fair deal is about 27.
  for (const auto& [card, counts] : seats)
    for (int n : counts) EXPECT_NEAR(n, kDeals / 4, 150) << card;
}

TEST_F(Deal, InitializeClearsTheDealAndPassesTheFirstCallOn) {
  GameControl& t = Boot();
  h.Press("New Deal");
  // The fields set from here on get values other than their reset values; otherwise a field that
  // Initialize skipped would still pass.
  t.player2_bid = 5;
  t.player3_score = 2;
  t.player1_total_score = 14;
  t.player4_finish_state = "Penalty";
  t.abandoned_text = "North has no spade";
  t.player1_card = "S2";
  t.no_of_play = 1;
  t.no_of_card_played = 4;
  t.no_of_bid = 4;
  t.first_card_type = 'S';
  t.board_info_show = true;
  t.player3_smile = 1;
  t.first_play_flag = 1;
  t.wrong_window_type = 3;
  t.my_pos = 2;
  t.player2_side_off = 1;
  t.mPlayState = PlayState::GameFinished;
  // Puts one card off the centre by hand, so the position check at the end has something that must
  // have been moved back.
  Obj("S2").position = {1, 2, 0};
  // Drops the sounds of the New Deal press, so that the list below holds Initialize's own sound
  // alone.
  h.audio.played.clear();

  t.Initialize();
  EXPECT_EQ(h.audio.played, std::vector<platform::Clip>{platform::Clip::NewGame});
  for (CardList* hand : table_test::Hands(t)) EXPECT_TRUE(hand->empty());
  EXPECT_TRUE(t.all_card_list.empty());
  EXPECT_EQ(t.mPlayState, PlayState::NewDeal);
  EXPECT_EQ(t.playSaveState, PlayState::NewDeal);
  EXPECT_EQ(t.player2_bid, 0);
  EXPECT_EQ(t.player3_score, 0);
  EXPECT_EQ(t.player1_total_score, 14) << "totals outlive the deal";
  EXPECT_EQ(t.player4_finish_state, "");
  EXPECT_EQ(t.abandoned_text, "");
  EXPECT_EQ(t.player1_card, "");
  // The six counters were set to 1, 4, 4, 1, 3 and 2, so one left unreset lifts the sum above 0.
  EXPECT_EQ(t.no_of_play + t.no_of_card_played + t.no_of_bid + t.first_play_flag + t.wrong_window_type + t.my_pos, 0);
  EXPECT_EQ(t.first_card_type, '0');
  EXPECT_FALSE(t.board_info_show);
  EXPECT_EQ(t.player3_smile, 0);
  EXPECT_EQ(t.player2_side_off, 0);
  // Boot starts with first_bidder 1. Initialize moves it one seat on, and the current caller, the
  // leader and the player to move all follow it.
  EXPECT_EQ(t.first_bidder, 2);
  EXPECT_EQ(t.current_bidder, 2);
  EXPECT_EQ(t.first_player, 2);
  EXPECT_EQ(t.current_player, 2);
  EXPECT_EQ(Obj("card_back").position, (platform::Vec3{0, 0, 0}));
  // CardObjects lists the cards in child order, so the draw order must be back to 0..51 along that
  // list.
  int b = 0;
  for (platform::GameObject* card : t.CardObjects()) {
    EXPECT_EQ(card->sorting_order, b++);
    EXPECT_EQ(card->position, (platform::Vec3{0, 0, 0}));
  }
  // The first caller is 2 by now; four more resets give 3 and 4, wrap round to 1 and come back to
  // 2.
  for (int expected : {3, 4, 1, 2}) {
    t.Initialize();
    EXPECT_EQ(t.first_bidder, expected);
  }
}

TEST_F(Deal, PortraitStacksSmallAndDealsNormalSize) {
  GameControl& t = Boot(1);
  h.Press("New Deal");
  // The person's hand grows into the bottom of the table; the others stay at the hands' size.
  const platform::Vec3 person = table::PortraitHandFan(13, t.normal_size).scale;
  // The expected size of the person's cards comes from PortraitHandFan itself, so this checks that
  // dealing uses that fan for 13 cards, not what the size is.
  for (platform::GameObject* card : t.CardObjects()) {
    const bool mine = std::find(t.player1_cards.begin(), t.player1_cards.end(), card->name) != t.player1_cards.end();
    EXPECT_EQ(card->scale, mine ? person : t.normal_size) << card->name;
  }
  t.Initialize();
  for (platform::GameObject* card : t.CardObjects()) EXPECT_EQ(card->scale, t.small_size);
}

TEST_F(Deal, SideOffMarksHandsLackingASuit) {
  GameControl& t = Boot();
  t.player1_cards = Split("S2 H3 C4 D5");
  t.player2_cards = Split("S2 H3 C4");  // no diamond
  t.player3_cards = Split("H3 C4 D5");  // no spade
  // An empty hand lacks suits too, so it counts as side off.
  t.player4_cards = {};
  EXPECT_FALSE(t.SideOffCheck(1));
  EXPECT_TRUE(t.SideOffCheck(2));
  EXPECT_TRUE(t.SideOffCheck(3));
  EXPECT_TRUE(t.SideOffCheck(4));
  // Hand 1 is the only one here with all four suits, so a false answer for 0 and 7 can come only
  // from that hand.
  EXPECT_FALSE(t.SideOffCheck(0)) << "any other number reads the person's hand";
  EXPECT_FALSE(t.SideOffCheck(7));
}

TEST_F(Deal, NewDealRaisesTheSideOffFlags) {
  GameControl& t = Boot();
  // Over enough deals some hand lacks a suit; the flags always match the hands.
  for (int deal = 0; deal < 50; ++deal) {
    t.Initialize();
    t.NewDeal();
    // Both values are compared, so a flag left at 1 by the deal before fails just as a missing one
    // does.
    const int flags[4] = {t.player1_side_off, t.player2_side_off, t.player3_side_off, t.player4_side_off};
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(flags[p - 1], t.SideOffCheck(p) ? 1 : 0);
  }
}

// Hands and calls run in seat order, player1 to player4. `thrown_in` is what Check_For_Abandoned
// must return, and the two texts are the reason as broken for each layout, both empty when the
// deal is played.
struct RedealCase {
  const char* what;
  std::array<const char*, 4> hands;
  std::array<int, 4> calls;
  bool thrown_in;
  const char* landscape;
  const char* portrait;
};

// Hands of 13 that hold every suit unless the case says otherwise.
constexpr const char* kPlain = "S2 S3 H2 H3 H4 C2 C3 C4 D2 D3 D4 D5 D6";
constexpr const char* kPlain2 = "S4 S5 H5 H6 H7 C5 C6 C7 D7 D8 D9 D10 D11";
constexpr const char* kPlain3 = "S6 S7 H8 H9 H10 C8 C9 C10 D12 D13 D14 C11 C12";
// Completes the deck with the three hands above. It has no diamond and three aces, and neither
// throws a deal in, as the row with exactly the minimum shows.
constexpr const char* kRest = "S8 S9 S10 S11 S12 S13 S14 H11 H12 H13 H14 C13 C14";
constexpr const char* kNoSpade = "H2 H3 H4 H5 C2 C3 C4 C5 D2 D3 D4 D5 D6";
// Holds every suit, so that nothing but the aces can throw it in.
constexpr const char* kAces = "S14 H14 C14 D14 S2 S3 H2 H3 C2 C3 D2 D3 D4";

// The rows also fix the order of the reasons: the total first, then a missing spade, then four
// aces. With calls of 2+2+2+2=8 the total is named although player1 has no spade, and player3's
// missing spade is named although player1 holds four aces. Calls of 2+2+3+3=10 are enough to play.
const RedealCase kRedeals[] = {
    {"low total", {kPlain, kPlain2, kPlain3, kRest}, {2, 2, 2, 3}, true,
     "Total Call: 2+2+2+3=9\nThe total call is less than 10", "Total Call:\n2+2+2+3=9\nThe total call is less\nthan 10"},
    {"exactly the minimum is played", {kPlain, kPlain2, kPlain3, kRest}, {2, 2, 3, 3}, false, "", ""},
    {"low total before a hand without spades", {kNoSpade, kPlain2, kPlain3, kRest}, {2, 2, 2, 2}, true,
     "Total Call: 2+2+2+2=8\nThe total call is less than 10", "Total Call:\n2+2+2+2=8\nThe total call is less\nthan 10"},
    {"no spade, the first seat named", {kPlain, kNoSpade, kPlain3, kNoSpade}, {3, 3, 3, 3}, true,
     "North has no spade", "North\nhas no spade"},
    {"no spade before four aces", {kAces, kPlain2, kNoSpade, kRest}, {3, 3, 3, 3}, true, "West has no spade",
     "West\nhas no spade"},
    {"four aces", {kPlain, kPlain2, kAces, kRest}, {3, 3, 3, 3}, true, "West has all four aces", "West\nhas all four aces"},
    {"the person without spades", {kNoSpade, kPlain2, kPlain3, kRest}, {3, 3, 3, 3}, true,
     "East has no spade", "East\nhas no spade"},
};

TEST_F(Deal, RedealCheckInBothLayouts) {
  GameControl& t = Boot();
  for (const RedealCase& c : kRedeals) {
    for (int layout : {0, 1}) {
      // Only the wording of the reason depends on the layout here, so the field is switched on the
      // running table without a new boot.
      t.orientation_value = layout;
      for (std::size_t p = 0; p < 4; ++p) *table_test::Hands(t)[p] = InChildOrder(Split(c.hands[p]));
      std::tie(t.player1_bid, t.player2_bid, t.player3_bid, t.player4_bid) =
          std::tie(c.calls[0], c.calls[1], c.calls[2], c.calls[3]);
      // Without this a played row would find the reason of the row before it, and a thrown-in row
      // could pass on an old text.
      t.abandoned_text.clear();
      EXPECT_EQ(t.Check_For_Abandoned(), c.thrown_in) << c.what;
      EXPECT_EQ(t.abandoned_text, layout == 0 ? c.landscape : c.portrait) << c.what;
    }
  }
}

TEST_F(Deal, RedealCheckCountsThePersonsHandEvenWhenThrownIn) {
  struct Case {
    const char* hand;
    std::vector<int> counted;
  };
  // Ten spades count T_DICTATOR and a missing diamond counts S_KING, so the hand of thirteen
  // spades counts both. The hand without spades counts N_LOVER alone, not S_KING as well.
  const Case cases[] = {
      {kNoSpade, {GameControl::N_LOVER}},
      {"S2 S3 S4 S5 S6 S7 S8 S9 S10 S11 H2 C2 D2", {GameControl::T_DICTATOR}},
      {kAces, {GameControl::A_LOVER}},
      {"S2 S3 S4 H2 H3 H4 H5 H6 C2 C3 C4 C5 C6", {GameControl::S_KING}},  // no diamond
      {"S2 S3 S4 S5 S6 S7 S8 S9 S10 S11 S12 S13 S14", {GameControl::T_DICTATOR, GameControl::S_KING}},
      {kPlain, {}},
  };
  for (const Case& c : cases) {
    // A new table for each row, but h.prefs keeps the counts written by earlier rows, which is why
    // the check is against `before` and not against fixed numbers.
    GameControl& t = BootFresh();
    t.player1_cards = InChildOrder(Split(c.hand));
    t.player2_cards = Split(kPlain2);
    t.player3_cards = Split(kPlain3);
    t.player4_cards = Split(kRest);
    t.player1_bid = t.player2_bid = t.player3_bid = t.player4_bid = 2;  // thrown in for the low total
    const std::vector<int> before = t.award_count;
    EXPECT_TRUE(t.Check_For_Abandoned());
    // Goes over every index, so a count that rises without being listed fails too.
    for (int i = 0; i < GameControl::kAchievements; ++i) {
      const bool counted = std::find(c.counted.begin(), c.counted.end(), i) != c.counted.end();
      const auto at = static_cast<std::size_t>(i);
      EXPECT_EQ(t.award_count[at], before[at] + (counted ? 1 : 0)) << c.hand << " index " << i;
      if (counted) {
        EXPECT_EQ(h.prefs.GetInt("AWARD_COUNT_" + std::to_string(i)), t.award_count[at]);
      }
    }
  }
}

TEST_F(Deal, AnUnlockedAchievementIsNotCountedAgain) {
  // Set before Boot, since the table takes its award counts from the store as it starts. The hand
  // below would otherwise raise this count to 11.
  h.prefs.SetInt("AWARD_FLAG_10", 1);
  h.prefs.SetInt("AWARD_COUNT_10", 10);
  GameControl& t = Boot();
  t.player1_cards = InChildOrder(Split(kNoSpade));
  t.Check_For_Abandoned();
  EXPECT_EQ(t.award_count[GameControl::N_LOVER], 10);
}

TEST_F(Deal, AThrownInDealIsRedealtWithTheNextFirstCallerAndTheTotalsKept) {
  GameControl& t = Boot();
  t.player3_total_score = 7;
  t.mPlayState = PlayState::Abandoned;
  t.abandoned_text = "Total Call: 2+2+2+3=9\nThe total call is less than 10";
  h.Frame();
  ASSERT_TRUE(h.Press("Start Again"));
  EXPECT_EQ(t.mPlayState, PlayState::NewDeal);
  EXPECT_EQ(t.first_bidder, 2);
  EXPECT_EQ(t.player3_total_score, 7);
  // 0 is PlayState::NewDeal: the button has also saved the table, with the next first caller in
  // it.
  EXPECT_EQ(h.prefs.GetInt("CUR_PLAYSTATE"), 0);
  EXPECT_EQ(h.prefs.GetInt("FIRST_BIDDER"), 2);
}

}  // namespace
