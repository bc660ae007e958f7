// The table controller's small shared pieces: card codes, the computer's card
// dispatch, sound, fonts and rectangles by orientation, the camera, and the
// lookup of the card objects.
#include "Script/GameControl.h"

#include <algorithm>


GameControl::GameControl(platform::Platform& platform)
    : platform(platform), sound_source_(platform.audio.NewSource()) {}

GameControl::~GameControl() = default;

//-----------------------------------------------------------------------------
// Card codes
//-----------------------------------------------------------------------------

bool DealState::IsCardName(const std::string& name) { return !name.empty() && name.size() <= 3; }

void DealState::RemoveCard(CardList& list, const std::string& code) {
  // A list holds each card once: the search ends at the card.
  const auto same = [&code](const std::string& entry) { return entry == code; };
  if (const auto it = std::find_if(list.begin(), list.end(), same); it != list.end()) list.erase(it);
}

namespace {

platform::GameObject* TableObject(GameControl& g) {
  return g.gameObject != nullptr ? g.gameObject : g.platform.engine.Find("Card");
}

std::vector<platform::GameObject*> WalkCardObjects(platform::GameObject* table) {
  std::vector<platform::GameObject*> cards;
  if (table == nullptr) return cards;
  cards.reserve(52);
  table->ForEachDescendant([&](platform::GameObject& o) {
    if (GameControl::IsCardName(o.name)) cards.push_back(&o);
  });
  return cards;
}

}  // namespace

void GameControl::FindCardObjects() {
  card_objects_ = WalkCardObjects(TableObject(*this));
  card_by_code_.fill(nullptr);
  // The first of a name in child order, as a search of the tree would find it.
  for (platform::GameObject* card : card_objects_)
    if (const int slot = DeckPlace(card->name); slot >= 0 && card_by_code_[static_cast<std::size_t>(slot)] == nullptr)
      card_by_code_[static_cast<std::size_t>(slot)] = card;
}

platform::GameObject* GameControl::Arrow() {
  if (arrow_ == nullptr) arrow_ = platform.engine.Find("arrow");
  return arrow_;
}

platform::GameObject* GameControl::CardObject(const std::string& code) {
  if (!IsCardName(code)) return nullptr;
  if (const int slot = DeckPlace(code); slot >= 0)
    if (platform::GameObject* card = card_by_code_[static_cast<std::size_t>(slot)]) return card;
  // Before the scene start, or a name that is no card of the deck.
  platform::GameObject* table = TableObject(*this);
  return table != nullptr ? table->FindDescendant(code) : nullptr;
}

std::vector<platform::GameObject*> GameControl::CardObjects() {
  if (!card_objects_.empty()) return card_objects_;
  return WalkCardObjects(TableObject(*this));
}

//-----------------------------------------------------------------------------
// A computer's card, by its place in the trick
//-----------------------------------------------------------------------------

void GameControl::PlayCard(int player_no) {
  switch (no_of_play) {
    case 0: PlayCardAsFirst(player_no); break;
    case 1: PlayCardAsSecond(player_no); break;
    case 2: PlayCardAsThird(player_no); break;
    case 3: PlayCardAsFourth(player_no); break;
    default: break;
  }
}

//-----------------------------------------------------------------------------
// Sound
//-----------------------------------------------------------------------------

void GameControl::PlayAudio(platform::Clip clip) {
  if (sound_flag == 0 && clip != platform::Clip::None) platform.audio.PlayOneShot(clip);
}

void GameControl::ApplySoundVolume() {
  if (sound_source_) sound_source_->SetVolume(sound_flag != 0 ? 0.0f : 1.0f);
}

float GameControl::SoundVolume() const { return sound_source_ ? sound_source_->volume() : 0.0f; }

//-----------------------------------------------------------------------------
// Screen helpers shared by every window
//-----------------------------------------------------------------------------

platform::Style& GameControl::Font(platform::Style& style, float landscape_px, float portrait_px) {
  style.font_size = static_cast<int>(Portrait() ? portrait_px : landscape_px);
  return style;
}

platform::Rect GameControl::Place(const Placement& place) const {
  return Pixels(Portrait() ? place.portrait : place.landscape);
}

platform::Rect GameControl::Pixels(const FracRect& rect) const {
  const auto w = static_cast<float>(SW);
  const auto h = static_cast<float>(SH);
  return {rect.x * w, rect.y * h, rect.w * w, rect.h * h};
}

// Drawn outside the layout area's group, which would clip it to the area.
void GameControl::WholeWindowBox(const platform::Style& style) {
  platform::Gui& gui = platform.gui;
  const auto& a = layout_area_;
  gui.EndGroup();
  gui.Box({0, 0, static_cast<float>(platform.engine.ScreenWidth()), static_cast<float>(platform.engine.ScreenHeight())},
          style);
  gui.BeginGroup({a.x, a.y, a.w, a.h});
}

void GameControl::MoveCamera(const platform::Vec3& position) {
  platform::GameObject* camera = platform.engine.camera_object();
  if (camera == nullptr) camera = platform.engine.Find("Main Camera");
  if (camera != nullptr) camera->position = position;
}
