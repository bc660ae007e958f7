// CPU cost the card motion adds to a frame: looking over the table's sixty
// sprites (52 cards, the arrow, the board, faces) to find what moved, at rest
// and while a card glides to the table.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/desktop/card_motion.h"
#include "platform/headless/recording_gui.h"

namespace {

// A landscape table: the person's thirteen cards fanned, the computers' off
// screen, the board and three faces.
class Table {
 public:
  Table()
      : engine_(gui_, [this](platform::Engine& e, platform::GameObject& root, int) {
          root.AddChild("Main Camera").position = {0, 0, -10};
          e.camera().aspect = 2.0f;
          root.AddChild("Board").sprite = platform::Sprite::Table(0);
          for (int i = 0; i < 3; ++i) root.AddChild("face").sprite = platform::Sprite::FaceOf(i + 1, {});
          platform::GameObject& table = root.AddChild("Card");
          for (int i = 0; i < 52; ++i) {
            platform::GameObject& card = table.AddChild("C" + std::to_string(i));
            card.sprite = platform::Sprite::Card(0, i);
            card.scale = {1.6f, 1.07f, 1};
            card.sorting_order = i % 13;
            card.position = i % 4 == 0 ? platform::Vec3{-6.0f + i / 4, -3.9f, 0} : platform::Vec3{12, 0, 0};
            cards_.push_back(&card);
          }
          platform::GameObject& arrow = table.AddChild("arrow");
          arrow.sprite = {platform::SpriteKind::Arrow, 0, 0};
          arrow.position = {0, 10, 0};
        }) {
    engine_.Boot(1);
  }
  platform::Engine& engine() { return engine_; }
  platform::GameObject& card(int i) { return *cards_[static_cast<std::size_t>(i)]; }

 private:
  headless::RecordingGui gui_;
  platform::Engine engine_;
  std::vector<platform::GameObject*> cards_;
};

void BM_MotionAtRest(benchmark::State& state) {
  Table t;
  desktop::CardMotion motion;
  const std::vector<platform::GameObject*> drawn = t.engine().DrawList();
  const desktop::WorldView view = desktop::WorldViewOf(t.engine());
  for (auto _ : state) {
    motion.Step(drawn, view, 1.0f / 60, true, {});
    benchmark::DoNotOptimize(motion.Of(t.card(0)));
  }
}
BENCHMARK(BM_MotionAtRest);

void BM_MotionWhileACardGlides(benchmark::State& state) {
  Table t;
  desktop::CardMotion motion;
  const std::vector<platform::GameObject*> drawn = t.engine().DrawList();
  const desktop::WorldView view = desktop::WorldViewOf(t.engine());
  motion.Step(drawn, view, 1.0f / 60, true, {});
  int frame = 0;
  bool in_hand = true;
  const std::vector<platform::Motion> none;
  const std::vector<platform::Motion> to_table = {{platform::Motion::Kind::ToTable, &t.card(0), {}}};
  for (auto _ : state) {
    // Every twelfth frame the card goes back to the hand and out to the table again.
    const bool moves = frame++ % 12 == 0;
    if (moves) {
      platform::GameObject& c = t.card(0);
      c.position = in_hand ? platform::Vec3{0, -1.25f, 0} : platform::Vec3{-6, -3.9f, 0};
      c.sorting_order = in_hand ? 101 : 0;
      in_hand = !in_hand;
    }
    motion.Step(drawn, view, 1.0f / 60, true, moves && !in_hand ? to_table : none);
    benchmark::DoNotOptimize(motion.Of(t.card(0)));
  }
}
BENCHMARK(BM_MotionWhileACardGlides);

}  // namespace

BENCHMARK_MAIN();
