/*
 * Backs the game's system calls with SDL, the network interface list, environment variables and
 * stderr, and paints queued messages through the game's GUI. Notify only queues a message;
 * DrawNotices, called each frame with the elapsed time, shows the front one and drops it when its
 * time is up. Exports go through files_: a path is asked for here, and the answer comes back once
 * DeliverFiles runs.
 */
#include "platform/desktop/desktop_system.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/desktop/data_files.h"
#include "platform/text.h"

namespace desktop {
namespace {

constexpr float kNoticeSeconds = 4.0f;

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string FileUrl(const std::string& absolute_path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  // The unsigned type keeps c >> 4 within 0 to 15 for bytes above 127. A space (0x20) becomes %20,
  // and a UTF-8 "é" (C3 A9) becomes %C3%A9.
  for (unsigned char c : absolute_path) {
    if (Unreserved(c)) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

std::string RulesUrlFrom(const char* env_url, const std::string& found_page) {
  // A variable set to nothing counts as unset. Its value is returned as it stands, while a found
  // page is a path and still needs encoding.
  if (env_url != nullptr && *env_url != '\0') return env_url;
  return found_page.empty() ? std::string() : FileUrl(found_page);
}

void DesktopSystem::ChooseExportPath(const std::string& file_name, std::function<void(const std::string&)> done) {
  // done is not called from here, even when no chooser can run: the answer waits in files_ for
  // DeliverFiles.
  files_.Choose(file_name, DocumentsFolder(), std::move(done));
}

std::string DesktopSystem::WriteTextFile(const std::string& path, const std::string& text) {
  return WriteWholeFile(path, text);
}

bool DesktopSystem::OpenUrl(const std::string& url) { return !url.empty() && SDL_OpenURL(url.c_str()) == 0; }

// Contacts no host: one running non-loopback interface with an IPv4 or IPv6 address is enough for
// true.
bool DesktopSystem::InternetReachable() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (const ifaddrs* a = list; a != nullptr && !up; a = a->ifa_next) {
    // getifaddrs lists interfaces without an address too, with a null ifa_addr.
    if (a->ifa_addr == nullptr) continue;
    const int family = a->ifa_addr->sa_family;
    const bool running = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
    up = running && !(a->ifa_flags & IFF_LOOPBACK) && (family == AF_INET || family == AF_INET6);
  }
  freeifaddrs(list);
  return up;
}

void DesktopSystem::Notify(const std::string& message) {
  // Repeated messages are not merged: the same one sent twice is shown for two full turns.
  if (!message.empty()) notices_.push_back({message, kNoticeSeconds});
}

void DesktopSystem::Report(const std::string& line) {
  // Kept to one line whatever it holds, and never used as a format.
  std::string one_line = line;
  std::replace(one_line.begin(), one_line.end(), '\n', ' ');
  std::fprintf(stderr, "tarrowin: %s\n", one_line.c_str());
}

std::string DesktopSystem::RulesUrl() {
  return RulesUrlFrom(std::getenv("TARROWIN_RULES_URL"), FindRulesPage(platform::CurrentLanguage()));
}

// A desktop build has a store page only when whoever packages it names one.
std::string DesktopSystem::StoreUrl() {
  const char* env = std::getenv("TARROWIN_STORE_URL");
  return env != nullptr ? env : "";
}

void ShowMessageWindow(const std::string& text) {
  // SDL would show it on the X display even when a driver without windows
  // (offscreen, for scripts and tests) was asked for, and wait there for a click.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && *driver != '\0' && std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0)
    return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Tarrowin", text.c_str(), nullptr);
}

int NoticeFontSize(int screen_width, int screen_height, float share) {
  // At 1280x720 with share 0.035 this is 25.2, cut to 25; a 300 px side gives 10, raised to 12.
  return std::max(12, static_cast<int>(static_cast<float>(std::min(screen_width, screen_height)) * share));
}

void DrawNoticeBox(platform::Gui& gui, const platform::Rect& r, std::string_view text, int font_size) {
  platform::Style style;
  style.name = "notice";
  style.font_size = font_size;
  style.look = platform::Look::Box;
  style.alignment = platform::Align::MiddleCenter;
  // The enabled state is put back afterwards, but the tint stays at its default.
  const bool was_enabled = gui.enabled();
  gui.SetEnabled(true);
  gui.SetColor(platform::Color{});
  gui.Label(r, text, style);
  gui.SetEnabled(was_enabled);
}

void DesktopSystem::DrawNotices(platform::Gui& gui, int screen_width, int screen_height, float elapsed) {
  if (notices_.empty()) return;
  const float sw = static_cast<float>(screen_width);
  const float sh = static_cast<float>(screen_height);
  const int font_size = NoticeFontSize(screen_width, screen_height, 0.035f);
  const float w = sw * 0.8f;
  const float h = static_cast<float>(font_size) * 3.2f;
  DrawNoticeBox(gui, {(sw - w) / 2, sh - h - sh * 0.04f, w, h}, notices_.front().text, font_size);
  // Counted down after drawing, so even a frame longer than the time left shows the notice once.
  // Only the front one ages; those behind keep their full time.
  notices_.front().remaining -= elapsed;
  if (notices_.front().remaining <= 0) notices_.pop_front();
}

}  // namespace desktop
