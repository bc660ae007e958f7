/*
 * Draws shapes, card suits, rank letters and centred text into an ImGui draw list, and edits
 * vertices already written there. Shape helpers append points to the list's shared path; FillPath
 * puts them in clockwise order, and FillConvexPath has ImGui fill them, reorders the triangles and
 * clears the path. A shape must start with that path empty, or leftover points join its outline.
 * The functions ending in Since take a vertex index noted before drawing and rework the vertices
 * from there to the end of the buffer, so they must run before anything unrelated is drawn. Colour
 * arithmetic unpacks to floats and packs back to bytes.
 */
#include "platform/desktop/art_draw.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <imgui_internal.h>

#include "platform/desktop/fonts.h"

namespace art::draw {
namespace {

// Channels as fractions from 0 to 1, with alpha not multiplied in. Intermediate results may leave
// that range, since Pack clamps them.
struct Rgba {
  float r, g, b, a;
};

Rgba Unpack(ImU32 c) {
  return {((c >> IM_COL32_R_SHIFT) & 0xFF) / 255.0f, ((c >> IM_COL32_G_SHIFT) & 0xFF) / 255.0f,
          ((c >> IM_COL32_B_SHIFT) & 0xFF) / 255.0f, ((c >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f};
}

ImU32 Pack(const Rgba& c) {
  // Adding 0.5 before the cast rounds to the nearest byte instead of cutting down: 0.5 gives 127.5
  // + 0.5 = 128. The clamp keeps an overflowing channel from spilling into its neighbour's bits.
  auto byte = [](float v) { return static_cast<ImU32>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return (byte(c.r) << IM_COL32_R_SHIFT) | (byte(c.g) << IM_COL32_G_SHIFT) | (byte(c.b) << IM_COL32_B_SHIFT) |
         (byte(c.a) << IM_COL32_A_SHIFT);
}

// The colour `fill` with the drawn vertex's own alpha kept, so anti-aliased
// edges stay soft after a recolouring.
ImU32 KeepAlpha(ImU32 drawn, ImU32 fill) {
  // Alphas multiply, so an outer fringe vertex with alpha 0 stays at 0 whatever the fill, and a
  // half-covered one keeps half the fill's alpha.
  Rgba f = Unpack(fill);
  f.a *= Unpack(drawn).a;
  return Pack(f);
}

// Picks a step count from the arc's length, so large curves stay smooth and small ones stay cheap.
// A full circle of radius 10 is 62.8 long: 62.8 / 2.5 rounds up to 26, plus 3 gives 29. The limits
// of 4 and 96 hold for tiny and huge radii.
int ArcSegments(float radius, float sweep) {
  const int n = static_cast<int>(std::ceil(std::fabs(sweep) * radius / 2.5f)) + 3;
  return std::clamp(n, 4, 96);
}

// Twice the signed area by the shoelace sum; FillPath needs just the sign. With y growing
// downward, a positive result means clockwise on screen: (0,0), (1,0), (1,1) gives +1.
float PathArea(const ImVector<ImVec2>& path) {
  float area = 0;
  for (int i = 0; i < path.Size; ++i) {
    const ImVec2& p = path[i];
    const ImVec2& q = path[(i + 1) % path.Size];
    area += p.x * q.y - q.x * p.y;
  }
  return area;
}

// ImGui fills a convex polygon as a fan from its first point: long slivers,
// each with a bounding box over much of the shape, and SDL's software
// rasteriser walks every pixel of a triangle's bounding box. Joined instead
// from the top down in a zigzag between the two sides, the same points give
// short triangles as wide as the shape is there, whose boxes cover it about
// twice. Rewrites the fill's indices of the polygon of `points` that ImGui
// just filled from index `first` (the fringe that follows is kept).
void ZigzagFill(ImDrawList* draw, int first, const ImVector<ImVec2>& points) {
  const int n = points.Size;
  // A triangle has one way to be joined, so it is left alone. The size check covers a fill that
  // wrote no indices, as ImGui does for a fully transparent colour; reading at `first` would then
  // run past the buffer.
  if (n < 4 || draw->IdxBuffer.Size < first + (n - 2) * 3) return;
  // Each point's inner vertex: every other vertex when edges are anti-aliased.
  const unsigned step = (draw->Flags & ImDrawListFlags_AntiAliasedFill) ? 2 : 1;
  // ImGui's fan starts with point 0's inner vertex, so the first index written is the base from
  // which the other points' vertices follow at a fixed step.
  const unsigned base = draw->IdxBuffer[first];
  const auto vertex = [&](int i) { return static_cast<ImDrawIdx>(base + step * static_cast<unsigned>(i)); };
  int top = 0;
  for (int i = 1; i < n; ++i)
    if (points[i].y < points[top].y) top = i;
  // The two sides walk away from the top in opposite directions around the polygon, wrapping at
  // the ends of the array.
  int left = (top + n - 1) % n, right = (top + 1) % n;
  ImDrawIdx* out = draw->IdxBuffer.Data + first;
  const auto emit = [&out](ImDrawIdx a, ImDrawIdx b, ImDrawIdx c) {
    out[0] = a;
    out[1] = b;
    out[2] = c;
    out += 3;
  };
  emit(vertex(top), vertex(right), vertex(left));
  // A polygon of n points takes n - 2 triangles and the top one is already out, so the loop stops
  // as the sides meet and exactly overwrites the fan's index count. A square with corners 0 to 3
  // clockwise from the top left gives 0,1,3 and then 3,1,2.
  for (int made = 1; made < n - 2; ++made) {
    const int next_left = (left + n - 1) % n, next_right = (right + 1) % n;
    // Advancing the side whose next point is higher keeps both ends at about the same height,
    // which is what keeps the triangles short.
    if (points[next_right].y < points[next_left].y) {
      emit(vertex(left), vertex(right), vertex(next_right));
      right = next_right;
    } else {
      emit(vertex(left), vertex(right), vertex(next_left));
      left = next_left;
    }
  }
}

// Fills the path, a convex polygon, as ImGui would, joined as a zigzag, and clears it.
void FillConvexPath(ImDrawList* draw, ImU32 col) {
  // The index count before the fill tells ZigzagFill where the new triangles begin.
  const int first = draw->IdxBuffer.Size;
  draw->AddConvexPolyFilled(draw->_Path.Data, draw->_Path.Size, col);
  // The path must still hold its points here, since they decide the new joining order; it is
  // cleared afterwards.
  ZigzagFill(draw, first, draw->_Path);
  draw->PathClear();
}

ImFont* Fallback() {
  // ImGui has no current font until one is set for a frame, so the atlas's first font stands in.
  // With an empty atlas the result is null, and the text functions accept that.
  if (ImFont* f = ImGui::GetFont()) return f;
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  return atlas->Fonts.empty() ? nullptr : atlas->Fonts[0];
}

}  // namespace

// ---------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------

ImU32 Hex(std::uint32_t rgb, float alpha) {
  // Takes red from the top byte of 0xRRGGBB and repacks it through ImGui's own shifts, so the
  // result holds whichever channel order ImGui was built with.
  return Pack({((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha});
}

// Blends linearly, alpha included: t = 0 gives `a` and t = 1 gives `b`. A t outside that range
// extrapolates until Pack clamps the channels, so the gradient functions clamp t first.
ImU32 Mix(ImU32 a, ImU32 b, float t) {
  const Rgba x = Unpack(a);
  const Rgba y = Unpack(b);
  return Pack({x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t});
}

// Moves each colour channel the fraction t of its way to white and leaves alpha alone: black with
// t = 0.25 becomes 64 in each of the three.
ImU32 Lighter(ImU32 c, float t) {
  Rgba x = Unpack(c);
  return Pack({x.r + (1 - x.r) * t, x.g + (1 - x.g) * t, x.b + (1 - x.b) * t, x.a});
}

ImU32 Darker(ImU32 c, float t) {
  Rgba x = Unpack(c);
  return Pack({x.r * (1 - t), x.g * (1 - t), x.b * (1 - t), x.a});
}

ImU32 WithAlpha(ImU32 c, float alpha) {
  Rgba x = Unpack(c);
  x.a *= alpha;
  return Pack(x);
}

ImU32 Multiply(ImU32 c, const ImVec4& tint) {
  const Rgba x = Unpack(c);
  return Pack({x.r * tint.x, x.g * tint.y, x.b * tint.z, x.a * tint.w});
}

// ---------------------------------------------------------------------------
// Vertex edits
// ---------------------------------------------------------------------------

void RotateSince(ImDrawList* draw, int mark, ImVec2 centre, float degrees) {
  if (degrees == 0.0f) return;
  const float a = degrees * kPi / 180.0f;
  const float c = std::cos(a);
  const float s = std::sin(a);
  for (int i = mark; i < draw->VtxBuffer.Size; ++i) {
    ImVec2& p = draw->VtxBuffer[i].pos;
    const float dx = p.x - centre.x;
    const float dy = p.y - centre.y;
    // y grows downward, so a turn that looks counter-clockwise lifts +x toward -y.
    p = {centre.x + dx * c + dy * s, centre.y - dx * s + dy * c};
  }
}

void VerticalGradientSince(ImDrawList* draw, int mark, float y0, float y1, ImU32 top, ImU32 bottom) {
  // A span of zero height would divide by zero; with 1 instead, vertices at or above y0 take the
  // top colour and those below blend over one unit.
  const float span = (y1 - y0) == 0.0f ? 1.0f : (y1 - y0);
  for (int i = mark; i < draw->VtxBuffer.Size; ++i) {
    ImDrawVert& v = draw->VtxBuffer[i];
    // The clamp matters for anti-aliased fringes, whose vertices lie slightly outside the shape's
    // own bounds.
    const float t = std::clamp((v.pos.y - y0) / span, 0.0f, 1.0f);
    v.col = KeepAlpha(v.col, Mix(top, bottom, t));
  }
}

void RadialGradientSince(ImDrawList* draw, int mark, ImVec2 centre, float r, ImU32 inner, ImU32 outer) {
  for (int i = mark; i < draw->VtxBuffer.Size; ++i) {
    ImDrawVert& v = draw->VtxBuffer[i];
    // Colour is set at vertices and interpolated between them, so a shape with vertices just on
    // its rim shows no inner colour. ShadedRect's grid supplies vertices inside a shape's area.
    const float d = std::hypot(v.pos.x - centre.x, v.pos.y - centre.y);
    v.col = KeepAlpha(v.col, Mix(inner, outer, std::clamp(d / r, 0.0f, 1.0f)));
  }
}

void MultiplySince(ImDrawList* draw, int mark, const ImVec4& tint) {
  // A white, opaque tint changes nothing, so the pass over the vertices is skipped.
  if (tint.x == 1 && tint.y == 1 && tint.z == 1 && tint.w == 1) return;
  for (int i = mark; i < draw->VtxBuffer.Size; ++i) {
    ImDrawVert& v = draw->VtxBuffer[i];
    v.col = Multiply(v.col, tint);
  }
}

void GreySince(ImDrawList* draw, int mark, float amount) {
  for (int i = mark; i < draw->VtxBuffer.Size; ++i) {
    ImDrawVert& v = draw->VtxBuffer[i];
    Rgba c = Unpack(v.col);
    const float luma = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    // Squeezes brightness into 0.1 to 0.9, so black turns dark grey and white turns light grey
    // rather than staying at the extremes.
    const float grey = luma * 0.8f + 0.1f;
    // `amount` blends the colour towards grey, but alpha drops to nine tenths whatever the amount,
    // so repeated calls fade the vertices further.
    c = {c.r + (grey - c.r) * amount, c.g + (grey - c.g) * amount, c.b + (grey - c.b) * amount, c.a * 0.9f};
    v.col = Pack(c);
  }
}

void BrightenSince(ImDrawList* draw, int mark, float t) {
  for (int i = mark; i < draw->VtxBuffer.Size; ++i) {
    ImDrawVert& v = draw->VtxBuffer[i];
    // The sign picks the direction: 0.2 goes a fifth of the way to white, -0.2 a fifth of the way
    // to black.
    v.col = t >= 0 ? Lighter(v.col, t) : Darker(v.col, -t);
  }
}

// ---------------------------------------------------------------------------
// Paths and shapes
// ---------------------------------------------------------------------------

void FillPath(ImDrawList* draw, ImU32 col) {
  ImVector<ImVec2>& path = draw->_Path;
  if (path.Size < 3) {
    // Fewer than three points enclose nothing, yet they must still be dropped or they would become
    // part of the next shape.
    draw->PathClear();
    return;
  }
  // ImGui builds the anti-aliased fringe outward just for clockwise points. Callers may therefore
  // add points in either direction; the spade's body, a heart mirrored top to bottom, arrives
  // counter-clockwise and is turned round here.
  if (PathArea(path) < 0) std::reverse(path.begin(), path.end());
  FillConvexPath(draw, col);
}

void StrokePath(ImDrawList* draw, ImU32 col, float thickness, bool closed) {
  // PathStroke also empties the path, so the next shape starts afresh.
  draw->PathStroke(col, closed ? ImDrawFlags_Closed : 0, thickness);
}

// Appends segments + 1 points, both ends included, to whatever the path already holds, so arcs can
// continue a line. Angles grow clockwise on screen, and a segment count of zero or less asks for
// an automatic one.
void PathEllipseArc(ImDrawList* draw, ImVec2 c, float rx, float ry, float a0, float a1, int segments) {
  if (segments <= 0) segments = ArcSegments(std::max(rx, ry), a1 - a0);
  for (int i = 0; i <= segments; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
    draw->PathLineTo({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
  }
}

void FillEllipse(ImDrawList* draw, ImVec2 c, float rx, float ry, ImU32 col) {
  const int n = ArcSegments(std::max(rx, ry), 2 * kPi);
  // Stops one step short of the full turn, because the outline closes itself and a repeated first
  // point would make an edge of zero length. With n = 29, the 29 points end at 28/29 of the
  // circle.
  PathEllipseArc(draw, c, rx, ry, 0, 2 * kPi * (n - 1) / n, n - 1);
  FillPath(draw, col);
}

void StrokeEllipse(ImDrawList* draw, ImVec2 c, float rx, float ry, ImU32 col, float thickness) {
  const int n = ArcSegments(std::max(rx, ry), 2 * kPi);
  PathEllipseArc(draw, c, rx, ry, 0, 2 * kPi * (n - 1) / n, n - 1);
  StrokePath(draw, col, thickness, true);
}

void FillPolygon(ImDrawList* draw, const ImVec2* points, int count, ImU32 col) {
  for (int i = 0; i < count; ++i) draw->PathLineTo(points[i]);
  FillPath(draw, col);
}

void RoundStroke(ImDrawList* draw, const ImVec2* points, int count, ImU32 col, float thickness) {
  if (count < 1) return;
  // A polyline needs two points; a single one still yields a dot from the disc below. The discs,
  // half the thickness in radius, round off the open ends.
  if (count > 1) draw->AddPolyline(points, count, col, 0, thickness);
  const float r = thickness * 0.5f;
  draw->AddCircleFilled(points[0], r, col);
  if (count > 1) draw->AddCircleFilled(points[count - 1], r, col);
}

void RoundLine(ImDrawList* draw, ImVec2 a, ImVec2 b, ImU32 col, float thickness) {
  const ImVec2 pts[2] = {a, b};
  RoundStroke(draw, pts, 2, col, thickness);
}

void FillRect(ImDrawList* draw, ImVec2 min, ImVec2 max, ImU32 col, float rounding, ImDrawFlags flags) {
  // Square corners need no curve, so ImGui's two-triangle rectangle will do. Flags of zero do not
  // count as "none": ImGui then rounds all four corners.
  if (rounding <= 0 || (flags & ImDrawFlags_RoundCornersMask_) == ImDrawFlags_RoundCornersNone) {
    draw->AddRectFilled(min, max, col, 0);
    return;
  }
  draw->PathRect(min, max, rounding, flags);
  // PathRect already runs clockwise, so the direction check in FillPath is not needed.
  FillConvexPath(draw, col);
}

void GradientRect(ImDrawList* draw, ImVec2 min, ImVec2 max, float rounding, ImU32 top, ImU32 bottom,
                  ImDrawFlags flags) {
  const int mark = Mark(draw);
  // The gradient replaces this fill's red, green and blue; its alpha stays as a factor through
  // KeepAlpha.
  FillRect(draw, min, max, top, rounding, flags);
  VerticalGradientSince(draw, mark, min.y, max.y, top, bottom);
}

namespace {

// The outline of a rounded rectangle, clockwise on screen from the top-left
// corner, `segments` steps on each corner's arc.
void RoundedOutline(ImVec2 min, ImVec2 max, float r, int segments, ImVector<ImVec2>& out) {
  const ImVec2 centres[4] = {{min.x + r, min.y + r}, {max.x - r, min.y + r}, {max.x - r, max.y - r}, {min.x + r, max.y - r}};
  out.resize(0);
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= segments; ++i) {
      // Corner 0 sweeps from pi (left) to 1.5 pi (up), and the next corners each start a quarter
      // turn later. The point count is 4 * (segments + 1) even for r = 0, where a corner's points
      // coincide; FillBetween relies on matching counts.
      const float a = kPi * (1.0f + 0.5f * static_cast<float>(c) + 0.5f * static_cast<float>(i) / segments);
      out.push_back({centres[c].x + std::cos(a) * r, centres[c].y + std::sin(a) * r});
    }
}

// Fills the band between two outlines of as many points, `inner` inside `outer`.
void FillBetween(ImDrawList* draw, const ImVector<ImVec2>& outer, const ImVector<ImVec2>& inner, ImU32 col) {
  const int n = outer.Size;
  draw->PrimReserve(n * 6, n * 2);
  // Read after PrimReserve, which may begin a new vertex offset and reset this index. Outer points
  // take the even places from here and inner ones the odd places.
  const unsigned first = draw->_VtxCurrentIdx;
  const ImVec2 uv = draw->_Data->TexUvWhitePixel;
  for (int i = 0; i < n; ++i) {
    draw->PrimWriteVtx(outer[i], uv, col);
    draw->PrimWriteVtx(inner[i], uv, col);
  }
  for (int i = 0; i < n; ++i) {
    // The remainder joins the last pair of points back to the first, closing the band.
    const auto o0 = static_cast<ImDrawIdx>(first + 2 * i), o1 = static_cast<ImDrawIdx>(first + 2 * ((i + 1) % n));
    for (const ImDrawIdx k : {o0, o1, static_cast<ImDrawIdx>(o1 + 1), o0, static_cast<ImDrawIdx>(o1 + 1),
                              static_cast<ImDrawIdx>(o0 + 1)})
      draw->PrimWriteIdx(k);
  }
}

}  // namespace

void SoftShadow(ImDrawList* draw, ImVec2 min, ImVec2 max, float rounding, float spread, float alpha, bool covered) {
  constexpr int kLayers = 4;
  // Under a covered rectangle each layer is only the band outside it, reaching a
  // pixel in under the rim (whose anti-aliased edge lets the shadow through).
  ImVector<ImVec2> outer, hole;
  // Sized for the largest layer's radius and shared by the hole and the layers, so that their
  // outlines pair up point by point.
  const int segments = ArcSegments(rounding + spread, kPi / 2);
  if (covered) RoundedOutline({min.x + 1, min.y + 1}, {max.x - 1, max.y - 1}, std::max(0.0f, rounding - 1), segments, hole);
  // Layers shrink towards the rectangle and their alphas add up, so the shadow is darkest near the
  // rim and fades outward.
  for (int i = kLayers; i >= 1; --i) {
    const float d = spread * static_cast<float>(i) / kLayers;
    // The shadow falls mostly downward. With a spread of 8 the widest layer reaches 8 below, 4 to
    // each side and 1.6 above; the narrowest reaches 2, 1 and 0.4.
    const ImVec2 lmin{min.x - d * 0.5f, min.y - d * 0.2f}, lmax{max.x + d * 0.5f, max.y + d};
    const ImU32 col = IM_COL32(0, 0, 0, static_cast<int>(255 * alpha / kLayers));
    if (!covered) {
      FillRect(draw, lmin, lmax, col, rounding + d);
      continue;
    }
    RoundedOutline(lmin, lmax, rounding + d, segments, outer);
    FillBetween(draw, outer, hole, col);
  }
}

void FillStar(ImDrawList* draw, ImVec2 c, float r, float inner_ratio, ImU32 col, int points) {
  // The inner polygon, then each point as a triangle whose sides run on past
  // the inner corners, so no seam shows where the pieces meet.
  const float ri = r * inner_ratio;
  auto at = [&](float a, float rad) { return ImVec2{c.x + std::cos(a) * rad, c.y + std::sin(a) * rad}; };
  // The inner corners lie half a step between the tips: with five points the first tip points
  // straight up at -90 degrees and the first corner is at -54.
  for (int i = 0; i < points; ++i) draw->PathLineTo(at(-kPi / 2 + kPi / points + 2 * kPi * i / points, ri));
  FillPath(draw, col);
  for (int i = 0; i < points; ++i) {
    const float a = -kPi / 2 + 2 * kPi * i / points;
    const ImVec2 tip = at(a, r);
    const ImVec2 left = at(a - kPi / points, ri);
    const ImVec2 right = at(a + kPi / points, ri);
    const ImVec2 tri[3] = {tip, Lerp(tip, right, 1.25f), Lerp(tip, left, 1.25f)};
    FillPolygon(draw, tri, 3, col);
  }
}

void FillDrop(ImDrawList* draw, ImVec2 c, float r, ImU32 col) {
  draw->AddCircleFilled(c, r, col);
  // The base corners lie about r from the centre (0.92² + 0.4² is roughly 1), so the triangle's
  // sides leave the disc almost along its tangents and no kink shows.
  const ImVec2 tip[3] = {{c.x - r * 0.92f, c.y - r * 0.4f}, {c.x + r * 0.92f, c.y - r * 0.4f}, {c.x, c.y - r * 2.3f}};
  FillPolygon(draw, tip, 3, col);
  // The highlight has its own fixed alpha, so a translucent `col` does not fade it; MultiplySince
  // over the whole drop does.
  draw->AddCircleFilled({c.x - r * 0.35f, c.y - r * 0.1f}, r * 0.28f, IM_COL32(255, 255, 255, 200));
}

// Lays a grid of vertices coloured by `shade`, called with u and v from 0 to 1 across and down,
// and lets the rasteriser blend between them. Neighbouring cells share their corners.
void ShadedRect(ImDrawList* draw, ImVec2 min, ImVec2 max, int cols, int rows, ShadeFn shade, const void* ctx) {
  cols = std::max(cols, 1);
  rows = std::max(rows, 1);
  draw->PrimReserve(cols * rows * 6, (cols + 1) * (rows + 1));
  const ImVec2 uv = draw->_Data->TexUvWhitePixel;
  // Has to follow PrimReserve, which can restart vertex numbering.
  const unsigned int base = draw->_VtxCurrentIdx;
  for (int j = 0; j <= rows; ++j) {
    for (int i = 0; i <= cols; ++i) {
      const float u = static_cast<float>(i) / cols;
      const float v = static_cast<float>(j) / rows;
      // On whole pixels: SDL's software rasteriser leaves pixels open here and
      // there along an edge that two triangles share off the pixel grid.
      const ImVec2 at{std::round(min.x + (max.x - min.x) * u), std::round(min.y + (max.y - min.y) * v)};
      draw->PrimWriteVtx(at, uv, shade(u, v, ctx));
    }
  }
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < cols; ++i) {
      // Rows are cols + 1 vertices long. With 2 columns, the first cell has a = 0, b = 1, c = 3
      // and d = 4, giving triangles 0,1,4 and 0,4,3.
      const auto a = static_cast<ImDrawIdx>(base + j * (cols + 1) + i);
      const auto b = static_cast<ImDrawIdx>(a + 1);
      const auto c = static_cast<ImDrawIdx>(a + cols + 1);
      const auto d = static_cast<ImDrawIdx>(c + 1);
      draw->PrimWriteIdx(a);
      draw->PrimWriteIdx(b);
      draw->PrimWriteIdx(d);
      draw->PrimWriteIdx(a);
      draw->PrimWriteIdx(d);
      draw->PrimWriteIdx(c);
    }
  }
}

// ---------------------------------------------------------------------------
// Suits
// ---------------------------------------------------------------------------

namespace {

// The body shared by hearts and spades: two lobes and a point. `flip` puts
// the point on top (a spade). `s` scales the unit shape.
void LobesAndPoint(ImDrawList* draw, ImVec2 c, float s, bool flip, ImU32 col) {
  const float f = flip ? -1.0f : 1.0f;
  auto P = [&](float x, float y) { return ImVec2{c.x + x * s, c.y + f * y * s}; };
  const float r = 0.265f * s;
  // The discs come before the path is begun, because AddCircleFilled builds its outline in the
  // same shared path.
  draw->AddCircleFilled(P(-0.25f, -0.17f), r, col);
  draw->AddCircleFilled(P(0.25f, -0.17f), r, col);
  // Starts at the right lobe's outermost point, 0.25 + 0.265 = 0.515, so the curve leaves the disc
  // without a step.
  draw->PathLineTo(P(0.515f, -0.17f));
  draw->PathBezierCubicCurveTo(P(0.515f, 0.06f), P(0.2f, 0.22f), P(0.0f, 0.45f));
  draw->PathBezierCubicCurveTo(P(-0.2f, 0.22f), P(-0.515f, 0.06f), P(-0.515f, -0.17f));
  FillPath(draw, col);
}

void Stem(ImDrawList* draw, ImVec2 c, float s, float top, ImU32 col) {
  const ImVec2 stem[4] = {{c.x - 0.04f * s, c.y + top * s},
                          {c.x + 0.04f * s, c.y + top * s},
                          {c.x + 0.19f * s, c.y + 0.5f * s},
                          {c.x - 0.19f * s, c.y + 0.5f * s}};
  FillPolygon(draw, stem, 4, col);
}

void SpadeShape(ImDrawList* draw, ImVec2 c, float s, ImU32 col) {
  const float b = 0.86f;  // the body is a smaller, upturned heart
  // The shift puts the tip at the top of the unit box: 0.113 + 0.45 * 0.86 = 0.5. The stem ends at
  // 0.5 below, so the spade is `s` high.
  LobesAndPoint(draw, {c.x, c.y - 0.113f * s + 0.0f}, s * b, true, col);
  Stem(draw, c, s, 0.05f, col);
}

void ClubShape(ImDrawList* draw, ImVec2 c, float s, ImU32 col) {
  auto P = [&](float x, float y) { return ImVec2{c.x + x * s, c.y + y * s}; };
  const float r = 0.215f * s;
  // Its corners are the three lobes' centres, which fills the gap left between the discs.
  const ImVec2 tri[3] = {P(0, -0.27f), P(0.245f, 0.06f), P(-0.245f, 0.06f)};
  FillPolygon(draw, tri, 3, col);
  draw->AddCircleFilled(P(0, -0.27f), r, col);
  draw->AddCircleFilled(P(-0.245f, 0.06f), r, col);
  draw->AddCircleFilled(P(0.245f, 0.06f), r, col);
  Stem(draw, c, s, 0.02f, col);
}

void DiamondShape(ImDrawList* draw, ImVec2 c, float s, ImU32 col) {
  // Slightly bowed sides read as a printed diamond rather than a plain rhombus.
  auto P = [&](float x, float y) { return ImVec2{c.x + x * s, c.y + y * s}; };
  draw->PathLineTo(P(0, -0.5f));
  draw->PathBezierQuadraticCurveTo(P(0.2f, -0.22f), P(0.4f, 0));
  draw->PathBezierQuadraticCurveTo(P(0.2f, 0.22f), P(0, 0.5f));
  draw->PathBezierQuadraticCurveTo(P(-0.2f, 0.22f), P(-0.4f, 0));
  draw->PathBezierQuadraticCurveTo(P(-0.2f, -0.22f), P(0, -0.5f));
  FillPath(draw, col);
}

}  // namespace

void SuitSymbol(ImDrawList* draw, Suit suit, ImVec2 c, float size, ImU32 col) {
  switch (suit) {
    case Suit::Spade: SpadeShape(draw, c, size, col); break;
    case Suit::Heart: LobesAndPoint(draw, {c.x, c.y + 0.0f * size}, size * 1.0f, false, col); break;
    case Suit::Club: ClubShape(draw, c, size, col); break;
    case Suit::Diamond: DiamondShape(draw, c, size, col); break;
  }
}

void SuitSymbolTurned(ImDrawList* draw, Suit suit, ImVec2 c, float size, ImU32 col) {
  const int mark = Mark(draw);
  SuitSymbol(draw, suit, c, size, col);
  // Turning the finished vertices about `c` keeps the turned symbol identical to the upright one,
  // with no second set of shapes to maintain.
  RotateSince(draw, mark, c, 180.0f);
}

// ---------------------------------------------------------------------------
// Card-index letters
// ---------------------------------------------------------------------------

namespace {

// Draws strokes given in letter units (1 = the letter's height between the
// stroke centres), placing them so the ink fits the requested box.
class Pen {
 public:
  // With height 20 and weight 0.2 the stroke is 4 thick, the scale 16 and the origin 2 in from the
  // corner. Letter y from 0 to 1 then lands at 2 to 18, and the half strokes bring the ink to 0 to
  // 20. Squeeze narrows the spacing but not the stroke.
  Pen(ImDrawList* draw, ImVec2 top_left, float height, float weight, float squeeze, ImU32 col)
      : draw_(draw), t_(height * weight), k_(height - height * weight), sx_(squeeze), col_(col),
        origin_{top_left.x + t_ * 0.5f, top_left.y + t_ * 0.5f} {}

  ImVec2 P(float x, float y) const { return {origin_.x + x * k_ * sx_, origin_.y + y * k_}; }
  void Move(float dx) { origin_.x += dx * k_ * sx_; }

  void Line(float x0, float y0, float x1, float y1) const { RoundLine(draw_, P(x0, y0), P(x1, y1), col_, t_); }
  void Arc(float cx, float cy, float rx, float ry, float a0, float a1) const {
    PathEllipseArc(draw_, P(cx, cy), rx * k_ * sx_, ry * k_, a0, a1);
    FlushOpen();
  }
  void Ring(float cx, float cy, float rx, float ry) const {
    StrokeEllipse(draw_, P(cx, cy), rx * k_ * sx_, ry * k_, col_, t_);
  }
  // Open path building for strokes that bend smoothly.
  void Start(float x, float y) const { draw_->PathLineTo(P(x, y)); }
  void To(float x, float y) const { draw_->PathLineTo(P(x, y)); }
  void ArcTo(float cx, float cy, float rx, float ry, float a0, float a1) const {
    PathEllipseArc(draw_, P(cx, cy), rx * k_ * sx_, ry * k_, a0, a1);
  }
  void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) const {
    draw_->PathBezierCubicCurveTo(P(x1, y1), P(x2, y2), P(x3, y3));
  }
  void FlushOpen() const {
    ImVector<ImVec2>& path = draw_->_Path;
    if (path.Size > 0) {
      // Copied because RoundStroke's end discs use the same path; the points must outlive the
      // clear, and the discs must start from an empty path.
      const ImVector<ImVec2> copy = path;
      draw_->PathClear();
      RoundStroke(draw_, copy.Data, copy.Size, col_, t_);
    }
  }

 private:
  ImDrawList* draw_;
  // Members initialise in declaration order and `origin_` is computed from `t_`, so `t_` has to
  // stay ahead of it.
  float t_;
  float k_;
  float sx_;
  ImU32 col_;
  ImVec2 origin_;
};

// Width of each letter between stroke centres, in letter units.
float SkeletonWidth(int rank) {
  switch (rank) {
    // Matches how RankLetters builds "10": the 0 starts at 0.52 and is 0.38 wide, which makes 0.9.
    // A change to either must be made in both places.
    case 10: return 0.9f;
    case 11: return 0.46f;
    case 12: return 0.62f;
    case 13: return 0.58f;
    case 14: return 0.64f;
    default: return 0.54f;
  }
}

void Digit(const Pen& p, int d) {
  constexpr float pi = kPi;
  switch (d) {
    case 0: p.Ring(0.19f, 0.5f, 0.19f, 0.5f); break;  // narrow: it only appears in "10"
    case 1:
      p.Line(0.0f, 0.2f, 0.22f, 0.0f);
      p.Line(0.22f, 0.0f, 0.22f, 1.0f);
      break;
    case 2:
      // Sweeps clockwise over the top; the next point extends the same path, so the bend and the
      // diagonal form one stroke.
      p.ArcTo(0.27f, 0.27f, 0.27f, 0.27f, -pi * 0.92f, pi * 0.18f);
      p.To(0.0f, 1.0f);
      p.FlushOpen();
      p.Line(0.0f, 1.0f, 0.56f, 1.0f);
      break;
    case 3:
      // The two bowls meet at (0.27, 0.48), where this arc ends and the next begins.
      p.Arc(0.27f, 0.24f, 0.24f, 0.24f, -pi * 0.88f, pi * 0.5f);
      p.Arc(0.27f, 0.74f, 0.27f, 0.26f, -pi * 0.5f, pi * 0.86f);
      break;
    case 4:
      p.Line(0.42f, 1.0f, 0.42f, 0.0f);
      p.Line(0.42f, 0.0f, 0.0f, 0.68f);
      p.Line(0.0f, 0.68f, 0.56f, 0.68f);
      break;
    case 5:
      p.Line(0.52f, 0.0f, 0.08f, 0.0f);
      p.Line(0.08f, 0.0f, 0.05f, 0.46f);
      // Repeats the end of the line above, so the bowl joins the upright.
      p.Start(0.05f, 0.46f);
      p.ArcTo(0.27f, 0.69f, 0.28f, 0.3f, -pi * 0.76f, pi * 0.8f);
      p.FlushOpen();
      break;
    case 6:
      p.Ring(0.28f, 0.70f, 0.27f, 0.28f);
      p.Start(0.5f, 0.04f);
      // Ends at the ring's leftmost point, 0.28 - 0.27 = 0.01, and so runs smoothly into the bowl.
      p.CurveTo(0.2f, -0.06f, 0.01f, 0.2f, 0.01f, 0.7f);
      p.FlushOpen();
      break;
    case 7:
      p.Line(0.0f, 0.0f, 0.56f, 0.0f);
      p.Line(0.56f, 0.0f, 0.18f, 1.0f);
      break;
    case 8:
      p.Ring(0.27f, 0.235f, 0.225f, 0.235f);
      p.Ring(0.27f, 0.735f, 0.27f, 0.265f);
      break;
    case 9:
      p.Ring(0.27f, 0.30f, 0.27f, 0.28f);
      p.Start(0.05f, 0.96f);
      p.CurveTo(0.34f, 1.06f, 0.54f, 0.8f, 0.54f, 0.3f);
      p.FlushOpen();
      break;
    default: break;
  }
}

void Letter(const Pen& p, int rank) {
  constexpr float pi = kPi;
  switch (rank) {
    case 11:  // J
      p.Start(0.46f, 0.0f);
      p.To(0.46f, 0.72f);
      // An arc from angle 0 begins at 0.23 + 0.23 = 0.46, exactly where the upright stops.
      p.ArcTo(0.23f, 0.72f, 0.23f, 0.28f, 0.0f, pi * 0.92f);
      p.FlushOpen();
      p.Line(0.18f, 0.0f, 0.46f, 0.0f);
      break;
    case 12:  // Q
      p.Ring(0.31f, 0.48f, 0.31f, 0.48f);
      p.Line(0.36f, 0.72f, 0.64f, 1.02f);
      break;
    case 13:  // K
      p.Line(0.0f, 0.0f, 0.0f, 1.0f);
      p.Line(0.58f, 0.0f, 0.02f, 0.6f);
      p.Line(0.2f, 0.41f, 0.6f, 1.0f);
      break;
    case 14:  // A
      p.Line(0.0f, 1.0f, 0.32f, 0.0f);
      p.Line(0.32f, 0.0f, 0.64f, 1.0f);
      p.Line(0.13f, 0.66f, 0.51f, 0.66f);
      break;
    default: break;
  }
}

}  // namespace

float RankWidth(int rank, float height, float weight, float squeeze) {
  const float t = height * weight;
  // Stroke centres span the skeleton's width, and half a stroke sticks out on either side. An ace
  // of height 20 and weight 0.2 is 0.64 * 16 + 4 = 14.24 wide without squeeze.
  return SkeletonWidth(rank) * (height - t) * squeeze + t;
}

void RankLetters(ImDrawList* draw, int rank, ImVec2 top_left, float height, float weight, ImU32 col,
                 float squeeze) {
  Pen pen(draw, top_left, height, weight, squeeze, col);
  if (rank == 10) {
    Digit(pen, 1);
    pen.Move(0.52f);
    Digit(pen, 0);
  } else if (rank >= 2 && rank <= 9) {
    Digit(pen, rank);
  } else {
    // Ranks outside 2 to 14 draw nothing, though RankWidth still reports the default width for
    // them.
    Letter(pen, rank);
  }
}

// ---------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------

ImFont* RegularFont(float size) {
  // Checked first because Fallback reads the current context through GetFont and GetIO.
  if (ImGui::GetCurrentContext() == nullptr) return nullptr;
  ImFont* f = fonts::Regular(size);
  return f != nullptr ? f : Fallback();
}

ImFont* BoldFont(float size) {
  if (ImGui::GetCurrentContext() == nullptr) return nullptr;
  ImFont* f = fonts::Bold(size);
  return f != nullptr ? f : Fallback();
}

ImVec2 TextSize(ImFont* font, float size, const char* text) {
  if (font == nullptr) return {0, 0};
  // FLT_MAX and a wrap width of 0 turn off clipping and wrapping, so just newlines in the text
  // break it.
  return font->CalcTextSizeA(size, FLT_MAX, 0.0f, text);
}

void TextCentred(ImDrawList* draw, ImFont* font, float size, ImVec2 centre, ImU32 col, const char* text) {
  if (font == nullptr) return;
  const ImVec2 ts = TextSize(font, size, text);
  draw->AddText(font, size, {centre.x - ts.x * 0.5f, centre.y - ts.y * 0.5f}, col, text);
}

// ---------------------------------------------------------------------------
// Small maths
// ---------------------------------------------------------------------------

float Hash01(std::uint32_t seed) {
  // Unsigned multiplication wraps, so the same seed gives the same value on any platform. The
  // added constant keeps seed 0 from passing through the later steps as 0.
  std::uint32_t x = seed * 0x9E3779B9u + 0x7F4A7C15u;
  x ^= x >> 16;
  x *= 0x85EBCA6Bu;
  x ^= x >> 13;
  x *= 0xC2B2AE35u;
  x ^= x >> 16;
  // Keeps 24 bits, as many as a float holds exactly, so the largest result is 0xFFFFFF / 0x1000000
  // and never rounds up to 1.
  return static_cast<float>(x & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

Box Box::Fit(float aspect) const {
  // An empty box comes back unchanged, which also avoids dividing by a zero height.
  if (h <= 0 || w <= 0) return *this;
  // A box too wide for the aspect keeps its height and is centred across: 200 by 100 at aspect 1
  // becomes 100 by 100, moved 50 right. Otherwise the width is kept and the spare height is split
  // above and below.
  if (w / h > aspect) {
    const float fw = h * aspect;
    return {x + (w - fw) * 0.5f, y, fw, h};
  }
  const float fh = w / aspect;
  return {x, y + (h - fh) * 0.5f, w, fh};
}

}  // namespace art::draw
