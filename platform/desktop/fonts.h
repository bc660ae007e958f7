// The fonts of the desktop game: DejaVu Sans (it has the suit symbols
// U+2660..U+2667), baked at a few sizes for the window's size class and the
// display's pixel density, and baked again when the class changes. Text of
// any size is drawn with ImDrawList::AddText(font, size_px, …), which scales
// the nearest bake.
#pragma once

struct ImFont;
struct ImFontAtlas;

namespace fonts {

// Adds the faces to the current ImGui context's atlas and makes the middle
// size the default; call once after ImGui::CreateContext and before the
// renderer uploads the atlas. False (with a message on stderr) when DejaVu
// Sans is missing; ImGui's own font is used then.
bool Load();

// Adds the faces to an atlas of one's own and rasterises them (its pixels, one
// byte of coverage each, are then ready: GetTexDataAsAlpha8). It needs no
// ImGui context, so it may run on another thread while none exists; the
// atlas is then given to ImGui::CreateContext, and MakeDefault called. False as for Load.
// `size_class` multiplies the bake sizes (SizeClass); `density` is the
// display's pixels per window unit (2 on a doubled display), so the glyphs
// are rasterised at the pixels they are drawn at.
bool Bake(ImFontAtlas& atlas, float size_class = 1.0f, float density = 1.0f);
void MakeDefault();

// The size class of a window whose layout area's longer side is this many
// window units: 1 up to the layouts' own windows (1280 × 640, 480 × 960),
// then 1.5, 2 and 3 (a 4K screen), so that the titles' bake is never
// enlarged much nor shrunk by more than about half.
float SizeClass(float layout_long_side);

ImFont* Regular();
ImFont* Bold();

// The bake that draws most crisply at size_px: each face is baked at a few
// sizes, and a glyph shrunk by more than about half or enlarged much turns
// blurred or ragged, so text picks the nearest bake at or above its size.
ImFont* Regular(float size_px);
ImFont* Bold(float size_px);

}  // namespace fonts
