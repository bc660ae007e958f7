#include "platform/desktop/local_game_services.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <utility>

namespace desktop {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 1000;
constexpr int kLeaderboardRows = 10;
constexpr int kAchievementsPerPage = 5;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS profiles("
    "  id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, best_score INTEGER);"
    "CREATE TABLE IF NOT EXISTS achievements("
    "  profile_id INTEGER NOT NULL, idx INTEGER NOT NULL, steps INTEGER NOT NULL, unlocked INTEGER NOT NULL,"
    "  PRIMARY KEY(profile_id, idx));"
    "CREATE TABLE IF NOT EXISTS session(slot INTEGER PRIMARY KEY CHECK(slot = 1), profile_id INTEGER);";

// A prepared statement that finalises itself; every value goes in through a bound parameter.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (db == nullptr || sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  explicit operator bool() const { return stmt_ != nullptr; }
  Statement& Bind(int i, std::int64_t v) {
    if (stmt_) sqlite3_bind_int64(stmt_, i, v);
    return *this;
  }
  Statement& Bind(int i, const std::string& v) {
    if (stmt_) sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  bool Row() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
  bool Run() {
    if (!stmt_) return false;
    const int rc = sqlite3_step(stmt_);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
  }
  std::int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
  bool IsNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
  std::string Text(int col) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

std::string Timestamp() {
  char buf[32];
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

//--- the looks of the windows, sized for each pass ---
platform::Style Look(const char* name, platform::Look look, float px = 16,
                     platform::Align align = platform::Align::MiddleCenter) {
  platform::Style s;
  s.name = name;
  s.look = look;
  s.alignment = align;
  s.font_size = std::max(1, static_cast<int>(px));
  return s;
}
platform::Style Title(float unit) { return Look("service_title", platform::Look::None, 1.3f * unit); }
platform::Style Text(float px) { return Look("service_text", platform::Look::None, px); }
platform::Style LeftText(float px) {
  return Look("service_text_left", platform::Look::None, px, platform::Align::MiddleLeft);
}
platform::Style ButtonLook(float unit) { return Look("service_button", platform::Look::Button, 0.8f * unit); }

constexpr platform::Color kGold{1.0f, 0.84f, 0.35f, 1.0f};
constexpr platform::Color kWhite{1, 1, 1, 1};

}  // namespace

//-----------------------------------------------------------------------------
// The file
//-----------------------------------------------------------------------------

LocalGameServices::LocalGameServices(const std::string& dir, platform::ServiceCatalog catalog,
                                     std::string_view user_name)
    : catalog_(std::move(catalog)) {
  Open(dir);
  LoadSession(user_name);
}

LocalGameServices::~LocalGameServices() { sqlite3_close_v2(db_); }

// A file that is not our database is kept aside, never deleted, and a fresh
// one is made; a file that cannot be used for another reason (a second copy
// of the game holding it, a read-only folder) is left alone and the profiles
// live in memory for this run.
void LocalGameServices::Open(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  const fs::path path = fs::path(dir) / "profiles.sqlite3";
  OpenResult result = TryOpen(path.string());
  if (result == OpenResult::Ok) return;
  if (result == OpenResult::Damaged) {
    const std::string kept = path.string() + ".damaged-" + Timestamp();
    fs::rename(path, kept, ec);
    if (!ec && TryOpen(path.string()) == OpenResult::Ok) {
      notice_ = "The profiles file was damaged; it was kept as " + kept + " and a fresh one was started.";
      std::fprintf(stderr, "tarrowin: %s\n", notice_.c_str());
      return;
    }
  }
  sqlite3_open(":memory:", &db_);
  CreateSchema();
  notice_ = "The profiles file " + path.string() + " could not be used; profiles are kept only until the game is closed.";
  std::fprintf(stderr, "tarrowin: %s\n", notice_.c_str());
}

LocalGameServices::OpenResult LocalGameServices::TryOpen(const std::string& path) {
  OpenResult result = OpenResult::Unusable;
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (CreateSchema()) return OpenResult::Ok;
    const int code = sqlite3_errcode(db_) & 0xFF;
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR) result = OpenResult::Damaged;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
  return result;
}

bool LocalGameServices::CreateSchema() {
  if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  // A file of our name but another shape fails here (SQLITE_ERROR) rather than later.
  return Statement(db_, "SELECT id, name, best_score FROM profiles LIMIT 1") &&
         Statement(db_, "SELECT profile_id, idx, steps, unlocked FROM achievements LIMIT 1") &&
         Statement(db_, "SELECT profile_id FROM session LIMIT 1");
}

// The profile signed in last; else, in a folder signed out by an older build,
// the one furthest on (its reported steps most likely match the career's);
// else a new profile under the computer user's name.
void LocalGameServices::LoadSession(std::string_view user_name) {
  Statement session(db_, "SELECT p.id FROM session s JOIN profiles p ON p.id = s.profile_id WHERE s.slot = 1");
  if (session.Row()) {
    profile_id_ = session.Int(0);
    return;
  }
  Statement best(db_, "SELECT name FROM profiles ORDER BY best_score IS NULL, best_score DESC, id ASC LIMIT 1");
  std::string name = best.Row() ? best.Text(0) : CleanName(user_name);
  SignIn(name.empty() ? "Player" : name);
}

std::string LocalGameServices::ComputerUserName() {
  std::string name;
  std::vector<char> buf(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buf.data(), buf.size(), &found) == 0 && found != nullptr) {
    // The full name is the first comma-separated field of the account's comment.
    if (found->pw_gecos != nullptr) {
      const std::string_view gecos = found->pw_gecos;
      name = CleanName(gecos.substr(0, gecos.find(',')));
    }
    if (name.empty() && found->pw_name != nullptr) name = CleanName(found->pw_name);
  }
  return name.empty() ? "Player" : name;
}

bool LocalGameServices::Rename(std::string_view typed) {
  const std::string name = CleanName(typed);
  if (!profile_id_ || name.empty()) return false;
  Statement update(db_, "UPDATE profiles SET name = ?1 WHERE id = ?2");
  return update.Bind(1, name).Bind(2, *profile_id_).Run() && sqlite3_changes(db_) == 1;
}

std::string LocalGameServices::CleanName(std::string_view typed) {
  std::string kept;
  for (char c : typed) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) kept.push_back(c);
  }
  const auto first = kept.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  kept = kept.substr(first, kept.find_last_not_of(' ') - first + 1);
  return platform::Utf8Truncate(kept, kMaxNameChars);
}

// A name already on this computer signs in as that profile; a new one makes it.
void LocalGameServices::SignIn(const std::string& name) {
  Statement(db_, "INSERT OR IGNORE INTO profiles(name) VALUES(?1)").Bind(1, name).Run();
  Statement find(db_, "SELECT id FROM profiles WHERE name = ?1");
  find.Bind(1, name);
  if (!find.Row()) return;
  profile_id_ = find.Int(0);
  Statement(db_, "INSERT OR REPLACE INTO session(slot, profile_id) VALUES(1, ?1)").Bind(1, *profile_id_).Run();
}

//-----------------------------------------------------------------------------
// The service's calls
//-----------------------------------------------------------------------------

void LocalGameServices::DeliverCompletions() {
  // Completions started by these ones wait for the next frame.
  std::deque<std::function<void()>> now;
  now.swap(waiting_);
  for (auto& completion : now) completion();
}

void LocalGameServices::AuthenticateSilently(std::function<void(bool)> done) {
  const bool ok = IsSignedIn();
  Complete([done = std::move(done), ok] { done(ok); });
}

// Nothing to ask: the player is signed in from the start.
void LocalGameServices::Authenticate(std::function<void(bool)> done) { AuthenticateSilently(std::move(done)); }

void LocalGameServices::LoadPlayerScore(const std::string& leaderboard_id, int,
                                        std::function<void(bool, std::optional<std::int64_t>)> done) {
  bool ok = false;
  std::optional<std::int64_t> score;
  if (IsSignedIn() && leaderboard_id == catalog_.leaderboard_id) {
    Statement q(db_, "SELECT best_score FROM profiles WHERE id = ?1");
    q.Bind(1, *profile_id_);
    if (q.Row()) {
      ok = true;
      if (!q.IsNull(0)) score = q.Int(0);
    }
  }
  Complete([done = std::move(done), ok, score] { done(ok, score); });
}

void LocalGameServices::ReportScore(std::int64_t score, const std::string& leaderboard_id,
                                    std::function<void(bool)> done) {
  bool ok = false;
  if (IsSignedIn() && leaderboard_id == catalog_.leaderboard_id) {
    // The board keeps each profile's best.
    ok = Statement(db_,
                   "UPDATE profiles SET best_score = CASE WHEN best_score IS NULL OR best_score < ?1 "
                   "THEN ?1 ELSE best_score END WHERE id = ?2")
             .Bind(1, score)
             .Bind(2, *profile_id_)
             .Run();
  }
  Complete([done = std::move(done), ok] { done(ok); });
}

void LocalGameServices::ShowLeaderboardUI(const std::string&) {
  window_ = Window::Leaderboard;
}

std::optional<int> LocalGameServices::AchievementIndex(const std::string& id) const {
  const auto& table = catalog_.achievements;
  for (std::size_t i = 0; i < table.size(); ++i)
    if (id == table[i].id) return static_cast<int>(i);
  return std::nullopt;
}

bool LocalGameServices::SetAchievement(int index, std::int64_t steps) {
  const int target = catalog_.achievements[static_cast<std::size_t>(index)].steps;
  const std::int64_t old = Achievement(index).steps;
  const std::int64_t kept = std::clamp<std::int64_t>(std::max(old, steps), 0, target);
  return Statement(db_, "INSERT OR REPLACE INTO achievements(profile_id, idx, steps, unlocked) VALUES(?1, ?2, ?3, ?4)")
      .Bind(1, *profile_id_)
      .Bind(2, index)
      .Bind(3, kept)
      .Bind(4, kept >= target ? 1 : 0)
      .Run();
}

void LocalGameServices::ReportProgress(const std::string& achievement_id, double percent,
                                       std::function<void(bool)> done) {
  bool ok = false;
  const std::optional<int> index = AchievementIndex(achievement_id);
  if (IsSignedIn() && index && std::isfinite(percent)) {
    const int target = catalog_.achievements[static_cast<std::size_t>(*index)].steps;
    const double steps = std::ceil(std::clamp(percent, 0.0, 100.0) / 100.0 * target);
    ok = SetAchievement(*index, static_cast<std::int64_t>(steps));
  }
  Complete([done = std::move(done), ok] { done(ok); });
}

void LocalGameServices::IncrementAchievement(const std::string& achievement_id, int steps,
                                             std::function<void(bool)> done) {
  bool ok = false;
  const std::optional<int> index = AchievementIndex(achievement_id);
  // Steps only ever go up: an increment of nothing or less is refused.
  if (IsSignedIn() && index && steps > 0)
    ok = SetAchievement(*index, static_cast<std::int64_t>(Achievement(*index).steps) + steps);
  Complete([done = std::move(done), ok] { done(ok); });
}

void LocalGameServices::ShowAchievementsUI() {
  achievements_page_ = 0;
  window_ = Window::Achievements;
}

void LocalGameServices::CloseWindow() { window_ = Window::None; }

//-----------------------------------------------------------------------------
// What the windows show
//-----------------------------------------------------------------------------

std::vector<LocalGameServices::ScoreRow> LocalGameServices::Leaderboard() const {
  std::vector<ScoreRow> rows;
  Statement q(db_,
              "SELECT id, name, best_score FROM profiles WHERE best_score IS NOT NULL "
              "ORDER BY best_score DESC, name ASC");
  while (q.Row())
    rows.push_back({CleanName(q.Text(1)), q.Int(2), profile_id_ && q.Int(0) == *profile_id_});
  return rows;
}

LocalGameServices::AchievementState LocalGameServices::Achievement(int index) const {
  if (!profile_id_ || index < 0 || index >= static_cast<int>(catalog_.achievements.size())) return {};
  Statement q(db_, "SELECT steps, unlocked FROM achievements WHERE profile_id = ?1 AND idx = ?2");
  q.Bind(1, *profile_id_).Bind(2, index);
  if (!q.Row()) return {};
  const int target = catalog_.achievements[static_cast<std::size_t>(index)].steps;
  return {static_cast<int>(std::clamp<std::int64_t>(q.Int(0), 0, target)), q.Int(1) != 0};
}

std::string LocalGameServices::profile_name() const {
  if (!profile_id_) return {};
  Statement q(db_, "SELECT name FROM profiles WHERE id = ?1");
  q.Bind(1, *profile_id_);
  return q.Row() ? CleanName(q.Text(0)) : std::string();
}

//-----------------------------------------------------------------------------
// The windows, drawn over the game
//-----------------------------------------------------------------------------

void LocalGameServices::Draw(platform::Gui& gui, int sw, int sh) {
  if (window_ == Window::None) return;
  const auto w = static_cast<float>(sw);
  const auto h = static_cast<float>(sh);
  const bool portrait = sh > sw;
  const platform::Rect r = portrait ? platform::Rect{0.04f * w, 0.12f * h, 0.92f * w, 0.76f * h}
                                    : platform::Rect{0.18f * w, 0.08f * h, 0.64f * w, 0.84f * h};
  // One unit of text size, so that the windows read alike at every window size.
  const float unit = std::min(r.w, r.h) / 14.0f;

  gui.SetColor(kWhite);
  gui.SetEnabled(true);
  gui.Box({0, 0, w, h}, Look("service_shade", platform::Look::Shade));
  gui.Box(r, Look("service_window", platform::Look::Window));
  switch (window_) {
    case Window::Leaderboard: DrawLeaderboard(gui, r, unit); break;
    case Window::Achievements: DrawAchievements(gui, r, unit); break;
    case Window::None: break;
  }
  gui.SetColor(kWhite);
  gui.SetEnabled(true);
}

void LocalGameServices::DrawLeaderboard(platform::Gui& gui, const platform::Rect& r, float unit) {
  gui.Label({r.x, r.y + 0.04f * r.h, r.w, 0.1f * r.h}, "Leaderboard", Title(unit));
  gui.Label({r.x, r.y + 0.13f * r.h, r.w, 0.06f * r.h}, "Best career points on this computer", Text(0.65f * unit));

  const std::vector<ScoreRow> rows = Leaderboard();
  const float top = r.y + 0.21f * r.h;
  const float row_h = 0.056f * r.h;
  if (rows.empty()) gui.Label({r.x, top, r.w, 2 * row_h}, "No scores yet.", Text(0.75f * unit));
  const platform::Style row_style = LeftText(0.75f * unit);
  for (int i = 0; i < static_cast<int>(rows.size()) && i < kLeaderboardRows; ++i) {
    const ScoreRow& row = rows[static_cast<std::size_t>(i)];
    const float y = top + static_cast<float>(i) * row_h;
    gui.SetColor(row.mine ? kGold : kWhite);
    gui.Label({r.x + 0.08f * r.w, y, 0.1f * r.w, row_h}, std::to_string(i + 1) + ".", row_style);
    // A long name is cut at the edge of its column rather than running into the score.
    gui.BeginGroup({r.x + 0.18f * r.w, y, 0.5f * r.w, row_h});
    gui.Label({0, 0, 0.5f * r.w, row_h}, row.name, row_style);
    gui.EndGroup();
    gui.Label({r.x + 0.7f * r.w, y, 0.24f * r.w, row_h}, std::to_string(row.score), row_style);
  }
  gui.SetColor(kWhite);

  const platform::Rect close{r.x + 0.315f * r.w, r.y + 0.82f * r.h, 0.37f * r.w, 0.12f * r.h};
  if (gui.Button(close, "Close", ButtonLook(unit))) window_ = Window::None;
}

void LocalGameServices::DrawAchievements(platform::Gui& gui, const platform::Rect& r, float unit) {
  const auto& table = catalog_.achievements;
  const int pages = std::max(1, static_cast<int>((table.size() + kAchievementsPerPage - 1) / kAchievementsPerPage));
  achievements_page_ = std::clamp(achievements_page_, 0, pages - 1);

  gui.Label({r.x, r.y + 0.03f * r.h, r.w, 0.1f * r.h}, "Achievements", Title(unit));
  const float top = r.y + 0.14f * r.h;
  const float row_h = 0.13f * r.h;
  const platform::Style name_style = LeftText(0.8f * unit);
  const platform::Style about_style =
      Look("service_small", platform::Look::None, 0.6f * unit, platform::Align::UpperLeft);
  for (int k = 0; k < kAchievementsPerPage; ++k) {
    const int i = achievements_page_ * kAchievementsPerPage + k;
    if (i >= static_cast<int>(table.size())) break;
    const platform::ServiceAchievement& info = table[static_cast<std::size_t>(i)];
    const AchievementState state = Achievement(i);
    const std::string progress = state.unlocked ? "Unlocked"
                                 : info.steps == 1 ? "Locked"
                                                   : std::to_string(state.steps) + " / " + std::to_string(info.steps);
    const float y = top + static_cast<float>(k) * row_h;
    gui.SetColor(state.unlocked ? kGold : kWhite);
    gui.Label({r.x + 0.05f * r.w, y, 0.62f * r.w, 0.45f * row_h}, info.name, name_style);
    gui.Label({r.x + 0.7f * r.w, y, 0.27f * r.w, 0.45f * row_h}, progress, name_style);
    gui.Label({r.x + 0.05f * r.w, y + 0.45f * row_h, 0.92f * r.w, 0.55f * row_h}, info.description, about_style);
  }
  gui.SetColor(kWhite);

  const float by = r.y + 0.82f * r.h;
  const float bh = 0.12f * r.h;
  gui.SetEnabled(achievements_page_ > 0);
  if (gui.Button({r.x + 0.05f * r.w, by, 0.16f * r.w, bh}, "<", ButtonLook(unit))) --achievements_page_;
  gui.SetEnabled(true);
  gui.Label({r.x + 0.21f * r.w, by, 0.2f * r.w, bh},
            std::to_string(achievements_page_ + 1) + " / " + std::to_string(pages), Text(0.7f * unit));
  gui.SetEnabled(achievements_page_ < pages - 1);
  if (gui.Button({r.x + 0.41f * r.w, by, 0.16f * r.w, bh}, ">", ButtonLook(unit))) ++achievements_page_;
  gui.SetEnabled(true);
  if (gui.Button({r.x + 0.62f * r.w, by, 0.33f * r.w, bh}, "Close", ButtonLook(unit))) window_ = Window::None;
}

//-----------------------------------------------------------------------------
// Holding the game's controls still under a window
//-----------------------------------------------------------------------------

bool ServiceWindowGate::Button(const platform::Rect& r, std::string_view caption, const platform::Style& style) {
  if (!blocked) return inner_.Button(r, caption, style);
  const bool was = inner_.enabled();
  inner_.SetEnabled(false);
  inner_.Button(r, caption, style);
  inner_.SetEnabled(was);
  return false;
}

bool ServiceWindowGate::HoldButton(const platform::Rect& r, std::string_view caption, const platform::Style& style) {
  if (!blocked) return inner_.HoldButton(r, caption, style);
  const bool was = inner_.enabled();
  inner_.SetEnabled(false);
  inner_.HoldButton(r, caption, style);
  inner_.SetEnabled(was);
  return false;
}

std::string ServiceWindowGate::TextField(const platform::Rect& r, const std::string& text, int max_chars,
                                         const platform::Style& style) {
  committed_ = false;
  if (!blocked) {
    std::string typed = inner_.TextField(r, text, max_chars, style);
    committed_ = inner_.TextFieldCommitted();
    return typed;
  }
  const bool was = inner_.enabled();
  inner_.SetEnabled(false);
  inner_.TextField(r, text, max_chars, style);
  inner_.SetEnabled(was);
  return text;
}

}  // namespace desktop
