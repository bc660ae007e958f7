// The score sheet, opened from the HUD's sheet button. It pauses the game as
// the menu does (the camera over the menu's backdrop, mGameState OnMenu) and
// lists every deal of the game in progress, a page of deals at a time, above
// a chart of the four totals, all on the window look of the table in use.
// Its back button, and the back key, return to the table.
#include "Script/screens/ScoreSheet.h"

#include <algorithm>
#include <string>

namespace {

constexpr platform::Color kWhite{1, 1, 1, 1};
constexpr platform::Color kAxis{1, 1, 1, 0.6f};
constexpr platform::Color kTargetLine{1, 1, 1, 0.3f};

// The deal rows' columns and heights, as fractions of the screen.
struct SheetLayout {
  float header_y, header_h;  // the row of names
  float row_y, row_h;        // the first deal's row, and each row's height
  float deal_x, deal_w;      // the deal numbers
  float player_x, player_w;  // player 1's column; each column this wide
  float detail_w;            // within a column: tricks / call and the word, then the total
};

// Both under the window frame's crest and inside the line along its edges.
constexpr SheetLayout kLandscape{0.148f, 0.06f, 0.205f, 0.055f, 0.05f, 0.07f, 0.13f, 0.205f, 0.14f};
constexpr SheetLayout kPortrait{0.115f, 0.03f, 0.148f, 0.046f, 0.055f, 0.105f, 0.16f, 0.193f, 0.13f};

const std::string& NameOf(const GameControl& g, int player_no) {
  switch (player_no) {
    case 1: return g.player1_name;
    case 2: return g.player2_name;
    case 3: return g.player3_name;
    default: return g.player4_name;
  }
}

// The first deal listed: the latest page unless the person turned back.
int FirstListed(const GameControl& g, int rows) {
  const int n = static_cast<int>(g.deal_history.size());
  const int last_page = std::max(0, n - rows);
  return g.score_sheet_first < 0 ? last_page : std::min(g.score_sheet_first, last_page);
}

void DealRows(GameControl& g) {
  platform::Gui& gui = g.platform.gui;
  const float sw = static_cast<float>(g.SW), sh = static_cast<float>(g.SH);
  const SheetLayout& l = g.Portrait() ? kPortrait : kLandscape;
  const auto rect = [&](float x, float y, float w, float h) { return platform::Rect{x * sw, y * sh, w * sw, h * sh}; };

  g.Font(g.text_style, sh / 28.0f, sw / 24.0f);
  gui.Label(rect(l.deal_x, l.header_y, l.deal_w, l.header_h), TrC("score sheet column", "Deal"), g.text_style);
  for (int p = 1; p <= 4; ++p) {
    gui.SetColor(SheetColour(p));
    gui.Label(rect(l.player_x + (p - 1) * l.player_w, l.header_y, l.player_w, l.header_h), NameOf(g, p), g.text_style);
  }
  gui.SetColor(kWhite);

  const int rows = SheetRows(g);
  const int first = FirstListed(g, rows);
  const int last = std::min(static_cast<int>(g.deal_history.size()), first + rows);
  g.Font(g.text_style, sh / 32.0f, sw / 32.0f);
  for (int i = first; i < last; ++i) {
    const ScoredDeal& deal = g.deal_history[static_cast<std::size_t>(i)];
    const float y = l.row_y + static_cast<float>(i - first) * l.row_h;
    gui.Label(rect(l.deal_x, y, l.deal_w, l.row_h), std::to_string(i + 1), g.text_style);
    for (std::size_t p = 0; p < 4; ++p) {
      const float x = l.player_x + static_cast<float>(p) * l.player_w;
      // Tricks against the call, as the HUD shows them, then the word; in the
      // narrow portrait columns the word has the column's whole width below.
      const float line_h = g.Portrait() ? l.row_h / 2 : l.row_h;
      if (g.Portrait()) {
        gui.Label(rect(x, y, l.detail_w, line_h), Fill(Tr("{1} / {2}"), deal.tricks[p], deal.bid[p]), g.text_style);
        gui.Label(rect(x, y + line_h, l.player_w, line_h), ResultWord(deal.result[p]), g.text_style);
      } else {
        gui.Label(rect(x, y, l.detail_w, line_h),
                  Fill(Tr("{1} / {2}  {3}"), deal.tricks[p], deal.bid[p], ResultWord(deal.result[p])), g.text_style);
      }
      // The total in the colour of the player's line on the chart.
      gui.SetColor(SheetColour(static_cast<int>(p) + 1));
      gui.Label(rect(x + l.detail_w, y, l.player_w - l.detail_w, line_h), std::to_string(deal.total[p]), g.text_style);
      gui.SetColor(kWhite);
    }
  }
}

// Back and forth a page of deals, at the two ends of the title's row.
void PageButtons(GameControl& g) {
  platform::Gui& gui = g.platform.gui;
  const float sw = static_cast<float>(g.SW), sh = static_cast<float>(g.SH);
  const int rows = SheetRows(g);
  const int n = static_cast<int>(g.deal_history.size());
  if (n <= rows) return;
  const int first = FirstListed(g, rows);
  const float side = g.Portrait() ? 0.05f * sh : 0.08f * sh;
  const float y = g.Portrait() ? 0.02f * sh : 0.025f * sh;
  const float margin = 0.04f * sw;
  gui.SetEnabled(first > 0);
  if (gui.Button({margin, y, side, side}, "", g.left_style)) g.score_sheet_first = std::max(0, first - rows);
  gui.SetEnabled(first + rows < n);
  if (gui.Button({sw - margin - side, y, side, side}, "", g.right_style))
    g.score_sheet_first = first + rows >= n - rows ? -1 : first + rows;
  gui.SetEnabled(true);
}

void Chart(GameControl& g) {
  platform::Gui& gui = g.platform.gui;
  const float sw = static_cast<float>(g.SW), sh = static_cast<float>(g.SH);
  const platform::Rect c = SheetChartRect(g);
  const ChartRange range = ChartRangeOf(g.deal_history, g.score_to_finish);
  const int n = static_cast<int>(g.deal_history.size());
  const auto x_of = [&](int deal) { return c.x + c.w * static_cast<float>(deal) / static_cast<float>(n); };
  const auto y_of = [&](int total) {
    return c.y + c.h - c.h * static_cast<float>(total - range.low) / static_cast<float>(range.high - range.low);
  };
  const float axis = std::max(1.0f, sh / 480.0f);

  // The axes, the zero line, and the score to finish when it is in reach.
  gui.Line(c.x, c.y, c.x, c.y + c.h, kAxis, axis);
  gui.Line(c.x, c.y + c.h, c.x + c.w, c.y + c.h, kAxis, axis);
  if (range.low < 0) gui.Line(c.x, y_of(0), c.x + c.w, y_of(0), kAxis, axis);
  if (range.target) gui.Line(c.x, y_of(g.score_to_finish), c.x + c.w, y_of(g.score_to_finish), kTargetLine, axis);

  g.Font(g.text_style, sh / 36.0f, sw / 36.0f);
  // Narrow enough that the values left of the chart stand inside the frame's line.
  const float label_w = g.Portrait() ? 0.105f * sw : 0.045f * sw;
  const float label_h = g.Portrait() ? 0.03f * sh : 0.05f * sh;
  const auto value_label = [&](int value) {
    gui.Label({c.x - label_w - 0.01f * sw, y_of(value) - label_h / 2, label_w, label_h}, std::to_string(value),
              g.text_style);
  };
  value_label(range.high);
  // 0 between the two ends, unless it would be written over one of them.
  if (y_of(range.low) - y_of(0) >= label_h && y_of(0) - y_of(range.high) >= label_h) value_label(0);
  value_label(range.low);
  // Deal numbers under the chart, at most about ten of them.
  const int step = std::max(1, (n + 9) / 10);
  for (int deal = step; deal <= n; deal += step)
    gui.Label({x_of(deal) - label_w / 2, c.y + c.h + 0.005f * sh, label_w, label_h}, std::to_string(deal),
              g.text_style);

  // The four totals from 0 at the start through every deal.
  const float stroke = std::max(2.0f, (g.Portrait() ? sw : sh) / 200.0f);
  for (std::size_t p = 0; p < 4; ++p) {
    int before = 0;
    for (int deal = 1; deal <= n; ++deal) {
      const int total = g.deal_history[static_cast<std::size_t>(deal - 1)].total[p];
      gui.Line(x_of(deal - 1), y_of(before), x_of(deal), y_of(total), SheetColour(static_cast<int>(p) + 1), stroke);
      before = total;
    }
  }
}

}  // namespace

platform::Color SheetColour(int player_no) {
  switch (player_no) {
    case 1: return {1.0f, 0.84f, 0.29f, 1};   // gold: the person
    case 2: return {0.36f, 0.78f, 1.0f, 1};   // sky
    case 3: return {1.0f, 0.55f, 0.45f, 1};   // coral
    default: return {0.62f, 0.9f, 0.45f, 1};  // leaf
  }
}

ChartRange ChartRangeOf(const std::vector<ScoredDeal>& deals, int score_to_finish) {
  ChartRange r{0, 0, false};
  for (const ScoredDeal& deal : deals)
    for (int total : deal.total) {
      r.low = std::min(r.low, total);
      r.high = std::max(r.high, total);
    }
  if (score_to_finish > 0 && score_to_finish <= 2 * r.high) {
    r.high = std::max(r.high, score_to_finish);
    r.target = true;
  }
  // A few points of height at least, so a game of small totals still reads.
  r.high = std::max(r.high, r.low + 4);
  return r;
}

platform::Rect SheetChartRect(const GameControl& g) {
  // Under a full page of deals, with room for the deal numbers above the frame's line.
  return g.Place({{0.1f, 0.57f, 0.82f, 0.185f}, {0.17f, 0.56f, 0.72f, 0.28f}});
}

int SheetRows(const GameControl& g) { return g.Portrait() ? 8 : 6; }

void GameControl::ScoreSheetButton() {
  const float sh = static_cast<float>(SH);
  // Beside the sound button in landscape, under it in portrait: corners the table leaves free.
  const platform::Rect r = Portrait() ? platform::Rect{0.004f * sh, 0.132f * sh, 0.06f * sh, 0.06f * sh}
                                      : platform::Rect{0.115f * sh, 0.895f * sh, 0.1f * sh, 0.1f * sh};
  if (platform.gui.Button(r, "", statistics_style) && !IsDialog(mPlayState)) OpenScoreSheet();
  // The icon alone does not say what it opens: its name stands above it (beside it in portrait),
  // centred on it and wide enough for a longer language's name to stay legible in a small window.
  Font(plate_style, 0.025f * sh, 0.028f * static_cast<float>(SW));
  platform.gui.Label(Place({{0.0225f, 0.85f, 0.12f, 0.04f}, {0.14f, 0.142f, 0.2f, 0.04f}}), Tr("Score sheet"), plate_style);
}

void GameControl::OpenScoreSheet() {
  mGameState = GameState::OnMenu;
  MoveCamera({0.0f, -12.0f, -10.0f});
  score_sheet_show = true;
  score_sheet_first = -1;
}

void GameControl::ScoreSheetPage() {
  platform::Gui& gui = platform.gui;
  const float sw = static_cast<float>(SW), sh = static_cast<float>(SH);
  gui.Box(Place({{0.03f, 0.12f, 0.94f, 0.72f}, {0.02f, 0.075f, 0.96f, 0.82f}}), window_style);
  Font(text_style, sh / 16.0f, sw / 12.0f);
  gui.Label(Place({{0.0f, 0.025f, 1.0f, 0.08f}, {0.0f, 0.02f, 1.0f, 0.05f}}), Tr("Score Sheet"), text_style);
  if (deal_history.empty()) {
    Font(text_style, sh / 25.0f, sw / 20.0f);
    gui.Label(Pixels({0.1f, 0.3f, 0.8f, 0.2f}), Tr("No deal of this game has been scored yet."), text_style);
  } else {
    DealRows(*this);
    Chart(*this);
    PageButtons(*this);
  }
  const platform::Rect back = Portrait() ? platform::Rect{0.01f * sh, 0.91f * sh, 0.08f * sh, 0.08f * sh}
                                         : platform::Rect{0.02f * sh, 0.85f * sh, 0.13f * sh, 0.13f * sh};
  if (gui.Button(back, "", back_style)) LeaveMenu();
}
