// The game service on the desktop: the player's profile kept in its own
// SQLite file beside the preferences (DIR/profiles.sqlite3), holding the best
// leaderboard score and the achievement steps.
//
// Provides:
//   - sign-in without asking: one data folder is one player, signed in from the
//     first start under the computer user's name (changeable with Rename);
//   - the player's record: every finished game (its moment, the four final
//     totals, the place, the points earned, the career points after it and the
//     options played) and the moment each achievement was unlocked;
//   - the leaderboard window: the score reported last (the career points), a
//     chart of the career points over the games, and the best games;
//   - the achievements window: the twenty achievements with their names,
//     descriptions, steps of their targets and the date each was unlocked;
//   - ServiceWindowGate: holds the game's own controls still while one of these
//     windows is open.
// Promises:
//   - every call completes exactly once, success or failure, in
//     DeliverCompletions() (called at the start of each frame), never inside
//     the call that started it;
//   - the windows are drawn through platform::Gui by Draw() (the engine
//     overlay); while one is open ConsumesBackKey() is true, the back key
//     should only call CloseWindow() and Tab, the arrows and Enter go to
//     WindowKeys(), so that the windows are used by keyboard like the game's;
//   - a folder from a build that asked for a profile name keeps the profile it
//     was signed in as; one signed out keeps the profile with the best score;
//   - a profile name is at most 24 characters, stored with bound parameters
//     and shown as plain text;
//   - a file that cannot be opened or is damaged is kept aside under a new
//     name and a fresh one is started (in memory if even that fails), with a
//     one-line notice().
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/gui.h"

struct sqlite3;

namespace desktop {

class LocalGameServices : public platform::GameServices {
 public:
  static constexpr int kMaxNameChars = 24;

  // Opens DIR/profiles.sqlite3, creating the folder and file when needed, and
  // signs in (as `user_name` when the file holds no profile yet); the catalog
  // is the game's leaderboard and achievements, as the windows show them.
  // `clock` tells the time the record is stamped with (seconds since 1970);
  // by default the computer's.
  using Clock = std::function<std::int64_t()>;
  LocalGameServices(const std::string& dir, platform::ServiceCatalog catalog, std::string_view user_name,
                    Clock clock = {});
  ~LocalGameServices() override;
  LocalGameServices(const LocalGameServices&) = delete;
  LocalGameServices& operator=(const LocalGameServices&) = delete;

  // --- platform::GameServices ---
  void AuthenticateSilently(std::function<void(bool ok)> done) override;
  void Authenticate(std::function<void(bool ok)> done) override;
  bool IsSignedIn() override { return profile_id_.has_value(); }
  void LoadPlayerScore(const std::string& leaderboard_id, int page_size,
                       std::function<void(bool ok, std::optional<std::int64_t> score)> done) override;
  void ReportScore(std::int64_t score, const std::string& leaderboard_id, std::function<void(bool ok)> done) override;
  void ShowLeaderboardUI(const std::string& leaderboard_id) override;
  void ReportProgress(const std::string& achievement_id, double percent, std::function<void(bool ok)> done) override;
  void IncrementAchievement(const std::string& achievement_id, int steps, std::function<void(bool ok)> done) override;
  void ShowAchievementsUI() override;
  std::string PlayerName() const override { return profile_name(); }
  bool SetPlayerName(const std::string& name) override { return Rename(name); }
  bool ConsumesBackKey() const override { return window_ != Window::None; }
  void RecordGame(const platform::FinishedGame& game) override;
  std::vector<platform::FinishedGame> Games() const override;
  void ClearGames() override;
  void NoteUnlocked(const std::string& achievement_id) override;
  std::optional<std::int64_t> UnlockedAt(const std::string& achievement_id) const override;

  // --- the frame loop ---
  void DeliverCompletions();  // runs the completions waiting at the start of this frame
  void Draw(platform::Gui& gui, int sw, int sh);  // the open window, over the game
  void CloseWindow();
  // The keys gone down in a frame with a window open: Tab (Shift+Tab back)
  // and the arrows move the focus among its buttons, Enter or Space press the
  // focused one (with none focused, they close the leaderboard, whose one
  // button is Close).
  void WindowKeys(platform::Gui& gui, const platform::KeySet& down, const platform::KeySet& held);

  // The signed-in profile takes a new name (as CleanName keeps it); false for
  // a blank name or one another profile in this file already has.
  bool Rename(std::string_view typed);

  // The name of the person using this computer: the account's full name, else
  // its login name, else "Player".
  static std::string ComputerUserName();

  // --- what the windows show ---
  static constexpr int kBestGamesShown = 8;
  struct AchievementState {
    int steps = 0;
    bool unlocked = false;
  };
  std::optional<std::int64_t> Score() const;  // the signed-in profile's best reported score
  std::vector<platform::FinishedGame> BestGames(int most) const;  // best first (platform::BetterGame)
  AchievementState Achievement(int index) const;  // of the signed-in profile
  std::string profile_name() const;  // empty when signed out
  bool showing_leaderboard() const { return window_ == Window::Leaderboard; }
  bool showing_achievements() const { return window_ == Window::Achievements; }
  const std::string& notice() const { return notice_; }

  // The name as it will be kept: control characters dropped, spaces trimmed at
  // both ends, cut to kMaxNameChars characters.
  static std::string CleanName(std::string_view typed);

 private:
  enum class Window { None, Leaderboard, Achievements };
  enum class OpenResult { Ok, Damaged, Unusable };

  void Open(const std::string& dir);
  OpenResult TryOpen(const std::string& path);
  bool CreateSchema();
  void LoadSession(std::string_view user_name);
  void Complete(std::function<void()> completion) { waiting_.push_back(std::move(completion)); }
  void SignIn(const std::string& name);
  std::optional<int> AchievementIndex(const std::string& id) const;
  std::optional<std::int64_t> UnlockedAt(int index) const;
  bool SetAchievement(int index, std::int64_t steps);  // never lowers the steps

  void DrawLeaderboard(platform::Gui& gui, const platform::Rect& r, float unit, bool portrait);
  void DrawCareerChart(platform::Gui& gui, const platform::Rect& c, float label_w, float unit);
  void DrawBestGames(platform::Gui& gui, const platform::Rect& t, float unit, bool portrait);
  void DrawAchievements(platform::Gui& gui, const platform::Rect& r, float unit);

  const platform::ServiceCatalog catalog_;
  const Clock clock_;
  sqlite3* db_ = nullptr;
  std::string notice_;
  std::optional<std::int64_t> profile_id_;
  std::deque<std::function<void()>> waiting_;
  Window window_ = Window::None;
  int achievements_page_ = 0;
  // What the leaderboard window shows, read from the file as it opens: the
  // games in order (the chart) and the best of them.
  std::vector<platform::FinishedGame> shown_games_, shown_best_;
};

// Wraps the game's GUI: while `blocked` is true (a service window is open),
// the game's buttons and fields are drawn disabled and report nothing, so a
// click meant for the window cannot reach a control underneath it.
class ServiceWindowGate : public platform::Gui {
 public:
  explicit ServiceWindowGate(platform::Gui& inner) : inner_(inner) {}

  bool blocked = false;

  void BeginPass(int screen_width, int screen_height) override {
    committed_ = false;
    inner_.BeginPass(screen_width, screen_height);
  }
  void EndPass() override { inner_.EndPass(); }
  void Label(const platform::Rect& r, std::string_view text, const platform::Style& style) override {
    inner_.Label(r, text, style);
  }
  void Box(const platform::Rect& r, const platform::Style& style) override { inner_.Box(r, style); }
  bool Button(const platform::Rect& r, std::string_view caption, const platform::Style& style) override;
  bool HoldButton(const platform::Rect& r, std::string_view caption, const platform::Style& style) override;
  std::string TextField(const platform::Rect& r, const std::string& text, int max_chars,
                        const platform::Style& style) override;
  bool TextFieldCommitted() const override { return committed_; }
  void FocusFirstField() override { inner_.FocusFirstField(); }
  bool EnterInTextField() const override { return inner_.EnterInTextField(); }
  void BeginGroup(const platform::Rect& r) override { inner_.BeginGroup(r); }
  void EndGroup() override { inner_.EndGroup(); }
  void BeginSameSize() override { inner_.BeginSameSize(); }
  void EndSameSize() override { inner_.EndSameSize(); }
  void Line(float x0, float y0, float x1, float y1, const platform::Color& color, float thickness) override {
    inner_.Line(x0, y0, x1, y1, color, thickness);
  }
  void SetColor(const platform::Color& tint) override { inner_.SetColor(tint); }
  void SetEnabled(bool enabled) override { inner_.SetEnabled(enabled); }
  bool enabled() const override { return inner_.enabled(); }
  int TextLines(std::string_view text, float width, const platform::Style& style) const override {
    return inner_.TextLines(text, width, style);
  }
  void MoveFocus(int step) override { inner_.MoveFocus(step); }
  bool PressFocus() override { return inner_.PressFocus(); }
  bool HasFocus() const override { return inner_.HasFocus(); }
  void SetFocusable(bool focusable) override { inner_.SetFocusable(focusable); }

 private:
  platform::Gui& inner_;
  bool committed_ = false;  // the last field's edit ended, and the field was not held still
};

}  // namespace desktop
