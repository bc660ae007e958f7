#include "platform/desktop/art_highlight.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

using draw::Box;

// The card's own corner, so that a ring follows its outline.
float CardCorner(const Box& b) { return 0.075f * std::min(b.w, b.h * 0.7f); }

// A rounded outline `out` pixels outside the box (inside when negative).
void Outline(ImDrawList* d, const Box& b, float out, float corner, ImU32 col, float thickness) {
  d->AddRect({b.x - out, b.y - out}, {b.x + b.w + out, b.y + b.h + out}, col, std::max(0.0f, corner + out), 0,
             thickness);
}

}  // namespace

void PaintCardRing(ImDrawList* d, int variant, const Box& card) {
  const float unit = std::max(1.0f, card.w);
  const float corner = CardCorner(card);
  if (variant == 1) {
    // A glow that fades outward: rings of falling strength.
    const float reach = std::max(4.0f, unit * 0.11f);
    constexpr int kSteps = 6;
    for (int i = 0; i < kSteps; ++i) {
      const float t = static_cast<float>(i) / kSteps;
      Outline(d, card, 1.0f + reach * t, corner, draw::Hex(0x4CF0B4, 0.85f * (1.0f - t)), reach / kSteps + 1.0f);
    }
    return;
  }
  // Gold on a dark edge reads on every table colour and over the white card.
  const float thickness = std::max(2.0f, unit * 0.045f);
  Outline(d, card, thickness * 0.5f + 2.0f, corner, draw::Hex(0x2A1E05, 0.75f), thickness + 2.0f);
  Outline(d, card, thickness * 0.5f + 2.0f, corner, draw::Hex(0xFFD23F), thickness);
}

void PaintButtonRing(ImDrawList* d, const Box& button) {
  const float thickness = std::max(2.0f, button.Short() * 0.07f);
  const float corner = button.Short() * 0.18f;
  Outline(d, button, -thickness * 0.5f - 1.0f, corner, draw::Hex(0x2A1E05, 0.75f), thickness + 2.0f);
  Outline(d, button, -thickness * 0.5f - 1.0f, corner, draw::Hex(0xFFD23F), thickness);
}

void PaintLastTrickButton(ImDrawList* d, const Box& box, const ControlState& state) {
  const Box sq = box.Fit(1.0f);
  const ImVec2 c = sq.Centre();
  const float r = sq.w * 0.46f;
  const int mark = draw::Mark(d);
  d->AddCircleFilled({c.x, c.y + r * 0.07f}, r * 1.02f, IM_COL32(0, 0, 0, 80));
  // A gold rim and a blue face stand out from every felt.
  d->AddCircleFilled(c, r, draw::Hex(0xD9B44A));
  const int base = draw::Mark(d);
  d->AddCircleFilled(c, r * 0.86f, IM_COL32_WHITE);
  draw::VerticalGradientSince(d, base, c.y - r, c.y + r, draw::Hex(0x3F7FB0), draw::Hex(0x1D4A72));

  // Two small cards fanned, the one behind turned a little.
  const float cw = r * 0.62f, ch = r * 0.86f;
  for (int k = 0; k < 2; ++k) {
    const ImVec2 at{c.x + r * (k == 0 ? -0.12f : 0.14f), c.y + r * 0.12f};
    const int card = draw::Mark(d);
    d->AddRectFilled({at.x - cw / 2, at.y - ch / 2}, {at.x + cw / 2, at.y + ch / 2},
                     k == 0 ? draw::Hex(0xD9D4C7) : draw::Hex(0xFFFDF6), cw * 0.14f);
    d->AddRect({at.x - cw / 2, at.y - ch / 2}, {at.x + cw / 2, at.y + ch / 2}, draw::Hex(0x5A574F), cw * 0.14f, 0,
               1.0f);
    draw::RotateSince(d, card, at, k == 0 ? 14.0f : -8.0f);
  }
  draw::SuitSymbol(d, draw::Suit::Heart, {c.x + r * 0.14f, c.y + r * 0.14f}, r * 0.36f, draw::Hex(0xC8283A));

  // A turning-back arrow over the top left: "the trick before".
  const ImU32 gold = draw::Hex(0xFFE07A);
  d->PathClear();
  draw::PathEllipseArc(d, {c.x - r * 0.02f, c.y - r * 0.1f}, r * 0.62f, r * 0.6f, draw::kPi * 1.0f, draw::kPi * 1.55f);
  draw::StrokePath(d, gold, std::max(1.5f, r * 0.13f), false);
  const ImVec2 tip{c.x - r * 0.64f, c.y - r * 0.1f};
  const ImVec2 head[3] = {{tip.x - r * 0.2f, tip.y - r * 0.12f}, {tip.x + r * 0.2f, tip.y - r * 0.12f},
                          {tip.x, tip.y + r * 0.2f}};
  draw::FillPolygon(d, head, 3, gold);

  if (!state.enabled)
    draw::GreySince(d, mark, 0.85f);
  else if (state.pressed)
    draw::BrightenSince(d, mark, -0.15f);
  else if (state.hovered)
    draw::BrightenSince(d, mark, 0.12f);
}

}  // namespace art
