// The desktop game: options, the platform bundle, the window and the frame loop.
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Script/PlayGamesControl.h"
#include "Script/Scenes.h"
#include "Script/persistence/PrefKeys.h"
#include "Script/screens/Languages.h"
#include "platform/desktop/data_files.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/desktop_system.h"
#include "platform/desktop/gettext_catalogue.h"
#include "platform/desktop/local_game_services.h"
#include "platform/desktop/options.h"
#include "platform/desktop/pinned_prefs.h"
#include "platform/desktop/renderer_choice.h"
#include "platform/desktop/save_notices.h"
#include "platform/desktop/sdl_audio.h"
#include "platform/sqlite/folder_claim.h"
#include "platform/sqlite/sqlite_prefs.h"

namespace {

// The game services and ads of this build, and how the frame loop drives them:
// the local profile service beside the preferences, and no ad network. While
// one of the service's windows is open, the game's own controls are held still.
desktop::Services MakeDesktopServices(const std::string& data_dir, desktop::DesktopSystem& system) {
  auto profiles = std::make_unique<desktop::LocalGameServices>(data_dir, PlayGamesControl::ServiceCatalog(),
                                                                desktop::LocalGameServices::ComputerUserName());
  auto ads = std::make_unique<desktop::DesktopAds>();
  system.Notify(profiles->notice());
  desktop::LocalGameServices& local = *profiles;
  desktop::DesktopAds& no_ads = *ads;
  auto gate = std::make_shared<std::optional<desktop::ServiceWindowGate>>();

  desktop::Services s;
  s.services = std::move(profiles);
  s.ads = std::move(ads);
  s.game_gui = [gate](platform::Gui& gui) -> platform::Gui& { return gate->emplace(gui); };
  s.start_frame = [&local, &no_ads, gate] {
    local.DeliverCompletions();
    no_ads.RunFrameSteps();
    if (*gate) (*gate)->blocked = local.ConsumesBackKey();
  };
  s.draw = [&local](platform::Gui& gui, int w, int h) { local.Draw(gui, w, h); };
  s.close_window = [&local] { local.CloseWindow(); };
  s.window_keys = [&local](platform::Gui& gui, const platform::KeySet& down, const platform::KeySet& held) {
    local.WindowKeys(gui, down, held);
  };
  return s;
}

std::uint64_t SeedFrom(const desktop::Options& o) {
  if (o.seed) return *o.seed;
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// The renderer asked for, else the one an earlier check found (or, when that is
// not known either, the one a check now finds, which is kept for the next starts).
class RendererChooser {
 public:
  RendererChooser(const desktop::Options& o, platform::Prefs* store) : store_(store) {
    desktop::RendererSources sources;
    sources.option = o.renderer;
    sources.environment = std::getenv("TARROWIN_RENDERER");
    sources.libgl_always_software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (store_ != nullptr) {
      checked_ = store_->GetString(keys::RENDERER_CHECKED, "");
      sources.checked = checked_.c_str();
    }
    const desktop::RendererDecision d = desktop::DecideRenderer(sources);
    if (!d.warning.empty()) std::fprintf(stderr, "%s\n", d.warning.c_str());
    decided_ = d.kind;
    if (!decided_) check_.Start();
  }
  desktop::RendererKind Kind() {
    if (decided_) return *decided_;
    decided_ = desktop::KindForGlRenderer(check_.Answer());
    checked_now_ = true;
    return *decided_;
  }
  // The renderer the window ended up with is the answer kept, after a check.
  void Keep(desktop::RendererKind used) {
    if (checked_now_ && store_ != nullptr) store_->SetString(keys::RENDERER_CHECKED, desktop::NameOf(used));
  }

 private:
  platform::Prefs* store_;
  std::string checked_;
  std::optional<desktop::RendererKind> decided_;
  desktop::GlCheck check_;
  bool checked_now_ = false;
};

int RunIcon(const desktop::Options& o) {
  RendererChooser renderer(o, nullptr);
  auto window = desktop::Window::Open(256, 256, false, true, [&] { return renderer.Kind(); });
  if (!window) return 1;
  return desktop::WriteIcon(*window, o.write_icon) ? 0 : 1;
}

std::string DataFolder(const desktop::Options& o) {
  return o.data_dir.empty() ? sqlite_store::DefaultDataDir() : o.data_dir;
}

// A second copy of the game on the same data folder would write its own,
// stale, career over the first's: the person is told, and this copy goes.
int RefuseFolderInUse(const std::string& dir) {
  std::fprintf(stderr, "tarrowin: another copy of the game is using the data folder %s\n", dir.c_str());
  desktop::ShowMessageWindow(desktop::AlreadyRunningText(dir));
  return 1;
}

int RunGame(const desktop::Options& o) {
  // The environment's language until the stored choice is read.
  desktop::GettextCatalogue catalogue(desktop::LocaleFolder(desktop::ProgramFolder().string()), std::getenv);
  const platform::CatalogueScope in_use(catalogue);
  const std::string dir = DataFolder(o);
  const std::unique_ptr<sqlite_store::FolderClaim> claim = sqlite_store::FolderClaim::Claim(dir);
  if (!claim) return RefuseFolderInUse(dir);
  std::unique_ptr<platform::Prefs> store = sqlite_store::OpenPrefs(dir);
  catalogue.Choose(LanguageChoices()[StoredLanguage(*store)].code);
  // A layout asked for on the command line holds for this run only: the stored choice is not touched.
  std::unique_ptr<platform::Prefs> pinned;
  if (o.orientation >= 0) pinned = std::make_unique<desktop::PinnedPrefs>(*store, keys::ORIENTATION_FLAG, o.orientation);
  platform::Prefs& prefs = pinned ? *pinned : *store;
  const bool portrait = prefs.GetInt(keys::ORIENTATION_FLAG, 0) == 1;
  RendererChooser renderer(o, store.get());

  // A screenshot is drawn off screen, with or without a display.
  const bool hidden = !o.screenshot.empty();
  // A window of a size asked for, or a screenshot's, is this run's alone: its place is neither used nor kept.
  // The displays are asked before the sounds' thread starts (choosing the video driver may set the environment).
  const bool remembered = o.width == 0 && o.screenshot.empty();
  const desktop::WindowPlace place = remembered ? desktop::ChoosePlace(prefs, desktop::Displays(), portrait)
                                                : desktop::FixedPlace(o.width, o.height, portrait);
  // The sounds are synthesised on a thread of their own while the window opens.
  std::future<std::map<platform::Clip, desktop::Samples>> clips =
      std::async(std::launch::async, desktop::SynthesiseAllClips);
  const auto kind = [&] { return renderer.Kind(); };
  auto window = desktop::Window::Open(place.rect.w, place.rect.h, o.fullscreen, hidden, kind);
  if (!window) return 1;
  renderer.Keep(window->renderer_kind());
  if (remembered) window->MoveTo(place);
  desktop::SdlAudio audio(clips.get());
  std::fprintf(stderr, "tarrowin: video driver %s, renderer %s, audio driver %s\n", window->video_driver(),
               desktop::NameOf(window->renderer_kind()), audio.driver());
  desktop::DesktopSystem system(SeedFrom(o));
  system.SetDemoMode(o.demo);
  desktop::Services services = MakeDesktopServices(dir, system);

  desktop::RunSettings settings;
  settings.first_scene = kHomeScene;
  settings.frames = o.frames;
  settings.screenshot = o.screenshot;
  // Cards glide unless the person chose "Off": a stored value out of range is the default.
  settings.card_motion = [&prefs] { return prefs.GetInt(keys::CARD_MOTION, 0) != 1; };
  settings.remember_place = remembered;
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
    std::fputs(desktop::Usage(DataFolder(o), desktop::FindDataFile("rules.html")).c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::puts("tarrowin " TARROWIN_VERSION);
    return 0;
  }
  if (!o.write_icon.empty()) return RunIcon(o);
  return RunGame(o);
}
