// The score sheet's page: every scored deal of the game in progress (calls,
// tricks, result words, totals) and a line chart of the four totals over the
// deals. What the page and its tests share.
#pragma once

#include <vector>

#include "Script/GameControl.h"
#include "platform/gui.h"

// Player 1..4's colour: the name over its column and its line on the chart.
platform::Color SheetColour(int player_no);

// The totals the chart spans, from `low` at its foot to `high` at its top:
// every total so far and 0, and the score to finish once someone has come
// halfway to it (then `target` is set and a line marks it).
struct ChartRange {
  int low = 0;
  int high = 1;
  bool target = false;
};
ChartRange ChartRangeOf(const std::vector<ScoredDeal>& deals, int score_to_finish);

// Where the chart is drawn on the page (pixels), in the table's current layout.
platform::Rect SheetChartRect(const GameControl& g);

// How many deals the page lists at once in the layout; more are paged.
int SheetRows(const GameControl& g);
