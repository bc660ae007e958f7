// The cost of one computer decision: the card a seat chooses at a table in the
// middle of a deal, and a computer's call from a fresh hand.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Script/GameControl.h"
#include "tools/harness.h"

namespace {

// The 52 codes in the table's child order: spades, hearts, clubs, diamonds, each ascending.
std::vector<std::string> Deck() {
  std::vector<std::string> deck;
  for (char suit : {'S', 'H', 'C', 'D'})
    for (int rank = 2; rank <= 14; ++rank) deck.push_back(suit + std::to_string(rank));
  return deck;
}

void DealRandomly(GameControl& g, platform::Random& random) {
  std::vector<int> seat(52);
  for (int j = 0; j < 52; ++j) seat[j] = j % 4;
  for (int j = 0; j < 52; ++j) std::swap(seat[j], seat[random.Range(0, 52)]);
  const std::vector<std::string> deck = Deck();
  std::array<CardList*, 4> hands{&g.player1_cards, &g.player2_cards, &g.player3_cards, &g.player4_cards};
  for (int j = 0; j < 52; ++j) {
    hands[seat[j]]->push_back(deck[j]);
    g.all_card_list.push_back(deck[j]);
  }
  for (int p = 2; p <= 4; ++p) g.BidByCard(p);
  g.player1_bid = 4;
  g.mPlayState = PlayState::GameOn;
}

std::string Choose(const GameControl& g) {
  switch (g.no_of_play) {
    case 0: return g.ChooseCardAsFirst(g.current_player);
    case 1: return g.ChooseCardAsSecond(g.current_player);
    case 2: return g.ChooseCardAsThird(g.current_player);
    default: return g.ChooseCardAsFourth(g.current_player);
  }
}

// Plays `cards` cards of the deal by the computers' own choices, every seat
// included, collecting each finished trick.
void PlayInto(GameControl& g, int cards) {
  for (int k = 0; k < cards; ++k) {
    g.PlayToTrick(g.current_player, Choose(g));
    if (g.no_of_play == 4) {
      g.player1_card = g.player2_card = g.player3_card = g.player4_card = "";
      g.no_of_play = 0;
      g.first_card_type = '0';
      g.mPlayState = PlayState::GameOn;
    }
  }
}

// Tables stopped at many points of many deals, each waiting for one card.
struct Positions {
  explicit Positions(int count) {
    platform::Random random(20240607);
    for (int i = 0; i < count; ++i) {
      auto g = std::make_unique<GameControl>(h.platform);
      DealRandomly(*g, random);
      PlayInto(*g, random.Range(0, 52));
      by_cards_on_table[g->no_of_play].push_back(g.get());
      all.push_back(std::move(g));
    }
  }
  headless::Harness h;
  std::vector<std::unique_ptr<GameControl>> all;
  std::array<std::vector<const GameControl*>, 4> by_cards_on_table;
};

Positions& SharedPositions() {
  static Positions positions(4096);
  return positions;
}

void BM_ComputerCardDecision(benchmark::State& state) {
  const auto& tables = SharedPositions().all;
  std::size_t i = 0;
  for (auto _ : state) {
    std::string card = Choose(*tables[i++ % tables.size()]);
    benchmark::DoNotOptimize(card);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputerCardDecision);

// The same, by the number of cards already on the table (0 = a lead).
void BM_ComputerCardDecisionAt(benchmark::State& state) {
  const auto& tables = SharedPositions().by_cards_on_table[static_cast<std::size_t>(state.range(0))];
  std::size_t i = 0;
  for (auto _ : state) {
    std::string card = Choose(*tables[i++ % tables.size()]);
    benchmark::DoNotOptimize(card);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputerCardDecisionAt)->DenseRange(0, 3);

void BM_ComputerCall(benchmark::State& state) {
  Positions& p = SharedPositions();
  headless::Harness& h = p.h;
  GameControl g(h.platform);
  platform::Random random(99);
  DealRandomly(g, random);
  int seat = 2;
  for (auto _ : state) {
    g.BidByCard(seat);
    benchmark::DoNotOptimize(g.player2_bid);
    seat = seat == 4 ? 2 : seat + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputerCall);

}  // namespace

BENCHMARK_MAIN();
