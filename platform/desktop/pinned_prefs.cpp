#include "platform/desktop/pinned_prefs.h"

namespace desktop {

int PinnedPrefs::GetInt(std::string_view key, int default_value) {
  return Pinned(key) ? value_ : inner_.GetInt(key, default_value);
}

std::string PinnedPrefs::GetString(std::string_view key, std::string_view default_value) {
  // The pinned key holds an integer for this run, so it has no string.
  return Pinned(key) ? std::string(default_value) : inner_.GetString(key, default_value);
}

void PinnedPrefs::SetInt(std::string_view key, int value) {
  if (key == key_) released_ = true;
  inner_.SetInt(key, value);
}

void PinnedPrefs::SetString(std::string_view key, std::string_view value) {
  if (key == key_) released_ = true;
  inner_.SetString(key, value);
}

bool PinnedPrefs::HasKey(std::string_view key) { return Pinned(key) || inner_.HasKey(key); }

}  // namespace desktop
