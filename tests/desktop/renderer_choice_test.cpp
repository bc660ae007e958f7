// Which renderer the game chooses, and the check of the machine in a child process.
#include "platform/desktop/renderer_choice.h"

#include <gtest/gtest.h>

namespace {

using desktop::DecideRenderer;
using desktop::RendererKind;
using desktop::RendererSources;

// The four sources stand in order of rank: option, environment, Mesa's switch, kept answer. A row
// sets the lower ones against the higher, so the result shows which won: GL in the second row
// beats three sources that all say software.
TEST(RendererChoiceTest, ThePersonFirstThenMesasSwitchThenTheKeptAnswer) {
  constexpr auto GL = RendererKind::OpenGL;
  constexpr auto Soft = RendererKind::Software;
  struct Case {
    const char* what;
    RendererSources sources;
    std::optional<RendererKind> kind;  // none: check the machine
    // True in one row only: a name the environment gets wrong is reported, while a kept answer
    // that can't be read ("opengl", where "gl" is the word) is dropped silently.
    bool warns;
  };
  const Case cases[] = {
      {"nothing known: check", {}, std::nullopt, false},
      {"the option", {GL, "software", "1", "software"}, GL, false},
      {"the environment", {std::nullopt, "gl", "1", "software"}, GL, false},
      {"the environment, software", {std::nullopt, "software", nullptr, "gl"}, Soft, false},
      {"an unknown name is said and passed over", {std::nullopt, "vulkan", nullptr, "gl"}, GL, true},
      {"an empty environment counts for nothing", {std::nullopt, "", nullptr, "gl"}, GL, false},
      {"Mesa asked for software", {std::nullopt, nullptr, "1", "gl"}, Soft, false},
      {"Mesa's switch written as true", {std::nullopt, nullptr, "true", nullptr}, Soft, false},
      {"Mesa's switch off", {std::nullopt, nullptr, "0", "gl"}, GL, false},
      {"Mesa's switch off in words", {std::nullopt, nullptr, "false", nullptr}, std::nullopt, false},
      {"the kept answer", {std::nullopt, nullptr, nullptr, "software"}, Soft, false},
      {"a damaged kept answer: check again", {std::nullopt, nullptr, nullptr, "opengl"}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const desktop::RendererDecision d = DecideRenderer(c.sources);
    EXPECT_EQ(d.kind, c.kind);
    EXPECT_EQ(!d.warning.empty(), c.warns) << d.warning;
  }
}

// Matching on "Mesa" or "LLVM" alone would fail here, since both also occur in the names of
// hardware drivers. The empty name stands for no OpenGL at all.
TEST(RendererChoiceTest, SoftwareRasterisersAndNoOpenGLAtAllMeanTheSoftwareRenderer) {
  const struct {
    const char* name;
    RendererKind kind;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", RendererKind::Software},
      {"softpipe", RendererKind::Software},
      {"Mesa X11 swrast", RendererKind::Software},
      {"", RendererKind::Software},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", RendererKind::OpenGL},
      {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)", RendererKind::OpenGL},
  };
  for (const auto& c : cases) EXPECT_EQ(desktop::KindForGlRenderer(c.name), c.kind) << c.name;
}

// The child runs the real check on this machine's OpenGL through SDL's
// offscreen driver (EGL with Mesa), and is gone once it has answered.
TEST(RendererChoiceTest, TheCheckInAChildAnswersWhatTheDriverIsCalled) {
  // Set before Start so that the child inherits it; it stays set for the rest of this process.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  desktop::GlCheck check;
  check.Start();
  const std::string name = check.Answer();
  EXPECT_FALSE(name.empty()) << "Mesa names its renderer";
  EXPECT_EQ(name.find('\n'), std::string::npos) << name;
  // An empty answer reads as software in KindForGlRenderer, so a caller has to keep the first
  // answer and not ask twice.
  EXPECT_EQ(check.Answer(), "") << "asked again, there is no child left";
}

}  // namespace
