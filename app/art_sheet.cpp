// tarrowin-art-sheet: draws the game's pictures side by side into a PNG, to
// look at the art without playing: the four decks at table and hand sizes,
// the backs, the tables, the arrow, all nine faces with their six expressions,
// and every look and icon of the GUI.
//
//   tarrowin-art-sheet PAGE FILE.png      PAGE: cards, faces, looks, scenery
//   tarrowin-art-sheet icons DIR          the icon at every size a desktop asks for,
//                                         as DIR/NxN/apps/ID.png (scripts/icons)
//
// Runs without an X server through SDL's offscreen video driver. It draws
// through OpenGL, or through SDL's software renderer with
// TARROWIN_RENDERER=software (or LIBGL_ALWAYS_SOFTWARE set), as the game does.
#include <imgui.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/desktop/art.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/fonts.h"
#include "platform/desktop/renderer_choice.h"

namespace {

using platform::Sprite;
using platform::SpriteKind;

// One page of the sheet: `name` is matched against the first argument, and `width` by `height` is
// the size of the window, of the frame and of the PNG. `paint` gets the same two numbers, though a
// painter may ignore them and use fixed coordinates.
struct Page {
  const char* name;
  int width;
  int height;
  std::function<void(ImDrawList*, int, int)> paint;
};

// Text starts at (x, y) as its top left corner. When no regular font is loaded, ImGui's current
// font stands in, so a caption still appears.
void Caption(ImDrawList* d, float x, float y, const char* text) {
  ImFont* font = fonts::Regular() != nullptr ? fonts::Regular() : ImGui::GetFont();
  d->AddText(font, 18.0f, {x, y}, IM_COL32(255, 255, 255, 230), text);
}

// Takes the top left corner, where PaintSprite wants the centre, so half the size is added: a 100
// by 145 card at (20, 46) is painted around (70, 118.5).
void Sprite2(ImDrawList* d, const Sprite& s, float x, float y, float w, float h, float rot = 0) {
  art::PaintSprite(d, s, x + w * 0.5f, y + h * 0.5f, w, h, rot);
}

// A hand as the table lays it out: each card further right lies on top.
void Hand(ImDrawList* d, int deck, const std::vector<const char*>& codes, float x, float y, float w, float h,
          float step) {
  // Painting in list order makes the overlap: with a step of 64 and cards 100 wide, each card but
  // the last keeps only its left 64 pixels in sight.
  for (std::size_t i = 0; i < codes.size(); ++i) {
    Sprite2(d, Sprite::Card(deck, platform::CardIndex(codes[i])), x + step * static_cast<float>(i), y, w, h);
  }
}

void CardsPage(ImDrawList* d, int width, int) {
  // The centre at 900 and the height of 1800 are fixed to this page's height in kPages; change
  // them together.
  art::PaintSprite(d, Sprite::Table(0), width * 0.5f, 900, width, 1800, 0);
  const std::vector<const char*> hand = {"S14", "S12", "S10", "S3", "H13", "H11", "H7", "C14", "C9", "C2", "D12", "D10", "D4"};
  const std::vector<const char*> show = {"S14", "H13", "C12", "D11", "S10", "H9", "C8", "D7", "H6", "S5", "C4", "D3", "H2"};
  const char* names[4] = {"deck 0 classic", "deck 1 four colours", "deck 2 large print", "deck 3 modern"};
  for (int deck = 0; deck < 4; ++deck) {
    // Each deck has a band of 440 pixels, so the captions stand at 20, 460, 900 and 1340.
    const float y = 20.0f + deck * 440.0f;
    Caption(d, 20, y, names[deck]);
    // A step of 108 is wider than the card, so all thirteen faces show whole; the last ends at 20
    // + 12 * 108 + 100 = 1416.
    Hand(d, deck, show, 20, y + 26, 100, 145, 108);
    Hand(d, deck, hand, 20, y + 190, 100, 145, 64);
    Hand(d, deck, hand, 900, y + 190, 58, 82, 37);
    Hand(d, deck, hand, 900, y + 290, 45, 65, 30);
    Hand(d, deck, {"S14", "H13", "C12", "D11", "S10", "H2"}, 1420, y + 190, 45, 65, 50);
    Hand(d, deck, {"S13", "H12", "D11", "C10", "D14", "H6"}, 1420, y + 290, 58, 82, 60);
  }
  for (int b = 0; b < 4; ++b) {
    Sprite2(d, Sprite::Back(b), 20 + b * 120.0f, 1780 - 170, 100, 145);
    Sprite2(d, Sprite::Back(b), 520 + b * 60.0f, 1780 - 100, 45, 65);
  }
  // The same arrow turned by 0, 90, 180 and 270, to compare its four directions.
  for (int i = 0; i < 4; ++i) {
    Sprite2(d, {SpriteKind::Arrow, 0, 0}, 800 + i * 90.0f, 1780 - 150, 64, 64, 90.0f * i);
  }
}

void FacesPage(ImDrawList* d, int width, int height) {
  art::PaintSprite(d, Sprite::Table(0), width * 0.5f, height * 0.5f, width, height, 0);
  // These captions must keep the order of platform::Expression, because column e shows the face
  // made by casting e to that type.
  const char* names[6] = {"neutral", "thinking", "smile", "unhappy", "crying", "touched"};
  for (int e = 0; e < 6; ++e) Caption(d, 110 + e * 130.0f, 8, names[e]);
  // Models count from 1, so the row uses m - 1: model 1 starts at 34 and model 9 at 1026, which
  // ends at 1142 within the page's 1160.
  for (int m = 1; m <= 9; ++m) {
    const float y = 34.0f + (m - 1) * 124.0f;
    char label[16];
    std::snprintf(label, sizeof label, "model %d", m);
    Caption(d, 10, y + 48, label);
    for (int e = 0; e < 6; ++e) {
      const float x = 110 + e * 130.0f;
      // The frame goes first so that the face lies over it. The inset centres the face: (116 - 87)
      // / 2 = 14.5.
      Sprite2(d, {SpriteKind::AvatarFrame, 0, 0}, x, y, 116, 116);
      Sprite2(d, Sprite::FaceOf(m, static_cast<platform::Expression>(e)), x + 14.5f, y + 14.5f, 87, 87);
    }
    // The same pair at a smaller size and the same proportion: 45 in 60, like 87 in 116, is three
    // quarters.
    Sprite2(d, {SpriteKind::AvatarFrame, 0, 0}, 900, y + 30, 60, 60);
    Sprite2(d, Sprite::FaceOf(m, platform::Expression::Neutral), 907.5f, y + 37.5f, 45, 45);
  }
}

// Unlike PaintSprite, the rectangle here starts at its top left corner, so positions are passed on
// unchanged.
void ShowLook(ImDrawList* d, platform::Look look, int variant, float x, float y, float w, float h,
          art::ControlState state = {}) {
  art::PaintLook(d, look, variant, {x, y, w, h}, state, {1, 1, 1, 1});
}

void LooksPage(ImDrawList* d, int width, int height) {
  using platform::Look;
  art::PaintSprite(d, {SpriteKind::Backdrop, 0, 0}, width * 0.5f, height * 0.5f, width, height, 0);
  for (int v = 0; v < 4; ++v) {
    const float x = 20 + v * 330.0f;
    // The table is painted before the window and reaches 20 pixels beyond it on each side, so the
    // window's edge is seen against the felt it belongs to.
    art::PaintSprite(d, Sprite::Table(v), x + 150, 130, 300, 220, 0);
    ShowLook(d, Look::Window, v, x + 20, 40, 260, 180);
    ShowLook(d, Look::Button, v, x + 40, 70, 100, 50);
    // The state's flags are filled by position, so they depend on the order of ControlState's
    // fields. The icons further down repeat these three combinations.
    ShowLook(d, Look::Button, v, x + 160, 70, 100, 50, {true, false, true});
    ShowLook(d, Look::Button, v, x + 40, 140, 100, 50, {true, true, true});
    ShowLook(d, Look::Button, v, x + 160, 140, 100, 50, {false, false, false});
    ShowLook(d, Look::BackgroundThumb, v, x, 260, 160, 128);
    ShowLook(d, Look::DeckThumb, v, x + 170, 260, 160, 128);
  }
  for (int i = 0; i < 20; ++i) {
    const float x = 20 + (i % 10) * 100.0f;
    // The integer division picks the row before the scaling: icon 13 lands in column 3 of row 1,
    // at (320, 520).
    const float y = 420 + (i / 10) * 100.0f;
    ShowLook(d, Look::Icon, i, x, y, 82, 82);
  }
  ShowLook(d, Look::Icon, 0, 1040, 420, 82, 82, {true, false, true});
  ShowLook(d, Look::Icon, 0, 1140, 420, 82, 82, {true, true, true});
  ShowLook(d, Look::Icon, 0, 1240, 420, 82, 82, {false, false, false});
  ShowLook(d, Look::Banner, 0, 20, 640, 640, 96);
  ShowLook(d, Look::Banner, 1, 700, 640, 640, 96);
  for (int m = 0; m < 4; ++m) ShowLook(d, Look::Medal, m, 20 + m * 230.0f, 760, 218, 218);
  ShowLook(d, Look::Medal, 3, 940, 790, 307, 154);
  // The three parts of a bar share one corner and are stacked in this order; the full part covers
  // 140 of the empty part's 230 pixels.
  ShowLook(d, Look::BarFrame, 0, 20, 1000, 320, 77);
  ShowLook(d, Look::BarEmpty, 0, 20, 1000, 230, 36);
  ShowLook(d, Look::BarFull, 0, 20, 1000, 140, 36);
  // The frame comes first, then its content over the same rectangle; the face below is done
  // likewise.
  ShowLook(d, Look::Frame, 0, 380, 1000, 160, 128);
  ShowLook(d, Look::Icon, static_cast<int>(platform::IconKind::Settings), 380, 1000, 160, 128);
  ShowLook(d, Look::Frame, 0, 560, 1000, 160, 128, {false, false, false});
  ShowLook(d, Look::FaceThumb, 5, 560, 1000, 160, 128);
  ShowLook(d, Look::Frame, 0, 740, 1000, 128, 58, {true, false, true});
  ShowLook(d, Look::TextField, 0, 900, 1000, 200, 44);
  ShowLook(d, Look::Box, 0, 1140, 1000, 180, 250);
  ShowLook(d, Look::CallBox, 0, 20, 1150, 109, 48);
  ShowLook(d, Look::CallBox, 1, 150, 1150, 115, 42);
  ShowLook(d, Look::ThinkBubble, 0, 300, 1140, 154, 64);
  ShowLook(d, Look::ThinkBubble, 1, 480, 1140, 154, 64);
  ShowLook(d, Look::Shade, 0, 700, 1150, 200, 100);
  for (int v = 1; v <= 9; ++v) ShowLook(d, Look::FaceThumb, v, 20 + (v - 1) * 128.0f, 1270, 128, 102);
}

// Ignores the page size: the coordinates are fixed, so a new size in kPages doesn't move anything
// here.
void SceneryPage(ImDrawList* d, int, int) {
  for (int b = 0; b < 4; ++b) art::PaintSprite(d, Sprite::Table(b), 230 + b * 450.0f, 120, 440, 220, 0);
  art::PaintSprite(d, {SpriteKind::Backdrop, 0, 0}, 460, 360, 900, 220, 0);
  art::PaintSprite(d, {SpriteKind::Backdrop, 1}, 1380, 360, 900, 220, 0);
  art::PaintSprite(d, {SpriteKind::HomeArt, 0, 0}, 640, 800, 1280, 640, 0);
  // The sums read as left or top edge plus half the size, since PaintSprite takes the centre: the
  // picture spans 1290 to 1770 across and 480 to 1440 down.
  art::PaintSprite(d, {SpriteKind::HomeArt, 1, 0}, 1290 + 240, 480 + 480, 480, 960, 0);
  art::PaintIcon(d, 1290, 1450, 256);
  art::PaintIcon(d, 1560, 1450, 64);
}

// main finds a page here by name, but its usage text lists the names by hand, so a new page needs
// adding there too.
const Page kPages[] = {
    {"cards", 1800, 1800, CardsPage},
    {"faces", 1000, 1160, FacesPage},
    {"looks", 1360, 1400, LooksPage},
    {"scenery", 1800, 1720, SceneryPage},
};

// The renderer the game would draw with, as the environment asks (OpenGL else).
desktop::RendererKind ChosenRenderer() {
  // Only the environment is filled in. When that decides nothing, OpenGL is taken at once, without
  // the check the game itself would run.
  desktop::RendererSources sources;
  sources.environment = std::getenv("TARROWIN_RENDERER");
  sources.libgl_always_software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  const desktop::RendererDecision decided = desktop::DecideRenderer(sources);
  if (!decided.warning.empty()) std::fprintf(stderr, "%s\n", decided.warning.c_str());
  return decided.kind.value_or(desktop::RendererKind::OpenGL);
}

// The sizes of the icon theme's folders that desktops look in, 16 to 512 pixels.
int WriteIcons(const std::string& dir) {
  // Keep the largest size last: the one window that serves every icon is opened at that size.
  constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
  const desktop::RendererKind kind = ChosenRenderer();
  auto window = desktop::Window::Open(kSizes[std::size(kSizes) - 1], kSizes[std::size(kSizes) - 1], false, true,
                                      [kind] { return kind; });
  if (!window) return 1;
  for (const int size : kSizes) {
    const std::string folder = dir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    std::error_code ec;
    // With an error code this call doesn't throw, and a folder that already exists is no error.
    std::filesystem::create_directories(folder, ec);
    // The first icon that fails ends the run; those written before it stay on disk.
    if (!desktop::WriteIcon(*window, folder + "/" TARROWIN_APP_ID ".png", size)) return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s cards|faces|looks|scenery FILE.png, or %s icons DIR\n", argv[0], argv[0]);
    return 2;
  }
  // Handled before the lookup, since "icons" is not in kPages and its second argument is a folder.
  if (std::strcmp(argv[1], "icons") == 0) return WriteIcons(argv[2]);
  const Page* page = nullptr;
  // Must loop by reference: `page` keeps pointing into kPages after the loop.
  for (const Page& p : kPages)
    if (std::strcmp(p.name, argv[1]) == 0) page = &p;
  if (page == nullptr) {
    std::fprintf(stderr, "unknown page: %s\n", argv[1]);
    return 2;
  }
  const desktop::RendererKind kind = ChosenRenderer();
  auto window = desktop::Window::Open(page->width, page->height, false, true, [kind] { return kind; });
  if (!window) return 1;
  // The frame has to be begun before the draw list is fetched, as ImGui's lists belong to the
  // current frame.
  window->BeginFrame(page->width, page->height);
  ImDrawList* d = ImGui::GetBackgroundDrawList();
  // An opaque dark ground for whatever the page's own pictures leave uncovered.
  d->AddRectFilled(ImVec2(0, 0), ImVec2(static_cast<float>(page->width), static_cast<float>(page->height)),
                   IM_COL32(26, 26, 26, 255));
  page->paint(d, page->width, page->height);
  // Closes the frame and completes its draw data, so it comes after the last painting and before
  // the picture is taken.
  ImGui::Render();
  const std::vector<std::uint8_t> picture = window->PaintPicture(page->width, page->height);
  if (!desktop::WritePng(argv[2], page->width, page->height, 4, picture)) {
    std::fprintf(stderr, "could not write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
