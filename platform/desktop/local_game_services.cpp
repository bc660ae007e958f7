/*
 * Keeps profiles, best scores, achievement steps and finished games in an SQLite database, and
 * draws the two windows that show them. The constructor opens the database and signs a profile in;
 * the calls that follow read and write under that profile's id. The service's calls do their work
 * at once and pass the outcome to Complete, and DeliverCompletions runs the callbacks that wait.
 * The Show calls set window_, which Draw reads to choose what to draw. ServiceWindowGate wraps
 * another Gui and, while blocked, still draws its controls but lets none of them act.
 */
#include "platform/desktop/local_game_services.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <utility>

#include "platform/text.h"

namespace desktop {
namespace {

using platform::Fill;
using platform::Tr;
using platform::TrC;
using platform::TrMarkC;
using platform::TrN;

namespace fs = std::filesystem;

// How long SQLite keeps retrying a locked file before it reports SQLITE_BUSY. The calling thread
// waits that long, so a large value would freeze the game.
constexpr int kBusyTimeoutMs = 1000;
constexpr int kAchievementsPerPage = 5;

// Run at every opening, hence IF NOT EXISTS throughout. Other code leans on the constraints: the
// unique name makes SignIn find an existing profile and Rename refuse a taken one, the
// (profile_id, idx) keys make OR REPLACE and OR IGNORE work per achievement, and CHECK(slot = 1)
// holds the session to one row.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS profiles("
    "  id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, best_score INTEGER);"
    "CREATE TABLE IF NOT EXISTS achievements("
    "  profile_id INTEGER NOT NULL, idx INTEGER NOT NULL, steps INTEGER NOT NULL, unlocked INTEGER NOT NULL,"
    "  PRIMARY KEY(profile_id, idx));"
    "CREATE TABLE IF NOT EXISTS session(slot INTEGER PRIMARY KEY CHECK(slot = 1), profile_id INTEGER);"
    // Added later; a file from an earlier build gains them empty.
    "CREATE TABLE IF NOT EXISTS games("
    "  profile_id INTEGER NOT NULL, finished_at INTEGER NOT NULL,"
    "  total1 INTEGER NOT NULL, total2 INTEGER NOT NULL, total3 INTEGER NOT NULL, total4 INTEGER NOT NULL,"
    "  place INTEGER NOT NULL, points_earned INTEGER NOT NULL, career_points INTEGER NOT NULL,"
    "  score_to_finish INTEGER NOT NULL, minimum_total INTEGER NOT NULL, penalty INTEGER NOT NULL,"
    "  trump INTEGER NOT NULL, over_trump INTEGER NOT NULL, expert INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS unlocks("
    "  profile_id INTEGER NOT NULL, idx INTEGER NOT NULL, unlocked_at INTEGER NOT NULL,"
    "  PRIMARY KEY(profile_id, idx));";

// The one order of a game's columns, shared by reading and writing. GameFrom reads them by
// position from 0, and RecordGame binds them from ?2 on, after the profile's id: career_points is
// column 7 when read and ?9 when written. A column added or moved here must be changed in both.
constexpr const char* kGameColumns =
    "finished_at, total1, total2, total3, total4, place, points_earned, career_points,"
    " score_to_finish, minimum_total, penalty, trump, over_trump, expert";

// A prepared statement that finalises itself; every value goes in through a bound parameter.
class Statement {
 public:
  // A failed preparation leaves stmt_ null. Bind then does nothing and Row and Run return false,
  // so callers can chain calls and test only the end.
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
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary string may be bound.
    if (stmt_) sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // False at the end of the rows and on an error alike; the two are not told apart.
  bool Row() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
  // For statements run for their effect; a statement that yields a row counts as a success too.
  bool Run() {
    if (!stmt_) return false;
    const int rc = sqlite3_step(stmt_);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
  }
  // Int, IsNull and Text read the current row, so they may be called only after Row has returned
  // true.
  std::int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
  bool IsNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
  std::string Text(int col) const {
    // The text is fetched before its length: sqlite3_column_bytes then counts the bytes of that
    // same UTF-8 form. NULL becomes an empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// A moment as the windows show it, in the computer's time zone: 2026-12-25 14:03.
std::string LocalDateTime(std::int64_t seconds, bool with_time = true) {
  const auto t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  // A moment the C library cannot convert gives an empty string, not a made-up date.
  if (localtime_r(&t, &tm) == nullptr) return {};
  char buf[32];
  std::strftime(buf, sizeof buf, with_time ? "%Y-%m-%d %H:%M" : "%Y-%m-%d", &tm);
  return buf;
}

// First, second and third have texts of their own, each translated whole; other places fill the
// number into a pattern, so 4 gives "4th" in English.
std::string PlaceText(int place) {
  switch (place) {
    case 1: return TrC("place in a game", "1st");
    case 2: return TrC("place in a game", "2nd");
    case 3: return TrC("place in a game", "3rd");
    default: return Fill(TrC("place in a game", "{1}th"), place);
  }
}

// The totals of the three other seats, in seat order.
std::string OthersText(const std::array<int, 4>& totals) {
  std::string text;
  // Starts at seat 1, since seat 0 is the one shown under "You": totals of 120, 90, 80 and 70 give
  // "90  80  70".
  for (std::size_t seat = 1; seat < totals.size(); ++seat) text += (seat > 1 ? "  " : "") + std::to_string(totals[seat]);
  return text;
}

// The options of a game in a few words: the score played to, then what was
// not the usual game.
std::string OptionsText(const platform::GameOptions& o) {
  std::string text = Fill(Tr("To {1}"), o.score_to_finish);
  const char* separator = Tr(", ");  // between the items of a list
  // Expert is named when it is on, the other three when they are off. A game to 500 without trumps
  // reads "To 500, no trumps" in English. The std::string around each item is needed, because two
  // C strings cannot be added.
  if (o.expert) text += separator + std::string(TrC("game options", "Expert"));
  if (!o.penalty) text += separator + std::string(Tr("no penalty"));
  if (!o.trump) text += separator + std::string(Tr("no trumps"));
  if (!o.over_trump) text += separator + std::string(Tr("no over-trumping"));
  return text;
}

platform::FinishedGame GameFrom(const Statement& q) {
  platform::FinishedGame g;
  g.finished_at = q.Int(0);
  for (int i = 0; i < 4; ++i) g.totals[static_cast<std::size_t>(i)] = static_cast<int>(q.Int(1 + i));
  g.place = static_cast<int>(q.Int(5));
  g.points_earned = static_cast<int>(q.Int(6));
  g.career_points = q.Int(7);
  // Filled by position, so these six values must stay in the order in which GameOptions declares
  // its members.
  g.options = {static_cast<int>(q.Int(8)), static_cast<int>(q.Int(9)), q.Int(10) != 0, q.Int(11) != 0,
               q.Int(12) != 0, q.Int(13) != 0};
  return g;
}

// Local time with digits and a hyphen only, which suits the file name Open builds from it.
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
  // Cut to whole pixels but kept at 1 or more, so a tiny window does not ask for a font of size 0.
  s.font_size = std::max(1, static_cast<int>(px));
  return s;
}
platform::Style Title(float unit) { return Look("service_title", platform::Look::None, 1.1f * unit); }
platform::Style Text(float px) { return Look("service_text", platform::Look::None, px); }
platform::Style LeftText(float px) {
  return Look("service_text_left", platform::Look::None, px, platform::Align::MiddleLeft);
}
platform::Style ButtonLook(float unit) { return Look("service_button", platform::Look::Button, 0.8f * unit); }

// A window's title, under the emblem that hangs from the middle of the
// frame's head (its ring reaches about 0.08 of the window's shorter side into
// the window). Returns where the title ends: at most 0.17 of the height down.
float DrawTitle(platform::Gui& gui, const platform::Rect& r, float unit, const char* text) {
  const platform::Rect title{r.x, r.y + 0.085f * std::min(r.w, r.h), r.w, 1.15f * unit};
  gui.Label(title, text, Title(unit));
  return title.y + title.h;
}

constexpr platform::Color kGold{1.0f, 0.84f, 0.35f, 1.0f};
constexpr platform::Color kWhite{1, 1, 1, 1};
constexpr platform::Color kDim{0.8f, 0.8f, 0.8f, 1.0f};
constexpr platform::Color kAxis{1, 1, 1, 0.6f};

}  // namespace

//-----------------------------------------------------------------------------
// The file
//-----------------------------------------------------------------------------

LocalGameServices::LocalGameServices(const std::string& dir, platform::ServiceCatalog catalog,
                                     std::string_view user_name, Clock clock)
    : catalog_(std::move(catalog)), clock_(clock ? std::move(clock) : Clock(Now)) {
  // Open comes first, because LoadSession already queries db_. An empty clock has been replaced by
  // Now above, so clock_ can be called without a check.
  Open(dir);
  LoadSession(user_name);
}

// Closing a null handle is a harmless no-op in SQLite.
LocalGameServices::~LocalGameServices() { sqlite3_close_v2(db_); }

// A file that is not our database is kept aside, never deleted, and a fresh
// one is made; a file that cannot be used for another reason (a second copy
// of the game holding it, a read-only folder) is left alone and the profiles
// live in memory for this run.
void LocalGameServices::Open(const std::string& dir) {
  std::error_code ec;
  // An error here is not looked at: if the folder cannot be made, TryOpen fails too and the
  // profiles go to memory.
  fs::create_directories(dir, ec);
  const fs::path path = fs::path(dir) / "profiles.sqlite3";
  OpenResult result = TryOpen(path.string());
  if (result == OpenResult::Ok) return;
  if (result == OpenResult::Damaged) {
    const std::string kept = path.string() + ".damaged-" + Timestamp();
    fs::rename(path, kept, ec);
    // With the damaged file moved away the path is free, so this second try creates a new file. If
    // the move failed, the old file stays where it is and the code goes on to the database in
    // memory.
    if (!ec && TryOpen(path.string()) == OpenResult::Ok) {
      notice_ = Fill(Tr("The profiles file was damaged; it was kept as {1} and a fresh one was started."), kept);
      std::fprintf(stderr, "tarrowin: %s\n", notice_.c_str());
      return;
    }
  }
  // Same tables as in the file, so every later query works unchanged; only the contents are lost
  // when the database is closed.
  sqlite3_open(":memory:", &db_);
  CreateSchema();
  notice_ = Fill(Tr("The profiles file {1} could not be used; profiles are kept only until the game is closed."),
                 path.string());
  std::fprintf(stderr, "tarrowin: %s\n", notice_.c_str());
}

// Leaves db_ open only on Ok; otherwise db_ is null again, and Open may try once more or turn to
// memory.
LocalGameServices::OpenResult LocalGameServices::TryOpen(const std::string& path) {
  OpenResult result = OpenResult::Unusable;
  // SQLite reads the file only when it first needs it, so opening can succeed on something that is
  // no database. CreateSchema is the first real access and brings that out.
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (CreateSchema()) return OpenResult::Ok;
    // The low byte is the primary code; SQLite puts the detail of extended codes in the higher
    // bits. A locked file (SQLITE_BUSY) is not in the list below, so it stays Unusable and is not
    // renamed.
    const int code = sqlite3_errcode(db_) & 0xFF;
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR) result = OpenResult::Damaged;
  }
  // SQLite usually hands out a handle even when opening fails, so it is closed on both ways of
  // failing.
  sqlite3_close_v2(db_);
  db_ = nullptr;
  return result;
}

bool LocalGameServices::CreateSchema() {
  if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  // A file of our name but another shape fails here (SQLITE_ERROR) rather than later.
  return Statement(db_, "SELECT id, name, best_score FROM profiles LIMIT 1") &&
         Statement(db_, "SELECT profile_id, idx, steps, unlocked FROM achievements LIMIT 1") &&
         Statement(db_, "SELECT profile_id FROM session LIMIT 1") &&
         Statement(db_, (std::string("SELECT profile_id, ") + kGameColumns + " FROM games LIMIT 1").c_str()) &&
         Statement(db_, "SELECT profile_id, idx, unlocked_at FROM unlocks LIMIT 1");
}

// The profile signed in last; else, in a folder signed out by an older build,
// the one furthest on (its reported steps most likely match the career's);
// else a new profile under the computer user's name.
void LocalGameServices::LoadSession(std::string_view user_name) {
  // The join drops a session whose profile no longer exists, which is then treated like no session
  // at all.
  Statement session(db_, "SELECT p.id FROM session s JOIN profiles p ON p.id = s.profile_id WHERE s.slot = 1");
  if (session.Row()) {
    profile_id_ = session.Int(0);
    return;
  }
  // "best_score IS NULL" is 0 for a profile with a score and 1 for one without, so those without
  // come last; equal scores go to the oldest id.
  Statement best(db_, "SELECT name FROM profiles ORDER BY best_score IS NULL, best_score DESC, id ASC LIMIT 1");
  std::string name = best.Row() ? best.Text(0) : CleanName(user_name);
  // SignIn also writes the session row, so the next start finds the profile through the query
  // above.
  SignIn(name.empty() ? "Player" : name);
}

std::string LocalGameServices::ComputerUserName() {
  std::string name;
  std::vector<char> buf(16384);
  passwd entry{};
  passwd* found = nullptr;
  // The strings in the account's entry lie in `buf`, so they are copied into `name` while it still
  // exists.
  if (getpwuid_r(getuid(), &entry, buf.data(), buf.size(), &found) == 0 && found != nullptr) {
    // The full name is the first comma-separated field of the account's comment.
    if (found->pw_gecos != nullptr) {
      const std::string_view gecos = found->pw_gecos;
      // "Player One,Room 3" gives "Player One"; without a comma the whole field is taken.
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
  // The unique constraint makes Run fail when another profile has the name. The count of changes
  // catches the other case, an update that ran but found no profile with this id.
  return update.Bind(1, name).Bind(2, *profile_id_).Run() && sqlite3_changes(db_) == 1;
}

std::string LocalGameServices::CleanName(std::string_view typed) {
  std::string kept;
  for (char c : typed) {
    const auto byte = static_cast<unsigned char>(c);
    // Drops the ASCII control bytes. Bytes from 0x80 up are kept, since they make up the UTF-8
    // letters outside ASCII. A tab is removed, not turned into a space.
    if (byte >= 0x20 && byte != 0x7F) kept.push_back(c);
  }
  const auto first = kept.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  // Trims spaces at both ends: for "  Bo  " the first kept byte is at 2 and the last at 3, so the
  // length is 3 - 2 + 1 = 2.
  kept = kept.substr(first, kept.find_last_not_of(' ') - first + 1);
  return platform::Utf8Truncate(kept, kMaxNameChars);
}

// A name already on this computer signs in as that profile; a new one makes it.
void LocalGameServices::SignIn(const std::string& name) {
  // With a known name the unique constraint turns this into nothing, and the old row keeps its id,
  // score and games.
  Statement(db_, "INSERT OR IGNORE INTO profiles(name) VALUES(?1)").Bind(1, name).Run();
  Statement find(db_, "SELECT id FROM profiles WHERE name = ?1");
  find.Bind(1, name);
  // Without a row the profile signed in before, if any, stays signed in.
  if (!find.Row()) return;
  profile_id_ = find.Int(0);
  // Slot 1 is replaced each time, so the table holds just the profile signed in last.
  Statement(db_, "INSERT OR REPLACE INTO session(slot, profile_id) VALUES(1, ?1)").Bind(1, *profile_id_).Run();
}

//-----------------------------------------------------------------------------
// The service's calls
//-----------------------------------------------------------------------------

void LocalGameServices::DeliverCompletions() {
  // Completions started by these ones wait for the next frame.
  std::deque<std::function<void()>> now;
  // The loop runs over a local queue, so a completion that adds to waiting_ does not disturb the
  // iteration.
  now.swap(waiting_);
  for (auto& completion : now) completion();
}

void LocalGameServices::AuthenticateSilently(std::function<void(bool)> done) {
  // Settled now and captured by value: the callback reports the state at the time of the call, not
  // at delivery.
  const bool ok = IsSignedIn();
  Complete([done = std::move(done), ok] { done(ok); });
}

// Nothing to ask: the player is signed in from the start.
void LocalGameServices::Authenticate(std::function<void(bool)> done) { AuthenticateSilently(std::move(done)); }

void LocalGameServices::LoadPlayerScore(const std::string& leaderboard_id, int,
                                        std::function<void(bool, std::optional<std::int64_t>)> done) {
  // Three outcomes: false for another board or a missing profile, true without a score when none
  // was reported yet, and true with the score.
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
  // True means that the update ran, not that the best score rose: reporting 120 after 150 keeps
  // 150 and still answers true.
  Complete([done = std::move(done), ok] { done(ok); });
}

void LocalGameServices::ShowLeaderboardUI(const std::string&) {
  // Copies taken once at opening, so drawing each frame does not read the games again. A game
  // recorded while the window is open shows after the next opening.
  shown_games_ = Games();
  shown_best_ = BestGames(kBestGamesShown);
  window_ = Window::Leaderboard;
}

// The position in the catalogue is also the idx stored in the database. Reordering the catalogue
// or inserting in its middle would give saved steps and unlock dates to other achievements; new
// ones belong at the end.
std::optional<int> LocalGameServices::AchievementIndex(const std::string& id) const {
  const auto& table = catalog_.achievements;
  for (std::size_t i = 0; i < table.size(); ++i)
    if (id == table[i].id) return static_cast<int>(i);
  return std::nullopt;
}

// Both reports of progress end here. The caller must have checked that a profile is signed in and
// that the index is in range.
bool LocalGameServices::SetAchievement(int index, std::int64_t steps) {
  const int target = catalog_.achievements[static_cast<std::size_t>(index)].steps;
  const std::int64_t old = Achievement(index).steps;
  // Steps neither fall nor pass the target. With a target of 10 and 4 steps stored, a report of 2
  // keeps 4, and one of 12 is cut to 10, which also sets the unlocked flag below.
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
  // NaN and infinities are refused before the arithmetic: a NaN passes through clamp, and
  // converting it to an integer is undefined.
  if (IsSignedIn() && index && std::isfinite(percent)) {
    const int target = catalog_.achievements[static_cast<std::size_t>(*index)].steps;
    // Rounded up, so a little progress already shows: 25 percent of 10 steps is 2.5 and counts as
    // 3. The result is a total, not an addition, so repeating a report changes nothing.
    const double steps = std::ceil(std::clamp(percent, 0.0, 100.0) / 100.0 * target);
    ok = SetAchievement(*index, static_cast<std::int64_t>(steps));
  }
  Complete([done = std::move(done), ok] { done(ok); });
}

// Adds to the stored steps, unlike ReportProgress. The sum is taken in 64 bits so that a huge
// increment cannot overflow before SetAchievement cuts it: 8 of 10 plus 5 is 13, stored as 10.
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
  // Each opening starts at the first page, wherever the window was left.
  achievements_page_ = 0;
  window_ = Window::Achievements;
}

void LocalGameServices::CloseWindow() { window_ = Window::None; }

void LocalGameServices::WindowKeys(platform::Gui& gui, const platform::KeySet& down, const platform::KeySet& held) {
  using platform::Key;
  // `down` triggers the move and `held` supplies the modifier, so Shift may have been pressed well
  // before Tab.
  if (down.Has(Key::Tab)) gui.MoveFocus(held.Has(Key::Shift) ? -1 : 1);
  if (down.Has(Key::Left) || down.Has(Key::Up)) gui.MoveFocus(-1);
  if (down.Has(Key::Right) || down.Has(Key::Down)) gui.MoveFocus(1);
  if (!down.Has(Key::Enter) && !down.Has(Key::Space)) return;
  // Without a focused control, Enter or Space closes the leaderboard, whose only button is
  // "Close". The achievements have three buttons, so there the keys do nothing until one has the
  // focus.
  if (gui.HasFocus())
    gui.PressFocus();
  else if (window_ == Window::Leaderboard)
    CloseWindow();
}

//-----------------------------------------------------------------------------
// The player's record
//-----------------------------------------------------------------------------

void LocalGameServices::RecordGame(const platform::FinishedGame& game) {
  if (!IsSignedIn()) return;
  const platform::GameOptions& o = game.options;
  Statement insert(db_, (std::string("INSERT INTO games(profile_id, ") + kGameColumns +
                         ") VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)")
                            .c_str());
  // The moment comes from clock_; the finished_at of the game passed in is not used.
  insert.Bind(1, *profile_id_).Bind(2, clock_());
  // The four totals take ?3 to ?6, which is why the next value is bound to ?7.
  for (int i = 0; i < 4; ++i) insert.Bind(3 + i, game.totals[static_cast<std::size_t>(i)]);
  insert.Bind(7, game.place).Bind(8, game.points_earned).Bind(9, game.career_points);
  insert.Bind(10, o.score_to_finish).Bind(11, o.minimum_total).Bind(12, o.penalty ? 1 : 0);
  insert.Bind(13, o.trump ? 1 : 0).Bind(14, o.over_trump ? 1 : 0).Bind(15, o.expert ? 1 : 0).Run();
}

std::vector<platform::FinishedGame> LocalGameServices::Games() const {
  std::vector<platform::FinishedGame> games;
  if (!profile_id_) return games;
  // Rows come in the order they were inserted, not by date, so the career chart keeps its sequence
  // even if the computer's clock was set back between games.
  Statement q(db_, (std::string("SELECT ") + kGameColumns + " FROM games WHERE profile_id = ?1 ORDER BY rowid")
                       .c_str());
  q.Bind(1, *profile_id_);
  while (q.Row()) games.push_back(GameFrom(q));
  return games;
}

std::vector<platform::FinishedGame> LocalGameServices::BestGames(int most) const {
  std::vector<platform::FinishedGame> games = Games();
  // Stable, so games that BetterGame ranks equal stay in the order they were played.
  std::stable_sort(games.begin(), games.end(), platform::BetterGame);
  // A negative `most` is treated as 0; without the max it would turn into an enormous size.
  if (static_cast<int>(games.size()) > most) games.resize(static_cast<std::size_t>(std::max(most, 0)));
  return games;
}

void LocalGameServices::ClearGames() {
  // Removes this profile's games only; its best score, achievements and unlock dates stay.
  if (profile_id_) Statement(db_, "DELETE FROM games WHERE profile_id = ?1").Bind(1, *profile_id_).Run();
  // The copies go as well, so a leaderboard that is open turns empty at once.
  shown_games_.clear();
  shown_best_.clear();
}

void LocalGameServices::NoteUnlocked(const std::string& achievement_id) {
  const std::optional<int> index = AchievementIndex(achievement_id);
  if (!profile_id_ || !index) return;
  // OR IGNORE keeps the first moment when an achievement is noted again. This writes only the
  // date; whether it counts as unlocked is kept in the achievements table by SetAchievement.
  Statement(db_, "INSERT OR IGNORE INTO unlocks(profile_id, idx, unlocked_at) VALUES(?1, ?2, ?3)")
      .Bind(1, *profile_id_)
      .Bind(2, *index)
      .Bind(3, clock_())
      .Run();
}

std::optional<std::int64_t> LocalGameServices::UnlockedAt(const std::string& achievement_id) const {
  const std::optional<int> index = AchievementIndex(achievement_id);
  // An unknown id gives no date, just like an achievement without a noted moment.
  return index ? UnlockedAt(*index) : std::nullopt;
}

std::optional<std::int64_t> LocalGameServices::UnlockedAt(int index) const {
  if (!profile_id_) return std::nullopt;
  Statement q(db_, "SELECT unlocked_at FROM unlocks WHERE profile_id = ?1 AND idx = ?2");
  q.Bind(1, *profile_id_).Bind(2, index);
  if (!q.Row()) return std::nullopt;
  return q.Int(0);
}

//-----------------------------------------------------------------------------
// What the windows show
//-----------------------------------------------------------------------------

std::optional<std::int64_t> LocalGameServices::Score() const {
  if (!profile_id_) return std::nullopt;
  Statement q(db_, "SELECT best_score FROM profiles WHERE id = ?1");
  q.Bind(1, *profile_id_);
  // A missing profile and a profile without a score both give nothing here; LoadPlayerScore is the
  // one that tells them apart.
  if (!q.Row() || q.IsNull(0)) return std::nullopt;
  return q.Int(0);
}

LocalGameServices::AchievementState LocalGameServices::Achievement(int index) const {
  // A bad index, no profile or no stored row all give a default state, so callers can ask about
  // any achievement without checking first.
  if (!profile_id_ || index < 0 || index >= static_cast<int>(catalog_.achievements.size())) return {};
  Statement q(db_, "SELECT steps, unlocked FROM achievements WHERE profile_id = ?1 AND idx = ?2");
  q.Bind(1, *profile_id_).Bind(2, index);
  if (!q.Row()) return {};
  const int target = catalog_.achievements[static_cast<std::size_t>(index)].steps;
  // Stored steps are cut to the catalogue's present target, so a lowered target cannot show 12 of
  // 10. The unlocked flag is taken as stored and not worked out again from the steps.
  return {static_cast<int>(std::clamp<std::int64_t>(q.Int(0), 0, target)), q.Int(1) != 0};
}

std::string LocalGameServices::profile_name() const {
  if (!profile_id_) return {};
  Statement q(db_, "SELECT name FROM profiles WHERE id = ?1");
  q.Bind(1, *profile_id_);
  // Cleaned on reading too, so control bytes that are in the stored name do not reach the window.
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
  // Both shapes are centred across the width. A screen of 1280 × 640 gives a window of about 973 ×
  // 576 and, by the shorter side, a unit of 576 / 14, about 41; 480 × 960 gives about 442 × 845
  // and a unit near 32.
  const platform::Rect r = portrait ? platform::Rect{0.04f * w, 0.06f * h, 0.92f * w, 0.88f * h}
                                    : platform::Rect{0.12f * w, 0.05f * h, 0.76f * w, 0.9f * h};
  // One unit of text size, so that the windows read alike at every window size.
  const float unit = std::min(r.w, r.h) / 14.0f;

  // Sets a known state, since the game's own drawing may have left another colour or disabled
  // controls.
  gui.SetColor(kWhite);
  gui.SetEnabled(true);
  // The shade covers the whole screen and has to come before the window, or it would dim that as
  // well.
  gui.Box({0, 0, w, h}, Look("service_shade", platform::Look::Shade));
  gui.Box(r, Look("service_window", platform::Look::Window));
  switch (window_) {
    case Window::Leaderboard: DrawLeaderboard(gui, r, unit, portrait); break;
    case Window::Achievements: DrawAchievements(gui, r, unit); break;
    case Window::None: break;
  }
  // Leaves white and enabled behind, whatever the window set; what the caller had before is not
  // restored.
  gui.SetColor(kWhite);
  gui.SetEnabled(true);
}

// The score reported last, the career over the games, and the best games.
void LocalGameServices::DrawLeaderboard(platform::Gui& gui, const platform::Rect& r, float unit, bool portrait) {
  // Heights as shares of the window: the portrait window, taller, gives the
  // games their two lines each.
  struct Rows {
    float name, score, chart, chart_h, table, table_h;
  };
  // Offsets of the name, score, chart and table from the window's top, with the heights of the
  // last two, all as shares of its height.
  const Rows rows = portrait ? Rows{0.105f, 0.14f, 0.245f, 0.11f, 0.43f, 0.44f}
                             : Rows{0.17f, 0.21f, 0.31f, 0.13f, 0.545f, 0.325f};
  // The name moves down if the title would reach into it. In portrait its share is 0.105 of the
  // height, while the title ends at about 0.167 of the shorter side, so the title decides when the
  // window is nearly square. In landscape the share of 0.17 is always enough.
  const float name_y = std::max(r.y + rows.name * r.h, DrawTitle(gui, r, unit, Tr("Leaderboard")));
  gui.SetColor(kDim);
  gui.Label({r.x, name_y, r.w, 0.04f * r.h}, profile_name(), Text(0.6f * unit));
  // The top line is the score the game reported, its career points.
  const std::optional<std::int64_t> score = Score();
  gui.SetColor(kGold);
  // Placed relative to name_y, so the score moves down together with the name.
  gui.Label({r.x, name_y + (rows.score - rows.name) * r.h, r.w, 0.06f * r.h},
            score ? Fill(Tr("Career points: {1}"), *score) : std::string(Tr("No score yet")), Text(0.75f * unit));
  gui.SetColor(kWhite);

  // The chart starts at 0.17 of the width and its labels take 0.13 to the left of that, which
  // leaves a margin of 0.04, the same as the table's.
  DrawCareerChart(gui, {r.x + 0.17f * r.w, r.y + rows.chart * r.h, 0.77f * r.w, rows.chart_h * r.h}, 0.13f * r.w,
                  unit);
  DrawBestGames(gui, {r.x + 0.04f * r.w, r.y + rows.table * r.h, 0.92f * r.w, rows.table_h * r.h}, unit, portrait);

  const platform::Rect close{r.x + 0.315f * r.w, r.y + 0.885f * r.h, 0.37f * r.w, 0.085f * r.h};
  if (gui.Button(close, Tr("Close"), ButtonLook(unit))) window_ = Window::None;
}

// The career points after each game, oldest on the left; the two ends of the
// range written beside the axis (in `label_w` to its left) and the first and
// last dates below it.
void LocalGameServices::DrawCareerChart(platform::Gui& gui, const platform::Rect& c, float label_w, float unit) {
  const platform::Style small = Text(0.5f * unit);
  const platform::Style small_right = Look("service_small_right", platform::Look::None, 0.5f * unit,
                                           platform::Align::MiddleLeft);
  // Drawn above the rectangle passed in, as the dates are drawn below it, so the caller has to
  // leave room on both sides.
  gui.Label({c.x, c.y - 0.45f * unit, c.w, 0.45f * unit}, Tr("Career points over your games"), small);
  const float axis = std::max(1.0f, unit / 20.0f);
  gui.Line(c.x, c.y, c.x, c.y + c.h, kAxis, axis);
  gui.Line(c.x, c.y + c.h, c.x + c.w, c.y + c.h, kAxis, axis);
  const std::vector<platform::FinishedGame>& games = shown_games_;
  if (games.empty()) {
    gui.Label(c, Tr("No games finished yet"), small);
    return;
  }
  std::int64_t low = games.front().career_points, high = low;
  for (const platform::FinishedGame& g : games) {
    low = std::min(low, g.career_points);
    high = std::max(high, g.career_points);
  }
  // y_of divides by high - low. When all values are equal, a range of one point avoids dividing by
  // zero and puts the line on the bottom axis.
  if (high == low) high = low + 1;
  const auto n = static_cast<float>(games.size());
  // The first game lies on the left edge and the last on the right: of 5 games, index 1 is a
  // quarter of the way. A single game goes in the middle, since n - 1 would be 0.
  const auto x_of = [&](std::size_t i) { return n > 1 ? c.x + c.w * static_cast<float>(i) / (n - 1) : c.x + c.w / 2; };
  const auto y_of = [&](std::int64_t points) {
    // The y axis grows downwards, so points are taken off the bottom edge. With low 100 and high
    // 300, 250 points lie 0.75 of the height above it. The subtraction is done in integers first,
    // so large totals lose no precision in a float.
    return c.y + c.h - c.h * static_cast<float>(points - low) / static_cast<float>(high - low);
  };
  const float stroke = std::max(2.0f, unit / 12.0f);
  for (std::size_t i = 1; i < games.size(); ++i)
    gui.Line(x_of(i - 1), y_of(games[i - 1].career_points), x_of(i), y_of(games[i].career_points), kGold, stroke);
  // One game makes no segment, so it is shown as a dash two strokes long.
  if (games.size() == 1) gui.Line(x_of(0) - stroke, y_of(low), x_of(0) + stroke, y_of(low), kGold, stroke);

  const float label_h = 0.5f * unit;
  const platform::Style value_style = Look("service_small_value", platform::Look::None, 0.5f * unit,
                                           platform::Align::MiddleCenter);
  gui.Label({c.x - label_w, y_of(high) - label_h / 2, label_w, label_h}, std::to_string(high), value_style);
  gui.Label({c.x - label_w, y_of(low) - label_h / 2, label_w, label_h}, std::to_string(low), value_style);
  gui.Label({c.x, c.y + c.h + 0.1f * unit, c.w / 2, label_h}, LocalDateTime(games.front().finished_at, false),
            small_right);
  // With a single game the last date would only repeat the first.
  if (games.size() > 1)
    gui.Label({c.x + c.w / 2, c.y + c.h + 0.1f * unit, c.w / 2, label_h},
              LocalDateTime(games.back().finished_at, false),
              Look("service_small_end", platform::Look::None, 0.5f * unit, platform::Align::MiddleCenter));
}

// A table of the best games; in portrait each game takes two lines, the
// options under the rest.
void LocalGameServices::DrawBestGames(platform::Gui& gui, const platform::Rect& t, float unit, bool portrait) {
  // The caption lies above the rectangle passed in, so the caller keeps 0.7 of a unit free there.
  gui.Label({t.x, t.y - 0.7f * unit, t.w, 0.6f * unit}, Tr("Your best games, by the career points they earned"),
            Text(0.6f * unit));
  if (shown_best_.empty()) {
    gui.Label({t.x, t.y, t.w, t.h / 3}, Tr("Finish a game to see it here."), Text(0.6f * unit));
    return;
  }
  struct Column {
    const char* heading;
    float x, w;  // shares of the table's width
  };
  // Landscape: one line a game; portrait: the options on a second line.
  const char* when = TrMarkC("best games column", "When");
  const char* place = TrMarkC("best games column", "Place");
  const char* points = TrMarkC("best games column", "Points");
  const char* you = TrMarkC("best games column", "You");
  const char* others = TrMarkC("best games column", "Others");
  const char* game = TrMarkC("best games column", "Game");
  // Each x is the sum of the widths before it, and the last column ends at 1: 0.67 + 0.33 here and
  // 0.75 + 0.25 in portrait. Widening one column means shifting those after it.
  const Column landscape[] = {{when, 0.0f, 0.23f}, {place, 0.23f, 0.09f},  {points, 0.32f, 0.1f},
                              {you, 0.42f, 0.08f}, {others, 0.5f, 0.17f}, {game, 0.67f, 0.33f}};
  const Column tall[] = {{when, 0.0f, 0.4f}, {place, 0.4f, 0.15f}, {points, 0.55f, 0.2f}, {you, 0.75f, 0.25f}};
  const Column* columns = portrait ? tall : landscape;
  // Must match the lengths of the two arrays, as `columns` is a bare pointer that does not know
  // its own.
  const int column_count = portrait ? 4 : 6;
  const int lines = portrait ? 2 : 1;
  // The extra row is the heading's. The height is always shared among the full number of games, so
  // rows keep their size when fewer are shown.
  const float row_h = t.h / static_cast<float>(kBestGamesShown + 1);
  const platform::Style heading = Look("service_heading", platform::Look::None, 0.5f * unit, platform::Align::MiddleLeft);
  // Limited by the line as well as by the unit: in portrait a row 40 high holds two lines of 20,
  // so the text is at most 0.8 of that, 16.
  const platform::Style cell = LeftText(std::min(0.55f * unit, 0.8f * row_h / static_cast<float>(lines)));
  const platform::Style small_cell = LeftText(std::min(0.48f * unit, 0.8f * row_h / static_cast<float>(lines)));
  const auto put = [&](const Column& col, float y, float h, const std::string& text, const platform::Style& style) {
    // A long text is cut at the edge of its column rather than running into the
    // next: it is laid out on one line, wider than the column, and the group clips it.
    gui.BeginGroup({t.x + col.x * t.w, y, col.w * t.w, h});
    // Positions inside a group count from its own corner, hence 0, 0.
    gui.Label({0, 0, t.w, h}, text, style);
    gui.EndGroup();
  };
  gui.SetColor(kDim);
  // The headings are translated here; the context has to be the same as in the marks above for the
  // lookup to find them.
  for (int k = 0; k < column_count; ++k) put(columns[k], t.y, row_h, TrC("best games column", columns[k].heading), heading);
  gui.SetColor(kWhite);
  for (std::size_t i = 0; i < shown_best_.size(); ++i) {
    const platform::FinishedGame& g = shown_best_[i];
    // Row 0 belongs to the headings, so game i is drawn in row i + 1.
    const float y = t.y + static_cast<float>(i + 1) * row_h;
    const float line_h = row_h / static_cast<float>(lines);
    // Games the player won stand out in gold.
    gui.SetColor(g.place == 1 ? kGold : kWhite);
    put(columns[0], y, line_h, LocalDateTime(g.finished_at), cell);
    put(columns[1], y, line_h, PlaceText(g.place), cell);
    put(columns[2], y, line_h, "+" + std::to_string(g.points_earned), cell);
    put(columns[3], y, line_h, std::to_string(g.totals[0]), cell);
    if (portrait) {
      // A column made up on the spot, starting at 0 and as wide as the table, for the second line
      // that replaces the last two landscape columns.
      put({"", 0.0f, 1.0f}, y + line_h, line_h,
          Fill(Tr("Others {1}  \u00b7  {2}"), OthersText(g.totals), OptionsText(g.options)), small_cell);
    } else {
      put(columns[4], y, line_h, OthersText(g.totals), cell);
      put(columns[5], y, line_h, OptionsText(g.options), cell);
    }
  }
  gui.SetColor(kWhite);
}

void LocalGameServices::DrawAchievements(platform::Gui& gui, const platform::Rect& r, float unit) {
  const auto& table = catalog_.achievements;
  // Rounded up: 11 achievements at 5 a page give (11 + 4) / 5 = 3 pages. An empty catalogue still
  // counts as one page, as the clamp and the remainders further down need at least one.
  const int pages = std::max(1, static_cast<int>((table.size() + kAchievementsPerPage - 1) / kAchievementsPerPage));
  achievements_page_ = std::clamp(achievements_page_, 0, pages - 1);

  const float count_y = DrawTitle(gui, r, unit, Tr("Achievements")) + 0.005f * r.h;
  int unlocked = 0;
  // Counts over the whole catalogue, not just the page shown.
  for (int i = 0; i < static_cast<int>(table.size()); ++i) unlocked += Achievement(i).unlocked ? 1 : 0;
  gui.Label({r.x, count_y, r.w, 0.045f * r.h},
            Fill(TrN("{1} of {2} unlocked", "{1} of {2} unlocked", unlocked), unlocked, table.size()),
            Text(0.6f * unit));
  // The page's rows share what is left down to the buttons.
  const float top = count_y + 0.05f * r.h;
  // The rows end at 0.855 of the height, just above the buttons at 0.86. The height is split for a
  // full page, so a short last page keeps the same spacing.
  const float row_h = (r.y + 0.855f * r.h - top) / static_cast<float>(kAchievementsPerPage);
  const platform::Style name_style = LeftText(0.75f * unit);
  const platform::Style about_style =
      Look("service_small", platform::Look::None, 0.55f * unit, platform::Align::UpperLeft);
  for (int k = 0; k < kAchievementsPerPage; ++k) {
    // On page index 2, the row with k = 1 shows catalogue entry 2 * 5 + 1 = 11, counted from 0.
    const int i = achievements_page_ * kAchievementsPerPage + k;
    if (i >= static_cast<int>(table.size())) break;
    const platform::ServiceAchievement& info = table[static_cast<std::size_t>(i)];
    const AchievementState state = Achievement(i);
    const std::string progress = Fill(Tr("{1} / {2}"), state.steps, info.steps);  // steps done of the target
    std::string about = Tr(info.description);
    if (state.unlocked) {
      // A folder from before the moments were kept has no date to give.
      const std::optional<std::int64_t> when = UnlockedAt(i);
      // The achievement's description, then the day it was unlocked.
      about = when ? Fill(Tr("{1}  Unlocked {2}."), about, LocalDateTime(*when, false)) : Fill(Tr("{1}  Unlocked."), about);
    }
    const float y = top + static_cast<float>(k) * row_h;
    gui.SetColor(state.unlocked ? kGold : kWhite);
    gui.Label({r.x + 0.05f * r.w, y, 0.62f * r.w, 0.45f * row_h}, Tr(info.name), name_style);
    gui.Label({r.x + 0.7f * r.w, y, 0.27f * r.w, 0.45f * row_h}, progress, name_style);
    gui.Label({r.x + 0.05f * r.w, y + 0.45f * row_h, 0.92f * r.w, 0.55f * row_h}, about, about_style);
  }
  gui.SetColor(kWhite);

  const float by = r.y + 0.86f * r.h;
  const float bh = 0.1f * r.h;
  const platform::SameSizeScope same_size(gui);  // the arrows read as large as "Close"
  // The pages go round, so the buttons stay where the keyboard's focus left them.
  if (gui.Button({r.x + 0.05f * r.w, by, 0.16f * r.w, bh}, "<", ButtonLook(unit)))
    achievements_page_ = (achievements_page_ + pages - 1) % pages;
  gui.Label({r.x + 0.21f * r.w, by, 0.2f * r.w, bh},
            Fill(Tr("{1} / {2}"), achievements_page_ + 1, pages), Text(0.7f * unit));
  // With 3 pages, ">" on index 2 gives (2 + 1) % 3 = 0. The "<" button adds the number of pages
  // before taking the remainder, so that index 0 leads to 2 and not to a negative one.
  if (gui.Button({r.x + 0.41f * r.w, by, 0.16f * r.w, bh}, ">", ButtonLook(unit)))
    achievements_page_ = (achievements_page_ + 1) % pages;
  if (gui.Button({r.x + 0.62f * r.w, by, 0.33f * r.w, bh}, Tr("Close"), ButtonLook(unit))) window_ = Window::None;
}

//-----------------------------------------------------------------------------
// Holding the game's controls still under a window
//-----------------------------------------------------------------------------

bool ServiceWindowGate::Button(const platform::Rect& r, std::string_view caption, const platform::Style& style) {
  if (!blocked) return inner_.Button(r, caption, style);
  // The button is still drawn, in its disabled look, so the game's screen does not change shape
  // under the window. The caller's enabled state is put back afterwards, and the press is reported
  // as false whatever the inner call returns.
  const bool was = inner_.enabled();
  inner_.SetEnabled(false);
  inner_.Button(r, caption, style);
  inner_.SetEnabled(was);
  return false;
}

bool ServiceWindowGate::HoldButton(const platform::Rect& r, std::string_view caption, const platform::Style& style) {
  if (!blocked) return inner_.HoldButton(r, caption, style);
  // Same approach as Button: drawn disabled, the state put back, and no hold reported.
  const bool was = inner_.enabled();
  inner_.SetEnabled(false);
  inner_.HoldButton(r, caption, style);
  inner_.SetEnabled(was);
  return false;
}

std::string ServiceWindowGate::TextField(const platform::Rect& r, const std::string& text, int max_chars,
                                         const platform::Style& style) {
  // Cleared on every call, so a commit from an earlier field or from before the block is not
  // reported again.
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
  // The caller gets its own text back, so nothing typed is taken over while the window is open.
  return text;
}

}  // namespace desktop
