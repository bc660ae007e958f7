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
#include <vector>

#include "platform/text.h"

namespace sqlite_store {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, std::string>;
using ValueMap = std::map<std::string, Value, std::less<>>;

// How long a statement waits for another process holding the file before giving up.
constexpr int kBusyTimeoutMs = 1000;
// The log is copied into the file once it holds this many pages (a few moves'
// saves), and cut back to this size when it starts over: SQLite's own default,
// 1000 pages, let it grow to some 4 MB, and with 200 kB free on the disk the
// log filled it before the file had the pages to take it in.
constexpr int kCheckpointPages = 16;
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit=65536";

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

// What the person is told about a write that failed with this result code.
platform::SaveProblem ProblemOf(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_FULL: return platform::SaveProblem::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN: return platform::SaveProblem::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return platform::SaveProblem::InUse;
    default: return platform::SaveProblem::Other;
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

// A number that moves whenever another connection commits to the file (the
// store's own commits leave it); 0 when it cannot be read.
int DataVersion(sqlite3_stmt* pragma) {
  const int version = sqlite3_step(pragma) == SQLITE_ROW ? sqlite3_column_int(pragma, 0) : 0;
  sqlite3_reset(pragma);
  return version;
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
// The log and the index SQLite keeps of it.
constexpr const char* kLogFiles[] = {"-wal", "-shm"};

bool Exists(const std::string& name) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(name, ec));
}

bool TakenName(const std::string& name) {
  if (Exists(name)) return true;
  for (const char* side : kSideFiles)
    if (Exists(name + side)) return true;
  return false;
}

// A name not used yet, for the file or its side files, to keep `path` under as `why`.
std::optional<std::string> FreeName(const fs::path& path, const char* why) {
  const std::string base = path.string() + "." + why + "-" + Timestamp();
  for (int n = 0; n < 1000; ++n) {
    const std::string target = n == 0 ? base : base + "-" + std::to_string(n);
    if (!TakenName(target)) return target;
  }
  return std::nullopt;
}

template <std::size_t N>
void MoveSideFiles(const std::string& from, const std::string& to, const char* const (&sides)[N]) {
  for (const char* side : sides) {
    std::error_code ec;
    if (Exists(from + side)) fs::rename(from + side, to + side, ec);
  }
}

// Renames the file (and the journal files SQLite keeps beside it) to a name
// not yet used. Returns the new name, or nothing when the file could not be moved.
std::optional<std::string> KeepAside(const fs::path& path) {
  const std::optional<std::string> target = FreeName(path, "damaged");
  if (!target) return std::nullopt;
  std::error_code ec;
  fs::rename(path, *target, ec);
  if (ec) return std::nullopt;
  MoveSideFiles(path.string(), *target, kSideFiles);
  return target;
}

// An SQLite address for a file, with the characters that mean something in
// an address percent-encoded.
std::string FileUri(const fs::path& path, const char* query) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : path.string()) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7F) {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?" + query;
}

bool ReadRows(const std::string& name, int flags, ValueMap& out) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  Database db(raw);
  return rc == SQLITE_OK && LoadRows(db.get(), out) == SQLITE_OK;
}

// Runs `use` on a private copy of the file (and of its log, when asked), in
// a folder of its own that is removed afterwards; false when no copy can be made.
template <typename Use>
bool OnCopy(const fs::path& path, bool with_log, Use use) {
  std::string pattern = (fs::temp_directory_path() / "tarrowin-read-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return false;
  const std::string copy = (fs::path(pattern) / kFileName).string();
  std::error_code ec;
  fs::copy_file(path, copy, ec);
  if (!ec && with_log) fs::copy_file(path.string() + "-wal", copy + "-wal", ec);
  const bool used = !ec && use(copy);
  fs::remove_all(pattern, ec);
  return used;
}

// A file and its log in a folder this run cannot write: SQLite needs an index
// file beside the log to read it, so both are read from a private copy.
bool ReadCopy(const fs::path& path, ValueMap& out) {
  return OnCopy(path, true, [&out](const std::string& copy) { return ReadRows(copy, SQLITE_OPEN_READWRITE, out); });
}

// Whether the file holds the table when it is read without its log.
bool HasTableWithoutLog(const fs::path& path) {
  return OnCopy(path, false, [](const std::string& copy) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Database db(raw);
    return rc == SQLITE_OK && QueryText(db.get(), "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'").first == SQLITE_ROW;
  });
}

// What a file holds, read without writing anything beside it. Without a log
// the file is read as it lies (immutable: no lock, no index file).
bool ReadWithoutWriting(const fs::path& path, ValueMap& out) {
  if (!Exists(path.string())) return true;
  if (!Exists(path.string() + "-wal"))
    return ReadRows(FileUri(path, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, out);
  return ReadCopy(path, out);
}

class FilePrefs final : public platform::Prefs {
 public:
  ~FilePrefs() override;

  // Opens, checks and reads the file; on success every later write goes to it.
  Outcome Open(const fs::path& path);
  // For a run that cannot write: values live in memory only, and every change
  // is reported unsaved for this reason.
  void KeepInMemory(const fs::path& path, platform::SaveProblem why);
  // Reads what a file holds without writing to it, then keeps the values in memory.
  void LoadReadOnly(const fs::path& path, platform::SaveProblem why);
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
  platform::SaveProblem save_problem() const override { return problem_; }
  void RetrySaving() override;

 private:
  void Write(std::string_view key, Value value);
  void Refresh();
  bool Land(const std::vector<std::string_view>& keys);
  int WriteRows(const std::vector<std::string_view>& keys);
  int StoreRow(std::string_view key, const Value& value);
  int Run(sqlite3_stmt* s);
  void Failed(int rc, const std::vector<std::string_view>& keys);

  Database db_;  // null: values live in memory only, for this run
  Statement upsert_, begin_, commit_, rollback_, data_version_;
  std::string path_;
  ValueMap values_;
  // Keys whose cached value is not on disk yet (a write that failed): they go
  // to the disk with the next transaction, whatever it writes.
  std::set<std::string, std::less<>> unsaved_;
  // Inside a batch: each key's value before its first write of the batch.
  std::map<std::string, std::optional<Value>, std::less<>> undo_;
  std::uint64_t revision_ = 1;
  int seen_version_ = 0;  // the file's data version when it was last read here
  int depth_ = 0;
  platform::SaveProblem problem_ = platform::SaveProblem::None;
  platform::SaveProblem memory_only_ = platform::SaveProblem::None;  // why there is no file, when there is none
  std::string notice_;
};

FilePrefs::~FilePrefs() {
  if (depth_ > 0) AbandonBatch();
  if (db_ && !unsaved_.empty()) RetrySaving();
  if (db_ && !unsaved_.empty())
    std::fprintf(stderr, "tarrowin: %zu preferences could not be saved to %s and are lost\n", unsaved_.size(),
                 path_.c_str());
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
  // The table gone with the log, but there without it: the log belongs to some other database.
  if (missing && Exists(path.string() + "-wal") && HasTableWithoutLog(path)) return Outcome::Damaged;
  // A file this run may read but not write (its own permissions) opens read-only without a word.
  if (sqlite3_db_readonly(db.get(), "main") == 1) return Outcome::Unwritable;

  auto [wal_rc, mode] = QueryText(db.get(), "PRAGMA journal_mode=WAL");
  if (wal_rc != SQLITE_ROW) return Classify(wal_rc, path, Outcome::Unwritable);
  if (sqlite3_stricmp(mode.c_str(), "wal") != 0) return Outcome::Unwritable;
  // FULL: a commit is on the disk before it is reported, also across a power
  // loss; NORMAL could lose the last commits, the last game's booking among them.
  rc = sqlite3_exec(db.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db.get(), kJournalSizeLimit, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_wal_autocheckpoint(db.get(), kCheckpointPages);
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
  Statement data_version = Prepare(db.get(), "PRAGMA data_version", rc);
  if (!begin || !commit || !rollback || !data_version) return Classify(rc, path, Outcome::Unwritable);

  ValueMap values;
  rc = LoadRows(db.get(), values);
  if (rc != SQLITE_OK) return Classify(rc, path, Outcome::Damaged);
  seen_version_ = DataVersion(data_version.get());

  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  upsert_ = std::move(upsert);
  begin_ = std::move(begin);
  commit_ = std::move(commit);
  rollback_ = std::move(rollback);
  data_version_ = std::move(data_version);
  db_ = std::move(db);
  path_ = path.string();
  values_ = std::move(values);
  ++revision_;
  return Outcome::Ok;
}

void FilePrefs::KeepInMemory(const fs::path& path, platform::SaveProblem why) {
  path_ = path.string();
  memory_only_ = why;
}

void FilePrefs::LoadReadOnly(const fs::path& path, platform::SaveProblem why) {
  KeepInMemory(path, why);
  ValueMap values;
  if (!ReadWithoutWriting(path, values)) return;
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
  if (depth_ == 0) Refresh();
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  ++revision_;
  if (depth_ > 0 && !undo_.contains(key))
    undo_.emplace(std::string(key), it == values_.end() ? std::nullopt : std::optional<Value>(it->second));
  if (it != values_.end())
    it->second = std::move(value);
  else
    values_.emplace(std::string(key), std::move(value));
  if (!db_) {
    problem_ = memory_only_;
    return;
  }
  // In a batch the keys are written, all in one transaction, when it is committed.
  if (depth_ == 0) Land({key});
}

// Another program that wrote to the file since this store last looked (which
// the folder's lock should prevent) must not have its values overwritten by
// stale ones: what the file holds is read again, under what is still unsaved here.
void FilePrefs::Refresh() {
  if (!db_) return;
  const int version = DataVersion(data_version_.get());
  if (version == seen_version_) return;
  ValueMap fresh;
  if (LoadRows(db_.get(), fresh) != SQLITE_OK) return;
  seen_version_ = version;
  for (const std::string& key : unsaved_)
    if (auto it = values_.find(key); it != values_.end()) fresh.insert_or_assign(key, it->second);
  values_ = std::move(fresh);
  ++revision_;
}

// Writes `keys` and every key still unsaved in one transaction. A full disk
// is often only a log that has not been cut back: it is copied into the file
// and cut to nothing, and the transaction made once more.
bool FilePrefs::Land(const std::vector<std::string_view>& keys) {
  if (keys.empty() && unsaved_.empty()) return true;
  int rc = WriteRows(keys);
  if ((rc & 0xFF) == SQLITE_FULL) {
    sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    rc = WriteRows(keys);
  }
  if (rc != SQLITE_OK) {
    Failed(rc, keys);
    return false;
  }
  unsaved_.clear();
  if (problem_ != platform::SaveProblem::None)
    std::fprintf(stderr, "tarrowin: the preferences are saved to %s again\n", path_.c_str());
  problem_ = platform::SaveProblem::None;
  return true;
}

int FilePrefs::WriteRows(const std::vector<std::string_view>& keys) {
  int rc = Run(begin_.get());
  const auto write = [this, &rc](std::string_view key) {
    if (rc != SQLITE_OK) return;
    if (auto it = values_.find(key); it != values_.end()) rc = StoreRow(key, it->second);
  };
  for (const std::string& key : unsaved_) write(key);
  for (std::string_view key : keys)
    if (!unsaved_.contains(key)) write(key);
  if (rc == SQLITE_OK) rc = Run(commit_.get());
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_.get())) Run(rollback_.get());
  return rc;
}

void FilePrefs::Failed(int rc, const std::vector<std::string_view>& keys) {
  ++revision_;
  for (std::string_view key : keys) unsaved_.emplace(key);
  if (problem_ == platform::SaveProblem::None)
    std::fprintf(stderr, "tarrowin: the preferences could not be saved to %s (%s); trying again\n", path_.c_str(),
                 sqlite3_errstr(rc));
  problem_ = ProblemOf(rc);
}

int FilePrefs::StoreRow(std::string_view key, const Value& value) {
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
  const int rc = Run(s);
  sqlite3_clear_bindings(s);  // the bound texts are not ours to keep
  return rc;
}

int FilePrefs::Run(sqlite3_stmt* s) {
  const int rc = StepOnce(s);
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

void FilePrefs::BeginBatch() {
  if (depth_++ > 0) return;  // an inner batch joins the outer one
  undo_.clear();
  Refresh();
}

void FilePrefs::CommitBatch() {
  if (depth_ == 0 || --depth_ > 0) return;
  if (db_) {
    // A save that changes nothing does not touch the file, unless something
    // earlier is still waiting to be kept.
    std::vector<std::string_view> keys;
    keys.reserve(undo_.size());
    for (const auto& [key, before] : undo_) keys.push_back(key);
    Land(keys);
  }
  undo_.clear();
}

void FilePrefs::AbandonBatch() {
  if (depth_ == 0) return;
  depth_ = 0;
  if (!undo_.empty()) ++revision_;
  for (auto& [key, before] : undo_) {
    if (before)
      values_.insert_or_assign(key, std::move(*before));
    else
      values_.erase(key);
  }
  undo_.clear();
}

void FilePrefs::RetrySaving() {
  if (db_ && depth_ == 0) Land({});
}

// The file at `path` was turned away as damaged: keep it and start afresh.
void RecoverDamaged(FilePrefs& store, const fs::path& path) {
  const std::optional<std::string> kept = KeepAside(path);
  if (!kept) {
    store.Tell(platform::Fill(platform::Tr("The preferences file {1} is damaged and could not be moved aside; settings "
                                           "will be kept only until the game is closed."),
                              path.string()));
    store.KeepInMemory(path, platform::SaveProblem::Other);
    return;
  }
  if (store.Open(path) == Outcome::Ok) {
    store.Tell(platform::Fill(platform::Tr("The preferences file was damaged; it was kept as {1} and a fresh one was started."),
                              *kept));
    return;
  }
  store.Tell(platform::Fill(platform::Tr("The preferences file was damaged; it was kept as {1}, but a fresh one could not "
                                         "be made, so settings will be kept only until the game is closed."),
                            *kept));
  store.KeepInMemory(path, platform::SaveProblem::Other);
}

// A log that is not the file's own (left by another database, or a copy gone
// astray) makes a sound file look damaged: the log is kept aside and the file
// tried without it. When that does not help either, the log goes back, so
// that the damaged file is kept with everything that came with it.
Outcome OpenWithoutLog(FilePrefs& store, const fs::path& path) {
  const std::string file = path.string();
  if (!Exists(file + "-wal")) return Outcome::Damaged;
  const std::optional<std::string> target = FreeName(path, "stray-log");
  if (!target) return Outcome::Damaged;
  MoveSideFiles(file, *target, kLogFiles);
  const Outcome outcome = store.Open(path);
  if (outcome == Outcome::Ok)
    store.Tell(platform::Fill(platform::Tr("The preferences file had a log that was not its own; the log was kept as {1}."),
                              *target + "-wal"));
  else
    MoveSideFiles(*target, file, kLogFiles);
  return outcome;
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
  Outcome outcome = store->Open(path);
  if (outcome == Outcome::Damaged) outcome = OpenWithoutLog(*store, path);
  switch (outcome) {
    case Outcome::Ok:
      break;
    case Outcome::Damaged:
      RecoverDamaged(*store, path);
      break;
    case Outcome::Unwritable:
      store->LoadReadOnly(path, platform::SaveProblem::ReadOnly);
      store->Tell(platform::Fill(platform::Tr("The preferences file {1} cannot be written: your career and saved game are "
                                              "shown, but progress will not be kept."),
                                 path.string()));
      break;
    case Outcome::Busy:
      store->LoadReadOnly(path, platform::SaveProblem::InUse);
      store->Tell(platform::Fill(platform::Tr("The preferences file {1} is in use by another program: your career and saved "
                                              "game are shown, but progress will not be kept."),
                                 path.string()));
      break;
  }
  return store;
}

}  // namespace sqlite_store
