// Card codes and the table scene that holds the cards.
#include "tests/table/TableFixture.h"

#include "Script/AvatarControl.h"
#include "Script/CardScript.h"
#include "Script/PlayGamesControl.h"

namespace {

using table_test::TableTest;

TEST(CardCode, SuitIsTheFirstCharacterAndRankTheNumberAfterIt) {
  struct Case {
    std::string code;
    char suit;
    int rank;
  };
  const Case cases[] = {
      {"S12", 'S', 12}, {"H10", 'H', 10}, {"H9", 'H', 9}, {"C2", 'C', 2}, {"D14", 'D', 14}, {"S2", 'S', 2},
      // Not cards: no rank, a rank outside the deck, or something after the number.
      {"", '\0', 0}, {"S", 'S', 0}, {"S1", 'S', 0}, {"S15", 'S', 0}, {"Sx", 'S', 0}, {"S1x", 'S', 0},
      {"S-3", 'S', 0}, {"S99999999999", 'S', 0}, {"S05", 'S', 0}, {"S+5", 'S', 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameControl::SuitOf(c.code), c.suit) << c.code;
    EXPECT_EQ(GameControl::RankOf(c.code), c.rank) << c.code;
  }
}

TEST(CardCode, RanksCompareAsNumbers) {
  EXPECT_GT(GameControl::RankOf("H10"), GameControl::RankOf("H9"));
  EXPECT_GT(GameControl::RankOf("S14"), GameControl::RankOf("S13"));
  EXPECT_EQ(GameControl::SuitOf("S2"), GameControl::SPADE);
}

TEST(CardCode, OnlyNamesOfAtMostThreeCharactersAreCards) {
  EXPECT_TRUE(GameControl::IsCardName("C2"));
  EXPECT_TRUE(GameControl::IsCardName("S14"));
  EXPECT_FALSE(GameControl::IsCardName("S14x"));
  EXPECT_FALSE(GameControl::IsCardName("arrow"));
  EXPECT_FALSE(GameControl::IsCardName(""));
}

class TableScene : public TableTest {};

TEST_F(TableScene, HoldsTheFiftyTwoCardsInSuitAndRankOrder) {
  GameControl& t = Boot();
  const auto cards = t.CardObjects();
  ASSERT_EQ(cards.size(), 52u);
  int i = 0;
  for (char suit : {'S', 'H', 'C', 'D'}) {
    for (int rank = 2; rank <= 14; ++rank, ++i) {
      platform::GameObject& card = *cards[static_cast<std::size_t>(i)];
      EXPECT_EQ(card.name, suit + std::to_string(rank));
      EXPECT_EQ(card.sorting_order, i) << "the first deal reads 0..51";
      EXPECT_EQ(card.position, (platform::Vec3{0, 0, 0}));
      const CardScript* script = card.GetComponent<CardScript>();
      ASSERT_NE(script, nullptr);
      EXPECT_EQ(script->gameControl, &t);
      EXPECT_EQ(script->card_deck3, platform::Sprite::Card(2, i));
      EXPECT_EQ(t.CardObject(card.name), &card);
    }
  }
}

TEST_F(TableScene, NamedObjectsAndLinksAreThere) {
  GameControl& t = Boot();
  for (const char* name : {"Main Camera", "Board", "card_back", "arrow", "Player2_avatar", "Player3_avatar",
                           "Player4_avatar", "player2_model", "player3_model", "player4_model"})
    EXPECT_NE(h.engine.Find(name), nullptr) << name;
  EXPECT_EQ(Obj("Main Camera").position, (platform::Vec3{0, 0, -10}));
  EXPECT_EQ(Obj("arrow").position, (platform::Vec3{0, 10, 0}));
  EXPECT_EQ(t.emotion_2, Obj("player2_model").GetComponent<AvatarControl>());
  EXPECT_EQ(t.emotion_4->player_no, 4);
  EXPECT_EQ(t.playGamesControl, Obj("Card").GetComponent<PlayGamesControl>());
  EXPECT_EQ(t.cards_sorting_order.size(), 52u);
  EXPECT_EQ(t.mPlayState, PlayState::NewDeal);
  EXPECT_EQ(t.first_bidder, 1);
  EXPECT_EQ(t.first_card_type, '0');
}

// A card on the table is drawn above the hands, the faces and the deck; the
// arrow above the trick; the table under everything.
TEST_F(TableScene, DrawOrderPutsTheTrickOverTheHands) {
  Boot();
  EXPECT_LT(Obj("Board").sorting_order, 0);
  EXPECT_GT(Obj("card_back").sorting_order, 51);
  EXPECT_LT(Obj("player2_model").sorting_order, 101);
  EXPECT_GT(Obj("arrow").sorting_order, 104);
}

TEST_F(TableScene, ViewFitsEachLayout) {
  Boot(0);
  EXPECT_FLOAT_EQ(h.engine.camera().aspect, 2.0f);
  EXPECT_FLOAT_EQ(h.engine.camera().view_height, 10.0f);
  // The 26 x 13 background fills the 20 x 10 view.
  EXPECT_NEAR(Obj("Board").scale.x * 26, 20, 1e-4);
  EXPECT_NEAR(Obj("Board").scale.y * 13, 10, 1e-4);
}

// A window of another shape shows more of the table: the board grows over it, and back.
TEST_F(TableScene, TheBoardCoversWhatTheWindowShows) {
  struct Case {
    int layout, width, height;
    float board_w, board_h;  // world units
  };
  const Case cases[] = {
      {0, 1280, 640, 20, 10},   {0, 1920, 1080, 20, 11.25f}, {0, 3000, 1000, 22, 10},
      {1, 480, 960, 6.5f, 12.74f}, {1, 1920, 1080, 21.3333f, 12.74f}, {0, 1280, 640, 20, 10},
  };
  for (const Case& c : cases) {
    if (h.table() == nullptr || h.table()->orientation_value != c.layout) BootFresh(c.layout);
    h.SetScreen(c.width, c.height);
    h.Frame();
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_NEAR(Obj("Board").scale.x * 26, c.board_w, 1e-3);
    EXPECT_NEAR(Obj("Board").scale.y * 13, c.board_h, 1e-3);
  }
}

// A wider or taller window shows more of the table, but never a computer's hidden hand.
TEST_F(TableScene, TheReachStopsShortOfTheHiddenHands) {
  for (int layout : {0, 1}) {
    GameControl& t = BootFresh(layout);
    const platform::Camera& camera = h.engine.camera();
    const platform::Vec3 card = layout == 1 ? t.normal_size : t.landscape_card_size;
    const float half_w = card.x * 1.0f / 2, half_h = card.y * 2.14f / 2;
    EXPECT_GE(camera.reach_width, camera.view_height * camera.aspect) << layout;
    EXPECT_GE(camera.reach_height, camera.view_height) << layout;
    EXPECT_LE(camera.reach_width / 2, t.pos2_x_far - half_w) << layout;
    EXPECT_LE(camera.reach_width / 2, -t.pos4_x_far - half_w) << layout;
    EXPECT_LE(camera.reach_height / 2, t.pos3_y_far - half_h) << layout;
  }
}

TEST_F(TableScene, PortraitViewShowsTheFanButHidesTheComputersHands) {
  GameControl& t = Boot(1);
  const platform::Camera& camera = h.engine.camera();
  EXPECT_FLOAT_EQ(camera.aspect, 0.5f);
  const float half_w = camera.view_height * camera.aspect / 2;
  const float half_h = camera.view_height / 2;
  const float card_w = t.normal_size.x * 1.0f;
  const float card_h = t.normal_size.y * 2.14f;
  // The fan of 13 runs from -1.75 in steps of 5/13: the first card whole, the
  // last with its corner (its left half) on screen.
  EXPECT_GE(-1.75f - card_w / 2, -half_w);
  EXPECT_LE(-1.75f + 5.0f * 12 / 13, half_w);
  EXPECT_LT(half_h, t.pos3_y_far - card_h / 2);
  EXPECT_LT(half_w, t.pos2_x_far - card_w / 2);
  // The board (6.5 x 12.74 in portrait) still covers the view.
  EXPECT_GE(Obj("Board").scale.x * 26 / 2, half_w);
  EXPECT_GE(Obj("Board").scale.y * 13 / 2, half_h);
}

// The camera steps 12 down for the menu: neither view shows a strip of the
// other, however tall the window.
TEST_F(TableScene, TableAndMenuViewsDoNotOverlap) {
  for (int layout : {0, 1}) {
    BootFresh(layout);
    EXPECT_LE(h.engine.camera().reach_height, 12.0f) << layout;
    const platform::GameObject& backdrop = Obj("Backdrop");
    EXPECT_NEAR(backdrop.scale.y * 13, h.engine.camera().view_height, 1e-4) << layout;
    EXPECT_NEAR(backdrop.scale.x * 26, h.engine.camera().view_height * h.engine.camera().aspect, 1e-4) << layout;
    EXPECT_EQ(backdrop.position, (platform::Vec3{0, -12, 0}));
    // Where the board reaches into the menu's view, the backdrop covers it.
    EXPECT_GT(backdrop.sorting_order, Obj("Board").sorting_order);
  }
}

}  // namespace
