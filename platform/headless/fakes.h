// Simple honest doubles of the audio, system, game-services and ads interfaces.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/game_services.h"
#include "platform/system.h"

namespace headless {

// Records the latest one-shots instead of sounding: the simulator plays
// millions in a long run, a test looks only at the last few.
class FakeAudio : public platform::Audio {
 public:
  static constexpr std::size_t kKept = 64;
  void PlayOneShot(platform::Clip clip) override;
  std::unique_ptr<platform::AudioSource> NewSource() override;

  std::vector<platform::Clip> played;  // the latest one-shots (at most kKept), oldest first
};

class FakeSource : public platform::AudioSource {
 public:
  void SetClip(platform::Clip clip) override { clip_ = clip; }
  platform::Clip clip() const override { return clip_; }
  void SetVolume(float volume) override { volume_ = volume; }
  float volume() const override { return volume_; }
  void SetLoop(bool loop) override { loop_ = loop; }
  void Play() override { playing_ = true; }
  void Stop() override { playing_ = false; }
  bool IsPlaying() const override { return playing_; }
  bool loop() const { return loop_; }

 private:
  platform::Clip clip_ = platform::Clip::None;
  float volume_ = 1;
  bool loop_ = false;
  bool playing_ = false;
};

class FakeSystem : public platform::System {
 public:
  explicit FakeSystem(std::uint64_t seed = 1) : random_(seed) {}
  bool OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return opens_urls;
  }
  bool InternetReachable() override { return online; }
  void Notify(const std::string& message) override { notices.push_back(message); }
  void Report(const std::string& line) override { reports.push_back(line); }
  platform::Random& random() override { return random_; }
  std::string RulesUrl() override { return rules_url; }
  std::string StoreUrl() override { return store_url; }
  bool DemoMode() override { return demo; }
  // The chooser's answer waits until the test delivers it.
  void ChooseExportPath(const std::string& file_name, std::function<void(const std::string&)> done) override {
    chooser_asked.push_back(file_name);
    chooser_waiting.push_back(std::move(done));
  }
  // Files are kept here, by path; a path listed in `unwritable` is refused.
  std::string WriteTextFile(const std::string& path, const std::string& text) override;
  // Answers the oldest question of where to write: `path` ("" as if the chooser was closed).
  bool AnswerChooser(const std::string& path);

  std::vector<std::string> opened;
  std::vector<std::string> notices;
  std::vector<std::string> reports;
  bool opens_urls = true;  // whether OpenUrl finds a browser
  bool online = true;
  std::string rules_url = "file:///usr/share/tarrowin/rules.html";
  std::string store_url = "https://tarrowin.example/apps";
  bool demo = false;  // scenes built from now on carry the demo's controller
  std::vector<std::string> chooser_asked;  // the file names suggested, oldest first
  std::deque<std::function<void(const std::string&)>> chooser_waiting;
  std::map<std::string, std::string> files;  // written, by path
  std::vector<std::string> unwritable;

 private:
  platform::Random random_;
};

// A game service whose completions wait in a queue until the test delivers
// them, each with the outcome the test has set (success unless told otherwise).
class FakeGameServices : public platform::GameServices {
 public:
  struct Call {
    std::string what;  // "AuthenticateSilently", "ReportScore", "IncrementAchievement", …
    std::string id;
    double amount = 0;
  };

  void AuthenticateSilently(std::function<void(bool)> done) override;
  void Authenticate(std::function<void(bool)> done) override;
  bool IsSignedIn() override { return signed_in; }
  void LoadPlayerScore(const std::string& leaderboard_id, int page_size,
                       std::function<void(bool, std::optional<std::int64_t>)> done) override;
  void ReportScore(std::int64_t score, const std::string& leaderboard_id, std::function<void(bool)> done) override;
  void ShowLeaderboardUI(const std::string& leaderboard_id) override;
  void ReportProgress(const std::string& achievement_id, double percent, std::function<void(bool)> done) override;
  void IncrementAchievement(const std::string& achievement_id, int steps, std::function<void(bool)> done) override;
  void ShowAchievementsUI() override;
  std::string PlayerName() const override { return player_name; }
  bool SetPlayerName(const std::string& name) override;
  // The record is kept in memory, stamped with `now`.
  void RecordGame(const platform::FinishedGame& game) override;
  std::vector<platform::FinishedGame> Games() const override { return games; }
  void ClearGames() override { games.clear(); }
  void NoteUnlocked(const std::string& achievement_id) override;
  std::optional<std::int64_t> UnlockedAt(const std::string& achievement_id) const override;

  // Runs the oldest waiting completion (or all of them); false when none waits.
  bool DeliverOne();
  void DeliverAll();
  // Runs the waiting completion at this place in the queue (0 the oldest), with
  // the outcome `ok` whatever calls_succeed says: out-of-order and mixed results.
  bool DeliverAt(std::size_t index, bool ok);
  std::size_t waiting() const { return pending_.size(); }

  std::vector<Call> calls;
  bool signed_in = false;
  std::string player_name;  // "" for a service that keeps the name itself
  bool sign_in_succeeds = true;
  bool calls_succeed = true;
  std::optional<std::int64_t> server_score;
  int leaderboard_shown = 0;
  int achievements_shown = 0;
  std::int64_t now = 1798200000;  // the moment the record is stamped with (seconds since 1970)
  std::vector<platform::FinishedGame> games;
  std::vector<std::pair<std::string, std::int64_t>> unlocked_at;  // achievement identifier, moment

 private:
  std::deque<std::function<void()>> pending_;
};

// An advertising service scripted by the test.
class FakeAds : public platform::Ads {
 public:
  class Ad : public platform::Interstitial {
   public:
    bool CanShow() override { return can_show; }
    void Show() override { ++shown; }
    void Destroy() override { destroyed = true; }
    void OnClosed(std::function<void()> closed) override { on_closed = std::move(closed); }

    bool can_show = true;
    int shown = 0;
    bool destroyed = false;
    std::function<void()> on_closed;
  };

  void UpdateConsentInfo(std::function<void(const std::string&)> done) override;
  void LoadAndShowConsentFormIfRequired(std::function<void(const std::string&)> done) override;
  bool CanRequestAds() override { return can_request_ads; }
  void SetChildDirected(bool child_directed) override { child_directed_set = child_directed ? 1 : 0; }
  void Initialize(std::function<void()> done) override;
  void RunOnFrameLoop(std::function<void()> step) override { frame_steps_.push_back(std::move(step)); }
  void LoadInterstitial(const std::string& ad_unit_id,
                        std::function<void(std::shared_ptr<platform::Interstitial>, const std::string&)> done) override;

  bool DeliverOne();  // the oldest waiting SDK completion
  void DeliverAll();
  void RunFrameSteps();  // what was handed to the frame loop
  std::size_t waiting() const { return pending_.size(); }

  bool can_request_ads = false;
  std::string consent_error;
  std::string form_error;
  bool loads_succeed = true;
  int child_directed_set = -1;
  int initialize_calls = 0;
  int load_calls = 0;
  std::vector<std::shared_ptr<Ad>> ads;  // every ad handed out

 private:
  std::deque<std::function<void()>> pending_;
  std::deque<std::function<void()>> frame_steps_;
};

}  // namespace headless
