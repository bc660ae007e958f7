/*
 * Drives the home scene from two stored choices, layout and music, and one unstored flag,
 * credit_flag. Start loads the choices into orientation_value and music_flag; Update handles the
 * back key and starts the music loop. OnGUI draws the page that credit_flag selects, and a pressed
 * button runs its handler within that same pass. The layout and music handlers change the member,
 * the stored key and the scene together, so the next start shows the same state.
 */
#include "Script/MenuControl.h"

#include "Script/Scenes.h"
#include "Script/Screen_Resolation.h"
#include "Script/persistence/PrefKeys.h"
#include "Script/screens/FocusKeys.h"
#include "platform/text.h"

namespace {

constexpr platform::Vec3 kHomeView{0, 0, -10};
constexpr platform::Vec3 kCreditsView{0, 12, -10};

}  // namespace

// Only marked for translation here; CreditsPage passes it through Tr each time it draws.
const char* const MenuControl::kCreditsText = platform::TrMark(
    "Made by the Tarrowin team\n"
    "Free software under the MIT licence\n"
    "\n"
    "With thanks to the makers of\n"
    "SDL, Dear ImGui and SQLite,\n"
    "and of the DejaVu fonts");

void MenuControl::Start() {
  home = platform.engine.Find("Home");
  home2 = platform.engine.Find("Home2");
  // Only 1 is portrait, as for the table: a damaged value must not show the
  // portrait art in a landscape camera.
  orientation_value = platform.prefs.GetInt(keys::ORIENTATION_FLAG, 0) == 1 ? 1 : 0;
  ShowHomeArt();

  // The key stores "off": 1 mutes, while a missing key or any other value leaves the music on.
  // ToggleMusic writes it the same way round.
  music_flag = platform.prefs.GetInt(keys::MUSIC_FLAG, 0) != 1;
  if (audio_source) audio_source->SetVolume(music_flag ? 1.0f : 0.0f);
}

void MenuControl::Update() {
  if (platform.engine.BackKeyDown()) {
    if (credit_flag)
      CloseCredits();
    else
      platform.engine.Quit();
  }
  // With the music off nothing is started; a loop already running goes on at volume 0.
  if (music_flag && audio_source) {
    audio_source->SetClip(home_sound);
    if (!audio_source->IsPlaying()) {
      audio_source->SetLoop(true);
      audio_source->Play();
    }
  }
}

void MenuControl::OnGUI() {
  // Laid out in the layout area, whatever the window's shape: pixels count from its corner.
  const platform::ScreenBox area = platform.engine.View().area;
  // Both pages and BottomButton compute from SW and SH, so these are set before either page is
  // drawn.
  SW = static_cast<int>(area.w);
  SH = static_cast<int>(area.h);
  FocusKeys(platform.engine, platform.gui, true);
  platform.gui.BeginGroup({area.x, area.y, area.w, area.h});
  if (credit_flag)
    CreditsPage();
  else
    HomePage();
  platform.gui.EndGroup();
}

// For a right-hand button, x is the distance from the right edge to the button's left side, so it
// must exceed the side to stay inside. In a 2000 by 1000 landscape area, 0.15 gives a left side at
// 1850 and, with a side of 130, a gap of 20.
platform::Rect MenuControl::BottomButton(float landscape_x, float portrait_x, bool from_right) const {
  const float h = static_cast<float>(SH);
  const float side = (Portrait() ? 0.08f : 0.13f) * h;
  const float y = (Portrait() ? 0.91f : 0.85f) * h;
  float x = (Portrait() ? portrait_x : landscape_x) * h;
  if (from_right) x = static_cast<float>(SW) - x;
  return {x, y, side, side};
}

void MenuControl::HomePage() {
  platform::Gui& gui = platform.gui;
  const float w = static_cast<float>(SW);
  const float h = static_cast<float>(SH);

  // Subtracting half the button's side from the middle of the width centres it.
  const platform::Rect play = Portrait() ? platform::Rect{0.5f * w - 0.05f * h, 0.545f * h, 0.1f * h, 0.1f * h}
                                         : platform::Rect{0.5f * w - 0.09f * h, 0.655f * h, 0.18f * h, 0.18f * h};
  play_style.font_size = static_cast<int>((Portrait() ? 0.033f : 0.06f) * h);
  // Enter with nothing focused plays, the screen's main button.
  if (gui.Button(play, platform::Tr("PLAY"), play_style) || platform.engine.TakeKey(platform::Key::Enter))
    platform.engine.LoadScene(kTableScene);

  if (gui.Button(BottomButton(0.15f, 0.09f, true), "", quit_style)) platform.engine.Quit();
  if (gui.Button(BottomButton(0.3f, 0.18f, true), "", Portrait() ? potrait_style : lanscape_style)) SwitchLayout();
  if (gui.Button(BottomButton(0.02f, 0.01f), "", credit_style)) OpenCredits();
  if (gui.Button(BottomButton(0.18f, 0.1f), "", music_flag ? sound_on_style : sound_off_style)) ToggleMusic();
}

void MenuControl::CreditsPage() {
  platform::Gui& gui = platform.gui;
  const float w = static_cast<float>(SW);
  const float h = static_cast<float>(SH);

  // Closing takes effect in the next pass; the labels below are still drawn in this one.
  if (gui.Button(BottomButton(0.02f, 0.01f), "", back_style)) CloseCredits();

  // One style serves both labels, so its size is set before each.
  text_style.font_size = static_cast<int>(Portrait() ? 0.08f * w : 0.07f * h);
  gui.Label({0.1f * w, 0.24f * h, 0.8f * w, 0.1f * h}, platform::Tr("Credits"), text_style);
  text_style.font_size = static_cast<int>(Portrait() ? 0.05f * w : 0.035f * h);
  gui.Label({0, 0.34f * h, w, 0.5f * h}, platform::Tr(kCreditsText), text_style);
}

void MenuControl::OpenCredits() {
  if (platform::GameObject* camera = platform.engine.camera_object()) camera->position = kCreditsView;
  credit_flag = true;
}

void MenuControl::CloseCredits() {
  if (platform::GameObject* camera = platform.engine.camera_object()) camera->position = kHomeView;
  credit_flag = false;
}

void MenuControl::SwitchLayout() {
  // Flips 0 and 1 only because Start reduced the stored value to one of them.
  orientation_value = 1 - orientation_value;
  // Stored before ChangeOrientation, which reads the key back to choose the camera's aspect.
  platform.prefs.SetInt(keys::ORIENTATION_FLAG, orientation_value);
  if (platform::GameObject* camera = platform.engine.Find("Main Camera"))
    if (auto* resolution = camera->GetComponent<Screen_Resolation>()) resolution->ChangeOrientation();
  ShowHomeArt();
}

void MenuControl::ToggleMusic() {
  music_flag = !music_flag;
  platform.prefs.SetInt(keys::MUSIC_FLAG, music_flag ? 0 : 1);
  if (audio_source) audio_source->SetVolume(music_flag ? 1.0f : 0.0f);
}

void MenuControl::ShowHomeArt() {
  if (home) home->active = !Portrait();
  if (home2) home2->active = Portrait();
}
