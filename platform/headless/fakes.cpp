/*
 * Plays the part of the sound, system, game-service and ads platforms for tests. Asynchronous
 * requests to the services and ads doubles are not answered at once: each queues a closure, which
 * runs when the test delivers it. Outcome flags such as calls_succeed are read when a closure
 * runs, not when the request is made, so a test may change them in between. Queued closures hold a
 * plain pointer to their double, so it must not be copied or moved while any wait.
 */
#include "platform/headless/fakes.h"

#include <algorithm>

namespace headless {

void FakeAudio::PlayOneShot(platform::Clip clip) {
  // The 65th clip pushes out the first, so the record stays at kKept however long the run.
  if (played.size() == kKept) played.erase(played.begin());
  played.push_back(clip);
}

std::unique_ptr<platform::AudioSource> FakeAudio::NewSource() { return std::make_unique<FakeSource>(); }

void FakeGameServices::AuthenticateSilently(std::function<void(bool)> done) {
  calls.push_back({"AuthenticateSilently", "", 0});
  pending_.push_back([this, done = std::move(done)] {
    // Set before the callback runs, so a callback that asks IsSignedIn sees the new state. A
    // failure leaves signed_in as it was.
    if (sign_in_succeeds) signed_in = true;
    done(sign_in_succeeds);
  });
}

void FakeGameServices::Authenticate(std::function<void(bool)> done) {
  calls.push_back({"Authenticate", "", 0});
  pending_.push_back([this, done = std::move(done)] {
    if (sign_in_succeeds) signed_in = true;
    done(sign_in_succeeds);
  });
}

// Like a service of its own names: a blank one is refused.
bool FakeGameServices::SetPlayerName(const std::string& name) {
  calls.push_back({"SetPlayerName", name, 0});
  // An empty player_name refuses every change, so a test must give it a value first. Only spaces
  // count as blank, and a refused call is still recorded.
  if (player_name.empty() || name.find_first_not_of(' ') == std::string::npos) return false;
  player_name = name;
  return true;
}

void FakeGameServices::LoadPlayerScore(const std::string& leaderboard_id, int page_size,
                                       std::function<void(bool, std::optional<std::int64_t>)> done) {
  calls.push_back({"LoadPlayerScore", leaderboard_id, static_cast<double>(page_size)});
  pending_.push_back([this, done = std::move(done)] {
    // An unset server_score still arrives as true with no value, which a caller must tell apart
    // from a failed load.
    if (calls_succeed)
      done(true, server_score);
    else
      done(false, std::nullopt);
  });
}

void FakeGameServices::ReportScore(std::int64_t score, const std::string& leaderboard_id,
                                   std::function<void(bool)> done) {
  // The record holds the score as a double, exact up to 2^53.
  calls.push_back({"ReportScore", leaderboard_id, static_cast<double>(score)});
  pending_.push_back([this, done = std::move(done)] { done(calls_succeed); });
}

void FakeGameServices::ShowLeaderboardUI(const std::string& leaderboard_id) {
  calls.push_back({"ShowLeaderboardUI", leaderboard_id, 0});
  ++leaderboard_shown;
}

void FakeGameServices::ReportProgress(const std::string& achievement_id, double percent,
                                      std::function<void(bool)> done) {
  calls.push_back({"ReportProgress", achievement_id, percent});
  pending_.push_back([this, done = std::move(done)] { done(calls_succeed); });
}

void FakeGameServices::IncrementAchievement(const std::string& achievement_id, int steps,
                                            std::function<void(bool)> done) {
  calls.push_back({"IncrementAchievement", achievement_id, static_cast<double>(steps)});
  pending_.push_back([this, done = std::move(done)] { done(calls_succeed); });
}

void FakeGameServices::ShowAchievementsUI() {
  calls.push_back({"ShowAchievementsUI", "", 0});
  ++achievements_shown;
}

std::string FakeSystem::WriteTextFile(const std::string& path, const std::string& text) {
  // A refused write leaves what the path held before untouched.
  if (std::find(unwritable.begin(), unwritable.end(), path) != unwritable.end()) return "Permission denied";
  files[path] = text;
  return {};
}

bool FakeSystem::AnswerChooser(const std::string& path) {
  if (chooser_waiting.empty()) return false;
  auto done = std::move(chooser_waiting.front());
  // Taken off the queue before it runs, so the callback may ask again; that question waits at the
  // back.
  chooser_waiting.pop_front();
  done(path);
  return true;
}

void FakeGameServices::RecordGame(const platform::FinishedGame& game) {
  games.push_back(game);
  // Replaces whatever moment the caller put in the game.
  games.back().finished_at = now;
}

void FakeGameServices::NoteUnlocked(const std::string& achievement_id) {
  // The first unlock keeps its moment; noting it again later changes nothing.
  if (!UnlockedAt(achievement_id)) unlocked_at.emplace_back(achievement_id, now);
}

std::optional<std::int64_t> FakeGameServices::UnlockedAt(const std::string& achievement_id) const {
  for (const auto& [id, when] : unlocked_at)
    if (id == achievement_id) return when;
  return std::nullopt;
}

bool FakeGameServices::DeliverOne() {
  if (pending_.empty()) return false;
  auto next = std::move(pending_.front());
  // Popped before the call, because the completion may queue new requests or deliver others
  // itself.
  pending_.pop_front();
  next();
  return true;
}

void FakeGameServices::DeliverAll() {
  // Completions queued by the ones delivered here run too, so one that always asks again would
  // keep this loop going.
  while (DeliverOne()) {
  }
}

bool FakeGameServices::DeliverAt(std::size_t index, bool ok) {
  if (index >= pending_.size()) return false;
  auto next = std::move(pending_[index]);
  // Later entries move down a place: after DeliverAt(0, ok), what waited at 1 is at 0.
  pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(index));
  const bool usual = calls_succeed;
  // Borrowed for this one completion and then put back. Sign-in completions read sign_in_succeeds
  // instead, so `ok` does not reach them.
  calls_succeed = ok;
  next();
  calls_succeed = usual;
  return true;
}

void FakeAds::UpdateConsentInfo(std::function<void(const std::string&)> done) {
  pending_.push_back([this, done = std::move(done)] { done(consent_error); });
}

void FakeAds::LoadAndShowConsentFormIfRequired(std::function<void(const std::string&)> done) {
  pending_.push_back([this, done = std::move(done)] { done(form_error); });
}

void FakeAds::Initialize(std::function<void()> done) {
  ++initialize_calls;
  pending_.push_back(std::move(done));
}

void FakeAds::LoadInterstitial(const std::string&,
                               std::function<void(std::shared_ptr<platform::Interstitial>, const std::string&)> done) {
  ++load_calls;
  pending_.push_back([this, done = std::move(done)] {
    if (loads_succeed) {
      auto ad = std::make_shared<Ad>();
      // Shared with the receiver, so a test can still read shown and destroyed after the receiver
      // lets the ad go.
      ads.push_back(ad);
      done(ad, "");
    } else {
      done(nullptr, "no fill");
    }
  });
}

bool FakeAds::DeliverOne() {
  if (pending_.empty()) return false;
  auto next = std::move(pending_.front());
  pending_.pop_front();
  next();
  return true;
}

void FakeAds::DeliverAll() {
  while (DeliverOne()) {
  }
}

void FakeAds::RunFrameSteps() {
  // A step that queues another has it run in this same call.
  while (!frame_steps_.empty()) {
    auto step = std::move(frame_steps_.front());
    frame_steps_.pop_front();
    step();
  }
}

}  // namespace headless
