// The score sheet kept with the saved game: "HISTORY_SIZE" and one text per
// deal under "HISTORY_" + i, written in the batch of the save that follows a
// change, so the sheet and the table always land together. A table new to
// the scene writes its (empty) sheet with its first save, over any sheet an
// earlier game left behind.
#include "Script/career/DealHistory.h"
#include "Script/persistence/PrefKeys.h"

void GameControl::SaveDealHistory() {
  if (deal_history_stored) return;
  platform::Prefs& prefs = platform.prefs;
  const int n = static_cast<int>(deal_history.size());
  prefs.SetInt(keys::HISTORY_SIZE, n);
  for (int i = 0; i < n; ++i)
    prefs.SetString(keys::Indexed(keys::HISTORY_, i), DealText(deal_history[static_cast<std::size_t>(i)]));
  deal_history_stored = true;
}

void GameControl::LoadDealHistory() {
  platform::Prefs& prefs = platform.prefs;
  deal_history.clear();
  // A game saved before the sheet was kept has none (-1 here, as for a size
  // that is no number): it resumes with an empty one.
  const int n = prefs.GetInt(keys::HISTORY_SIZE, -1);
  const bool readable = n >= 0 && n <= kMaxSheetDeals;
  for (int i = 0; readable && i < n; ++i)
    if (std::optional<ScoredDeal> deal = ParseDeal(prefs.GetString(keys::Indexed(keys::HISTORY_, i))))
      deal_history.push_back(std::move(*deal));
  // What was left out is left out of the store too at the next save.
  deal_history_stored = readable && static_cast<int>(deal_history.size()) == n;
  score_sheet_first = -1;
}
