// The computer players at the real table: calling in the table's GUI pass and
// computer cards in its frame tick, each the choice the players' code makes.
#include <gtest/gtest.h>

#include "Script/GameControl.h"
#include "tools/harness.h"

namespace {

struct RealTable {
  RealTable() {
    h.Boot(1);
    g = h.table();
  }
  headless::Harness h{42};
  GameControl* g = nullptr;
};

TEST(TablePlay, CallingRunsInTheTablesGuiPass) {
  RealTable t;
  ASSERT_NE(t.g, nullptr);
  ASSERT_TRUE(t.h.Press("New Deal"));
  ASSERT_EQ(t.g->mPlayState, PlayState::BidOn);
  t.h.Frame();
  EXPECT_TRUE(t.h.gui.Shows("Call")) << "the first deal is called first by the person";
  ASSERT_TRUE(t.h.Press("5"));
  EXPECT_EQ(t.g->player1_bid, 5);
  EXPECT_EQ(t.g->current_bidder, 2);
  t.h.Advance(1.75f, 0.25f);
  EXPECT_EQ(t.g->player2_bid, 0) << "still thinking";
  t.h.Advance(0.25f, 0.25f);
  EXPECT_GE(t.g->player2_bid, 2);
  t.h.Advance(4.0f, 0.25f);
  EXPECT_NE(t.g->mPlayState, PlayState::BidOn) << "four calls end the calling";
}

TEST(TablePlay, ComputerCardsAreTheirChoices) {
  RealTable t;
  ASSERT_NE(t.g, nullptr);
  t.g->minimum_total_score = 1;
  ASSERT_TRUE(t.h.Press("New Deal"));
  t.h.Frame();
  ASSERT_TRUE(t.h.Press("4"));
  t.h.Advance(6.0f, 0.25f);
  ASSERT_EQ(t.g->mPlayState, PlayState::InfoWindow) << "this seed's first deal is played";
  ASSERT_TRUE(t.h.Press("OK"));
  ASSERT_EQ(t.g->current_player, 1);

  // The person leads the first card the rules accept.
  const std::string lead = t.g->FirstAcceptedCard();
  t.h.Tap(lead);
  ASSERT_EQ(t.g->player1_card, lead);

  const std::string second = t.g->ChooseCardAsSecond(2);
  t.h.Advance(0.3f, 0.3f);
  EXPECT_EQ(t.g->player2_card, second);
  const std::string third = t.g->ChooseCardAsThird(3);
  t.h.Advance(0.3f, 0.3f);
  EXPECT_EQ(t.g->player3_card, third);
  const std::string fourth = t.g->ChooseCardAsFourth(4);
  t.h.Advance(0.3f, 0.3f);
  EXPECT_EQ(t.g->player4_card, fourth);
  EXPECT_EQ(t.g->mPlayState, PlayState::Grab);

  // The winner of the trick leads the next one once it is collected.
  t.h.Advance(2.0f, 0.5f);
  EXPECT_EQ(t.g->no_of_card_played, 1);
  if (t.g->current_player != 1) {
    const int leader = t.g->current_player;
    const std::string led = t.g->ChooseCardAsFirst(leader);
    t.h.Advance(0.3f, 0.3f);
    EXPECT_EQ(leader == 2 ? t.g->player2_card : leader == 3 ? t.g->player3_card : t.g->player4_card, led);
    EXPECT_EQ(t.g->first_card_type, led[0]);
  }
}

}  // namespace
