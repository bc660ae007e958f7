// The painted pictures, checked through the vertices they put into an ImGui
// draw list: every sprite and look paints something and stays in its box,
// the arrow points where the table expects, pictures that should differ do,
// the pointer states and the tint act on a look, off-screen sprites cost
// nothing, and a card's index sits in the strip a fanned hand leaves visible.
#include <gtest/gtest.h>

#include <imgui.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Script/GameControl.h"
#include "platform/desktop/art.h"
#include "tools/harness.h"

namespace {

using platform::Expression;
using platform::Look;
using platform::Sprite;
using platform::SpriteKind;

constexpr float kScreenW = 1280;
constexpr float kScreenH = 720;

// One ImGui frame whose background draw list the pictures are painted into.
class ArtTest : public ::testing::Test {
 public:
  struct Painted {
    std::vector<ImDrawVert> vertices;
    std::vector<unsigned> triangles;  // indices into `vertices`, three per triangle
  };

 protected:
  void SetUp() override {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = {kScreenW, kScreenH};
    io.DeltaTime = 1.0f / 60;
    io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ImGui::NewFrame();
  }
  void TearDown() override {
    ImGui::EndFrame();
    ImGui::DestroyContext();
  }

  // What one call paints, into a draw list of its own (a long list restarts
  // its vertex numbering past 65536 vertices, so each command's offset counts).
  template <typename Paint>
  Painted Capture(Paint paint) {
    ImDrawList list(ImGui::GetDrawListSharedData());
    list._ResetForNewFrame();
    list.Flags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
    list.PushClipRect({0, 0}, {kScreenW, kScreenH});
    list.PushTextureID(ImGui::GetIO().Fonts->TexID);
    paint(&list);
    Painted out;
    out.vertices.assign(list.VtxBuffer.Data, list.VtxBuffer.Data + list.VtxBuffer.Size);
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      for (unsigned e = cmd.IdxOffset; e < cmd.IdxOffset + cmd.ElemCount; ++e) {
        out.triangles.push_back(list.IdxBuffer[static_cast<int>(e)] + cmd.VtxOffset);
      }
    }
    return out;
  }

  Painted Sprite(const platform::Sprite& s, float cx, float cy, float w, float h, float rot = 0) {
    return Capture([&](ImDrawList* d) { art::PaintSprite(d, s, cx, cy, w, h, rot); });
  }

  Painted LookOf(Look look, int variant, const platform::Rect& r, art::ControlState st = {},
                 platform::Color tint = {1, 1, 1, 1}) {
    return Capture([&](ImDrawList* d) { art::PaintLook(d, look, variant, r, st, tint); });
  }
};

float Alpha(ImU32 c) { return ((c >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f; }
float Channel(ImU32 c, int shift) { return ((c >> shift) & 0xFF) / 255.0f; }
float Luma(ImU32 c) {
  return 0.3f * Channel(c, IM_COL32_R_SHIFT) + 0.59f * Channel(c, IM_COL32_G_SHIFT) +
         0.11f * Channel(c, IM_COL32_B_SHIFT);
}
float Saturation(ImU32 c) {
  const float r = Channel(c, IM_COL32_R_SHIFT), g = Channel(c, IM_COL32_G_SHIFT), b = Channel(c, IM_COL32_B_SHIFT);
  return std::max({r, g, b}) - std::min({r, g, b});
}

// Every visible vertex lies inside the box grown by `spill` of its larger side.
::testing::AssertionResult StaysInside(const std::vector<ImDrawVert>& vs, float x, float y, float w, float h,
                                       float spill) {
  const float m = spill * std::max(w, h) + 1.5f;
  for (const ImDrawVert& v : vs) {
    if (Alpha(v.col) == 0.0f) continue;
    if (!std::isfinite(v.pos.x) || !std::isfinite(v.pos.y)) return ::testing::AssertionFailure() << "a vertex is not finite";
    if (v.pos.x < x - m || v.pos.x > x + w + m || v.pos.y < y - m || v.pos.y > y + h + m) {
      return ::testing::AssertionFailure() << "vertex at (" << v.pos.x << ", " << v.pos.y << ") outside (" << x << ", "
                                           << y << ", " << w << ", " << h << ") by more than " << m;
    }
  }
  return ::testing::AssertionSuccess();
}

// A fingerprint of a picture, to tell pictures apart.
std::uint64_t Fingerprint(const std::vector<ImDrawVert>& vs) {
  std::uint64_t h = 1469598103934665603ull;
  for (const ImDrawVert& v : vs) {
    for (std::uint64_t part : {static_cast<std::uint64_t>(std::lround(v.pos.x * 8)),
                               static_cast<std::uint64_t>(std::lround(v.pos.y * 8)), static_cast<std::uint64_t>(v.col)}) {
      h = (h ^ part) * 1099511628211ull;
    }
  }
  return h;
}

// The greatest opacity with which any painted triangle covers the point.
float CoverAt(const ArtTest::Painted& p, ImVec2 q) {
  float most = 0;
  for (std::size_t t = 0; t + 2 < p.triangles.size(); t += 3) {
    const ImDrawVert& a = p.vertices[p.triangles[t]];
    const ImDrawVert& b = p.vertices[p.triangles[t + 1]];
    const ImDrawVert& c = p.vertices[p.triangles[t + 2]];
    auto side = [&](const ImVec2& u, const ImVec2& v) { return (v.x - u.x) * (q.y - u.y) - (v.y - u.y) * (q.x - u.x); };
    const float s1 = side(a.pos, b.pos), s2 = side(b.pos, c.pos), s3 = side(c.pos, a.pos);
    const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    if (inside) most = std::max({most, Alpha(a.col), Alpha(b.col), Alpha(c.col)});
  }
  return most;
}

// The colour seen at a point: that of the last opaque triangle over it.
bool TopColourAt(const ArtTest::Painted& p, ImVec2 q, ImU32* colour) {
  bool found = false;
  for (std::size_t t = 0; t + 2 < p.triangles.size(); t += 3) {
    const ImDrawVert& a = p.vertices[p.triangles[t]];
    const ImDrawVert& b = p.vertices[p.triangles[t + 1]];
    const ImDrawVert& c = p.vertices[p.triangles[t + 2]];
    if (Alpha(a.col) < 0.9f || Alpha(b.col) < 0.9f || Alpha(c.col) < 0.9f) continue;
    auto side = [&](const ImVec2& u, const ImVec2& v) { return (v.x - u.x) * (q.y - u.y) - (v.y - u.y) * (q.x - u.x); };
    const float s1 = side(a.pos, b.pos), s2 = side(b.pos, c.pos), s3 = side(c.pos, a.pos);
    if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) {
      *colour = a.col;
      found = true;
    }
  }
  return found;
}

// How much more of the picture lies out to the sides on the half `dir` points
// to than on the other half, sampled over a square of `reach` around `centre`:
// an arrow is wide at its head and narrow along its shaft.
float Widening(const ArtTest::Painted& p, ImVec2 centre, float reach, ImVec2 dir) {
  int ahead = 0, behind = 0;
  constexpr int kSteps = 40;
  for (int j = 0; j < kSteps; ++j) {
    for (int i = 0; i < kSteps; ++i) {
      const float ox = reach * (2.0f * (i + 0.5f) / kSteps - 1), oy = reach * (2.0f * (j + 0.5f) / kSteps - 1);
      const float along = ox * dir.x + oy * dir.y;
      const float across = std::fabs(ox * dir.y - oy * dir.x);
      if (across < reach * 0.4f || CoverAt(p, {centre.x + ox, centre.y + oy}) < 0.5f) continue;
      ++(along > 0 ? ahead : behind);
    }
  }
  return static_cast<float>(ahead) / static_cast<float>(std::max(behind, 1));
}

struct SpriteCase {
  platform::Sprite sprite;
  float w, h;
  float spill;  // shadows may fall a little outside; full-screen pictures may not
};

std::vector<SpriteCase> EverySprite() {
  std::vector<SpriteCase> all;
  for (int deck = 0; deck < 4; ++deck) {
    for (int card = 0; card < 52; ++card) {
      all.push_back({Sprite::Card(deck, card), 100, 145, 0.1f});
      all.push_back({Sprite::Card(deck, card), 45, 65, 0.12f});
    }
  }
  for (int k = 0; k < 4; ++k) {
    all.push_back({Sprite::Back(k), 100, 145, 0.1f});
    all.push_back({Sprite::Table(k), 1280, 640, 0.0f});
  }
  for (int m = 1; m <= 9; ++m)
    for (int e = 0; e < 6; ++e) all.push_back({Sprite::FaceOf(m, static_cast<Expression>(e)), 100, 100, 0.01f});
  all.push_back({{SpriteKind::Arrow, 0, 0}, 51, 51, 0.06f});
  all.push_back({{SpriteKind::AvatarFrame, 0, 0}, 128, 128, 0.08f});
  all.push_back({{SpriteKind::HomeArt, 0, 0}, 1280, 640, 0.0f});
  all.push_back({{SpriteKind::HomeArt, 1, 0}, 480, 960, 0.0f});
  all.push_back({{SpriteKind::Backdrop, 0, 0}, 1280, 640, 0.0f});
  all.push_back({{SpriteKind::Backdrop, 1, 0}, 1280, 640, 0.0f});
  return all;
}

TEST_F(ArtTest, EverySpritePaintsInsideItsBox) {
  for (const SpriteCase& c : EverySprite()) {
    SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(c.sprite.kind) << " a " << c.sprite.a << " b "
                                      << c.sprite.b << " at " << c.w << "x" << c.h);
    const float cx = kScreenW * 0.5f, cy = kScreenH * 0.5f;
    const Painted p = Sprite(c.sprite, cx, cy, c.w, c.h);
    EXPECT_GT(p.vertices.size(), 3u);
    EXPECT_TRUE(StaysInside(p.vertices, cx - c.w * 0.5f, cy - c.h * 0.5f, c.w, c.h, c.spill));
  }
}

TEST_F(ArtTest, ValuesOutsideTheirRangesPaintNothing) {
  const platform::Sprite odd[] = {
      Sprite::Card(0, 52), Sprite::Card(1, -1), Sprite::FaceOf(0, Expression::Smile), Sprite::FaceOf(10, Expression::Smile),
      {SpriteKind::Face, 3, 6},  {SpriteKind::Face, 3, -1}, {SpriteKind::None, 0, 0},
  };
  for (const platform::Sprite& s : odd) {
    EXPECT_TRUE(Sprite(s, 300, 300, 100, 145).vertices.empty()) << "kind " << static_cast<int>(s.kind) << " a " << s.a
                                                                 << " b " << s.b;
  }
  // Decks, backs and tables outside 0..3 fall back to the first rather than vanish.
  EXPECT_FALSE(Sprite(Sprite::Card(7, 0), 300, 300, 100, 145).vertices.empty());
  EXPECT_FALSE(Sprite(Sprite::Back(-2), 300, 300, 100, 145).vertices.empty());
  EXPECT_FALSE(Sprite(Sprite::Table(9), 300, 300, 200, 100).vertices.empty());
}

TEST_F(ArtTest, ArrowPointsDownAndTurnsCounterClockwise) {
  // The table turns the arrow 90° for the right seat, 180° for the top one and
  // -90° for the left one; each must then point toward that seat.
  struct Case {
    float degrees;
    float dx, dy;  // the expected direction on screen (y down)
  };
  const Case cases[] = {{0, 0, 1}, {90, 1, 0}, {180, 0, -1}, {-90, -1, 0}};
  const float cx = 400, cy = 300;
  const ImVec2 directions[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  for (const Case& c : cases) {
    const Painted p = Sprite({SpriteKind::Arrow, 0, 0}, cx, cy, 64, 64, c.degrees);
    EXPECT_GT(Widening(p, {cx, cy}, 32, {c.dx, c.dy}), 3.0f) << "turned " << c.degrees << "°";
    for (const ImVec2& d : directions) {
      if (d.x == c.dx && d.y == c.dy) continue;
      EXPECT_LT(Widening(p, {cx, cy}, 32, d), 1.5f) << "turned " << c.degrees << "°, toward (" << d.x << ", " << d.y << ")";
    }
  }
}

TEST_F(ArtTest, RotationTurnsAboutTheCentre) {
  const Painted upright = Sprite(Sprite::Card(0, 12), 500, 300, 100, 145);
  const Painted turned = Sprite(Sprite::Card(0, 12), 500, 300, 100, 145, 90);
  ASSERT_EQ(upright.vertices.size(), turned.vertices.size());
  for (std::size_t i = 0; i < upright.vertices.size(); ++i) {
    // A quarter turn counter-clockwise on screen takes (dx, dy) to (dy, -dx).
    const float dx = upright.vertices[i].pos.x - 500, dy = upright.vertices[i].pos.y - 300;
    EXPECT_NEAR(turned.vertices[i].pos.x - 500, dy, 0.01f);
    EXPECT_NEAR(turned.vertices[i].pos.y - 300, -dx, 0.01f);
  }
}

TEST_F(ArtTest, PicturesThatShouldDifferDo) {
  struct Group {
    const char* what;
    std::vector<platform::Sprite> sprites;
  };
  std::vector<Group> groups;
  for (int deck = 0; deck < 4; ++deck) {
    Group g{"cards of one deck", {}};
    for (int card = 0; card < 52; ++card) g.sprites.push_back(Sprite::Card(deck, card));
    groups.push_back(g);
  }
  for (int card : {0, 12, 24, 50}) {
    Group g{"one card in the four decks", {}};
    for (int deck = 0; deck < 4; ++deck) g.sprites.push_back(Sprite::Card(deck, card));
    groups.push_back(g);
  }
  Group faces{"faces", {}};
  for (int m = 1; m <= 9; ++m)
    for (int e = 0; e < 6; ++e) faces.sprites.push_back(Sprite::FaceOf(m, static_cast<Expression>(e)));
  groups.push_back(faces);
  Group tables{"backs and tables", {}};
  for (int k = 0; k < 4; ++k) {
    tables.sprites.push_back(Sprite::Back(k));
    tables.sprites.push_back(Sprite::Table(k));
  }
  groups.push_back(tables);
  for (const Group& g : groups) {
    std::set<std::uint64_t> seen;
    for (const platform::Sprite& s : g.sprites) seen.insert(Fingerprint(Sprite(s, 400, 300, 100, 145).vertices));
    EXPECT_EQ(seen.size(), g.sprites.size()) << g.what << ": some pictures are the same";
  }
  std::set<std::uint64_t> icons;
  for (int i = 0; i <= static_cast<int>(platform::IconKind::Portrait); ++i)
    icons.insert(Fingerprint(LookOf(Look::Icon, i, {100, 100, 80, 80}).vertices));
  EXPECT_EQ(icons.size(), 20u) << "some icons are the same";
}

TEST_F(ArtTest, CardIndexShowsInTheLeftStrip) {
  // In a fanned hand a card shows only its left part: its rank and suit must
  // be painted there, in ink distinct from the white card, at both sizes.
  for (int deck = 0; deck < 4; ++deck) {
    for (int card = 0; card < 52; ++card) {
      for (const ImVec2 size : {ImVec2{100, 145}, ImVec2{45, 65}}) {
        const float x = 200, y = 100;
        const Painted p = Sprite(Sprite::Card(deck, card), x + size.x / 2, y + size.y / 2, size.x, size.y);
        // Sample the strip inside the card's edge line; the modern deck writes
        // its index in white on a coloured band, the others in ink on white.
        // Bare paper would show none; a thin "2" covers about a tenth.
        int ink = 0, samples = 0;
        for (float v = 0.05f; v < 0.4f; v += 0.025f) {
          for (float u = 0.05f; u < 0.35f; u += 0.025f) {
            ImU32 col = 0;
            ++samples;
            if (!TopColourAt(p, {x + u * size.x, y + v * size.y}, &col)) continue;
            const bool white = Luma(col) > 0.9f && Saturation(col) < 0.1f;
            if (white == (deck == 3)) ++ink;
          }
        }
        EXPECT_GT(ink, samples / 16) << "deck " << deck << " card " << card << " at " << size.x << "x" << size.y;
      }
    }
  }
}

TEST_F(ArtTest, SpritesOutsideTheScreenCostNothing) {
  // The computer players' hands lie beyond the screen's edges.
  EXPECT_TRUE(Sprite(Sprite::Card(0, 5), -300, 300, 100, 145).vertices.empty());
  EXPECT_TRUE(Sprite(Sprite::Card(0, 5), kScreenW + 300, 300, 100, 145).vertices.empty());
  EXPECT_TRUE(Sprite(Sprite::Card(0, 5), 600, -400, 100, 145).vertices.empty());
  EXPECT_FALSE(Sprite(Sprite::Card(0, 5), -30, 300, 100, 145).vertices.empty()) << "a card partly on screen is drawn";
}

TEST_F(ArtTest, EveryLookPaintsInsideItsRectangle) {
  struct Case {
    Look look;
    int first, last;
    platform::Rect r;
    float spill;
  };
  const Case cases[] = {
      {Look::Button, 0, 3, {100, 100, 160, 58}, 0.1f},     {Look::Window, 0, 3, {100, 100, 512, 320}, 0.06f},
      {Look::Box, 0, 0, {100, 100, 256, 256}, 0.04f},      {Look::Shade, 0, 0, {0, 0, 1280, 640}, 0.0f},
      {Look::CallBox, 0, 1, {100, 100, 109, 48}, 0.1f},    {Look::ThinkBubble, 0, 1, {100, 100, 154, 64}, 0.02f},
      {Look::Icon, 0, 19, {100, 100, 64, 64}, 0.05f},      {Look::Banner, 0, 1, {100, 100, 640, 96}, 0.02f},
      {Look::Medal, 0, 3, {100, 100, 218, 218}, 0.03f},    {Look::Medal, 3, 3, {100, 100, 307, 154}, 0.03f},
      {Look::BarFrame, 0, 0, {100, 100, 320, 77}, 0.0f},   {Look::BarEmpty, 0, 0, {100, 100, 230, 36}, 0.0f},
      {Look::BarFull, 0, 0, {100, 100, 230, 36}, 0.0f},    {Look::Frame, 0, 0, {100, 100, 160, 128}, 0.03f},
      {Look::BackgroundThumb, 0, 3, {100, 100, 160, 128}, 0.01f}, {Look::DeckThumb, 0, 3, {100, 100, 160, 128}, 0.02f},
      {Look::FaceThumb, 1, 9, {100, 100, 128, 102}, 0.01f}, {Look::TextField, 0, 0, {100, 100, 200, 44}, 0.0f},
  };
  for (const Case& c : cases) {
    for (int v = c.first; v <= c.last; ++v) {
      for (const art::ControlState st : {art::ControlState{}, art::ControlState{true, false, true},
                                         art::ControlState{true, true, true}, art::ControlState{false, false, false}}) {
        SCOPED_TRACE(::testing::Message() << "look " << static_cast<int>(c.look) << " variant " << v);
        const Painted p = LookOf(c.look, v, c.r, st);
        EXPECT_GT(p.vertices.size(), 3u);
        EXPECT_TRUE(StaysInside(p.vertices, c.r.x, c.r.y, c.r.w, c.r.h, c.spill));
      }
    }
  }
  EXPECT_TRUE(LookOf(Look::None, 0, {100, 100, 50, 50}).vertices.empty());
  EXPECT_TRUE(LookOf(Look::Icon, 20, {100, 100, 50, 50}).vertices.empty());
  EXPECT_TRUE(LookOf(Look::Button, 0, {100, 100, 0, 50}).vertices.empty());
}

// Mean luminance and saturation of a look's opaque vertices.
struct Tone {
  float luma = 0, saturation = 0;
};
Tone ToneOf(const ArtTest::Painted& p) {
  Tone t;
  int n = 0;
  for (const ImDrawVert& v : p.vertices) {
    if (Alpha(v.col) < 0.5f) continue;
    t.luma += Luma(v.col);
    t.saturation += Saturation(v.col);
    ++n;
  }
  if (n > 0) {
    t.luma /= n;
    t.saturation /= n;
  }
  return t;
}

TEST_F(ArtTest, PointerStatesShadeAButton) {
  const platform::Rect r{100, 100, 160, 58};
  for (Look look : {Look::Button, Look::Icon}) {
    const Tone normal = ToneOf(LookOf(look, 1, r));
    const Tone hovered = ToneOf(LookOf(look, 1, r, {true, false, true}));
    const Tone pressed = ToneOf(LookOf(look, 1, r, {true, true, true}));
    const Tone disabled = ToneOf(LookOf(look, 1, r, {false, false, false}));
    EXPECT_GT(hovered.luma, normal.luma) << "hover lightens";
    EXPECT_LT(pressed.luma, normal.luma) << "a press darkens";
    EXPECT_LT(disabled.saturation, normal.saturation * 0.5f) << "a disabled control is greyed";
  }
}

TEST_F(ArtTest, TintMultipliesEveryColour) {
  const platform::Rect r{100, 100, 160, 58};
  const Painted plain = LookOf(Look::Window, 2, r);
  const Painted tinted = LookOf(Look::Window, 2, r, {}, {1.0f, 0.5f, 1.0f, 0.5f});
  ASSERT_EQ(plain.vertices.size(), tinted.vertices.size());
  for (std::size_t i = 0; i < plain.vertices.size(); ++i) {
    const ImU32 a = plain.vertices[i].col, b = tinted.vertices[i].col;
    EXPECT_NEAR(Alpha(b), Alpha(a) * 0.5f, 1.0f / 255 + 1e-4f);
    EXPECT_NEAR(Channel(b, IM_COL32_G_SHIFT), Channel(a, IM_COL32_G_SHIFT) * 0.5f, 1.0f / 255 + 1e-4f);
    EXPECT_EQ(Channel(b, IM_COL32_R_SHIFT), Channel(a, IM_COL32_R_SHIFT));
  }
}

TEST_F(ArtTest, TheChosenFrameStandsOutAndStaysOpenForItsCaption) {
  // A frame is drawn over its option's text, and the current choice is the
  // disabled one: it must glow rather than fade, and never cover the middle.
  const platform::Rect r{100, 100, 160, 128};
  const Tone plain = ToneOf(LookOf(Look::Frame, 0, r));
  const Tone chosen = ToneOf(LookOf(Look::Frame, 0, r, {false, false, false}));
  EXPECT_GT(chosen.saturation, plain.saturation * 0.8f);
  for (const art::ControlState st : {art::ControlState{}, art::ControlState{true, true, true},
                                     art::ControlState{false, false, false}}) {
    EXPECT_LT(CoverAt(LookOf(Look::Frame, 0, r, st), {r.x + r.w * 0.5f, r.y + r.h * 0.5f}), 0.3f);
  }
  EXPECT_GT(CoverAt(LookOf(Look::Button, 0, r), {r.x + r.w * 0.5f, r.y + r.h * 0.5f}), 0.9f) << "the check sees fills";
}

// WCAG's relative luminance of a colour, and the contrast ratio of two.
float Linear(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(float r, float g, float b) { return 0.2126f * Linear(r) + 0.7152f * Linear(g) + 0.0722f * Linear(b); }
float Contrast(float l1, float l2) { return (std::max(l1, l2) + 0.05f) / (std::min(l1, l2) + 0.05f); }

// The names, calls, tricks and scores on the table stand on plates: their text
// colours (as the scene sets them) read at WCAG AA (4.5:1) against the plate
// laid over the lightest colour any part of each table background paints (its
// translucent strokes taken as opaque, which can only make it lighter).
TEST_F(ArtTest, TheTablesTextsReadAtAaContrastOnEveryBackground) {
  headless::Harness h;
  h.Boot(1);
  const GameControl& t = *h.table();
  EXPECT_EQ(t.plate_style.look, Look::Plate);
  const platform::Color text = t.plate_style.text_color;
  const float text_l = Luminance(text.r, text.g, text.b);
  const platform::Color plate = art::kPlateFill;
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const Painted felt = Sprite(Sprite::Table(k), kScreenW / 2, kScreenH / 2, kScreenW, kScreenH);
    ASSERT_FALSE(felt.vertices.empty());
    float worst = 100;
    for (const ImDrawVert& v : felt.vertices) {
      const auto over = [&](int shift, float p) { return Channel(v.col, shift) * (1 - plate.a) + p * plate.a; };
      const float bg = Luminance(over(IM_COL32_R_SHIFT, plate.r), over(IM_COL32_G_SHIFT, plate.g),
                                 over(IM_COL32_B_SHIFT, plate.b));
      worst = std::min(worst, Contrast(text_l, bg));
    }
    EXPECT_GE(worst, 4.5f);
  }
}

}  // namespace
