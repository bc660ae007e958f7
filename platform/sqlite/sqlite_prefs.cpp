#include "platform/sqlite/sqlite_prefs.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <variant>

namespace sqlite_store {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, std::string>;
using ValueMap = std::map<std::string, Value, std::less<>>;

// How long a statement waits for another process holding the file before giving up.
constexpr int kBusyTimeoutMs = 1000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, ivalue INTEGER, svalue TEXT) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, ivalue, svalue) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET ivalue = excluded.ivalue, svalue = excluded.svalue";
constexpr const char* kSelectAll = "SELECT key, ivalue, svalue FROM prefs";

struct StatementFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

// What became of an attempt to use the file.
enum class Outcome {
  Ok,
  Damaged,     // unreadable, not a database, failing its check or of the wrong shape: keep it aside
  Unwritable,  // the file may be fine but this run cannot write there (read-only folder, full disk)
  Busy,        // another program holds the file
};

// Something other than a readable regular file stands at the store's place.
bool UnreadableThing(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return false;
  if (!fs::is_regular_file(fs::status(path, ec))) return true;
  std::ifstream probe(path, std::ios::binary);
  return !probe.is_open();
}

// Sorts an SQLite result code into an outcome; `otherwise` for plain SQL errors.
Outcome Classify(int rc, const fs::path& path, Outcome otherwise) {
  switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return Outcome::Ok;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Outcome::Busy;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return Outcome::Damaged;
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
      return UnreadableThing(path) ? Outcome::Damaged : Outcome::Unwritable;
    default:
      return otherwise;
  }
}

Statement Prepare(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  return Statement(raw);
}

std::string ColumnText(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)));
}

// Runs a statement that returns at most a first row of interest; leaves it reset.
int StepOnce(sqlite3_stmt* s) {
  const int rc = sqlite3_step(s);
  sqlite3_reset(s);
  return rc;
}

// The first column of the first row of a pragma or query, with its result code.
std::pair<int, std::string> QueryText(sqlite3* db, const char* sql) {
  int rc = SQLITE_OK;
  Statement s = Prepare(db, sql, rc);
  if (rc != SQLITE_OK) return {rc, {}};
  rc = sqlite3_step(s.get());
  if (rc != SQLITE_ROW) return {rc, {}};
  return {rc, ColumnText(s.get(), 0)};
}

// Reads every row into `out`. Rows that cannot be a value of this store (a
// key that is not text, an integer beyond 32 bits, no value at all) are
// passed over: the key then reads as absent.
int LoadRows(sqlite3* db, ValueMap& out) {
  int rc = SQLITE_OK;
  Statement select = Prepare(db, kSelectAll, rc);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    sqlite3_stmt* s = select.get();
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) continue;
    std::string key = ColumnText(s, 0);
    if (sqlite3_column_type(s, 2) == SQLITE_TEXT) {
      out.insert_or_assign(std::move(key), ColumnText(s, 2));
    } else if (sqlite3_column_type(s, 1) == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(s, 1);
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        out.insert_or_assign(std::move(key), static_cast<int>(v));
    }
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The table must be exactly (key TEXT PRIMARY KEY, ivalue INTEGER, svalue TEXT).
// Sets `missing` when there is no such table yet.
Outcome CheckShape(sqlite3* db, const fs::path& path, bool& missing) {
  auto [rc, type] = QueryText(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE");
  missing = rc == SQLITE_DONE;
  if (missing) return Outcome::Ok;
  if (rc != SQLITE_ROW) return Classify(rc, path, Outcome::Damaged);
  if (type != "table") return Outcome::Damaged;

  struct Column {
    const char* name;
    const char* type;
    int pk;
  };
  static constexpr Column kColumns[] = {{"key", "TEXT", 1}, {"ivalue", "INTEGER", 0}, {"svalue", "TEXT", 0}};
  Statement info = Prepare(db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid", rc);
  if (rc != SQLITE_OK) return Classify(rc, path, Outcome::Damaged);
  std::size_t n = 0;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
    if (n >= std::size(kColumns)) return Outcome::Damaged;
    const Column& want = kColumns[n++];
    if (sqlite3_stricmp(ColumnText(info.get(), 0).c_str(), want.name) != 0 ||
        sqlite3_stricmp(ColumnText(info.get(), 1).c_str(), want.type) != 0 ||
        sqlite3_column_int(info.get(), 2) != want.pk)
      return Outcome::Damaged;
  }
  if (rc != SQLITE_DONE) return Classify(rc, path, Outcome::Damaged);
  return n == std::size(kColumns) ? Outcome::Ok : Outcome::Damaged;
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

bool TakenName(const std::string& name) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(name, ec))) return true;
  for (const char* side : kSideFiles)
    if (fs::exists(fs::symlink_status(name + side, ec))) return true;
  return false;
}

// Renames the file (and the journal files SQLite keeps beside it) to a name
// not yet used. Returns the new name, or nothing when the file could not be moved.
std::optional<std::string> KeepAside(const fs::path& path) {
  const std::string base = path.string() + ".damaged-" + Timestamp();
  for (int n = 0; n < 1000; ++n) {
    const std::string target = n == 0 ? base : base + "-" + std::to_string(n);
    if (TakenName(target)) continue;
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) return std::nullopt;
    for (const char* side : kSideFiles) {
      const std::string from = path.string() + side;
      if (fs::exists(fs::symlink_status(from, ec))) fs::rename(from, target + side, ec);
    }
    return target;
  }
  return std::nullopt;
}

class FilePrefs final : public platform::Prefs {
 public:
  ~FilePrefs() override;

  // Opens, checks and reads the file; on success every later write goes to it.
  Outcome Open(const fs::path& path);
  // Reads what a file holds without keeping it open, for a run that cannot write.
  void LoadReadOnly(const fs::path& path);
  // Sets the one-line notice and writes it to stderr.
  void Tell(std::string line);

  int GetInt(std::string_view key, int default_value) override;
  std::string GetString(std::string_view key, std::string_view default_value) override;
  void SetInt(std::string_view key, int value) override { Write(key, value); }
  void SetString(std::string_view key, std::string_view value) override { Write(key, std::string(value)); }
  bool HasKey(std::string_view key) override { return values_.find(key) != values_.end(); }
  void BeginBatch() override;
  void CommitBatch() override;
  void AbandonBatch() override;
  std::string notice() const override { return notice_; }
  std::uint64_t revision() const override { return revision_; }

 private:
  void Write(std::string_view key, Value value);
  bool StoreRow(std::string_view key, const Value& value);
  bool Run(sqlite3_stmt* s);
  void FailBatch();
  void ReportWriteFailure();
  void MarkSaved(std::string_view key);

  Database db_;  // null: values live in memory only, for this run
  Statement upsert_, begin_, commit_, rollback_;
  std::string path_;
  ValueMap values_;
  // Keys whose cached value may not be on disk (a write that failed): the next
  // write of such a key goes to the disk even when the value is unchanged.
  std::set<std::string, std::less<>> unsaved_;
  // Inside a batch: each key's value before its first write of the batch.
  std::map<std::string, std::optional<Value>, std::less<>> undo_;
  std::uint64_t revision_ = 1;
  int depth_ = 0;
  bool batch_failed_ = false;
  bool failure_reported_ = false;
  std::string last_error_;
  std::string notice_;
};

FilePrefs::~FilePrefs() {
  if (depth_ > 0) AbandonBatch();
}

Outcome FilePrefs::Open(const fs::path& path) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Database db(raw);  // a handle is returned, and must be closed, even when opening fails
  if (rc != SQLITE_OK) return Classify(rc, path, Outcome::Unwritable);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  // A file that is turned away must be closed as found: no checkpoint into it.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  auto [check_rc, check] = QueryText(db.get(), "PRAGMA quick_check");
  if (check_rc != SQLITE_ROW) return Classify(check_rc, path, Outcome::Damaged);
  if (check != "ok") return Outcome::Damaged;

  bool missing = false;
  if (Outcome shape = CheckShape(db.get(), path, missing); shape != Outcome::Ok) return shape;

  auto [wal_rc, mode] = QueryText(db.get(), "PRAGMA journal_mode=WAL");
  if (wal_rc != SQLITE_ROW) return Classify(wal_rc, path, Outcome::Unwritable);
  if (sqlite3_stricmp(mode.c_str(), "wal") != 0) return Outcome::Unwritable;
  // With WAL, NORMAL loses no committed transaction when the process dies (only on power loss).
  rc = sqlite3_exec(db.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Classify(rc, path, Outcome::Unwritable);
  if (missing) {
    rc = sqlite3_exec(db.get(), kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Classify(rc, path, Outcome::Unwritable);
  }

  Statement upsert = Prepare(db.get(), kUpsert, rc);
  if (rc != SQLITE_OK) return Classify(rc, path, Outcome::Damaged);
  Statement begin = Prepare(db.get(), "BEGIN IMMEDIATE", rc);
  Statement commit = Prepare(db.get(), "COMMIT", rc);
  Statement rollback = Prepare(db.get(), "ROLLBACK", rc);
  if (!begin || !commit || !rollback) return Classify(rc, path, Outcome::Unwritable);

  ValueMap values;
  rc = LoadRows(db.get(), values);
  if (rc != SQLITE_OK) return Classify(rc, path, Outcome::Damaged);

  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  upsert_ = std::move(upsert);
  begin_ = std::move(begin);
  commit_ = std::move(commit);
  rollback_ = std::move(rollback);
  db_ = std::move(db);
  path_ = path.string();
  values_ = std::move(values);
  ++revision_;
  return Outcome::Ok;
}

void FilePrefs::LoadReadOnly(const fs::path& path) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  Database db(raw);
  if (rc != SQLITE_OK) return;
  ValueMap values;
  if (LoadRows(db.get(), values) != SQLITE_OK) return;
  values_ = std::move(values);
  ++revision_;
}

void FilePrefs::Tell(std::string line) {
  notice_ = std::move(line);
  std::fprintf(stderr, "%s\n", notice_.c_str());
}

int FilePrefs::GetInt(std::string_view key, int default_value) {
  auto it = values_.find(key);
  if (it == values_.end()) return default_value;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return default_value;
}

std::string FilePrefs::GetString(std::string_view key, std::string_view default_value) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(default_value);
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(default_value);
}

void FilePrefs::Write(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value && !unsaved_.contains(key)) return;
  ++revision_;
  if (depth_ > 0 && !undo_.contains(key))
    undo_.emplace(std::string(key), it == values_.end() ? std::nullopt : std::optional<Value>(it->second));
  if (it != values_.end())
    it->second = value;
  else
    values_.emplace(std::string(key), value);
  if (!db_) return;

  if (depth_ > 0) {
    // The transaction begins with the batch's first real change, so that a
    // save that changes nothing does not touch the file at all. A key of the
    // batch counts as saved only once the whole batch is committed.
    if (batch_failed_) return;
    if (sqlite3_get_autocommit(db_.get()) && !Run(begin_.get())) {
      FailBatch();
      return;
    }
    if (!StoreRow(key, value)) FailBatch();
    return;
  }
  if (StoreRow(key, value)) {
    MarkSaved(key);
  } else {
    unsaved_.emplace(key);
    ReportWriteFailure();
  }
}

bool FilePrefs::StoreRow(std::string_view key, const Value& value) {
  sqlite3_stmt* s = upsert_.get();
  // An empty view may carry no pointer, which SQLite would take for NULL.
  sqlite3_bind_text(s, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(s, 2, *i);
    sqlite3_bind_null(s, 3);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_null(s, 2);
    sqlite3_bind_text(s, 3, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  const bool ok = Run(s);
  sqlite3_clear_bindings(s);  // the bound texts are not ours to keep
  return ok;
}

bool FilePrefs::Run(sqlite3_stmt* s) {
  const int rc = StepOnce(s);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
  last_error_ = sqlite3_errstr(rc);
  return false;
}

void FilePrefs::MarkSaved(std::string_view key) {
  if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
}

void FilePrefs::BeginBatch() {
  if (depth_++ > 0) return;  // an inner batch joins the outer one
  undo_.clear();
  batch_failed_ = false;
}

void FilePrefs::FailBatch() {
  batch_failed_ = true;
  ++revision_;
  if (!sqlite3_get_autocommit(db_.get())) Run(rollback_.get());
  ReportWriteFailure();
}

void FilePrefs::CommitBatch() {
  if (depth_ == 0 || --depth_ > 0) return;
  if (db_ && !batch_failed_ && !sqlite3_get_autocommit(db_.get()) && !Run(commit_.get())) FailBatch();
  // A batch that did not land moves the revision as it ends, whenever it failed.
  if (batch_failed_) ++revision_;
  if (db_) {
    for (const auto& [key, before] : undo_) {
      if (batch_failed_)
        unsaved_.insert(key);
      else
        MarkSaved(key);
    }
  }
  undo_.clear();
  batch_failed_ = false;
}

void FilePrefs::AbandonBatch() {
  if (depth_ == 0) return;
  depth_ = 0;
  if (!undo_.empty()) ++revision_;
  if (db_ && !sqlite3_get_autocommit(db_.get())) Run(rollback_.get());
  for (auto& [key, before] : undo_) {
    if (before)
      values_.insert_or_assign(key, std::move(*before));
    else
      values_.erase(key);
  }
  undo_.clear();
  batch_failed_ = false;
}

void FilePrefs::ReportWriteFailure() {
  if (failure_reported_) return;
  failure_reported_ = true;
  Tell("The preferences could not be saved to " + path_ + " (" + last_error_ +
       "); changes may be lost when the game is closed.");
}

// The file at `path` was turned away as damaged: keep it and start afresh.
void RecoverDamaged(FilePrefs& store, const fs::path& path) {
  const std::optional<std::string> kept = KeepAside(path);
  if (!kept) {
    store.Tell("The preferences file " + path.string() +
               " is damaged and could not be moved aside; settings will be kept only until the game is closed.");
    return;
  }
  if (store.Open(path) == Outcome::Ok) {
    store.Tell("The preferences file was damaged; it was kept as " + *kept + " and a fresh one was started.");
    return;
  }
  store.Tell("The preferences file was damaged; it was kept as " + *kept +
             ", but a fresh one could not be made, so settings will be kept only until the game is closed.");
}

}  // namespace

std::string DefaultDataDir() {
  if (const char* dir = std::getenv("TARROWIN_DATA_DIR"); dir != nullptr && *dir != '\0') return dir;
  // A relative XDG_DATA_HOME is invalid and ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/')
    return std::string(xdg) + "/tarrowin";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return std::string(home) + "/.local/share/tarrowin";
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr && *pw->pw_dir != '\0')
    return std::string(pw->pw_dir) + "/.local/share/tarrowin";
  return "tarrowin";
}

std::unique_ptr<platform::Prefs> OpenPrefs(const std::string& dir) {
  auto store = std::make_unique<FilePrefs>();
  std::error_code ec;
  fs::create_directories(dir, ec);  // a folder that cannot be made shows up as a file that cannot be opened
  const fs::path path = fs::path(dir) / kFileName;
  switch (store->Open(path)) {
    case Outcome::Ok:
      break;
    case Outcome::Damaged:
      RecoverDamaged(*store, path);
      break;
    case Outcome::Unwritable:
      store->LoadReadOnly(path);
      store->Tell("The preferences file " + path.string() +
                  " cannot be written; settings will be kept only until the game is closed.");
      break;
    case Outcome::Busy:
      store->LoadReadOnly(path);
      store->Tell("The preferences file " + path.string() +
                  " is in use by another program; settings will be kept only until the game is closed.");
      break;
  }
  return store;
}

}  // namespace sqlite_store
