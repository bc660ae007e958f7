// Where everything on the table lies, worked out from the table's fields
// alone: the four fanned hands, each seat's card in the trick, the collected
// cards aside, the deck picture and the winner's arrow, at the scales of the
// layout in use; on the person's turn, the keyboard's card raised and the
// cards the rules refuse dimmed; and the portrait adjustments made at scene start.
// LayOutTable is the only code that moves these objects. It also tells the
// drawing which cards have just arrived on the table and which were
// collected, so that a picture that follows them need not guess.
#include <array>

#include "Script/GameControl.h"
#include "Script/table/PortraitHand.h"
#include "Script/table/TableSpots.h"

namespace {

using table::kAside;
using table::kArrowAway;
using table::kStack;

constexpr platform::Vec3 kArrowLandscape{1, 1, 1};  // the scene's own
constexpr platform::Vec3 kArrowPortrait{0.5f, 0.4f, 1};
// How far the keyboard's card stands out of the person's hand: a fifth of its height.
constexpr float kLiftLandscape = 0.45f, kLiftPortrait = 0.27f;

// Gap between neighbouring cards of the person's hand (and of the hidden top
// hand): it widens as the hand shrinks, and jumps once eight or fewer remain.
float WideSpacing(int n) {
  const int k = n > 8 ? 13 - n : 5;
  float s = 1.0f + 0.08f * static_cast<float>(k);
  if (n <= 8) s += 0.12f;
  return s;
}

// The same for the hidden hands at the sides, stacked vertically.
float NarrowSpacing(int n) {
  const int k = n > 4 ? 13 - n : 9;
  float s = 0.5f + 0.025f * static_cast<float>(k);
  if (n <= 4) s += 0.2f;
  return s;
}

struct SeatSpots {
  platform::Vec3 table_landscape, table_portrait, arrow_landscape, arrow_portrait;
};

constexpr std::array<SeatSpots, 4> kSeats = {{
    {{0, -1.25f, 0}, {0, -0.97f, 0}, {0, -2.46f, 0}, {0, -1.87f, 0}},          // 1, bottom
    {{1, -0.2f, 0}, {0.575f, -0.2f, 0}, {1.95f, -0.2f, 0}, {1.28f, -0.2f, 0}},  // 2, right
    {{0, 0.85f, 0}, {0, 0.57f, 0}, {0, 2.06f, 0}, {0, 1.47f, 0}},              // 3, top
    {{-1, -0.2f, 0}, {-0.575f, -0.2f, 0}, {-1.95f, -0.2f, 0}, {-1.28f, -0.2f, 0}},  // 4, left
}};

const SeatSpots& Seat(int player_no) {
  return kSeats[static_cast<std::size_t>(player_no >= 1 && player_no <= 4 ? player_no - 1 : 0)];
}

// Between deals (Initialize has cleared the hands, nothing is played yet)
// every card lies stacked under the deck picture.
bool Undealt(const GameControl& t) {
  return t.all_card_list.empty() && t.no_of_play == 0 && t.no_of_card_played == 0;
}

}  // namespace

void GameControl::LayOutTable() {
  const bool portrait = Portrait();
  const bool undealt = Undealt(*this);
  // Out of play first: stacked in child order before the deal (the orders
  // the deal reads), aside once played. The hands and the trick then take
  // their own places.
  int order = 0;
  for (platform::GameObject* card : card_objects_) {
    card->position = undealt ? kStack : kAside;
    card->sorting_order = undealt ? order : table::kOnTable;
    card->scale = portrait ? small_size : landscape_card_size;
    card->dimmed = false;
    ++order;
  }
  // The trick collected last keeps the orders it lay in, so that it slides
  // away drawn as it lay (over the faces).
  for (int seat = 1; seat <= 4 && !undealt && last_trick_leader != 0; ++seat)
    if (platform::GameObject* card = CardObject(last_trick[static_cast<std::size_t>(seat - 1)]))
      card->sorting_order = table::TableOrder(seat, last_trick_leader);
  FanHands();
  const std::array<const std::string*, 4> table = {&player1_card, &player2_card, &player3_card, &player4_card};
  for (int seat = 1; seat <= 4; ++seat) {
    platform::GameObject* card = CardObject(*table[static_cast<std::size_t>(seat - 1)]);
    if (card == nullptr) continue;
    card->position = TableSpot(seat);
    card->sorting_order = table::TableOrder(seat, trick_leader);
    card->scale = portrait ? small_size : landscape_card_size;
  }
  if (platform::GameObject* deck = platform.engine.Find("card_back")) {
    deck->position = undealt ? kStack : kAside;
    deck->scale = portrait ? small_size : landscape_card_size;
  }
  if (platform::GameObject* arrow = Arrow()) {
    // Seat 1 is what the arrow shows unturned.
    arrow->position = arrow_seat != 0 ? ArrowSpot(arrow_seat) : kArrowAway;
    arrow->rotation_z = arrow_seat != 0 ? ArrowRotation(arrow_seat) : 0;
    arrow->scale = portrait ? kArrowPortrait : kArrowLandscape;
  }
  TellMotions();
}

void GameControl::FanHands() {
  const bool portrait = Portrait();
  const auto lay = [&](const CardList& hand, auto place) {
    const int n = static_cast<int>(hand.size());
    for (int j = 0; j < n; ++j) {
      platform::GameObject* card = CardObject(hand[static_cast<std::size_t>(j)]);
      if (card == nullptr) continue;
      card->scale = portrait ? normal_size : landscape_card_size;
      place(*card, j, n);
    }
  };
  const auto centred = [](float spacing, int i, int n) {
    return spacing * (static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f);
  };

  // The person's hand is walked from its last card, so the first card of the
  // list lies rightmost and on top. In portrait it fills the bottom of the table.
  // The keyboard's card keeps its place in the fan, raised, so that its
  // neighbours' corners stay in sight.
  const table::HandFan fan = table::PortraitHandFan(static_cast<int>(player1_cards.size()), normal_size);
  laid_out_marks_ = HandMarksNow();
  lay(player1_cards, [&](platform::GameObject& card, int j, int n) {
    const int i = n - 1 - j;
    const float z = -0.001f * static_cast<float>(i);
    const float lift = card.name != laid_out_marks_.raised ? 0.0f : portrait ? kLiftPortrait : kLiftLandscape;
    card.sorting_order = i;
    if (portrait) {
      card.scale = fan.scale;
      card.position = {fan.first_x + fan.step * static_cast<float>(i), fan.y + lift, z};
    } else {
      card.position = {centred(WideSpacing(n), i, n), pos1_y + lift, z};
    }
    card.dimmed = laid_out_marks_.dimming && JudgePersonCard(card.name) != Refusal::None;
  });
  lay(player2_cards, [&](platform::GameObject& card, int j, int n) {
    card.sorting_order = j;
    card.position = {pos2_x_far, -centred(NarrowSpacing(n), j, n), 0};
  });
  lay(player3_cards, [&](platform::GameObject& card, int j, int n) {
    card.sorting_order = n - 1 - j;
    card.position = {-centred(WideSpacing(n), j, n), pos3_y_far, 0.001f * static_cast<float>(j)};
  });
  lay(player4_cards, [&](platform::GameObject& card, int j, int n) {
    card.sorting_order = n - 1 - j;
    card.position = {pos4_x_far, centred(NarrowSpacing(n), j, n), 0};
  });
}

GameControl::HandMarks GameControl::HandMarksNow() const {
  return {KeyboardCard(), playable_cards == 0 && PersonsTurn()};
}

void GameControl::TellMotions() {
  platform::Engine& engine = platform.engine;
  const std::array<const std::string*, 4> table = {&player1_card, &player2_card, &player3_card, &player4_card};
  std::array<bool, 52> on_table{};
  for (std::size_t i = 0; i < card_objects_.size() && i < on_table.size(); ++i) {
    const platform::GameObject& card = *card_objects_[i];
    for (const std::string* played : table) on_table[i] = on_table[i] || *played == card.name;
    if (!laid_out_.done) continue;
    if (on_table[i] && !laid_out_.on_table[i]) {
      engine.TellMotion({platform::Motion::Kind::ToTable, &card, {}});
    } else if (!on_table[i] && laid_out_.on_table[i] && card.position == kAside && laid_out_.arrow_seat != 0) {
      // A collected trick slides the way its winner's arrow pointed.
      engine.TellMotion({platform::Motion::Kind::Collected, &card, ArrowSpot(laid_out_.arrow_seat)});
    }
  }
  laid_out_ = {on_table, arrow_seat, true};
}

void GameControl::CardAllignment() { LayOutTable(); }

void GameControl::ScallOnStart() {
  platform::Engine& engine = platform.engine;
  const auto set = [&](const char* name, platform::Vec3 scale) -> platform::GameObject* {
    platform::GameObject* o = engine.Find(name);
    if (o != nullptr) o->scale = scale;
    return o;
  };
  const platform::Vec3 avatar{0.8f, 0.571f, 1};
  set("Board", {0.25f, 0.98f, 1});
  if (platform::GameObject* o = set("Player3_avatar", avatar)) o->position = {0, 3.1f, 0};
  if (platform::GameObject* o = set("Player2_avatar", avatar)) o->position = {1.95f, 0.3f, 0};
  if (platform::GameObject* o = set("Player4_avatar", avatar)) o->position = {-1.95f, 0.3f, 0};
  // The cards, the deck picture and the arrow take their portrait scales from LayOutTable.
}

platform::Vec3 GameControl::TableSpot(int player_no) const {
  const SeatSpots& seat = Seat(player_no);
  return Portrait() ? seat.table_portrait : seat.table_landscape;
}

platform::Vec3 GameControl::ArrowSpot(int player_no) const {
  const SeatSpots& seat = Seat(player_no);
  return Portrait() ? seat.arrow_portrait : seat.arrow_landscape;
}

// The arrow points at the winner's side: unrotated it points down, at seat 1.
float GameControl::ArrowRotation(int player_no) {
  switch (player_no) {
    case 2: return 90.0f;
    case 3: return 180.0f;
    case 4: return -90.0f;
    default: return 0.0f;
  }
}
