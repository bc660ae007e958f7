// The Expert players' thinking: the hidden hands imagined, each imagined deal
// played to its end, the results weighed.
#include "Script/players/Expert.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <vector>

#include "Script/players/Seats.h"
#include "platform/system.h"

namespace players {

namespace {

using Clock = std::chrono::steady_clock;

// A deal imagined this many times without agreeing with what was seen is
// imagined without the shown voids: they can contradict one another only
// when a seat broke the rules it was bound to.
constexpr int kDealTries = 40;
// In the calling phase an imagined deal should give the calls already made;
// a computer's call is read as telling its hand within one trick of the
// Classic count. Tries before settling for a deal that does not.
constexpr int kCallTries = 30;
constexpr int kCallReading = 1;
// How much the seat cares about the other seats' results beside its own:
// their losses are its gains in the race for first place.
constexpr double kOthersWeight = 0.5;

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

// The question's own seed: the same table seen from the same seat always
// draws the same imagined deals.
std::uint64_t SeedOf(const ExpertQuestion& q) {
  std::uint64_t h = static_cast<std::uint64_t>(q.seat) * 131 + (q.call ? 7 : 0);
  for (const std::string& card : HandOf(q.deal, q.seat)) h = Mix(h, std::hash<std::string>{}(card));
  for (const std::string& card : q.deal.all_card_list) h = Mix(h, std::hash<std::string>{}(card));
  for (int seat = 1; seat <= 4; ++seat) {
    h = Mix(h, std::hash<std::string>{}(TableCardOf(q.deal, seat)));
    h = Mix(h, static_cast<std::uint64_t>(BidOf(q.deal, seat)));
  }
  return h;
}

int SeatIndex(int seat) { return seat - 1; }

// The other seats' hands drawn from the cards the seat cannot see, each of
// the right size and without a suit the seat has shown it lacks. False when
// this draw ran into a dead end.
bool DrawHands(const ExpertQuestion& q, platform::Random& random, bool keep_voids, DealState& world) {
  std::vector<const std::string*> unseen;
  const CardList& mine = HandOf(q.deal, q.seat);
  for (const std::string& card : q.deal.all_card_list)
    if (!Holds(mine, card)) unseen.push_back(&card);
  for (std::size_t i = unseen.size(); i > 1; --i)
    std::swap(unseen[i - 1], unseen[static_cast<std::size_t>(random.Range(0, static_cast<int>(i)))]);

  std::array<int, 4> room{};
  std::array<int, 4> voids{};
  for (int seat = 1; seat <= 4; ++seat) {
    if (seat == q.seat) continue;
    room[SeatIndex(seat)] = q.hand_sizes[SeatIndex(seat)];
    voids[SeatIndex(seat)] = keep_voids ? q.deal.shown_voids[SeatIndex(seat)] : 0;
  }
  const auto takers = [&](const std::string& card) {
    int n = 0;
    for (int s = 0; s < 4; ++s) n += room[s] > 0 && (voids[s] & DealState::SuitBit(DealState::SuitOf(card))) == 0;
    return n;
  };
  // The cards fewest seats can take are placed first.
  std::stable_sort(unseen.begin(), unseen.end(),
                   [&](const std::string* a, const std::string* b) { return takers(*a) < takers(*b); });

  std::vector<int> owner(unseen.size(), 0);
  for (std::size_t i = 0; i < unseen.size(); ++i) {
    const int bit = DealState::SuitBit(DealState::SuitOf(*unseen[i]));
    int total = 0;
    for (int s = 0; s < 4; ++s)
      if ((voids[s] & bit) == 0) total += room[s];
    if (total == 0) return false;
    // A seat with more room left is likelier to hold the card.
    int pick = random.Range(0, total);
    int s = 0;
    for (; s < 4; ++s) {
      if ((voids[s] & bit) != 0) continue;
      if (pick < room[s]) break;
      pick -= room[s];
    }
    --room[s];
    owner[i] = s + 1;
  }
  for (int seat = 1; seat <= 4; ++seat)
    if (seat != q.seat) HandOf(world, seat).clear();
  // Dealt in the order of the unplayed cards, so every hand keeps each suit ascending.
  for (const std::string& card : q.deal.all_card_list) {
    const auto at = std::find_if(unseen.begin(), unseen.end(), [&](const std::string* u) { return *u == card; });
    if (at != unseen.end()) HandOf(world, owner[static_cast<std::size_t>(at - unseen.begin())]).push_back(card);
  }
  return true;
}

// Whether an imagined deal gives the calls the computers have made.
bool AgreesWithCalls(const ExpertQuestion& q, const DealState& world) {
  for (int seat = 2; seat <= 4; ++seat) {
    const int call = BidOf(q.deal, seat);
    if (seat == q.seat || call == 0) continue;
    if (std::abs(world.CallByCard(seat) - call) > kCallReading) return false;
  }
  return true;
}

DealState ImagineDeal(const ExpertQuestion& q, platform::Random& random) {
  DealState world = q.deal;
  bool drawn = false;
  for (int t = 0; t < kDealTries && !drawn; ++t) drawn = DrawHands(q, random, true, world);
  if (!drawn) DrawHands(q, random, false, world);
  if (!q.call) return world;
  DealState candidate = world;
  for (int t = 0; t < kCallTries; ++t) {
    if (AgreesWithCalls(q, candidate)) return candidate;
    DrawHands(q, random, true, candidate);
  }
  return world;
}

// The deal played to its last trick: the Classic choice for every seat, the
// Expert's own seat kept to the rules it is bound by.
void PlayToEnd(DealState& d, int expert_seat) {
  while (d.no_of_card_played < 13) {
    const int seat = d.current_player;
    const CardList& hand = HandOf(d, seat);
    if (hand.empty()) return;
    std::string card = d.ChooseClassicCard(seat);
    if (seat == expert_seat && (card.empty() || d.JudgeCard(seat, card) != Refusal::None)) {
      const auto ok = std::find_if(hand.begin(), hand.end(),
                                   [&](const std::string& c) { return d.JudgeCard(seat, c) == Refusal::None; });
      card = ok != hand.end() ? *ok : hand.front();
    }
    if (card.empty()) card = hand.front();
    d.RecordCard(seat, card);
    if (d.no_of_play == 4) {
      d.DecideTrick();
      d.ClearTrick();
    }
  }
}

// What the finished deal is worth to the seat.
double Worth(const DealState& d, int seat) {
  double own = 0, others = 0;
  for (int s = 1; s <= 4; ++s) {
    const int points = DealState::ScoreDeal(BidOf(d, s), ScoreOf(d, s), d.penalty_system).points;
    (s == seat ? own : others) += points;
  }
  return own - kOthersWeight * others / 3.0;
}

// A deal the table would throw in after the calls: nobody scores.
bool ThrownIn(const DealState& d) {
  int total = 0;
  for (int s = 1; s <= 4; ++s) {
    total += BidOf(d, s);
    const CardList& hand = HandOf(d, s);
    const int aces = static_cast<int>(
        std::count_if(hand.begin(), hand.end(), [](const std::string& c) { return DealState::RankOf(c) == 14; }));
    if (CountSuit(hand, DealState::SPADE) == 0 || aces == 4) return true;
  }
  return total < d.minimum_total_score;
}

// Weighs each choice over imagined deals until the budget or the clock runs out.
template <typename Choice, typename Score>
int BestChoice(const ExpertQuestion& q, const std::vector<Choice>& choices, int deals, const std::atomic<bool>& stop,
               Clock::time_point deadline, int& played, Score score) {
  const double limit = q.call ? q.budget.call_seconds : q.budget.card_seconds;
  const bool clocked = limit > 0;
  platform::Random random(SeedOf(q));
  std::vector<double> sum(choices.size(), 0.0);
  played = 0;
  for (int n = 0; n < deals; ++n) {
    if (n > 0 && (stop.load(std::memory_order_relaxed) || (clocked && Clock::now() >= deadline))) break;
    const DealState world = ImagineDeal(q, random);
    for (std::size_t i = 0; i < choices.size(); ++i) sum[i] += score(world, choices[i]);
    ++played;
  }
  // The first of equal choices: the hand's order, or the lowest call.
  return static_cast<int>(std::max_element(sum.begin(), sum.end()) - sum.begin());
}

ExpertAnswer ThinkOfCard(const ExpertQuestion& q, const std::atomic<bool>& stop, Clock::time_point deadline) {
  std::vector<std::string> legal;
  for (const std::string& card : HandOf(q.deal, q.seat))
    if (q.deal.JudgeCard(q.seat, card) == Refusal::None) legal.push_back(card);
  ExpertAnswer answer;
  if (legal.size() <= 1) {
    answer.card = legal.empty() ? std::string() : legal.front();
    return answer;
  }
  const int best = BestChoice(q, legal, q.budget.card_deals, stop, deadline, answer.deals,
                              [&](const DealState& world, const std::string& card) {
                                DealState d = world;
                                d.RecordCard(q.seat, card);
                                if (d.no_of_play == 4) {
                                  d.DecideTrick();
                                  d.ClearTrick();
                                }
                                PlayToEnd(d, q.seat);
                                return Worth(d, q.seat);
                              });
  answer.card = legal[static_cast<std::size_t>(best)];
  return answer;
}

ExpertAnswer ThinkOfCall(const ExpertQuestion& q, const std::atomic<bool>& stop, Clock::time_point deadline) {
  std::vector<int> calls;
  for (int c = q.deal.lower_bid; c <= 13; ++c) calls.push_back(c);
  ExpertAnswer answer;
  const int best = BestChoice(q, calls, q.budget.call_deals, stop, deadline, answer.deals,
                              [&](const DealState& world, int call) {
                                DealState d = world;
                                BidOf(d, q.seat) = call;
                                // The seats still to call, as the Classic count reads their hands.
                                for (int s = 1; s <= 4; ++s)
                                  if (BidOf(d, s) == 0) BidOf(d, s) = world.CallByCard(s);
                                if (ThrownIn(d)) return 0.0;
                                PlayToEnd(d, q.seat);
                                return Worth(d, q.seat);
                              });
  answer.call = calls[static_cast<std::size_t>(best)];
  return answer;
}

}  // namespace

ExpertBudget BudgetAtPace(bool fast) {
  // Enough imagined deals to play well, few enough that on one core of a
  // small machine the answer is there before the pause ends; the clock is the
  // bound on a slower one.
  // The clocks end a little before the pauses do: 0.3 s before a card and 2 s
  // before a call at the Normal pace, a quarter of that at the Fast one.
  if (fast) return {.card_deals = 40, .call_deals = 130, .card_seconds = 0.065, .call_seconds = 0.4};
  return {.card_deals = 160, .call_deals = 400, .card_seconds = 0.25, .call_seconds = 1.5};
}

ExpertQuestion AskExpert(const DealState& table, int seat, bool call, const ExpertBudget& budget) {
  ExpertQuestion q;
  q.deal = table;
  q.seat = seat;
  q.call = call;
  q.budget = budget;
  for (int s = 1; s <= 4; ++s) {
    q.hand_sizes[SeatIndex(s)] = static_cast<int>(HandOf(table, s).size());
    if (s != seat) HandOf(q.deal, s).clear();
  }
  return q;
}

ExpertAnswer Think(const ExpertQuestion& question, const std::atomic<bool>& stop) {
  const Clock::time_point start = Clock::now();
  const double seconds = question.call ? question.budget.call_seconds : question.budget.card_seconds;
  const auto limit = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  ExpertAnswer answer = question.call ? ThinkOfCall(question, stop, start + limit)
                                      : ThinkOfCard(question, stop, start + limit);
  answer.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return answer;
}

}  // namespace players
