// The rules the table's fields keep with one another, asked of the live
// table: kept at every moment of deals played as a person plays them, and each
// broken by one damage to a trick on the table.
#include <functional>
#include <utility>

#include "Script/table/TableConsistency.h"
#include "tests/table/TableFixture.h"
#include "tools/person_move.h"

namespace {

using table_test::TableTest;

std::string Problem(const GameControl& t) { return TableProblem(FactsOf(t)); }

TEST_F(TableTest, PlayedDealsKeepTheRulesAtEveryMoment) {
  GameControl& t = BootFresh();
  EXPECT_EQ(Problem(t), "") << "a table waiting for its first deal";
  t.score_to_finish = 9999;  // no game ends in these deals
  int deals = 0;
  for (int step = 0; step < 20000 && deals < 3; ++step) {
    const PlayState before = t.mPlayState;
    headless::PersonMove(h, t, headless::Wait::ShortSteps);
    ASSERT_EQ(Problem(t), "") << "step " << step << ", state " << static_cast<int>(t.mPlayState);
    if (before == PlayState::GameFinished && t.mPlayState == PlayState::NewDeal) ++deals;
  }
  EXPECT_EQ(deals, 3);
}

struct Damage {
  const char* what;
  std::function<void(GameControl&)> apply;
  const char* reason;  // "" for a change that leaves a table the game can reach
};

// Each from the same trick: West (3) led D5, South (4) trumped with S3, the
// person is to play. The person holds the hearts, North the clubs, West the
// diamonds, South the spades.
const std::vector<Damage>& Damages() {
  static const std::vector<Damage> damages = {
      {"nothing", [](GameControl&) {}, ""},
      {"a dialog open over the trick", [](GameControl& t) {
         t.playSaveState = t.mPlayState;
         t.mPlayState = PlayState::QuitGame;
       }, ""},
      {"a dialog over a collection of half a trick", [](GameControl& t) {
         t.playSaveState = PlayState::Grab;
         t.mPlayState = PlayState::NewGame;
       }, "trick incomplete while collecting"},
      {"the person's card refused", [](GameControl& t) { t.mPlayState = PlayState::WrongWindow; }, ""},
      {"a computer's card refused", [](GameControl& t) {
         t.PlayToTrick(1, "H2");
         t.mPlayState = PlayState::WrongWindow;
       }, "refused card of a computer"},
      {"the trick's leader forgotten", [](GameControl& t) { t.trick_leader = 1; }, "trick led by another seat"},
      {"a leader that is no seat", [](GameControl& t) { t.trick_leader = 0; }, "player number out of range"},
      {"the full trick", [](GameControl& t) {
         t.PlayToTrick(1, "H2");
         t.PlayToTrick(2, "C2");
       }, ""},
      {"the full trick given to the seat that led it", [](GameControl& t) {
         t.PlayToTrick(1, "H2");
         t.PlayToTrick(2, "C2");
         t.first_player = t.current_player = 3;
       }, "winner does not match the trick"},
      {"the full trick not collected", [](GameControl& t) {
         t.PlayToTrick(1, "H2");
         t.PlayToTrick(2, "C2");
         t.mPlayState = PlayState::GameOn;
       }, "full trick not being collected"},
      {"the deal order lost in the deal", [](GameControl& t) { t.cards_sorting_order.assign(52, 0); },
       "deal order is not 0..51"},
      {"a card that is none on the table", [](GameControl& t) { t.player4_card = "S15"; }, "unknown card on the table"},
      {"one card on the table twice", [](GameControl& t) { t.player4_card = t.player3_card; },
       "card both held and on the table"},
      {"a hand out of deck order", [](GameControl& t) { std::swap(t.player1_cards[0], t.player1_cards[1]); },
       "hand out of order"},
      {"the unplayed cards out of deck order", [](GameControl& t) { std::swap(t.all_card_list[0], t.all_card_list[1]); },
       "unplayed cards out of order"},
      {"a card on the table still unplayed", [](GameControl& t) {
         t.all_card_list = table_test::InChildOrder([&] {
           CardList cards = t.all_card_list;
           cards.push_back(t.player3_card);
           return cards;
         }());
       }, "unplayed cards do not match the hands"},
      {"a trick taken that was never played", [](GameControl& t) { t.player2_score = 1; },
       "tricks taken do not match the tricks played"},
      {"a caller still to call", [](GameControl& t) { t.current_bidder = 1; }, "caller out of turn"},
      {"a total beyond any game", [](GameControl& t) { t.player2_total_score = 200000000; }, "total out of range"},
  };
  return damages;
}

TEST_F(TableTest, EachDamageToATrickIsNamed) {
  for (const Damage& d : Damages()) {
    GameControl& t = BootFresh();
    StartPlay({"H2 H3 H4 H5 H6 H7 H8 H9 H10 H11 H12 H13 H14", "C2 C3 C4 C5 C6 C7 C8 C9 C10 C11 C12 C13 C14",
               "D2 D3 D4 D5 D6 D7 D8 D9 D10 D11 D12 D13 D14", "S2 S3 S4 S5 S6 S7 S8 S9 S10 S11 S12 S13 S14"},
              3);
    Play(3, "D5");
    Play(4, "S3");
    d.apply(t);
    EXPECT_EQ(Problem(t), d.reason) << d.what;
  }
}

}  // namespace
