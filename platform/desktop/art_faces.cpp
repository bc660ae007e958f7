// The opponents' faces: nine people, each with six expressions, and the
// round frame they sit in.
//
// A face is built on a disc: backdrop, hair behind, shoulders, neck, ears,
// head, then the expression (brows, eyes, mouth and its extras: tears, a
// sweat drop, a thinking hand), then glasses, beard, hair in front and hats.
// The expressions are drawn broadly so a glance at ~100 px tells them apart.
#include <algorithm>
#include <cmath>

#include "platform/desktop/art_parts.h"

namespace art {
namespace {

using namespace draw;
using platform::Expression;

// The style steers three places: BackHair draws what shows behind the head, FrontHair what lies
// over it, and Brow darkens Bald's brows more than the others. A style missing from BackHair's
// cases simply has nothing behind the head.
enum class Hair { Long, Short, Afro, Bald, Spiky, Bun, Beanie, Ponytail, FlatCap };

// The table below fills this by position, so a field added in the middle shifts every later value
// in each row. Colours are 0xRRGGBB.
struct Model {
  std::uint32_t backdrop;
  std::uint32_t skin;
  std::uint32_t hair_col;
  std::uint32_t shirt;
  std::uint32_t iris;
  Hair hair;
  float head_rx, head_ry;  // head half-sizes, in disc radii
  bool lashes = false;
  bool glasses = false;
  bool beard = false;
  bool moustache = false;
  bool earrings = false;
  bool freckles = false;
  std::uint32_t hat = 0;   // colour of a hat, when the hair style has one
};

// PaintFace reads this with model - 1, so the order of rows is the model number. Flags run lashes,
// glasses, beard, moustache, earrings, freckles; row 7 therefore spells out six false values just
// to reach the hat colour.
const Model kModels[9] = {
    // 1: auburn long hair, fair skin, green top
    {0xBFE3C9, 0xF6D3B5, 0x8E3B1F, 0x2E8B57, 0x3F7A3A, Hair::Long, 0.38f, 0.46f, true},
    // 2: short black hair and a beard, tan skin, blue shirt
    {0xC6D8F2, 0xC98D5E, 0x1E1919, 0x2F5FA8, 0x3A2416, Hair::Short, 0.4f, 0.47f, false, false, true},
    // 3: curly hair, dark skin, gold earrings, orange top
    {0xF5D9A8, 0x7B4A2D, 0x16110E, 0xE0782A, 0x2A170C, Hair::Afro, 0.38f, 0.45f, true, false, false, false, true},
    // 4: bald with grey sides, glasses and a moustache, brown cardigan
    {0xE4D6C4, 0xF1C8A4, 0xB8B4AC, 0x7A5234, 0x4E6E8E, Hair::Bald, 0.41f, 0.46f, false, true, false, true},
    // 5: spiky black hair, warm light skin, red hoodie
    {0xF6C9C3, 0xF0CDA0, 0x1B1B22, 0xC8323A, 0x2E2016, Hair::Spiky, 0.38f, 0.46f},
    // 6: dark hair in a bun, olive skin, glasses, purple top
    {0xDCCBF0, 0xD9A77A, 0x3A2418, 0x7B47A8, 0x4A2E1A, Hair::Bun, 0.37f, 0.45f, true, true},
    // 7: deep brown skin, blue beanie, teal top
    {0xBFE6E6, 0x5E3B26, 0x151010, 0x18877E, 0x22140A, Hair::Beanie, 0.4f, 0.46f, false, false, false, false, false,
     false, 0x2D4FA0},
    // 8: blonde ponytail, pale skin, freckles, pink top
    {0xF9D3E3, 0xFBE0CC, 0xE7C35F, 0xE0668F, 0x3C78B8, Hair::Ponytail, 0.37f, 0.45f, true, false, false, false, false,
     true},
    // 9: ginger hair and beard under a flat cap, fair skin, olive jacket
    {0xD8E2C4, 0xF2C6A0, 0xC4571F, 0x5F6B2E, 0x4C6A38, Hair::FlatCap, 0.4f, 0.47f, false, false, true, false, false,
     true, 0x6B4A32},
};

constexpr std::uint32_t kInk = 0x2A1C14;
constexpr std::uint32_t kLip = 0x8A2E2E;

// Geometry shared by the parts of one face.
struct FaceFrame {
  ImVec2 c;    // disc centre
  float disc;  // disc radius
  float R;     // the unit of the head's features, a little larger than the disc
  ImVec2 hc;   // head centre
  // Half-sizes of the head, copied from the model and multiplied by R when drawn. With a disc of
  // 50 px, R is 55 and an rx of 0.38 gives a half-width of 20.9 px.
  float rx, ry;
  // Maps face coordinates to pixels: the origin is the head centre, one unit is R, and negative y
  // is up. S scales a length by the same unit, so features keep their proportions at every size.
  ImVec2 At(float x, float y) const { return {hc.x + x * R, hc.y + y * R}; }
  float S(float v) const { return v * R; }
  // Strokes are 3.5 percent of R but at least one pixel: R = 55 gives about 1.9 px, and below
  // roughly R = 29 the floor takes over.
  float Line() const { return std::max(1.0f, R * 0.035f); }
};

// ---------------------------------------------------------------------------
// Hair and hats
// ---------------------------------------------------------------------------

// Hair over the top of the head down to a fringe at `fringe` (in disc radii
// from the head centre, negative is up), with locks at the temples down to
// `temple_angle` below the horizontal.
void HairCap(ImDrawList* d, const FaceFrame& f, float fringe, float temple_angle, ImU32 col, float sweep = 0.0f) {
  // The hair ellipse is 7 percent larger than the skull, so it covers the head's outline.
  const float ex = f.rx * 1.07f, ey = f.ry * 1.07f;
  // R cancels out, leaving fringe / ey. With fringe -0.26 and ry 0.46, ey is 0.492, s is -0.528
  // and the angle a is about -0.56 rad, 32 degrees above the horizontal. The clamp keeps asin
  // within its domain and stops the fringe shrinking to a point at the crown.
  const float s = std::clamp(fringe * f.R / (ey * f.R), -0.98f, 0.98f);
  const float a = std::asin(s);  // negative: the fringe meets the head above its middle
  const ImVec2 c = f.hc;
  // With y growing downward, angles from pi to 2 pi pass over the top. The arc starts at the left
  // end of the fringe and finishes at the right end, which is where the Bezier curve below has to
  // begin.
  PathEllipseArc(d, c, ex * f.R, ey * f.R, kPi - a, 2 * kPi + a);
  // The fringe bows down a little and leans by `sweep` (a side parting).
  const ImVec2 right{c.x + std::cos(a) * ex * f.R, c.y + std::sin(a) * ey * f.R};
  const ImVec2 left{c.x - std::cos(a) * ex * f.R, right.y};
  // The control point lies 0.12 R below the corners, and a quadratic curve reaches half of that,
  // so the fringe dips 0.06 R in the middle.
  d->PathBezierQuadraticCurveTo({c.x + sweep * f.R, right.y + f.S(0.12f)}, left);
  FillPath(d, col);
  // Temples: a sliver of the outer ellipse down each side.
  PathEllipseArc(d, c, ex * f.R, ey * f.R, kPi - a, kPi - temple_angle);
  FillPath(d, col);
  PathEllipseArc(d, c, ex * f.R, ey * f.R, temple_angle, a);
  FillPath(d, col);
}

// Called before the shoulders and head, which then cover the middle, so only what sticks out
// around them stays visible.
void BackHair(ImDrawList* d, const FaceFrame& f, const Model& m) {
  const ImU32 col = Hex(m.hair_col);
  switch (m.hair) {
    case Hair::Long:
      d->AddRectFilled(f.At(-0.5f, -0.2f), f.At(0.5f, 0.62f), Darker(col, 0.15f), f.S(0.22f));
      FillEllipse(d, f.At(0, -0.08f), f.S(0.5f), f.S(0.56f), col);
      break;
    case Hair::Afro: {
      const ImVec2 c = f.At(0, -0.2f);
      d->AddCircleFilled(c, f.S(0.57f), col);
      for (int i = 0; i < 14; ++i) {
        // Fourteen bumps 18 degrees apart, from 0.85 pi to 2.15 pi: from a little below the
        // horizontal on the left, over the top, to a little below it on the right. They sit closer
        // than their diameter, so the curly edge has no gaps.
        const float a = kPi * (0.85f + 1.3f * i / 13.0f);
        d->AddCircleFilled({c.x + std::cos(a) * f.S(0.55f), c.y + std::sin(a) * f.S(0.53f)}, f.S(0.1f), col);
      }
      break;
    }
    case Hair::Bun: d->AddCircleFilled(f.At(0, -0.6f), f.S(0.2f), col); break;
    case Hair::Ponytail: {
      // The mark is taken just before the tail so that the turn moves the tail alone. Turning it
      // 25 degrees counter-clockwise about its own centre swings the lower end out to the right,
      // away from the head. The hair band comes after the turn and stays where it is placed.
      const int mark = Mark(d);
      FillEllipse(d, f.At(0.42f, 0.12f), f.S(0.13f), f.S(0.4f), col);
      RotateSince(d, mark, f.At(0.42f, 0.12f), 25.0f);
      d->AddCircleFilled(f.At(0.36f, -0.26f), f.S(0.09f), Hex(0xE05A8A));
      break;
    }
    default: break;
  }
}

// Runs after the face, beard and glasses, so fringes, side locks and hats lie over them. Within a
// case, later shapes cover the seams of earlier ones.
void FrontHair(ImDrawList* d, const FaceFrame& f, const Model& m) {
  const ImU32 col = Hex(m.hair_col);
  // Worked out for every model but used only by Beanie and FlatCap; a row with either style needs
  // a hat colour, or the hat comes out black.
  const ImU32 hat = Hex(m.hat);
  switch (m.hair) {
    case Hair::Long:
      HairCap(d, f, -0.26f, 0.25f, col, 0.18f);
      FillEllipse(d, f.At(-0.37f, 0.2f), f.S(0.1f), f.S(0.36f), col);
      FillEllipse(d, f.At(0.37f, 0.2f), f.S(0.1f), f.S(0.36f), col);
      break;
    case Hair::Short: HairCap(d, f, -0.3f, 0.05f, col, -0.1f); break;
    case Hair::Afro:
      HairCap(d, f, -0.3f, 0.0f, col);
      // Six curls from -0.27 to 0.27 along the fringe height break up the smooth edge left by
      // HairCap.
      for (int i = 0; i < 6; ++i) d->AddCircleFilled(f.At(-0.27f + 0.108f * i, -0.3f), f.S(0.07f), col);
      break;
    case Hair::Bald:
      FillEllipse(d, f.At(-0.38f, -0.05f), f.S(0.09f), f.S(0.17f), col);
      FillEllipse(d, f.At(0.38f, -0.05f), f.S(0.09f), f.S(0.17f), col);
      FillEllipse(d, f.At(-0.14f, -0.36f), f.S(0.1f), f.S(0.05f), IM_COL32(255, 255, 255, 70));
      break;
    case Hair::Spiky: {
      HairCap(d, f, -0.28f, 0.05f, col);
      for (int i = 0; i < 7; ++i) {
        const float x = -0.36f + 0.12f * i;
        // The remainder runs 0, 2, 1, 0, 2, 1, 0, so the lifts go 0.16, 0.28, 0.22 and so on:
        // uneven spikes that come out the same in every frame.
        const float lift = 0.16f + 0.06f * ((i * 5) % 3);
        // The base follows the curve of the skull: at x = 0 it sits at -0.46, at x = 0.36 at about
        // -0.39. The tip is shifted 0.04 to the right, which makes all the spikes lean one way.
        const ImVec2 tri[3] = {f.At(x - 0.09f, -0.36f - 0.1f * (1 - std::fabs(x) * 2)),
                               f.At(x + 0.09f, -0.36f - 0.1f * (1 - std::fabs(x) * 2)),
                               f.At(x + 0.04f, -0.52f - lift * (1 - std::fabs(x)))};
        FillPolygon(d, tri, 3, col);
      }
      break;
    }
    case Hair::Bun: HairCap(d, f, -0.28f, 0.15f, col, 0.0f); break;
    case Hair::Ponytail: HairCap(d, f, -0.27f, 0.1f, col, -0.2f); break;
    case Hair::Beanie: {
      // There is no HairCap here, only tufts at the sides. The dome is half an ellipse with a flat
      // lower edge at -0.2, which the band from -0.28 to -0.12 then hides.
      FillEllipse(d, f.At(-0.38f, 0.0f), f.S(0.06f), f.S(0.12f), col);
      FillEllipse(d, f.At(0.38f, 0.0f), f.S(0.06f), f.S(0.12f), col);
      PathEllipseArc(d, f.At(0, -0.2f), f.S(0.44f), f.S(0.42f), kPi, 2 * kPi);
      FillPath(d, hat);
      d->AddRectFilled(f.At(-0.46f, -0.28f), f.At(0.46f, -0.12f), Darker(hat, 0.2f), f.S(0.06f));
      for (int i = 0; i < 8; ++i) {
        const float x = -0.38f + 0.108f * i;
        d->AddLine(f.At(x, -0.26f), f.At(x, -0.14f), Darker(hat, 0.4f), std::max(1.0f, f.S(0.02f)));
      }
      d->AddCircleFilled(f.At(0, -0.66f), f.S(0.1f), Lighter(hat, 0.6f));
      break;
    }
    case Hair::FlatCap: {
      HairCap(d, f, -0.26f, 0.15f, col);
      PathEllipseArc(d, f.At(0, -0.27f), f.S(0.45f), f.S(0.3f), kPi, 2 * kPi);
      FillPath(d, hat);
      // The peak is centred 0.08 to the right, so it reaches 0.56 there while the dome ends at
      // 0.45, and it covers the dome's flat edge on that side.
      FillEllipse(d, f.At(0.08f, -0.27f), f.S(0.48f), f.S(0.07f), Darker(hat, 0.25f));
      d->AddLine(f.At(-0.2f, -0.5f), f.At(0.15f, -0.3f), Darker(hat, 0.35f), std::max(1.0f, f.S(0.02f)));
      break;
    }
  }
}

// ---------------------------------------------------------------------------
// Body and head
// ---------------------------------------------------------------------------

void Shoulders(ImDrawList* d, const FaceFrame& f, const Model& m) {
  // The top of the shoulders meets the disc's rim, so the bust stays inside it.
  const float a0 = kPi * 0.22f;
  // The two angles mirror each other about pi / 2, straight down, so the arc follows the lower rim
  // from right to left. The curves then have to go from left to top centre to right to close the
  // outline.
  const float a1 = kPi * 0.78f;
  const ImVec2 c = f.c;
  const float R = f.disc;
  d->PathArcTo(c, R * 0.985f, a0, a1);
  const ImVec2 left{c.x + std::cos(a1) * R * 0.985f, c.y + std::sin(a1) * R * 0.985f};
  const ImVec2 right{c.x + std::cos(a0) * R * 0.985f, c.y + std::sin(a0) * R * 0.985f};
  const float top = c.y + R * 0.52f;
  d->PathBezierCubicCurveTo({left.x + R * 0.05f, top}, {c.x - R * 0.3f, top}, {c.x, top});
  d->PathBezierCubicCurveTo({c.x + R * 0.3f, top}, {right.x - R * 0.05f, top}, right);
  // Path points are not vertices yet, so a mark taken here still catches the whole shirt. The
  // blend replaces the colour and keeps the alpha; the neckline is filled later and stays plain
  // skin.
  const int mark = Mark(d);
  FillPath(d, Hex(m.shirt));
  VerticalGradientSince(d, mark, top, c.y + R, Lighter(Hex(m.shirt), 0.12f), Darker(Hex(m.shirt), 0.2f));
  // A V of skin at the neckline.
  const ImVec2 v[3] = {{c.x - R * 0.13f, top - R * 0.005f}, {c.x + R * 0.13f, top - R * 0.005f}, {c.x, top + R * 0.16f}};
  FillPolygon(d, v, 3, Darker(Hex(m.skin), 0.06f));
}

// Neck and ears come first so the head ellipse hides their inner parts. The neck also covers a
// little of the shirt: its end at 0.58 R is 0.568 disc radii below the disc centre, while the
// shoulders start at 0.52.
void Head(ImDrawList* d, const FaceFrame& f, const Model& m) {
  const ImU32 skin = Hex(m.skin);
  const ImU32 shadow = Darker(skin, 0.12f);
  d->AddRectFilled(f.At(-0.13f, 0.2f), f.At(0.13f, 0.58f), shadow);
  // Ears.
  d->AddCircleFilled(f.At(-f.rx, 0.03f), f.S(0.085f), shadow);
  d->AddCircleFilled(f.At(f.rx, 0.03f), f.S(0.085f), shadow);
  if (m.earrings) {
    d->AddCircle(f.At(-f.rx, 0.14f), f.S(0.05f), Hex(0xF2C230), 0, f.Line() * 0.9f);
    d->AddCircle(f.At(f.rx, 0.14f), f.S(0.05f), Hex(0xF2C230), 0, f.Line() * 0.9f);
  }
  FillEllipse(d, f.hc, f.S(f.rx), f.S(f.ry), skin);
  // A soft shade under the chin side.
  StrokeEllipse(d, f.hc, f.S(f.rx), f.S(f.ry), Darker(skin, 0.25f), std::max(1.0f, f.R * 0.018f));
}

// ---------------------------------------------------------------------------
// Expressions
// ---------------------------------------------------------------------------

struct EyeSpec {
  // Negative x looks to the left of the picture and negative y looks up, so Thinking's {-0.6,
  // -0.8} glances up and left.
  float gaze_x = 0, gaze_y = 0;  // -1..1
  float open = 1.0f;             // sclera scale
  float iris = 1.0f;             // iris scale
};

// Here and in the brow and closed eye, side is -1 for the left of the picture and 1 for the right;
// it mirrors positions and lashes but not the gaze.
void OpenEye(ImDrawList* d, const FaceFrame& f, const Model& m, float side, const EyeSpec& e) {
  const ImVec2 c = f.At(side * 0.16f, 0.02f);
  const float rx = f.S(0.085f) * e.open, ry = f.S(0.1f) * e.open;
  FillEllipse(d, c, rx, ry, IM_COL32_WHITE);
  // Nothing clips the iris to the white, so check both sizes when changing gaze or scale. At
  // gaze_x -0.6 the shift is 0.0204 R; with the iris radius of 0.06 R it reaches 0.0804 R, just
  // inside the white's 0.085 R.
  const ImVec2 ic{c.x + e.gaze_x * rx * 0.4f, c.y + e.gaze_y * ry * 0.4f};
  const float ir = f.S(0.06f) * e.iris;
  d->AddCircleFilled(ic, ir, Hex(m.iris));
  d->AddCircleFilled(ic, ir * 0.55f, Hex(0x120A06));
  // The glint stays at the upper left of the iris wherever the eye looks, so both eyes seem lit
  // from one side.
  d->AddCircleFilled({ic.x - ir * 0.35f, ic.y - ir * 0.4f}, ir * 0.3f, IM_COL32(255, 255, 255, 230));
  // Upper lid line.
  PathEllipseArc(d, c, rx, ry, kPi * 1.05f, kPi * 1.95f);
  StrokePath(d, Hex(kInk), f.Line(), false);
  if (m.lashes) RoundLine(d, {c.x + side * rx * 0.9f, c.y - ry * 0.5f}, {c.x + side * rx * 1.35f, c.y - ry * 0.85f},
                          Hex(kInk), f.Line() * 0.9f);
}

// A closed eye as an arc: `up` arches like a happy squint, otherwise it sags.
void ClosedEye(ImDrawList* d, const FaceFrame& f, float side, bool up) {
  const ImVec2 c = f.At(side * 0.16f, 0.03f);
  const float r = f.S(0.075f);
  // The circle's centre is moved against the bulge of the arc, down for the arch and up for the
  // sag, so both lids end up near the same eye height.
  if (up) {
    d->PathArcTo({c.x, c.y + r * 0.5f}, r, kPi * 1.1f, kPi * 1.9f);
  } else {
    d->PathArcTo({c.x, c.y - r * 0.6f}, r, kPi * 0.15f, kPi * 0.85f);
  }
  StrokePath(d, Hex(kInk), f.Line() * 1.4f, false);
}

// A brow: `lift` raises it, `tilt` raises its inner end (worry) when positive.
void Brow(ImDrawList* d, const FaceFrame& f, const Model& m, float side, float lift, float tilt) {
  const float y = -0.13f - lift;
  // With tilt 0.07 and no lift, the inner end goes to -0.20 and the outer to -0.088, a worried
  // slope. A negative tilt lowers the inner end instead.
  const ImVec2 inner = f.At(side * 0.07f, y - tilt);
  const ImVec2 outer = f.At(side * 0.25f, y + tilt * 0.6f);
  const ImVec2 mid = Lerp(inner, outer, 0.5f);
  const ImVec2 pts[3] = {inner, {mid.x, mid.y - f.S(0.025f)}, outer};
  const ImU32 col = m.hair == Hair::Bald ? Darker(Hex(m.hair_col), 0.35f) : Darker(Hex(m.hair_col), 0.2f);
  RoundStroke(d, pts, 3, col, f.Line() * 1.5f);
}

void Nose(ImDrawList* d, const FaceFrame& f, const Model& m) {
  d->PathArcTo(f.At(0, 0.13f), f.S(0.05f), kPi * 0.2f, kPi * 0.8f);
  StrokePath(d, Darker(Hex(m.skin), 0.35f), f.Line(), false);
}

void Cheeks(ImDrawList* d, const FaceFrame& f, float alpha) {
  FillEllipse(d, f.At(-0.23f, 0.16f), f.S(0.08f), f.S(0.05f), IM_COL32(240, 110, 120, static_cast<int>(255 * alpha)));
  FillEllipse(d, f.At(0.23f, 0.16f), f.S(0.08f), f.S(0.05f), IM_COL32(240, 110, 120, static_cast<int>(255 * alpha)));
}

void Freckles(ImDrawList* d, const FaceFrame& f) {
  for (int i = 0; i < 6; ++i) {
    const float side = i < 3 ? -1.0f : 1.0f;
    const float x = side * (0.17f + 0.045f * (i % 3));
    // The first three dots go left, the rest right, at 0.17, 0.215 and 0.26 from the middle. The
    // parity of i zigzags their height, and as each side has three, the two sides are not mirror
    // images.
    d->AddCircleFilled(f.At(x, 0.13f + 0.03f * ((i + 1) % 2)), f.S(0.013f), IM_COL32(170, 90, 50, 170));
  }
}

// A curve through the mouth corners: `bend` > 0 smiles, < 0 frowns.
void MouthLine(ImDrawList* d, const FaceFrame& f, float width, float bend, float dx = 0.0f) {
  // The corners move against the bend, which strengthens the curve. A bend of -0.09 puts them at
  // 0.297 and the middle of the line at 0.2385, so the mouth arches into a frown.
  const ImVec2 l = f.At(dx - width, 0.27f - bend * 0.3f);
  const ImVec2 r = f.At(dx + width, 0.27f - bend * 0.3f);
  // ImGui's Bezier calls continue from the last path point, so the left corner has to be added
  // first.
  d->PathLineTo(l);
  d->PathBezierQuadraticCurveTo(f.At(dx, 0.27f + bend), r);
  StrokePath(d, Hex(kLip), f.Line() * 1.3f, false);
}

void BigSmile(ImDrawList* d, const FaceFrame& f) {
  const ImVec2 l = f.At(-0.17f, 0.23f);
  const ImVec2 r = f.At(0.17f, 0.23f);
  d->PathLineTo(l);
  d->PathBezierQuadraticCurveTo(f.At(0, 0.26f), r);
  // Two mirrored curves meet at (0, 0.42) with level tangents, so the lower lip is round without a
  // corner.
  d->PathBezierCubicCurveTo(f.At(0.15f, 0.36f), f.At(0.08f, 0.42f), f.At(0, 0.42f));
  d->PathBezierCubicCurveTo(f.At(-0.08f, 0.42f), f.At(-0.15f, 0.36f), l);
  FillPath(d, Hex(0x6E1A20));
  // Teeth along the top, a tongue below.
  d->PathLineTo(f.At(-0.145f, 0.245f));
  d->PathBezierQuadraticCurveTo(f.At(0, 0.27f), f.At(0.145f, 0.245f));
  d->PathLineTo(f.At(0.12f, 0.295f));
  d->PathBezierQuadraticCurveTo(f.At(0, 0.31f), f.At(-0.12f, 0.295f));
  FillPath(d, IM_COL32_WHITE);
  FillEllipse(d, f.At(0, 0.375f), f.S(0.075f), f.S(0.035f), Hex(0xE86A78));
}

// The open, down-turned mouth of someone in tears.
void WailingMouth(ImDrawList* d, const FaceFrame& f) {
  // The upper edge peaks at 0.255 and the lower one at 0.345, both above the corners at 0.36,
  // which is what turns the mouth down.
  const ImVec2 l = f.At(-0.13f, 0.36f);
  const ImVec2 r = f.At(0.13f, 0.36f);
  d->PathLineTo(l);
  d->PathBezierCubicCurveTo(f.At(-0.12f, 0.22f), f.At(0.12f, 0.22f), r);
  d->PathBezierQuadraticCurveTo(f.At(0, 0.33f), l);
  FillPath(d, Hex(0x5E1518));
  FillEllipse(d, f.At(0, 0.325f), f.S(0.05f), f.S(0.02f), Hex(0xE86A78));
}

void Tears(ImDrawList* d, const FaceFrame& f) {
  const ImU32 water = Hex(0x62B6F0, 0.9f);
  for (float side : {-1.0f, 1.0f}) {
    const ImVec2 pts[3] = {f.At(side * 0.18f, 0.09f), f.At(side * 0.21f, 0.22f), f.At(side * 0.2f, 0.34f)};
    RoundStroke(d, pts, 3, water, f.S(0.06f));
    FillDrop(d, f.At(side * 0.21f, 0.45f), f.S(0.04f), water);
  }
}

// Three dots in a little cloud, rising from the head.
void ThoughtDots(ImDrawList* d, const FaceFrame& f) {
  // Placed from the disc centre in disc radii, not from the head, so the cloud sits in the same
  // spot for every model.
  const ImVec2 c{f.c.x + f.disc * 0.56f, f.c.y - f.disc * 0.62f};
  d->AddCircleFilled({f.c.x + f.disc * 0.34f, f.c.y - f.disc * 0.4f}, f.disc * 0.035f, IM_COL32(255, 255, 255, 235));
  FillEllipse(d, c, f.disc * 0.24f, f.disc * 0.14f, IM_COL32(255, 255, 255, 240));
  StrokeEllipse(d, c, f.disc * 0.24f, f.disc * 0.14f, Hex(0x5A5A66), std::max(1.0f, f.disc * 0.02f));
  for (int i = -1; i <= 1; ++i) d->AddCircleFilled({c.x + i * f.disc * 0.1f, c.y}, f.disc * 0.03f, Hex(0x33333D));
}

// A hand under the chin, one finger along the cheek.
void ThinkingHand(ImDrawList* d, const FaceFrame& f, const Model& m) {
  const ImU32 skin = Hex(m.skin);
  const ImU32 edge = Darker(skin, 0.3f);
  // Each part is drawn twice, first in the edge colour and then narrower in skin, leaving an
  // outline: (0.1 - 0.075) / 2 = 0.0125 R along the finger. The fist follows the finger and hides
  // its root.
  RoundLine(d, f.At(0.23f, 0.47f), f.At(0.31f, 0.2f), edge, f.S(0.1f));
  RoundLine(d, f.At(0.23f, 0.47f), f.At(0.31f, 0.2f), skin, f.S(0.075f));
  FillEllipse(d, f.At(0.15f, 0.52f), f.S(0.17f), f.S(0.12f), edge);
  FillEllipse(d, f.At(0.15f, 0.52f), f.S(0.155f), f.S(0.105f), skin);
  for (int i = 0; i < 3; ++i) {
    const float x = 0.04f + 0.075f * i;
    d->AddLine(f.At(x, 0.46f), f.At(x, 0.54f), edge, f.Line() * 0.8f);
  }
}

// A bold "!" with a white rim, for the touched face.
void Exclamation(ImDrawList* d, const FaceFrame& f) {
  // The top end lies 0.996 disc radii from the centre and its white cap reaches 0.08 further, so
  // the mark overhangs the round rim while staying within the square box. Clipping the face to the
  // disc would cut it.
  const ImVec2 top{f.c.x + f.disc * 0.62f, f.c.y - f.disc * 0.78f};
  const ImVec2 bottom{f.c.x + f.disc * 0.58f, f.c.y - f.disc * 0.42f};
  const ImVec2 dot{f.c.x + f.disc * 0.56f, f.c.y - f.disc * 0.3f};
  // Both white shapes must come before the red ones; the wider white leaves a rim of 0.03 disc
  // radii around each.
  RoundLine(d, top, bottom, IM_COL32_WHITE, f.disc * 0.16f);
  d->AddCircleFilled(dot, f.disc * 0.08f, IM_COL32_WHITE);
  RoundLine(d, top, bottom, Hex(0xE8412C), f.disc * 0.1f);
  d->AddCircleFilled(dot, f.disc * 0.05f, Hex(0xE8412C));
}

void Glasses(ImDrawList* d, const FaceFrame& f) {
  const ImU32 frame = Hex(0x2B2B33);
  const float r = f.S(0.125f);
  for (float side : {-1.0f, 1.0f}) {
    const ImVec2 c = f.At(side * 0.165f, 0.03f);
    // The lens is a faint tint, so the eyes drawn earlier show through.
    d->AddCircleFilled(c, r, IM_COL32(220, 240, 255, 50));
    d->AddCircle(c, r, frame, 0, f.Line() * 1.1f);
    // The arm starts at the lens's outer edge, 0.165 + 0.125 = 0.29, and runs to the side of this
    // model's head.
    d->AddLine(f.At(side * 0.29f, 0.0f), f.At(side * f.rx, -0.02f), frame, f.Line());
  }
  d->AddLine(f.At(-0.045f, 0.0f), f.At(0.045f, 0.0f), frame, f.Line());
}

void Beard(ImDrawList* d, const FaceFrame& f, const Model& m) {
  const ImU32 col = Hex(m.hair_col);
  // This arc closes with a level chord and fills the chin and jaw. The next two fill thin segments
  // up the sides as sideburns. All are slightly larger than the head so its outline does not show
  // through.
  PathEllipseArc(d, f.hc, f.S(f.rx * 1.04f), f.S(f.ry * 1.05f), 0.3f, kPi - 0.3f);
  FillPath(d, col);
  PathEllipseArc(d, f.hc, f.S(f.rx * 1.04f), f.S(f.ry * 1.05f), -0.1f, 0.9f);
  FillPath(d, col);
  PathEllipseArc(d, f.hc, f.S(f.rx * 1.04f), f.S(f.ry * 1.05f), kPi - 0.9f, kPi + 0.1f);
  FillPath(d, col);
  // Skin shows around the lips.
  FillEllipse(d, f.At(0, 0.285f), f.S(0.15f), f.S(0.075f), Darker(Hex(m.skin), 0.05f));
}

// Painted after the mouth, so it lies over the upper lip. The halves overlap by 0.03 R in the
// middle and read as one shape.
void Moustache(ImDrawList* d, const FaceFrame& f, const Model& m) {
  const ImU32 col = Hex(m.hair_col);
  FillEllipse(d, f.At(-0.07f, 0.205f), f.S(0.085f), f.S(0.035f), col);
  FillEllipse(d, f.At(0.07f, 0.205f), f.S(0.085f), f.S(0.035f), col);
}

// Draws brows, eyes and cheeks; the mouth and the extras have switches of their own, so a new
// expression needs a case in Mouth too, and in Extras if it adds anything. A value without a case
// here would get only a nose and freckles.
void Expressions(ImDrawList* d, const FaceFrame& f, const Model& m, Expression e) {
  switch (e) {
    case Expression::Thinking:
      Brow(d, f, m, -1, 0.06f, -0.02f);
      Brow(d, f, m, 1, -0.01f, 0.0f);
      OpenEye(d, f, m, -1, {-0.6f, -0.8f});
      OpenEye(d, f, m, 1, {-0.6f, -0.8f});
      break;
    case Expression::Smile:
      Brow(d, f, m, -1, 0.04f, 0.0f);
      Brow(d, f, m, 1, 0.04f, 0.0f);
      ClosedEye(d, f, -1, true);
      ClosedEye(d, f, 1, true);
      Cheeks(d, f, 0.45f);
      break;
    case Expression::Unhappy:
      Brow(d, f, m, -1, 0.0f, 0.05f);
      Brow(d, f, m, 1, 0.0f, 0.05f);
      OpenEye(d, f, m, -1, {0.0f, 0.5f, 0.9f, 0.9f});
      OpenEye(d, f, m, 1, {0.0f, 0.5f, 0.9f, 0.9f});
      break;
    case Expression::Crying:
      Brow(d, f, m, -1, 0.0f, 0.07f);
      Brow(d, f, m, 1, 0.0f, 0.07f);
      ClosedEye(d, f, -1, false);
      ClosedEye(d, f, 1, false);
      break;
    case Expression::Touched:
      Brow(d, f, m, -1, 0.08f, 0.0f);
      Brow(d, f, m, 1, 0.08f, 0.0f);
      // Whites enlarged by 20 percent around irises shrunk by 40 percent give the wide-eyed look.
      OpenEye(d, f, m, -1, {0, 0, 1.2f, 0.6f});
      OpenEye(d, f, m, 1, {0, 0, 1.2f, 0.6f});
      Cheeks(d, f, 0.6f);
      break;
    case Expression::Neutral:
      Brow(d, f, m, -1, 0.0f, 0.0f);
      Brow(d, f, m, 1, 0.0f, 0.0f);
      OpenEye(d, f, m, -1, {});
      OpenEye(d, f, m, 1, {});
      break;
  }
  Nose(d, f, m);
  if (m.freckles) Freckles(d, f);
}

void Mouth(ImDrawList* d, const FaceFrame& f, Expression e) {
  switch (e) {
    case Expression::Neutral: MouthLine(d, f, 0.1f, 0.035f); break;
    case Expression::Thinking: MouthLine(d, f, 0.06f, -0.01f, 0.05f); break;
    case Expression::Smile: BigSmile(d, f); break;
    case Expression::Unhappy: MouthLine(d, f, 0.11f, -0.09f); break;
    case Expression::Crying: WailingMouth(d, f); break;
    case Expression::Touched:
      FillEllipse(d, f.At(0, 0.3f), f.S(0.05f), f.S(0.065f), Hex(0x5E1518));
      break;
  }
}

// Called last so that hair and hats cannot hide the hand, tears or signs. Neutral and Smile add
// nothing.
void Extras(ImDrawList* d, const FaceFrame& f, const Model& m, Expression e) {
  switch (e) {
    case Expression::Thinking:
      ThinkingHand(d, f, m);
      ThoughtDots(d, f);
      break;
    case Expression::Unhappy: FillDrop(d, f.At(0.34f, -0.12f), f.S(0.07f), Hex(0x6EC0F2)); break;
    case Expression::Crying: Tears(d, f); break;
    case Expression::Touched: Exclamation(d, f); break;
    default: break;
  }
}

}  // namespace

// Model numbers run from 1 to 9; any other draws nothing. The layers are painted from back to
// front, so the order of the calls decides what covers what.
void PaintFace(ImDrawList* draw, int model, Expression expression, const Box& box) {
  if (model < 1 || model > 9) return;
  const Model& m = kModels[model - 1];
  const Box b = box.Fit(1.0f);
  const float disc = b.w * 0.5f;
  // The head centre depends on the disc centre, so it is left empty here and set on the next line.
  // A 100 px box gives a disc of 50, R of 55 and a head centre 3.5 px above the middle.
  FaceFrame f{b.Centre(), disc, disc * 1.1f, {}, m.head_rx, m.head_ry};
  f.hc = {f.c.x, f.c.y - disc * 0.07f};

  const int mark = Mark(draw);
  // White is only a placeholder, since the gradient replaces the colour. The blend must run before
  // any other layer is added, or it would recolour that layer as well.
  draw->AddCircleFilled(f.c, disc, IM_COL32_WHITE);
  RadialGradientSince(draw, mark, {f.c.x, f.c.y - disc * 0.3f}, disc * 1.2f, Lighter(Hex(m.backdrop), 0.45f),
                      Darker(Hex(m.backdrop), 0.1f));
  BackHair(draw, f, m);
  Shoulders(draw, f, m);
  Head(draw, f, m);
  // The beard goes under the mouth; painted later it would cover the lips.
  if (m.beard) Beard(draw, f, m);
  Expressions(draw, f, m, expression);
  Mouth(draw, f, expression);
  if (m.moustache) Moustache(draw, f, m);
  if (m.glasses) Glasses(draw, f);
  FrontHair(draw, f, m);
  Extras(draw, f, m, expression);
}

// The middle is filled opaque, so the frame has to be painted before the face that sits in it.
void PaintAvatarFrame(ImDrawList* draw, const Box& box) {
  const Box b = box.Fit(1.0f);
  const ImVec2 c = b.Centre();
  const float R = b.w * 0.5f;
  // The shadow is shifted down and right and reaches past the box, by 6 percent of the radius at
  // the bottom.
  draw->AddCircleFilled({c.x + R * 0.03f, c.y + R * 0.06f}, R, IM_COL32(0, 0, 0, 70));
  int mark = Mark(draw);
  draw->AddCircleFilled(c, R, IM_COL32_WHITE);
  VerticalGradientSince(draw, mark, b.y, b.y + b.h, Hex(0xFFE9A0), Hex(0xA8700E));
  // A fresh mark keeps the second blend off the outer ring. It runs dark to light, opposite to the
  // first, so the rim looks bevelled. In a 100 px box the outer ring is 6 px wide and the inner
  // one 2.5 px.
  mark = Mark(draw);
  draw->AddCircleFilled(c, R * 0.88f, IM_COL32_WHITE);
  VerticalGradientSince(draw, mark, b.y, b.y + b.h, Hex(0x8A5A08), Hex(0xF6D77A));
  draw->AddCircleFilled(c, R * 0.83f, Hex(0x1B2A22));
}

}  // namespace art
