/*
 * Checks how the table scores a deal, ranks the players and books a finished game. Each test
 * builds its own CareerTable, writes calls, tricks or totals straight into the fields, runs one
 * step and reads back the fields and often the stored values. ScoreCalculation turns calls and
 * tricks into totals, result words and counters. PositionCalculation ranks the totals, and
 * BookGameEnd ranks them itself before it adds points, counters and sound. NextDeal comes on top:
 * it leaves the game running below the target and otherwise ends it through the same booking.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Script/AdControl.h"
#include "tests/career/career_table.h"

namespace {

// ---------------------------------------------------------------------------
// One deal's score
// ---------------------------------------------------------------------------

struct DealCase {
  int call;
  int tricks;
  int penalty_system;  // 0 on, 1 off
  // Signed amount added to the total: plus the call when it is made, minus the call on an
  // undertrick or a penalty. The tricks themselves are never the amount, so 5 tricks on a call of
  // 4 give 4.
  int change;
  const char* word;
};

class DealScoringTable : public ::testing::TestWithParam<DealCase> {};

// Every seat is scored by the same rule, so all four play the case at once.
TEST_P(DealScoringTable, EverySeatGetsTheSameResult) {
  const DealCase c = GetParam();
  CareerTable t;
  t.g.penalty_system = c.penalty_system;
  // Starting from 5 instead of 0 shows that the result is added to the old total and does not
  // replace it: a failed call of 4 leaves 5 - 4 = 1.
  t.SetTotals(5, 5, 5, 5);
  t.g.player1_bid = t.g.player2_bid = t.g.player3_bid = t.g.player4_bid = c.call;
  t.g.player1_score = t.g.player2_score = t.g.player3_score = t.g.player4_score = c.tricks;

  t.g.ScoreCalculation();

  EXPECT_EQ(t.g.player1_total_score, 5 + c.change);
  EXPECT_EQ(t.g.player2_total_score, 5 + c.change);
  EXPECT_EQ(t.g.player3_total_score, 5 + c.change);
  EXPECT_EQ(t.g.player4_total_score, 5 + c.change);
  EXPECT_EQ(t.g.player1_finish_state, c.word);
  EXPECT_EQ(t.g.player2_finish_state, c.word);
  EXPECT_EQ(t.g.player3_finish_state, c.word);
  EXPECT_EQ(t.g.player4_finish_state, c.word);
}

// With the penalty on, one trick over the call is still Perfect and two over is a Penalty, so a
// call of 4 turns between 5 and 6 tricks. With it off, any number over the call is Perfect. An
// undertrick costs the same either way.
INSTANTIATE_TEST_SUITE_P(CallOfFour, DealScoringTable,
                         ::testing::Values(DealCase{4, 3, 0, -4, "Undertrick"}, DealCase{4, 3, 1, -4, "Undertrick"},
                                           DealCase{4, 4, 0, 4, "Perfect"}, DealCase{4, 4, 1, 4, "Perfect"},
                                           DealCase{4, 5, 0, 4, "Perfect"}, DealCase{4, 5, 1, 4, "Perfect"},
                                           DealCase{4, 6, 0, -4, "Penalty"}, DealCase{4, 6, 1, 4, "Perfect"},
                                           DealCase{4, 13, 0, -4, "Penalty"}, DealCase{4, 13, 1, 4, "Perfect"}));

// The penalty limit moves with the call: on a call of 2 it lies between 3 and 4 tricks. A call of
// 13 that misses by a single trick loses the full 13.
INSTANTIATE_TEST_SUITE_P(Extremes, DealScoringTable,
                         ::testing::Values(DealCase{2, 0, 0, -2, "Undertrick"}, DealCase{13, 13, 0, 13, "Perfect"},
                                           DealCase{13, 12, 1, -13, "Undertrick"}, DealCase{2, 3, 0, 2, "Perfect"},
                                           DealCase{2, 4, 0, -2, "Penalty"}));

// The person's career point goes up from 41 to 42 in memory and in the store. A smile follows the
// opponent's own result: 2 tricks on 3 and 4 tricks on 2 both fail and give 0, while 4 on 3 is one
// over, still Perfect, and gives 1.
TEST(DealScoring, PerfectGivesThePersonAPointAndTheOpponentsASmile) {
  CareerTable t;
  t.g.my_progress = 41;
  t.g.player1_bid = 3, t.g.player1_score = 3;  // Perfect
  t.g.player2_bid = 3, t.g.player2_score = 2;  // Undertrick
  t.g.player3_bid = 3, t.g.player3_score = 4;  // Perfect
  t.g.player4_bid = 2, t.g.player4_score = 4;  // Penalty

  t.g.ScoreCalculation();

  EXPECT_EQ(t.g.my_progress, 42);
  EXPECT_EQ(t.Stored(keys::MY_PROGRESS), 42);
  EXPECT_EQ(t.g.player2_smile, 0);
  EXPECT_EQ(t.g.player3_smile, 1);
  EXPECT_EQ(t.g.player4_smile, 0);
}

TEST(DealScoring, AFailedCallEarnsNoPoint) {
  CareerTable t;
  t.g.my_progress = 41;
  t.g.player1_bid = 5, t.g.player1_score = 4;
  t.g.ScoreCalculation();
  EXPECT_EQ(t.g.my_progress, 41);
  // Without a point nothing is written at all, so the key stays absent instead of holding the old
  // 41.
  EXPECT_FALSE(t.Has(keys::MY_PROGRESS));
}

// ---------------------------------------------------------------------------
// The counters a scored deal raises for the person
// ---------------------------------------------------------------------------

struct DealCountCase {
  int call, tricks;
  bool opponents_all_fail;
  // Expected counts after one deal: m_mind for taking exactly the call, d_achieve for twice the
  // call, a_all for ten tricks, s_attack when all three opponents fail. They are independent, so
  // one deal can raise several.
  int m_mind, d_achieve, a_all, s_attack;
};

class DealCountTable : public ::testing::TestWithParam<DealCountCase> {};

TEST_P(DealCountTable, RaisedByTheDealJustScored) {
  const DealCountCase c = GetParam();
  CareerTable t;
  t.g.penalty_system = 1;  // so that big hauls are not also penalties
  t.g.player1_bid = c.call, t.g.player1_score = c.tricks;
  // The opponents either all fall short or all make their calls.
  t.g.player2_bid = t.g.player3_bid = t.g.player4_bid = 2;
  // On a call of 2, no tricks is an Undertrick and 2 tricks is Perfect, which switches all three
  // opponents together.
  t.g.player2_score = t.g.player3_score = t.g.player4_score = c.opponents_all_fail ? 0 : 2;

  t.g.ScoreCalculation();

  EXPECT_EQ(t.g.award_count[GameControl::M_MIND], c.m_mind);
  EXPECT_EQ(t.g.award_count[GameControl::D_ACHIEVE], c.d_achieve);
  EXPECT_EQ(t.g.award_count[GameControl::A_ALL], c.a_all);
  EXPECT_EQ(t.g.award_count[GameControl::S_ATTACK], c.s_attack);
  EXPECT_EQ(t.StoredCount(GameControl::M_MIND), c.m_mind);
  EXPECT_EQ(t.StoredCount(GameControl::S_ATTACK), c.s_attack);
}

// The row with 10 on 10 raises the exact-call and ten-trick counters but not the double one, since
// 10 is not twice 10. The last row raises s_attack although the person also failed, so that
// counter looks at the opponents alone.
INSTANTIATE_TEST_SUITE_P(Deals, DealCountTable,
                         ::testing::Values(DealCountCase{4, 4, false, 1, 0, 0, 0},   // exactly the call
                                           DealCountCase{4, 7, false, 0, 0, 0, 0},   // over, not double
                                           DealCountCase{4, 8, false, 0, 1, 0, 0},   // twice the call
                                           DealCountCase{5, 10, false, 0, 1, 1, 0},  // ten tricks, double
                                           DealCountCase{10, 10, true, 1, 0, 1, 1},  // exact ten, all others fail
                                           DealCountCase{4, 3, true, 0, 0, 0, 1}));  // a bad deal for everyone

// Two opponents fail by taking too many tricks and one by taking too few, and both kinds count.
// This depends on the penalty option being on: with it off, players 2 and 4 would be Perfect and
// the count would stay 0.
TEST(DealCounts, OpponentsPenalisedCountAsFailing) {
  CareerTable t;
  t.g.player1_bid = 4, t.g.player1_score = 4;
  t.g.player2_bid = 2, t.g.player2_score = 5;  // Penalty (option on)
  t.g.player3_bid = 2, t.g.player3_score = 1;  // Undertrick
  t.g.player4_bid = 2, t.g.player4_score = 4;  // Penalty
  t.g.ScoreCalculation();
  EXPECT_EQ(t.g.award_count[GameControl::S_ATTACK], 1);
}

// Player 3 takes one trick over its call, which is within the limit and so counts as making it.
// That one success outweighs the failures of the other two.
TEST(DealCounts, OneOpponentMakingItsCallSpoilsTheAttack) {
  CareerTable t;
  t.g.player1_bid = 4, t.g.player1_score = 4;
  t.g.player2_bid = 2, t.g.player2_score = 1;
  t.g.player3_bid = 2, t.g.player3_score = 3;  // Perfect
  t.g.player4_bid = 2, t.g.player4_score = 1;
  t.g.ScoreCalculation();
  EXPECT_EQ(t.g.award_count[GameControl::S_ATTACK], 0);
}

struct AddictCase {
  // The person's total before the deal, the call and tricks that change it, and the expected count
  // afterwards.
  int before, call, tricks, raised;
};

class NegativeAddict : public ::testing::TestWithParam<AddictCase> {};

TEST_P(NegativeAddict, RaisedOnlyWhenTheTotalCrossesBelowZero) {
  const AddictCase c = GetParam();
  CareerTable t;
  t.g.player1_total_score = c.before;
  t.g.player1_bid = c.call, t.g.player1_score = c.tricks;
  t.g.ScoreCalculation();
  EXPECT_EQ(t.g.award_count[GameControl::N_ADDICT], c.raised);
}

// Zero belongs to the non-negative side. Falling from 0 counts, landing on 0 does not, and a total
// that is already negative does not count again when it sinks further.
INSTANTIATE_TEST_SUITE_P(Boundaries, NegativeAddict,
                         ::testing::Values(AddictCase{0, 2, 0, 1},    // 0 -> -2
                                           AddictCase{-3, 2, 0, 0},   // -3 -> -5
                                           AddictCase{3, 3, 0, 0},    // 3 -> 0
                                           AddictCase{1, 2, 0, 1},    // 1 -> -1
                                           AddictCase{-2, 2, 2, 0})); // -2 -> 0

// An exact call of 4 would normally raise this counter to 51. With the award flag set it stays at
// 50, and its key is not written either.
TEST(DealCounts, UnlockedAchievementsAreNotCountedAgain) {
  CareerTable t;
  t.g.award_flag[GameControl::M_MIND] = 1;
  t.g.award_count[GameControl::M_MIND] = 50;
  t.g.player1_bid = 4, t.g.player1_score = 4;
  t.g.ScoreCalculation();
  EXPECT_EQ(t.g.award_count[GameControl::M_MIND], 50);
  EXPECT_FALSE(t.Has(keys::Indexed(keys::AWARD_COUNT_, GameControl::M_MIND)));
}

// ---------------------------------------------------------------------------
// Placings
// ---------------------------------------------------------------------------

void Name(CareerTable& t) {
  // Four different names, so that the ranking can be read from the name at each place even when
  // scores are equal.
  t.g.player1_name = "Me";
  t.g.player2_name = "North";
  t.g.player3_name = "West";
  t.g.player4_name = "South";
}

TEST(Placings, ThreeEqualLeadersGoInSeatOrderWithThePersonFirst) {
  CareerTable t;
  Name(t);
  // Players 1, 2 and 4 share 30. Equal totals keep their seat order, so player 4 follows player 2,
  // and player 3 with 12 drops to last.
  t.SetTotals(30, 30, 12, 30);
  t.g.PositionCalculation();

  EXPECT_EQ(t.g.my_pos, 1);
  EXPECT_EQ(t.g.first_pos_name, "Me");
  EXPECT_EQ(t.g.second_pos_name, "North");
  EXPECT_EQ(t.g.third_pos_name, "South");
  EXPECT_EQ(t.g.fourth_pos_name, "West");
  EXPECT_EQ(t.g.first_pos_score, 30);
  EXPECT_EQ(t.g.second_pos_score, 30);
  EXPECT_EQ(t.g.third_pos_score, 30);
  EXPECT_EQ(t.g.fourth_pos_score, 12);
  EXPECT_EQ(t.g.award_count[GameControl::D_OPPONENTS], 0);  // no margin over player 2
}

TEST(Placings, TheMarginOverTheLeftSeatDoesNotMatter) {
  CareerTable t;
  Name(t);
  // The person leads players 2 and 3 by 11 but player 4 by just 1. The award is still raised,
  // because player 4's margin is not looked at.
  t.SetTotals(25, 14, 14, 24);
  t.g.PositionCalculation();

  EXPECT_EQ(t.g.my_pos, 1);
  EXPECT_EQ(t.g.award_count[GameControl::D_OPPONENTS], 1);
  EXPECT_EQ(t.StoredCount(GameControl::D_OPPONENTS), 1);
  EXPECT_EQ(t.g.second_pos_name, "South");
  EXPECT_EQ(t.g.third_pos_name, "North");
  EXPECT_EQ(t.g.fourth_pos_name, "West");
}

TEST(Placings, APersonLevelWithTheLeaderIsFirstAndListedFirst) {
  CareerTable t;
  Name(t);
  // Level with player 3 at 21, the person still takes first place. The margin over player 2 is 16,
  // but the one over player 3 is 0, and that is enough to withhold the award.
  t.SetTotals(21, 5, 21, 9);
  t.g.PositionCalculation();

  EXPECT_EQ(t.g.my_pos, 1);
  EXPECT_EQ(t.g.first_pos_name, "Me");
  EXPECT_EQ(t.g.second_pos_name, "West");
  EXPECT_EQ(t.g.second_pos_score, 21);
  EXPECT_EQ(t.g.award_count[GameControl::D_OPPONENTS], 0);
}

TEST(Placings, NegativeTotalsSortBelowZero) {
  CareerTable t;
  Name(t);
  // Sorted from high to low this is 20, 0, -4, -11, so the person with -4 is third and a total of
  // 0 ranks above it.
  t.SetTotals(-4, 0, 20, -11);
  t.g.PositionCalculation();
  EXPECT_EQ(t.g.my_pos, 3);
  EXPECT_EQ(t.g.first_pos_name, "West");
  EXPECT_EQ(t.g.second_pos_name, "North");
  EXPECT_EQ(t.g.third_pos_name, "Me");
  EXPECT_EQ(t.g.fourth_pos_name, "South");
  EXPECT_EQ(t.g.fourth_pos_score, -11);
}

struct PlaceCase {
  // Totals in seat order, the person's first.
  int t1, t2, t3, t4;
  int penalty_system;
  // The expected place and counts. d_opponents needs first place with at least 10 points over
  // players 2 and 3, m_man goes with second or third place, and n_pelanty goes with penalty_system
  // being 1, whatever the place.
  int my_pos, d_opponents, m_man, n_pelanty;
};

class PlaceCounts : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceCounts, RaisedByTheRanking) {
  const PlaceCase c = GetParam();
  CareerTable t;
  t.g.penalty_system = c.penalty_system;
  t.SetTotals(c.t1, c.t2, c.t3, c.t4);
  t.g.PositionCalculation();
  EXPECT_EQ(t.g.my_pos, c.my_pos);
  EXPECT_EQ(t.g.award_count[GameControl::D_OPPONENTS], c.d_opponents);
  EXPECT_EQ(t.g.award_count[GameControl::M_MAN], c.m_man);
  EXPECT_EQ(t.g.award_count[GameControl::N_PELANTY], c.n_pelanty);
}

// The first two rows stand on either side of the margin: 30 against 20 is exactly 10 and counts,
// while 30 against 21 is 9 and does not. Player 4's 29 in the first row has no effect.
INSTANTIATE_TEST_SUITE_P(Places, PlaceCounts,
                         ::testing::Values(PlaceCase{30, 20, 20, 29, 0, 1, 1, 0, 0},  // margins of exactly 10
                                           PlaceCase{30, 21, 10, 10, 0, 1, 0, 0, 0},  // 9 over player 2
                                           PlaceCase{20, 22, 3, 3, 0, 2, 0, 1, 0},
                                           PlaceCase{20, 22, 23, 3, 1, 3, 0, 1, 1},
                                           PlaceCase{2, 22, 23, 24, 1, 4, 0, 0, 1},
                                           PlaceCase{40, 0, 0, 0, 1, 1, 1, 0, 1}));

// ---------------------------------------------------------------------------
// The end of a game
// ---------------------------------------------------------------------------

struct BookingCase {
  int target;
  int my_pos;
  // Career points for the place: 2, 1.5, 1 or 0.5 times the target from first to fourth, with
  // fractions cut off. A target of 25 gives 50, 37, 25 and 12.
  int points;
  // Key of the stored counter that belongs to the place.
  const char* counter;
};

class BookingTable : public ::testing::TestWithParam<BookingCase> {};

// Totals that leave the person in the wanted place.
void PlacePerson(CareerTable& t, int target, int place) {
  // Takes a place from 1 to 4. For target 20 and place 3 the totals become 20, 23, 22, 2, with two
  // players above the person. Below place 4 the target must be at least 2, or the small filler
  // totals of 1 and 2 can outrank the person.
  const int others_above = place - 1;
  t.SetTotals(target, others_above >= 1 ? target + 3 : 0, others_above >= 2 ? target + 2 : 1,
              others_above >= 3 ? target + 1 : 2);
}

TEST_P(BookingTable, PointsAndPlaceCounter) {
  const BookingCase c = GetParam();
  CareerTable t;
  t.g.score_to_finish = c.target;
  t.g.my_progress = 1000;
  // Memory and store start out equal, and the place counter starts at 6, so the checks below can
  // tell an increase from a fresh write.
  t.h.prefs.SetInt(keys::MY_PROGRESS, 1000);
  t.h.prefs.SetInt(c.counter, 6);
  PlacePerson(t, c.target, c.my_pos);

  t.g.BookGameEnd();

  EXPECT_EQ(t.g.my_pos, c.my_pos);
  EXPECT_EQ(t.g.mGameState, GameState::GameOver);
  EXPECT_EQ(t.g.my_progress, 1000 + c.points);
  EXPECT_EQ(t.Stored(keys::MY_PROGRESS), 1000 + c.points);
  EXPECT_EQ(t.Stored(c.counter), 7);
  EXPECT_EQ(t.g.award_count[GameControl::M_LOVER], 1);
  EXPECT_EQ(t.StoredCount(GameControl::M_LOVER), 1);
  // Two of the counters go up for first place alone, while M_LOVER goes up for every finished
  // game.
  const int won = c.my_pos == 1 ? 1 : 0;
  EXPECT_EQ(t.g.award_count[GameControl::F_WIN], won);
  EXPECT_EQ(t.g.award_count[GameControl::H_CRACK], won);
}

// The large target shows the cut on a big number: 14998.5 becomes 14998. With a target of 1,
// fourth place earns half a point, cut to 0, yet the game is still counted as lost.
INSTANTIATE_TEST_SUITE_P(Places, BookingTable,
                         ::testing::Values(BookingCase{20, 1, 40, keys::TOTAL_WIN},
                                           BookingCase{20, 2, 30, keys::TOTAL_SECOND},
                                           BookingCase{20, 3, 20, keys::TOTAL_THIRD},
                                           BookingCase{20, 4, 10, keys::TOTAL_LOSE},
                                           BookingCase{25, 1, 50, keys::TOTAL_WIN},
                                           BookingCase{25, 2, 37, keys::TOTAL_SECOND},
                                           BookingCase{25, 3, 25, keys::TOTAL_THIRD},
                                           BookingCase{25, 4, 12, keys::TOTAL_LOSE},
                                           BookingCase{9999, 2, 14998, keys::TOTAL_SECOND},
                                           BookingCase{1, 4, 0, keys::TOTAL_LOSE}));

// The keys of the other places must stay absent, not be written as 0. The counter that does move
// starts from a missing key and becomes 1.
TEST(GameEndBooking, OnlyThePlaceCounterOfThisGameMoves) {
  CareerTable t;
  PlacePerson(t, 20, 3);
  t.g.BookGameEnd();
  EXPECT_FALSE(t.Has(keys::TOTAL_WIN));
  EXPECT_FALSE(t.Has(keys::TOTAL_SECOND));
  EXPECT_FALSE(t.Has(keys::TOTAL_LOSE));
  EXPECT_EQ(t.Stored(keys::TOTAL_THIRD), 1);
}

TEST(GameEndBooking, CareerPointsStopAtTheLargestStorableCount) {
  CareerTable t;
  // Leaves room for ten more points, fewer than the win brings. The sum must stop at the largest
  // int, since going past it would overflow.
  t.g.my_progress = 2147483647 - 10;
  PlacePerson(t, 20, 1);
  t.g.BookGameEnd();
  EXPECT_EQ(t.g.my_progress, 2147483647);
  EXPECT_EQ(t.Stored(keys::MY_PROGRESS), 2147483647);
}

TEST(GameEndBooking, AWinSoundsTheWinAndFourthPlaceTheLoss) {
  for (int place = 1; place <= 4; ++place) {
    CareerTable t;
    PlacePerson(t, 20, place);
    t.g.BookGameEnd();
    // Asserted and not just expected, because the next line reads the first entry. Second and
    // third place sound the win as well.
    ASSERT_EQ(t.h.audio.played.size(), 1u) << "place " << place;
    EXPECT_EQ(t.h.audio.played[0], place == 4 ? platform::Clip::Lose : platform::Clip::Win) << "place " << place;
  }
}

TEST(GameEndBooking, SilentWhenSoundIsOff) {
  CareerTable t;
  t.g.sound_flag = 1;
  PlacePerson(t, 20, 1);
  t.g.BookGameEnd();
  EXPECT_TRUE(t.h.audio.played.empty());
}

TEST(GameEndBooking, NoResumableGameIsLeft) {
  CareerTable t;
  // The flag is raised both in memory and in the store, because booking has to clear both: a
  // stored 1 would still announce a saved game.
  t.g.save_game_flag = 1;
  t.h.prefs.SetInt(keys::SAVE_GAME_FLAG, 1);
  PlacePerson(t, 20, 2);
  t.g.BookGameEnd();
  EXPECT_EQ(t.g.save_game_flag, 0);
  EXPECT_EQ(t.Stored(keys::SAVE_GAME_FLAG), 0);
}

TEST(GameEndBooking, TheCameraTurnsToTheBackdrop) {
  CareerTable t;
  t.h.Boot(1);
  platform::GameObject* camera = t.h.engine.camera_object();
  // The pointer is read after booking, so a missing camera has to stop the test here.
  ASSERT_NE(camera, nullptr) << "the table scene has no Main Camera";
  PlacePerson(t, 20, 1);
  t.g.BookGameEnd();
  EXPECT_EQ(camera->position, (platform::Vec3{0.0f, -12.0f, -10.0f}));
}

// ---------------------------------------------------------------------------
// "Next" after a deal
// ---------------------------------------------------------------------------

TEST(NextDeal, BelowTheTargetTheGameGoesOn) {
  CareerTable t;
  t.g.score_to_finish = 20;
  // Two players stand at 19, one point short of the target. my_pos staying 0 below shows that no
  // ranking was made.
  t.SetTotals(19, -3, 19, 7);
  t.g.NextDeal();
  EXPECT_EQ(t.g.mGameState, GameState::OnGoing);
  EXPECT_EQ(t.g.my_pos, 0);
  EXPECT_EQ(t.g.award_count[GameControl::M_LOVER], 0);
  EXPECT_FALSE(t.Has(keys::TOTAL_LOSE));
}

TEST(NextDeal, ReachingTheTargetExactlyEndsTheGameOnce) {
  CareerTable t;
  t.g.score_to_finish = 20;
  // Player 2 is exactly on the target and player 3 is past it. The game is still booked once, with
  // the person third on 10 points.
  t.SetTotals(10, 20, 23, 7);  // two players over the line in the same deal
  t.g.NextDeal();
  EXPECT_EQ(t.g.mGameState, GameState::GameOver);
  EXPECT_EQ(t.g.my_pos, 3);
  EXPECT_EQ(t.g.first_pos_score, 23);
  EXPECT_EQ(t.Stored(keys::TOTAL_THIRD), 1);
  EXPECT_EQ(t.g.award_count[GameControl::M_LOVER], 1);
}

TEST(NextDeal, NoAdvertisingControllerIsFine) {
  CareerTable t;
  // A precondition: Instance is shared by all tests, so one that left it set would make this test
  // pass without covering the missing controller.
  ASSERT_EQ(AdControl::Instance, nullptr);
  t.SetTotals(30, 0, 0, 0);
  t.g.NextDeal();
  EXPECT_EQ(t.g.mGameState, GameState::GameOver);
}

// The advertising controller is asked after every deal, whether or not the game ended.
TEST(NextDeal, AsksForTheAdAfterEveryDeal) {
  for (const int my_total : {3, 30}) {
    CareerTable t;
    AdControl ads(t.h.platform);
    // The test keeps its own share of the ad, so the number of showings can be read after the
    // deal.
    auto ad = std::make_shared<headless::FakeAds::Ad>();
    ads.interstitial = ad;
    AdControl::Instance = &ads;
    t.SetTotals(my_total, 0, 0, 0);
    t.g.NextDeal();
    // Instance points at a local object, so it must be cleared before the end of this pass
    // destroys that object.
    AdControl::Instance = nullptr;
    EXPECT_EQ(ad->shown, 1) << "total " << my_total;
  }
}

}  // namespace
