// MenuControl — the home screen (scene 0): the home art of the current
// layout, the music, and the screen's buttons: play, music, credits, quit and
// the layout switch. The credits page is a second view of the same scene.
#pragma once

#include <memory>

#include "platform/platform.h"

class MenuControl : public platform::Behaviour {
 public:
  explicit MenuControl(platform::Platform& platform) : platform(platform) {}

  void Start() override;   // finds "Home"/"Home2", shows the layout's art, applies "MUSIC_FLAG"
  void Update() override;  // back key (closes the credits, or quits); keeps the music looping
  void OnGUI() override;   // the home screen or the credits page

  //--- looks and sound (set by the scene) ---
  platform::Clip home_sound = platform::Clip::HomeMusic;  // looped while the music is on
  std::unique_ptr<platform::AudioSource> audio_source;    // the source on this object
  platform::Style play_style, sound_on_style, sound_off_style, credit_style, quit_style, back_style, text_style,
      lanscape_style, potrait_style;

  //--- state ---
  int SW = 0, SH = 0;          // layout area's size in pixels, refreshed every GUI pass
  bool credit_flag = false;    // the credits page is shown
  bool music_flag = true;      // the music is on
  int orientation_value = 0;   // 0 landscape, 1 portrait ("ORIENTATION_FLAG")
  platform::GameObject* home = nullptr;   // "Home": the landscape art
  platform::GameObject* home2 = nullptr;  // "Home2": the portrait art

  platform::Platform& platform;

  // The credits page's text.
  static const char* const kCreditsText;

 private:
  void HomePage();
  void CreditsPage();
  void OpenCredits();
  void CloseCredits();
  void SwitchLayout();
  void ToggleMusic();
  void ShowHomeArt();  // exactly one of "Home" and "Home2" active, by orientation_value
  bool Portrait() const { return orientation_value == 1; }
  // A square button of the bottom row; x is a fraction of the screen height,
  // from the left edge or from the right one.
  platform::Rect BottomButton(float landscape_x, float portrait_x, bool from_right = false) const;
};
