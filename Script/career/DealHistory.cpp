// The score sheet's record of each scored deal, and its text in the store.
#include "Script/career/DealHistory.h"

#include <charconv>
#include <vector>

namespace {

// The highest call and the most tricks one player can have, and also what the four players' tricks
// must add up to.
constexpr int kHandSize = 13;
// Totals move by 13 a deal at most: one this far from 0 was never played.
constexpr int kMaxTotal = 100000000;

// These must match the words ScoreDeal gives, in English and untranslated; if one changes there
// alone, ParseDeal rejects the deals that hold it.
bool IsResult(std::string_view word) { return word == "Perfect" || word == "Undertrick" || word == "Penalty"; }

// The parts of `text` between the separators (an empty text has one empty part).
std::vector<std::string_view> Split(std::string_view text, char separator) {
  // The parts are views into `text` and last only as long as it does. Empty parts are kept, so a
  // doubled or trailing separator raises the count and ParseDeal refuses the text.
  std::vector<std::string_view> parts;
  for (std::size_t from = 0;;) {
    const std::size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

// A whole field as a decimal integer within [lo, hi].
std::optional<int> Number(std::string_view field, int lo, int hi) {
  int value = 0;
  const char* end = field.data() + field.size();
  const auto [ptr, ec] = std::from_chars(field.data(), end, value);
  // The whole field must be used up: "-3" passes, while "5x", "+3" and a value too large for int
  // do not.
  if (field.empty() || ec != std::errc() || ptr != end || value < lo || value > hi) return std::nullopt;
  return value;
}

}  // namespace

std::string DealText(const ScoredDeal& deal) {
  std::string text;
  for (int p = 0; p < 4; ++p) {
    if (p > 0) text += ';';
    // The result goes in unescaped, so it must be a single word without a space or ";" for
    // ParseDeal to read it back.
    text += std::to_string(deal.bid[p]) + ' ' + std::to_string(deal.tricks[p]) + ' ' + deal.result[p] + ' ' +
            std::to_string(deal.total[p]);
  }
  return text;
}

std::optional<ScoredDeal> ParseDeal(std::string_view text) {
  const std::vector<std::string_view> players = Split(text, ';');
  if (players.size() != 4) return std::nullopt;
  ScoredDeal deal;
  int tricks = 0;
  for (std::size_t p = 0; p < 4; ++p) {
    const std::vector<std::string_view> fields = Split(players[p], ' ');
    if (fields.size() != 4 || !IsResult(fields[2])) return std::nullopt;
    // A call below 2 is refused, whereas a player may well have taken no tricks.
    const std::optional<int> bid = Number(fields[0], 2, kHandSize);
    const std::optional<int> taken = Number(fields[1], 0, kHandSize);
    const std::optional<int> total = Number(fields[3], -kMaxTotal, kMaxTotal);
    if (!bid || !taken || !total) return std::nullopt;
    deal.bid[p] = *bid;
    deal.tricks[p] = *taken;
    deal.result[p] = std::string(fields[2]);
    deal.total[p] = *total;
    tricks += *taken;
  }
  // For the sample in the header the tricks are 5 + 1 + 2 + 5 = 13. Whether each result word fits
  // its call and tricks is not checked.
  if (tricks != kHandSize) return std::nullopt;
  return deal;
}

// ScoreCalculation calls this last, once the totals and result words are updated; any earlier and
// the sheet would show the previous deal's. A full sheet drops the new deal and leaves the stored
// mark as it was.
void GameControl::RecordDeal() {
  if (static_cast<int>(deal_history.size()) >= kMaxSheetDeals) return;
  ScoredDeal deal;
  deal.bid = {player1_bid, player2_bid, player3_bid, player4_bid};
  deal.tricks = {player1_score, player2_score, player3_score, player4_score};
  deal.result = {player1_finish_state, player2_finish_state, player3_finish_state, player4_finish_state};
  deal.total = {player1_total_score, player2_total_score, player3_total_score, player4_total_score};
  deal_history.push_back(std::move(deal));
  deal_history_stored = false;
}
