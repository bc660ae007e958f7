// Where the screens put their windows, buttons and texts. Each element is
// placed by fractions of the screen, given once for each layout; the table's
// controller turns them into pixels for the layout in use (GameControl::Place).
#pragma once

// A rectangle as fractions of the screen: x and w of its width, y and h of its height.
struct FracRect {
  float x = 0, y = 0, w = 0, h = 0;
};

// One element's place in each layout.
struct Placement {
  FracRect landscape;
  FracRect portrait;
};
