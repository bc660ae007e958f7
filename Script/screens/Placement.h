// Where the screens put their windows, buttons and texts. Each element is
// placed by fractions of the layout area, given once for each layout; the
// table's controller turns them into pixels for the layout in use
// (GameControl::Place). The layout area is the part of the window of the
// layout's own shape (platform::ScreenView::area): a window of another shape
// leaves a margin around it, so nothing is stretched. The screens draw inside
// a GUI group over that area, so their pixels count from its corner.
#pragma once

// A rectangle as fractions of the layout area: x and w of its width, y and h of its height.
struct FracRect {
  float x = 0, y = 0, w = 0, h = 0;
};

// One element's place in each layout.
struct Placement {
  FracRect landscape;
  FracRect portrait;
};
