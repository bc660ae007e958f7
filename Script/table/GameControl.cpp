// The table controller's small shared pieces: card codes, the computer's card
// dispatch, sound, fonts and rectangles by orientation, the camera, and the
// lookup of the card objects.
#include "Script/GameControl.h"

#include <charconv>

GameControl::GameControl(platform::Platform& platform)
    : platform(platform), sound_source_(platform.audio.NewSource()) {}

GameControl::~GameControl() = default;

//-----------------------------------------------------------------------------
// Card codes
//-----------------------------------------------------------------------------

char GameControl::SuitOf(const std::string& code) { return code.empty() ? '\0' : code.front(); }

int GameControl::RankOf(const std::string& code) {
  if (code.size() < 2) return 0;
  int rank = 0;
  const char* first = code.data() + 1;
  const char* last = code.data() + code.size();
  const auto [end, error] = std::from_chars(first, last, rank);
  // "S12x", "S-3" or "S99" are no card: the whole rest must be a rank of the deck.
  if (error != std::errc() || end != last || rank < 2 || rank > 14) return 0;
  return rank;
}

bool GameControl::IsCardName(const std::string& name) { return !name.empty() && name.size() <= 3; }

platform::GameObject* GameControl::CardObject(const std::string& code) {
  if (!IsCardName(code)) return nullptr;
  platform::GameObject* table = gameObject != nullptr ? gameObject : platform.engine.Find("Card");
  return table != nullptr ? table->FindDescendant(code) : nullptr;
}

std::vector<platform::GameObject*> GameControl::CardObjects() {
  std::vector<platform::GameObject*> cards;
  platform::GameObject* table = gameObject != nullptr ? gameObject : platform.engine.Find("Card");
  if (table == nullptr) return cards;
  cards.reserve(52);
  table->ForEachDescendant([&](platform::GameObject& o) {
    if (IsCardName(o.name)) cards.push_back(&o);
  });
  return cards;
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

platform::Rect GameControl::R(float lx, float ly, float lw, float lh, float px, float py, float pw, float ph) const {
  const auto w = static_cast<float>(SW);
  const auto h = static_cast<float>(SH);
  if (Portrait()) return {px * w, py * h, pw * w, ph * h};
  return {lx * w, ly * h, lw * w, lh * h};
}

void GameControl::MoveCamera(const platform::Vec3& position) {
  platform::GameObject* camera = platform.engine.camera_object();
  if (camera == nullptr) camera = platform.engine.Find("Main Camera");
  if (camera != nullptr) camera->position = position;
}
