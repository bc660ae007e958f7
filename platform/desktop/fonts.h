// The fonts of the desktop game: DejaVu Sans (it has the suit symbols
// U+2660..U+2667), baked once at start. Text of any size is drawn with
// ImDrawList::AddText(font, size_px, …), which scales the baked font.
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
bool Bake(ImFontAtlas& atlas);
void MakeDefault();

ImFont* Regular();
ImFont* Bold();

// The bake that draws most crisply at size_px: each face is baked at a few
// sizes, and a glyph shrunk by more than about half or enlarged much turns
// blurred or ragged, so text picks the nearest bake at or above its size.
ImFont* Regular(float size_px);
ImFont* Bold(float size_px);

}  // namespace fonts
