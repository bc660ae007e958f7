// The table's three entries from the engine: the scene start, the frame tick
// and the GUI pass.
#include <algorithm>

#include "Script/AvatarControl.h"
#include "Script/GameControl.h"
#include "Script/PlayGamesControl.h"
#include "Script/Scenes.h"

namespace {

constexpr float kLandscapeAspect = 2.0f;
constexpr float kPortraitAspect = 0.5f;
constexpr float kLandscapeViewHeight = 10.0f;
// Portrait: 12 units high, exactly the camera's step down to the menu's
// backdrop, so the table and the menu never show a strip of each other.
// Player 3's hidden hand at y 6.9 (cards 0.86 high) stays above the top edge;
// the person's fan of 13 (x from -1.75 in steps of 5/13, cards 0.6 wide) shows
// every card's corner, the last card losing only a sliver of its right margin.
constexpr float kPortraitViewHeight = 12.0f;

// A window of another shape than the layout's shows more of the table, up to
// where the computers' hidden hands begin, their cards' shadows included: in
// landscape their cards (1.6 wide, 2.29 high) lie from x 11.2 and y 5.75
// outwards; in portrait (0.6 wide) from x 11.7, and the menu's backdrop 12
// units down bounds the height.
constexpr float kLandscapeReachWidth = 22.0f, kLandscapeReachHeight = 11.25f;
constexpr float kPortraitReachWidth = 23.0f, kPortraitReachHeight = 12.0f;

// The camera's shape for the layout read at start.
void FitView(platform::Camera& camera, bool portrait) {
  camera.aspect = portrait ? kPortraitAspect : kLandscapeAspect;
  camera.view_height = portrait ? kPortraitViewHeight : kLandscapeViewHeight;
  camera.reach_width = portrait ? kPortraitReachWidth : kLandscapeReachWidth;
  camera.reach_height = portrait ? kPortraitReachHeight : kLandscapeReachHeight;
}

AvatarControl* AvatarOn(platform::Engine& engine, const char* name) {
  platform::GameObject* o = engine.Find(name);
  return o != nullptr ? o->GetComponent<AvatarControl>() : nullptr;
}

}  // namespace

void GameControl::Start() {
  FindCardObjects();
  ReadStartupSettings();
  FitView(platform.engine.camera(), Portrait());
  if (Portrait()) ScallOnStart();
  KeepBackgrounds();

  playGamesControl = gameObject != nullptr ? gameObject->GetComponent<PlayGamesControl>() : nullptr;
  emotion_2 = AvatarOn(platform.engine, "player2_model");
  emotion_3 = AvatarOn(platform.engine, "player3_model");
  emotion_4 = AvatarOn(platform.engine, "player4_model");

  cards_sorting_order.assign(52, 0);
  for (CardList* list : {&player1_cards, &player2_cards, &player3_cards, &player4_cards, &all_card_list})
    list->clear();
  LayOutTable();

  ApplySoundVolume();
  GuiChange();
  if (save_game_flag == 1) mPlayState = PlayState::SaveGame;
}

void GameControl::Update() {
  platform::Engine& engine = platform.engine;
  // While a game-service window is open the back key is its own (it closes it).
  if (engine.BackKeyDown() && !platform.services.ConsumesBackKey()) {
    switch (mGameState) {
      case GameState::OnMenu:
        MenuBack();
        break;
      case GameState::GameOver:
        engine.LoadScene(kHomeScene);
        break;
      case GameState::OnGoing:
        // Over a question the back key answers "No", except over the saved
        // game's, where "No" would throw the game away; over a refused card it
        // closes the window as its "OK" does. Nothing is ever asked on top of
        // another window.
        if (mPlayState == PlayState::NewGame || mPlayState == PlayState::QuitGame) {
          mPlayState = playSaveState;
        } else if (mPlayState == PlayState::WrongWindow) {
          mPlayState = PlayState::GameOn;
        } else if (mPlayState != PlayState::SaveGame) {
          playSaveState = mPlayState;
          mPlayState = PlayState::QuitGame;
        }
        break;
    }
  }
  if (mGameState != GameState::OnGoing) return;
  // A key acts where a tap would: before the computers' countdowns.
  ComfortKeys();

  const float elapsed = engine.DeltaTime();
  if (earned_notice.seconds_left > 0) earned_notice.seconds_left -= elapsed;
  if (undo_notice_seconds > 0) undo_notice_seconds -= elapsed;
  if (mPlayState == PlayState::GameOn && current_player >= 2 && current_player <= 4) {
    const bool expert = ExpertSeat(current_player);
    const players::ExpertAnswer* answer = expert ? ExpertDecision(current_player) : nullptr;
    play_timer -= elapsed;
    // An Expert still thinking holds the pause open.
    if (play_timer <= 0 && (!expert || answer != nullptr)) {
      play_timer = CardPause();
      if (expert)
        PlayExpertCard(current_player, answer->card);
      else
        PlayCard(current_player);
      Save();
      PlayAudio(play_clip);
    }
  }
  // Read afresh: the card just played may have been the trick's fourth.
  if (mPlayState == PlayState::Grab) {
    grab_timer -= elapsed;
    if (grab_timer <= 0) {
      grab_timer = GrabPause();
      // After the last trick the deal's career points land with the table that
      // shows them scored: a game killed in between does not score them twice.
      platform::Batch collection(platform.prefs);
      GrabCards();
      Save();
      collection.Commit();
    }
  }
  // The next computer to play starts thinking as its pause begins.
  if (mPlayState == PlayState::GameOn && ExpertSeat(current_player)) ExpertDecision(current_player);
}

void GameControl::OnGUI() {
  // The screens are laid out in the layout area, whatever the window's shape.
  const platform::ScreenView view = platform.engine.View();
  CoverView(view);
  layout_area_ = view.area;
  SW = static_cast<int>(layout_area_.w);
  SH = static_cast<int>(layout_area_.h);
  ScreenKeys();
  platform.gui.BeginGroup({layout_area_.x, layout_area_.y, layout_area_.w, layout_area_.h});
  switch (mGameState) {
    case GameState::OnMenu: MenuScreens(); break;
    case GameState::GameOver: GameOverScreens(); break;
    case GameState::OnGoing:
      Hud();
      DealWindows();
      EarnedNoticeBanner();
      UndoNoticeBanner();
      break;
  }
  // Last, over everything: the last trick's label is laid out in the layout area too.
  PlaceComforts();
  platform.gui.EndGroup();
}

void GameControl::KeepBackgrounds() {
  const platform::Camera& camera = platform.engine.camera();
  // The menu's backdrop is drawn over exactly the layout's view; the board keeps its scene's scale.
  if (platform::GameObject* backdrop = platform.engine.Find("Backdrop")) {
    const platform::SpriteSize natural = platform::NaturalSize(backdrop->sprite);
    backdrop->scale = {camera.view_height * camera.aspect / natural.w, camera.view_height / natural.h, 1};
  }
  backgrounds_.clear();
  for (const char* name : {"Board", "Backdrop"})
    if (platform::GameObject* o = platform.engine.Find(name)) backgrounds_.push_back({o, o->scale});
}

// A window of another shape shows more of the table: the backgrounds are
// widened over it, and are back at their own scale in a window of the layout's shape.
void GameControl::CoverView(const platform::ScreenView& view) {
  const float shown_w = view.shown.w / view.pixels_per_unit, shown_h = view.shown.h / view.pixels_per_unit;
  for (const Background& b : backgrounds_) {
    const platform::SpriteSize natural = platform::NaturalSize(b.object->sprite);
    b.object->scale.x = std::max(b.scale.x, shown_w / natural.w);
    b.object->scale.y = std::max(b.scale.y, shown_h / natural.h);
  }
}
