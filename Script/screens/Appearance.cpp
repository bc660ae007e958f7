// The Appearance page (table background with its button and window look, and
// the card deck) and GuiChange, which applies the stored choices to the table.
// The choices are stored at once but reach the table only through GuiChange:
// when the menu is left and when the table starts.
#include <array>
#include <cassert>
#include <span>

#include "Script/CardScript.h"
#include "Script/GameControl.h"
#include "Script/persistence/PrefKeys.h"

namespace {

// Portrait has room for three decks only; each orientation keeps its own choice.
const char* DeckKey(bool portrait) { return portrait ? keys::CARD_SELECT_PORTRAIT : keys::CARD_SELECT_LANDSCAPE; }
int DeckDefault(bool portrait) { return portrait ? 1 : 0; }

// A row of pictures to choose from, picture k standing for the stored value k;
// its places are those of the current layout, which may show only the first few.
struct PictureRow {
  const char* key;                                   // where the choice is stored
  int default_choice;                                // while nothing is stored
  std::span<const platform::Style* const> pictures;  // in the order of their values
  std::span<const float> lefts;                      // each shown picture's left edge, a fraction of the width
  float top, width, height;                          // shared by every picture, fractions of the screen
};

// A frame button with the picture over it, the current one disabled. Pressing
// stores the choice and moves the current one.
void ChoiceRow(GameControl& g, const PictureRow& row) {
  assert(row.lefts.size() <= row.pictures.size() && "a place for each picture shown");
  platform::Gui& gui = g.platform.gui;
  int current = g.platform.prefs.GetInt(row.key, row.default_choice);
  for (int k = 0; k < static_cast<int>(row.lefts.size()); ++k) {
    const platform::Rect r = g.Pixels({row.lefts[k], row.top, row.width, row.height});
    gui.SetEnabled(current != k);
    if (gui.Button(r, "", g.frame_style)) {
      g.platform.prefs.SetInt(row.key, k);
      current = k;
    }
    gui.Box(r, *row.pictures[k]);
  }
  gui.SetEnabled(true);
}

}  // namespace

void GameControl::AppearancePage() {
  platform::Gui& gui = platform.gui;
  // The page's labels read at one size, and so do its choices' captions.
  const platform::SameSizeScope same_size(gui);
  const float sw = static_cast<float>(SW);
  const bool portrait = Portrait();
  Font(text_style, sw / 45.0f, sw / 20.0f);

  gui.Label(Pixels({0.2f, 0.15f, 0.6f, 0.05f}), Tr("Select Background"), text_style);
  const platform::Style* const backs[] = {&back1_style, &back2_style, &back3_style, &back4_style};
  const float back_landscape_x[] = {0.145f, 0.34f, 0.535f, 0.73f};
  const float back_portrait_x[] = {0.056f, 0.292f, 0.528f, 0.764f};
  ChoiceRow(*this, portrait ? PictureRow{keys::BACKGROUND_SELECT, 0, backs, back_portrait_x, 0.25f, 0.18f, 0.15f}
                            : PictureRow{keys::BACKGROUND_SELECT, 0, backs, back_landscape_x, 0.23f, 0.125f, 0.2f});

  gui.Label(Pixels({0.2f, 0.52f, 0.6f, 0.05f}), Tr("Select Card Deck"), text_style);
  const platform::Style* const decks[] = {&card1_style, &card2_style, &card3_style, &card4_style};
  const float deck_landscape_x[] = {0.145f, 0.34f, 0.535f, 0.73f};
  const float deck_portrait_x[] = {0.125f, 0.41f, 0.7f};
  const char* deck_key = DeckKey(portrait);
  const int deck_default = DeckDefault(portrait);
  ChoiceRow(*this, portrait ? PictureRow{deck_key, deck_default, decks, deck_portrait_x, 0.62f, 0.18f, 0.15f}
                            : PictureRow{deck_key, deck_default, decks, deck_landscape_x, 0.6f, 0.125f, 0.2f});
  LastTrickSetting();
  PlayableCardsSetting();
}

void GameControl::PlayableCardsSetting() {
  // In portrait the two rows stand above the back button, each label filling
  // its row beside its choices, as the Settings page's rules do.
  OnOffRow({{0.1f, 0.91f, 0.4f, 0.08f}, {0.02f, 0.848f, 0.56f, 0.06f}}, TrMark("Show Playable Cards: "), playable_cards,
           keys::PLAYABLE_CARDS, {{0.52f, 0.915f, 0.1f, 0.07f}, {0.6f, 0.848f, 0.15f, 0.06f}},
           {{0.64f, 0.915f, 0.1f, 0.07f}, {0.79f, 0.848f, 0.15f, 0.06f}});
}

void GameControl::GuiChange() {
  const int background = platform.prefs.GetInt(keys::BACKGROUND_SELECT, 0);
  if (background >= 0 && background <= 3) {
    const std::array<const platform::Sprite*, 4> tables = {&default_background, &background_2, &background_3,
                                                           &background_4};
    const std::array<const platform::Sprite*, 4> backs = {&default_card_back, &card_back_2, &card_back_3,
                                                          &card_back_4};
    const std::array<const platform::Style*, 4> buttons = {&btn_gui_type_1, &btn_gui_type_2, &btn_gui_type_3,
                                                           &btn_gui_type_4};
    const std::array<const platform::Style*, 4> windows = {&window_type_1, &window_type_2, &window_type_3,
                                                           &window_type_4};
    if (platform::GameObject* board = platform.engine.Find("Board")) board->sprite = *tables[background];
    if (platform::GameObject* deck_picture = platform.engine.Find("card_back")) deck_picture->sprite = *backs[background];
    // The windows set their own font sizes before they draw; keep the current
    // ones so that nothing jumps in the pass between.
    const int button_font = btn_style.font_size, window_font = window_style.font_size;
    btn_style = *buttons[background];
    window_style = *windows[background];
    btn_style.font_size = button_font;
    window_style.font_size = window_font;
  }

  const bool portrait = Portrait();
  const int deck = platform.prefs.GetInt(DeckKey(portrait), DeckDefault(portrait));
  if (deck < 0 || deck > 3) return;
  for (platform::GameObject* card : CardObjects()) {
    const CardScript* faces = card->GetComponent<CardScript>();
    if (faces == nullptr) continue;
    const std::array<const platform::Sprite*, 4> by_deck = {&faces->defaultsprite, &faces->card_deck2,
                                                            &faces->card_deck3, &faces->card_deck4};
    card->sprite = *by_deck[deck];
  }
}
