// The looks of the GUI styles: what a button, window, panel, bubble, banner,
// medal, bar, frame, preview or field looks like behind its text.
//
// Buttons, windows and panels are dark, for light text; the text fields, the
// call boxes and the thinking bubble are light, for dark text. Every look is drawn, then shaded for the pointer (hover lightens,
// a press darkens, a disabled control is greyed) and multiplied by the tint.
#include <algorithm>
#include <cmath>

#include "platform/desktop/art.h"
#include "platform/desktop/art_highlight.h"
#include "platform/desktop/art_parts.h"
#include "platform/text.h"

namespace art {
namespace {

using namespace draw;
using platform::Look;

// The colours of one table's buttons and windows.
struct Scheme {
  std::uint32_t button_top, button_bottom, button_rim;
  std::uint32_t window_top, window_bottom, window_rim;
  Suit emblem;
};

const Scheme kSchemes[4] = {
    {0x34A062, 0x1B5E3A, 0xE3C16F, 0x144430, 0x0A2619, 0xD9B45A, Suit::Spade},    // green felt, gold
    {0x4A8AE0, 0x22559E, 0xD6E6FA, 0x17355F, 0x0B1C36, 0xBFD4EE, Suit::Diamond},  // blue felt, silver
    {0x9A6533, 0x5E3B1A, 0xE6BE7E, 0x3C2818, 0x20150C, 0xC89B4A, Suit::Club},     // dark wood, brass
    {0xC04566, 0x7A1F38, 0xF2C7B5, 0x4C1528, 0x2A0A16, 0xE7B9A0, Suit::Heart},    // burgundy, rose gold
};

const Scheme& SchemeOf(int variant) { return kSchemes[std::clamp(variant, 0, 3)]; }

float Radius(const Box& b, float fraction) { return std::min(b.w, b.h) * fraction; }

// ---------------------------------------------------------------------------
// Buttons, windows and panels
// ---------------------------------------------------------------------------

void Button(ImDrawList* d, const Box& b, const Scheme& s, bool pressed) {
  const float r = Radius(b, 0.28f);
  const Box face = pressed ? Box{b.x, b.y + 1.5f, b.w, b.h - 1.5f} : b;
  if (!pressed) SoftShadow(d, b.Min(), b.Max(), r, std::max(2.0f, b.h * 0.08f), 0.35f);
  d->AddRectFilled(face.Min(), face.Max(), Darker(Hex(s.button_bottom), 0.4f), r);
  const Box inner = face.Inset(std::max(1.0f, b.h * 0.035f));
  GradientRect(d, inner.Min(), inner.Max(), r * 0.9f, Hex(s.button_top), Hex(s.button_bottom));
  // Gloss across the top half.
  GradientRect(d, {inner.x + r * 0.3f, inner.y + 1}, {inner.x + inner.w - r * 0.3f, inner.y + inner.h * 0.48f}, r * 0.8f,
               IM_COL32(255, 255, 255, 70), IM_COL32(255, 255, 255, 8));
  d->AddRect(inner.Min(), inner.Max(), Hex(s.button_rim, 0.85f), r * 0.9f, 0, std::max(1.0f, b.h * 0.03f));
}

void CornerMark(ImDrawList* d, ImVec2 c, float size, ImU32 col) {
  const ImVec2 q[4] = {{c.x, c.y - size}, {c.x + size, c.y}, {c.x, c.y + size}, {c.x - size, c.y}};
  FillPolygon(d, q, 4, col);
}

void Window(ImDrawList* d, const Box& b, const Scheme& s) {
  const float r = Radius(b, 0.06f);
  SoftShadow(d, b.Min(), b.Max(), r, std::max(4.0f, b.h * 0.05f), 0.5f);
  GradientRect(d, b.Min(), b.Max(), r, Hex(s.window_top, 0.96f), Hex(s.window_bottom, 0.97f));
  const ImU32 rim = Hex(s.window_rim);
  const float t = std::max(1.5f, b.h * 0.012f);
  d->AddRect(b.Min(), b.Max(), rim, r, 0, t);
  const float in = std::max(4.0f, Radius(b, 0.035f));
  const Box line = b.Inset(in);
  d->AddRect(line.Min(), line.Max(), WithAlpha(rim, 0.45f), r * 0.6f, 0, std::max(1.0f, t * 0.5f));
  // A suit at the head of the frame and small diamonds at its corners.
  const float m = in;
  for (const ImVec2& c : {line.Min(), ImVec2{line.x + line.w, line.y}, ImVec2{line.x, line.y + line.h}, line.Max()}) {
    CornerMark(d, c, m * 0.55f, rim);
  }
  const ImVec2 top{b.x + b.w * 0.5f, line.y};
  d->AddCircleFilled(top, m * 1.2f, Hex(s.window_top));
  d->AddCircle(top, m * 1.2f, rim, 0, std::max(1.0f, t * 0.7f));
  SuitSymbol(d, s.emblem, top, m * 1.3f, rim);
}

void Panel(ImDrawList* d, const Box& b) {
  const float r = Radius(b, 0.06f);
  SoftShadow(d, b.Min(), b.Max(), r, std::max(3.0f, b.h * 0.03f), 0.4f);
  GradientRect(d, b.Min(), b.Max(), r, Hex(0x1E2A33, 0.9f), Hex(0x10171D, 0.92f));
  d->AddRect(b.Min(), b.Max(), IM_COL32(255, 255, 255, 60), r, 0, std::max(1.0f, b.h * 0.006f));
}

// A light badge for a computer player's call, drawn on the table.
void CallBox(ImDrawList* d, const Box& b, int variant) {
  const float r = variant == 1 ? b.h * 0.5f : Radius(b, 0.22f);
  SoftShadow(d, b.Min(), b.Max(), r, std::max(2.0f, b.h * 0.1f), 0.35f);
  GradientRect(d, b.Min(), b.Max(), r, Hex(0xFFFBEF), Hex(0xEFDDB4));
  d->AddRect(b.Min(), b.Max(), Hex(0xB8892E), r, 0, std::max(1.0f, b.h * 0.05f));
  const Box in = b.Inset(std::max(2.0f, b.h * 0.1f));
  d->AddRect(in.Min(), in.Max(), Hex(0xB8892E, 0.35f), r * 0.7f, 0, 1.0f);
}

// A thought cloud over the top three quarters and a trail of puffs toward
// the thinker: to the lower right (variant 0) or the lower left (variant 1).
void ThinkBubble(ImDrawList* d, const Box& b, int variant) {
  const float f = variant == 1 ? -1.0f : 1.0f;
  auto P = [&](float u, float v) { return b.P(0.5f + f * (u - 0.5f), v); };
  const float s = b.h;
  struct Puff {
    float u, v, r;
  };
  const Puff puffs[] = {{0.24f, 0.36f, 0.26f}, {0.4f, 0.24f, 0.26f}, {0.6f, 0.24f, 0.26f}, {0.76f, 0.36f, 0.26f},
                        {0.62f, 0.48f, 0.24f}, {0.38f, 0.48f, 0.24f}, {0.5f, 0.36f, 0.3f}};
  const Puff trail[] = {{0.84f, 0.78f, 0.085f}, {0.93f, 0.92f, 0.055f}};
  const float rx = b.w * 0.42f, ry = s * 0.28f;
  const ImU32 edge = Hex(0x7A8088);
  const float t = std::max(1.0f, s * 0.03f);
  // Outline first, then the white on top, so the puffs merge into one cloud.
  FillEllipse(d, P(0.5f, 0.38f), rx + t, ry + t, edge);
  for (const Puff& p : puffs) d->AddCircleFilled(P(p.u, p.v), p.r * s + t, edge);
  for (const Puff& p : trail) d->AddCircleFilled(P(p.u, p.v), p.r * s + t, edge);
  FillEllipse(d, P(0.5f, 0.38f), rx, ry, IM_COL32_WHITE);
  for (const Puff& p : puffs) d->AddCircleFilled(P(p.u, p.v), p.r * s, IM_COL32_WHITE);
  for (const Puff& p : trail) d->AddCircleFilled(P(p.u, p.v), p.r * s, IM_COL32_WHITE);
}

// ---------------------------------------------------------------------------
// Banners and medals
// ---------------------------------------------------------------------------

// Text as large as fits the box, in white on a dark edge.
void FittedText(ImDrawList* d, const Box& b, const char* text, ImU32 col, ImU32 edge) {
  float size = b.h * 0.62f;
  ImFont* font = BoldFont(size);
  if (font == nullptr) return;
  const ImVec2 ts = TextSize(font, size, text);
  if (ts.x > b.w * 0.86f && ts.x > 0) {
    size *= b.w * 0.86f / ts.x;
    font = BoldFont(size);
  }
  const ImVec2 c = b.Centre();
  const float o = std::max(1.0f, size * 0.05f);
  TextCentred(d, font, size, {c.x + o, c.y + o * 1.5f}, IM_COL32(0, 0, 0, 120), text);
  for (int i = 0; i < 8; ++i) {
    const float a = 2 * kPi * i / 8;
    TextCentred(d, font, size, {c.x + std::cos(a) * o, c.y + std::sin(a) * o}, edge, text);
  }
  TextCentred(d, font, size, c, col, text);
}

// A ribbon: a wide band with folded, notched tails behind its ends.
void Ribbon(ImDrawList* d, const Box& b, ImU32 top, ImU32 bottom, ImU32 rim) {
  const float tail = b.w * 0.1f;
  const Box band{b.x + tail * 0.8f, b.y, b.w - tail * 1.6f, b.h * 0.78f};
  const ImU32 back = Darker(bottom, 0.35f);
  for (float side : {-1.0f, 1.0f}) {
    const float edge = side < 0 ? b.x : b.x + b.w;
    const float inner = side < 0 ? band.x + tail * 0.6f : band.x + band.w - tail * 0.6f;
    const float y0 = b.y + b.h * 0.22f, y1 = b.y + b.h;
    // Each tail: two quads meeting at the notch.
    const float mid = (y0 + y1) * 0.5f;
    const ImVec2 notch{edge - side * tail * 0.45f, mid};
    // The two halves overlap a little toward the band, hiding their seam.
    const ImVec2 upper[4] = {{inner, y0}, {edge, y0}, notch, {inner, mid + 1.5f}};
    const ImVec2 lower[4] = {{inner, mid - 1.5f}, notch, {edge, y1}, {inner, y1}};
    FillPolygon(d, upper, 4, back);
    FillPolygon(d, lower, 4, back);
    // The fold where the tail goes behind the band.
    const float fx = side < 0 ? band.x : band.x + band.w;
    const ImVec2 fold[3] = {{fx, band.y + band.h}, {fx - side * tail * 0.6f, band.y + band.h}, {fx - side * tail * 0.6f, y1}};
    FillPolygon(d, fold, 3, Darker(bottom, 0.6f));
  }
  SoftShadow(d, band.Min(), band.Max(), band.h * 0.1f, band.h * 0.1f, 0.4f);
  GradientRect(d, band.Min(), band.Max(), band.h * 0.08f, top, bottom);
  const float t = std::max(1.0f, band.h * 0.04f);
  d->AddLine({band.x, band.y + t * 2.5f}, {band.x + band.w, band.y + t * 2.5f}, rim, t);
  d->AddLine({band.x, band.y + band.h - t * 2.5f}, {band.x + band.w, band.y + band.h - t * 2.5f}, rim, t);
}

void Banner(ImDrawList* d, const Box& box, int variant) {
  const Box b = box.Fit(5.0f);
  const bool congratulations = variant == 0;
  const ImU32 top = congratulations ? Hex(0xE8413A) : Hex(0x3C4A63);
  const ImU32 bottom = congratulations ? Hex(0xA8161E) : Hex(0x1F2838);
  const ImU32 rim = congratulations ? Hex(0xFFD56A) : Hex(0xB9C4D6);
  Ribbon(d, b, top, bottom, rim);
  const float tail = b.w * 0.1f;
  const Box band{b.x + tail * 0.8f, b.y, b.w - tail * 1.6f, b.h * 0.78f};
  if (congratulations) {
    FillStar(d, band.P(0.05f, 0.5f), band.h * 0.22f, 0.45f, rim);
    FillStar(d, band.P(0.95f, 0.5f), band.h * 0.22f, 0.45f, rim);
  } else {
    SuitSymbol(d, Suit::Spade, band.P(0.05f, 0.5f), band.h * 0.38f, rim);
    SuitSymbol(d, Suit::Spade, band.P(0.95f, 0.5f), band.h * 0.38f, rim);
  }
  const Box text{band.x + band.w * 0.1f, band.y, band.w * 0.8f, band.h};
  // The banner's words are the game's, in the person's language.
  FittedText(d, text, congratulations ? platform::Tr("Congratulations") : platform::TrC("banner", "Game Over"),
             IM_COL32_WHITE, Darker(bottom, 0.5f));
}

struct Metal {
  std::uint32_t light, mid, dark;
};

const Metal kMetals[3] = {
    {0xFFF0A0, 0xF2C230, 0x9E6A08},  // gold
    {0xFFFFFF, 0xC9D0D8, 0x6E7782},  // silver
    {0xF8C89A, 0xCD7F32, 0x6E3A12},  // bronze
};

void MedalRibbon(ImDrawList* d, const Box& b, ImU32 a, ImU32 c) {
  const ImVec2 left[4] = {b.P(0.2f, 0.0f), b.P(0.4f, 0.0f), b.P(0.58f, 0.5f), b.P(0.42f, 0.56f)};
  const ImVec2 right[4] = {b.P(0.6f, 0.0f), b.P(0.8f, 0.0f), b.P(0.58f, 0.56f), b.P(0.42f, 0.5f)};
  FillPolygon(d, right, 4, Darker(a, 0.15f));
  FillPolygon(d, left, 4, a);
  const ImVec2 stripe_l[4] = {b.P(0.27f, 0.0f), b.P(0.33f, 0.0f), b.P(0.51f, 0.52f), b.P(0.46f, 0.54f)};
  const ImVec2 stripe_r[4] = {b.P(0.67f, 0.0f), b.P(0.73f, 0.0f), b.P(0.55f, 0.53f), b.P(0.5f, 0.51f)};
  FillPolygon(d, stripe_r, 4, Darker(c, 0.15f));
  FillPolygon(d, stripe_l, 4, c);
}

void Medal(ImDrawList* d, const Box& box, int place) {
  const Box b = box.Fit(1.0f);
  const Metal& m = kMetals[place];
  MedalRibbon(d, b, Hex(0x2B59C3), Hex(0xE8413A));
  const ImVec2 c = b.P(0.5f, 0.66f);
  const float r = b.w * 0.3f;
  d->AddRectFilled(b.P(0.44f, 0.46f), b.P(0.56f, 0.52f), Hex(m.dark), b.w * 0.02f);
  d->AddCircleFilled({c.x + r * 0.05f, c.y + r * 0.08f}, r, IM_COL32(0, 0, 0, 70));
  int mark = Mark(d);
  d->AddCircleFilled(c, r, IM_COL32_WHITE);
  VerticalGradientSince(d, mark, c.y - r, c.y + r, Hex(m.light), Hex(m.dark));
  mark = Mark(d);
  d->AddCircleFilled(c, r * 0.8f, IM_COL32_WHITE);
  VerticalGradientSince(d, mark, c.y - r, c.y + r, Hex(m.dark), Hex(m.light));
  mark = Mark(d);
  d->AddCircleFilled(c, r * 0.74f, IM_COL32_WHITE);
  RadialGradientSince(d, mark, {c.x - r * 0.25f, c.y - r * 0.3f}, r * 1.1f, Hex(m.light), Hex(m.mid));
  // The place, embossed: a shadowed star with the number on it.
  FillStar(d, {c.x + r * 0.03f, c.y + r * 0.05f}, r * 0.6f, 0.48f, WithAlpha(Hex(m.dark), 0.5f));
  FillStar(d, c, r * 0.6f, 0.48f, Lighter(Hex(m.mid), 0.25f));
  const int digit = place + 1;
  const float h = r * 0.5f;
  if (digit == 1) {
    RoundLine(d, {c.x - h * 0.14f, c.y - h * 0.3f}, {c.x + h * 0.06f, c.y - h * 0.5f}, Hex(m.dark), h * 0.2f);
    RoundLine(d, {c.x + h * 0.06f, c.y - h * 0.5f}, {c.x + h * 0.06f, c.y + h * 0.5f}, Hex(m.dark), h * 0.2f);
  } else {
    const float w = RankWidth(digit, h, 0.2f);
    RankLetters(d, digit, {c.x - w * 0.5f, c.y - h * 0.5f}, h, 0.2f, Hex(m.dark));
  }
  // A glint.
  FillEllipse(d, {c.x - r * 0.35f, c.y - r * 0.45f}, r * 0.18f, r * 0.08f, IM_COL32(255, 255, 255, 120));
}

// No medal this time: an empty, dashed medal place and a card with a frown.
void NoMedal(ImDrawList* d, const Box& box) {
  const Box b = box.Fit(2.0f);
  const ImU32 grey = IM_COL32(200, 205, 212, 200);
  const ImVec2 c = b.P(0.66f, 0.58f);
  const float r = b.h * 0.3f;
  const ImVec2 left[4] = {b.P(0.58f, 0.04f), b.P(0.64f, 0.04f), b.P(0.67f, 0.3f), b.P(0.63f, 0.3f)};
  const ImVec2 right[4] = {b.P(0.68f, 0.04f), b.P(0.74f, 0.04f), b.P(0.69f, 0.3f), b.P(0.65f, 0.3f)};
  FillPolygon(d, left, 4, IM_COL32(150, 155, 165, 160));
  FillPolygon(d, right, 4, IM_COL32(130, 135, 145, 160));
  const int dashes = 16;
  for (int i = 0; i < dashes; ++i) {
    const float a0 = 2 * kPi * i / dashes;
    d->PathArcTo(c, r, a0, a0 + kPi / dashes);
    StrokePath(d, grey, std::max(1.5f, b.h * 0.03f), false);
  }
  SuitSymbol(d, Suit::Spade, c, r * 0.8f, Hex(0x59636E));
  // The card, leaning on the empty place.
  const Box card{b.x + b.w * 0.2f, b.y + b.h * 0.12f, b.h * 0.55f, b.h * 0.8f};
  const int mark = Mark(d);
  SoftShadow(d, card.Min(), card.Max(), card.w * 0.1f, card.w * 0.08f, 0.35f);
  GradientRect(d, card.Min(), card.Max(), card.w * 0.1f, Hex(0xFFFFFF), Hex(0xE8E6E0));
  d->AddRect(card.Min(), card.Max(), Hex(0x8A877F), card.w * 0.1f, 0, 1.0f);
  const ImU32 ink = Hex(0x3A3A44);
  d->AddCircleFilled(card.P(0.33f, 0.4f), card.w * 0.06f, ink);
  d->AddCircleFilled(card.P(0.67f, 0.4f), card.w * 0.06f, ink);
  d->PathArcTo(card.P(0.5f, 0.74f), card.w * 0.2f, kPi * 1.15f, kPi * 1.85f);
  StrokePath(d, ink, std::max(1.5f, card.w * 0.05f), false);
  FillDrop(d, card.P(0.75f, 0.53f), card.w * 0.06f, Hex(0x62B6F0));
  SuitSymbol(d, Suit::Heart, card.P(0.2f, 0.14f), card.w * 0.18f, Hex(0xC8102E));
  RotateSince(d, mark, card.Centre(), 8.0f);
}

// ---------------------------------------------------------------------------
// Bars, frames, previews and fields
// ---------------------------------------------------------------------------

void BarFrame(ImDrawList* d, const Box& b) {
  const float r = Radius(b, 0.3f);
  GradientRect(d, b.Min(), b.Max(), r, Hex(0x1C252E, 0.85f), Hex(0x0E1318, 0.9f));
  d->AddRect(b.Min(), b.Max(), Hex(0xD9B45A, 0.8f), r, 0, std::max(1.0f, b.h * 0.03f));
}

void BarEmpty(ImDrawList* d, const Box& b) {
  const float r = b.h * 0.5f;
  d->AddRectFilled(b.Min(), b.Max(), Hex(0x06090C), r);
  GradientRect(d, {b.x + 1, b.y + 1}, {b.x + b.w - 1, b.y + b.h - 1}, r, Hex(0x0B1015), Hex(0x27313B));
}

void BarFull(ImDrawList* d, const Box& b) {
  const float r = b.h * 0.5f;
  const Box in = b.Inset(std::max(1.0f, b.h * 0.08f));
  GradientRect(d, in.Min(), in.Max(), r, Hex(0x8BE36A), Hex(0x2E9E3A));
  GradientRect(d, {in.x + r * 0.5f, in.y + 1}, {in.x + in.w - r * 0.5f, in.y + in.h * 0.45f}, r * 0.5f,
               IM_COL32(255, 255, 255, 110), IM_COL32(255, 255, 255, 20));
}

// The frame of a choice or icon button. It is often drawn over its own
// caption, so it stays open in the middle. A choice that is not available
// is the one already chosen: it glows gold rather than fading.
void Frame(ImDrawList* d, const Box& b, const ControlState& st) {
  const float r = Radius(b, 0.12f);
  const bool chosen = !st.enabled;
  const ImU32 fill = IM_COL32(255, 255, 255, st.pressed ? 46 : (st.hovered ? 30 : 14));
  ImU32 rim = st.hovered ? Hex(0xFFE7A8) : Hex(0xD9B45A, 0.85f);
  float t = std::max(1.5f, Radius(b, 0.025f));
  d->AddRectFilled(b.Min(), b.Max(), chosen ? Hex(0xF2C230, 0.2f) : fill, r);
  if (chosen) {
    rim = Hex(0xFFD54A);
    const Box glow = b.Inset(t * 2.0f);
    d->AddRect(glow.Min(), glow.Max(), Hex(0xFFD54A, 0.35f), std::max(0.0f, r - t), 0, t * 1.5f);
    t *= 2.0f;
  }
  const Box edge = b.Inset(t * 0.5f);
  d->AddRect(edge.Min(), edge.Max(), rim, r, 0, t);
}

// A choice of an On/Off row. The one in force is filled gold under dark
// text, so it reads as chosen at a glance; the other is an outline that
// brightens under the pointer like every button.
void Toggle(ImDrawList* d, const Box& b, bool chosen, const ControlState& st) {
  const float r = Radius(b, 0.2f);
  const float t = std::max(1.5f, Radius(b, 0.03f));
  if (chosen) {
    GradientRect(d, b.Min(), b.Max(), r, Hex(0xFFE08A), Hex(0xE0A82A));
    d->AddRect(b.Min(), b.Max(), Hex(0xFFF3C8), r, 0, t);
    return;
  }
  d->AddRectFilled(b.Min(), b.Max(), IM_COL32(0, 0, 0, st.pressed ? 120 : (st.hovered ? 70 : 90)), r);
  const Box edge = b.Inset(t * 0.5f);
  d->AddRect(edge.Min(), edge.Max(), st.hovered ? Hex(0xFFE7A8) : Hex(0xD9B45A, 0.85f), r, 0, t);
}

void Plate(ImDrawList* d, const Box& b) {
  const float r = Radius(b, 0.18f);
  d->AddRectFilled(b.Min(), b.Max(), ImGui::ColorConvertFloat4ToU32({kPlateFill.r, kPlateFill.g, kPlateFill.b, kPlateFill.a}), r);
  d->AddRect(b.Min(), b.Max(), Hex(0xD9B45A, 0.55f), r, 0, std::max(1.0f, b.h * 0.025f));
}

void BackgroundThumb(ImDrawList* d, const Box& box, int table) {
  const Box b = box.Inset(Radius(box, 0.1f));
  PaintBackground(d, table, b);
  const float ch = b.h * 0.62f;
  const Box back{b.x + b.w * 0.22f, b.y + (b.h - ch) * 0.5f, ch * 0.69f, ch};
  PaintCardBack(d, table, back);
  const int mark = Mark(d);
  PaintCardFace(d, 0, 12 + 13 * (table % 2), {b.x + b.w * 0.5f, back.y, ch * 0.69f, ch});
  RotateSince(d, mark, {b.x + b.w * 0.5f + ch * 0.35f, back.y + ch * 0.5f}, -10.0f);
  d->AddRect(b.Min(), b.Max(), IM_COL32(255, 255, 255, 120), 0, 0, 1.0f);
}

void DeckThumb(ImDrawList* d, const Box& box, int deck) {
  const Box b = box.Inset(Radius(box, 0.1f));
  const float ch = std::min(b.h * 0.82f, b.w * 0.55f / 0.69f);
  const float cw = ch * 0.69f;
  const int cards[3] = {12, 24, 49};  // A♠, K♥, Q♦
  const ImVec2 pivot = b.P(0.5f, 0.5f);
  for (int i = 0; i < 3; ++i) {
    const float deg = 16.0f * (1 - i);
    const ImVec2 c{pivot.x + (i - 1) * cw * 0.42f, pivot.y + std::fabs(i - 1.0f) * ch * 0.04f};
    const int mark = Mark(d);
    PaintCardFace(d, deck, cards[i], {c.x - cw * 0.5f, c.y - ch * 0.5f, cw, ch});
    RotateSince(d, mark, c, deg);
  }
}

void FaceThumb(ImDrawList* d, const Box& box, int model) {
  const Box b = box.Inset(Radius(box, 0.06f)).Fit(1.0f);
  PaintAvatarFrame(d, b);
  PaintFace(d, model, platform::Expression::Neutral, b.Inset(b.w * 0.1f));
}

// A light inset field: the fields' text is dark.
void TextField(ImDrawList* d, const Box& b, const ControlState& st) {
  const float r = Radius(b, 0.18f);
  d->AddRectFilled(b.Min(), b.Max(), Hex(0x6B5A3A), r);
  const Box in = b.Inset(std::max(1.0f, b.h * 0.04f));
  GradientRect(d, in.Min(), in.Max(), r * 0.9f, Hex(0xE6DFCF), Hex(0xFFFDF7));
  // The inner shadow along the top edge makes it read as sunk into the panel.
  GradientRect(d, {in.x + r * 0.3f, in.y}, {in.x + in.w - r * 0.3f, in.y + in.h * 0.22f}, r * 0.5f, IM_COL32(0, 0, 0, 40),
               IM_COL32(0, 0, 0, 0));
  d->AddRect(b.Min(), b.Max(), st.hovered ? Hex(0xFFE7A8) : Hex(0xD9B45A), r, 0, std::max(1.0f, b.h * 0.04f));
}

bool ReactsToPointer(Look look) {
  return look == Look::Button || look == Look::Icon || look == Look::TextField;
}

}  // namespace

void PaintLook(ImDrawList* draw, Look look, int variant, const platform::Rect& rect, const ControlState& state,
               const platform::Color& tint) {
  if (draw == nullptr || rect.w <= 0 || rect.h <= 0) return;
  const Box b{rect.x, rect.y, rect.w, rect.h};
  const int mark = Mark(draw);
  switch (look) {
    case Look::None: return;
    case Look::Button: Button(draw, b, SchemeOf(variant), state.pressed && state.enabled); break;
    case Look::Window: Window(draw, b, SchemeOf(variant)); break;
    case Look::Box: Panel(draw, b); break;
    case Look::Shade: draw->AddRectFilled(b.Min(), b.Max(), IM_COL32(0, 0, 0, 150)); break;
    case Look::CallBox: CallBox(draw, b, variant); break;
    case Look::ThinkBubble: ThinkBubble(draw, b, variant); break;
    case Look::Icon:
      if (variant >= 0 && variant <= static_cast<int>(platform::IconKind::Portrait)) {
        PaintIconButton(draw, static_cast<platform::IconKind>(variant), b);
      }
      break;
    case Look::Banner: Banner(draw, b, variant); break;
    case Look::Medal:
      if (variant >= 0 && variant <= 2) {
        Medal(draw, b, variant);
      } else {
        NoMedal(draw, b);
      }
      break;
    case Look::BarFrame: BarFrame(draw, b); break;
    case Look::BarEmpty: BarEmpty(draw, b); break;
    case Look::BarFull: BarFull(draw, b); break;
    case Look::Frame: Frame(draw, b, state); break;
    case Look::BackgroundThumb: BackgroundThumb(draw, b, std::clamp(variant, 0, 3)); break;
    case Look::DeckThumb: DeckThumb(draw, b, std::clamp(variant, 0, 3)); break;
    case Look::FaceThumb: FaceThumb(draw, b, variant); break;
    case Look::TextField: TextField(draw, b, state); break;
    case Look::Highlight: PaintButtonRing(draw, b); break;
    case Look::LastTrick: PaintLastTrickButton(draw, b, state); break;
    case Look::Toggle: Toggle(draw, b, variant == 1, state); break;
    case Look::Plate: Plate(draw, b); break;
  }
  if (ReactsToPointer(look)) {
    if (!state.enabled) {
      GreySince(draw, mark, 0.85f);
    } else if (state.pressed) {
      BrightenSince(draw, mark, -0.15f);
    } else if (state.hovered) {
      BrightenSince(draw, mark, 0.12f);
    }
  }
  MultiplySince(draw, mark, {tint.r, tint.g, tint.b, tint.a});
}

}  // namespace art
