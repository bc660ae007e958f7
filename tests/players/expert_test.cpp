// The Expert players: what they may see, that they keep to the rules, that
// the same view gives the same answer, a few choices any good player makes,
// and their worker thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <string>
#include <vector>

#include "Script/players/Expert.h"
#include "Script/players/ExpertWorker.h"
#include "Script/players/Seats.h"
#include "platform/system.h"
#include "tools/random_deal.h"
#include "tests/players/players_fixture.h"

using players_test::Cards;

namespace {

constexpr players::ExpertBudget kQuick{.card_deals = 24, .call_deals = 24};

// A deal in trick play from four hands, each called 4, nothing taken yet.
DealState Deal(const char* p1, const char* p2, const char* p3, const char* p4) {
  DealState d;
  const std::array<const char*, 4> hands = {p1, p2, p3, p4};
  for (int seat = 1; seat <= 4; ++seat) {
    players::HandOf(d, seat) = Cards(hands[static_cast<std::size_t>(seat - 1)]);
    players::BidOf(d, seat) = 4;
  }
  for (char suit : {'S', 'H', 'C', 'D'})
    for (int seat = 1; seat <= 4; ++seat)
      for (const std::string& card : players::HandOf(d, seat))
        if (card[0] == suit) d.all_card_list.push_back(card);
  std::stable_sort(d.all_card_list.begin(), d.all_card_list.end(), [](const std::string& a, const std::string& b) {
    const auto order = [](char s) { return std::string("SHCD").find(s); };
    return order(a[0]) != order(b[0]) ? order(a[0]) < order(b[0]) : DealState::RankOf(a) < DealState::RankOf(b);
  });
  return d;
}

players::ExpertAnswer Ask(const DealState& d, int seat, bool call, const players::ExpertBudget& budget = kQuick) {
  const std::atomic<bool> never{false};
  return players::Think(players::AskExpert(d, seat, call, budget), never);
}

TEST(ExpertQuestion, HoldsOnlyWhatTheSeatCanSee) {
  DealState d = Deal("S2 S3 H4", "S4 H5 H6", "S5 C7 C8", "S6 D9 D10");
  d.player4_card = "D11";
  const players::ExpertQuestion q = players::AskExpert(d, 3, false, kQuick);
  EXPECT_EQ(q.deal.player3_cards, Cards("S5 C7 C8"));
  for (int seat : {1, 2, 4}) EXPECT_TRUE(players::HandOf(q.deal, seat).empty()) << "seat " << seat;
  EXPECT_EQ(q.hand_sizes, (std::array<int, 4>{3, 3, 3, 3}));
  EXPECT_EQ(q.deal.all_card_list, d.all_card_list);  // which cards are still out is no secret
  EXPECT_EQ(q.deal.player4_card, "D11");
}

// Two deals that look the same from the seat (its hand, the table, the calls)
// but hide the other cards differently get the same call and the same card.
TEST(Expert, TheSameViewGetsTheSameAnswerWhateverTheHiddenHands) {
  const DealState a = Deal("S2 S9 H2 H9 C2 C9 D2 D9 S14 H14 C14 D14 S13",
                           "S3 S10 H3 H10 C3 C10 D3 D10 S12 H13 C13 D13 H12",
                           "S4 S11 H4 H11 C4 C11 D4 D11 S5 S6 C12 D12 H8",
                           "S7 S8 H5 H6 H7 C5 C6 C7 C8 D5 D6 D7 D8");
  DealState b = a;
  // Seats 3 and 4 hold each other's cards: seat 1 cannot tell.
  std::swap(b.player3_cards, b.player4_cards);
  for (int seat = 2; seat <= 4; ++seat) players::BidOf(b, seat) = players::BidOf(a, seat);
  for (bool call : {true, false}) {
    SCOPED_TRACE(call ? "call" : "card");
    DealState ax = a, bx = b;
    if (call) ax.player1_bid = bx.player1_bid = 0;
    const players::ExpertAnswer first = Ask(ax, 1, call);
    const players::ExpertAnswer second = Ask(bx, 1, call);
    EXPECT_EQ(first.card, second.card);
    EXPECT_EQ(first.call, second.call);
    const players::ExpertAnswer again = Ask(ax, 1, call);
    EXPECT_EQ(again.card, first.card);
    EXPECT_EQ(again.call, first.call);
  }
}

// At many points of many deals, under every set of rule options, the card
// an Expert answers is in its hand and one the rules accept from that seat.
TEST(Expert, PlaysOnlyCardsTheRulesAccept) {
  const struct {
    int trump, over_trump;
  } options[] = {{0, 0}, {0, 1}, {1, 1}};
  platform::Random random(99);
  for (const auto& o : options) {
    SCOPED_TRACE("must trump " + std::to_string(o.trump) + ", over-trump " + std::to_string(o.over_trump));
    for (int n = 0; n < 30; ++n) {
      DealState d = headless::RandomDeal(random);
      d.trump_system = o.trump;
      d.over_trump_system = o.over_trump;
      for (int seat = 1; seat <= 4; ++seat) players::BidOf(d, seat) = d.CallByCard(seat);
      const int stop_at = random.Range(0, 52);
      for (int played = 0; played < 52; ++played) {
        const int seat = d.current_player;
        std::string card = d.ChooseClassicCard(seat);
        if (played == stop_at || played % 7 == 0) {
          card = Ask(d, seat, false, {.card_deals = 3, .call_deals = 0}).card;
          ASSERT_TRUE(players::Holds(players::HandOf(d, seat), card)) << card;
          ASSERT_EQ(d.JudgeCard(seat, card), Refusal::None) << card << " from seat " << seat;
        }
        d.RecordCard(seat, card);
        if (d.no_of_play == 4) {
          d.DecideTrick();
          d.ClearTrick();
        }
      }
    }
  }
}

// The fourth hand of the twelfth trick, holding the ace and the two of the
// suit led: the ace takes a trick, the two gives it to the third hand, and
// its last card takes nothing either way.
TEST(Expert, TakesATrickItNeedsAndDucksOneThatWouldBePunished) {
  const struct {
    const char* name;
    int tricks;  // seat 4's, its call being 3
    const char* expected;
  } cases[] = {{"one short of the call", 2, "H14"}, {"one over the call already", 4, "H2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DealState d = Deal("D3", "D4", "D5", "H2 H14");
    d.player1_card = "H5";
    d.player2_card = "H7";
    d.player3_card = "H9";
    d.no_of_play = 3;
    d.first_card_type = 'H';
    d.first_player = d.trick_leader = 1;
    d.current_player = 4;
    d.first_play_flag = 1;
    d.no_of_card_played = 11;
    d.player4_bid = 3;
    d.player4_score = c.tricks;
    d.player3_bid = 2;  // taking the trick or not, seat 3 is punished
    d.player3_score = 5;
    d.player1_score = 11 - c.tricks - 5;
    EXPECT_EQ(Ask(d, 4, false).card, c.expected);
  }
}

TEST(Expert, CallsHighOnAStrongHandAndTheLowestOnAWeakOne) {
  const struct {
    const char* name;
    const char* hand;
    int at_least, at_most;
  } cases[] = {
      {"eight top spades and two side aces", "S7 S8 S9 S10 S11 S12 S13 S14 H14 C14 D13 H2 C2", 9, 13},
      {"nothing above a six", "S2 H2 H3 H4 H5 H6 C3 C4 C5 C6 D3 D4 D5", 2, 2},
  };
  platform::Random random(5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The other hands share the rest of the deck; seat 1 never sees how.
    DealState d = headless::RandomDeal(random);
    const CardList mine = Cards(c.hand);
    CardList rest;
    for (const std::string& card : d.all_card_list)
      if (!players::Holds(mine, card)) rest.push_back(card);
    d.player1_cards = mine;
    for (int seat = 2; seat <= 4; ++seat) {
      CardList& hand = players::HandOf(d, seat);
      hand.clear();
      for (std::size_t i = static_cast<std::size_t>(seat - 2); i < rest.size(); i += 3) hand.push_back(rest[i]);
    }
    const int call = Ask(d, 1, true, {.card_deals = 0, .call_deals = 60}).call;
    EXPECT_GE(call, c.at_least);
    EXPECT_LE(call, c.at_most);
  }
}

TEST(ExpertWorker, AnswersOnceAndCanBeDroppedWhileThinking) {
  const DealState d = Deal("S2 S9 H2 H9 C2 C9 D2 D9 S14 H14 C14 D14 S13",
                           "S3 S10 H3 H10 C3 C10 D3 D10 S12 H13 C13 D13 H12",
                           "S4 S11 H4 H11 C4 C11 D4 D11 S5 S6 C12 D12 H8",
                           "S7 S8 H5 H6 H7 C5 C6 C7 C8 D5 D6 D7 D8");
  players::ExpertWorker worker;
  EXPECT_FALSE(worker.Busy());
  EXPECT_FALSE(worker.Take().has_value());

  worker.Start(players::AskExpert(d, 1, false, kQuick));
  EXPECT_TRUE(worker.Busy());
  const std::optional<players::ExpertAnswer> answer = worker.Wait();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->card, Ask(d, 1, false).card);  // the same as thought on this thread
  EXPECT_FALSE(worker.Busy());
  EXPECT_FALSE(worker.Take().has_value());  // taken once

  // A budget that would take hours: dropping it stops it at once.
  worker.Start(players::AskExpert(d, 1, false, {.card_deals = 100000000, .call_deals = 0}));
  EXPECT_FALSE(worker.Take().has_value());
  worker.Drop();
  EXPECT_FALSE(worker.Busy());
}

TEST(Expert, TheClockEndsTheThinkingWithTheBestSoFar) {
  const DealState d = Deal("S2 S9 H2 H9 C2 C9 D2 D9 S14 H14 C14 D14 S13",
                           "S3 S10 H3 H10 C3 C10 D3 D10 S12 H13 C13 D13 H12",
                           "S4 S11 H4 H11 C4 C11 D4 D11 S5 S6 C12 D12 H8",
                           "S7 S8 H5 H6 H7 C5 C6 C7 C8 D5 D6 D7 D8");
  const players::ExpertAnswer answer = Ask(d, 1, false, {.card_deals = 100000000, .call_deals = 0, .card_seconds = 0.05});
  EXPECT_TRUE(players::Holds(d.player1_cards, answer.card));
  EXPECT_LT(answer.seconds, 1.0);
  EXPECT_GE(answer.deals, 1);
}

}  // namespace
