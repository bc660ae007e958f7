// A computer leading a trick: the card of a suit it takes, its verdict on each
// suit, the lead it chooses, and the card put on the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "Script/GameControl.h"
#include "tests/players/players_fixture.h"

using players_test::Cards;
using players_test::PlayTable;

namespace {

bool Contains(const CardList& cards, const std::string& code) {
  return std::find(cards.begin(), cards.end(), code) != cards.end();
}

// With `up` true CardMatch takes the lowest card of the suit, with false the highest. The two are
// swapped when the penalty is on, the player to move is a computer, and its tricks equal its call
// or one more. Against a call of 4, H3 becomes H13 at 4 and 5 tricks and is H3 again at 6. A hand
// without the suit gives an empty string either way.
TEST(CardMatch, LowestOrHighestReversedAtTheCallUnderThePenalty) {
  struct Case {
    const char* name;
    int current_player;
    int penalty;
    int tricks;  // of the current player, whose call is 4
    char suit;
    bool up;
    const char* expected;
  };
  const Case cases[] = {
      {"below the call: lowest", 2, 0, 2, 'H', true, "H3"},
      {"below the call: highest", 2, 0, 2, 'H', false, "H13"},
      {"one below the call", 3, 0, 3, 'H', true, "H3"},
      {"at the call: lowest becomes highest", 2, 0, 4, 'H', true, "H13"},
      {"at the call: highest becomes lowest", 2, 0, 4, 'H', false, "H3"},
      {"at the call plus one: reversed", 4, 0, 5, 'H', true, "H13"},
      {"at the call plus two: no longer reversed", 2, 0, 6, 'H', true, "H3"},
      {"penalty off: never reversed", 2, 1, 4, 'H', true, "H3"},
      {"penalty off, highest", 3, 1, 5, 'H', false, "H13"},
      {"the person is never reversed", 1, 0, 4, 'H', true, "H3"},
      {"no card of the suit", 2, 0, 2, 'D', true, ""},
      {"no card of the suit, highest", 2, 0, 4, 'D', false, ""},
      {"a single card is both lowest and highest", 2, 0, 4, 'C', true, "C5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayTable t;
    t.g.penalty_system = c.penalty;
    // CardMatch is given a hand but no seat, so whose tricks and call it compares depends on
    // current_player. It has to name the same seat as the tricks set below, or the reversal would
    // not be exercised.
    t.g.current_player = c.current_player;
    t.Tricks(c.current_player) = c.tricks;
    EXPECT_EQ(t.g.CardMatch(Cards("H3 H9 H13 C5"), c.suit, c.up), c.expected);
  }
}

// Seat 3 has 4 tricks for a call of 4 and seat 2 has none, so the same hand and arguments give H9
// for one and H3 for the other.
TEST(CardMatch, ReadsTheCallOfThePlayerToMove) {
  PlayTable t;
  t.g.current_player = 3;
  t.g.player3_score = 4;  // seat 3 has made its call; seat 2 has not
  EXPECT_EQ(t.g.CardMatch(Cards("H3 H9"), 'H', true), "H9");
  t.g.current_player = 2;
  EXPECT_EQ(t.g.CardMatch(Cards("H3 H9"), 'H', true), "H3");
}

struct LeadVerdictCase {
  const char* name;
  std::array<const char*, 4> hands;  // the leader's, then the three others
  char suit;
  CardState expected;
};

// The verdicts are tried in order and an earlier one hides the later. A missing suit gives None.
// Spades are then judged only by whether the leader's top is the best still out. In a side suit a
// possible ruff comes before ranks, so even H14 H13 H5 is Trumpable; the ace and king cases and
// the plain comparisons matter only when nobody can ruff.
TEST(SelectCardAsFirst, VerdictsInTheirOrder) {
  // An opponent who can follow suit cannot ruff: in the first Trumpable row one holds S2 but also
  // H2, so only the hand C2 S3 counts. A second such hand makes it Multi_Trumpable. An ace
  // followed by the queen, jack or 10 is Ace_Higher, but followed by the king or the 9 it is
  // Higher. Few_Lower needs fewer cards than each opponent, so a single H5 against a single H2 is
  // Lower.
  const LeadVerdictCase cases[] = {
      {"no card of the suit", {"S2 C5", "H2", "H3", "H4"}, 'H', CardState::None},
      {"top spade the best still out", {"S14 S3 H2", "S5", "S6", "S7 H3"}, 'S', CardState::Higher},
      {"a higher spade still out", {"S13 S3", "S14", "S6", "S7"}, 'S', CardState::Lower},
      {"spades are never trumped", {"S5 H2", "H3", "H4", "C5"}, 'S', CardState::Higher},
      {"one opponent can ruff, though the leader holds the top",
       {"H14 H13 H5", "H2 S2", "C2 S3", "H3 D2"}, 'H', CardState::Trumpable},
      {"a void without spades cannot ruff", {"H14 H13 H5", "H2 S2", "C2 D3", "H3 D2"}, 'H', CardState::Higher},
      {"two can ruff", {"H14 H5", "C3 S2", "C2 S3", "H3"}, 'H', CardState::Multi_Trumpable},
      {"three can ruff", {"H14 H5", "C3 S2", "C2 S3", "D2 S4"}, 'H', CardState::Multi_Trumpable},
      {"A K 5", {"H14 H13 H5", "H2", "H3", "H4"}, 'H', CardState::Higher},
      {"A Q 5", {"H14 H12 H5", "H2", "H3", "H4"}, 'H', CardState::Ace_Higher},
      {"A J", {"H14 H11", "H2", "H3", "H4"}, 'H', CardState::Ace_Higher},
      {"A 10", {"H14 H10 H2", "H3", "H4", "H5"}, 'H', CardState::Ace_Higher},
      {"A 9", {"H14 H9", "H2", "H3", "H4"}, 'H', CardState::Higher},
      {"bare ace", {"H14", "H2", "H3", "H4"}, 'H', CardState::Higher},
      {"K 4 with the ace out", {"H13 H4", "H14 H2", "H3", "H5"}, 'H', CardState::King_Lower},
      {"bare king with the ace out is not King_Lower", {"H13", "H14 H2", "H3 H6", "H5 H7"}, 'H',
       CardState::Few_Lower},
      {"K 4 once the ace has been played", {"H13 H4", "H2", "H3", "H5"}, 'H', CardState::Higher},
      {"Q J once ace and king have been played", {"H12 H11", "H2", "H3", "H5"}, 'H', CardState::Higher},
      {"fewer cards than each opponent", {"H5", "H2 H3", "H4 H6", "H7 H8"}, 'H', CardState::Few_Lower},
      {"as few as one opponent: Lower", {"H5", "H2", "H4 H6", "H7 H8"}, 'H', CardState::Lower},
      {"more than one opponent", {"H5 H6", "H2 H3", "H4", "H7 H8"}, 'H', CardState::Lower},
  };
  for (const LeadVerdictCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayTable t;
    // The leader's hand is dealt to seat 1 in every row. A card left out of all four hands counts
    // as played, which is how H13 H4 becomes Higher once H14 is missing.
    t.Deal(c.hands[0], c.hands[1], c.hands[2], c.hands[3]);
    EXPECT_EQ(t.g.SelectCardAsFirst(t.g.player1_cards, t.g.player2_cards, t.g.player3_cards, t.g.player4_cards,
                                    c.suit),
              c.expected);
  }
}

struct LeadCase {
  const char* name;
  int leader;
  std::array<const char*, 4> hands;  // seats 1 to 4
  // 0 on the first trick of the deal, 1 later. The same hand with eight spades leads H14 at 0 and
  // S2 at 1.
  int first_play_flag;
  const char* expected;
  int tricks = 0;  // the leader's tricks so far; its call is 4
  int penalty = 0;
};

void ExpectLead(const LeadCase& c) {
  SCOPED_TRACE(c.name);
  PlayTable t;
  t.Deal(c.hands[0], c.hands[1], c.hands[2], c.hands[3]);
  t.g.first_play_flag = c.first_play_flag;
  t.g.penalty_system = c.penalty;
  // The leader must also be current_player, because CardMatch decides from that seat whether to
  // reverse the choice.
  t.g.current_player = t.g.first_player = c.leader;
  t.Tricks(c.leader) = c.tricks;
  EXPECT_EQ(t.g.ChooseCardAsFirst(c.leader), c.expected);
}

// Unless the hand is all spades, a trump lead here needs a later trick, an opponent who still
// holds a spade, and enough length or enough top spades. The top spade is led when nothing higher
// is out, otherwise the lowest. That lowest goes through the usual reversal, so S2 becomes S9 at
// the call.
TEST(ChooseCardAsFirst, TrumpLeads) {
  // S12 S13 S14 are enough against hands of three, two and no lower spades, because three rounds
  // draw them all. With S12 in an opponent's hand, S11 S13 S14 has only two certain winners
  // against a holding of three, so the seat turns to a side suit and leads C9.
  const LeadCase cases[] = {
      {"first trick: eight spades are not led",
       2, {"S14 H2 C2 C3 D2", "S2 S3 S4 S5 S6 S7 S8 S9 H14 H13 H5 H4 H3", "S13 H6 C4 D3", "S12 H7 C5 D4"}, 0, "H14"},
      {"later trick: eight spades against one each, the lowest while a higher one is out",
       2, {"S14 H2 C2 C3 D2", "S2 S3 S4 S5 S6 S7 S8 S9 H14 H13 H5 H4 H3", "S13 H6 C4 D3", "S12 H7 C5 D4"}, 1, "S2"},
      {"six spades against 3, 2, 1: the top when it is the best",
       2, {"S2 S3 S9 H2", "S4 S5 S6 S7 S8 S14 H5 H6", "S10 S11 H3", "S12 H4"}, 1, "S14"},
      {"six spades against 3, 2, 1: the lowest when a higher one is out",
       2, {"S2 S3 S14 H2", "S4 S5 S6 S7 S8 S13 H5 H6", "S10 S11 H3", "S12 H4"}, 1, "S4"},
      {"six spades against 5, 1, 1 are not clearly longest, and a higher one is out",
       2, {"S2 S3 S10 S11 S14 H2", "S4 S5 S6 S7 S8 S9 H5 H6", "S12 H3", "S13 H4"}, 1, "H6"},
      {"six top spades against 5, 1, 1: every opponent's spade is beaten",
       2, {"S2 S3 S4 S5 S6 H2", "S9 S10 S11 S12 S13 S14 H5 H6", "S7 H3", "S8 H4"}, 1, "S14"},
      {"A K Q against 3, 2 and 0 lower spades", 2,
       {"S2 S3 S4 H2", "S12 S13 S14 H9 H10 C9", "S5 S6 H3", "H4 C2 D2"}, 1, "S14"},
      {"A K J against 3 spades with the queen: not enough top spades", 2,
       {"S2 S3 S12 H2 C3", "S11 S13 S14 H9 H10 C9", "S5 S6 H3 C4", "H4 C2 D2 C5"}, 1, "C9"},
      {"nobody else holds a spade: no trump lead", 2, {"H2 C2 C3", "S2 H5 H6 C14", "D2 D3 C4", "D4 D5 C5"}, 1,
       "C14"},
      {"spades only, nobody else holding one: the top", 2, {"H2 H3", "S3 S5 S7", "C2 C3", "D2 D3"}, 1, "S7"},
      {"spades only on the first trick, a higher one out: the lowest", 2, {"S14 H2", "S3 S5 S7", "C2", "D2"}, 0,
       "S3"},
      {"the person's seat leads trumps too (a hint)", 1,
       {"S4 S5 S6 S7 S8 S14 H5 H6", "S2 S3 S9 H2", "S10 S11 H3", "S12 H4"}, 1, "S14"},
      {"the lowest trump becomes the highest at the call", 2,
       {"S14 H2 C2 C3 D2", "S2 S3 S4 S5 S6 S7 S8 S9 H14 H13 H5 H4 H3", "S13 H6 C4 D3", "S12 H7 C5 D4"}, 1, "S9", 4},
  };
  for (const LeadCase& c : cases) ExpectLead(c);
}

// The leader holds a single spade and the flag is 0, so no trump lead hides the order of the side
// suits.
TEST(ChooseCardAsFirst, SideSuitOrder) {
  // Every side suit of the leader is Lower: the first suit of the order is led, lowest card.
  const LeadCase cases[] = {
      {"clubs 3, diamonds 3, hearts 5: hearts first", 2,
       {"S3 H8 C6 D6", "S2 H3 H4 H5 H6 H7 C3 C4 C5 D3 D4 D5", "S4 H9 C7 D7", "S5 H10 C8 D8"}, 0, "H3"},
      {"hearts King_Lower: diamonds before clubs", 2,
       {"S3 H14 C6 D6", "S2 H3 H4 H5 H6 H13 C3 C4 C5 D3 D4 D5", "S4 H9 C7 D7", "S5 H10 C8 D8"}, 0, "D3"},
      {"four of each: hearts, then diamonds, then clubs", 2,
       {"S3 H14 C6 D6", "S2 H3 H4 H5 H13 C2 C3 C4 C5 D2 D3 D4 D5", "S4 H9 C7 D7", "S5 H10 C8 D8"}, 0, "D2"},
      {"clubs strictly shortest", 2,
       {"S3 H8 C6 D6", "S2 H3 H4 H5 H6 C3 C4 D3 D4 D5", "S4 H9 C7 D7", "S5 H10 C8 D8"}, 0, "C3"},
      {"diamonds strictly shortest", 2,
       {"S3 H8 C6 D6", "S2 H3 H4 H5 H6 C3 C4 C5 D3 D4", "S4 H9 C7 D7", "S5 H10 C8 D8"}, 0, "D3"},
      {"clubs shortest (King_Lower), then hearts before the longer diamonds", 2,
       {"S3 H8 C14 D6", "S2 H3 H4 H5 C3 C13 D2 D3 D4 D5", "S4 H9 C7 D7", "S5 H10 C8 D8"}, 0, "H3"},
      {"diamonds shortest (King_Lower), then clubs before the longer hearts", 2,
       {"S3 H8 C6 D14", "S2 H3 H4 H5 H6 C3 C4 C5 D3 D13", "S4 H9 C7 D7", "S5 H10 C8 D8"}, 0, "C3"},
      {"no suit strictly shortest, hearts King_Lower: clubs before the longer diamonds", 2,
       {"S3 H14 C6 D6", "S2 H3 H4 H13 C3 C4 C5 D2 D3 D4 D5", "S4 H9 C7 D7", "S5 H10 C8 D8"}, 0, "C3"},
  };
  for (const LeadCase& c : cases) ExpectLead(c);
}

TEST(ChooseCardAsFirst, AceHigherComesAfterEveryOtherStateButKingLower) {
  // The leader holds H14 H12 H5, which is Ace_Higher, beside clubs in another state.
  const LeadCase cases[] = {
      {"clubs Higher", 2, {"H2 C2 S3", "S2 H14 H12 H5 C13 C14", "H3 C3 S4", "H4 C4 S5"}, 0, "C14"},
      {"clubs Few_Lower", 2, {"H2 C2 C6 S3", "S2 H14 H12 H5 C5", "H3 C3 C7 S4", "H4 C4 C8 S5"}, 0, "C5"},
      {"clubs Multi_Trumpable", 2, {"H2 S3", "S2 H14 H12 H5 C5", "H3 S4", "H4 C4 S5"}, 0, "C5"},
      {"clubs Lower", 2, {"H2 C2 S3", "S2 H14 H12 H5 C5 C6", "H3 C7 C8 S4", "H4 C4 S5"}, 0, "C5"},
      {"clubs Trumpable", 2, {"H2 S3", "S2 H14 H12 H5 C5 C6", "H3 C7 S4", "H4 C4 S5"}, 0, "C5"},
      {"clubs King_Lower: the ace is led first", 2, {"H2 C14 S3", "S2 H14 H12 H5 C5 C13", "H3 C3 S4", "H4 C4 S5"}, 0,
       "H14"},
      {"no other side suit", 2, {"H2 S3", "S2 H14 H12 H5", "H3 S4", "H4 S5"}, 0, "H14"},
  };
  for (const LeadCase& c : cases) ExpectLead(c);
}

TEST(ChooseCardAsFirst, ReversedOnceTheCallIsMade) {
  // H14 H13 H5 is Higher and would lead its top; H5 H6 with H14 out is Lower and would lead its
  // lowest. The reversal swaps the end taken and leaves the suit alone, so at the call these
  // become H5 and H6.
  const char* higher[4] = {"H2 S3", "S2 H14 H13 H5", "H3 S4", "H4 S5"};
  const char* lower[4] = {"H14 H2 S3", "S2 H5 H6", "H3 S4", "H4 S5"};
  const LeadCase cases[] = {
      {"Higher suit, below the call", 2, {higher[0], higher[1], higher[2], higher[3]}, 0, "H14", 3},
      {"Higher suit at the call: its lowest", 2, {higher[0], higher[1], higher[2], higher[3]}, 0, "H5", 4},
      {"Higher suit at the call plus one: its lowest", 2, {higher[0], higher[1], higher[2], higher[3]}, 0, "H5", 5},
      {"Higher suit at the call plus two", 2, {higher[0], higher[1], higher[2], higher[3]}, 0, "H14", 6},
      {"Higher suit at the call, penalty off", 2, {higher[0], higher[1], higher[2], higher[3]}, 0, "H14", 4, 1},
      {"Lower suit, below the call", 2, {lower[0], lower[1], lower[2], lower[3]}, 0, "H5", 0},
      {"Lower suit at the call: its highest", 2, {lower[0], lower[1], lower[2], lower[3]}, 0, "H6", 4},
      {"Lower suit at the call, penalty off", 2, {lower[0], lower[1], lower[2], lower[3]}, 0, "H5", 4, 1},
  };
  for (const LeadCase& c : cases) ExpectLead(c);
}

TEST(PlayToTrick, ALeadGoesToTheTable) {
  PlayTable t;
  t.Deal("H2 S2", "H3 S3", "H5 H9 S4", "H4 S5");
  t.g.current_player = t.g.first_player = 3;
  t.g.PlayToTrick(3, "H5");
  EXPECT_EQ(t.g.no_of_play, 1);
  EXPECT_EQ(t.g.first_card_type, 'H');
  EXPECT_EQ(t.g.player3_card, "H5");
  EXPECT_EQ(t.g.player3_cards, Cards("H9 S4"));
  EXPECT_FALSE(Contains(t.g.all_card_list, "H5"));
  // Nine cards were dealt and the lead takes one away.
  EXPECT_EQ(t.g.all_card_list.size(), 8u);
  EXPECT_EQ(t.g.current_player, 4);
  EXPECT_EQ(t.g.first_play_flag, 1);
  EXPECT_EQ(t.g.trick_leader, 3);
}

TEST(PlayToTrick, AFollowingCardKeepsTheLedSuit) {
  PlayTable t;
  t.Deal("H2 S2", "H3 S3", "H9 S4", "H4 S5");
  // H5 is put down directly and is in no hand, so the table stands as it does after seat 3's lead.
  // The card that follows is a spade, so a follower that overwrote the led suit would turn H into
  // S.
  t.g.player3_card = "H5";
  t.g.first_card_type = 'H';
  t.g.no_of_play = 1;
  t.g.current_player = 4;
  t.g.trick_leader = 3;
  t.g.PlayToTrick(4, "S5");
  EXPECT_EQ(t.g.no_of_play, 2);
  EXPECT_EQ(t.g.first_card_type, 'H');
  EXPECT_EQ(t.g.player4_card, "S5");
  EXPECT_EQ(t.g.player4_cards, Cards("H4"));
  EXPECT_EQ(t.g.current_player, 1) << "the seat after 4 is 1";
  EXPECT_EQ(t.g.first_play_flag, 0) << "only a lead marks the deal's first card";
  EXPECT_EQ(t.g.trick_leader, 3) << "a following card leaves the leader";
}

TEST(PlayToTrick, TakesACardStraightFromTheHand) {
  PlayTable t;
  t.Deal("H2", "H3 S3", "H9", "H4");
  t.g.current_player = 2;
  // The hand is sorted with spades first, so front() is S3, and it refers to the very string that
  // the play removes from the hand. The card must still read S3 afterwards, for the table and for
  // the led suit, and not H3, which is then at the front.
  t.g.PlayToTrick(2, t.g.player2_cards.front());
  EXPECT_EQ(t.g.player2_card, "S3");
  EXPECT_EQ(t.g.player2_cards, Cards("H3"));
  EXPECT_EQ(t.g.first_card_type, 'S');
}

TEST(PlayCardAsFirst, PlaysTheChosenLead) {
  PlayTable t;
  t.Deal("S2 S3 S9 H2", "S4 S5 S6 S7 S8 S14 H5 H6", "S10 S11 H3", "S12 H4");
  t.g.first_play_flag = 1;
  t.g.current_player = t.g.first_player = 2;
  // Asked before the play, which takes the card from the hand and passes the turn on. Six spades
  // headed by S14 against three, two and one on a later trick make this a trump lead.
  const std::string chosen = t.g.ChooseCardAsFirst(2);
  t.g.PlayCardAsFirst(2);
  EXPECT_EQ(t.g.player2_card, chosen);
  EXPECT_EQ(t.g.first_card_type, 'S');
  EXPECT_EQ(t.g.no_of_play, 1);
  EXPECT_EQ(t.g.current_player, 3);
  EXPECT_FALSE(Contains(t.g.player2_cards, chosen));
}

}  // namespace
