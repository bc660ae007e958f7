// The tables, the menu and credits backdrops, the home pictures with the
// game's title, the trick-winner arrow and the application icon.
#include <algorithm>
#include <cmath>

#include "platform/desktop/art_parts.h"

namespace art {
namespace {

using namespace draw;

// ---------------------------------------------------------------------------
// Lit cloth: a centre colour falling off to the edges
// ---------------------------------------------------------------------------

struct Vignette {
  ImU32 centre;
  ImU32 edge;
  float cx = 0.5f, cy = 0.45f;  // where the light falls, in box units
};

ImU32 VignetteShade(float u, float v, const void* ctx) {
  const auto& g = *static_cast<const Vignette*>(ctx);
  const float dx = (u - g.cx) / 0.62f;
  const float dy = (v - g.cy) / 0.7f;
  const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
  const float t = d * d * (3 - 2 * d);  // smooth fall-off
  return Mix(g.centre, g.edge, t);
}

void LitCloth(ImDrawList* d, const Box& b, const Vignette& v) {
  ShadedRect(d, b.Min(), b.Max(), 24, 14, VignetteShade, &v);
}

// Fine specks lighter and darker than the cloth: the nap of felt.
void FeltNap(ImDrawList* d, const Box& b, std::uint32_t seed) {
  const int n = std::clamp(static_cast<int>(b.w * b.h / 1100.0f), 40, 900);
  const float dot = std::max(1.0f, b.h / 480.0f);
  for (int i = 0; i < n; ++i) {
    const float x = b.x + Hash01(seed + i * 3) * b.w;
    const float y = b.y + Hash01(seed + i * 3 + 1) * b.h;
    const bool light = Hash01(seed + i * 3 + 2) > 0.5f;
    d->AddRectFilled({x, y}, {x + dot, y + dot}, light ? IM_COL32(255, 255, 255, 14) : IM_COL32(0, 0, 0, 22));
  }
}

// The faint line around the middle of a card table where the tricks fall.
void TableLine(ImDrawList* d, const Box& b, ImU32 col) {
  // A tall table (the portrait layout) keeps the ring from turning into a sliver.
  const ImVec2 c = b.P(0.5f, 0.47f);
  const float rx = b.w >= b.h ? b.w * 0.2f : b.w * 0.4f;
  const float ry = b.w >= b.h ? b.h * 0.3f : b.h * 0.25f;
  const float gap = std::min(b.w, b.h) * 0.012f;
  const float line = std::max(1.0f, std::min(b.w, b.h) * 0.004f);
  StrokeEllipse(d, c, rx, ry, col, line);
  StrokeEllipse(d, c, rx + gap, ry + gap, WithAlpha(col, 0.5f), line * 0.5f);
}

void Felt(ImDrawList* d, const Box& b, ImU32 centre, ImU32 edge, ImU32 line, std::uint32_t seed) {
  LitCloth(d, b, {centre, edge});
  FeltNap(d, b, seed);
  TableLine(d, b, line);
}

// Dark polished planks with grain, seams and a few knots.
void Wood(ImDrawList* d, const Box& b) {
  const int planks = 7;
  const float ph = b.h / planks;
  constexpr std::uint32_t tones[4] = {0x5C3A22, 0x51331E, 0x624027, 0x4A2E1B};
  for (int p = 0; p < planks; ++p) {
    const float y0 = b.y + ph * p;
    const ImU32 tone = Hex(tones[p % 4]);
    // Planks meet on whole pixels, where SDL's software rasteriser leaves no pixel open between them.
    const float top = std::round(y0), bottom = std::round(y0 + ph);
    d->AddRectFilledMultiColor({b.x, top}, {b.x + b.w, bottom}, Lighter(tone, 0.06f), Darker(tone, 0.05f),
                               Darker(tone, 0.12f), tone);
    // Grain: long wavy lines a shade darker.
    for (int g = 0; g < 6; ++g) {
      const float gy = y0 + ph * (0.12f + 0.15f * g);
      const float phase = Hash01(p * 31 + g) * 6.28f;
      const float amp = ph * 0.05f;
      ImVec2 pts[33];
      for (int i = 0; i <= 32; ++i) {
        const float x = b.x + b.w * i / 32.0f;
        pts[i] = {x, gy + std::sin(phase + i * 0.45f) * amp + std::sin(phase * 2 + i * 0.13f) * amp * 1.6f};
      }
      d->AddPolyline(pts, 33, IM_COL32(20, 10, 4, 40 + 10 * (g % 3)), 0, std::max(1.0f, b.h / 600.0f));
    }
    // A knot now and then.
    if (Hash01(p * 7 + 3) > 0.45f) {
      const ImVec2 k{b.x + b.w * Hash01(p * 11 + 5), y0 + ph * 0.5f};
      for (int r = 1; r <= 3; ++r)
        StrokeEllipse(d, k, ph * 0.12f * r, ph * 0.05f * r, IM_COL32(25, 12, 5, 60), std::max(1.0f, b.h / 700.0f));
    }
    d->AddLine({b.x, y0}, {b.x + b.w, y0}, IM_COL32(15, 8, 3, 170), std::max(1.0f, b.h / 300.0f));
    d->AddLine({b.x, y0 + 1.5f}, {b.x + b.w, y0 + 1.5f}, IM_COL32(255, 220, 170, 18), 1.0f);
  }
  // Light from above the middle of the table.
  const Vignette shade{IM_COL32(255, 200, 140, 30), IM_COL32(0, 0, 0, 150)};
  LitCloth(d, b, shade);
}

// Burgundy velvet with a damask of faint suits.
void Velvet(ImDrawList* d, const Box& b) {
  const Vignette ground{Hex(0x8F2B42), Hex(0x360B17)};
  LitCloth(d, b, ground);
  const float step = b.h / 6.0f;
  const float half = step * 0.15f;  // the suits stay whole inside the cloth
  int k = 0;
  for (float y = b.y + step * 0.5f; y + half <= b.y + b.h; y += step, ++k) {
    const float shift = (k % 2) * step * 0.5f;
    for (float x = b.x + shift + step * 0.25f; x + half <= b.x + b.w; x += step) {
      const auto suit = static_cast<Suit>((static_cast<int>((x - b.x) / step) + k) % 4);
      const float u = (x - b.x) / b.w, v = (y - b.y) / b.h;
      SuitSymbol(d, suit, {x, y}, step * 0.28f, Mix(VignetteShade(u, v, &ground), Hex(0xFFD2DC), 0.05f));
    }
  }
  FeltNap(d, b, 91);
  TableLine(d, b, IM_COL32(255, 210, 160, 40));
}

// ---------------------------------------------------------------------------
// Title
// ---------------------------------------------------------------------------

// "Tarrowin" in gold with a dark outline and a soft shadow, centred at c,
// as large as fits `max_w` but no taller than `size`.
void Title(ImDrawList* d, ImVec2 c, float size, float max_w) {
  ImFont* font = BoldFont(size);
  if (font == nullptr) return;
  const char* text = "Tarrowin";
  ImVec2 ts = TextSize(font, size, text);
  if (ts.x > max_w && ts.x > 0) {
    size *= max_w / ts.x;
    font = BoldFont(size);
    ts = TextSize(font, size, text);
  }
  const ImVec2 at{c.x - ts.x * 0.5f, c.y - ts.y * 0.5f};
  const float o = std::max(1.0f, size * 0.035f);
  d->AddText(font, size, {at.x + o * 1.5f, at.y + o * 2.5f}, IM_COL32(0, 0, 0, 110), text);
  for (int i = 0; i < 8; ++i) {
    const float a = 2 * kPi * i / 8;
    d->AddText(font, size, {at.x + std::cos(a) * o, at.y + std::sin(a) * o}, Hex(0x3B2204), text);
  }
  const int mark = Mark(d);
  d->AddText(font, size, at, IM_COL32_WHITE, text);
  VerticalGradientSince(d, mark, at.y + ts.y * 0.18f, at.y + ts.y * 0.85f, Hex(0xFFF1B0), Hex(0xD9961E));
}

// A row of the four suits, the title's underline.
void SuitRow(ImDrawList* d, ImVec2 c, float size) {
  const ImU32 cols[4] = {Hex(0xF4F1E8), Hex(0xE0303F), Hex(0xF4F1E8), Hex(0xE0303F)};
  for (int i = 0; i < 4; ++i) {
    SuitSymbol(d, static_cast<Suit>(i), {c.x + (i - 1.5f) * size * 1.6f, c.y}, size, cols[i]);
  }
  const float reach = size * 4.2f;
  d->AddLine({c.x - reach - size * 3, c.y}, {c.x - reach, c.y}, Hex(0xE9C46A, 0.7f), std::max(1.0f, size * 0.08f));
  d->AddLine({c.x + reach, c.y}, {c.x + reach + size * 3, c.y}, Hex(0xE9C46A, 0.7f), std::max(1.0f, size * 0.08f));
}

// Cards fanned about a pivot below them, each turned by `spread` degrees.
void Fan(ImDrawList* d, ImVec2 pivot, float card_h, const int* cards, int n, float spread, int deck) {
  const float card_w = card_h * 0.69f;
  const float lift = card_h * 0.9f;  // from the pivot to each card's centre
  for (int i = 0; i < n; ++i) {
    const float deg = spread * (static_cast<float>(i) - (n - 1) * 0.5f);
    const float a = deg * kPi / 180.0f;
    const ImVec2 c{pivot.x + std::sin(a) * lift, pivot.y - std::cos(a) * lift};
    const int mark = Mark(d);
    const Box box{c.x - card_w * 0.5f, c.y - card_h * 0.5f, card_w, card_h};
    if (cards[i] < 0) {
      PaintCardBack(d, -cards[i] - 1, box);
    } else {
      PaintCardFace(d, deck, cards[i], box);
    }
    RotateSince(d, mark, c, -deg);
  }
}

constexpr int kAces[4] = {12, 25, 38, 51};         // A♠ A♥ A♣ A♦
constexpr int kCourts[4] = {11, 23, 35, 47};       // K♠ Q♥ J♣ 10♦
constexpr int kPortraitFan[5] = {12, 24, 36, 48, 8};  // A♠ K♥ Q♣ J♦ 10♠

// ---------------------------------------------------------------------------
// Backdrops
// ---------------------------------------------------------------------------

// Large faint suits drifting over a dark ground, for pages full of text. Each
// suit is opaque, a shade off the ground beneath it: a translucent suit would
// show the circles and wedges it is built from where they overlap.
void DriftingSuits(ImDrawList* d, const Box& b, const Vignette& ground, std::uint32_t seed, ImU32 tone, float amount) {
  for (int i = 0; i < 26; ++i) {
    const float size = b.h * (0.06f + 0.12f * Hash01(seed + i * 5 + 2));
    // Kept a size away from the edges: a turned suit must not spill past its backdrop.
    const float u = (size + Hash01(seed + i * 5) * (b.w - 2 * size)) / b.w;
    const float v = (size + Hash01(seed + i * 5 + 1) * (b.h - 2 * size)) / b.h;
    const ImVec2 c = b.P(u, v);
    const int mark = Mark(d);
    SuitSymbol(d, static_cast<Suit>(i % 4), c, size, Mix(VignetteShade(u, v, &ground), tone, amount));
    RotateSince(d, mark, c, (Hash01(seed + i * 5 + 3) - 0.5f) * 60.0f);
  }
}

}  // namespace

void PaintBackground(ImDrawList* draw, int table, const Box& box) {
  switch (table) {
    case 1: Felt(draw, box, Hex(0x2F6DAE), Hex(0x0B213F), IM_COL32(200, 225, 255, 34), 17); break;
    case 2: Wood(draw, box); break;
    case 3: Velvet(draw, box); break;
    default: Felt(draw, box, Hex(0x2C8A4E), Hex(0x0A3019), IM_COL32(230, 255, 200, 34), 5); break;
  }
}

void PaintBackdrop(ImDrawList* draw, int which, const Box& box) {
  if (which == 1) {
    const Vignette ground{Hex(0x3B2A5E), Hex(0x0E0A1C), 0.5f, 0.25f};
    LitCloth(draw, box, ground);
    DriftingSuits(draw, box, ground, 700, Hex(0xFFE6B4), 0.05f);
    // A sprinkle of small gold stars for the people thanked.
    for (int i = 0; i < 40; ++i) {
      const ImVec2 c{box.x + Hash01(900 + i * 2) * box.w, box.y + Hash01(901 + i * 2) * box.h};
      FillStar(draw, c, box.h * (0.004f + 0.006f * Hash01(950 + i)), 0.45f, IM_COL32(255, 220, 140, 90));
    }
    return;
  }
  const Vignette ground{Hex(0x1D5160), Hex(0x07151C), 0.5f, 0.3f};
  LitCloth(draw, box, ground);
  DriftingSuits(draw, box, ground, 300, IM_COL32_WHITE, 0.045f);
}

void PaintHomeArt(ImDrawList* draw, int layout, const Box& box) {
  LitCloth(draw, box, {Hex(0x2E9152), Hex(0x082A15)});
  FeltNap(draw, box, 23);
  if (layout == 1) {
    // The ring of a card table around the play button fills the tall lower half.
    StrokeEllipse(draw, box.P(0.5f, 0.615f), box.w * 0.42f, box.h * 0.165f, IM_COL32(230, 255, 200, 34),
                  std::max(1.0f, box.w * 0.006f));
    Fan(draw, box.P(0.5f, 0.5f), box.h * 0.19f, kPortraitFan, 5, 14.0f, 0);
    Title(draw, box.P(0.5f, 0.13f), box.h * 0.1f, box.w * 0.86f);
    SuitRow(draw, box.P(0.5f, 0.215f), box.w * 0.045f);
    return;
  }
  Fan(draw, box.P(0.17f, 0.82f), box.h * 0.36f, kAces, 4, 14.0f, 0);
  Fan(draw, box.P(0.83f, 0.82f), box.h * 0.36f, kCourts, 4, 14.0f, 0);
  Title(draw, box.P(0.5f, 0.3f), box.h * 0.2f, box.w * 0.5f);
  SuitRow(draw, box.P(0.5f, 0.47f), box.h * 0.035f);
}

void PaintArrow(ImDrawList* draw, const Box& box) {
  const Box b = box.Fit(1.0f);
  auto P = [&](float u, float v) { return b.P(u, v); };
  const ImVec2 outline[7] = {P(0.36f, 0.06f), P(0.64f, 0.06f), P(0.64f, 0.5f), P(0.88f, 0.5f),
                             P(0.5f, 0.95f),  P(0.12f, 0.5f),  P(0.36f, 0.5f)};
  const ImVec2 shaft[4] = {outline[0], outline[1], outline[2], outline[6]};
  const ImVec2 head[3] = {outline[3], outline[4], outline[5]};
  const ImVec2 drop{b.w * 0.03f, b.h * 0.05f};
  const ImVec2 shaft_shadow[4] = {shaft[0] + drop, shaft[1] + drop, shaft[2] + drop, shaft[3] + drop};
  const ImVec2 head_shadow[3] = {head[0] + drop, head[1] + drop, head[2] + drop};
  FillPolygon(draw, shaft_shadow, 4, IM_COL32(0, 0, 0, 80));
  FillPolygon(draw, head_shadow, 3, IM_COL32(0, 0, 0, 80));
  const int mark = Mark(draw);
  FillPolygon(draw, shaft, 4, IM_COL32_WHITE);
  FillPolygon(draw, head, 3, IM_COL32_WHITE);
  VerticalGradientSince(draw, mark, b.y, b.y + b.h, Hex(0xFFF0A0), Hex(0xE08A0C));
  // A bright bevel down the left of the shaft.
  draw->AddRectFilled(P(0.39f, 0.1f), P(0.45f, 0.5f), IM_COL32(255, 255, 255, 90), b.w * 0.02f);
  draw->AddPolyline(outline, 7, Hex(0x6E4300), ImDrawFlags_Closed, std::max(1.0f, b.w * 0.04f));
}

// Below this size the fan's corner letters and tilted edges blur into grey:
// the small icon shows the same two aces upright, each a card and one large pip.
constexpr float kSmallIcon = 40.0f;

void PaintSmallAppIcon(ImDrawList* draw, const Box& box) {
  const float w = box.w;
  const float card_w = w * 0.46f, card_h = w * 0.64f, r = w * 0.06f;
  const Box spade{box.x + w * 0.1f, box.y + w * 0.1f, card_w, card_h};
  const Box heart{box.x + w * 0.44f, box.y + w * 0.26f, card_w, card_h};
  for (const Box& card : {spade, heart}) {
    draw->AddRectFilled(card.Min(), card.Max(), Hex(0x0A2A16), r + 1.0f);
    draw->AddRectFilled({card.x + 1.0f, card.y + 1.0f}, {card.x + card.w - 1.0f, card.y + card.h - 1.0f},
                        Hex(0xFAFAF5), r);
  }
  // The spade shows on the part of its card left uncovered.
  SuitSymbol(draw, Suit::Spade, {box.x + w * 0.27f, box.y + w * 0.3f}, w * 0.28f, Hex(0x161616));
  SuitSymbol(draw, Suit::Heart, heart.P(0.5f, 0.5f), w * 0.34f, Hex(0xC8102E));
}

void PaintAppIcon(ImDrawList* draw, const Box& box) {
  const float r = box.w * 0.2f;
  const int mark = Mark(draw);
  draw->AddRectFilled(box.Min(), box.Max(), IM_COL32_WHITE, r);
  RadialGradientSince(draw, mark, box.P(0.5f, 0.4f), box.w * 0.75f, Hex(0x34A05C), Hex(0x0A3A1E));
  draw->AddRect(box.Min(), box.Max(), Hex(0xE9C46A), r, 0, std::max(1.0f, box.w * 0.025f));
  if (box.w < kSmallIcon) {
    PaintSmallAppIcon(draw, box);
    return;
  }
  const int fan[2] = {12, 25};  // the aces of spades and hearts
  Fan(draw, box.P(0.5f, 1.02f), box.h * 0.58f, fan, 2, 34.0f, 0);
}

}  // namespace art
