// A real ImGui context with the game's fonts baked, for the life of the
// object: the desktop GUI and the sprite layer run their passes on it with no
// renderer. Ends the context however the test using it ends.
#pragma once

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>

#include "platform/desktop/fonts.h"

namespace desktop_test {

class ImGuiSession {
 public:
  explicit ImGuiSession(ImVec2 display = ImVec2(800, 600)) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = display;
    fonts::Load();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);  // builds the atlas, as a renderer would
  }
  ~ImGuiSession() { ImGui::DestroyContext(); }
  ImGuiSession(const ImGuiSession&) = delete;
  ImGuiSession& operator=(const ImGuiSession&) = delete;
};

// A test suite whose tests share one session (the fonts are baked once).
class ImGuiSuiteTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { session_ = std::make_unique<ImGuiSession>(); }
  static void TearDownTestSuite() { session_.reset(); }

 private:
  static inline std::unique_ptr<ImGuiSession> session_;
};

}  // namespace desktop_test
