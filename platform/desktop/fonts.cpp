#include "platform/desktop/fonts.h"

#include <imgui.h>

#include <array>
#include <cstdio>
#include <filesystem>

namespace fonts {
namespace {

constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Small text, ordinary text and titles in a window of the first size class;
// the middle one serves callers that name no size.
constexpr std::array<float, 3> kBakeSizes = {18.0f, 36.0f, 64.0f};
constexpr std::size_t kDefaultBake = 1;
constexpr std::array<float, 4> kSizeClasses = {1.0f, 1.5f, 2.0f, 3.0f};
constexpr float kClassWindow = 1280.0f;  // the longer side of a window of the first class

// Latin with Latin-1 and Extended-A (names typed by the person), general
// punctuation (dashes, quotes, the ellipsis), the euro sign, arrows, the minus
// sign of the rules' score tables, stars, the four suits in both fillings,
// check marks and the replacement character.
const ImWchar kRanges[] = {
    0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x205E, 0x20AC, 0x20AC, 0x2190, 0x2193, 0x2212, 0x2212,
    0x2605, 0x2606, 0x2660, 0x2667, 0x2713, 0x2714, 0xFFFD, 0xFFFD, 0,
};

std::array<ImFont*, kBakeSizes.size()> regular = {};
std::array<ImFont*, kBakeSizes.size()> bold = {};
float baked_class = 1.0f;  // the size class of the faces above

std::size_t BakeFor(float size_px) {
  for (std::size_t i = 0; i < kBakeSizes.size(); ++i)
    if (kBakeSizes[i] * baked_class >= size_px) return i;
  return kBakeSizes.size() - 1;
}

ImFont* AddFace(ImFontAtlas& atlas, const char* file, float size_px) {
  ImFontConfig config;
  // Text is drawn scaled, so sub-pixel oversampling buys little and would double the atlas.
  config.OversampleH = 1;
  config.OversampleV = 1;
  return atlas.AddFontFromFileTTF(file, size_px, &config, kRanges);
}

ImFont* Fallback() { return ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0]; }

bool Add(ImFontAtlas& atlas, float size_class, float density) {
  if (!std::filesystem::exists(kRegularFile) || !std::filesystem::exists(kBoldFile)) {
    std::fprintf(stderr, "tarrowin: DejaVu Sans not found in /usr/share/fonts/truetype/dejavu; using a plain font\n");
    atlas.AddFontDefault();
    return false;
  }
  atlas.TexDesiredWidth = 2048;
  const float scale = size_class * density;
  for (std::size_t i = 0; i < kBakeSizes.size(); ++i) regular[i] = AddFace(atlas, kRegularFile, kBakeSizes[i] * scale);
  for (std::size_t i = 0; i < kBakeSizes.size(); ++i) bold[i] = AddFace(atlas, kBoldFile, kBakeSizes[i] * scale);
  baked_class = size_class;
  return true;
}

}  // namespace

bool Bake(ImFontAtlas& atlas, float size_class, float density) {
  const bool found = Add(atlas, size_class, density);
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
  return found;
}

bool Load() {
  const bool found = Add(*ImGui::GetIO().Fonts, 1.0f, 1.0f);
  MakeDefault();
  return found;
}

void MakeDefault() {
  if (regular[kDefaultBake] != nullptr) ImGui::GetIO().FontDefault = regular[kDefaultBake];
}

float SizeClass(float layout_long_side) {
  for (const float c : kSizeClasses)
    if (layout_long_side <= kClassWindow * c * 1.05f) return c;
  return kSizeClasses.back();
}

ImFont* Regular() { return Regular(kBakeSizes[kDefaultBake] * baked_class); }
ImFont* Bold() { return Bold(kBakeSizes[kDefaultBake] * baked_class); }

ImFont* Regular(float size_px) {
  ImFont* f = regular[BakeFor(size_px)];
  return f ? f : Fallback();
}

ImFont* Bold(float size_px) {
  ImFont* f = bold[BakeFor(size_px)];
  return f ? f : Fallback();
}

}  // namespace fonts
