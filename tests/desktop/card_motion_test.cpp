// Card motion in the picture: a card told to have gone to the table glides to
// its spot, a trick told collected slides toward its winner and fades, and
// nothing else moves.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>

#include "platform/desktop/card_motion.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/engine.h"
#include "platform/headless/recording_gui.h"
#include "tests/desktop/imgui_session.h"

namespace {

using desktop::CardMotion;
using desktop::Placement;
using platform::Motion;
using platform::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

// A landscape table (20 × 10 units around the origin) with four cards and the arrow.
class CardMotionTest : public ::testing::Test {
 protected:
  CardMotionTest()
      : engine_(gui_, [this](platform::Engine& e, platform::GameObject& root, int) {
          root.AddChild("Main Camera").position = {0, 0, -10};
          e.camera().aspect = 2.0f;
          platform::GameObject& table = root.AddChild("Card");
          const char* codes[] = {"S12", "H3", "C10", "D14"};
          for (int i = 0; i < 4; ++i) {
            cards_[i] = &table.AddChild(codes[i]);
            cards_[i]->sprite = platform::Sprite::Card(0, i);
            cards_[i]->scale = {1.6f, 1.07f, 1};
            cards_[i]->sorting_order = i;
            cards_[i]->position = {-3.0f + i, -3.9f, 0};
          }
          arrow_ = &table.AddChild("arrow");
          arrow_->sprite = {platform::SpriteKind::Arrow, 0, 0};
          arrow_->position = {0, 10, 0};
          arrow_->sorting_order = 200;
        }) {
    engine_.Boot(1);
    Step(kFrame);
  }

  void Step(float elapsed, bool enabled = true, const std::vector<Motion>& told = {}) {
    motion_.Step(engine_.DrawList(), desktop::WorldViewOf(engine_), elapsed, enabled, told);
  }
  Placement Drawn(int i) const { return motion_.Of(*cards_[i]); }
  std::vector<Motion> ToTable(int i) const { return {{Motion::Kind::ToTable, cards_[i], {}}}; }

  // The four cards on the table at the landscape spots, the arrow at a winner's spot.
  void TrickOnTable(const Vec3& arrow_spot) {
    const Vec3 spots[] = {{0, -1.25f, 0}, {1, -0.2f, 0}, {0, 0.85f, 0}, {-1, -0.2f, 0}};
    std::vector<Motion> told;
    for (int i = 0; i < 4; ++i) {
      cards_[i]->position = spots[i];
      cards_[i]->sorting_order = 101 + i;
      told.push_back({Motion::Kind::ToTable, cards_[i], {}});
    }
    Step(kFrame, true, told);
    Step(1.0f);  // the glides are over
    arrow_->position = arrow_spot;
    Step(kFrame);
  }

  // The trick aside and the arrow away, told collected toward where the arrow stood.
  void Collect() {
    std::vector<Motion> told;
    for (platform::GameObject* card : cards_) {
      card->position = {20, 0, 0};
      told.push_back({Motion::Kind::Collected, card, arrow_->position});
    }
    arrow_->position = {0, 10, 0};
    Step(kFrame, true, told);
  }

  headless::RecordingGui gui_;
  platform::Engine engine_;
  platform::GameObject* cards_[4] = {};
  platform::GameObject* arrow_ = nullptr;
  CardMotion motion_;
};

void ExpectAt(const Placement& p, float x, float y) {
  EXPECT_NEAR(p.position.x, x, 1e-4f);
  EXPECT_NEAR(p.position.y, y, 1e-4f);
}

TEST_F(CardMotionTest, APlayedCardGlidesFromTheHandToItsSpotEasingOut) {
  cards_[0]->position = {0, -1.25f, 0};
  cards_[0]->sorting_order = 101;
  Step(kFrame, true, ToTable(0));
  ExpectAt(Drawn(0), -3.0f, -3.9f);  // the first frame still shows it in the hand
  EXPECT_TRUE(motion_.moving());

  Step(CardMotion::kSeconds / 2);
  const float eased = 1.0f - 0.5f * 0.5f * 0.5f;  // most of the way at half the time
  ExpectAt(Drawn(0), -3.0f + 3.0f * eased, -3.9f + 2.65f * eased);
  EXPECT_FLOAT_EQ(Drawn(0).alpha, 1.0f);

  Step(CardMotion::kSeconds / 2);
  ExpectAt(Drawn(0), 0, -1.25f);
  EXPECT_FALSE(motion_.moving());
  EXPECT_EQ(Drawn(0).position, cards_[0]->WorldPosition()) << "it ends exactly where the game put it";
}

TEST_F(CardMotionTest, TheScaleFollowsAlongTheWay) {
  cards_[0]->position = {0, -0.97f, 0};
  cards_[0]->scale = {0.45f, 0.3f, 1};  // the portrait table's small cards
  cards_[0]->sorting_order = 101;
  Step(kFrame, true, ToTable(0));
  EXPECT_FLOAT_EQ(Drawn(0).scale.x, 1.6f);
  Step(CardMotion::kSeconds / 2);
  EXPECT_LT(Drawn(0).scale.x, 1.6f);
  EXPECT_GT(Drawn(0).scale.x, 0.45f);
  Step(CardMotion::kSeconds);
  EXPECT_FLOAT_EQ(Drawn(0).scale.x, 0.45f);
}

TEST_F(CardMotionTest, SwitchedOffEveryCardIsDrawnWhereItStands) {
  cards_[0]->position = {0, -1.25f, 0};
  cards_[0]->sorting_order = 101;
  Step(kFrame, false, ToTable(0));
  ExpectAt(Drawn(0), 0, -1.25f);
  EXPECT_FALSE(motion_.moving());

  // Switched off in the middle of a glide: the card is at its spot at once.
  cards_[1]->position = {1, -0.2f, 0};
  cards_[1]->sorting_order = 102;
  Step(kFrame, true, ToTable(1));
  EXPECT_TRUE(motion_.moving());
  Step(kFrame, false);
  ExpectAt(Drawn(1), 1, -0.2f);
  EXPECT_FALSE(motion_.moving());
}

TEST_F(CardMotionTest, AHandClosingUpIsNotAnimated) {
  cards_[2]->position = {-0.5f, -3.9f, 0};  // re-fanned: still in the hand
  cards_[2]->sorting_order = 7;
  Step(kFrame);
  ExpectAt(Drawn(2), -0.5f, -3.9f);
  EXPECT_FALSE(motion_.moving());
}

TEST_F(CardMotionTest, ACardFromAHiddenHandEntersAtTheEdgeOfTheView) {
  cards_[1]->position = {12, 0.3f, 0};  // player 2's hand, off the right edge
  Step(kFrame);
  cards_[1]->position = {1, -0.2f, 0};
  cards_[1]->sorting_order = 102;
  Step(kFrame, true, ToTable(1));
  const Placement start = Drawn(1);
  const float half_w = platform::NaturalSize(cards_[1]->sprite).w * 1.6f / 2;
  EXPECT_NEAR(start.position.x, 10 + half_w, 1e-3f) << "just outside the right edge, ready to come in";
  // On the straight way from the hand to the spot.
  const float along = (12 - start.position.x) / 11;
  EXPECT_NEAR(start.position.y, 0.3f - 0.5f * along, 1e-3f);
  Step(CardMotion::kSeconds / 4);
  EXPECT_LT(Drawn(1).position.x, 10) << "in sight early in the glide";
}

struct Winner {
  const char* seat;
  Vec3 arrow;
  float dx, dy;  // the way the trick goes
};

class CollectedTrick : public CardMotionTest, public ::testing::WithParamInterface<Winner> {};

TEST_P(CollectedTrick, SlidesTowardTheWinnerAndFades) {
  const Winner w = GetParam();
  TrickOnTable(w.arrow);
  Placement before[4];
  for (int i = 0; i < 4; ++i) before[i] = Drawn(i);
  Collect();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Drawn(i).position, before[i].position) << "the first frame shows the trick where it lay";
    EXPECT_FLOAT_EQ(Drawn(i).alpha, 1.0f);
  }
  EXPECT_TRUE(motion_.moving());

  Step(CardMotion::kSeconds / 2);
  for (int i = 0; i < 4; ++i) {
    const Placement p = Drawn(i);
    EXPECT_NEAR(p.alpha, 0.5f, 1e-4f);
    const float moved = (p.position.x - before[i].position.x) * w.dx + (p.position.y - before[i].position.y) * w.dy;
    EXPECT_GT(moved, 0.5f) << w.seat << ": card " << i << " goes the winner's way";
  }

  Step(CardMotion::kSeconds / 2);
  EXPECT_FALSE(motion_.moving());
  for (int i = 0; i < 4; ++i) ExpectAt(Drawn(i), 20, 0);
}

INSTANTIATE_TEST_SUITE_P(Seats, CollectedTrick,
                         ::testing::Values(Winner{"bottom", {0, -2.46f, 0}, 0, -1},
                                           Winner{"right", {1.95f, -0.2f, 0}, 1, 0},
                                           Winner{"top", {0, 2.06f, 0}, 0, 1},
                                           Winner{"left", {-1.95f, -0.2f, 0}, -1, 0}));

TEST_F(CardMotionTest, CardsLeavingTheTableUntoldJump) {
  // Cards shown on the table and taken away again without being told
  // collected (a resumed trick, whose arrow was never shown) just go.
  TrickOnTable({0, 10, 0});
  for (platform::GameObject* card : cards_) card->position = {20, 0, 0};
  Step(kFrame);
  for (int i = 0; i < 4; ++i) ExpectAt(Drawn(i), 20, 0);
  EXPECT_FALSE(motion_.moving());
}

TEST_F(CardMotionTest, TheCameraMovingAwayMovesNoCard) {
  TrickOnTable({1.95f, -0.2f, 0});
  engine_.camera_object()->position = {0, -12, -10};  // the menu's backdrop
  Step(kFrame);
  EXPECT_FALSE(motion_.moving());
  ExpectAt(Drawn(1), 1, -0.2f);
}

TEST_F(CardMotionTest, AFreshSceneStartsStill) {
  cards_[0]->position = {0, -1.25f, 0};
  cards_[0]->sorting_order = 101;
  Step(kFrame, true, ToTable(0));
  EXPECT_TRUE(motion_.moving());
  engine_.LoadScene(1);
  engine_.Frame({});
  Step(kFrame);
  EXPECT_FALSE(motion_.moving());
  ExpectAt(Drawn(0), -3.0f, -3.9f);  // the new scene's card, where it stands
}

// The layer paints each frame of a glide, then rests.
TEST(SceneLayerMotion, PaintsEveryFrameOfAGlideThenRests) {
  desktop_test::ImGuiSession session(ImVec2(1280, 640));
  ImGuiIO& io = ImGui::GetIO();

  headless::RecordingGui gui;
  platform::GameObject* card = nullptr;
  platform::Engine engine(gui, [&](platform::Engine&, platform::GameObject& root, int) {
    root.AddChild("Main Camera").position = {0, 0, -10};
    card = &root.AddChild("H14");
    card->sprite = platform::Sprite::Card(0, 25);
    card->scale = {1.6f, 1.07f, 1};
    card->position = {2, -3.9f, 0};
  });
  engine.Boot(1);
  desktop::SceneLayer layer;
  bool motion_on = true;
  // As in the game, the layer follows the scene from the engine's overlay, where the moves told are seen.
  engine.SetOverlay([&] { layer.Update(engine, 1280, 640, motion_on); });
  auto frame = [&](bool motion) {
    motion_on = motion;
    platform::FrameInput input;
    input.elapsed = kFrame;
    input.screen_width = 1280;
    input.screen_height = 640;
    io.DeltaTime = kFrame;
    ImGui::NewFrame();
    engine.Frame(input);
    ImGui::Render();
  };
  const auto to_table = [&] {
    card->position = {0, -1.25f, 0};
    card->sorting_order = 101;
    engine.TellMotion({Motion::Kind::ToTable, card, {}});
  };
  frame(true);
  frame(true);
  ASSERT_EQ(layer.paints(), 1);

  to_table();
  int frames = 0;
  do {
    frame(true);
    ++frames;
  } while (layer.moving() && frames < 100);
  EXPECT_NEAR(frames, CardMotion::kSeconds / kFrame + 1, 1.5) << "a fifth of a second after the frame of the move";
  // Every frame of the glide is a new picture, but for the first (still in the
  // hand) and the one that finds it ended (at its spot, where the last one left it).
  EXPECT_GE(layer.paints() - 1, frames - 2);
  const int painted = layer.paints();
  frame(true);
  frame(true);
  EXPECT_EQ(layer.paints(), painted) << "at rest again";

  card->position = {2, -3.9f, 0};
  card->sorting_order = 0;
  frame(false);
  to_table();
  frame(false);
  EXPECT_FALSE(layer.moving());
  const int jumped = layer.paints();
  frame(false);
  EXPECT_EQ(layer.paints(), jumped) << "switched off, the card is painted once, at its spot";
}

}  // namespace
