// The table scene, built in code: camera, table background, the menu's
// backdrop, the table object "Card" with its 52 cards, the deck picture, the
// winner's arrow and the three opponents' faces, and every look of the table
// controller.
#include <array>
#include <string>

#include "Script/AvatarControl.h"
#include "Script/CardScript.h"
#include "Script/GameControl.h"
#include "Script/PlayGamesControl.h"
#include "Script/Scenes.h"
#include "Script/table/TableSpots.h"

namespace {

using platform::Align;
using platform::Color;
using platform::IconKind;
using platform::Look;
using platform::Style;

// Draw orders: the table under everything, the hands 0..51 (0..12 once
// fanned), the faces over the hands, the trick 101..104, the arrow on top.
constexpr int kBoardOrder = -1000;
// Over the board: in portrait the board reaches a little below the table's view.
constexpr int kBackdropOrder = -999;
constexpr int kDeckPictureOrder = 60;  // over the stacked cards before a deal
constexpr int kAvatarOrder = 60;
constexpr int kArrowOrder = 200;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.06f, 0.06f, 0.08f, 1};
constexpr Color kGold{1.0f, 0.84f, 0.35f, 1};  // headings on a dark panel  // names and calls written on the felt and in the call boxes

constexpr std::array<char, 4> kSuitsInChildOrder = {'S', 'H', 'C', 'D'};

Style Make(const char* name, Look look, int variant = 0, Color color = kWhite, Align align = Align::MiddleCenter) {
  Style s;
  s.name = name;
  s.text_color = color;
  s.alignment = align;
  s.look = look;
  s.variant = variant;
  return s;
}

Style Icon(const char* name, IconKind kind) { return Make(name, Look::Icon, static_cast<int>(kind)); }

void SetLooks(GameControl& t) {
  t.text_style = Make("text_style", Look::None);
  t.text_style_black = Make("text_style_black", Look::None, 0, kInk);
  t.box_style = Make("box_style", Look::Box);
  t.black_style = Make("black_style", Look::Shade);
  t.think1_style = Make("think1_style", Look::ThinkBubble, 0, kInk);
  t.think2_style = Make("think2_style", Look::ThinkBubble, 1, kInk);
  t.bidbox1_style = Make("bidbox1_style", Look::CallBox, 0, kInk);
  t.bidbox2_style = Make("bidbox2_style", Look::CallBox, 1, kInk);
  t.btn_gui_type_1 = Make("btn_gui_type_1", Look::Button, 0);
  t.btn_gui_type_2 = Make("btn_gui_type_2", Look::Button, 1);
  t.btn_gui_type_3 = Make("btn_gui_type_3", Look::Button, 2);
  t.btn_gui_type_4 = Make("btn_gui_type_4", Look::Button, 3);
  t.window_type_1 = Make("window_type_1", Look::Window, 0);
  t.window_type_2 = Make("window_type_2", Look::Window, 1);
  t.window_type_3 = Make("window_type_3", Look::Window, 2);
  t.window_type_4 = Make("window_type_4", Look::Window, 3);
  // The first background's looks until the chosen one is applied at start.
  t.btn_style = t.btn_gui_type_1;
  t.window_style = t.window_type_1;

  t.menu_style = Icon("menu_style", IconKind::Menu);
  t.new_game_style = Icon("new_game_style", IconKind::NewGame);
  t.sound_on_style = Icon("sound_on_style", IconKind::SoundOn);
  t.sound_off_style = Icon("sound_off_style", IconKind::SoundOff);
  t.quit_style = Icon("quit_style", IconKind::Quit);
  t.back_style = Icon("back_style", IconKind::Back);
  t.next_style = Icon("next_style", IconKind::Next);
  t.leader_style = Icon("leader_style", IconKind::Leaderboard);
  t.leaderboard_style = Icon("leaderboard_style", IconKind::Leaderboard);
  t.achive_style = Icon("achive_style", IconKind::Achievements);
  t.achivement_style = Icon("achivement_style", IconKind::Achievements);
  t.store_style = Icon("store_style", IconKind::Store);
  t.setting_style = Icon("setting_style", IconKind::Settings);
  t.appearance_style = Icon("appearance_style", IconKind::Appearance);
  t.statistics_style = Icon("statistics_style", IconKind::Statistics);
  t.help_style = Icon("help_style", IconKind::Help);
  t.left_style = Icon("left_style", IconKind::Left);
  t.right_style = Icon("right_style", IconKind::Right);

  t.congra_style = Make("congra_style", Look::Banner, 0);
  t.game_over_style = Make("game_over_style", Look::Banner, 1);
  t.winner_style_1 = Make("winner_style_1", Look::Medal, 0);
  t.winner_style_2 = Make("winner_style_2", Look::Medal, 1);
  t.winner_style_3 = Make("winner_style_3", Look::Medal, 2);
  t.loser_style = Make("loser_style", Look::Medal, 3);
  t.frame_style = Make("frame_style", Look::Frame);
  t.live_con_style = Make("live_con_style", Look::BarFrame);
  t.live2_style = Make("live2_style", Look::BarEmpty);
  t.live1_style = Make("live1_style", Look::BarFull);
  t.back1_style = Make("back1_style", Look::BackgroundThumb, 0);
  t.back2_style = Make("back2_style", Look::BackgroundThumb, 1);
  t.back3_style = Make("back3_style", Look::BackgroundThumb, 2);
  t.back4_style = Make("back4_style", Look::BackgroundThumb, 3);
  t.card1_style = Make("card1_style", Look::DeckThumb, 0);
  t.card2_style = Make("card2_style", Look::DeckThumb, 1);
  t.card3_style = Make("card3_style", Look::DeckThumb, 2);
  t.card4_style = Make("card4_style", Look::DeckThumb, 3);
  Style* models[9] = {&t.model1_style, &t.model2_style, &t.model3_style, &t.model4_style, &t.model5_style,
                      &t.model6_style, &t.model7_style, &t.model8_style, &t.model9_style};
  for (int m = 1; m <= 9; ++m) {
    const std::string name = "model" + std::to_string(m) + "_style";
    *models[m - 1] = Make(name.c_str(), Look::FaceThumb, m);
  }
  t.textfield_style = Make("textfield_style", Look::TextField, 0, kInk, Align::MiddleLeft);
  t.highlight_style = Make("highlight_style", Look::Highlight);
  t.last_trick_style = Make("last_trick_style", Look::LastTrick);
  t.keys_style = Make("keys_style", Look::None);
  t.plate_style = Make("plate_style", Look::Plate);
  t.toggle_style = Make("toggle_style", Look::Toggle, 0);
  t.toggle_on_style = Make("toggle_on_style", Look::Toggle, 1, kInk);
  t.rules_style = Make("rules_style", Look::None, 0, kWhite, Align::UpperLeft);
  t.rules_heading_style = Make("rules_heading_style", Look::None, 0, kGold, Align::UpperLeft);
  t.rules_panel_style = Make("rules_panel_style", Look::Shade);

  t.default_background = platform::Sprite::Table(0);
  t.background_2 = platform::Sprite::Table(1);
  t.background_3 = platform::Sprite::Table(2);
  t.background_4 = platform::Sprite::Table(3);
  t.default_card_back = platform::Sprite::Back(0);
  t.card_back_2 = platform::Sprite::Back(1);
  t.card_back_3 = platform::Sprite::Back(2);
  t.card_back_4 = platform::Sprite::Back(3);
}

// The 52 cards, each suit in ascending rank, the suits S, H, C, D so that the
// colours alternate in a fanned hand. All start stacked at the centre with the
// sorting orders 0..51 that the first deal reads.
void AddCards(const GameControl& t, platform::GameObject& table) {
  int order = 0;
  for (char suit : kSuitsInChildOrder) {
    for (int rank = 2; rank <= 14; ++rank) {
      const std::string code = suit + std::to_string(rank);
      const int index = platform::CardIndex(code.c_str());
      platform::GameObject& card = table.AddChild(code);
      auto& script = card.AddComponent<CardScript>();
      script.defaultsprite = platform::Sprite::Card(0, index);
      script.card_deck2 = platform::Sprite::Card(1, index);
      script.card_deck3 = platform::Sprite::Card(2, index);
      script.card_deck4 = platform::Sprite::Card(3, index);
      card.sprite = script.defaultsprite;
      card.scale = t.landscape_card_size;
      card.sorting_order = order++;
    }
  }
}

// An opponent's frame and face, near its name at the edge of the landscape table.
void AddAvatar(platform::Platform& platform, platform::GameObject& root, int seat, platform::Vec3 where) {
  const std::string n = std::to_string(seat);
  platform::GameObject& frame = root.AddChild("Player" + n + "_avatar");
  frame.sprite = {platform::SpriteKind::AvatarFrame, 0, 0};
  frame.position = where;
  frame.scale = {0.8f, 0.8f, 1};
  frame.sorting_order = kAvatarOrder;

  platform::GameObject& model = frame.AddChild("player" + n + "_model");
  auto& face = model.AddComponent<AvatarControl>(platform);
  face.player_no = seat;
  // Until a model is chosen each seat shows its default one: 1, 2, 3 for seats 2, 3, 4.
  const int m = seat - 1;
  using platform::Expression;
  face.default_sprite = platform::Sprite::FaceOf(m, Expression::Neutral);
  face.thinking_sprite = platform::Sprite::FaceOf(m, Expression::Thinking);
  face.smile_sprite = platform::Sprite::FaceOf(m, Expression::Smile);
  face.cry_sprite = platform::Sprite::FaceOf(m, Expression::Unhappy);
  face.cry_sprite_2 = platform::Sprite::FaceOf(m, Expression::Crying);
  face.touch_sprite = platform::Sprite::FaceOf(m, Expression::Touched);
  model.sprite = face.default_sprite;
  model.sorting_order = kAvatarOrder + 1;
}

// Pictures only, so that they can never take a tap meant for a card: the rings
// of the keyboard's card and of the hint (placed on their card each frame),
// and the four cards of the last trick. All hidden until asked for.
void AddComfortSprites(platform::GameObject& root) {
  platform::GameObject& hint = root.AddChild("hint_highlight");
  hint.sprite = {platform::SpriteKind::Highlight, 1, 0};
  hint.active = false;
  platform::GameObject& chosen = root.AddChild("card_highlight");
  chosen.sprite = {platform::SpriteKind::Highlight, 0, 0};
  chosen.active = false;
  for (int seat = 1; seat <= 4; ++seat) root.AddChild("last_trick_" + std::to_string(seat)).active = false;
}

}  // namespace

void BuildTableScene(platform::Platform& platform, platform::GameObject& root) {
  root.AddChild("Main Camera").position = {0, 0, -10};

  // The backgrounds are 26 x 13; the landscape view is 20 x 10.
  platform::GameObject& board = root.AddChild("Board");
  board.sprite = platform::Sprite::Table(0);
  board.scale = {20.0f / 26.0f, 10.0f / 13.0f, 1};
  board.sorting_order = kBoardOrder;

  // Below the table, where the camera goes for the menu and the game-over
  // pages; the table start stretches it over the view of its layout.
  platform::GameObject& backdrop = root.AddChild("Backdrop");
  backdrop.sprite = {platform::SpriteKind::Backdrop, 0, 0};
  backdrop.position = {0, -12, 0};
  backdrop.scale = {20.0f / 26.0f, 10.0f / 13.0f, 1};
  backdrop.sorting_order = kBackdropOrder;

  platform::GameObject& table = root.AddChild("Card");
  auto& control = table.AddComponent<GameControl>(platform);
  table.AddComponent<PlayGamesControl>(platform);
  SetLooks(control);
  AddCards(control, table);

  platform::GameObject& deck = root.AddChild("card_back");
  deck.sprite = platform::Sprite::Back(0);
  deck.scale = control.landscape_card_size;
  deck.sorting_order = kDeckPictureOrder;

  platform::GameObject& arrow = root.AddChild("arrow");
  arrow.sprite = {platform::SpriteKind::Arrow, 0, 0};
  arrow.position = table::kArrowAway;
  arrow.sorting_order = kArrowOrder;

  AddAvatar(platform, root, 2, {8.45f, 2.4f, 0});
  AddAvatar(platform, root, 3, {0, 3.25f, 0});
  AddAvatar(platform, root, 4, {-8.45f, 2.4f, 0});
  AddComfortSprites(root);
}
