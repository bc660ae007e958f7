// Card faces of the four decks and the four card backs.
//
// The hands overlap from the left, so every face carries its index (rank over
// suit) at the top-left, large enough to read when only that strip shows.
// Small cards (the portrait hands and table) switch to a compact face: a larger
// index and one big suit instead of pips that would turn to noise.
#include <algorithm>
#include <cmath>

#include "platform/desktop/art_parts.h"

namespace art {
namespace {

using namespace draw;

constexpr float kCompactHeight = 100.0f;  // below this many pixels a face is compact

// PaintCardFace switches on these numbers, and a deck number outside them is painted as the
// classic one.
enum Deck { kClassic = 0, kFourColour = 1, kLargePrint = 2, kModern = 3 };

ImU32 SuitColour(int deck, Suit s) {
  const bool red = s == Suit::Heart || s == Suit::Diamond;
  switch (deck) {
    case kFourColour: {
      // The entry is picked by the suit's numeric value, so this table and the modern one below
      // must keep the order of the Suit enum.
      constexpr std::uint32_t c[4] = {0x151515, 0xD0142C, 0x0E8A3A, 0x1460C8};
      return Hex(c[static_cast<int>(s)]);
    }
    case kModern: {
      constexpr std::uint32_t c[4] = {0x24324F, 0xD8363E, 0x13906A, 0xE2740C};
      return Hex(c[static_cast<int>(s)]);
    }
    case kLargePrint: return red ? Hex(0xD4001C) : Hex(0x050505);
    default: return red ? Hex(0xC8102E) : Hex(0x161616);
  }
}

// Taking the smaller of the width and 0.7 of the height keeps the rounding in proportion on boxes
// of odd shape. A 100 by 140 card gives min(100, 98) * 0.075 = 7.35 px.
float Corner(const Box& b) { return 0.075f * std::min(b.w, b.h * 0.7f); }

// Lays down the shadow, the fill and a thin outline. It has to run before the rest of a face or
// back, since the fill would cover whatever was painted earlier.
void BlankCard(ImDrawList* d, const Box& b, ImU32 top, ImU32 bottom) {
  const float r = Corner(b);
  SoftShadow(d, b.Min(), b.Max(), r, std::max(2.0f, b.w * 0.06f), 0.32f, true);
  GradientRect(d, b.Min(), b.Max(), r, top, bottom);
  d->AddRect(b.Min(), b.Max(), Hex(0x7E7B74, 0.9f), r, 0, 1.0f);
}

// ---------------------------------------------------------------------------
// The index in the corner
// ---------------------------------------------------------------------------

struct IndexStyle {
  float rank_h;     // letter height, px
  float weight;     // stroke thickness / height
  float suit_size;  // suit symbol height, px
  float left;       // left margin, px
  float top;        // top margin, px
};

// The letter of "10" is narrowed so it takes no more room than a K.
float Squeeze(int rank) { return rank == 10 ? 0.8f : 1.0f; }

// Draws rank and suit on one vertical axis and returns the bottom of the suit.
float DrawIndex(ImDrawList* d, const Box& b, int rank, Suit suit, ImU32 col, const IndexStyle& s) {
  // The axis is worked out from the width of a K (rank 13), not of the rank being drawn. Within
  // one style the ranks and suits therefore line up at the same distance from the card's edge,
  // which matters when overlapping hands show only that strip.
  const float column = RankWidth(13, s.rank_h, s.weight);
  const float axis = b.x + s.left + std::max(column, s.suit_size) * 0.5f;
  // The width has to be measured with the same squeeze that RankLetters gets below, or a 10 would
  // sit off the axis.
  const float rw = RankWidth(rank, s.rank_h, s.weight, Squeeze(rank));
  RankLetters(d, rank, {axis - rw * 0.5f, b.y + s.top}, s.rank_h, s.weight, col, Squeeze(rank));
  // This is the suit's centre. Half the symbol takes 0.5 of its size, so the remaining 0.12 is the
  // gap under the letters.
  const float suit_y = b.y + s.top + s.rank_h + s.suit_size * 0.62f;
  SuitSymbol(d, suit, {axis, suit_y}, s.suit_size, col);
  return suit_y + s.suit_size * 0.5f;
}

// The classic index: a seventh of the height on a full card; a quarter on a
// compact one, so the portrait hands stay readable.
IndexStyle ClassicIndex(const Box& b) {
  const bool compact = b.h < kCompactHeight;
  // The letters jump at the limit: a card 99 px high gets about 23.8 px, one of 100 px gets 15 px.
  // The suit size follows from the letter height, so it jumps too.
  const float rank_h = (compact ? 0.24f : 0.15f) * b.h;
  return {rank_h, compact ? 0.16f : 0.15f, rank_h * (compact ? 0.7f : 0.66f), 0.07f * b.w, 0.05f * b.h};
}

// ---------------------------------------------------------------------------
// Pips, aces and emblems
// ---------------------------------------------------------------------------

struct Pip {
  float x, y;  // column 0, 0.5, 1 and row 0..1 inside the pip field
};

// Writes the pip positions into out and returns how many there are. The caller must provide room
// for 10, as nothing is checked here. Ranks outside 2 to 10 give 0, so an ace or picture card gets
// no pips from it.
int Pips(int rank, Pip* out) {
  int n = 0;
  auto add = [&](float x, float y) { out[n++] = {x, y}; };
  auto sides = [&](std::initializer_list<float> rows) {
    for (float r : rows) {
      add(0, r);
      add(1, r);
    }
  };
  switch (rank) {
    case 2: add(0.5f, 0); add(0.5f, 1); break;
    case 3: add(0.5f, 0); add(0.5f, 0.5f); add(0.5f, 1); break;
    case 4: sides({0, 1}); break;
    case 5: sides({0, 1}); add(0.5f, 0.5f); break;
    case 6: sides({0, 0.5f, 1}); break;
    // The single middle pip sits between the first two rows only, so a seven is not the same
    // upside down; the eight adds its counterpart at 0.75.
    case 7: sides({0, 0.5f, 1}); add(0.5f, 0.25f); break;
    case 8: sides({0, 0.5f, 1}); add(0.5f, 0.25f); add(0.5f, 0.75f); break;
    case 9: sides({0, 1.0f / 3, 2.0f / 3, 1}); add(0.5f, 0.5f); break;
    // The rows at the sides are a third apart, so 1/6 and 5/6 put the middle pips halfway between
    // the first two and the last two rows.
    case 10: sides({0, 1.0f / 3, 2.0f / 3, 1}); add(0.5f, 1.0f / 6); add(0.5f, 5.0f / 6); break;
    default: break;
  }
  return n;
}

void DrawPips(ImDrawList* d, const Box& b, int rank, Suit suit, ImU32 col) {
  Pip pips[10];
  const int n = Pips(rank, pips);
  // Limited by both width and height, so pips do not run into one another on a narrow or a flat
  // box. A 100 by 145 card gives min(17, 18.1) = 17 px.
  const float size = std::min(0.17f * b.w, 0.125f * b.h);
  for (int i = 0; i < n; ++i) {
    // Maps the pip field to the middle of the card, from 0.355 to 0.645 of the width and from 0.2
    // to 0.8 of the height, which leaves the side strips to the two indices.
    const ImVec2 c{b.x + b.w * (0.355f + 0.29f * pips[i].x), b.y + b.h * (0.2f + 0.6f * pips[i].y)};
    // Pips below the middle are drawn upside down. The comparison is strict, so a pip exactly on
    // the middle row stays upright: an eight has three turned pips, the one at 0.75 and the two at
    // 1.
    if (pips[i].y > 0.5f) {
      SuitSymbolTurned(d, suit, c, size, col);
    } else {
      SuitSymbol(d, suit, c, size, col);
    }
  }
}

// A big suit in a ring of dots; the ace of spades gets an inlaid double line.
void DrawAce(ImDrawList* d, ImVec2 c, float size, Suit suit, ImU32 col) {
  if (suit == Suit::Spade) {
    SuitSymbol(d, suit, c, size * 1.25f, col);
    // The inlay comes from stacking: a white spade over the large one, then a smaller one in the
    // suit colour, leaving a thin white outline. The order of the three calls matters.
    SuitSymbol(d, suit, {c.x, c.y - size * 0.12f}, size * 0.42f, IM_COL32_WHITE);
    SuitSymbol(d, suit, {c.x, c.y - size * 0.115f}, size * 0.26f, col);
    const float r = size * 0.83f;
    d->AddCircle(c, r, WithAlpha(col, 0.55f), 0, std::max(1.0f, size * 0.025f));
    for (int i = 0; i < 12; ++i) {
      const float a = 2 * kPi * i / 12;
      d->AddCircleFilled({c.x + std::cos(a) * r, c.y + std::sin(a) * r}, std::max(1.0f, size * 0.035f), col);
    }
    return;
  }
  SuitSymbol(d, suit, c, size, col);
  const float r = size * 0.72f;
  d->AddCircle(c, r, WithAlpha(col, 0.45f), 0, std::max(1.0f, size * 0.02f));
  for (int i = 0; i < 8; ++i) {
    // The extra kPi / 8 turns the ring by 22.5 degrees, so the dots straddle the vertical and
    // horizontal axes and none sits straight above the suit.
    const float a = 2 * kPi * i / 8 + kPi / 8;
    d->AddCircleFilled({c.x + std::cos(a) * r, c.y + std::sin(a) * r}, std::max(0.8f, size * 0.03f), col);
  }
}

// The sign of a picture card: a crown (K), a tiara (Q) or a feathered cap (J).
void DrawEmblem(ImDrawList* d, int rank, ImVec2 c, float size, ImU32 col, ImU32 jewel) {
  // Converts offsets from the centre, in units of size with y pointing down, to pixels. The shapes
  // below are given in these units and scale together.
  auto P = [&](float x, float y) { return ImVec2{c.x + x * size, c.y + y * size}; };
  const float line = std::max(1.0f, size * 0.05f);
  if (rank == 13) {
    // The crown's outline is concave: a band with three overlapping points.
    d->AddRectFilled(P(-0.5f, 0.0f), P(0.5f, 0.3f), col);
    // Each point is a triangle of its own, hence convex. Their bases overlap, from -0.5 to -0.12,
    // -0.3 to 0.3 and 0.12 to 0.5, and also reach into the band, so no gap shows between them.
    const ImVec2 left[3] = {P(-0.5f, 0.1f), P(-0.5f, -0.25f), P(-0.12f, 0.1f)};
    const ImVec2 mid[3] = {P(-0.3f, 0.1f), P(0, -0.38f), P(0.3f, 0.1f)};
    const ImVec2 right[3] = {P(0.12f, 0.1f), P(0.5f, -0.25f), P(0.5f, 0.1f)};
    FillPolygon(d, left, 3, col);
    FillPolygon(d, mid, 3, col);
    FillPolygon(d, right, 3, col);
    d->AddRectFilled(P(-0.52f, 0.22f), P(0.52f, 0.42f), col, size * 0.04f);
    d->AddCircleFilled(P(-0.5f, -0.27f), size * 0.08f, col);
    d->AddCircleFilled(P(0, -0.4f), size * 0.09f, col);
    d->AddCircleFilled(P(0.5f, -0.27f), size * 0.08f, col);
    d->AddCircleFilled(P(0, 0.32f), size * 0.07f, jewel);
    d->AddCircleFilled(P(-0.3f, 0.32f), size * 0.05f, jewel);
    d->AddCircleFilled(P(0.3f, 0.32f), size * 0.05f, jewel);
  } else if (rank == 12) {
    // The arc's centre lies 0.55 of the size below c, and with y pointing down the angles between
    // kPi and 2 * kPi are its upper side. The top of the band therefore passes through c itself.
    d->PathArcTo(P(0, 0.55f), size * 0.55f, kPi * 1.15f, kPi * 1.85f);
    StrokePath(d, col, line * 2.2f, false);
    for (int i = 0; i < 5; ++i) {
      // The five spikes stand at 1.2 to 1.8 times kPi. The middle one, i = 2, is at 1.5 * kPi,
      // straight up; its tip is 0.98 - 0.55 = 0.43 of the size above c and carries the jewel.
      const float a = kPi * (1.2f + 0.15f * i);
      const ImVec2 base{c.x + std::cos(a) * size * 0.55f, c.y + 0.55f * size + std::sin(a) * size * 0.55f};
      const ImVec2 tip{c.x + std::cos(a) * size * (i == 2 ? 0.98f : 0.8f),
                       c.y + 0.55f * size + std::sin(a) * size * (i == 2 ? 0.98f : 0.8f)};
      RoundLine(d, base, tip, col, line * 1.6f);
      d->AddCircleFilled(tip, size * (i == 2 ? 0.1f : 0.07f), i == 2 ? jewel : col);
    }
  } else {
    // The jack's sign is an upright sword.
    RoundLine(d, P(0, -0.5f), P(0, 0.2f), col, line * 3.0f);
    // The blade is a line with rounded ends, so this triangle covers its upper end to give it a
    // point.
    const ImVec2 tip[3] = {P(-0.075f, -0.46f), P(0.075f, -0.46f), P(0, -0.62f)};
    FillPolygon(d, tip, 3, col);
    RoundLine(d, P(-0.3f, 0.2f), P(0.3f, 0.2f), col, line * 2.6f);
    RoundLine(d, P(0, 0.2f), P(0, 0.44f), jewel, line * 2.6f);
    d->AddCircleFilled(P(0, 0.5f), size * 0.08f, col);
  }
}

// ---------------------------------------------------------------------------
// Court figures (classic and four-colour decks)
// ---------------------------------------------------------------------------

struct CourtColours {
  ImU32 robe, trim, gold, hair, skin, ink;
};

// Chooses colours so that robe and front panel contrast. In the four-colour deck the robe has the
// suit's own colour, with red trim for spades and diamonds and navy for hearts and clubs. In the
// classic deck red and blue simply change places between red and black suits. Hair depends on the
// rank alone.
CourtColours CourtPalette(int deck, int rank, Suit suit) {
  const ImU32 suit_col = SuitColour(deck, suit);
  const bool red = suit == Suit::Heart || suit == Suit::Diamond;
  CourtColours c{};
  c.gold = Hex(0xE9B93A);
  c.skin = Hex(0xF6D2AE);
  c.ink = Hex(0x2A2018);
  if (deck == kFourColour) {
    c.robe = suit_col;
    c.trim = suit == Suit::Spade || suit == Suit::Diamond ? Hex(0xC8102E) : Hex(0x1D2C5A);
  } else {
    c.robe = red ? Hex(0xC8102E) : Hex(0x1F3F8F);
    c.trim = red ? Hex(0x1F3F8F) : Hex(0xC8102E);
  }
  c.hair = rank == 13 ? Hex(0xE8E4DA) : (rank == 12 ? Hex(0xE6B84A) : Hex(0x7A4A22));
  return c;
}

// One half of a double-headed court figure, from the frame's top to its middle.
void CourtHalf(ImDrawList* d, const Box& h, int rank, Suit suit, ImU32 suit_col, const CourtColours& c) {
  // Positions are fractions of the half box, while thicknesses and round shapes are scaled from
  // its width, so the head keeps its shape if the height changes. The parts are painted from back
  // to front: hair, robe, collar, neck, head, headwear, then what the hand holds. Moving a step
  // changes what covers what.
  auto P = [&](float u, float v) { return h.P(u, v); };
  const float s = h.w;
  const float line = std::max(0.8f, s * 0.018f);
  const ImVec2 head = P(0.5f, 0.36f);
  const float hx = s * 0.15f, hy = s * 0.18f;

  // Hair behind the head: long for the queen, a mane for the king.
  if (rank == 12) {
    d->AddRectFilled(P(0.3f, 0.34f), P(0.7f, 0.72f), c.hair, s * 0.08f);
    FillEllipse(d, head, hx * 1.3f, hy * 1.15f, c.hair);
  } else if (rank == 13) {
    FillEllipse(d, {head.x, head.y - hy * 0.1f}, hx * 1.25f, hy * 1.1f, c.hair);
  }

  // Robe and shoulders down to the middle line.
  d->PathLineTo(P(0.1f, 1.0f));
  // The outline starts and ends at v = 1, the figure's middle line, so the flat lower edge of the
  // robe meets that of the turned copy.
  d->PathBezierCubicCurveTo(P(0.1f, 0.76f), P(0.22f, 0.64f), P(0.38f, 0.62f));
  d->PathLineTo(P(0.62f, 0.62f));
  d->PathBezierCubicCurveTo(P(0.78f, 0.64f), P(0.9f, 0.76f), P(0.9f, 1.0f));
  FillPath(d, c.robe);
  // A front panel in the second colour with gold edges and a suit mark.
  const ImVec2 panel[4] = {P(0.41f, 0.64f), P(0.59f, 0.64f), P(0.64f, 1.0f), P(0.36f, 1.0f)};
  FillPolygon(d, panel, 4, c.trim);
  RoundLine(d, P(0.41f, 0.64f), P(0.36f, 1.0f), c.gold, line * 1.6f);
  RoundLine(d, P(0.59f, 0.64f), P(0.64f, 1.0f), c.gold, line * 1.6f);
  SuitSymbol(d, suit, P(0.5f, 0.85f), s * 0.12f, c.gold);
  // Sleeve edges, so the shoulders read as arms.
  d->PathArcTo(P(0.22f, 1.02f), s * 0.13f, -kPi * 0.95f, -kPi * 0.25f);
  StrokePath(d, Darker(c.robe, 0.35f), line * 1.2f, false);
  // The mirror image of the first sleeve: the centre moves from 0.22 to 0.78 and the angles are
  // reflected about straight up.
  d->PathArcTo(P(0.78f, 1.02f), s * 0.13f, -kPi * 0.75f, -kPi * 0.05f);
  StrokePath(d, Darker(c.robe, 0.35f), line * 1.2f, false);
  // Collar: ermine for the king, gold for the others.
  const ImU32 collar = rank == 13 ? IM_COL32_WHITE : c.gold;
  d->PathLineTo(P(0.28f, 0.64f));
  d->PathBezierQuadraticCurveTo(P(0.5f, 0.8f), P(0.72f, 0.64f));
  d->PathLineTo(P(0.62f, 0.6f));
  d->PathLineTo(P(0.38f, 0.6f));
  FillPath(d, collar);
  if (rank == 13) {
    // The remainder of i by 2 moves every second spot down by 0.03, giving a zigzag at 0.66 and
    // 0.69.
    for (int i = 0; i < 4; ++i) d->AddCircleFilled(P(0.35f + 0.1f * i, 0.66f + (i % 2) * 0.03f), s * 0.014f, c.ink);
  }

  // Neck and head.
  d->AddRectFilled(P(0.45f, 0.48f), P(0.55f, 0.64f), Darker(c.skin, 0.08f));
  FillEllipse(d, head, hx, hy, c.skin);
  StrokeEllipse(d, head, hx, hy, WithAlpha(c.ink, 0.55f), line);
  // Face: brows, eyes, nose and mouth; the king's beard.
  d->AddCircleFilled({head.x - hx * 0.38f, head.y - hy * 0.05f}, s * 0.017f, c.ink);
  d->AddCircleFilled({head.x + hx * 0.38f, head.y - hy * 0.05f}, s * 0.017f, c.ink);
  RoundLine(d, {head.x - hx * 0.6f, head.y - hy * 0.3f}, {head.x - hx * 0.15f, head.y - hy * 0.32f}, c.ink, line * 0.8f);
  RoundLine(d, {head.x + hx * 0.15f, head.y - hy * 0.32f}, {head.x + hx * 0.6f, head.y - hy * 0.3f}, c.ink, line * 0.8f);
  RoundLine(d, {head.x, head.y}, {head.x - hx * 0.1f, head.y + hy * 0.25f}, WithAlpha(c.ink, 0.5f), line);
  if (rank == 13) {
    // Two curves between the cheeks form a crescent. Halfway along, the outer one reaches 1.025 *
    // hy below the head's centre, just past the chin, and the inner one 0.275 * hy. The mouth at
    // 0.45 * hy lies on the beard and so must be drawn after it.
    d->PathLineTo({head.x - hx * 0.95f, head.y + hy * 0.05f});
    d->PathBezierQuadraticCurveTo({head.x, head.y + hy * 2.0f}, {head.x + hx * 0.95f, head.y + hy * 0.05f});
    d->PathBezierQuadraticCurveTo({head.x, head.y + hy * 0.5f}, {head.x - hx * 0.95f, head.y + hy * 0.05f});
    FillPath(d, c.hair);
    RoundLine(d, {head.x - hx * 0.4f, head.y + hy * 0.45f}, {head.x + hx * 0.4f, head.y + hy * 0.45f}, c.ink, line);
  } else {
    // With y pointing down, angles between 0 and kPi are the lower side of the circle, so the arc
    // curves up at its ends as a smile.
    d->PathArcTo({head.x, head.y + hy * 0.35f}, hx * 0.3f, 0.3f, kPi - 0.3f);
    StrokePath(d, Hex(0xA8323A), line * 1.3f, false);
    d->AddCircleFilled({head.x - hx * 0.55f, head.y + hy * 0.3f}, s * 0.025f, Hex(0xF0A0A0, 0.6f));
    d->AddCircleFilled({head.x + hx * 0.55f, head.y + hy * 0.3f}, s * 0.025f, Hex(0xF0A0A0, 0.6f));
  }

  // Headwear: the king's crown, the queen's tiara, the jack's feathered cap.
  if (rank == 11) {
    FillEllipse(d, {head.x - hx * 0.1f, head.y - hy * 0.85f}, hx * 1.25f, hy * 0.4f, c.robe);
    d->AddRectFilled({head.x - hx * 1.05f, head.y - hy * 0.75f}, {head.x + hx * 1.05f, head.y - hy * 0.5f}, c.gold,
                     s * 0.02f);
    d->PathLineTo({head.x + hx * 0.7f, head.y - hy * 0.9f});
    d->PathBezierCubicCurveTo({head.x + hx * 1.6f, head.y - hy * 1.4f}, {head.x + hx * 1.8f, head.y - hy * 1.9f},
                              {head.x + hx * 1.3f, head.y - hy * 2.05f});
    StrokePath(d, c.trim, line * 2.2f, false);
  } else {
    // Only queens and kings get here, as the jack's cap is handled above.
    DrawEmblem(d, rank, {head.x, head.y - hy * 1.05f}, s * (rank == 12 ? 0.22f : 0.27f), c.gold, c.trim);
  }

  // What each figure holds: a sword, a flower, a halberd.
  if (rank == 13) {
    RoundLine(d, P(0.84f, 0.08f), P(0.84f, 0.9f), Hex(0xC9CED6), line * 2.2f);
    RoundLine(d, P(0.76f, 0.7f), P(0.92f, 0.7f), c.gold, line * 2.2f);
    // The hand is painted over the hilt so that it seems to grip it; the queen's and the jack's
    // hands are likewise painted after what they hold.
    d->AddCircleFilled(P(0.84f, 0.78f), s * 0.035f, c.skin);
  } else if (rank == 12) {
    RoundLine(d, P(0.79f, 0.86f), P(0.8f, 0.5f), Hex(0x2F7D32), line * 1.5f);
    const ImVec2 flower = P(0.8f, 0.46f);
    for (int i = 0; i < 5; ++i) {
      const float a = 2 * kPi * i / 5;
      d->AddCircleFilled({flower.x + std::cos(a) * s * 0.045f, flower.y + std::sin(a) * s * 0.045f}, s * 0.035f,
                         c.trim);
    }
    d->AddCircleFilled(flower, s * 0.03f, c.gold);
    d->AddCircleFilled(P(0.79f, 0.8f), s * 0.035f, c.skin);
  } else {
    RoundLine(d, P(0.16f, 0.14f), P(0.16f, 0.98f), Hex(0x8B5A2B), line * 1.8f);
    const ImVec2 blade[3] = {P(0.16f, 0.1f), P(0.3f, 0.24f), P(0.16f, 0.32f)};
    FillPolygon(d, blade, 3, Hex(0xC9CED6));
    d->AddCircleFilled(P(0.18f, 0.8f), s * 0.035f, c.skin);
  }

  // The suit beside the head, as on printed court cards.
  SuitSymbol(d, suit, P(rank == 11 ? 0.84f : 0.16f, 0.2f), s * 0.16f, suit_col);
}

void DrawCourt(ImDrawList* d, const Box& card, int deck, int rank, Suit suit, ImU32 suit_col) {
  // The margins are equal on opposite sides: 0.23 + 0.54 / 2 and 0.09 + 0.82 / 2 both give 0.5.
  // The frame thus shares the card's centre and the half turn below stays inside it.
  const Box frame{card.x + card.w * 0.23f, card.y + card.h * 0.09f, card.w * 0.54f, card.h * 0.82f};
  const CourtColours c = CourtPalette(deck, rank, suit);
  GradientRect(d, frame.Min(), frame.Max(), frame.w * 0.04f, Hex(0xFFF7E0), Hex(0xF7E9C4));
  const Box half{frame.x, frame.y, frame.w, frame.h * 0.5f};
  CourtHalf(d, half, rank, suit, suit_col, c);
  // The lower figure is the same half drawn again in the same place and then turned about the
  // frame's centre. The mark has to be taken between the two calls; earlier, the upper figure
  // would turn as well.
  const int lower = Mark(d);
  CourtHalf(d, half, rank, suit, suit_col, c);
  RotateSince(d, lower, frame.Centre(), 180.0f);
  // Drawn after both halves, so it covers the seam where the robes meet.
  d->AddLine(frame.P(0.02f, 0.5f), frame.P(0.98f, 0.5f), WithAlpha(c.ink, 0.5f), 1.0f);
  d->AddRect(frame.Min(), frame.Max(), suit_col, frame.w * 0.04f, 0, std::max(1.0f, card.w * 0.012f));
}

// ---------------------------------------------------------------------------
// The four decks
// ---------------------------------------------------------------------------

void TurnedIndex(ImDrawList* d, const Box& b, int rank, Suit suit, ImU32 col, const IndexStyle& s) {
  // Paints the index in its usual corner and then turns only the vertices added since the mark,
  // which moves it to the opposite corner upside down.
  const int mark = Mark(d);
  DrawIndex(d, b, rank, suit, col, s);
  RotateSince(d, mark, b.Centre(), 180.0f);
}

// Decks 0 and 1 share their layout; only the colours differ.
void TraditionalFace(ImDrawList* d, const Box& b, int deck, int rank, Suit suit) {
  const ImU32 col = SuitColour(deck, suit);
  BlankCard(d, b, Hex(0xFFFFFF), Hex(0xF4F2EC));
  const IndexStyle index = ClassicIndex(b);
  DrawIndex(d, b, rank, suit, col, index);
  // A card's width under normal proportions, but held to 0.69 of the height so that symbols still
  // fit a box that is too wide.
  const float unit = std::min(b.w, b.h * 0.69f);
  // The compact face ends inside this block, so small cards get neither the second index nor pips
  // or court figures.
  if (b.h < kCompactHeight) {
    const ImVec2 c = b.P(0.64f, 0.7f);
    if (rank >= 11 && rank <= 13) {
      const Box panel{b.x + b.w * 0.4f, b.y + b.h * 0.46f, b.w * 0.5f, b.h * 0.46f};
      d->AddRectFilled(panel.Min(), panel.Max(), Hex(0xFBEFCB), unit * 0.05f);
      d->AddRect(panel.Min(), panel.Max(), col, unit * 0.05f, 0, 1.0f);
      DrawEmblem(d, rank, panel.P(0.5f, 0.3f), panel.w * 0.4f, Hex(0xD9A62A), col);
      SuitSymbol(d, suit, panel.P(0.5f, 0.7f), panel.w * 0.42f, col);
    } else {
      SuitSymbol(d, suit, c, unit * (rank == 14 ? 0.5f : 0.42f), col);
    }
    return;
  }
  TurnedIndex(d, b, rank, suit, col, index);
  // The ace has rank 14 and must be tested before the range from 11 up, or it would be drawn as a
  // court card.
  if (rank == 14) {
    DrawAce(d, b.Centre(), unit * 0.42f, suit, col);
  } else if (rank >= 11) {
    DrawCourt(d, b, deck, rank, suit, col);
  } else {
    DrawPips(d, b, rank, suit, col);
  }
}

void LargePrintFace(ImDrawList* d, const Box& b, int rank, Suit suit) {
  const ImU32 col = SuitColour(kLargePrint, suit);
  BlankCard(d, b, Hex(0xFFFFFF), Hex(0xF6F6F2));
  const float rank_h = 0.29f * b.h;
  // The fields are letter height, stroke weight, suit size, left and top margin. On a card 200 px
  // high the letters are 58 px and the suit about 36 px. This deck uses one layout for small and
  // large cards.
  const IndexStyle index{rank_h, 0.17f, rank_h * 0.62f, 0.06f * b.w, 0.045f * b.h};
  DrawIndex(d, b, rank, suit, col, index);
  const float unit = std::min(b.w, b.h * 0.69f);
  SuitSymbol(d, suit, b.P(0.66f, 0.74f), unit * 0.5f, col);
  if (rank >= 11 && rank <= 13) DrawEmblem(d, rank, b.P(0.78f, 0.15f), unit * 0.26f, col, Hex(0xE9B93A));
}

void ModernFace(ImDrawList* d, const Box& b, int rank, Suit suit) {
  const ImU32 col = SuitColour(kModern, suit);
  BlankCard(d, b, Hex(0xFDFCF8), Hex(0xF1EEE6));
  // A coloured band down the left edge carries the index in white.
  const float r = Corner(b);
  const Box band{b.x, b.y, b.w * 0.36f, b.h};
  // Only the left corners are rounded, to follow the card's own; the right edge of the band stays
  // straight across the face.
  GradientRect(d, band.Min(), band.Max(), r, Lighter(col, 0.08f), Darker(col, 0.12f), ImDrawFlags_RoundCornersLeft);
  IndexStyle index = ClassicIndex(b);
  index.rank_h *= 1.08f;
  index.suit_size = index.rank_h * 0.7f;
  index.weight = 0.16f;
  // Repeats the column width DrawIndex works out, so that the left margin set next puts the axis
  // at the middle of the band. It must come after the changes to height, weight and suit size,
  // which it depends on.
  const float column = std::max(RankWidth(13, index.rank_h, index.weight), index.suit_size);
  index.left = (band.w - column) * 0.5f;
  index.top = 0.06f * b.h;
  DrawIndex(d, b, rank, suit, IM_COL32_WHITE, index);
  const float unit = std::min(b.w, b.h * 0.69f);
  const ImVec2 c = b.P(0.68f, 0.56f);
  if (rank >= 11 && rank <= 13) {
    DrawEmblem(d, rank, b.P(0.68f, 0.36f), unit * 0.34f, col, Darker(col, 0.35f));
    SuitSymbol(d, suit, b.P(0.68f, 0.68f), unit * 0.34f, col);
  } else if (rank == 14) {
    d->AddCircle(c, unit * 0.27f, WithAlpha(col, 0.5f), 0, std::max(1.0f, unit * 0.02f));
    SuitSymbol(d, suit, c, unit * 0.38f, col);
  } else {
    SuitSymbol(d, suit, c, unit * 0.36f, col);
    // A row of dots under the suit counts the pips for a quick glance.
    const float dot = std::max(1.0f, unit * 0.022f);
    // Up to five dots fit in one row; more are split in two, the upper row taking the odd one. A
    // seven has per_row = 4 and shows four dots over three.
    const int per_row = rank > 5 ? (rank + 1) / 2 : rank;
    for (int i = 0; i < rank; ++i) {
      const int row = i / per_row;
      const int in_row = std::min(per_row, rank - row * per_row);
      // Centres each row on its own count. In the lower row of a seven in_row is 3, so the offsets
      // are -1, 0 and 1 times the spacing of 3.2 dots.
      const float x = c.x + (static_cast<float>(i % per_row) - (in_row - 1) * 0.5f) * dot * 3.2f;
      d->AddCircleFilled({x, b.y + b.h * (0.83f + 0.055f * row)}, dot, WithAlpha(col, 0.8f));
    }
  }
}

// ---------------------------------------------------------------------------
// Backs
// ---------------------------------------------------------------------------

// Clips the segment a–b to the box; false when nothing is left.
bool ClipSegment(const Box& r, ImVec2& a, ImVec2& b) {
  float t0 = 0, t1 = 1;
  const float dx = b.x - a.x, dy = b.y - a.y;
  // Treats the segment as a + t * (b - a) and narrows t from 0..1 against the left, right, top and
  // bottom edges in turn. For x from -5 to 15 in a box from 0 to 10, the left edge gives t = 5 /
  // 20 = 0.25 and the right 15 / 20 = 0.75, which leaves x from 0 to 10.
  const float p[4] = {-dx, dx, -dy, dy};
  const float q[4] = {a.x - r.x, r.x + r.w - a.x, a.y - r.y, r.y + r.h - a.y};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this edge: it is either wholly outside or not limited by it.
    // The test also keeps the division below from dividing by zero.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const float t = q[i] / p[i];
    // A negative p means the segment enters across this edge, which raises the start; a positive
    // one means it leaves, which lowers the end.
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  // Both new ends are measured from the old start, so it has to be saved before a is overwritten.
  const ImVec2 a0 = a;
  a = {a0.x + dx * t0, a0.y + dy * t0};
  b = {a0.x + dx * t1, a0.y + dy * t1};
  return true;
}

void ClippedLine(ImDrawList* d, const Box& r, ImVec2 a, ImVec2 b, ImU32 col, float thick) {
  // The line is cut as geometry and not by a clip rectangle, so the result stays correct when the
  // sprite's vertices are turned afterwards.
  if (ClipSegment(r, a, b)) d->AddLine(a, b, col, thick);
}

// Two families of diagonal lines over the panel.
void Lattice(ImDrawList* d, const Box& r, float step, ImU32 col, float thick) {
  // Lines move by span both across and down, so they run at 45 degrees. As span is at least the
  // height, each one passes the bottom edge before it ends.
  const float span = r.w + r.h;
  for (float o = -r.h; o < r.w + step; o += step) {
    ClippedLine(d, r, {r.x + o, r.y}, {r.x + o + span, r.y + span}, col, thick);
    ClippedLine(d, r, {r.x + o, r.y}, {r.x + o - span, r.y + span}, col, thick);
  }
}

void DiamondAt(ImDrawList* d, ImVec2 c, float rx, float ry, ImU32 col) {
  const ImVec2 q[4] = {{c.x, c.y - ry}, {c.x + rx, c.y}, {c.x, c.y + ry}, {c.x - rx, c.y}};
  FillPolygon(d, q, 4, col);
}

// Green felt's partner: a red lattice with white diamonds.
void BackLattice(ImDrawList* d, const Box& p) {
  GradientRect(d, p.Min(), p.Max(), p.w * 0.04f, Hex(0xC42A33), Hex(0x8F1822));
  const float step = p.w * 0.16f;
  Lattice(d, p, step, Hex(0xFFFFFF, 0.45f), std::max(1.0f, p.w * 0.012f));
  for (float y = p.y + step * 0.5f; y < p.y + p.h; y += step * 0.5f) {
    // Adding 0.5 rounds to the nearest row. y is built up by repeated addition, and a plain cast
    // could turn 1.9999 into 1 and break the alternation of the rows.
    const int row = static_cast<int>((y - p.y) / (step * 0.5f) + 0.5f);
    for (float x = p.x + (row % 2 == 0 ? step * 0.5f : 0.0f); x <= p.x + p.w + 0.5f; x += step) {
      // Leaves out diamonds that would stick out at the sides; 0.12 of a step is slightly more
      // than their half width of 0.1.
      if (x - step * 0.12f < p.x || x + step * 0.12f > p.x + p.w) continue;
      DiamondAt(d, {x, y}, step * 0.1f, step * 0.1f, Hex(0xFFE9C0, 0.9f));
    }
  }
  const ImVec2 c = p.Centre();
  FillEllipse(d, c, p.w * 0.28f, p.w * 0.34f, Hex(0x8F1822));
  StrokeEllipse(d, c, p.w * 0.28f, p.w * 0.34f, Hex(0xF4D58D), std::max(1.0f, p.w * 0.025f));
  SuitSymbol(d, Suit::Spade, c, p.w * 0.34f, Hex(0xF4D58D));
}

// Blue felt's partner: navy with rows of silver rosettes.
void BackRosettes(ImDrawList* d, const Box& p) {
  GradientRect(d, p.Min(), p.Max(), p.w * 0.04f, Hex(0x24508F), Hex(0x15305C));
  const float step = p.w * 0.25f;
  // The counts are cut to whole numbers of at least 1, then the cells are stretched to fill the
  // panel without a remainder. A panel of 100 by 145 has a step of 25, hence 4 columns and 5 rows
  // of cells 25 by 29. The minimum also prevents a division by zero on a flat panel.
  const int cols = std::max(1, static_cast<int>(p.w / step));
  const int rows = std::max(1, static_cast<int>(p.h / step));
  const float sx = p.w / cols, sy = p.h / rows;
  const ImU32 ink = Hex(0xCFE0F5, 0.7f);
  const float thick = std::max(1.0f, p.w * 0.01f);
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < cols; ++i) {
      const ImVec2 c{p.x + sx * (i + 0.5f), p.y + sy * (j + 0.5f)};
      const float r = std::min(sx, sy) * 0.4f;
      d->AddCircle(c, r, ink, 0, thick);
      for (int k = 0; k < 4; ++k) {
        // Neighbouring rosettes are turned by 45 degrees against each other, like the colours of a
        // chessboard.
        const float a = kPi * 0.5f * k + ((i + j) % 2 ? kPi * 0.25f : 0.0f);
        d->AddCircle({c.x + std::cos(a) * r * 0.5f, c.y + std::sin(a) * r * 0.5f}, r * 0.5f, ink, 0, thick);
      }
      d->AddCircleFilled(c, r * 0.12f, Hex(0xFFFFFF, 0.85f));
    }
  }
  d->AddRect(p.Min(), p.Max(), Hex(0xCFE0F5, 0.8f), p.w * 0.04f, 0, thick * 1.5f);
}

// Dark wood's partner: black and gold, rays from a central diamond.
void BackSunburst(ImDrawList* d, const Box& p) {
  GradientRect(d, p.Min(), p.Max(), p.w * 0.04f, Hex(0x2A2622), Hex(0x151311));
  const ImU32 gold = Hex(0xD4AF5A);
  const float thick = std::max(1.0f, p.w * 0.01f);
  const ImVec2 c = p.Centre();
  for (int i = 0; i < 36; ++i) {
    const float a = 2 * kPi * i / 36;
    // A ray as long as the panel's height reaches beyond the corners of an upright panel, and
    // ClippedLine then cuts it at the edge.
    const ImVec2 far{c.x + std::cos(a) * p.h, c.y + std::sin(a) * p.h};
    ClippedLine(d, p, c, far, WithAlpha(gold, 0.45f), thick);
  }
  for (int k = 1; k <= 3; ++k) {
    // The three frames lie 5, 10 and 15 percent of the width inside the panel, with opacities of
    // 0.7, 0.5 and 0.3, fading inwards.
    const float in = p.w * 0.05f * k;
    d->AddRect({p.x + in, p.y + in}, {p.x + p.w - in, p.y + p.h - in}, WithAlpha(gold, 0.9f - 0.2f * k), 0, 0, thick);
  }
  DiamondAt(d, c, p.w * 0.3f, p.h * 0.24f, Hex(0x1E1B18));
  // The same corners as the filled diamond above, needed again for its gold outline. The diamond
  // itself covers the point where the rays meet.
  const ImVec2 q[4] = {{c.x, c.y - p.h * 0.24f}, {c.x + p.w * 0.3f, c.y}, {c.x, c.y + p.h * 0.24f}, {c.x - p.w * 0.3f, c.y}};
  d->AddPolyline(q, 4, gold, ImDrawFlags_Closed, thick * 2.0f);
  SuitSymbol(d, Suit::Club, c, p.w * 0.26f, gold);
}

// Burgundy's partner: an argyle of wine and rose with cream stitching.
void BackArgyle(ImDrawList* d, const Box& p) {
  GradientRect(d, p.Min(), p.Max(), p.w * 0.04f, Hex(0x7A1F3A), Hex(0x541226));
  const int cols = 3;
  const float rx = p.w / cols * 0.5f;
  // Fits whole rows of diamonds about 1.3 times as high as wide, then adjusts ry to fill the
  // height exactly. A panel of 90 by 135 has rx = 15, and 135 / 39 = 3.46 rounds to 3 rows, so the
  // diamonds are 30 by 45.
  const int rows = std::max(2, static_cast<int>(std::round(p.h / (rx * 2.6f))));
  const float ry = p.h / rows * 0.5f;
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < cols; ++i) {
      const ImVec2 c{p.x + rx * (2 * i + 1), p.y + ry * (2 * j + 1)};
      DiamondAt(d, c, rx, ry, (i + j) % 2 ? Hex(0x9C2F4F) : Hex(0x6A1830));
    }
  }
  const ImU32 stitch = Hex(0xF3DDB8, 0.55f);
  const float thick = std::max(1.0f, p.w * 0.008f);
  for (int k = -rows; k <= cols * 2; ++k) {
    // The lines have the slope of the diamonds' sides. Those with odd k run along the sides, those
    // with even k through the centres.
    const ImVec2 a{p.x + rx * k, p.y};
    ClippedLine(d, p, a, {a.x + rx * rows * 2, a.y + ry * rows * 2}, stitch, thick);
    ClippedLine(d, p, a, {a.x - rx * rows * 2, a.y + ry * rows * 2}, stitch, thick);
  }
  const ImVec2 c = p.Centre();
  d->AddCircleFilled(c, p.w * 0.2f, Hex(0x541226));
  d->AddCircle(c, p.w * 0.2f, Hex(0xF3DDB8), 0, thick * 2.0f);
  SuitSymbol(d, Suit::Heart, c, p.w * 0.22f, Hex(0xF3DDB8));
}

}  // namespace

void PaintCardFace(ImDrawList* draw, int deck, int card_index, const Box& box) {
  // Numbers outside the pack paint nothing, which also keeps the suit within 0 to 3, as the colour
  // tables require.
  if (card_index < 0 || card_index > 51) return;
  const auto suit = static_cast<Suit>(card_index / 13);
  // Ranks run from 2 to 14, the ace being highest. Card 25 is 25 / 13 = suit 1 and 25 % 13 + 2 =
  // 14, that suit's ace.
  const int rank = card_index % 13 + 2;
  switch (deck) {
    case kLargePrint: LargePrintFace(draw, box, rank, suit); break;
    case kModern: ModernFace(draw, box, rank, suit); break;
    case kFourColour: TraditionalFace(draw, box, kFourColour, rank, suit); break;
    default: TraditionalFace(draw, box, kClassic, rank, suit); break;
  }
}

void PaintCardBack(ImDrawList* draw, int back, const Box& box) {
  BlankCard(draw, box, Hex(0xFFFFFF), Hex(0xF1EFE9));
  // Leaves a white border from the blank card around the pattern: on a 100 by 140 card, 98 * 0.07
  // is about 6.9 px a side. The patterns get only the inner panel; an unknown back number falls to
  // the lattice.
  const float margin = std::min(box.w, box.h * 0.7f) * 0.07f;
  const Box panel = box.Inset(margin);
  switch (back) {
    case 1: BackRosettes(draw, panel); break;
    case 2: BackSunburst(draw, panel); break;
    case 3: BackArgyle(draw, panel); break;
    default: BackLattice(draw, panel); break;
  }
}

}  // namespace art
