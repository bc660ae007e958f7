// How ImGui's draw data reaches the window: through OpenGL 3.3, or through
// SDL's software renderer (SDL_Renderer on the window's own surface, with
// Dear ImGui's imgui_impl_sdlrenderer backend). Both draw the same picture.
//
// Provides: ImGui's renderer backend set up on the window and the fonts
// uploaded; painting into a back buffer that is kept from frame to frame, so
// that a frame may paint only the areas that changed; presenting it; reading
// it back (screenshots); painting a picture off screen with transparency (the
// icon, the art sheet).
//
// Promises: after Paint, every pixel inside the areas is what a full painting
// of the same draw data gives; pixels outside keep what they showed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <imgui.h>

struct SDL_Window;

namespace desktop {

enum class RendererKind { OpenGL, Software };

// "gl" and "software", as the command line and the environment spell them.
const char* NameOf(RendererKind kind);
std::optional<RendererKind> RendererNamed(std::string_view name);

// A rectangle from the top-left of the window, in the units of ImGui's display
// (the window's, as mouse positions).
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The bare table, under everything; the renderers clear to it.
inline constexpr ImU32 kTableColour = IM_COL32(13, 56, 31, 255);

// A picture the renderer painted once and keeps, drawn afterwards with ImGui
// as an image (the texture from uv0 at its top-left to uv1 at its bottom-right).
struct KeptPicture {
  ImTextureID texture = nullptr;
  ImVec2 uv0{0, 0}, uv1{1, 1};
  int width = 0, height = 0;
  bool empty() const { return texture == nullptr; }
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual RendererKind kind() const = 0;

  // Before ImGui::NewFrame.
  virtual void NewFrame() = 0;
  // Replaces the font texture with the atlas's, the atlas already ImGui's
  // (io.Fonts); its pixels may be let go afterwards.
  virtual void UploadFonts(ImFontAtlas& atlas) = 0;
  // Paints the draw data over the table's colour inside each area (the whole
  // window when `areas` is empty), into the kept back buffer.
  virtual void Paint(ImDrawData& data, const std::vector<PixelRect>& areas) = 0;
  // Shows the back buffer in the window.
  virtual void Present() = 0;
  // Waits until what was presented is painted (a renderer may paint later, on threads of its own).
  virtual void Finish() = 0;
  // The back buffer as RGB rows from the top; width and height are set.
  virtual std::vector<std::uint8_t> ReadBack(int& width, int& height) = 0;
  // Paints the draw data into a picture of its own of width × height over a
  // transparent background: RGBA rows from the top, the colours as blended
  // there (multiplied by their coverage); empty when it cannot.
  virtual std::vector<std::uint8_t> PaintPicture(ImDrawData& data, int width, int height) = 0;
  // Paints the draw data once into a picture of width × height that the
  // renderer keeps until it is let go; empty when it cannot. Drawn at its own
  // size on whole pixels it is copied pixel for pixel, which costs far less
  // than painting its shapes again (a software renderer's copy is a plain blit).
  virtual KeptPicture KeepPicture(ImDrawData& data, int width, int height) = 0;
  virtual void LetGo(const KeptPicture& picture) = 0;
};

// The window flags a renderer of this kind needs when its window is created.
unsigned WindowFlagsFor(RendererKind kind);
// Set before the window is created: the software renderer must keep SDL from
// loading OpenGL to paint the window's surface.
void PrepareWindowFor(RendererKind kind);

// The renderer on the window, with ImGui's backend initialised on the current
// context and the atlas uploaded (its pixels may be let go afterwards). Null,
// with a one-line message on stderr, when it cannot be made.
std::unique_ptr<Renderer> MakeRenderer(RendererKind kind, SDL_Window* window, ImFontAtlas& atlas);

// The draw data of one list that paints a target of `size` from its top-left
// corner (a picture kept, the kept back buffer copied to the window). The
// list must outlive it; it is not copied, since its data points at its list.
struct OneListDrawData {
  OneListDrawData(ImDrawList& list, ImVec2 size);
  OneListDrawData(const OneListDrawData&) = delete;
  OneListDrawData& operator=(const OneListDrawData&) = delete;

  ImDrawList* lists[1];
  ImDrawData data;
};

// What a ClipScope leaves out besides clipping: what lies wholly outside its area.
enum class LeaveOut {
  Triangles,  // each triangle
  // Each command, the others given whole. SDL's software renderer paints two
  // triangles in a row that share two corners as one rectangle when they look
  // like one, and is sometimes wrong; leaving out some triangles of a command
  // makes neighbours of others that were not, so the painting of a part
  // could differ from the whole painting's.
  Commands,
};

// Every command of the draw data also clipped to `area`, and what lies wholly
// outside it left out, while the scope lives: the renderers then paint only
// inside it, and spend nothing on what lies elsewhere (a software rasteriser
// pays for every triangle it is given, however little of it shows).
class ClipScope {
 public:
  ClipScope(ImDrawData& data, const PixelRect& area, LeaveOut leave_out);
  ~ClipScope();
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  struct Kept {
    ImDrawList* list = nullptr;
    std::vector<ImDrawCmd> commands;
    ImVector<ImDrawIdx> indices;
  };
  std::vector<Kept> kept_;  // each list's own commands and indices, given back at the end
};

}  // namespace desktop
