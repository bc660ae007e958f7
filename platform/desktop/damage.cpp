#include "platform/desktop/damage.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/desktop/digest.h"

namespace desktop {
namespace {

constexpr int kMostAreas = 8;       // more than this and they are joined into one
constexpr int kJoinWithin = 16;     // areas closer than this many pixels become one
constexpr int kMargin = 1;          // anti-aliased edges may reach into the next pixel

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Near(const PixelRect& a, const PixelRect& b) {
  return a.x <= b.x + b.w + kJoinWithin && b.x <= a.x + a.w + kJoinWithin && a.y <= b.y + b.h + kJoinWithin &&
         b.y <= a.y + a.h + kJoinWithin;
}

long long Area(const PixelRect& r) { return static_cast<long long>(r.w) * r.h; }

// The whole pixels a piece touches, on the screen.
PixelRect PixelsOf(const Piece& p, int width, int height) {
  const int x0 = std::max(0, static_cast<int>(std::floor(p.x0)) - kMargin);
  const int y0 = std::max(0, static_cast<int>(std::floor(p.y0)) - kMargin);
  const int x1 = std::min(width, static_cast<int>(std::ceil(p.x1)) + kMargin);
  const int y1 = std::min(height, static_cast<int>(std::ceil(p.y1)) + kMargin);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Adds the rectangle, joined with every area it comes near (and they with the next).
void AddArea(std::vector<PixelRect>& areas, PixelRect r) {
  if (r.empty()) return;
  for (std::size_t i = 0; i < areas.size();) {
    if (Near(areas[i], r)) {
      r = Union(r, areas[i]);
      areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
      i = 0;
    } else {
      ++i;
    }
  }
  areas.push_back(r);
}

}  // namespace

Piece BoundsOf(const ImDrawList& list, int first, int end) {
  Piece p;
  if (first >= end) return p;
  p.x0 = p.y0 = 1e30f;
  p.x1 = p.y1 = -1e30f;
  for (int i = first; i < end; ++i) {
    const ImVec2 v = list.VtxBuffer[i].pos;
    p.x0 = std::min(p.x0, v.x);
    p.y0 = std::min(p.y0, v.y);
    p.x1 = std::max(p.x1, v.x);
    p.y1 = std::max(p.y1, v.y);
  }
  return p;
}

void AddPieces(const ImDrawData& data, std::vector<Piece>& out) {
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.ElemCount == 0 || cmd.UserCallback != nullptr) continue;
      const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset;
      const auto [lo, hi] = std::minmax_element(idx, idx + cmd.ElemCount);
      const int first = static_cast<int>(cmd.VtxOffset) + *lo, end = static_cast<int>(cmd.VtxOffset) + *hi + 1;
      Piece p = BoundsOf(list, first, end);
      // What a command paints lies inside its clip rectangle too.
      p.x0 = std::max(p.x0, cmd.ClipRect.x);
      p.y0 = std::max(p.y0, cmd.ClipRect.y);
      p.x1 = std::min(p.x1, cmd.ClipRect.z);
      p.y1 = std::min(p.y1, cmd.ClipRect.w);
      if (p.empty()) continue;
      Digest d;
      d.AddValue(cmd.ClipRect);
      d.AddValue(cmd.TextureId);
      d.Add(list.VtxBuffer.Data + first, static_cast<std::size_t>(end - first) * sizeof(ImDrawVert));
      for (unsigned i = 0; i < cmd.ElemCount; ++i) d.AddValue(static_cast<ImDrawIdx>(idx[i] - *lo));
      p.digest = d.value();
      out.push_back(p);
    }
  }
}

std::vector<PixelRect> ChangedAreas(const std::vector<Piece>& before, const std::vector<Piece>& after, int width,
                                    int height) {
  // Where each digest stands in `before`, in order.
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> places;
  for (std::size_t i = 0; i < before.size(); ++i) places[before[i].digest].push_back(i);
  std::vector<bool> kept(before.size(), false);
  std::vector<PixelRect> areas;
  // A piece of `after` is kept when the same piece stands in `before` after the last one kept.
  std::size_t next = 0;
  for (const Piece& p : after) {
    const auto found = places.find(p.digest);
    if (found != places.end()) {
      const std::vector<std::size_t>& at = found->second;
      const auto i = std::lower_bound(at.begin(), at.end(), next);
      if (i != at.end()) {
        kept[*i] = true;
        next = *i + 1;
        continue;
      }
    }
    AddArea(areas, PixelsOf(p, width, height));
  }
  for (std::size_t i = 0; i < before.size(); ++i)
    if (!kept[i]) AddArea(areas, PixelsOf(before[i], width, height));
  if (static_cast<int>(areas.size()) > kMostAreas) {
    PixelRect all = areas.front();
    for (const PixelRect& a : areas) all = Union(all, a);
    areas = {all};
  }
  long long covered = 0;
  for (const PixelRect& a : areas) covered += Area(a);
  if (2 * covered > static_cast<long long>(width) * height) return {{0, 0, width, height}};
  return areas;
}

}  // namespace desktop
