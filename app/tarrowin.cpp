// The desktop game: options, the platform bundle, the window and the frame loop.
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Script/Scenes.h"
#include "Script/persistence/PrefKeys.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/desktop_system.h"
#include "platform/desktop/options.h"
#include "platform/desktop/pinned_prefs.h"
#include "platform/desktop/sdl_audio.h"
#include "platform/sqlite/sqlite_prefs.h"

namespace {

// Completions waiting for the start of the next frame, as the services promise.
class FrameQueue {
 public:
  void Add(std::function<void()> step) { waiting_.push_back(std::move(step)); }
  void Run() {
    std::deque<std::function<void()>> now;
    now.swap(waiting_);  // what these steps queue runs in the next frame
    for (auto& step : now) step();
  }

 private:
  std::deque<std::function<void()>> waiting_;
};

// A game service with nothing behind it: every sign-in fails, so the game
// never reports anything; the two windows do not exist.
class OfflineGameServices : public platform::GameServices {
 public:
  explicit OfflineGameServices(FrameQueue& queue) : queue_(queue) {}
  void AuthenticateSilently(std::function<void(bool)> done) override { Fail(std::move(done)); }
  void Authenticate(std::function<void(bool)> done) override { Fail(std::move(done)); }
  bool IsSignedIn() override { return false; }
  void LoadPlayerScore(const std::string&, int, std::function<void(bool, std::optional<std::int64_t>)> done) override {
    queue_.Add([done = std::move(done)] { done(false, std::nullopt); });
  }
  void ReportScore(std::int64_t, const std::string&, std::function<void(bool)> done) override { Fail(std::move(done)); }
  void ShowLeaderboardUI(const std::string&) override {}
  void ReportProgress(const std::string&, double, std::function<void(bool)> done) override { Fail(std::move(done)); }
  void IncrementAchievement(const std::string&, int, std::function<void(bool)> done) override {
    Fail(std::move(done));
  }
  void ShowAchievementsUI() override {}

 private:
  void Fail(std::function<void(bool)> done) {
    queue_.Add([done = std::move(done)] { done(false); });
  }
  FrameQueue& queue_;
};

// No ad network exists on the desktop: consent says no ad may be requested.
class OfflineAds : public platform::Ads {
 public:
  explicit OfflineAds(FrameQueue& queue) : queue_(queue) {}
  void UpdateConsentInfo(std::function<void(const std::string&)> done) override {
    queue_.Add([done = std::move(done)] { done(""); });
  }
  void LoadAndShowConsentFormIfRequired(std::function<void(const std::string&)> done) override {
    queue_.Add([done = std::move(done)] { done(""); });
  }
  bool CanRequestAds() override { return false; }
  void SetChildDirected(bool) override {}
  void Initialize(std::function<void()> done) override { queue_.Add(std::move(done)); }
  void RunOnFrameLoop(std::function<void()> step) override { queue_.Add(std::move(step)); }
  void LoadInterstitial(const std::string&,
                        std::function<void(std::shared_ptr<platform::Interstitial>, const std::string&)> done) override {
    queue_.Add([done = std::move(done)] { done(nullptr, "no ad network on the desktop"); });
  }

 private:
  FrameQueue& queue_;
};

// The game services and ads of this build, and how the frame loop drives them.
desktop::Services MakeDesktopServices(const std::string& /*data_dir*/, desktop::DesktopSystem& /*system*/) {
  auto queue = std::make_shared<FrameQueue>();
  desktop::Services s;
  s.services = std::make_unique<OfflineGameServices>(*queue);
  s.ads = std::make_unique<OfflineAds>(*queue);
  s.start_frame = [queue] { queue->Run(); };
  return s;
}

std::uint64_t SeedFrom(const desktop::Options& o) {
  if (o.seed) return *o.seed;
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

int RunIcon(const desktop::Options& o) {
  auto window = desktop::Window::Open(256, 256, false, true);
  if (!window) return 1;
  return desktop::WriteIcon(*window, o.write_icon) ? 0 : 1;
}

int RunGame(const desktop::Options& o) {
  const std::string dir = o.data_dir.empty() ? sqlite_store::DefaultDataDir() : o.data_dir;
  std::unique_ptr<platform::Prefs> store = sqlite_store::OpenPrefs(dir);
  // A layout asked for on the command line holds for this run only: the stored choice is not touched.
  std::unique_ptr<platform::Prefs> pinned;
  if (o.orientation >= 0) pinned = std::make_unique<desktop::PinnedPrefs>(*store, keys::ORIENTATION_FLAG, o.orientation);
  platform::Prefs& prefs = pinned ? *pinned : *store;
  const bool portrait = prefs.GetInt(keys::ORIENTATION_FLAG, 0) == 1;

  auto window = portrait ? desktop::Window::Open(desktop::kPortraitWidth, desktop::kPortraitHeight, o.fullscreen, false)
                         : desktop::Window::Open(desktop::kLandscapeWidth, desktop::kLandscapeHeight, o.fullscreen, false);
  if (!window) return 1;
  desktop::SdlAudio audio;
  std::fprintf(stderr, "tarrowin: video driver %s, audio driver %s\n", window->video_driver(), audio.driver());
  desktop::DesktopSystem system(SeedFrom(o));
  desktop::Services services = MakeDesktopServices(dir, system);

  desktop::RunSettings settings;
  settings.first_scene = kTableScene;
  settings.frames = o.frames;
  settings.screenshot = o.screenshot;
  return desktop::RunGame(*window, settings, prefs, audio, system, services, BuildScene);
}

}  // namespace

int main(int argc, char** argv) {
  const desktop::ParseResult parsed = desktop::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return 2;
  }
  const desktop::Options& o = parsed.options;
  if (o.help) {
    std::fputs(desktop::Usage().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::puts("tarrowin " TARROWIN_VERSION);
    return 0;
  }
  if (!o.write_icon.empty()) return RunIcon(o);
  return RunGame(o);
}
