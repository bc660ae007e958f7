// The fonts of the desktop game: DejaVu Sans (it has the suit symbols
// U+2660..U+2667), baked once at start. Text of any size is drawn with
// ImDrawList::AddText(font, size_px, …), which scales the baked font.
#pragma once

struct ImFont;

namespace fonts {

// Bakes the fonts into ImGui's atlas; call once after ImGui::CreateContext and
// before the renderer uploads the atlas. False (with a message on stderr) when
// DejaVu Sans is missing; ImGui's own font is used then.
bool Load();

ImFont* Regular();
ImFont* Bold();

}  // namespace fonts
