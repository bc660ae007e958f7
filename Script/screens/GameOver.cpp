// The game-over pages: the results with the medal, the level-up message and
// the achievement message, chained by the next button, with the leaderboard,
// achievements, store and back buttons on every page.
#include <string>

#include "Script/GameControl.h"
#include "Script/Scenes.h"

namespace {

platform::Rect Pick(const GameControl& g, const platform::Rect& landscape, const platform::Rect& portrait) {
  return g.Portrait() ? portrait : landscape;
}

// The next button stands in the same place on every page; Enter presses it too.
bool NextButton(GameControl& g) {
  return g.platform.gui.Button(g.Place({{0.47f, 0.62f, 0.06f, 0.12f}, {0.435f, 0.64f, 0.13f, 0.08f}}), "",
                               g.next_style) ||
         g.EnterPressed();
}

// The level-up and achievement pages: the congratulations banner over one line of text.
void CongratulationsPage(GameControl& g, const std::string& text) {
  auto& gui = g.platform.gui;
  gui.Box(g.Place({{0.25f, 0.14f, 0.5f, 0.15f}, {0.2f, 0.14f, 0.6f, 0.1f}}), g.congra_style);
  gui.Label(g.Pixels({0.1f, 0.33f, 0.8f, 0.1f}), text, g.Font(g.text_style, 0.05f * g.SH, 0.06f * g.SW));
}

// After the results and any level-up: the achievement page when one was just
// unlocked, otherwise a fresh table for the next game.
void AchievementPageOrNewGame(GameControl& g) {
  if (g.AchivementCalculation())
    g.got_achivement_flag = true;
  else
    g.platform.engine.LoadScene(kTableScene);
}

void LevelUpPage(GameControl& g) {
  CongratulationsPage(g, Fill(Tr("You have reached level {1}"), g.my_level));
  if (NextButton(g)) {
    g.level_changed_flag = false;
    AchievementPageOrNewGame(g);
  }
}

void AchievementPage(GameControl& g) {
  CongratulationsPage(g, Tr("You unlocked an achievement"));
  if (NextButton(g)) g.platform.engine.LoadScene(kTableScene);
}

const platform::Style& MedalStyle(const GameControl& g) {
  switch (g.my_pos) {
    case 1: return g.winner_style_1;
    case 2: return g.winner_style_2;
    case 3: return g.winner_style_3;
    default: return g.loser_style;
  }
}

// Landscape has room for two short lines beside the medal; portrait runs one line across.
const char* MedalText(int my_pos, bool portrait) {
  switch (my_pos) {
    case 1: return portrait ? Tr("You win a Gold medal") : Tr("You win a\nGold medal");
    case 2: return portrait ? Tr("You win a Silver medal") : Tr("You win a\nSilver medal");
    case 3: return portrait ? Tr("You win a Bronze medal") : Tr("You win a\nBronze medal");
    default: return portrait ? Tr("Play again to get a medal") : Tr("Play again to\nget a medal");
  }
}

std::string Placings(const GameControl& g) {
  const char* place = Tr("{1}: {2}");  // a player's name and points
  return Fill(place, g.first_pos_name, g.first_pos_score) + "\n" + Fill(place, g.second_pos_name, g.second_pos_score) +
         "\n" + Fill(place, g.third_pos_name, g.third_pos_score) + "\n" + Fill(place, g.fourth_pos_name, g.fourth_pos_score);
}

void ResultsPage(GameControl& g) {
  auto& gui = g.platform.gui;
  const float sw = static_cast<float>(g.SW);
  const float sh = static_cast<float>(g.SH);
  gui.Box(g.Place({{0.25f, 0.14f, 0.5f, 0.15f}, {0.2f, 0.14f, 0.6f, 0.08f}}), g.game_over_style);
  // The medal text below shares the placings' font.
  gui.Label(g.Place({{0.05f, 0.33f, 0.2f, 0.2f}, {0.0f, 0.48f, 1.0f, 0.1f}}), Placings(g),
            g.Font(g.text_style, 0.04f * sh, 0.05f * sw));

  const bool medal = g.my_pos >= 1 && g.my_pos <= 3;
  if (medal) {
    // A square picture in either layout, centred across the landscape screen.
    gui.Box(Pick(g, {0.5f * sw - 0.17f * sh, 0.24f * sh, 0.34f * sh, 0.34f * sh},
                 {0.32f * sw, 0.2f * sh, 0.36f * sw, 0.36f * sw}),
            MedalStyle(g));
  } else {
    gui.Box(g.Place({{0.38f, 0.28f, 0.24f, 0.24f}, {0.3f, 0.23f, 0.4f, 0.16f}}), MedalStyle(g));
  }
  gui.Label(g.Place({{0.75f, 0.33f, 0.2f, 0.2f}, {0.0f, 0.4f, 1.0f, 0.05f}}), MedalText(g.my_pos, g.Portrait()),
            g.text_style);
  if (g.undo_used)
    gui.Label(g.Place({{0.15f, 0.575f, 0.7f, 0.045f}, {0.05f, 0.585f, 0.9f, 0.045f}}),
              Tr("A card was taken back in this game: it earned no achievements."),
              g.Font(g.text_style, 0.035f * sh, 0.035f * sw));

  if (NextButton(g)) {
    if (g.LevelCalculation())
      g.level_changed_flag = true;
    else
      AchievementPageOrNewGame(g);
  }
}

void CommonButtons(GameControl& g) {
  auto& gui = g.platform.gui;
  const float sh = static_cast<float>(g.SH);
  // Both bring the level and the achievements up to date before the service is
  // asked; what they find is booked at once, so the page chain then has nothing
  // new to announce.
  if (gui.Button(g.Place({{0.32f, 0.62f, 0.06f, 0.12f}, {0.23f, 0.64f, 0.13f, 0.08f}}), "", g.leader_style))
    g.OpenLeaderboard();
  if (gui.Button(g.Place({{0.62f, 0.62f, 0.06f, 0.12f}, {0.64f, 0.64f, 0.13f, 0.08f}}), "", g.achive_style))
    g.OpenAchievements();
  // Without a store page to open, the button and its line are left out.
  const std::string store = g.platform.system.StoreUrl();
  if (!store.empty()) {
    gui.Label(g.Place({{0.35f, 0.78f, 0.3f, 0.07f}, {0.1f, 0.78f, 0.8f, 0.05f}}), Tr("Check out our other apps"),
              g.Font(g.text_style, 0.04f * sh, 0.05f * g.SW));
    if (gui.Button(g.Place({{0.475f, 0.85f, 0.05f, 0.1f}, {0.435f, 0.85f, 0.13f, 0.08f}}), "", g.store_style))
      g.platform.system.OpenUrl(store);
  }
  // The back button keeps its square shape by measuring everything on the height.
  const platform::Rect back = Pick(g, {0.02f * sh, 0.85f * sh, 0.13f * sh, 0.13f * sh},
                                   {0.01f * sh, 0.91f * sh, 0.08f * sh, 0.08f * sh});
  if (gui.Button(back, "", g.back_style))
    g.platform.engine.LoadScene(kHomeScene);
}

}  // namespace

void GameControl::GameOverScreens() {
  if (level_changed_flag)
    LevelUpPage(*this);
  else if (got_achivement_flag)
    AchievementPage(*this);
  else
    ResultsPage(*this);
  CommonButtons(*this);
}
