// The home screen (scene 0): the camera with its layout component, the home
// art of both layouts, the credits backdrop above them, the home-screen
// controller with its looks and music, and the advertising controller.
#include "Script/AdControl.h"
#include "Script/MenuControl.h"
#include "Script/Scenes.h"
#include "Script/Screen_Resolation.h"

namespace {

using platform::IconKind;
using platform::Look;
using platform::Style;

Style IconStyle(const char* name, IconKind icon) {
  Style style;
  style.name = name;
  style.look = Look::Icon;
  style.variant = static_cast<int>(icon);
  return style;
}

void AddArt(platform::GameObject& root, const char* name, platform::Sprite sprite, platform::Vec3 position) {
  platform::GameObject& art = root.AddChild(name);
  art.sprite = sprite;
  art.position = position;
}

void AddMenu(platform::Platform& platform, platform::GameObject& root) {
  auto& menu = root.AddChild("Menu").AddComponent<MenuControl>(platform);
  menu.audio_source = platform.audio.NewSource();
  menu.home_sound = platform::Clip::HomeMusic;
  menu.play_style = IconStyle("play_style", IconKind::Play);
  menu.play_style.text_color = {1.0f, 0.97f, 0.86f, 1.0f};
  menu.sound_on_style = IconStyle("sound_on_style", IconKind::SoundOn);
  menu.sound_off_style = IconStyle("sound_off_style", IconKind::SoundOff);
  menu.credit_style = IconStyle("credit_style", IconKind::Credits);
  menu.quit_style = IconStyle("quit_style", IconKind::Quit);
  menu.back_style = IconStyle("back_style", IconKind::Back);
  menu.lanscape_style = IconStyle("lanscape_style", IconKind::Landscape);
  menu.potrait_style = IconStyle("potrait_style", IconKind::Portrait);
  menu.text_style.name = "text_style";
  menu.text_style.alignment = platform::Align::UpperCenter;
}

}  // namespace

void BuildHomeScene(platform::Platform& platform, platform::GameObject& root) {
  platform::GameObject& camera = root.AddChild("Main Camera");
  camera.position = {0, 0, -10};
  camera.AddComponent<Screen_Resolation>(platform);

  // Each picture fills the camera's view of its layout (20 × 10 or 5 × 10 units).
  AddArt(root, "Home", {platform::SpriteKind::HomeArt, 0, 0}, {0, 0, 0});
  AddArt(root, "Home2", {platform::SpriteKind::HomeArt, 1, 0}, {0, 0, 0});
  AddArt(root, "Credits Backdrop", {platform::SpriteKind::Backdrop, 1, 0}, {0, 12, 0});

  AddMenu(platform, root);

  // The first home scene's controller moves out of the scene to outlive it;
  // the one of every later home scene removes itself (see AdControl::Start).
  root.AddChild("AdControl").AddComponent<AdControl>(platform);
}
