// Icon buttons: a glossy round base in the icon's own colour with a white
// pictogram, drawn in a unit square so it reads the same from 40 to 160 px.
#include <algorithm>
#include <cmath>

#include "platform/desktop/art_parts.h"

namespace art {
namespace {

using namespace draw;
using platform::IconKind;

// Gives plain 0xRRGGBB with no alpha; PaintIconButton turns it into a draw colour through Hex. The
// switch has no default, so a value outside its cases falls through to the final return, the same
// grey-blue as Settings.
std::uint32_t BaseColour(IconKind icon) {
  switch (icon) {
    case IconKind::Menu: return 0x2F6F8F;
    case IconKind::NewGame: return 0x2E9E5B;
    case IconKind::SoundOn: return 0x2F7FD0;
    case IconKind::SoundOff: return 0x6B7C93;
    case IconKind::Quit: return 0xD0423A;
    case IconKind::Back: return 0xE08A1E;
    case IconKind::Next: return 0x2EAE5B;
    case IconKind::Leaderboard: return 0x7A4FC4;
    case IconKind::Achievements: return 0xE0A21E;
    case IconKind::Store: return 0xD04A8A;
    case IconKind::Settings: return 0x5F7285;
    case IconKind::Appearance: return 0xE0663A;
    case IconKind::Statistics: return 0x1F9E9A;
    case IconKind::Help: return 0x3A6FD8;
    case IconKind::Left:
    case IconKind::Right: return 0xE08A1E;
    case IconKind::Play: return 0x2EAE5B;
    case IconKind::Credits: return 0x5B5BD0;
    case IconKind::Landscape:
    case IconKind::Portrait: return 0x2A8FA8;
  }
  return 0x5F7285;
}

// The pictogram's square: P(0,0) top-left, P(1,1) bottom-right; L(t) a line width.
struct Glyph {
  // PaintIconButton makes this box square. S and L scale by the width alone, so a radius or line
  // width fits both axes only while that holds.
  Box b;
  ImU32 ink;
  // Stands in for holes: a cut-out is painted over the ink in about the face's colour. In the
  // shadow pass it is fully transparent, so cut-outs add nothing there.
  ImU32 base;
  bool shadow = false;  // the drop shadow pass: every colour is the shadow's
  // Coloured details must go through here rather than call Hex directly, or their colour would
  // show up in the shadow pass too.
  ImU32 Colour(std::uint32_t rgb) const { return shadow ? ink : Hex(rgb); }
  ImVec2 P(float u, float v) const { return b.P(u, v); }
  float S(float v) const { return b.w * v; }
  // The floor keeps thin strokes visible on small buttons. A 40 px button has a pictogram square
  // of about 20 px, where L(0.06f) would be 1.2 px and is raised to 1.5.
  float L(float v = 0.11f) const { return std::max(1.5f, b.w * v); }
};

// Drawn pointing right; Q mirrors u about the middle for the left arrow, so the tip at 0.92 moves
// to 0.08. The shaft stops at 0.8, inside the head, which hides its round end.
void Arrow(ImDrawList* d, const Glyph& g, bool right) {
  const float f = right ? 1.0f : -1.0f;
  auto Q = [&](float u, float v) { return g.P(0.5f + f * (u - 0.5f), v); };
  RoundLine(d, Q(0.12f, 0.5f), Q(0.8f, 0.5f), g.ink, g.L(0.14f));
  const ImVec2 head[3] = {Q(0.92f, 0.5f), Q(0.52f, 0.14f), Q(0.52f, 0.86f)};
  FillPolygon(d, head, 3, g.ink);
}

void Chevron(ImDrawList* d, const Glyph& g, bool right) {
  const float f = right ? 1.0f : -1.0f;
  auto Q = [&](float u, float v) { return g.P(0.5f + f * (u - 0.5f), v); };
  const ImVec2 pts[3] = {Q(0.34f, 0.12f), Q(0.72f, 0.5f), Q(0.34f, 0.88f)};
  RoundStroke(d, pts, 3, g.ink, g.L(0.17f));
}

// Keeps to the left half, its cone ending at u = 0.5, which leaves the right side free for
// SoundWaves or Cross. The rectangle runs 0.06 into the cone so that no seam shows.
void Speaker(ImDrawList* d, const Glyph& g) {
  d->AddRectFilled(g.P(0.06f, 0.36f), g.P(0.28f, 0.64f), g.ink, g.S(0.03f));
  const ImVec2 cone[4] = {g.P(0.22f, 0.36f), g.P(0.5f, 0.12f), g.P(0.5f, 0.88f), g.P(0.22f, 0.64f)};
  FillPolygon(d, cone, 4, g.ink);
}

// Two arcs of radius 0.2 and 0.38 around the centre, 54 degrees to either side of due right. Each
// is stroked before the next begins, because both are built in the draw list's single path.
void SoundWaves(ImDrawList* d, const Glyph& g) {
  for (int i = 0; i < 2; ++i) {
    d->PathArcTo(g.P(0.5f, 0.5f), g.S(0.2f + 0.18f * i), -kPi * 0.3f, kPi * 0.3f);
    StrokePath(d, g.ink, g.L(0.08f), false);
  }
}

void Cross(ImDrawList* d, const Glyph& g) {
  RoundLine(d, g.P(0.64f, 0.34f), g.P(0.94f, 0.66f), g.ink, g.L(0.1f));
  RoundLine(d, g.P(0.94f, 0.34f), g.P(0.64f, 0.66f), g.ink, g.L(0.1f));
}

// With y growing downward the arc runs clockwise from -54 to 234 degrees, which leaves a 72 degree
// gap at the top for the upright stroke.
void Power(ImDrawList* d, const Glyph& g) {
  d->PathArcTo(g.P(0.5f, 0.55f), g.S(0.36f), -kPi * 0.3f, kPi * 1.3f);
  StrokePath(d, g.ink, g.L(0.12f), false);
  RoundLine(d, g.P(0.5f, 0.06f), g.P(0.5f, 0.5f), g.ink, g.L(0.12f));
}

void Bars(ImDrawList* d, const Glyph& g) {
  for (int i = 0; i < 3; ++i) {
    const float y = 0.2f + 0.3f * i;
    RoundLine(d, g.P(0.1f, y), g.P(0.9f, y), g.ink, g.L(0.12f));
  }
}

// A card with a red heart and a round "+" badge.
void NewCards(ImDrawList* d, const Glyph& g) {
  // Marked before the rear card and turned before the front card is added, so only the rear one
  // tilts, about its own centre at (0.37, 0.46).
  const int mark = Mark(d);
  d->AddRectFilled(g.P(0.12f, 0.1f), g.P(0.62f, 0.82f), WithAlpha(g.ink, 0.6f), g.S(0.07f));
  RotateSince(d, mark, g.P(0.37f, 0.46f), 12.0f);
  d->AddRectFilled(g.P(0.24f, 0.08f), g.P(0.74f, 0.8f), g.ink, g.S(0.07f));
  SuitSymbol(d, Suit::Heart, g.P(0.49f, 0.42f), g.S(0.26f), g.Colour(0xD0142C));
  d->AddCircleFilled(g.P(0.78f, 0.76f), g.S(0.2f), g.ink);
  // The smaller disc leaves a rim 0.04 wide around the badge.
  d->AddCircleFilled(g.P(0.78f, 0.76f), g.S(0.16f), g.base);
  RoundLine(d, g.P(0.7f, 0.76f), g.P(0.86f, 0.76f), g.ink, g.L(0.07f));
  RoundLine(d, g.P(0.78f, 0.68f), g.P(0.78f, 0.84f), g.ink, g.L(0.07f));
}

void Podium(ImDrawList* d, const Glyph& g) {
  d->AddRectFilled(g.P(0.04f, 0.5f), g.P(0.34f, 0.92f), g.ink, g.S(0.03f));
  d->AddRectFilled(g.P(0.35f, 0.32f), g.P(0.65f, 0.92f), g.ink, g.S(0.03f));
  d->AddRectFilled(g.P(0.66f, 0.62f), g.P(0.96f, 0.92f), g.ink, g.S(0.03f));
  FillStar(d, g.P(0.5f, 0.14f), g.S(0.14f), 0.45f, g.ink);
  // The podium's numbers, cut out of the steps; there is no card letter "1".
  auto digit = [&](int n, float u, float v) {
    // Here u is the digit's centre and v its top edge, so half the measured width is taken off x
    // and y is used as it is.
    const float h = g.S(0.2f);
    const float w = RankWidth(n, h, 0.2f);
    RankLetters(d, n, {g.P(u, v).x - w * 0.5f, g.P(u, v).y}, h, 0.2f, g.base);
  };
  digit(2, 0.19f, 0.62f);
  digit(3, 0.81f, 0.68f);
  RoundLine(d, g.P(0.47f, 0.48f), g.P(0.53f, 0.42f), g.base, g.L(0.06f));
  RoundLine(d, g.P(0.53f, 0.42f), g.P(0.53f, 0.66f), g.base, g.L(0.06f));
}

void Trophy(ImDrawList* d, const Glyph& g) {
  // Handles first, so the cup covers their inner ends.
  d->AddCircle(g.P(0.22f, 0.3f), g.S(0.13f), g.ink, 0, g.L(0.07f));
  d->AddCircle(g.P(0.78f, 0.3f), g.S(0.13f), g.ink, 0, g.L(0.07f));
  // Each Bezier call starts from the last point of the path, so these two points of the rim have
  // to come first. The second curve ends back at the first point and closes the cup.
  d->PathLineTo(g.P(0.2f, 0.1f));
  d->PathLineTo(g.P(0.8f, 0.1f));
  d->PathBezierCubicCurveTo(g.P(0.8f, 0.45f), g.P(0.65f, 0.6f), g.P(0.5f, 0.6f));
  d->PathBezierCubicCurveTo(g.P(0.35f, 0.6f), g.P(0.2f, 0.45f), g.P(0.2f, 0.1f));
  FillPath(d, g.ink);
  d->AddRectFilled(g.P(0.44f, 0.58f), g.P(0.56f, 0.76f), g.ink);
  d->AddRectFilled(g.P(0.28f, 0.76f), g.P(0.72f, 0.9f), g.ink, g.S(0.03f));
  FillStar(d, g.P(0.5f, 0.3f), g.S(0.13f), 0.45f, g.base);
}

void Bag(ImDrawList* d, const Glyph& g) {
  // From pi to 2 pi is the upper half circle, as y grows downward. Its ends sit at 0.36, just
  // below the body's top edge at 0.34, so the handle joins the bag.
  d->PathArcTo(g.P(0.5f, 0.36f), g.S(0.17f), kPi, 2 * kPi);
  StrokePath(d, g.ink, g.L(0.08f), false);
  const ImVec2 body[4] = {g.P(0.16f, 0.34f), g.P(0.84f, 0.34f), g.P(0.9f, 0.92f), g.P(0.1f, 0.92f)};
  FillPolygon(d, body, 4, g.ink);
  d->AddCircleFilled(g.P(0.33f, 0.46f), g.S(0.04f), g.base);
  d->AddCircleFilled(g.P(0.67f, 0.46f), g.S(0.04f), g.base);
}

void Gear(ImDrawList* d, const Glyph& g) {
  const ImVec2 c = g.P(0.5f, 0.5f);
  const int teeth = 8;
  for (int i = 0; i < teeth; ++i) {
    const float a = 2 * kPi * i / teeth;
    // A fresh mark for each tooth: it is drawn at the top and then turned into place, 45 degrees
    // further each time. A mark shared by the loop would turn the earlier teeth again. The teeth
    // start at 0.3, inside the 0.34 disc, so they join it.
    const int mark = Mark(d);
    d->AddRectFilled({c.x - g.S(0.09f), c.y - g.S(0.48f)}, {c.x + g.S(0.09f), c.y - g.S(0.3f)}, g.ink, g.S(0.03f));
    RotateSince(d, mark, c, a * 180.0f / kPi);
  }
  d->AddCircleFilled(c, g.S(0.34f), g.ink);
  d->AddCircleFilled(c, g.S(0.14f), g.base);
}

void Palette(ImDrawList* d, const Glyph& g) {
  FillEllipse(d, g.P(0.5f, 0.52f), g.S(0.46f), g.S(0.38f), g.ink);
  d->AddCircleFilled(g.P(0.66f, 0.68f), g.S(0.09f), g.base);
  const std::uint32_t paints[4] = {0xE53935, 0xFDD835, 0x1E88E5, 0x43A047};
  const float spots[4][2] = {{0.26f, 0.46f}, {0.42f, 0.28f}, {0.64f, 0.3f}, {0.3f, 0.7f}};
  for (int i = 0; i < 4; ++i) d->AddCircleFilled(g.P(spots[i][0], spots[i][1]), g.S(0.085f), g.Colour(paints[i]));
}

void Chart(ImDrawList* d, const Glyph& g) {
  RoundLine(d, g.P(0.08f, 0.06f), g.P(0.08f, 0.92f), g.ink, g.L(0.07f));
  RoundLine(d, g.P(0.08f, 0.92f), g.P(0.94f, 0.92f), g.ink, g.L(0.07f));
  const float heights[3] = {0.35f, 0.55f, 0.78f};
  for (int i = 0; i < 3; ++i) {
    const float x = 0.22f + 0.25f * i;
    // Bars grow upward from v = 0.86, so a height of 0.78 puts the top at 0.08.
    d->AddRectFilled(g.P(x, 0.86f - heights[i]), g.P(x + 0.16f, 0.86f), WithAlpha(g.ink, 0.85f), g.S(0.02f));
  }
  const ImVec2 trend[4] = {g.P(0.2f, 0.56f), g.P(0.45f, 0.4f), g.P(0.62f, 0.44f), g.P(0.9f, 0.12f)};
  RoundStroke(d, trend, 4, g.Colour(0xFFD54A), g.L(0.07f));
}

void Question(ImDrawList* d, const Glyph& g) {
  d->PathArcTo(g.P(0.5f, 0.32f), g.S(0.22f), -kPi * 1.05f, kPi * 0.35f);
  const ImVec2 end = g.P(0.5f, 0.62f);
  d->PathLineTo({end.x, end.y - g.S(0.06f)});
  d->PathLineTo(end);
  // PathClear empties _Path, so the points are copied out first and the stroke runs on the copy.
  // Clearing also keeps them out of the next path built on this draw list.
  const ImVector<ImVec2> path = d->_Path;
  d->PathClear();
  RoundStroke(d, path.Data, path.Size, g.ink, g.L(0.14f));
  d->AddCircleFilled(g.P(0.5f, 0.86f), g.S(0.085f), g.ink);
}

void Phone(ImDrawList* d, const Glyph& g, bool landscape) {
  // The short side takes 0.56 of the square, with 0.22 left free on either side to centre it.
  const Box r = landscape ? Box{g.b.x, g.b.y + g.b.h * 0.22f, g.b.w, g.b.h * 0.56f}
                          : Box{g.b.x + g.b.w * 0.22f, g.b.y, g.b.w * 0.56f, g.b.h};
  d->AddRectFilled(r.Min(), r.Max(), g.ink, g.S(0.08f));
  const float m = g.S(0.06f);
  // The bezel is 1.8 times wider at the phone's two short ends; 3.6 is that margin counted twice.
  const Box screen = landscape ? Box{r.x + m * 1.8f, r.y + m, r.w - m * 3.6f, r.h - m * 2}
                               : Box{r.x + m, r.y + m * 1.8f, r.w - m * 2, r.h - m * 3.6f};
  d->AddRectFilled(screen.Min(), screen.Max(), Darker(g.base, 0.25f), g.S(0.02f));
  // A fanned pair of cards on the screen says what the layout is for.
  SuitSymbol(d, Suit::Spade, screen.P(0.36f, 0.5f), std::min(screen.w, screen.h) * 0.45f, g.ink);
  // Sized by the screen's shorter side, 0.44 of the square in both layouts, so the suits come out
  // equally large either way.
  SuitSymbol(d, Suit::Heart, screen.P(0.64f, 0.5f), std::min(screen.w, screen.h) * 0.45f, g.Colour(0xFF6B6B));
}

// Runs twice per button, once with the shadow's Glyph and once with the real one, so helpers take
// their colours from the Glyph. A new kind needs a case here and in BaseColour; without one here
// the button stays blank.
void Pictogram(ImDrawList* d, IconKind icon, const Glyph& g) {
  switch (icon) {
    case IconKind::Menu: Bars(d, g); break;
    case IconKind::NewGame: NewCards(d, g); break;
    case IconKind::SoundOn:
      Speaker(d, g);
      SoundWaves(d, g);
      break;
    case IconKind::SoundOff:
      Speaker(d, g);
      Cross(d, g);
      break;
    case IconKind::Quit: Power(d, g); break;
    case IconKind::Back: Arrow(d, g, false); break;
    case IconKind::Next: Arrow(d, g, true); break;
    case IconKind::Leaderboard: Podium(d, g); break;
    case IconKind::Achievements: Trophy(d, g); break;
    case IconKind::Store: Bag(d, g); break;
    case IconKind::Settings: Gear(d, g); break;
    case IconKind::Appearance: Palette(d, g); break;
    case IconKind::Statistics: Chart(d, g); break;
    case IconKind::Help: Question(d, g); break;
    case IconKind::Left: Chevron(d, g, false); break;
    case IconKind::Right: Chevron(d, g, true); break;
    case IconKind::Play: {
      // The home screen writes "PLAY" across this button, so the triangle
      // stays a light watermark under the caption.
      const ImVec2 tri[3] = {g.P(0.26f, 0.08f), g.P(0.9f, 0.5f), g.P(0.26f, 0.92f)};
      // No shadow for this one: at alpha 60 it would be nearly as strong as the triangle itself,
      // whose 0.28 is about 71 of 255.
      FillPolygon(d, tri, 3, g.shadow ? IM_COL32(0, 0, 0, 0) : WithAlpha(g.ink, 0.28f));
      break;
    }
    case IconKind::Credits: FillStar(d, g.P(0.5f, 0.54f), g.S(0.5f), 0.45f, g.ink); break;
    case IconKind::Landscape: Phone(d, g, true); break;
    case IconKind::Portrait: Phone(d, g, false); break;
  }
}

}  // namespace

// Paints from back to front: drop shadow, dark rim, shaded face, gloss, pictogram. It checks
// neither the list nor the box; PaintLook turns away a null list and empty rectangles first, and
// afterwards applies the hover, press, disabled and tint shading to all that was drawn here.
void PaintIconButton(ImDrawList* draw, IconKind icon, const Box& box) {
  const Box sq = box.Fit(1.0f);
  const ImVec2 c = sq.Centre();
  // The drop shadow reaches 1.09 r below the centre, about 0.5 of the square's side, so a larger
  // factor would push it out of the box.
  const float r = sq.w * 0.46f;
  const ImU32 base = Hex(BaseColour(icon));
  draw->AddCircleFilled({c.x, c.y + r * 0.07f}, r * 1.02f, IM_COL32(0, 0, 0, 80));
  draw->AddCircleFilled(c, r, Darker(base, 0.45f));
  // Taken after the rim so that the gradient recolours the face disc alone.
  const int mark = Mark(draw);
  draw->AddCircleFilled(c, r * 0.92f, IM_COL32_WHITE);
  VerticalGradientSince(draw, mark, c.y - r, c.y + r, Lighter(base, 0.25f), Darker(base, 0.2f));
  // A gloss over the upper half.
  FillEllipse(draw, {c.x, c.y - r * 0.45f}, r * 0.66f, r * 0.36f, IM_COL32(255, 255, 255, 40));

  // Half the diagonal of this square is about 0.78 r, so even its corners stay within the face's
  // 0.92 r.
  const float g = r * 1.1f;
  const Glyph glyph{{c.x - g * 0.5f, c.y - g * 0.5f, g, g}, IM_COL32_WHITE, Darker(base, 0.05f)};
  const Glyph shadow{{glyph.b.x, glyph.b.y + r * 0.05f, g, g}, IM_COL32(0, 0, 0, 60), IM_COL32(0, 0, 0, 0), true};
  // The shadow goes first so that the white pictogram covers all but its lower edge, 0.05 r
  // further down.
  Pictogram(draw, icon, shadow);
  Pictogram(draw, icon, glyph);
}

}  // namespace art
