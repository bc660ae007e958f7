// Where the hands, the trick and the arrow lie in each layout, and what the
// layout tells the drawing.
#include <set>

#include "Script/table/PortraitHand.h"
#include "tests/table/TableFixture.h"
#include "tools/person_move.h"

namespace {

using table_test::TableTest;

// Checks the table's geometry by filling the hand and seat fields, letting the layout code write
// positions, scales and draw orders into the scene objects, and reading those back by card name.
// Orientation 0 is landscape and 1 is portrait. The early tests pin down hand spacing, seat spots
// and scales in one layout or the other. The later ones play through deals, checking that the
// picture can be rebuilt from the fields at any step, and that card movements are reported to the
// drawing for a single frame.
constexpr const char* kThirteen = "S2 S5 S9 H3 H8 H12 C4 C7 C11 C14 D6 D10 D13";

class Layout : public TableTest {
 protected:
  // The x positions of the person's hand from its first card to its last.
  std::vector<float> FanX() {
    // Follows the order of player1_cards, not the screen. The list's first card lies rightmost, so
    // the values fall from front to back, and the tests subtract a later entry from an earlier one
    // to get a positive spacing.
    std::vector<float> xs;
    for (const auto& c : T().player1_cards) xs.push_back(Obj(c).position.x);
    return xs;
  }
};

TEST_F(Layout, FullHandInLandscapeSpansMinusSixToSixAtSpacingOne) {
  Boot(0);
  SetHands({kThirteen, "", "", ""});
  const std::vector<float> xs = FanX();
  ASSERT_EQ(xs.size(), 13u);
  // The first card of the list lies rightmost and on top.
  EXPECT_FLOAT_EQ(xs.front(), 6.0f);
  // Thirteen cards have twelve gaps of 1.0, so centring puts the ends at 6 and -6.
  EXPECT_FLOAT_EQ(xs.back(), -6.0f);
  for (std::size_t j = 1; j < xs.size(); ++j) EXPECT_NEAR(xs[j - 1] - xs[j], 1.0f, 1e-5);
  // The draw order runs against the list: the first of thirteen cards gets 12 and the last 0, so a
  // card covers its left neighbour.
  EXPECT_EQ(Obj("S2").sorting_order, 12);
  EXPECT_EQ(Obj("D13").sorting_order, 0);
  EXPECT_FLOAT_EQ(Obj("S2").position.y, -3.9f);
  EXPECT_FLOAT_EQ(Obj("S2").position.z, -0.012f);
}

TEST_F(Layout, SpacingWidensAsTheHandShrinks) {
  Boot(0);
  struct Case {
    int n;
    float spacing;
  };
  const std::vector<std::string> all = table_test::Split(kThirteen);
  // From 13 cards down to 9 the spacing grows by 0.08 for each card gone: ten cards give 1 + 3 *
  // 0.08 = 1.24. At eight it jumps to 1.52 instead of 1.40, and three cards still get 1.52.
  for (const Case c : {Case{13, 1.0f}, {12, 1.08f}, {11, 1.16f}, {10, 1.24f}, {9, 1.32f}, {8, 1.52f}, {3, 1.52f}}) {
    std::string hand;
    for (int i = 0; i < c.n; ++i) hand += all[static_cast<std::size_t>(i)] + " ";
    SetHands({hand, "", "", ""});
    const std::vector<float> xs = FanX();
    EXPECT_NEAR(xs.front() - xs[1], c.spacing, 1e-5) << c.n << " cards";
    EXPECT_NEAR(xs.front(), -xs.back(), 1e-5) << "centred";
  }
  SetHands({"S2 S5 S9 H3 H8 H12 C4 C7", "", "", ""});
  // Eight cards have seven gaps of 1.52, 10.64 in total, and half of that is 5.32.
  EXPECT_NEAR(FanX().front(), 5.32f, 1e-5);
  EXPECT_NEAR(FanX().back(), -5.32f, 1e-5);
}

TEST_F(Layout, PortraitFanIsCentredInStepsOfFiveOverN) {
  GameControl& t = Boot(1);
  SetHands({kThirteen, "", "", ""});
  std::vector<float> xs = FanX();
  EXPECT_NEAR(xs.back(), -6 * 5.0f / 13, 1e-5);
  // Index 12 - i walks the list backwards, from left to right on screen. For i = 0 it reads the
  // last card at -6 * 5/13, about -2.31, and for i = 6 the middle card at 0.
  for (std::size_t i = 0; i < 13; ++i) EXPECT_NEAR(xs[12 - i], 5.0f / 13 * (static_cast<float>(i) - 6), 1e-5);
  // The whole fan, grown, below the trick.
  const table::HandFan fan = table::PortraitHandFan(13, t.normal_size);
  EXPECT_EQ(Obj("S2").scale, fan.scale);
  EXPECT_FLOAT_EQ(Obj("S2").position.y, fan.y);
  // Fewer than four cards: centred at spacing 1.52.
  SetHands({"S2 H3 D6", "", "", ""});
  xs = FanX();
  EXPECT_NEAR(xs[0], 1.52f, 1e-5);
  EXPECT_NEAR(xs[1], 0.0f, 1e-5);
  EXPECT_NEAR(xs[2], -1.52f, 1e-5);
}

TEST_F(Layout, ComputersHandsLieOutOfSight) {
  GameControl& t = Boot(0);
  // Player 2 at the right, from the top down in list order.
  t.player2_cards = table_test::Split(kThirteen);
  // The hand was assigned directly to the field, so nothing has moved yet; this call writes the
  // new positions into the card objects.
  t.CardAllignment();
  EXPECT_FLOAT_EQ(Obj("S2").position.x, 12.0f);
  EXPECT_NEAR(Obj("S2").position.y, 0.5f * 6, 1e-5);
  EXPECT_NEAR(Obj("D13").position.y, -0.5f * 6, 1e-5);
  EXPECT_EQ(Obj("S2").sorting_order, 0);

  // The same thirteen names go to the next seat. Emptying this hand first keeps a card object from
  // belonging to two hands, where the last one laid out would decide its place.
  t.player2_cards.clear();
  t.player3_cards = table_test::Split(kThirteen);
  t.CardAllignment();
  EXPECT_FLOAT_EQ(Obj("S2").position.y, 6.9f);
  EXPECT_NEAR(Obj("S2").position.x, 6.0f, 1e-5);
  EXPECT_EQ(Obj("S2").sorting_order, 12);

  t.player3_cards.clear();
  // Here 9 is the number of cards missing from a full hand, which makes the spacing 0.925. Four
  // cards have three gaps, so the ends lie 1.5 * 0.925 = 1.3875 from the middle. This seat's list
  // runs from the bottom up, opposite to player 2's.
  t.player4_cards = {"S2", "S5", "S9", "H3"};  // four cards: spacing 0.5 + 0.025 * 9 + 0.2
  t.CardAllignment();
  EXPECT_FLOAT_EQ(Obj("S2").position.x, -12.0f);
  EXPECT_NEAR(Obj("S2").position.y, -1.5f * 0.925f, 1e-5);
  EXPECT_NEAR(Obj("H3").position.y, 1.5f * 0.925f, 1e-5);
}

TEST_F(Layout, TableAndArrowSpotsForEachSeat) {
  struct Case {
    int seat;
    platform::Vec3 table_l, table_p, arrow_l, arrow_p;
    float angle;
  };
  const Case cases[] = {
      {1, {0, -1.25f, 0}, {0, -0.97f, 0}, {0, -2.46f, 0}, {0, -1.87f, 0}, 0},
      {2, {1, -0.2f, 0}, {0.575f, -0.2f, 0}, {1.95f, -0.2f, 0}, {1.28f, -0.2f, 0}, 90},
      {3, {0, 0.85f, 0}, {0, 0.57f, 0}, {0, 2.06f, 0}, {0, 1.47f, 0}, 180},
      {4, {-1, -0.2f, 0}, {-0.575f, -0.2f, 0}, {-1.95f, -0.2f, 0}, {-1.28f, -0.2f, 0}, -90},
  };
  GameControl& t = Boot(0);
  for (const Case& c : cases) {
    // Changing the field without booting again is enough, because both spot functions read the
    // orientation when called. The arrow's angle takes only the seat, so one expected value serves
    // both layouts.
    t.orientation_value = 0;
    EXPECT_EQ(t.TableSpot(c.seat), c.table_l) << c.seat;
    EXPECT_EQ(t.ArrowSpot(c.seat), c.arrow_l) << c.seat;
    t.orientation_value = 1;
    EXPECT_EQ(t.TableSpot(c.seat), c.table_p) << c.seat;
    EXPECT_EQ(t.ArrowSpot(c.seat), c.arrow_p) << c.seat;
    EXPECT_FLOAT_EQ(GameControl::ArrowRotation(c.seat), c.angle);
  }
}

TEST_F(Layout, PortraitStartScalesTheTable) {
  GameControl& t = Boot(1);
  EXPECT_EQ(Obj("Board").scale, (platform::Vec3{0.25f, 0.98f, 1}));
  EXPECT_EQ(Obj("Player3_avatar").position, (platform::Vec3{0, 3.1f, 0}));
  EXPECT_EQ(Obj("Player2_avatar").position, (platform::Vec3{1.95f, 0.3f, 0}));
  EXPECT_EQ(Obj("Player4_avatar").scale, (platform::Vec3{0.8f, 0.571f, 1}));
  EXPECT_EQ(Obj("card_back").scale, t.small_size);
  EXPECT_EQ(Obj("S2").scale, t.small_size);
  EXPECT_EQ(Obj("arrow").scale, (platform::Vec3{0.5f, 0.4f, 1}));
}

TEST_F(Layout, LandscapeNeverChangesACardsScale) {
  GameControl& t = Boot(0);
  h.Press("New Deal");
  for (platform::GameObject* card : t.CardObjects()) EXPECT_EQ(card->scale, t.landscape_card_size) << card->name;
  // The scale is checked a second time after Initialize, since a reset could alter it even where
  // the deal did not.
  t.Initialize();
  for (platform::GameObject* card : t.CardObjects()) EXPECT_EQ(card->scale, t.landscape_card_size) << card->name;
}

// What the layout writes into one object.
struct Laid {
  platform::Vec3 position, scale;
  int sorting_order = 0;
  float rotation_z = 0;
  // Compares floats exactly, with no tolerance, so laying out the same fields twice has to give
  // equal numbers, not just close ones.
  friend bool operator==(const Laid&, const Laid&) = default;
};

TEST_F(Layout, EveryMomentOfADealIsLaidOutFromTheFieldsAlone) {
  for (int orientation : {0, 1}) {
    GameControl& t = BootFresh(orientation);
    std::vector<platform::GameObject*> objects = t.CardObjects();
    objects.push_back(&Obj("card_back"));
    objects.push_back(&Obj("arrow"));
    const auto laid = [&] {
      std::vector<Laid> out;
      for (const platform::GameObject* o : objects) out.push_back({o->position, o->scale, o->sorting_order, o->rotation_z});
      return out;
    };
    std::set<PlayState> seen;
    // The step limit keeps a deal that never finishes from hanging the test; the state check after
    // the loop then fails instead.
    for (int steps = 0; steps < 5000 && t.mPlayState != PlayState::GameFinished; ++steps) {
      headless::PersonMove(h, t, headless::Wait::ShortSteps);
      seen.insert(t.mPlayState);
      const std::vector<Laid> before = laid();
      // Whatever the objects showed, the fields alone put them back (the deck
      // picture and the arrow keep the draw orders the scene gave them).
      for (platform::GameObject* o : objects) {
        // The junk values make the check meaningful: anything LayOutTable failed to write would
        // keep them and differ from the snapshot taken before.
        o->position = {7, 7, 7};
        o->scale = {3, 3, 3};
      }
      for (platform::GameObject* card : t.CardObjects()) card->sorting_order = -5;
      Obj("arrow").rotation_z = 45;
      t.LayOutTable();
      const std::vector<Laid> after = laid();
      for (std::size_t i = 0; i < objects.size(); ++i)
        ASSERT_EQ(after[i], before[i]) << objects[i]->name << " in layout " << orientation << ", state "
                                       << static_cast<int>(t.mPlayState) << ", trick " << t.no_of_card_played
                                       << ", card " << t.no_of_play;
    }
    EXPECT_EQ(t.mPlayState, PlayState::GameFinished);
    // Without these states the loop could pass having compared only tables with no calls, no trick
    // play or no collection.
    for (PlayState s : {PlayState::BidOn, PlayState::GameOn, PlayState::Grab})
      EXPECT_TRUE(seen.count(s) != 0) << static_cast<int>(s);
  }
}

TEST_F(Layout, TellsTheDrawingWhatWentToTheTableAndWhatWasCollected) {
  GameControl& t = Boot(0);
  StartPlay({"H14 C2", "H5 C3", "H9 C4", "S2 C5"}, 2, 11);
  h.Frame();  // what the deal's start told is behind us
  using Kind = platform::Motion::Kind;
  const auto told = [&] {
    std::vector<std::pair<Kind, std::string>> out;
    for (const platform::Motion& m : h.engine.motions()) out.emplace_back(m.kind, m.object->name);
    return out;
  };
  Play(2, "H5");
  Play(3, "H9");
  Play(4, "S2");
  // The person's card goes through a real tap, the other three through the fixture. It completes
  // the trick, which moves the state to Grab.
  h.Tap("H14");
  ASSERT_EQ(t.mPlayState, PlayState::Grab);
  EXPECT_EQ(told(), (std::vector<std::pair<Kind, std::string>>{
                        {Kind::ToTable, "H5"}, {Kind::ToTable, "H9"}, {Kind::ToTable, "S2"}, {Kind::ToTable, "H14"}}));
  h.Frame();
  EXPECT_TRUE(h.engine.motions().empty()) << "each move is told for one frame";

  t.GrabCards();
  EXPECT_EQ(told(), (std::vector<std::pair<Kind, std::string>>{
                        {Kind::Collected, "S2"}, {Kind::Collected, "H5"}, {Kind::Collected, "H9"},
                        {Kind::Collected, "H14"}}))
      << "in child order";
  // Seat 4 wins although H14 is the highest heart, because its S2 is a trump.
  for (const platform::Motion& m : h.engine.motions()) EXPECT_EQ(m.toward, t.ArrowSpot(4)) << "the winner's side";
  h.Frame();

  // A trick whose arrow was never shown (as after a load) goes without a slide.
  StartPlay({"C2", "C3", "C4", "C5"}, 1, 12);
  for (int seat = 1; seat <= 4; ++seat) Play(seat, "C" + std::to_string(seat + 1));
  // Seat 0 stands for no arrow. Clearing it after the four cards are down leaves the winner
  // unchanged and takes away only the spot the cards would slide towards.
  t.arrow_seat = 0;
  t.LayOutTable();
  // Lets the four moves to the table expire, so the empty list below speaks for GrabCards alone.
  h.Frame();
  t.GrabCards();
  EXPECT_TRUE(h.engine.motions().empty());
}

}  // namespace
