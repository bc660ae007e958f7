// What changed on the screen from one frame to the next, so that only that is
// painted again into the kept back buffer.
//
// A frame is painted as a list of pieces in painting order: a sprite of the
// scene, a draw command of ImGui's lists (the GUI gives each element its own).
// Each piece has the bounds it paints into and a digest of how it paints. A
// piece of one frame that the other frame lacks, or holds out of order, has
// changed, and its bounds in both frames are painted again; outside them every
// pixel is covered by the same pieces in the same order, so it is unchanged.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/desktop/renderer.h"

struct ImDrawData;
struct ImDrawList;

namespace desktop {

struct Piece {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the bounds painted into, in ImGui's display units
  std::uint64_t digest = 0;              // of everything the painting depends on, the bounds too
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The bounds of the vertices [first, end) of the list (empty when there are none).
Piece BoundsOf(const ImDrawList& list, int first, int end);

// One piece for each draw command of the lists, in painting order, appended to `out`.
void AddPieces(const ImDrawData& data, std::vector<Piece>& out);

// The areas of a screen of the given size to paint again when `before` was on
// it and `after` is to be: none when nothing changed; rectangles near each
// other are joined, and when they would cover more than about half the
// screen, the whole screen is one area.
std::vector<PixelRect> ChangedAreas(const std::vector<Piece>& before, const std::vector<Piece>& after, int width,
                                    int height);

}  // namespace desktop
