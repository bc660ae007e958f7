// Whole games through the real table, driven as a person would drive them:
// the state stays whole after every card, every deal is scored from 13 tricks,
// and a game ends in the deal in which a total first reaches the target.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Script/GameControl.h"
#include "Script/persistence/PrefKeys.h"
#include "platform/sqlite/sqlite_prefs.h"
#include "tools/simulator.h"
#include "tools/table_invariants.h"

using headless::DealRecord;
using headless::GameRecord;
using headless::Seat1Play;
using headless::SimOptions;
using headless::Simulator;

namespace {

struct Played {
  std::vector<DealRecord> deals;
  std::vector<GameRecord> games;
  int cards = 0;
};

// Plays `options.games` games with every check attached.
Played PlayChecked(const SimOptions& options, platform::Prefs* prefs = nullptr) {
  Simulator sim(options, prefs);
  Played played;
  sim.on_card = [&](const GameControl& g) {
    ++played.cards;
    EXPECT_EQ(headless::TableInvariantProblem(g), "") << "after card " << played.cards;
  };
  sim.on_deal = [&](const DealRecord& d) { played.deals.push_back(d); };
  sim.on_game_end = [&](const GameRecord& g) { played.games.push_back(g); };
  for (int i = 0; i < options.games; ++i) EXPECT_TRUE(sim.PlayGame()) << sim.error();
  EXPECT_EQ(sim.games(), options.games);
  EXPECT_EQ(sim.deals(), static_cast<int>(played.deals.size()));
  return played;
}

// Every card of a deal replayed from the dealt hands: each was in its seat's
// hand, followed the suit led whenever that hand held the suit, the deal's
// first lead was no spade, and seat 1's cards kept the trumping rules its
// options set: void in the suit led and holding a spade above every trump on
// the table, it trumps (unless that rule is off) and beats them (unless a
// trump already lies there and over-trumping is not required).
void ExpectEveryCardLegal(const DealRecord& d) {
  std::array<std::vector<std::string>, 4> hands = d.hands;
  const auto holds = [](const std::vector<std::string>& hand, char suit) {
    return std::any_of(hand.begin(), hand.end(), [suit](const std::string& c) { return GameControl::SuitOf(c) == suit; });
  };
  for (std::size_t k = 0; k < d.tricks.size(); ++k) {
    const headless::TrickRecord& t = d.tricks[k];
    const char led = GameControl::SuitOf(t.cards.front());
    if (k == 0) {
      EXPECT_NE(led, GameControl::SPADE) << "the deal's first lead";
    }
    int best_trump = 0;  // the highest spade on the table so far, when spades were not led
    for (std::size_t i = 0; i < t.cards.size(); ++i) {
      const int seat = (t.leader - 1 + static_cast<int>(i)) % 4 + 1;
      const std::string& card = t.cards[i];
      std::vector<std::string>& hand = hands[static_cast<std::size_t>(seat - 1)];
      SCOPED_TRACE("trick " + std::to_string(k) + ", seat " + std::to_string(seat) + ", card " + card);
      const auto at = std::find(hand.begin(), hand.end(), card);
      ASSERT_NE(at, hand.end()) << "a card its seat does not hold";
      const char suit = GameControl::SuitOf(card);
      if (i > 0 && holds(hand, led)) {
        EXPECT_EQ(suit, led) << "it could follow suit";
      }
      if (seat == 1 && i > 0 && !holds(hand, led) && led != GameControl::SPADE) {
        const bool can_beat = std::any_of(hand.begin(), hand.end(), [&](const std::string& c) {
          return GameControl::SuitOf(c) == GameControl::SPADE && GameControl::RankOf(c) > best_trump;
        });
        const bool bound = d.trump_system == 0 && can_beat && (best_trump == 0 || d.over_trump_system == 0);
        if (bound) {
          EXPECT_TRUE(suit == GameControl::SPADE && GameControl::RankOf(card) > best_trump) << "it had to trump";
        }
      }
      if (led != GameControl::SPADE && suit == GameControl::SPADE)
        best_trump = std::max(best_trump, GameControl::RankOf(card));
      hand.erase(at);
    }
  }
}

// Every deal scored from 13 tricks whose winners add up to the tricks taken,
// each total moved by the call in the direction of the result word, and the
// game ended in the first deal after which a total reaches the target.
void ExpectGamesWhole(const Played& p, int games) {
  ASSERT_EQ(static_cast<int>(p.games.size()), games);
  std::array<int, 4> totals{};
  int game = 0;
  for (std::size_t i = 0; i < p.deals.size(); ++i) {
    const DealRecord& d = p.deals[i];
    SCOPED_TRACE("game " + std::to_string(d.game) + ", deal " + std::to_string(d.deal));
    ASSERT_EQ(d.game, game);
    if (d.deal == 0) totals = {};
    for (const auto& hand : d.hands) EXPECT_EQ(hand.size(), 13u);
    if (d.abandoned) {
      EXPECT_TRUE(d.tricks.empty());
      EXPECT_EQ(d.totals, totals) << "a thrown-in deal scores nothing";
    } else {
      ASSERT_EQ(d.tricks.size(), 13u);
      ExpectEveryCardLegal(d);
      std::array<int, 4> won{};
      std::set<std::string> cards;
      for (const auto& t : d.tricks) {
        ASSERT_EQ(t.cards.size(), 4u);
        ASSERT_GE(t.winner, 1);
        ASSERT_LE(t.winner, 4);
        ++won[t.winner - 1];
        cards.insert(t.cards.begin(), t.cards.end());
      }
      EXPECT_EQ(cards.size(), 52u) << "every card played once";
      EXPECT_EQ(d.tricks_taken, won);
      EXPECT_EQ(won[0] + won[1] + won[2] + won[3], 13);
      for (int s = 0; s < 4; ++s) {
        const int sign = d.finish[s] == "Perfect" ? 1 : -1;
        EXPECT_TRUE(d.finish[s] == "Perfect" || d.finish[s] == "Undertrick" || d.finish[s] == "Penalty");
        EXPECT_EQ(d.totals[s], totals[s] + sign * d.bids[s]) << "seat " << s + 1;
      }
      for (std::size_t t = 1; t < d.tricks.size(); ++t)
        EXPECT_EQ(d.tricks[t].leader, d.tricks[t - 1].winner) << "the winner leads the next trick";
      EXPECT_EQ(d.tricks.front().leader, d.first_bidder) << "the first caller leads the first trick";
    }
    totals = d.totals;
    const bool reached = *std::max_element(totals.begin(), totals.end()) >= d.score_to_finish;
    const bool last_of_game = i + 1 == p.deals.size() || p.deals[i + 1].game != game;
    EXPECT_EQ(reached, last_of_game) << "the game ends exactly when a total first reaches the target";
    if (last_of_game) {
      EXPECT_EQ(p.games[game].totals, totals);
      ++game;
    }
  }
  EXPECT_EQ(game, games);
}

// The career a person's games book, worked out from what the games showed:
// one point for each of seat 1's "Perfect" deals, and at each game's end the
// place's share of the target (truncated) and one to the place's counter.
struct ExpectedCareer {
  int games = 0;
  int points = 0;
  std::array<int, 5> places{};  // by place 1..4

  void Add(const DealRecord& d) {
    if (!d.abandoned && d.finish[0] == "Perfect") ++points;
  }
  void Add(const GameRecord& g, int target) {
    ++games;
    ++places[static_cast<std::size_t>(g.my_pos)];
    static constexpr double kShare[5] = {0, 2.0, 1.5, 1.0, 0.5};
    points += static_cast<int>(target * kShare[g.my_pos]);
  }
};

int LevelOf(int points) {
  int level = 1;
  while (level < 25 && points >= GameControl::LevelLowerBound(level + 1)) ++level;
  return level;
}

int Stored(platform::Prefs& prefs, const char* prefix, int i) { return prefs.GetInt(keys::Indexed(prefix, i)); }

// The store after a game's pages: the places counted, the points booked plus a
// hundred for each unlock, every achievement whose counter reached its target
// unlocked and counted, and the level that of the points the results page
// found (the unlocks after it are raised into a level by the next game's).
void ExpectCareerBooked(platform::Prefs& prefs, const ExpectedCareer& e, const std::array<int, 20>& targets,
                        int unlocked_by_last_pages) {
  EXPECT_EQ(prefs.GetInt(keys::TOTAL_WIN), e.places[1]);
  EXPECT_EQ(prefs.GetInt(keys::TOTAL_SECOND), e.places[2]);
  EXPECT_EQ(prefs.GetInt(keys::TOTAL_THIRD), e.places[3]);
  EXPECT_EQ(prefs.GetInt(keys::TOTAL_LOSE), e.places[4]);
  int unlocked = 0;
  for (int i = 0; i < GameControl::kAchievements; ++i) {
    const bool reached = Stored(prefs, keys::AWARD_COUNT_, i) >= targets[static_cast<std::size_t>(i)];
    EXPECT_EQ(Stored(prefs, keys::AWARD_FLAG_, i), reached ? 1 : 0) << "achievement " << i;
    unlocked += Stored(prefs, keys::AWARD_FLAG_, i);
  }
  EXPECT_EQ(prefs.GetInt(keys::TOTAL_ACHIEVEMENT), unlocked);
  EXPECT_EQ(Stored(prefs, keys::AWARD_COUNT_, GameControl::M_LOVER), e.games) << "every game finished is counted";
  const int progress = prefs.GetInt(keys::MY_PROGRESS);
  EXPECT_EQ(progress, e.points + 100 * unlocked);
  EXPECT_EQ(prefs.GetInt(keys::MY_LEVEL), LevelOf(progress - 100 * unlocked_by_last_pages));
  EXPECT_EQ(prefs.GetInt(keys::SAVE_GAME_FLAG, -1), 0) << "no finished game is offered for resuming";
}

// Plays games one by one, checking the career in the store after each game's pages.
struct CareerRun {
  ExpectedCareer expected;
  std::array<int, 20> targets{};
  int level_ups = 0;
  int unlocks = 0;
  int unlocked_by_last_pages = 0;
};

CareerRun PlayCareer(const SimOptions& options, platform::Prefs* prefs = nullptr) {
  Simulator sim(options, prefs);
  platform::Prefs& store = prefs != nullptr ? *prefs : sim.harness().prefs;
  CareerRun run;
  int target = 0;
  sim.on_deal = [&](const DealRecord& d) {
    run.expected.Add(d);
    target = d.score_to_finish;
  };
  sim.on_game_end = [&](const GameRecord& g) { run.expected.Add(g, target); };
  int level = store.GetInt(keys::MY_LEVEL, 1);
  int unlocked = store.GetInt(keys::TOTAL_ACHIEVEMENT);
  for (int i = 0; i < options.games; ++i) {
    SCOPED_TRACE("game " + std::to_string(i));
    EXPECT_TRUE(sim.PlayGame()) << sim.error();
    const GameControl* fresh = sim.harness().table();
    if (fresh == nullptr) {
      ADD_FAILURE() << "no table after the game-over pages";
      break;
    }
    EXPECT_EQ(fresh->mGameState, GameState::OnGoing) << "the pages lead to a new table";
    EXPECT_EQ(fresh->mPlayState, PlayState::NewDeal);
    const int unlocked_now = store.GetInt(keys::TOTAL_ACHIEVEMENT);
    ExpectCareerBooked(store, run.expected, fresh->award_achivable_value, unlocked_now - unlocked);
    EXPECT_EQ(fresh->my_progress, store.GetInt(keys::MY_PROGRESS)) << "the new table reads the career";
    EXPECT_EQ(fresh->my_level, store.GetInt(keys::MY_LEVEL));
    if (store.GetInt(keys::MY_LEVEL) > level) ++run.level_ups;
    run.unlocks += unlocked_now - unlocked;
    run.unlocked_by_last_pages = unlocked_now - unlocked;
    run.targets = fresh->award_achivable_value;
    level = store.GetInt(keys::MY_LEVEL);
    unlocked = unlocked_now;
  }
  return run;
}

TEST(Simulator, SeededGamesHoldTogetherUnderEveryRuleSetting) {
  struct Case {
    const char* name;
    SimOptions options;
  };
  std::vector<Case> cases;
  const auto with = [](int penalty, int trump, int over_trump, Seat1Play seat1, std::uint64_t seed) {
    SimOptions o;
    o.games = 3;
    o.seed = seed;
    o.score_to_finish = 12;
    o.penalty_system = penalty;
    o.trump_system = trump;
    o.over_trump_system = over_trump;
    o.seat1 = seat1;
    return o;
  };
  cases.push_back({"all rules on, seat 1 random", with(0, 0, 0, Seat1Play::Random, 1)});
  cases.push_back({"all rules on, seat 1 lowest", with(0, 0, 0, Seat1Play::Lowest, 2)});
  cases.push_back({"penalty off", with(1, 0, 0, Seat1Play::Random, 3)});
  cases.push_back({"must trump off", with(0, 1, 0, Seat1Play::Random, 4)});
  cases.push_back({"must over-trump off", with(0, 0, 1, Seat1Play::Random, 5)});
  cases.push_back({"all off, seat 1 lowest", with(1, 1, 1, Seat1Play::Lowest, 6)});
  // Experts at every seat, thinking briefly, under the rules that bind them.
  const auto experts = [&](int penalty, int trump, int over_trump, Seat1Play seat1, std::uint64_t seed) {
    SimOptions o = with(penalty, trump, over_trump, seat1, seed);
    o.games = 1;
    o.opponents = headless::Opponents::Expert;
    o.expert_deals = 2;
    return o;
  };
  cases.push_back({"Expert opponents, all rules on", experts(0, 0, 0, Seat1Play::Expert, 7)});
  cases.push_back({"Expert opponents, must over-trump off", experts(0, 0, 1, Seat1Play::Classic, 8)});
  cases.push_back({"Expert opponents, all off", experts(1, 1, 1, Seat1Play::Expert, 9)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Played p = PlayChecked(c.options);
    ExpectGamesWhole(p, c.options.games);
    for (const DealRecord& d : p.deals) {
      EXPECT_EQ(d.penalty_system, *c.options.penalty_system);
      EXPECT_EQ(d.trump_system, *c.options.trump_system);
      EXPECT_EQ(d.over_trump_system, *c.options.over_trump_system);
      EXPECT_EQ(d.score_to_finish, 12);
      if (d.penalty_system == 1) {
        for (const auto& word : d.finish) EXPECT_NE(word, "Penalty");
      }
      if (c.options.seat1 == Seat1Play::Lowest) {
        EXPECT_EQ(d.bids[0], 2);
      }
      // The trace names each seat's level when an Expert is at the table.
      const bool expert = c.options.opponents == headless::Opponents::Expert;
      EXPECT_EQ(d.levels[1], expert ? "expert" : "");
    }
  }
}

TEST(Simulator, ManyGamesAtTheDefaultTarget) {
  SimOptions o;
  o.games = 20;
  o.seed = 77;
  const Played p = PlayChecked(o);
  ExpectGamesWhole(p, o.games);
  EXPECT_GT(p.cards, 0);
  for (const DealRecord& d : p.deals) EXPECT_EQ(d.score_to_finish, 20) << "a new store's target";
}

TEST(Simulator, ThrownInDealsRedealWithTheNextFirstCaller) {
  SimOptions o;
  o.games = 2;
  o.seed = 5;
  o.minimum_total = 18;  // many deals are thrown in
  const Played p = PlayChecked(o);
  ExpectGamesWhole(p, o.games);
  int thrown = 0;
  for (std::size_t i = 0; i < p.deals.size(); ++i) {
    const DealRecord& d = p.deals[i];
    if (!d.abandoned) continue;
    ++thrown;
    EXPECT_FALSE(d.abandoned->empty());
    for (const auto& word : d.finish) EXPECT_EQ(word, "");
    if (i + 1 < p.deals.size() && p.deals[i + 1].game == d.game) {
      EXPECT_EQ(p.deals[i + 1].first_bidder, d.first_bidder % 4 + 1);
    }
  }
  EXPECT_GT(thrown, 0);
}

TEST(Simulator, SameSeedSameGames) {
  const auto trace = [](std::uint64_t seed) {
    SimOptions o;
    o.games = 2;
    o.seed = seed;
    o.score_to_finish = 10;
    Simulator sim(o);
    std::string lines;
    sim.on_deal = [&](const DealRecord& d) { lines += headless::ToJson(d) + "\n"; };
    sim.on_game_end = [&](const GameRecord& g) { lines += headless::ToJson(g) + "\n"; };
    for (int i = 0; i < o.games; ++i) EXPECT_TRUE(sim.PlayGame()) << sim.error();
    return lines;
  };
  EXPECT_EQ(trace(9), trace(9));
  EXPECT_NE(trace(9), trace(10));
}

// An Expert's decisions come from the seed alone: the same games again.
TEST(Simulator, SameSeedSameGamesWithExperts) {
  const auto trace = [](std::uint64_t seed) {
    SimOptions o;
    o.seed = seed;
    o.score_to_finish = 6;
    o.opponents = headless::Opponents::Expert;
    o.seat1 = Seat1Play::Expert;
    o.expert_deals = 3;
    Simulator sim(o);
    std::string lines;
    sim.on_deal = [&](const DealRecord& d) { lines += headless::ToJson(d) + "\n"; };
    EXPECT_TRUE(sim.PlayGame()) << sim.error();
    EXPECT_FALSE(sim.expert_card_seconds().empty());
    EXPECT_FALSE(sim.expert_call_seconds().empty());
    return lines;
  };
  const std::string first = trace(21);
  EXPECT_EQ(first, trace(21));
  EXPECT_NE(first.find("\"levels\":[\"expert\",\"expert\",\"expert\",\"expert\"]"), std::string::npos);
}

TEST(Simulator, SeatOneRandomCallsSpreadOverTheWholeRange) {
  SimOptions o;
  o.games = 4;
  o.seed = 3;
  std::set<int> calls;
  Simulator sim(o);
  sim.on_deal = [&](const DealRecord& d) { calls.insert(d.bids[0]); };
  for (int i = 0; i < o.games; ++i) ASSERT_TRUE(sim.PlayGame()) << sim.error();
  EXPECT_GE(calls.size(), 8u);
  EXPECT_GE(*calls.begin(), 2);
  EXPECT_LE(*calls.rbegin(), 13);
}

// Long enough to raise a level and unlock achievements (ten games without the
// low-call penalty unlock one), so the level-up and achievement pages are
// passed too, each by its next button.
TEST(Simulator, ASimulatedCareerIsBookedAsAPlayedOne) {
  for (const Seat1Play seat1 : {Seat1Play::Lowest, Seat1Play::Random}) {
    SCOPED_TRACE(seat1 == Seat1Play::Lowest ? "seat 1 lowest" : "seat 1 random");
    SimOptions o;
    o.games = 12;
    o.seed = 21;
    o.score_to_finish = 40;
    o.penalty_system = 1;
    o.seat1 = seat1;
    const CareerRun run = PlayCareer(o);
    EXPECT_EQ(run.expected.games, 12);
    EXPECT_GE(run.level_ups, 1) << "no level-up page was passed";
    EXPECT_GE(run.unlocks, 1) << "no achievement page was passed";
  }
}

TEST(Simulator, TheCareerIsLeftInTheFileStore) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tarrowin-sim-career-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  SimOptions o;
  o.games = 11;
  o.seed = 4;
  o.score_to_finish = 30;
  o.penalty_system = 1;
  CareerRun run;
  {
    auto store = sqlite_store::OpenPrefs(dir.string());
    run = PlayCareer(o, store.get());
  }
  EXPECT_GE(run.unlocks, 1);
  auto reopened = sqlite_store::OpenPrefs(dir.string());
  ExpectCareerBooked(*reopened, run.expected, run.targets, run.unlocked_by_last_pages);
  reopened.reset();
  std::filesystem::remove_all(dir);
}

TEST(Simulator, PlaysAgainstTheFileStore) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tarrowin-sim-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  SimOptions o;
  o.games = 2;
  o.seed = 11;
  o.score_to_finish = 8;
  {
    auto store = sqlite_store::OpenPrefs(dir.string());
    const Played p = PlayChecked(o, store.get());
    ExpectGamesWhole(p, o.games);
  }
  // The career and the settings are on disk; no game is left to resume.
  auto reopened = sqlite_store::OpenPrefs(dir.string());
  EXPECT_EQ(reopened->GetInt("SAVE_GAME_FLAG", -1), 0);
  EXPECT_EQ(reopened->GetInt("SCORE_TO_FINISH"), 8);
  const int finished = reopened->GetInt("TOTAL_WIN") + reopened->GetInt("TOTAL_SECOND") +
                       reopened->GetInt("TOTAL_THIRD") + reopened->GetInt("TOTAL_LOSE");
  EXPECT_EQ(finished, 2);
  // A second run continues the same career.
  SimOptions again = o;
  again.games = 1;
  again.score_to_finish.reset();
  const Played p = PlayChecked(again, reopened.get());
  ExpectGamesWhole(p, 1);
  EXPECT_EQ(p.deals.front().score_to_finish, 8) << "the stored target is kept";
  EXPECT_EQ(reopened->GetInt("TOTAL_WIN") + reopened->GetInt("TOTAL_SECOND") + reopened->GetInt("TOTAL_THIRD") +
                reopened->GetInt("TOTAL_LOSE"),
            3);
  reopened.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
