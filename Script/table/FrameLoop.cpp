// The table's three entries from the engine: the scene start, the frame tick
// and the GUI pass.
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

// The camera's shape for the layout read at start, and the menu's backdrop
// stretched over exactly what the camera sees.
void FitView(platform::Engine& engine, bool portrait) {
  platform::Camera& camera = engine.camera();
  camera.aspect = portrait ? kPortraitAspect : kLandscapeAspect;
  camera.view_height = portrait ? kPortraitViewHeight : kLandscapeViewHeight;
  if (platform::GameObject* backdrop = engine.Find("Backdrop")) {
    const platform::SpriteSize natural = platform::NaturalSize(backdrop->sprite);
    backdrop->scale = {camera.view_height * camera.aspect / natural.w, camera.view_height / natural.h, 1};
  }
}

AvatarControl* AvatarOn(platform::Engine& engine, const char* name) {
  platform::GameObject* o = engine.Find(name);
  return o != nullptr ? o->GetComponent<AvatarControl>() : nullptr;
}

}  // namespace

void GameControl::Start() {
  FindCardObjects();
  ReadStartupSettings();
  FitView(platform.engine, Portrait());
  if (Portrait()) ScallOnStart();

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
  SW = platform.engine.ScreenWidth();
  SH = platform.engine.ScreenHeight();
  ScreenKeys();
  switch (mGameState) {
    case GameState::OnMenu: MenuScreens(); break;
    case GameState::GameOver: GameOverScreens(); break;
    case GameState::OnGoing:
      Hud();
      DealWindows();
      EarnedNoticeBanner();
      break;
  }
  PlaceComforts();
}
