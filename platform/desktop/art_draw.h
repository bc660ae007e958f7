// Drawing helpers shared by the art files: colours, the shapes ImGui lacks
// (ellipses, polygons of either winding, round-capped strokes, gradients),
// the four suit symbols, the stroked card-index letters, centred text, and
// edits of the vertices just drawn (rotation, recolouring).
//
// Everything is drawn in pixels, y growing downward, into an ImDrawList.
// Vertex edits work on the vertices added since a mark (draw->VtxBuffer.Size
// taken before drawing), so a picture can be drawn upright and then turned or
// shaded as a whole.
#pragma once

#include <imgui.h>

#include <cstdint>

namespace art::draw {

// ---------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------

ImU32 Hex(std::uint32_t rgb, float alpha = 1.0f);  // 0xRRGGBB
ImU32 Mix(ImU32 a, ImU32 b, float t);               // t = 0 gives a, 1 gives b
ImU32 Lighter(ImU32 c, float t);                    // toward white by t
ImU32 Darker(ImU32 c, float t);                     // toward black by t
ImU32 WithAlpha(ImU32 c, float alpha);              // alpha multiplied by `alpha`
ImU32 Multiply(ImU32 c, const ImVec4& tint);        // each channel times the tint's

// ---------------------------------------------------------------------------
// Vertex edits (on everything drawn since `mark = Mark(draw)`)
// ---------------------------------------------------------------------------

inline int Mark(const ImDrawList* draw) { return draw->VtxBuffer.Size; }
// Turns the vertices counter-clockwise as seen on screen.
void RotateSince(ImDrawList* draw, int mark, ImVec2 centre, float degrees);
// Replaces the colour by a vertical blend from `top` at y0 to `bottom` at y1;
// the drawn alpha (anti-aliased edges) is kept.
void VerticalGradientSince(ImDrawList* draw, int mark, float y0, float y1, ImU32 top, ImU32 bottom);
// Replaces the colour by a radial blend from `inner` at the centre to `outer` at radius r.
void RadialGradientSince(ImDrawList* draw, int mark, ImVec2 centre, float r, ImU32 inner, ImU32 outer);
void MultiplySince(ImDrawList* draw, int mark, const ImVec4& tint);
// Greys the colours (disabled controls): saturation removed by `amount`, dimmed.
void GreySince(ImDrawList* draw, int mark, float amount);
// Moves every colour toward white (t > 0) or black (t < 0).
void BrightenSince(ImDrawList* draw, int mark, float t);

// ---------------------------------------------------------------------------
// Paths and shapes
// ---------------------------------------------------------------------------

// Fills the draw list's current path as a convex polygon whatever its winding
// (ImGui's anti-aliasing needs clockwise points on screen) and clears it. The
// points are joined in short triangles from the top down rather than ImGui's
// fan of long slivers: a software rasteriser walks each triangle's bounding box.
void FillPath(ImDrawList* draw, ImU32 col);
void StrokePath(ImDrawList* draw, ImU32 col, float thickness, bool closed);
// Adds points of an elliptic arc to the path; angles in radians, 0 = +x, π/2 = down.
void PathEllipseArc(ImDrawList* draw, ImVec2 c, float rx, float ry, float a0, float a1, int segments = 0);
void FillEllipse(ImDrawList* draw, ImVec2 c, float rx, float ry, ImU32 col);
void StrokeEllipse(ImDrawList* draw, ImVec2 c, float rx, float ry, ImU32 col, float thickness);
void FillPolygon(ImDrawList* draw, const ImVec2* points, int count, ImU32 col);
// An open polyline with round ends.
void RoundStroke(ImDrawList* draw, const ImVec2* points, int count, ImU32 col, float thickness);
void RoundLine(ImDrawList* draw, ImVec2 a, ImVec2 b, ImU32 col, float thickness);
// A filled rectangle, as ImDrawList::AddRectFilled, a rounded one joined as FillPath joins.
void FillRect(ImDrawList* draw, ImVec2 min, ImVec2 max, ImU32 col, float rounding = 0, ImDrawFlags flags = 0);
// A rounded rectangle filled with a vertical gradient.
void GradientRect(ImDrawList* draw, ImVec2 min, ImVec2 max, float rounding, ImU32 top, ImU32 bottom,
                  ImDrawFlags flags = 0);
// A soft drop shadow under a rounded rectangle: `spread` pixels of fading dark.
// `covered`: the rectangle is painted opaque over it, so the shadow within it
// is left out (a software rasteriser would pay for its four layers there).
void SoftShadow(ImDrawList* draw, ImVec2 min, ImVec2 max, float rounding, float spread, float alpha,
                bool covered = false);
// A five-pointed star (points up), `r` the outer radius.
void FillStar(ImDrawList* draw, ImVec2 c, float r, float inner_ratio, ImU32 col, int points = 5);
// A drop of water (a tear, sweat) with its point up and a glint.
void FillDrop(ImDrawList* draw, ImVec2 c, float r, ImU32 col);
// A grid of quads over the rectangle whose vertex colours come from `shade`
// at each grid point: smooth vignettes and lighting without a texture.
using ShadeFn = ImU32 (*)(float u, float v, const void* ctx);
void ShadedRect(ImDrawList* draw, ImVec2 min, ImVec2 max, int cols, int rows, ShadeFn shade, const void* ctx);

// ---------------------------------------------------------------------------
// Suits and card indices
// ---------------------------------------------------------------------------

enum class Suit { Spade = 0, Heart = 1, Club = 2, Diamond = 3 };  // the order of card indices

// A suit symbol centred at c, `size` pixels tall (about as wide).
void SuitSymbol(ImDrawList* draw, Suit suit, ImVec2 c, float size, ImU32 col);
// The same, upside down (the lower pips of a card).
void SuitSymbolTurned(ImDrawList* draw, Suit suit, ImVec2 c, float size, ImU32 col);

// The card-index letters "2".."10", "J", "Q", "K", "A" (rank 2..14), drawn as
// round-capped strokes so they stay crisp at every size. `weight` is the stroke
// thickness as a fraction of the height; `squeeze` narrows the letter.
float RankWidth(int rank, float height, float weight, float squeeze = 1.0f);
void RankLetters(ImDrawList* draw, int rank, ImVec2 top_left, float height, float weight, ImU32 col,
                 float squeeze = 1.0f);

// ---------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------

// The game's fonts, baked nearest to `size` pixels, or ImGui's own while they
// are not loaded; nullptr without an ImGui context.
ImFont* RegularFont(float size);
ImFont* BoldFont(float size);
ImVec2 TextSize(ImFont* font, float size, const char* text);
void TextCentred(ImDrawList* draw, ImFont* font, float size, ImVec2 centre, ImU32 col, const char* text);

// ---------------------------------------------------------------------------
// Small maths
// ---------------------------------------------------------------------------

constexpr float kPi = 3.14159265358979f;
inline ImVec2 operator+(ImVec2 a, ImVec2 b) { return {a.x + b.x, a.y + b.y}; }
inline ImVec2 operator-(ImVec2 a, ImVec2 b) { return {a.x - b.x, a.y - b.y}; }
inline ImVec2 operator*(ImVec2 a, float s) { return {a.x * s, a.y * s}; }
inline ImVec2 Lerp(ImVec2 a, ImVec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
// A repeatable pseudo-random number in [0, 1) for the seed (textures, grain).
float Hash01(std::uint32_t seed);

// A rectangle in pixels with a unit mapping: P(0,0) is its top-left, P(1,1) its bottom-right.
struct Box {
  float x = 0, y = 0, w = 0, h = 0;
  ImVec2 P(float u, float v) const { return {x + u * w, y + v * h}; }
  ImVec2 Min() const { return {x, y}; }
  ImVec2 Max() const { return {x + w, y + h}; }
  ImVec2 Centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
  float Short() const { return w < h ? w : h; }
  Box Inset(float d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
  // The largest box of aspect w:h = aspect centred in this one.
  Box Fit(float aspect) const;
};

}  // namespace art::draw
