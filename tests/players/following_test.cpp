// A computer playing the second, third or fourth card of a trick: its verdict
// on the suit led, the card it chooses, and the card put on the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "Script/GameControl.h"
#include "tests/players/players_fixture.h"

using players_test::Cards;
using players_test::PlayTable;

namespace {

// --- verdicts ---

struct SecondVerdict {
  const char* name;
  const char* mine;
  const char* led;
  const char* next;        // the hand of the next player
  const char* after_next;  // the hand of the player after it
  char suit;
  CardState expected;
};

// A later player who is void in the suit led but holds a spade settles the verdict before ranks
// are compared. With H14 H4 over H9, S2 in either later hand gives Trumpable, although no heart
// can beat H14. When spades are led this question falls away, so a later hand of H2 does no harm
// to S13.
TEST(SelectCardAsSecond, Verdicts) {
  const SecondVerdict cases[] = {
      {"H9 led, H14 still to come", "H13 H4", "H9", "H14 H2", "H3 H5", 'H', CardState::Lower},
      {"every later heart lower", "H13 H4", "H9", "H2 H3", "H5", 'H', CardState::Higher},
      {"the led card above the top", "H8 H4", "H9", "H2", "H3", 'H', CardState::Lower},
      {"the player after next can ruff, though the top is held", "H14 H4", "H9", "H2", "S2 C3", 'H',
       CardState::Trumpable},
      {"the next player can ruff", "H14 H4", "H9", "S2", "H3", 'H', CardState::Trumpable},
      {"a void without spades cannot ruff", "H14 H4", "H9", "C2", "H3", 'H', CardState::Higher},
      {"spades led, a later player void in spades", "S13 S4", "S9", "H2", "S2", 'S', CardState::Higher},
      {"spades led, a higher spade to come", "S13 S4", "S9", "S14", "S2", 'S', CardState::Lower},
      {"no card of the suit", "S2 C3", "H9", "H2", "H3", 'H', CardState::None},
  };
  for (const SecondVerdict& c : cases) {
    SCOPED_TRACE(c.name);
    PlayTable t;
    EXPECT_EQ(t.g.SelectCardAsSecond(Cards(c.mine), c.led, Cards(c.next), Cards(c.after_next), c.suit), c.expected);
  }
}

struct ThirdVerdict {
  const char* name;
  const char* mine;
  const char* led;
  const char* second;
  const char* fourth;  // the last player's hand
  char suit;
  CardState expected;
};

// One opposing card is on the table and one hand is still to come, so both are weighed. After D5
// and D7, D13 beats the table but loses to D14 in the last hand, which makes Lower; with D10 D2
// there it is Higher. S2 on a diamond lead gives Trumpable, while S12 on a spade lead is just a
// higher card and gives Lower.
TEST(SelectCardAsThird, Verdicts) {
  const ThirdVerdict cases[] = {
      {"D5, D7, the last player holding D14 D10", "D4 D11 D13", "D5", "D7", "D14 D10", 'D', CardState::Lower},
      {"the last player holding lower cards", "D4 D11 D13", "D5", "D7", "D10 D2", 'D', CardState::Higher},
      {"the second card above the top", "D4 D6", "D5", "D7", "D2", 'D', CardState::Lower},
      {"a second card of another suit counts nothing", "D6", "D5", "H14", "D2", 'D', CardState::Higher},
      {"the second player has trumped", "D14", "D5", "S2", "D2", 'D', CardState::Trumpable},
      {"the last player can ruff", "D14", "D5", "D7", "S2 H2", 'D', CardState::Trumpable},
      {"a void without spades cannot ruff", "D14", "D5", "D7", "H2", 'D', CardState::Higher},
      {"spades led, a higher spade second", "S10", "S5", "S12", "", 'S', CardState::Lower},
      {"spades led, a lower spade second", "S10", "S5", "S3", "H2", 'S', CardState::Higher},
      {"no card of the suit", "S2", "D5", "D7", "D2", 'D', CardState::None},
  };
  for (const ThirdVerdict& c : cases) {
    SCOPED_TRACE(c.name);
    PlayTable t;
    EXPECT_EQ(t.g.SelectCardAsThird(Cards(c.mine), c.led, c.second, Cards(c.fourth), c.suit), c.expected);
  }
}

struct FourthVerdict {
  const char* name;
  const char* mine;
  const char* led;
  const char* second;
  const char* third;
  char suit;
  CardState expected;
};

// No opposing hand is passed, because all three other cards are already down and only they can
// beat the player. A spade among them outranks even C14, unless spades were led: then S9 against
// S10 is compared by rank and is Lower.
TEST(SelectCardAsFourth, Verdicts) {
  const FourthVerdict cases[] = {
      {"C10, C12 and a diamond", "C13 C14", "C10", "C12", "D5", 'C', CardState::Higher},
      {"the third card above the top", "C11", "C10", "C2", "C12", 'C', CardState::Lower},
      {"the second card a spade", "C14", "C10", "S2", "C3", 'C', CardState::Trumpable},
      {"the third card a spade", "C14", "C10", "C3", "S2", 'C', CardState::Trumpable},
      {"discards of other suits count nothing", "C11", "C10", "H14", "D14", 'C', CardState::Higher},
      {"spades led, a higher spade on the table", "S9", "S5", "S10", "S2", 'S', CardState::Lower},
      {"spades led, the top spade held", "S11", "S5", "S10", "S2", 'S', CardState::Higher},
      {"no card of the suit", "H2", "C10", "C2", "C3", 'C', CardState::None},
  };
  for (const FourthVerdict& c : cases) {
    SCOPED_TRACE(c.name);
    PlayTable t;
    EXPECT_EQ(t.g.SelectCardAsFourth(Cards(c.mine), c.led, c.second, c.third, c.suit), c.expected);
  }
}

// --- choices and play ---

struct FollowCase {
  const char* name;
  int seat;
  std::array<const char*, 4> hands;  // seats 1 to 4, the cards still held
  // The filled seats must follow one another and end just before `seat`, because the leader is
  // worked out from how many there are.
  std::array<const char*, 4> table;  // seats 1 to 4, "" for a seat still to play
  const char* expected;
  int tricks = 0;   // the seat's tricks so far; its call is 4
  int penalty = 0;  // 0 on, 1 off
};

// Sets the table up as it stands when `c.seat` is to play, asks for its choice,
// then plays it and checks that it went from the hand to the table.
void ExpectFollow(const FollowCase& c) {
  SCOPED_TRACE(c.name);
  PlayTable t;
  t.Deal(c.hands[0], c.hands[1], c.hands[2], c.hands[3]);
  int on_table = 0;
  for (int seat = 1; seat <= 4; ++seat)
    if (*c.table[seat - 1]) {
      // The card is in none of the hands, so Deal has already left it out of the cards not yet
      // played.
      t.OnTable(seat) = c.table[seat - 1];
      ++on_table;
    }
  // Counts back from the seat to play by the number of cards on the table. Seat 2 after three
  // cards gives (2 - 3 + 3) % 4 + 1 = 3. The added 3 keeps the left side of % from going negative;
  // the smallest case, seat 1 after three cards, gives 2.
  const int leader = (c.seat - on_table + 3) % 4 + 1;
  t.g.first_player = leader;
  t.g.first_card_type = t.OnTable(leader)[0];
  t.g.no_of_play = on_table;
  t.g.current_player = c.seat;
  // A lead has already been made in this trick, and a lead leaves this flag at 1.
  t.g.first_play_flag = 1;
  t.g.penalty_system = c.penalty;
  t.Tricks(c.seat) = c.tricks;

  // Asked before the play, while the card is still in the hand. Rows must have one to three cards
  // on the table, since any other count ends in the fourth-hand choice.
  const std::string chosen = on_table == 1   ? t.g.ChooseCardAsSecond(c.seat)
                             : on_table == 2 ? t.g.ChooseCardAsThird(c.seat)
                                             : t.g.ChooseCardAsFourth(c.seat);
  EXPECT_EQ(chosen, c.expected);

  // The tests use the local on_table because the play raises no_of_play: after a second card that
  // stands at 2, and testing it would let the next line play the seat again.
  if (on_table == 1) t.g.PlayCardAsSecond(c.seat);
  if (on_table == 2) t.g.PlayCardAsThird(c.seat);
  if (on_table == 3) t.g.PlayCardAsFourth(c.seat);
  EXPECT_EQ(t.OnTable(c.seat), c.expected);
  const CardList& hand = t.Hand(c.seat);
  // A card occurs once in a row, so after the play no copy may be left in the hand or among the
  // cards not yet played.
  EXPECT_EQ(std::count(hand.begin(), hand.end(), c.expected), 0);
  EXPECT_EQ(std::count(t.g.all_card_list.begin(), t.g.all_card_list.end(), c.expected), 0);
  EXPECT_EQ(t.g.no_of_play, on_table + 1);
  if (on_table < 3) {
    EXPECT_EQ(t.g.current_player, c.seat % 4 + 1);
  } else {
    EXPECT_EQ(t.g.mPlayState, PlayState::Grab) << "the fourth card completes the trick";
  }
  // The void rows give this check its point: S10 played on H5 must leave H as the led suit.
  EXPECT_EQ(t.g.first_card_type, t.OnTable(leader)[0]) << "a following card leaves the led suit";
}

// Higher plays the top of the suit, Lower and Trumpable the lowest. With the penalty on, a
// computer seat that has made its call, or one trick more, swaps the ends, so the Lower hand H13
// H4 gives H13. A ruff is not swapped: S3 goes before S11 at 4 tricks too.
TEST(PlayCardAsSecond, Choices) {
  // The discard does not simply come from the shortest suit: clubs 4, hearts 4 and diamonds 2 give
  // H2, while three of each give a diamond. In the last seat 4 row the leader, seat 3, holds S2
  // and no heart. Counting that hand would make the verdict Trumpable and the card H4, but only
  // seats 1 and 2 are still to play, so H14 is right.
  const FollowCase cases[] = {
      {"H9 led, H14 still to come: the lowest heart", 2, {"", "H13 H4 S5", "H14 H2", "H3 H5"}, {"H9", "", "", ""},
       "H4"},
      {"every later heart lower: the highest", 2, {"", "H13 H4", "H2 H3", "H5"}, {"H9", "", "", ""}, "H13"},
      {"the player after next can ruff: the lowest, though holding the ace", 2, {"", "H14 H4", "H2", "S2 C3"},
       {"H9", "", "", ""}, "H4"},
      {"void: S3 before S11", 2, {"", "S3 S11 C5", "H2", "H3"}, {"H9", "", "", ""}, "S3"},
      {"void in spades, clubs 3 diamonds 3 hearts 3: the lowest diamond", 2,
       {"", "C3 C4 C5 D6 D7 D8 H2 H3 H4", "S2", "S3"}, {"S9", "", "", ""}, "D6"},
      {"void in spades, clubs 4 diamonds 2 hearts 4: the lowest heart", 2,
       {"", "C3 C4 C5 C6 D7 D8 H2 H3 H4 H5", "S2", "S3"}, {"S9", "", "", ""}, "H2"},
      {"void in spades, clubs longest: the lowest club", 2, {"", "C3 C4 C5 C6 D7 H2", "S2", "S3"},
       {"S9", "", "", ""}, "C3"},
      {"at the call plus one: a Lower second hand plays its highest", 2, {"", "H13 H4 S5", "H14 H2", "H3 H5"},
       {"H9", "", "", ""}, "H13", 5},
      {"at the call plus one: the discard takes the highest of the suit", 2,
       {"", "C3 C4 C5 D6 D7 D8 H2 H3 H4", "S2", "S3"}, {"S9", "", "", ""}, "D8", 5},
      {"at the call: the trump is still the lowest spade", 2, {"", "S3 S11 C5", "H2", "H3"}, {"H9", "", "", ""},
       "S3", 4},
      {"at the call, penalty off: nothing reversed", 2, {"", "H13 H4 S5", "H14 H2", "H3 H5"}, {"H9", "", "", ""},
       "H4", 4, 1},
      {"seat 4 looks at seats 1 and 2: seat 1 can ruff", 4, {"S2 C2", "H3", "H5 H6", "H14 H4"}, {"", "", "H9", ""},
       "H4"},
      {"seat 4 looks at seats 1 and 2: nobody can beat it", 4, {"H2 C2", "H3", "S2 C3", "H14 H4"}, {"", "", "H9", ""},
       "H14"},
      {"the person's seat (a hint) looks at seats 2 and 3", 1, {"H13 H4", "H14", "H2", ""}, {"", "", "", "H9"}, "H4"},
      {"the person's seat is never reversed", 1, {"H13 H4", "H2", "H3", ""}, {"", "", "", "H9"}, "H13", 4},
  };
  for (const FollowCase& c : cases) ExpectFollow(c);
}

// Lower does not always lead to the lowest card. When the last player holds two cards above the
// trick, D14 and D10 over D7, the seat plays D11, which beats the second best and can then only
// lose to D14. That card may be no higher than the queen, or the jack in spades, so D4 D13 and S4
// S12 S13 fall back to the lowest.
TEST(PlayCardAsThird, Choices) {
  // At the call the middle card stays D11, while a plain lowest turns into the highest, D13. A
  // void hand over-trumps S9 with S10 rather than S12. If no spade is high enough it keeps S5 and
  // discards a club, and a hand of spades alone gives its first card.
  const FollowCase cases[] = {
      {"D5, D7, the last player holding D14 D10: D11 beats its second best", 2, {"", "D4 D11 D13", "D14 D10", ""},
       {"D7", "", "", "D5"}, "D11"},
      {"no card between the second best and the queen: the lowest", 2, {"", "D4 D13", "D14 D10", ""},
       {"D7", "", "", "D5"}, "D4"},
      {"hearts: the queen may be the card", 2, {"", "H4 H12 H13", "H14 H10", ""}, {"H7", "", "", "H5"}, "H12"},
      {"spades: the cap is the jack, so S12 is never the card", 2, {"", "S4 S12 S13", "S14 S10", ""},
       {"S7", "", "", "S5"}, "S4"},
      {"spades: the jack may be the card", 2, {"", "S4 S11 S13", "S14 S10", ""}, {"S7", "", "", "S5"}, "S11"},
      {"the last player holds one card above the trick: the lowest", 2, {"", "D4 D11 D13", "D14 D6", ""},
       {"D7", "", "", "D5"}, "D4"},
      {"Higher: the highest", 2, {"", "D4 D11 D13", "D2 D3", ""}, {"D7", "", "", "D5"}, "D13"},
      {"the second player has trumped: the lowest", 2, {"", "D4 D13", "D14", ""}, {"S2", "", "", "D5"}, "D4"},
      {"void, the second card S9: S10 over-trumps", 2, {"", "S5 S10 S12 C2 C3", "H6", ""}, {"S9", "", "", "H5"},
       "S10"},
      {"void, the second card S9, only S5 and clubs: the lowest club", 2, {"", "S5 C2 C3", "H6", ""},
       {"S9", "", "", "H5"}, "C2"},
      {"void, the second card not a spade: the lowest spade", 2, {"", "S5 S10 C2", "H6", ""}, {"H9", "", "", "H5"},
       "S5"},
      {"void, spades only and none above the trump: the first card", 2, {"", "S2 S5", "H6", ""},
       {"S9", "", "", "H5"}, "S2"},
      {"at the call the special card is still played", 2, {"", "D4 D11 D13", "D14 D10", ""}, {"D7", "", "", "D5"},
       "D11", 4},
      {"at the call the lowest becomes the highest", 2, {"", "D4 D11 D13", "D14 D6", ""}, {"D7", "", "", "D5"},
       "D13", 4},
      {"seat 4: led by seat 2, seat 1 still to play", 4, {"D14 D10", "", "", "D4 D11 D13"}, {"", "D5", "D7", ""},
       "D11"},
      {"the person's seat: led by seat 3, seat 2 still to play", 1, {"D4 D11 D13", "D14 D10", "", ""},
       {"", "", "D5", "D7"}, "D11"},
  };
  for (const FollowCase& c : cases) ExpectFollow(c);
}

// Nobody plays afterwards, so a hand that can win does so with its cheapest winner, C13 over C12,
// and keeps C14. Under the penalty a computer seat uses its highest winner instead at 4 and 5
// tricks, but not at 3 or 6.
TEST(PlayCardAsFourth, Choices) {
  // A ruff has to beat every spade on the table: against S6 and S10 the S8 is passed over for S11,
  // and with no spade there S8 will do. A Lower hand at the call sheds C11, its highest club,
  // which still loses to C12.
  const FollowCase cases[] = {
      {"C10, C12, a diamond; penalty off: the cheapest winner", 2, {"", "C13 C14 H2", "", ""},
       {"D5", "", "C10", "C12"}, "C13", 4, 1},
      {"penalty on, below the call: the cheapest winner", 2, {"", "C13 C14 H2", "", ""}, {"D5", "", "C10", "C12"},
       "C13", 3},
      {"penalty on, at the call: the highest winner", 2, {"", "C13 C14 H2", "", ""}, {"D5", "", "C10", "C12"}, "C14",
       4},
      {"penalty on, at the call plus one: the highest winner", 2, {"", "C13 C14 H2", "", ""},
       {"D5", "", "C10", "C12"}, "C14", 5},
      {"penalty on, at the call plus two: the cheapest winner", 2, {"", "C13 C14 H2", "", ""},
       {"D5", "", "C10", "C12"}, "C13", 6},
      {"Lower: the lowest", 2, {"", "C3 C11", "", ""}, {"C12", "", "C10", "C2"}, "C3"},
      {"Lower at the call: the highest", 2, {"", "C3 C11", "", ""}, {"C12", "", "C10", "C2"}, "C11", 4},
      {"the trick is trumped: the lowest, though holding the ace", 2, {"", "C4 C14", "", ""},
       {"C3", "", "C10", "S2"}, "C4"},
      {"void, S6 and S10 on the table: S11", 2, {"", "S8 S11 H2", "", ""}, {"S10", "", "C10", "S6"}, "S11"},
      {"void, spades only and none high enough: the first card", 2, {"", "S2 S8", "", ""}, {"S10", "", "C10", "S6"},
       "S2"},
      {"void, no spade on the table: the lowest spade", 2, {"", "S8 S11 H2", "", ""}, {"H4", "", "C10", "C3"}, "S8"},
      {"void, unable to over-trump: discard the lowest heart", 2, {"", "S8 H2 H3 D4", "", ""},
       {"S10", "", "C10", "S6"}, "H2"},
      {"seat 4: led by seat 1", 4, {"", "", "", "C13 C14"}, {"C10", "C12", "D5", ""}, "C13"},
      {"seat 3: led by seat 4", 3, {"", "", "C13 C14", ""}, {"C12", "D5", "", "C10"}, "C13"},
      {"the person's seat: led by seat 2, the cheapest winner even at the call", 1, {"C13 C14", "", "", ""},
       {"", "C10", "C12", "D5"}, "C13", 4},
  };
  for (const FollowCase& c : cases) ExpectFollow(c);
}

}  // namespace
