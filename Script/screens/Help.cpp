// The Help page: the title, a few words on the game and a button that opens
// the rules page in the system browser (the game stays where it is).
#include "Script/GameControl.h"

namespace {

constexpr const char* kKeysHelp =
    "Keys: Left and Right choose a card, Enter or Space plays it, H suggests one, hold L to see the last "
    "trick. In the call window the arrows and Enter, or 2 to 9, make a call. Enter presses OK, New Deal, "
    "Start Again and Next; Escape goes back.";

}  // namespace

void GameControl::HelpPage() {
  platform::Gui& gui = platform.gui;
  const float sw = static_cast<float>(SW), sh = static_cast<float>(SH);

  Font(text_style, sh / 13.0f, sw / 10.0f);
  gui.Label({0.0f, 0.14f * sh, sw, 0.1f * sh}, "Tarrowin", text_style);

  // Portrait is narrow, so its lines are shorter.
  const char* description =
      Portrait() ? "Tarrowin (Velcadi) is a game\nof tricks, trumps and bidding\n which is a simpler variation of "
                   "Morvish.\n\nHere is a link that can help you\nto learn the game"
                 : "Tarrowin (Velcadi) is a game of tricks, trumps and bidding\n which is a simpler variation of "
                   "Morvish.\n\nHere is a link that can help you to learn the game";
  Font(text_style, sw / 42.0f, sw / 20.0f);
  gui.Label(Pixels({0.15f, 0.22f, 0.7f, 0.43f}), description, text_style);

  Font(text_style, sw / 35.0f, sw / 20.0f);
  const platform::Rect website = Place({{0.4f, 0.65f, 0.2f, 0.125f}, {0.35f, 0.6f, 0.3f, 1.0f / 12.0f}});
  const bool pressed = gui.Button(website, "", frame_style);
  gui.Label(website, "Website", text_style);
  if (pressed) {
    const std::string url = platform.system.RulesUrl();
    if (!platform.system.OpenUrl(url)) platform.system.Notify("The rules page could not be opened: " + url);
  }

  // Below everything else on the page: the keys for those who play at a keyboard.
  Font(keys_style, sw / 64.0f, sw / 28.0f);
  gui.Label(Place({{0.1f, 0.79f, 0.8f, 0.12f}, {0.1f, 0.7f, 0.8f, 0.2f}}), kKeysHelp, keys_style);
}
