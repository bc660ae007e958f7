// The opponents' faces on the table: the expression by play state, calls and
// results, the touched face, and the chosen models.
#include <gtest/gtest.h>

#include "Script/AvatarControl.h"
#include "Script/GameControl.h"
#include "Script/Scenes.h"
#include "tools/harness.h"

namespace {

using platform::Expression;
using platform::Sprite;

// Checks which sprite each opponent's face shows for a given state of the table. Most tests set
// the play state, bidder, calls and smiles on GameControl, run a frame or advance the time, and
// compare the sprite on the seat's game object with the one named by model and expression. The
// others change the stored model numbers or call ChangeModel, which fills the sprites a face
// chooses from. Opponents sit at seats 2 to 4, seat 1 being the person, and a changed field shows
// in the face after the next frame.
AvatarControl& Face(headless::Harness& h, int seat) {
  platform::GameObject* o = h.engine.Find("player" + std::to_string(seat) + "_model");
  EXPECT_NE(o, nullptr) << seat;
  return *o->GetComponent<AvatarControl>();
}

// Reads the sprite on display, as opposed to default_sprite and the others that AvatarControl
// holds ready.
const Sprite& Shown(headless::Harness& h, int seat) { return Face(h, seat).gameObject->sprite; }

// The table booted with the three faces wearing models 4, 5 and 6, so that
// every expression is a model sprite that a test can name.
struct Table {
  Table() {
    // The models are stored before Boot so that the faces wear them from the start; with nothing
    // stored they would keep the look given by the scene.
    h.prefs.SetInt("MODEL_NO_2", 4);
    h.prefs.SetInt("MODEL_NO_3", 5);
    h.prefs.SetInt("MODEL_NO_4", 6);
    h.Boot(kTableScene);
    h.Frame();
  }
  GameControl& g() { return *h.table(); }
  headless::Harness h;
};

// Mirrors the numbers stored by Table: seat 2 wears 4, seat 3 wears 5, seat 4 wears 6. Change both
// together.
int ModelOf(int seat) { return seat + 2; }

// The conditional yields the chosen field itself, so the assignment writes to it. A seat other
// than 2 or 3 falls through to player 4.
void SetCall(GameControl& g, int seat, int call) {
  (seat == 2 ? g.player2_bid : seat == 3 ? g.player3_bid : g.player4_bid) = call;
}
void SetSmile(GameControl& g, int seat, int smile) {
  (seat == 2 ? g.player2_smile : seat == 3 ? g.player3_smile : g.player4_smile) = smile;
}

TEST(Avatars, ExpressionFollowsTheTable) {
  struct Case {
    const char* what;
    PlayState state;
    int current_bidder;
    int call;   // of the seat under test
    int smile;  // of the seat under test
    Expression expected;
  };
  // Neighbouring rows differ in little, to show which field decides. During the calling a seat's
  // own turn outranks its call of 2; at the end of a deal smile values 1 and 0 pick a face, while
  // 5 leaves it neutral. In the last four states neither call nor smile counts.
  const Case cases[] = {
      {"calling, its turn", PlayState::BidOn, 0, 0, 0, Expression::Thinking},
      {"calling, its turn even after a call of 2", PlayState::BidOn, 0, 2, 0, Expression::Thinking},
      {"calling, called the minimum", PlayState::BidOn, 1, 2, 0, Expression::Unhappy},
      {"calling, called 3", PlayState::BidOn, 1, 3, 0, Expression::Neutral},
      {"calling, not called yet", PlayState::BidOn, 1, 0, 0, Expression::Neutral},
      {"deal scored, Perfect", PlayState::GameFinished, 1, 4, 1, Expression::Smile},
      {"deal scored, missed", PlayState::GameFinished, 1, 2, 0, Expression::Crying},
      {"deal scored, odd smile value", PlayState::GameFinished, 1, 2, 5, Expression::Neutral},
      {"information window after a call of 2", PlayState::InfoWindow, 1, 2, 1, Expression::Neutral},
      {"trick play", PlayState::GameOn, 0, 2, 1, Expression::Neutral},
      {"between deals", PlayState::NewDeal, 0, 0, 1, Expression::Neutral},
      {"quit dialog", PlayState::QuitGame, 0, 2, 1, Expression::Neutral},
  };
  for (const Case& c : cases) {
    for (int seat = 2; seat <= 4; ++seat) {
      SCOPED_TRACE(std::string(c.what) + ", seat " + std::to_string(seat));
      // A fresh table for each of the 12 cases and 3 seats, 36 in all, so no state carries over
      // from one to the next.
      Table t;
      GameControl& g = t.g();
      // current_bidder 0 in the table stands for "this seat", 1 for the person.
      g.mPlayState = c.state;
      g.current_bidder = c.current_bidder == 0 ? seat : 1;
      SetCall(g, seat, c.call);
      SetSmile(g, seat, c.smile);
      t.h.Frame();
      EXPECT_EQ(Shown(t.h, seat), Sprite::FaceOf(ModelOf(seat), c.expected));
    }
  }
}

// Gives the three seats different values at once, so a face that read a neighbour's field would
// show the wrong expression.
TEST(Avatars, EachSeatReadsItsOwnFields) {
  Table t;
  GameControl& g = t.g();
  g.mPlayState = PlayState::BidOn;
  g.current_bidder = 3;
  g.player2_bid = 2;
  g.player4_bid = 5;
  t.h.Frame();
  EXPECT_EQ(Shown(t.h, 2), Sprite::FaceOf(4, Expression::Unhappy));
  EXPECT_EQ(Shown(t.h, 3), Sprite::FaceOf(5, Expression::Thinking));
  EXPECT_EQ(Shown(t.h, 4), Sprite::FaceOf(6, Expression::Neutral));

  g.mPlayState = PlayState::GameFinished;
  g.player2_smile = 0;
  g.player3_smile = 1;
  g.player4_smile = 0;
  t.h.Frame();
  EXPECT_EQ(Shown(t.h, 2), Sprite::FaceOf(4, Expression::Crying));
  EXPECT_EQ(Shown(t.h, 3), Sprite::FaceOf(5, Expression::Smile));
  EXPECT_EQ(Shown(t.h, 4), Sprite::FaceOf(6, Expression::Crying));
}

TEST(Avatars, TouchedFaceLastsOneSecondAndATapRestartsIt) {
  Table t;
  GameControl& g = t.g();
  // The end-of-deal window waits for the person: nothing else changes the face meanwhile.
  g.mPlayState = PlayState::GameFinished;
  // Seat 3 gets no smile, which is why its untouched face is expected to be Crying below.
  g.player2_smile = 1;
  const Sprite touched = Sprite::FaceOf(4, Expression::Touched);
  const Sprite smiling = Sprite::FaceOf(4, Expression::Smile);

  t.h.Tap("player2_model");
  t.h.Advance(0.9f);
  EXPECT_EQ(Shown(t.h, 2), touched);
  EXPECT_EQ(Shown(t.h, 3), Sprite::FaceOf(5, Expression::Crying)) << "only the tapped face";
  // 0.9 + 0.2 = 1.1 seconds since the tap, just past the limit of one second.
  t.h.Advance(0.2f);
  EXPECT_EQ(Shown(t.h, 2), smiling);

  t.h.Tap("player2_model");
  t.h.Advance(0.5f);
  t.h.Tap("player2_model");  // halfway: the second starts again
  // That is 1.4 seconds after the first tap but 0.9 after the second, so the face holds only if
  // the tap restarted the time.
  t.h.Advance(0.9f);
  EXPECT_EQ(Shown(t.h, 2), touched);
  t.h.Advance(0.2f);
  EXPECT_EQ(Shown(t.h, 2), smiling);
}

TEST(Avatars, TouchedDuringTheCallingThenThinkingAgain) {
  Table t;
  GameControl& g = t.g();
  g.mPlayState = PlayState::BidOn;
  g.current_bidder = 2;
  // Longer than the 1.1 seconds advanced below, so seat 2 is still the bidder when its touched
  // face ends and Thinking returns.
  g.bid_timer = 2.0f;  // player 2 calls in two seconds
  t.h.Tap("player2_model");
  t.h.Advance(0.9f);
  EXPECT_EQ(Shown(t.h, 2), Sprite::FaceOf(4, Expression::Touched));
  t.h.Advance(0.2f);
  EXPECT_EQ(Shown(t.h, 2), Sprite::FaceOf(4, Expression::Thinking));
}

TEST(Avatars, TouchedFaceCountsFrameTimeNotFrames) {
  Table t;
  t.h.Tap("player3_model");
  t.h.Frame(0.5f);
  t.h.Frame(0.5f);
  // Two frames of 0.5 add up to exactly one second, and the face still shows; it gives way in the
  // frame after that.
  EXPECT_EQ(Shown(t.h, 3), Sprite::FaceOf(5, Expression::Touched));
  t.h.Frame(0.5f);  // the second is over: two half-second frames showed it
  EXPECT_EQ(Shown(t.h, 3), Sprite::FaceOf(5, Expression::Neutral));
}

TEST(Avatars, FirstLaunchStoresModelsOneTwoThreeAndKeepsTheSceneFaces) {
  headless::Harness h;
  h.Boot(kTableScene);
  // Indexed by seat number, so entries 0 and 1 stay empty.
  std::array<Sprite, 5> scene_face{};
  // Taken before the first frame, to have the scene's own faces to compare with afterwards.
  for (int seat = 2; seat <= 4; ++seat) scene_face[static_cast<std::size_t>(seat)] = Face(h, seat).default_sprite;
  h.Frame();
  for (int seat = 2; seat <= 4; ++seat) {
    SCOPED_TRACE(seat);
    // Seat 2 gets model 1, seat 3 model 2 and seat 4 model 3. The numbers are stored while
    // default_sprite stays as the scene set it.
    EXPECT_EQ(Face(h, seat).model_no, seat - 1);
    EXPECT_EQ(h.prefs.GetInt("MODEL_NO_" + std::to_string(seat), 0), seat - 1);
    EXPECT_EQ(Face(h, seat).default_sprite, scene_face[static_cast<std::size_t>(seat)]);
    EXPECT_EQ(Shown(h, seat), scene_face[static_cast<std::size_t>(seat)]);
  }
  // The stored models show once ChangeModel runs (leaving the in-game menu).
  for (int seat = 2; seat <= 4; ++seat) Face(h, seat).ChangeModel();
  // ChangeModel fills the face's sprites; the frame then puts the fitting one on display.
  h.Frame();
  for (int seat = 2; seat <= 4; ++seat) EXPECT_EQ(Shown(h, seat), Sprite::FaceOf(seat - 1, Expression::Neutral));
}

TEST(Avatars, ChangeModelCopiesTheModelsSixFaces) {
  Table t;
  AvatarControl& face = Face(t.h, 2);
  for (int model = 1; model <= 9; ++model) {
    face.model_no = model;
    face.ChangeModel();
    EXPECT_EQ(face.default_sprite, Sprite::FaceOf(model, Expression::Neutral));
    EXPECT_EQ(face.thinking_sprite, Sprite::FaceOf(model, Expression::Thinking));
    EXPECT_EQ(face.smile_sprite, Sprite::FaceOf(model, Expression::Smile));
    // The two crying fields are not alike: cry_sprite holds Unhappy, shown after a call of 2, and
    // cry_sprite_2 holds Crying, shown after a missed deal.
    EXPECT_EQ(face.cry_sprite, Sprite::FaceOf(model, Expression::Unhappy));
    EXPECT_EQ(face.cry_sprite_2, Sprite::FaceOf(model, Expression::Crying));
    EXPECT_EQ(face.touch_sprite, Sprite::FaceOf(model, Expression::Touched));
  }
}

TEST(Avatars, StoredModelOutsideTheRangeLeavesTheStartingLook) {
  // The models run from 1 to 9, so 10 lies just above the range and -1 below it.
  for (int stored : {10, -1, 99}) {
    SCOPED_TRACE(stored);
    headless::Harness h;
    h.prefs.SetInt("MODEL_NO_3", stored);
    h.Boot(kTableScene);
    AvatarControl& face = Face(h, 3);
    const Sprite start = face.default_sprite;
    face.ChangeModel();
    h.Frame();
    // The number is kept as stored, not clamped or replaced by the seat's first-launch model;
    // ChangeModel just leaves the sprites alone.
    EXPECT_EQ(face.model_no, stored);
    EXPECT_EQ(face.default_sprite, start);
    EXPECT_EQ(Shown(h, 3), start);
    EXPECT_EQ(h.prefs.GetInt("MODEL_NO_3", 0), stored) << "nothing is written";
  }
}

}  // namespace
