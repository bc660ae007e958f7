// The device around the desktop game: the browser through SDL, reachability
// from the network interfaces, a seeded random source, short notices shown
// as a toast over the game, and the files the person exports
// (desktop/export_files.h).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/desktop/export_files.h"
#include "platform/gui.h"
#include "platform/system.h"

namespace desktop {

// A file:// address for an absolute path, with every byte outside the
// unreserved set and "/" percent-encoded (spaces, "#", "%", non-ASCII).
std::string FileUrl(const std::string& absolute_path);

// The rules page: $TARROWIN_RULES_URL, else the page found among the game's
// data in the language in force (FindRulesPage), else empty: there is nothing to open.
std::string RulesUrlFrom(const char* env_url, const std::string& found_page);

// A window with the message and an OK button, over whatever is on the screen;
// nothing when no window can be shown (no display).
void ShowMessageWindow(const std::string& text);

// A notice's font size: this share of the screen's shorter side, at least 12 px.
int NoticeFontSize(int screen_width, int screen_height, float share);
// A notice in its box over the game, drawn enabled and untinted whatever the game set.
void DrawNoticeBox(platform::Gui& gui, const platform::Rect& r, std::string_view text, int font_size);

class DesktopSystem : public platform::System {
 public:
  explicit DesktopSystem(std::uint64_t seed) : random_(seed) {}

  bool OpenUrl(const std::string& url) override;  // false for an empty address
  bool InternetReachable() override;
  void Notify(const std::string& message) override;
  void Report(const std::string& line) override;
  platform::Random& random() override { return random_; }
  std::string RulesUrl() override;
  std::string StoreUrl() override;
  bool DemoMode() override { return demo_; }
  void SetDemoMode(bool on) { demo_ = on; }  // --demo
  void ChooseExportPath(const std::string& file_name, std::function<void(const std::string&)> done) override;
  std::string WriteTextFile(const std::string& path, const std::string& text) override;
  void DeliverFiles() { files_.Deliver(); }  // once a frame: the file chooser's answer

  // Draws the oldest waiting notice at the bottom of the screen and counts its
  // time down; each is shown for four seconds, one after another.
  void DrawNotices(platform::Gui& gui, int screen_width, int screen_height, float elapsed);
  bool showing_notice() const { return !notices_.empty(); }

 private:
  struct Notice {
    std::string text;
    float remaining;
  };
  platform::Random random_;
  std::deque<Notice> notices_;
  bool demo_ = false;
  ExportFiles files_ = ExportFiles::FromEnvironment();
};

}  // namespace desktop
