// The score sheet's deals as the store keeps them: one text per deal, for
// each player in seat order the call, the tricks, the result word and the
// total after the deal, players parted by ";":
//   "4 5 Perfect 12;3 1 Undertrick -3;2 2 Perfect 5;5 5 Perfect 10"
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Script/GameControl.h"

// A sheet longer than this is taken as damaged when it is read back, and a
// game is not recorded beyond it (a deal moves a total by 13 at most, so no
// game to a target of 9999 that someone plays comes near it).
inline constexpr int kMaxSheetDeals = 10000;

std::string DealText(const ScoredDeal& deal);

// The deal a text describes, or nothing when the text is damaged: a field
// missing, unreadable or out of range, a word that is not a result, or tricks
// that do not add up to 13.
std::optional<ScoredDeal> ParseDeal(std::string_view text);
