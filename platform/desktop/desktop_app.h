// The desktop game's window and frame loop: SDL2 with one of the renderers of
// renderer.h (OpenGL 3.3 or SDL's software renderer), Dear ImGui on it, input turned into the engine's frame input, the
// scene's sprites drawn under the GUI pass, and screenshots.
//
// The loop runs at most about 60 frames a second. It runs at that rate for
// half a second after any input and after any frame whose picture differed
// from the one before; otherwise the game is waiting for the person and the
// loop sleeps on input, still running a frame every 100 ms so that a countdown
// whose picture does not move (a computer's call, a trick waiting to be
// collected) ends at most 0.1 s late. Such a frame is drawn to the screen only
// when its picture changed, so waiting costs almost nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/renderer.h"
#include "platform/desktop/window_place.h"
#include "platform/platform.h"

struct SDL_Window;
struct ImDrawList;
struct ImFontAtlas;

namespace desktop {

class DesktopSystem;

// The window: SDL video (see video_driver.h), its renderer, and Dear ImGui
// with the game's fonts on it.
class Window {
 public:
  // `renderer_kind` is asked once SDL's video has started (a check of the
  // machine may still be running meanwhile). When OpenGL cannot be had, the
  // window draws with the software renderer. Null, with a one-line message on
  // stderr, when no window can be opened. A hidden window is never shown (the
  // icon, a screenshot): it is drawn off screen whatever the display.
  static std::unique_ptr<Window> Open(int width, int height, bool fullscreen, bool hidden,
                                      const std::function<RendererKind()>& renderer_kind);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  const char* video_driver() const;
  RendererKind renderer_kind() const;
  void Size(int& width, int& height) const;  // in the units of mouse positions (ImGui's)
  bool shown() const;                        // neither hidden nor minimised
  void ToggleFullscreen();
  bool fullscreen() const;
  void Resize(int width, int height);
  // Where the window is, to be remembered: full screen only as F11 left it.
  WindowPlace Place() const;
  void MoveTo(const WindowPlace& place);
  // After the window was moved, resized, maximised or restored.
  void NoteMoved();
  // When the window shows: a window manager frames a new window where it was
  // asked for, moving its inside by the frame, so the place is asked again
  // once; full screen asked for before then is entered now.
  void Settle();

  // Bakes the fonts again when the size class differs from theirs (outside an ImGui frame).
  void FitFonts(float size_class);

  // Starts an ImGui frame; with a size given, draws into a picture of that size instead of the window.
  void BeginFrame(int override_width = 0, int override_height = 0);
  // Paints the frame's ImGui draw data (after ImGui::Render) into the kept back
  // buffer over the lists of `under` when given, inside the areas (all of the
  // window when empty), each cleared to the table's colour first.
  void Paint(ImDrawList* under, const std::vector<PixelRect>& areas);
  void Present();
  void Finish();  // waits until the presented picture is painted
  // The back buffer as RGB rows from the top; width and height are set.
  std::vector<std::uint8_t> ReadBackBuffer(int& width, int& height) const;
  // The frame's draw data painted over transparency (Renderer::PaintPicture).
  std::vector<std::uint8_t> PaintPicture(int width, int height);
  // The window's renderer, which keeps pictures for the scene layer.
  Renderer& renderer() { return *renderer_; }
  // The game's icon on the window's title bar and in the task switcher.
  void ShowIcon();

 private:
  Window() = default;
  // The SDL window and its renderer, the software renderer when `kind` fails.
  bool OpenWith(RendererKind kind, int width, int height, unsigned flags);

  SDL_Window* window_ = nullptr;
  std::unique_ptr<ImFontAtlas> atlas_;  // the fonts, baked while the window opened
  std::unique_ptr<Renderer> renderer_;
  bool imgui_context_ = false;
  bool platform_ready_ = false;  // ImGui's SDL backend
  float font_class_ = 1;                // the size class it was baked for
  Bounds windowed_;                 // the last place neither maximised nor full screen
  bool fullscreen_chosen_ = false;  // by F11 or a remembered place, not by --fullscreen
  bool settling_ = false;           // a place was asked for and the window has not shown since
  bool shown_ = false;              // it has shown once (Settle)
  bool framed_ = false;             // a window manager framed it: it can go full screen
  bool filling_display_ = false;    // full screen with no window manager: laid over the display
  bool fullscreen_when_shown_ = false;
  void EnterFullscreen();
  void LeaveFullscreen();
};

// The desktop's game services and ads, and how the frame loop drives them.
// The hooks may be empty.
struct Services {
  std::unique_ptr<platform::GameServices> services;
  std::unique_ptr<platform::Ads> ads;
  std::function<void()> start_frame;                   // completions handed to the frame loop
  std::function<void(platform::Gui&, int, int)> draw;  // their windows over the game (gui, width, height)
  std::function<void()> close_window;                  // the back key while one of their windows is open
  // The keys gone down (and those held) while one of their windows is open: its focus ring.
  std::function<void(platform::Gui&, const platform::KeySet&, const platform::KeySet&)> window_keys;
  // The GUI the game's controllers draw through, made from the desktop's
  // (empty: the desktop's own); `draw` always gets the desktop's own.
  std::function<platform::Gui&(platform::Gui&)> game_gui;
};

using SceneBuilder = std::function<void(platform::Platform&, platform::GameObject&, int)>;

struct RunSettings {
  int first_scene = 1;
  int frames = 0;          // stop after this many frames, each 1/60 s long; 0 runs until closed
  std::string screenshot;  // PNG of the last frame, written before stopping
  // Whether played cards glide and collected tricks slide, asked every frame (empty: they do).
  std::function<bool()> card_motion;
  // The window's place is kept in the store for each layout, and taken again when the layout is switched.
  bool remember_place = false;
};

// Runs the game in the window until it quits or is closed; returns the exit status.
int RunGame(Window& window, const RunSettings& settings, platform::Prefs& prefs, platform::Audio& audio,
            DesktopSystem& system, Services& services, const SceneBuilder& build);

// The connected displays (starts SDL's video when it has not started yet).
std::vector<Display> Displays();

// Paints the game's icon off screen: size × size RGBA rows from the top, with
// transparency; empty when it cannot be drawn.
std::vector<std::uint8_t> RenderIcon(Window& window, int size);

// Paints the game's icon into a size × size picture and writes it as a PNG with transparency.
bool WriteIcon(Window& window, const std::string& file, int size = 256);

// Writes RGB (channels 3) or RGBA (channels 4) rows, top row first, as a PNG.
bool WritePng(const std::string& file, int width, int height, int channels, const std::vector<std::uint8_t>& pixels);

}  // namespace desktop
