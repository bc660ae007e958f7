// The game's pictures, all drawn by code into ImGui draw lists: card faces of
// four decks, card backs, table backgrounds, the arrow, faces, home art,
// backdrops, and the looks of the GUI styles (buttons, windows, icons, medals…).
#pragma once

#include "platform/gui.h"
#include "platform/sprite.h"

struct ImDrawList;

namespace art {

// Paints a sprite centred at (cx, cy) in pixels, w × h pixels before rotation,
// turned by rotation_deg counter-clockwise as seen on screen.
void PaintSprite(ImDrawList* draw, const platform::Sprite& sprite, float cx, float cy, float w, float h,
                 float rotation_deg);

// Sets back what was painted from vertex `first` on (a sprite drawn dimmed):
// darker and a little cooler, its marks still legible, as opaque as it was.
void Dim(ImDrawList* draw, int first);

// The state of a control, for looks that react to the pointer.
struct ControlState {
  bool hovered = false;
  bool pressed = false;
  bool enabled = true;
};

// Paints a style's look into the rectangle (x, y, w, h in pixels), tinted.
void PaintLook(ImDrawList* draw, platform::Look look, int variant, const platform::Rect& r,
               const ControlState& state, const platform::Color& tint);

// The fill of Look::Plate. Light text on it reads on every table background:
// the contrast is checked against the lightest colour each background paints.
constexpr platform::Color kPlateFill{0.04f, 0.05f, 0.07f, 0.74f};

// A 256×256 RGBA picture of the game's icon (for the .desktop file and the window).
void PaintIcon(ImDrawList* draw, float x, float y, float size);

}  // namespace art
