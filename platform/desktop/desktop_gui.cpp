#include "platform/desktop/desktop_gui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "platform/desktop/art.h"
#include "platform/desktop/fonts.h"

namespace desktop {
namespace {

constexpr float kDisabledAlpha = 0.45f;

bool IsLeftAligned(platform::Align a) { return a == platform::Align::UpperLeft || a == platform::Align::MiddleLeft; }
bool IsUpperAligned(platform::Align a) { return a == platform::Align::UpperLeft || a == platform::Align::UpperCenter; }

// Room kept between a text and its rectangle's edge, in proportion to the text.
float Padding(float size_px) { return std::round(size_px * 0.25f); }

// Bytes of the UTF-8 sequence at text[i]: continuation bytes are never split off.
std::size_t NextCharEnd(std::string_view text, std::size_t i) {
  std::size_t j = i + 1;
  while (j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80) ++j;
  return j;
}

// Splits one paragraph (no "\n") into lines no wider than wrap_width.
void WrapParagraph(const ImFont* font, float size_px, std::string_view text, std::size_t begin, std::size_t end,
                   float wrap_width, std::vector<TextLine>& out) {
  if (begin == end) {
    out.push_back({begin, end, 0, 0});
    return;
  }
  const float scale = size_px / font->FontSize;
  while (begin < end) {
    const char* b = text.data() + begin;
    const char* e = text.data() + end;
    std::size_t line_end = end;
    if (wrap_width > 0 && font->CalcTextSizeA(size_px, FLT_MAX, 0, b, e).x > wrap_width) {
      const char* eol = font->CalcWordWrapPositionA(scale, b, e, wrap_width);
      line_end = static_cast<std::size_t>(eol - text.data());
      if (line_end <= begin) line_end = NextCharEnd(text, begin);  // one glyph wider than the rectangle
    }
    std::size_t trimmed = line_end;
    while (trimmed > begin && text[trimmed - 1] == ' ') --trimmed;
    out.push_back({begin, trimmed, 0, 0});
    begin = line_end;
    while (begin < end && text[begin] == ' ') ++begin;
  }
}

ImU32 ToU32(const platform::Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

platform::Color Multiply(const platform::Color& a, const platform::Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Keeps the field's buffer within max_chars characters while the person types
// or pastes: what went over the limit is what was just put in before the
// caret, so those characters go, as a full field refuses more typing.
int LimitCharacters(ImGuiInputTextCallbackData* data) {
  const int max_chars = *static_cast<const int*>(data->UserData);
  const std::string_view typed(data->Buf, static_cast<std::size_t>(data->BufTextLen));
  int excess = platform::Utf8Length(typed) - max_chars;
  if (excess <= 0) return 0;
  int start = data->CursorPos;
  while (excess > 0 && start > 0) {
    --start;
    while (start > 0 && (static_cast<unsigned char>(data->Buf[start]) & 0xC0) == 0x80) --start;
    --excess;
  }
  if (start < data->CursorPos) data->DeleteChars(start, data->CursorPos - start);
  // Should the caret have stood too near the start for that, the end of the text gives way.
  const std::string_view left(data->Buf, static_cast<std::size_t>(data->BufTextLen));
  const int keep = static_cast<int>(platform::Utf8Truncate(left, max_chars).size());
  if (keep < data->BufTextLen) data->DeleteChars(keep, data->BufTextLen - keep);
  return 0;
}

// Width of the widest word (text between spaces and line breaks) at size_px.
float WidestWord(const ImFont* font, float size_px, std::string_view text) {
  float widest = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t stop = text.find_first_of(" \n", start);
    if (stop == std::string_view::npos) stop = text.size();
    if (stop > start)
      widest = std::max(widest, font->CalcTextSizeA(size_px, FLT_MAX, 0, text.data() + start, text.data() + stop).x);
    start = stop + 1;
  }
  return widest;
}

float AskedSize(const platform::Style& style) { return static_cast<float>(std::max(1, style.font_size)); }

// Captions are drawn in the bold face, other texts in the regular one.
const ImFont* Face(float size_px, bool bold) {
  const ImFont* font = bold ? fonts::Bold(size_px) : fonts::Regular(size_px);
  return font != nullptr ? font : ImGui::GetFont();
}

}  // namespace

float FitFontSize(const ImFont* font, float size_px, std::string_view text, const platform::Rect& r,
                  bool one_line) {
  if (font == nullptr || size_px <= 0 || r.w <= 0) return size_px;
  // A word is never broken: it gets a smaller size, down to a floor that keeps it legible.
  constexpr float kSmallest = 0.7f;
  const float smallest = size_px * kSmallest;
  // The size at which `width` (measured at size_px) fits inside the padding,
  // which grows with the size, so both shrink together.
  const auto fitting = [&](float width) {
    return width <= r.w - 2 * Padding(size_px) ? size_px : std::floor(size_px * r.w / (width + 2 * Padding(size_px)));
  };
  // A caption, and a text in a rectangle too low for two lines, stays on one
  // line where a smaller size lets it.
  constexpr float kTwoLines = 2.2f;
  if (text.find('\n') == std::string_view::npos && (one_line || r.h < kTwoLines * size_px)) {
    const float width = font->CalcTextSizeA(size_px, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
    // Measured against the room the full size leaves, so that the smaller size surely fits.
    const float room = r.w - 2 * Padding(size_px);
    const float whole = width <= room ? size_px : std::floor(size_px * std::max(0.0f, room) / width);
    if (one_line || whole >= smallest) return std::max(smallest, whole);
  }
  float size = std::max(smallest, fitting(WidestWord(font, size_px, text)));
  // Lines broken between words stand within the height too: a longer text
  // (another language's) gets a smaller size rather than spilling out.
  const auto taller = [&](float px) {
    const std::size_t lines = LayoutText(font, px, text, r, platform::Align::UpperLeft).size();
    return lines > 1 && static_cast<float>(lines) * px > r.h;
  };
  while (size > smallest && taller(size)) size = std::max(smallest, std::floor(size * 0.92f));
  return size;
}

std::vector<float> FitFontSizes(const std::vector<TextToFit>& texts) {
  std::vector<float> own;
  own.reserve(texts.size());
  for (const TextToFit& t : texts) own.push_back(FitFontSize(t.font, t.size_px, t.text, t.r, t.caption));
  std::vector<float> sizes = own;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].same_size == 0) continue;
    for (std::size_t j = 0; j < texts.size(); ++j)
      if (texts[j].same_size == texts[i].same_size && texts[j].size_px == texts[i].size_px &&
          texts[j].caption == texts[i].caption)
        sizes[i] = std::min(sizes[i], own[j]);
  }
  return sizes;
}

std::vector<TextLine> LayoutText(const ImFont* font, float size_px, std::string_view text, const platform::Rect& r,
                                 platform::Align alignment) {
  std::vector<TextLine> lines;
  if (font == nullptr || text.empty() || size_px <= 0) return lines;
  const float pad = Padding(size_px);
  // Lines break between words only; a word wider than the padded rectangle keeps a line of its own.
  const float wrap_width = std::max({r.w - 2 * pad, size_px, WidestWord(font, size_px, text)});
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t stop = text.find('\n', start);
    if (stop == std::string_view::npos) stop = text.size();
    WrapParagraph(font, size_px, text, start, stop, wrap_width, lines);
    start = stop + 1;
  }
  const float line_height = size_px;
  const float block = line_height * static_cast<float>(lines.size());
  float y = IsUpperAligned(alignment) ? r.y + pad * 0.5f : r.y + (r.h - block) / 2;
  for (TextLine& line : lines) {
    const float width = font->CalcTextSizeA(size_px, FLT_MAX, 0, text.data() + line.begin, text.data() + line.end).x;
    line.x = std::round(IsLeftAligned(alignment) ? r.x + pad : r.x + (r.w - width) / 2);
    line.y = std::round(y);
    y += line_height;
  }
  return lines;
}

void DesktopGui::BeginPass(int screen_width, int screen_height) {
  committed_ = false;
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(static_cast<float>(screen_width), static_cast<float>(screen_height)));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground |
                                 ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav |
                                 ImGuiWindowFlags_NoScrollWithMouse;
  ImGui::Begin("##tarrowin", nullptr, flags);
  ImGui::PopStyleVar(3);
  draw_ = ImGui::GetWindowDrawList();
  tint_ = platform::Color{};
  enabled_ = true;
  element_ = 0;
  origin_x_ = origin_y_ = 0;
  groups_.clear();
  controls_.clear();
  entered_ = false;
  field_drawn_ = false;
  focus_first_field_ = std::exchange(focus_field_asked_, false);
  BeginFocusPass();
}

void DesktopGui::EndPass() {
  EndFocusPass();
  EndSameSize();
  while (!groups_.empty()) EndGroup();
  ImGui::End();
  draw_ = nullptr;
  last_controls_.swap(controls_);
}

platform::Rect DesktopGui::OnScreen(const platform::Rect& r) const {
  return {r.x + origin_x_, r.y + origin_y_, r.w, r.h};
}

unsigned DesktopGui::TextColor(const platform::Style& style) const {
  platform::Color c = Multiply(style.text_color, tint_);
  if (!enabled_) c.a *= kDisabledAlpha;
  return ToU32(c);
}

void DesktopGui::PaintText(const platform::Rect& screen, std::string_view text, const platform::Style& style,
                           bool bold) {
  if (text.empty() || draw_ == nullptr) return;
  if (same_size_) {
    const ImVec2 lo = draw_->GetClipRectMin();
    const ImVec2 hi = draw_->GetClipRectMax();
    pending_.push_back({screen, std::string(text), style, bold, tint_, enabled_, lo.x, lo.y, hi.x, hi.y});
    return;
  }
  const float asked = AskedSize(style);
  const ImFont* font = Face(asked, bold);
  // A caption stays on one line; other texts break between words.
  DrawText(screen, text, style, font, FitFontSize(font, asked, text, screen, /*one_line=*/bold));
}

void DesktopGui::DrawText(const platform::Rect& screen, std::string_view text, const platform::Style& style,
                          const ImFont* font, float size) {
  const ImU32 color = TextColor(style);
  // Text straight on the table (no panel behind it) gets a faint halo of the
  // opposite brightness, so it reads on every table colour.
  const bool on_table = style.look == platform::Look::None;
  const platform::Color c = Multiply(style.text_color, tint_);
  const bool dark = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b < 0.5f;
  const ImU32 halo = dark ? IM_COL32(255, 255, 255, 70) : IM_COL32(0, 0, 0, 90);
  for (const TextLine& line : LayoutText(font, size, text, screen, style.alignment)) {
    if (line.begin == line.end) continue;
    const char* b = text.data() + line.begin;
    const char* e = text.data() + line.end;
    if (on_table && enabled_)
      for (const ImVec2 d : {ImVec2(-1, 0), ImVec2(1, 0), ImVec2(0, -1), ImVec2(0, 1)})
        draw_->AddText(font, size, ImVec2(line.x + d.x, line.y + d.y), halo, b, e);
    // Drawn as it stands: AddText never reads the text as a format.
    draw_->AddText(font, size, ImVec2(line.x, line.y), color, b, e);
  }
}

void DesktopGui::BeginSameSize() {
  EndSameSize();
  same_size_ = true;
}

void DesktopGui::EndSameSize() {
  if (!same_size_) return;
  same_size_ = false;
  std::vector<TextToFit> texts;
  texts.reserve(pending_.size());
  for (const PendingText& p : pending_) {
    const float asked = AskedSize(p.style);
    texts.push_back({Face(asked, p.bold), asked, p.text, p.screen, p.bold, 1});
  }
  const std::vector<float> sizes = FitFontSizes(texts);
  const platform::Color tint = tint_;
  const bool enabled = enabled_;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    const PendingText& p = pending_[i];
    tint_ = p.tint;
    enabled_ = p.enabled;
    // Each text keeps the clipping of the group it was drawn in.
    draw_->PushClipRect(ImVec2(p.clip_x0, p.clip_y0), ImVec2(p.clip_x1, p.clip_y1), false);
    StartPiece();
    DrawText(p.screen, p.text, p.style, texts[i].font, sizes[i]);
    draw_->PopClipRect();
  }
  tint_ = tint;
  enabled_ = enabled;
  pending_.clear();
}

void DesktopGui::RememberControl(const platform::Rect& s) {
  const ImVec2 lo = draw_->GetClipRectMin();
  const ImVec2 hi = draw_->GetClipRectMax();
  const Clip c{std::max(s.x, lo.x), std::max(s.y, lo.y), std::min(s.x + s.w, hi.x), std::min(s.y + s.h, hi.y)};
  if (c.x0 < c.x1 && c.y0 < c.y1) controls_.push_back(c);
}

void DesktopGui::GiveClickToScene() {
  ImGuiIO& io = ImGui::GetIO();
  io.MouseClicked[ImGuiMouseButton_Left] = false;
  io.MouseClickedCount[ImGuiMouseButton_Left] = 0;
}

bool DesktopGui::OverControl(float x, float y) const {
  return std::any_of(last_controls_.begin(), last_controls_.end(),
                     [&](const Clip& c) { return x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1; });
}

void DesktopGui::StartPiece() {
  if (draw_->CmdBuffer.Size > 0 && draw_->CmdBuffer.back().ElemCount > 0) draw_->AddDrawCmd();
}

void DesktopGui::Label(const platform::Rect& r, std::string_view text, const platform::Style& style) {
  if (draw_ == nullptr) return;
  StartPiece();
  const platform::Rect s = OnScreen(r);
  if (style.look != platform::Look::None)
    art::PaintLook(draw_, style.look, style.variant, s, art::ControlState{false, false, enabled_}, tint_);
  PaintText(s, text, style, false);
}

int DesktopGui::TextLines(std::string_view text, float width, const platform::Style& style) const {
  const float size = AskedSize(style);
  const std::size_t lines =
      LayoutText(Face(size, /*bold=*/false), size, text, {0, 0, width, size}, platform::Align::UpperLeft).size();
  return std::max(1, static_cast<int>(lines));
}

void DesktopGui::Box(const platform::Rect& r, const platform::Style& style) { Label(r, {}, style); }

DesktopGui::Pressing DesktopGui::PaintButton(const platform::Rect& r, std::string_view caption,
                                             const platform::Style& style, bool in_focus_ring) {
  if (draw_ == nullptr) return {};
  StartPiece();
  const platform::Rect s = OnScreen(r);
  ImGui::PushID(element_++);
  bool pressed = false;
  art::ControlState state{false, false, enabled_};
  if (enabled_ && s.w >= 1 && s.h >= 1) {
    ImGui::SetCursorScreenPos(ImVec2(s.x, s.y));
    pressed = ImGui::InvisibleButton("##button", ImVec2(s.w, s.h));
    state.hovered = ImGui::IsItemHovered();
    state.pressed = ImGui::IsItemActive();
  }
  ImGui::PopID();
  RememberControl(s);
  const FocusVisit focus = in_focus_ring && enabled_ ? VisitFocusable() : FocusVisit{};
  if (style.look != platform::Look::None) art::PaintLook(draw_, style.look, style.variant, s, state, tint_);
  PaintText(s, caption, style, true);
  // The keyboard's ring goes round the whole button, over its picture.
  if (focus.focused) art::PaintLook(draw_, platform::Look::Highlight, 0, s, {}, tint_);
  return {pressed || focus.pressed, state.pressed};
}

bool DesktopGui::Button(const platform::Rect& r, std::string_view caption, const platform::Style& style) {
  return PaintButton(r, caption, style, true).pressed;
}

bool DesktopGui::HoldButton(const platform::Rect& r, std::string_view caption, const platform::Style& style) {
  return PaintButton(r, caption, style, false).held;
}

std::string DesktopGui::TextField(const platform::Rect& r, const std::string& text, int max_chars,
                                  const platform::Style& style) {
  const int limit = std::max(0, max_chars);
  std::string current = platform::Utf8Truncate(text, limit);
  committed_ = false;
  if (draw_ == nullptr) return current;
  StartPiece();
  const platform::Rect s = OnScreen(r);
  ImGui::PushID(element_++);
  RememberControl(s);
  art::PaintLook(draw_, style.look == platform::Look::None ? platform::Look::TextField : style.look, style.variant, s,
                 art::ControlState{false, false, enabled_}, tint_);
  if (s.w >= 1 && s.h >= 1) {
    const float size = static_cast<float>(std::max(1, style.font_size));
    ImFont* font = fonts::Regular(size);
    if (font == nullptr) font = ImGui::GetFont();
    // A UTF-8 character takes at most four bytes, so the buffer never cuts the text short by bytes.
    std::vector<char> buffer(static_cast<std::size_t>(limit) * 4 + 1, '\0');
    std::copy(current.begin(), current.end(), buffer.begin());
    ImGui::SetCursorScreenPos(ImVec2(s.x, s.y));
    ImGui::PushFont(font);
    ImGui::SetWindowFontScale(size / font->FontSize);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(Padding(size), std::max(0.0f, (s.h - size) / 2)));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0f);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_Text, TextColor(style));
    ImGui::SetNextItemWidth(s.w);
    ImGui::BeginDisabled(!enabled_);
    int user_limit = limit;
    // Active when this call starts, the field hands back its own text, up to and
    // including the pass in which Enter or a press elsewhere ends the edit. A
    // control drawn before it may take the press first: the field is then
    // already left, is handed only the stored text, and its own is the one kept
    // from its last pass.
    const bool active_before = ImGui::GetActiveID() == ImGui::GetID("##field");
    if (focus_first_field_ && !field_drawn_ && enabled_) ImGui::SetKeyboardFocusHere();
    ImGui::InputText("##field", buffer.data(), buffer.size(), ImGuiInputTextFlags_CallbackEdit, LimitCharacters,
                     &user_limit);
    ImGui::EndDisabled();
    ImGui::PopStyleColor(4);
    ImGui::PopStyleVar(2);
    ImGui::SetWindowFontScale(1.0f);
    ImGui::PopFont();
    current = platform::Utf8Truncate(buffer.data(), limit);
    committed_ = ImGui::IsItemDeactivatedAfterEdit();
    const auto down = [](ImGuiKey key) { return ImGui::IsKeyDown(ImGui::GetKeyIndex(key)); };
    if (ImGui::IsItemDeactivated() && (down(ImGuiKey_Enter) || down(ImGuiKey_KeyPadEnter))) entered_ = true;
    if (active_before)
      editing_ = current;
    else if (committed_)
      current = editing_;
  }
  ImGui::PopID();
  field_drawn_ = true;
  return current;
}

void DesktopGui::Line(float x0, float y0, float x1, float y1, const platform::Color& color, float thickness) {
  if (draw_ == nullptr) return;
  StartPiece();
  platform::Color c = Multiply(color, tint_);
  if (!enabled_) c.a *= kDisabledAlpha;
  draw_->AddLine(ImVec2(x0 + origin_x_, y0 + origin_y_), ImVec2(x1 + origin_x_, y1 + origin_y_), ToU32(c), thickness);
}

void DesktopGui::BeginGroup(const platform::Rect& r) {
  if (draw_ == nullptr) return;
  const platform::Rect s = OnScreen(r);
  groups_.push_back({origin_x_, origin_y_});
  ImGui::PushClipRect(ImVec2(s.x, s.y), ImVec2(s.x + s.w, s.y + s.h), true);
  origin_x_ = s.x;
  origin_y_ = s.y;
}

void DesktopGui::EndGroup() {
  if (groups_.empty()) return;
  ImGui::PopClipRect();
  origin_x_ = groups_.back().origin_x;
  origin_y_ = groups_.back().origin_y;
  groups_.pop_back();
}

}  // namespace desktop
