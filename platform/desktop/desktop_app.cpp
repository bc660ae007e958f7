#include "platform/desktop/desktop_app.h"

#include <SDL.h>
#include <malloc.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>

#include "platform/desktop/art.h"
#include "platform/desktop/damage.h"
#include "platform/desktop/desktop_gui.h"
#include "platform/desktop/desktop_system.h"
#include "platform/desktop/digest.h"
#include "platform/desktop/fonts.h"
#include "platform/desktop/game_keys.h"
#include "platform/desktop/renderer.h"
#include "platform/desktop/save_notices.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/video_driver.h"

namespace desktop {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr Uint32 kFrameMs = 16;          // the frame cap: about 60 frames a second
constexpr Uint32 kIdleTickMs = 100;      // while waiting, a frame at least this often
constexpr Uint32 kFullRateAfterMs = 500; // full rate for this long after input or a change of picture
constexpr float kLongestFrame = 0.25f;   // a stalled frame does not make countdowns jump further
constexpr Uint32 kReturnMemoryMs = 250;  // while drawing, free memory goes back to the system this often

// With TARROWIN_REPORT_FIRST_FRAME=1, the wall-clock moment the first picture
// is handed to the screen goes to stderr, so that the time from starting the
// program to its first frame can be measured from outside (scripts/measure).
void ReportFirstFrame() {
  const char* asked = std::getenv("TARROWIN_REPORT_FIRST_FRAME");
  if (asked == nullptr || std::strcmp(asked, "1") != 0) return;
  const auto since_epoch = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  const long long us = since_epoch.count();
  std::fprintf(stderr, "tarrowin: first frame presented at %lld.%06lld s\n", us / 1000000, us % 1000000);
}

// A digest of everything ImGui will draw: two frames with the same digest
// look the same, so the second need not be drawn.
std::uint64_t DigestOf(const ImDrawData* data) {
  Digest d;
  if (data == nullptr) return 0;
  d.Add(&data->DisplaySize, sizeof data->DisplaySize);
  d.Add(&data->FramebufferScale, sizeof data->FramebufferScale);
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    d.Add(list->VtxBuffer.Data, static_cast<std::size_t>(list->VtxBuffer.Size) * sizeof(ImDrawVert));
    d.Add(list->IdxBuffer.Data, static_cast<std::size_t>(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      d.Add(&cmd.ClipRect, sizeof cmd.ClipRect);
      d.Add(&cmd.TextureId, sizeof cmd.TextureId);
      d.Add(&cmd.ElemCount, sizeof cmd.ElemCount);
      d.Add(&cmd.IdxOffset, sizeof cmd.IdxOffset);
      d.Add(&cmd.VtxOffset, sizeof cmd.VtxOffset);
    }
  }
  return d.value();
}

// What the person did since the last frame.
struct Inputs {
  bool any = false;          // an event arrived (wakes the loop to full rate)
  bool redraw = false;       // the window must be painted again whole (shown, resized, exposed)
  bool moved = false;        // the window was moved, resized, maximised or restored
  bool quit = false;
  bool back_key = false;
  std::vector<std::pair<float, float>> taps;
  platform::KeySet keys_down;  // the game's keys that went down
};

void Handle(const SDL_Event& e, Window& window, const DesktopGui& gui, Services& services, Inputs& in) {
  ImGui_ImplSDL2_ProcessEvent(&e);
  in.any = true;
  switch (e.type) {
    case SDL_QUIT: in.quit = true; break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) window.Settle();
      in.moved = in.moved || e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                 e.window.event == SDL_WINDOWEVENT_MAXIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED;
      // The kept picture is painted again whole when the window shows anew or changes size.
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: in.redraw = true; break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_F11) {
        window.ToggleFullscreen();
      } else if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
        // A service window open over the game takes the back key for itself.
        if (services.services->ConsumesBackKey()) {
          if (services.close_window) services.close_window();
        } else {
          in.back_key = true;
        }
      } else if (const auto key = GameKey(e.key.keysym.sym)) {
        in.keys_down.Add(*key);
        // Ctrl let go within the same frame as its letter still makes the chord.
        if ((e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0) in.keys_down.Add(platform::Key::Ctrl);
      }
      break;
    case SDL_MOUSEBUTTONDOWN: {
      // Touches arrive here too, as SDL's mouse events made from them.
      if (e.button.button != SDL_BUTTON_LEFT) break;
      const auto x = static_cast<float>(e.button.x);
      const auto y = static_cast<float>(e.button.y);
      // A press on a GUI control is the GUI's; while a service window is open nothing under it is tapped.
      if (!gui.OverControl(x, y) && !services.services->ConsumesBackKey()) in.taps.emplace_back(x, y);
      break;
    }
    default: break;
  }
}

void Collect(Window& window, const DesktopGui& gui, Services& services, Inputs& in, Uint32 wait_ms) {
  SDL_Event e;
  if (wait_ms > 0 && SDL_WaitEventTimeout(&e, static_cast<int>(wait_ms)) == 1) Handle(e, window, gui, services, in);
  while (SDL_PollEvent(&e) == 1) Handle(e, window, gui, services, in);
}

// The platform bundle and the engine of one run.
struct Game {
  Game(platform::Gui& gui, platform::Prefs& prefs, platform::Audio& audio, platform::System& system,
       Services& services, const SceneBuilder& build)
      : platform{engine, gui, prefs, audio, system, *services.services, *services.ads},
        engine(gui, [this, &build](platform::Engine&, platform::GameObject& root, int index) {
          build(platform, root, index);
        }) {}
  platform::Platform platform;
  platform::Engine engine;
};

bool Portrait(const platform::Camera& c) { return c.aspect < 1.0f; }

// The window takes the place remembered for the layout the camera was
// switched to (the layout button of the home screen), as a phone turns, or
// with no place remembered (`remembered` null) the layout's usual size; a
// full-screen window stays so. A fresh scene's own camera set-up does not
// count as a switch. The window may otherwise take any shape.
class ShapeFollower {
 public:
  explicit ShapeFollower(const platform::Camera& c) : aspect_(c.aspect) {}
  void Follow(Window& window, const platform::Camera& c, platform::Prefs* remembered) {
    if (c.aspect == aspect_) return;
    aspect_ = c.aspect;
    const bool portrait = Portrait(c);
    if (remembered == nullptr) {
      if (window.fullscreen()) return;
      const Bounds usual = FixedPlace(0, 0, portrait).rect;
      window.Resize(usual.w, usual.h);
      return;
    }
    WindowPlace place = ChoosePlace(*remembered, Displays(), portrait);
    place.fullscreen = false;
    window.MoveTo(place);
  }

 private:
  float aspect_;
};

// Mesa's software renderer keeps its working memory on the process's heap: the
// compiler of the shaders it makes for each new kind of drawing, and the
// triangles of a frame sorted into tiles (some 25 MB for a frame that paints
// the whole table afresh). Freed, those pages stay with the process, scattered
// over the heap, so they are handed back to the system after drawn frames, at
// most four times a second, and when the loop starts to wait (0.3 ms, at most 2 or 3).
void ReturnFreeMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

// The areas of the kept picture to paint again: all of it (none named) when
// the pieces tell of no change although the frame's digest does, which they
// should never; the guard that no change is missed.
std::vector<PixelRect> AreasToPaint(const std::vector<Piece>& before, const std::vector<Piece>& after, int width,
                                    int height) {
  std::vector<PixelRect> areas = ChangedAreas(before, after, width, height);
  if (areas.size() == 1 && areas.front() == PixelRect{0, 0, width, height}) areas.clear();
  return areas;
}

bool SaveScreenshot(const Window& window, const std::string& file) {
  int w = 0, h = 0;
  const std::vector<std::uint8_t> rgb = window.ReadBackBuffer(w, h);
  if (!WritePng(file, w, h, 3, rgb)) {
    std::fprintf(stderr, "tarrowin: could not write the screenshot %s\n", file.c_str());
    return false;
  }
  return true;
}

}  // namespace

// --- the window ---

std::unique_ptr<Window> Window::Open(int width, int height, bool fullscreen, bool hidden,
                                     const std::function<RendererKind()>& renderer_kind) {
  // The fonts are rasterised on a thread of their own while SDL connects to the
  // display and loads its renderer, which mostly waits on the X server and the
  // loader: the window is ready about as soon as either alone would be. The
  // thread is done before the ImGui context is made (the bake runs with no
  // context, whose allocation count it would otherwise race on); on an early
  // return the future waits for it before the atlas goes.
  const VideoChoice video = UseVideoDriver(hidden);  // it may set the environment: before any thread
  auto atlas = std::make_unique<ImFontAtlas>();
  const float size_class = fonts::SizeClass(static_cast<float>(std::max(width, height)));
  std::future<bool> baked =
      std::async(std::launch::async, [a = atlas.get(), size_class] { return fonts::Bake(*a, size_class); });
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "tarrowin: cannot open %s\n", video.what.c_str());
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  w->font_class_ = size_class;
  IMGUI_CHECKVERSION();
  baked.wait();
  ImGui::CreateContext(atlas.get());
  w->atlas_ = std::move(atlas);
  w->imgui_context_ = true;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the game keeps no ImGui settings file
  io.LogFilename = nullptr;
  // A blinking caret would change the picture twice a second and keep the loop awake.
  io.ConfigInputTextCursorBlink = false;
  ImGui::StyleColorsDark();
  fonts::MakeDefault();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // A window that shows goes full screen once it has shown (EnterFullscreen).
  if (fullscreen && hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (hidden) flags |= SDL_WINDOW_HIDDEN;
  if (!w->OpenWith(renderer_kind(), width, height, flags)) return nullptr;
  w->windowed_ = {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), width, height};
  w->NoteMoved();
  w->fullscreen_when_shown_ = fullscreen && !hidden;
  // The atlas's pixels and the font files it was baked from (some 7 MB) are
  // let go: only the renderer's texture and the glyph tables are drawn from.
  w->atlas_->ClearTexData();
  w->atlas_->ClearInputData();
  if (!hidden) w->ShowIcon();
  return w;
}

bool Window::OpenWith(RendererKind kind, int width, int height, Uint32 flags) {
  for (;;) {
    PrepareWindowFor(kind);
    window_ = SDL_CreateWindow("Tarrowin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               flags | WindowFlagsFor(kind));
    if (window_ == nullptr) {
      std::fprintf(stderr, "tarrowin: cannot open a window: %s\n", SDL_GetError());
    } else if ((renderer_ = MakeRenderer(kind, window_, *atlas_))) {
      if (kind == RendererKind::OpenGL)
        ImGui_ImplSDL2_InitForOpenGL(window_, SDL_GL_GetCurrentContext());
      else
        ImGui_ImplSDL2_InitForSDLRenderer(window_);
      platform_ready_ = true;
      return true;
    }
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (kind == RendererKind::Software) return false;
    std::fprintf(stderr, "tarrowin: drawing with the software renderer instead\n");
    kind = RendererKind::Software;
  }
}

Window::~Window() {
  if (platform_ready_) ImGui_ImplSDL2_Shutdown();
  renderer_.reset();  // with the ImGui context still there, whose backend it shuts down
  if (imgui_context_) ImGui::DestroyContext();
  atlas_.reset();  // after the context that drew from it
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

const char* Window::video_driver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  return d != nullptr ? d : "none";
}

RendererKind Window::renderer_kind() const { return renderer_->kind(); }

void Window::Size(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

bool Window::shown() const { return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0; }

bool Window::fullscreen() const {
  return filling_display_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::ToggleFullscreen() {
  fullscreen_chosen_ = !fullscreen();
  if (fullscreen_chosen_)
    EnterFullscreen();
  else
    LeaveFullscreen();
}

// Without a window manager SDL's full screen changes only its own idea of the
// window's size, so that the picture and the pointer would no longer match the
// window: the window is laid over the whole display instead.
void Window::EnterFullscreen() {
  if (!shown_) {
    fullscreen_when_shown_ = true;
    return;
  }
  NoteMoved();
  if (framed_) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_Rect display;
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) return;
  filling_display_ = true;
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
}

// Back to the place it had, whatever size the screen reported on the way out.
void Window::LeaveFullscreen() {
  if (filling_display_)
    filling_display_ = false;
  else
    SDL_SetWindowFullscreen(window_, 0);
  if (windowed_.w > 0 && windowed_.h > 0) {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
}

WindowPlace Window::Place() const {
  return {windowed_, (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0, fullscreen_chosen_};
}

// A full-screen window keeps the place for when it leaves full screen.
void Window::MoveTo(const WindowPlace& place) {
  windowed_ = place.rect;
  fullscreen_chosen_ = fullscreen_chosen_ || place.fullscreen;
  if (fullscreen()) return;
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0) SDL_RestoreWindow(window_);
  SDL_SetWindowSize(window_, place.rect.w, place.rect.h);
  SDL_SetWindowPosition(window_, place.rect.x, place.rect.y);
  settling_ = true;
  if (place.maximised) SDL_MaximizeWindow(window_);
  if (place.fullscreen) EnterFullscreen();
}

void Window::NoteMoved() {
  constexpr Uint32 kNotWindowed = SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;
  if (settling_ || fullscreen() || (SDL_GetWindowFlags(window_) & kNotWindowed) != 0) return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
}

void Window::Settle() {
  if (!shown_) {
    // Framed by now if a window manager runs.
    shown_ = true;
    int top = 0, left = 0, bottom = 0, right = 0;
    framed_ = SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 && (top | left | bottom | right) != 0;
  }
  if (settling_) {
    settling_ = false;
    if (!fullscreen() && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) == 0)
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  if (fullscreen_when_shown_) {
    fullscreen_when_shown_ = false;
    EnterFullscreen();
  }
}

std::vector<Display> Displays() {
  UseVideoDriver(false);  // as Open will: a window that shows
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};
  std::vector<Display> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect whole, usable;
    if (SDL_GetDisplayBounds(i, &whole) != 0) continue;
    if (SDL_GetDisplayUsableBounds(i, &usable) != 0) usable = whole;
    displays.push_back({{whole.x, whole.y, whole.w, whole.h}, {usable.x, usable.y, usable.w, usable.h}});
  }
  return displays;
}

void Window::Resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

// As Open does: the renderer takes the new atlas, whose pixels and font files are then let go.
void Window::FitFonts(float size_class) {
  if (size_class == font_class_ || !renderer_) return;
  int window_w = 0, window_h = 0, drawable_w = 0, drawable_h = 0;
  SDL_GetWindowSize(window_, &window_w, &window_h);
  SDL_GetWindowSizeInPixels(window_, &drawable_w, &drawable_h);
  const float density = window_w > 0 ? static_cast<float>(drawable_w) / static_cast<float>(window_w) : 1.0f;
  auto atlas = std::make_unique<ImFontAtlas>();
  fonts::Bake(*atlas, size_class, density);
  ImGui::GetIO().Fonts = atlas.get();
  fonts::MakeDefault();
  renderer_->UploadFonts(*atlas);
  atlas->ClearTexData();
  atlas->ClearInputData();
  atlas_ = std::move(atlas);
  font_class_ = size_class;
}

void Window::BeginFrame(int override_width, int override_height) {
  renderer_->NewFrame();
  ImGui_ImplSDL2_NewFrame();
  if (override_width > 0 && override_height > 0) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(override_width), static_cast<float>(override_height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
  }
  ImGui::NewFrame();
}

void Window::Paint(ImDrawList* under, const std::vector<PixelRect>& areas) {
  ImDrawData* gui = ImGui::GetDrawData();
  if (under == nullptr || under->VtxBuffer.Size == 0) {
    renderer_->Paint(*gui, areas);
    return;
  }
  // The layer first, then ImGui's own lists over it, in one pass of the renderer.
  std::vector<ImDrawList*> lists;
  lists.push_back(under);
  for (int i = 0; i < gui->CmdListsCount; ++i) lists.push_back(gui->CmdLists[i]);
  ImDrawData all = *gui;
  all.CmdLists = lists.data();
  all.CmdListsCount = static_cast<int>(lists.size());
  all.TotalVtxCount += under->VtxBuffer.Size;
  all.TotalIdxCount += under->IdxBuffer.Size;
  renderer_->Paint(all, areas);
}

void Window::Present() { renderer_->Present(); }

void Window::Finish() { renderer_->Finish(); }

std::vector<std::uint8_t> Window::ReadBackBuffer(int& width, int& height) const {
  return renderer_->ReadBack(width, height);
}

std::vector<std::uint8_t> Window::PaintPicture(int width, int height) {
  return renderer_->PaintPicture(*ImGui::GetDrawData(), width, height);
}

bool WritePng(const std::string& file, int width, int height, int channels, const std::vector<std::uint8_t>& pixels) {
  if (width <= 0 || height <= 0 ||
      pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels)
    return false;
  return stbi_write_png(file.c_str(), width, height, channels, pixels.data(), width * channels) != 0;
}

// --- the game ---

int RunGame(Window& window, const RunSettings& settings, platform::Prefs& prefs, platform::Audio& audio,
            DesktopSystem& system, Services& services, const SceneBuilder& build) {
  DesktopGui gui;
  SceneLayer scene(&window.renderer());
  platform::Gui& game_gui = services.game_gui ? services.game_gui(gui) : gui;
  Game game(game_gui, prefs, audio, system, services, build);
  platform::Engine& engine = game.engine;
  bool seen = true;  // the window shows (neither hidden nor minimised), or a counted run draws it off screen
  engine.SetOverlay([&] {
    const int sw = engine.ScreenWidth();
    const int sh = engine.ScreenHeight();
    // Here, after the controllers' Update and GUI, the sprites stand where this frame put them;
    // the layer is rendered under the GUI.
    // Nothing glides in a window nobody sees.
    scene.Update(engine, sw, sh, seen && (!settings.card_motion || settings.card_motion()));
    if (services.draw) services.draw(gui, sw, sh);
    system.DrawNotices(gui, sw, sh, engine.DeltaTime());
    DrawSaveProblem(gui, sw, sh, prefs.save_problem());
  });
  SaveRetry save_retry;
  system.Notify(prefs.notice());
  engine.Boot(settings.first_scene);
  ShapeFollower shape(engine.camera());

  const bool counted = settings.frames > 0;
  std::uint64_t last_digest = 0;
  std::vector<Piece> painted;  // the pieces of the picture in the kept back buffer
  bool drawn_once = false;
  Uint32 last_frame = SDL_GetTicks();
  Uint32 full_rate_until = last_frame + kFullRateAfterMs;
  bool was_idle = false;
  Uint32 memory_returned = last_frame;
  for (int frame = 1;; ++frame) {
    Inputs in;
    const Uint32 now = SDL_GetTicks();
    const bool idle = !counted && static_cast<Sint32>(full_rate_until - now) <= 0;
    if (idle && !was_idle) ReturnFreeMemory();
    was_idle = idle;
    const Uint32 since = now - last_frame;
    Collect(window, gui, services, in, idle ? (since < kIdleTickMs ? kIdleTickMs - since : 1) : 0);
    if (in.quit) break;
    if (in.moved && settings.remember_place) {
      window.NoteMoved();
      RememberPlace(prefs, Portrait(engine.camera()), window.Place());
    }
    const Uint32 start = SDL_GetTicks();
    if (in.any) full_rate_until = start + kFullRateAfterMs;

    if (services.start_frame) services.start_frame();
    system.DeliverFiles();
    platform::FrameInput input;
    input.elapsed = counted ? kFrameSeconds : std::min(kLongestFrame, static_cast<float>(start - last_frame) / 1000.0f);
    last_frame = start;
    save_retry.Frame(prefs, input.elapsed);
    input.back_key = in.back_key;
    input.taps = std::move(in.taps);
    // Letters typed into a name field, or keys meant for a service window, are not the game's.
    if (!ImGui::GetIO().WantTextInput && !services.services->ConsumesBackKey()) {
      input.keys_down = in.keys_down;
      input.keys_held.bits = HeldGameKeys().bits | in.keys_down.bits;
    } else if (services.services->ConsumesBackKey() && services.window_keys) {
      services.window_keys(gui, in.keys_down, HeldGameKeys());
    }
    window.Size(input.screen_width, input.screen_height);
    seen = counted || window.shown();
    const platform::ScreenView view = platform::ViewOnScreen(engine.camera(), input.screen_width, input.screen_height);
    window.FitFonts(fonts::SizeClass(std::max(view.area.w, view.area.h)));
    window.BeginFrame();
    // A click that went to a card is that card's alone: a window it opens (the last
    // trick collected brings up "Next" under the pointer) must not take it as well.
    if (!input.taps.empty()) DesktopGui::GiveClickToScene();
    engine.Frame(input);
    ImGui::Render();
    const std::uint64_t digest = DigestOf(ImGui::GetDrawData()) ^ scene.digest();
    const bool last = counted && frame >= settings.frames;
    const bool whole = in.redraw || !drawn_once;
    if (seen && (digest != last_digest || whole)) {
      std::vector<Piece> pieces = scene.pieces();
      AddPieces(*ImGui::GetDrawData(), pieces);
      const std::vector<PixelRect> areas =
          whole ? std::vector<PixelRect>{} : AreasToPaint(painted, pieces, input.screen_width, input.screen_height);
      window.Paint(scene.list(), areas);
      window.Present();
      // Counted frames come as fast as they can be made, and the offscreen
      // driver's swap does not wait for the picture: unwaited, the frames pile
      // up in a software OpenGL (gigabytes after a few thousand).
      if (counted) window.Finish();
      if (!drawn_once) ReportFirstFrame();
      drawn_once = true;
      if (SDL_GetTicks() - memory_returned >= kReturnMemoryMs) {
        ReturnFreeMemory();
        memory_returned = SDL_GetTicks();
      }
      if (digest != last_digest) full_rate_until = SDL_GetTicks() + kFullRateAfterMs;
      last_digest = digest;
      painted = std::move(pieces);
    }
    if (last && !settings.screenshot.empty() && !SaveScreenshot(window, settings.screenshot)) return 1;
    // A card on its way is drawn at full rate from its first frame, which still shows it where it was.
    if (seen && scene.moving()) full_rate_until = SDL_GetTicks() + kFullRateAfterMs;
    if (last || engine.quit_requested()) break;
    shape.Follow(window, engine.camera(), settings.remember_place ? &prefs : nullptr);
    const Uint32 spent = SDL_GetTicks() - start;
    if (!counted && spent < kFrameMs) SDL_Delay(kFrameMs - spent);
  }
  return 0;
}

// --- the icon ---

std::vector<std::uint8_t> RenderIcon(Window& window, int size) {
  window.BeginFrame(size, size);
  art::PaintIcon(ImGui::GetBackgroundDrawList(), 0, 0, static_cast<float>(size));
  ImGui::Render();
  // Into a picture of its own, so that transparency survives and the window's size does not matter.
  std::vector<std::uint8_t> picture = window.PaintPicture(size, size);
  if (picture.empty()) return {};
  // Colours blended over a transparent clear come out multiplied by their
  // coverage; a picture file wants them whole.
  for (std::size_t i = 0; i < picture.size(); i += 4) {
    const int a = picture[i + 3];
    for (std::size_t k = 0; k < 3; ++k)
      picture[i + k] = static_cast<std::uint8_t>(a == 0 ? 0 : std::min(255, picture[i + k] * 255 / a));
  }
  return picture;
}

bool WriteIcon(Window& window, const std::string& file, int size) {
  const std::vector<std::uint8_t> picture = RenderIcon(window, size);
  if (picture.empty()) {
    std::fprintf(stderr, "tarrowin: cannot draw the icon off screen\n");
    return false;
  }
  if (!WritePng(file, size, size, 4, picture)) {
    std::fprintf(stderr, "tarrowin: could not write the icon %s\n", file.c_str());
    return false;
  }
  return true;
}

void Window::ShowIcon() {
  constexpr int kSize = 64;
  std::vector<std::uint8_t> picture = RenderIcon(*this, kSize);
  if (picture.empty()) return;
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), kSize, kSize, 32, kSize * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window_, icon);  // SDL keeps a copy
  SDL_FreeSurface(icon);
}

}  // namespace desktop
