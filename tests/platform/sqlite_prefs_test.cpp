// The preference store on SQLite, tested on real files in a fresh folder.
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sqlite/folder_claim.h"
#include "platform/sqlite/sqlite_prefs.h"

namespace {

namespace fs = std::filesystem;
using platform::Batch;
using platform::Prefs;
using sqlite_store::OpenPrefs;

// Tests declare this before the stores they open in it, so by reverse order of destruction the
// stores close before the folder is removed. Two tests can run side by side, as mkdtemp gives each
// object a folder with a fresh name.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the X's in place and returns a pointer into the same buffer, so the pattern
    // has to be a writable string and path_ takes its copy before the pattern goes out of scope.
    std::string pattern = (fs::temp_directory_path() / "tarrowin-prefs-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    // The error_code overload reports a failed removal instead of throwing; an exception leaving a
    // destructor would end the whole test run.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string file() const { return path_ + "/" + sqlite_store::kFileName; }

 private:
  std::string path_;
};

// A file that is missing or cannot be opened reads as an empty string, so a caller that needs the
// file to exist has to check for that itself.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The bytes are on their way to the file once the stream closes
// at the end of the function, so a store may be opened straight after the call.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs SQL on the file directly, as another program would.
void RawSql(const std::string& file, const std::string& sql) {
  // A missing file is created, which the damage cases rely on to build a database from nothing. A
  // failed ASSERT here leaves just this helper; the calling test goes on.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  // The message is allocated by sqlite3_exec and belongs to the caller. It stays null on success,
  // and sqlite3_free does nothing with null.
  sqlite3_free(error);
  sqlite3_close(db);
}

// The files in `dir` whose names start with `prefix`, other than `except`.
std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
  // Directory iteration has no defined order, so callers must not expect the result to be sorted
  // by name or age.
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix)) out.push_back(entry.path().string());
  }
  return out;
}

// The kept-aside main files (not their journal files).
std::vector<std::string> KeptFiles(const std::string& dir) {
  // One kept database can leave several files that share its name, told apart by suffix. Dropping
  // the suffixed ones makes the size of the result the number of databases set aside.
  std::vector<std::string> out;
  for (const std::string& f : FilesStartingWith(dir, std::string(sqlite_store::kFileName) + ".damaged-"))
    if (!f.ends_with("-wal") && !f.ends_with("-shm") && !f.ends_with("-journal")) out.push_back(f);
  return out;
}

// The store stays open throughout, so this checks what a live store answers; the test after it
// checks what comes back from disk.
TEST(SqlitePrefs, DefaultsAndTypes) {
  TempDir dir;
  auto prefs = OpenPrefs(dir.path());
  EXPECT_EQ(prefs->notice(), "");
  EXPECT_FALSE(prefs->HasKey("MY_LEVEL"));
  EXPECT_EQ(prefs->GetInt("MY_LEVEL"), 0);
  EXPECT_EQ(prefs->GetInt("MY_LEVEL", 7), 7);
  EXPECT_EQ(prefs->GetString("PLAYER1_NAME", "East"), "East");

  prefs->SetInt("MY_LEVEL", 3);
  EXPECT_TRUE(prefs->HasKey("MY_LEVEL"));
  EXPECT_EQ(prefs->GetInt("MY_LEVEL", 7), 3);
  EXPECT_EQ(prefs->GetString("MY_LEVEL", "none"), "none") << "an integer key does not read as a string";

  // The key changes type in both directions, integer to string and back. After each change the old
  // type must read as the default, so a leftover of the former value would show.
  prefs->SetString("MY_LEVEL", "five");
  EXPECT_EQ(prefs->GetString("MY_LEVEL"), "five");
  EXPECT_EQ(prefs->GetInt("MY_LEVEL", -1), -1) << "a string replaced the integer";
  prefs->SetInt("MY_LEVEL", 4);
  EXPECT_EQ(prefs->GetInt("MY_LEVEL"), 4);
  EXPECT_EQ(prefs->GetString("MY_LEVEL", "none"), "none");

  prefs->SetString("ABANDONED_TEXT", "");
  EXPECT_TRUE(prefs->HasKey("ABANDONED_TEXT")) << "an empty string is a value";
  EXPECT_EQ(prefs->GetString("ABANDONED_TEXT", "x"), "");
}

TEST(SqlitePrefs, ValuesSurviveClosingAndReopening) {
  TempDir dir;
  {
    // The block closes this store before the second one is opened, so the values below must come
    // from the file and not from the first store's memory.
    auto prefs = OpenPrefs(dir.path());
    prefs->SetInt("ZERO", 0);
    prefs->SetInt("MIN", INT_MIN);
    prefs->SetInt("MAX", INT_MAX);
    prefs->SetInt("NEG", -42);
    prefs->SetString("NAME", "Alice");
    prefs->SetString("EMPTY", "");
    // One key turns from string to integer and the other from integer to string. If a write left
    // the old type's value in the row, the reopened store would answer for both types.
    prefs->SetString("TURNED", "was a string");
    prefs->SetInt("TURNED", 9);
    prefs->SetInt("TURNED_BACK", 1);
    prefs->SetString("TURNED_BACK", "now a string");
  }
  auto prefs = OpenPrefs(dir.path());
  EXPECT_EQ(prefs->notice(), "");
  EXPECT_TRUE(prefs->HasKey("ZERO"));
  // A default of 5 separates a stored 0 from an absent key; with the usual default of 0 the two
  // would look the same.
  EXPECT_EQ(prefs->GetInt("ZERO", 5), 0);
  EXPECT_EQ(prefs->GetInt("MIN"), INT_MIN);
  EXPECT_EQ(prefs->GetInt("MAX"), INT_MAX);
  EXPECT_EQ(prefs->GetInt("NEG"), -42);
  EXPECT_EQ(prefs->GetString("NAME"), "Alice");
  EXPECT_TRUE(prefs->HasKey("EMPTY"));
  EXPECT_EQ(prefs->GetString("EMPTY", "x"), "");
  EXPECT_EQ(prefs->GetInt("TURNED"), 9);
  EXPECT_EQ(prefs->GetString("TURNED", "none"), "none");
  EXPECT_EQ(prefs->GetString("TURNED_BACK"), "now a string");
  EXPECT_EQ(prefs->GetInt("TURNED_BACK", -1), -1);
  EXPECT_FALSE(prefs->HasKey("NEVER"));
}

TEST(SqlitePrefs, FileIsWhereAskedInWalMode) {
  TempDir dir;
  const std::string nested = dir.path() + "/a/b/tarrowin";
  auto prefs = OpenPrefs(nested);
  prefs->SetInt("K", 1);
  ASSERT_TRUE(fs::exists(nested + "/" + sqlite_store::kFileName)) << "the folder is made as needed";

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((nested + "/" + sqlite_store::kFileName).c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  // WAL mode is recorded in the database file itself, so a second connection that never asked for
  // it still reports it.
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  // The text belongs to the statement and is gone after sqlite3_finalize, so it is compared first.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
  sqlite3_finalize(s);
  sqlite3_close(db);
}

void FillOldValues(Prefs& prefs) {
  prefs.SetInt("SCORE", 10);
  prefs.SetString("NAME", "old");
  prefs.SetInt("TYPE_CHANGE", 1);
}

// The old values, whatever a batch tried to do to them.
void ExpectOldValues(Prefs& prefs) {
  EXPECT_EQ(prefs.GetInt("SCORE"), 10);
  EXPECT_EQ(prefs.GetString("NAME"), "old");
  // The two reads together pin the type: the integer is back, and no text from the batch is left
  // beside it.
  EXPECT_EQ(prefs.GetInt("TYPE_CHANGE"), 1);
  EXPECT_EQ(prefs.GetString("TYPE_CHANGE", "none"), "none");
  EXPECT_FALSE(prefs.HasKey("NEW_KEY"));
}

// Covers the different things an undo has to handle: a key changed twice (10 to 11 to 12 must go
// back to 10, not 11), a replaced string, a change of type, and a key that did not exist before.
void WriteNewValues(Prefs& prefs) {
  prefs.SetInt("SCORE", 11);
  prefs.SetInt("SCORE", 12);
  prefs.SetString("NAME", "new");
  prefs.SetString("TYPE_CHANGE", "text");
  prefs.SetInt("NEW_KEY", 5);
}

TEST(SqlitePrefs, AbandonedBatchLeavesThePreviousValues) {
  TempDir dir;
  {
    auto prefs = OpenPrefs(dir.path());
    FillOldValues(*prefs);
    {
      // Leaving the block without Commit abandons the batch, as an exception or an early return
      // would.
      Batch batch(*prefs);
      WriteNewValues(*prefs);
      EXPECT_EQ(prefs->GetInt("SCORE"), 12) << "a batch's writes read back while it is open";
    }
    ExpectOldValues(*prefs);
    prefs->SetInt("AFTER", 1);  // the store goes on working after an abandoned batch
  }
  // The check before this looked at the live store; this one looks at the file, where an undo in
  // memory alone would not be enough.
  auto prefs = OpenPrefs(dir.path());
  ExpectOldValues(*prefs);
  EXPECT_EQ(prefs->GetInt("AFTER"), 1);
}

TEST(SqlitePrefs, AnInnerBatchJoinsTheOuterOne) {
  TempDir dir;
  {
    auto prefs = OpenPrefs(dir.path());
    FillOldValues(*prefs);
    // Declared after prefs, so it is destroyed first, while the store it has to roll back still
    // exists.
    Batch outer(*prefs);
    {
      Batch inner(*prefs);
      WriteNewValues(*prefs);
      // Committing the inner batch makes nothing permanent by itself: the values stay readable,
      // but their fate hangs on the outer batch, which has no Commit.
      inner.Commit();
    }
    EXPECT_EQ(prefs->GetInt("SCORE"), 12);
  }  // the outer batch is abandoned, taking the inner one with it
  auto prefs = OpenPrefs(dir.path());
  ExpectOldValues(*prefs);
}

TEST(SqlitePrefs, CommittedBatchLandsWhole) {
  TempDir dir;
  {
    auto prefs = OpenPrefs(dir.path());
    FillOldValues(*prefs);
    Batch batch(*prefs);
    for (int i = 0; i < 206; ++i) {
      // Even numbers become integers and odd ones strings, so both kinds share one batch: i = 4
      // gives INT_4 = 12 and i = 5 gives STR_5 = "value 5".
      if (i % 2 == 0)
        prefs->SetInt("INT_" + std::to_string(i), i * 3);
      else
        prefs->SetString("STR_" + std::to_string(i), "value " + std::to_string(i));
    }
    WriteNewValues(*prefs);
    batch.Commit();
  }
  auto prefs = OpenPrefs(dir.path());
  for (int i = 0; i < 206; ++i) {
    // The default of -1 matters for INT_0, whose stored value is 0 and would otherwise look like a
    // missing key.
    if (i % 2 == 0)
      EXPECT_EQ(prefs->GetInt("INT_" + std::to_string(i), -1), i * 3);
    else
      EXPECT_EQ(prefs->GetString("STR_" + std::to_string(i)), "value " + std::to_string(i));
  }
  EXPECT_EQ(prefs->GetInt("SCORE"), 12);
  EXPECT_EQ(prefs->GetString("NAME"), "new");
  EXPECT_EQ(prefs->GetString("TYPE_CHANGE"), "text");
  EXPECT_EQ(prefs->GetInt("NEW_KEY"), 5);
}

TEST(SqlitePrefs, AwkwardKeysAndTextsRoundTripUnchanged) {
  std::string every_byte;  // every byte but NUL, including ones that are not UTF-8
  for (int b = 1; b < 256; ++b) every_byte.push_back(static_cast<char>(b));
  // The texts serve as values and as keys. Quotes, semicolons, placeholders and format marks would
  // change the meaning of a statement or a format string if the store pasted them into one.
  const std::vector<std::string> texts = {
      "it's",
      "\"double\" and 'single' quotes",
      "a'; DROP TABLE prefs; --",
      "semi;colons;;",
      "100% of %s %d %n %%",
      "?1 ?2 :name @x $y",
      "Zoë, Ångström, Łódź, Ελληνικά, Русский, 日本語, 한국어, ♠♥♣♦, 🂡🃏",
      "tab\there\nnew line\r\n",
      "\x01\x02\x7f\x80\xfe\xff broken \xc3 utf-8 \xe6\x97",
      every_byte,
      std::string(100000, 'x'),
  };
  TempDir dir;
  {
    auto prefs = OpenPrefs(dir.path());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      prefs->SetString("TEXT_" + std::to_string(i), texts[i]);
      // The number ties a key to its place in the list: "it's" at index 0 holds 100, the next text
      // 101. Two keys that were mixed up on disk would return the wrong number.
      prefs->SetInt(texts[i], static_cast<int>(i) + 100);
    }
  }
  auto prefs = OpenPrefs(dir.path());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(prefs->GetString("TEXT_" + std::to_string(i)), texts[i]);
    EXPECT_EQ(prefs->GetInt(texts[i]), static_cast<int>(i) + 100);
  }
  // "it" would exist if a key were cut at its quote, and "IT'S" if keys were compared without
  // regard to case.
  EXPECT_FALSE(prefs->HasKey("it"));
  EXPECT_FALSE(prefs->HasKey("IT'S"));
  prefs->SetInt("after", 1);  // the table is still there and writable
  EXPECT_EQ(OpenPrefs(dir.path())->GetInt("after"), 1);
}

// Holds the file's write lock from another connection, as a second copy of the game might.
class WriteLock {
 public:
  explicit WriteLock(const std::string& file) {
    sqlite3_open(file.c_str(), &db_);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write. In WAL mode
    // other connections can still read, which lets a test look at the file while the lock is held.
    sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  }
  ~WriteLock() { Release(); }
  void Release() {
    // A null handle marks a lock already released, so an explicit Release followed by the
    // destructor does the work once.
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

// A save that changes nothing does not touch the file, so it neither waits
// for nor fails on a file that another program holds.
TEST(SqlitePrefs, UnchangedValuesAreNotRewritten) {
  TempDir dir;
  auto prefs = OpenPrefs(dir.path());
  prefs->SetInt("SCORE", 3);
  prefs->SetString("NAME", "Ann");
  // Declared after the store and so destroyed before it: the file is free again by the time the
  // store closes.
  WriteLock lock(dir.file());
  {
    // Unchanged values are tried both inside a batch and as single writes, since the two could
    // reach the file by different paths.
    Batch batch(*prefs);
    prefs->SetInt("SCORE", 3);
    prefs->SetString("NAME", "Ann");
    batch.Commit();
  }
  prefs->SetInt("SCORE", 3);
  prefs->SetString("NAME", "Ann");
  EXPECT_EQ(prefs->notice(), "");
}

// A save that fails (here: another program holds the file's write lock) is
// kept whole and lands at the next chance, whichever comes first.
struct Landing {
  const char* name;
  // The store is passed as a reference to its owner, so that a landing can also destroy it; the
  // test must allow for a null pointer afterwards.
  void (*land)(std::unique_ptr<Prefs>& prefs);
};

const Landing kLandings[] = {
    {"the next change", [](std::unique_ptr<Prefs>& p) { p->SetInt("OTHER", 1); }},
    {"the next save, changing nothing",
     [](std::unique_ptr<Prefs>& p) {
       // LEVEL already reads as 2 at this point, so the batch brings no change of its own. Its
       // commit still has to carry out the writes left over from before.
       Batch batch(*p);
       p->SetInt("LEVEL", 2);
       batch.Commit();
     }},
    {"a retry", [](std::unique_ptr<Prefs>& p) { p->RetrySaving(); }},
    {"closing the store", [](std::unique_ptr<Prefs>& p) { p.reset(); }},
};

TEST(SqlitePrefs, AWriteThatFailedIsKeptAndLandsAtTheNextChance) {
  for (const Landing& landing : kLandings) {
    SCOPED_TRACE(landing.name);
    TempDir dir;
    auto prefs = OpenPrefs(dir.path());
    prefs->SetInt("SCORE", 1);
    prefs->SetInt("LEVEL", 1);
    {
      // The lock lasts to the end of the block, past the batch declared after it, and is gone when
      // the landing is tried.
      WriteLock lock(dir.file());
      // Two saves fail in a row here, a single write and then a batch. Both have to be remembered,
      // as SCORE and LEVEL are checked together once the landing is done.
      prefs->SetInt("SCORE", 2);
      Batch batch(*prefs);
      prefs->SetInt("LEVEL", 2);
      batch.Commit();
      EXPECT_EQ(prefs->save_problem(), platform::SaveProblem::InUse) << "the person is told why";
      EXPECT_EQ(prefs->GetInt("SCORE"), 2) << "the run goes on with the values it wrote";
      EXPECT_EQ(prefs->GetInt("LEVEL"), 2);
      // A second store reads the file past the lock. It must show the old 1 while the first store
      // answers 2, which proves that the new value lives in memory alone.
      EXPECT_EQ(OpenPrefs(dir.path())->GetInt("SCORE"), 1) << "nothing reached the file";
    }
    prefs->SetInt("SCORE", 2);  // the same value again is no reason to touch the file
    landing.land(prefs);
    // The store is null when the landing was to close it; whether its writes arrived then shows
    // only in the reopened one.
    if (prefs) {
      EXPECT_EQ(prefs->save_problem(), platform::SaveProblem::None);
    }
    auto reopened = OpenPrefs(dir.path());
    EXPECT_EQ(reopened->GetInt("SCORE"), 2);
    EXPECT_EQ(reopened->GetInt("LEVEL"), 2);
  }
}

// The revision tells a writer whether what it wrote still stands.
TEST(SqlitePrefs, TheRevisionMovesWithEveryChangeAndWithEveryBatchThatDidNotLand) {
  TempDir dir;
  auto prefs = OpenPrefs(dir.path());
  prefs->SetInt("SCORE", 1);
  std::uint64_t r = prefs->revision();
  EXPECT_NE(r, 0u);
  prefs->SetInt("SCORE", 1);
  EXPECT_EQ(prefs->revision(), r) << "an unchanged value changes nothing";
  prefs->SetInt("SCORE", 2);
  EXPECT_NE(prefs->revision(), r);

  {
    Batch batch(*prefs);
    prefs->SetInt("SCORE", 3);
    // Taken after the write, which moves the revision itself, so that the comparison below is
    // about Commit alone.
    r = prefs->revision();
    batch.Commit();
    EXPECT_EQ(prefs->revision(), r) << "a batch that landed";
  }
  {
    Batch batch(*prefs);
    prefs->SetInt("SCORE", 4);
    r = prefs->revision();
  }
  // The undo took SCORE from 4 back to 3. A writer that remembers having written 4 would be wrong
  // if the revision stood still.
  EXPECT_NE(prefs->revision(), r) << "a batch undone";
  EXPECT_EQ(prefs->GetInt("SCORE"), 3);
  {
    WriteLock lock(dir.file());
    Batch batch(*prefs);
    prefs->SetInt("SCORE", 5);
    r = prefs->revision();
    // The lock makes this commit fail. The revision has to move even though a failed save keeps
    // its values readable, because what was written is not in the file.
    batch.Commit();
    EXPECT_NE(prefs->revision(), r) << "a batch that could not be written";
  }
}

// Ways a file can be unusable; each must be kept aside, bytes and all.
struct Damage {
  const char* name;
  // Called with the path of the main file in an empty folder, before a store is opened there; it
  // has to leave something at that path.
  void (*make)(const std::string& file);
};

std::string SqliteHeaderThenGarbage() {
  // The literal's closing NUL is not copied into a std::string, so it is added by hand to complete
  // the 16 bytes with which an SQLite database starts.
  std::string bytes = "SQLite format 3";
  bytes.push_back('\0');
  // The length is given because the bytes include zeros; without it the string would end before
  // the first zero and hold a single byte.
  bytes += std::string("\x10\x00\x02\x02\x00\x40\x20\x20", 8);
  // A fixed formula in place of random bytes, so that a failure repeats: it starts 7, 138, 18, the
  // last from 269 modulo 251.
  for (int i = 0; i < 8000; ++i) bytes.push_back(static_cast<char>((i * 131 + 7) % 251));
  return bytes;
}

// The cases reach different depths. Some files are no database, some are sound databases whose
// prefs is not the expected table, so that opening them without an error proves nothing, and one
// is a real store cut short.
const Damage kDamages[] = {
    {"garbage bytes",
     [](const std::string& file) {
       std::string bytes;
       for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 37 + 11) % 256));
       WriteBytes(file, bytes);
     }},
    {"text file", [](const std::string& file) { WriteBytes(file, "PLAYER1_NAME=East\n"); }},
    {"sqlite header then garbage", [](const std::string& file) { WriteBytes(file, SqliteHeaderThenGarbage()); }},
    {"wrong table shape",
     [](const std::string& file) { RawSql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value BLOB)"); }},
    {"key not the primary key",
     [](const std::string& file) { RawSql(file, "CREATE TABLE prefs(key TEXT, ivalue INTEGER, svalue TEXT)"); }},
    {"a view in the table's place",
     [](const std::string& file) {
       // The view offers the very column names of a proper table, so comparing columns by name
       // would not tell them apart; what differs is the kind of object.
       RawSql(file, "CREATE TABLE t(key TEXT PRIMARY KEY, ivalue INTEGER, svalue TEXT);"
                    "CREATE VIEW prefs AS SELECT * FROM t");
     }},
    {"truncated database",
     [](const std::string& file) {
       {
         // The store closes at the end of the block, which moves the log into the main file.
         // Before that the main file could be nearly empty, and cutting it would damage little.
         auto prefs = OpenPrefs(fs::path(file).parent_path().string());
         Batch batch(*prefs);
         // 3000 values of 100 bytes make at least 300,000 bytes, so half of the file is sure to
         // take stored rows with it.
         for (int i = 0; i < 3000; ++i) prefs->SetString("KEY_" + std::to_string(i), std::string(100, 'v'));
         batch.Commit();
       }
       fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"a folder in the file's place", [](const std::string& file) { fs::create_directory(file); }},
};

TEST(SqlitePrefs, DamagedFileIsKeptAsideAndAFreshStoreWorks) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    TempDir dir;
    damage.make(dir.file());
    // Type and contents are recorded before the store is opened, since opening moves the damaged
    // thing away and puts a new file at this path.
    const bool was_folder = fs::is_directory(dir.file());
    const std::string bytes = was_folder ? "" : ReadBytes(dir.file());

    auto prefs = OpenPrefs(dir.path());
    const std::vector<std::string> kept = KeptFiles(dir.path());
    // Must stop the test on failure, because kept[0] is used from here on.
    ASSERT_EQ(kept.size(), 1u);
    if (was_folder)
      EXPECT_TRUE(fs::is_directory(kept[0]));
    else
      EXPECT_EQ(ReadBytes(kept[0]), bytes) << "the damaged file is kept as it was";
    EXPECT_EQ(prefs->notice(),
              "The preferences file was damaged; it was kept as " + kept[0] + " and a fresh one was started.");

    EXPECT_EQ(prefs->GetString("PLAYER1_NAME", "East"), "East");
    prefs->SetString("PLAYER1_NAME", "Bo");
    prefs.reset();
    auto reopened = OpenPrefs(dir.path());
    EXPECT_EQ(reopened->notice(), "") << "the fresh file is sound";
    EXPECT_EQ(reopened->GetString("PLAYER1_NAME"), "Bo");
  }
}

TEST(SqlitePrefs, EveryDamagedFileGetsANameOfItsOwn) {
  TempDir dir;
  WriteBytes(dir.file(), "first damaged file");
  WriteBytes(dir.file() + "-wal", "its journal");
  // The returned store is dropped at once, so it is closed before the next line overwrites the
  // fresh file it made.
  OpenPrefs(dir.path());
  WriteBytes(dir.file(), "second damaged file");
  OpenPrefs(dir.path());

  const std::vector<std::string> kept = KeptFiles(dir.path());
  ASSERT_EQ(kept.size(), 2u);
  std::vector<std::string> contents = {ReadBytes(kept[0]), ReadBytes(kept[1])};
  // The two names come in directory order, which is not defined, so the contents are sorted before
  // they are compared.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damaged file", "second damaged file"}));
  // Both branches name elements of kept, so the reference stays valid as long as the vector does.
  const std::string& first = ReadBytes(kept[0]) == "first damaged file" ? kept[0] : kept[1];
  EXPECT_EQ(ReadBytes(first + "-wal"), "its journal") << "the journal goes with its file";
}

TEST(SqlitePrefs, OddRowsReadAsAbsentWithoutTurningTheFileAway) {
  TempDir dir;
  OpenPrefs(dir.path())->SetInt("GOOD", 1);
  // The rows are legal for SQLite but not for the store: a number beyond the range of int, no
  // value at all, a fraction, a blob as value, and a blob as key. That last one has the bytes of
  // "KK", so the text key KK must not find it.
  RawSql(dir.file(),
         "INSERT INTO prefs VALUES('HUGE', 99999999999, NULL);"
         "INSERT INTO prefs VALUES('NOTHING', NULL, NULL);"
         "INSERT INTO prefs VALUES('REAL', 1.5, NULL);"
         "INSERT INTO prefs VALUES('BLOB_VALUE', NULL, x'00ff');"
         "INSERT INTO prefs VALUES(x'4b4b', 3, NULL);");
  auto prefs = OpenPrefs(dir.path());
  EXPECT_EQ(prefs->notice(), "");
  EXPECT_EQ(prefs->GetInt("GOOD"), 1);
  for (const char* key : {"HUGE", "NOTHING", "REAL", "BLOB_VALUE", "KK"}) {
    EXPECT_FALSE(prefs->HasKey(key)) << key;
    EXPECT_EQ(prefs->GetInt(key, -7), -7) << key;
  }
  prefs->SetInt("HUGE", 5);  // an odd row is simply replaced by the next write
  EXPECT_EQ(OpenPrefs(dir.path())->GetInt("HUGE"), 5);
}

TEST(SqlitePrefs, AFolderThatCannotBeMadeKeepsValuesInMemory) {
  TempDir dir;
  // A plain file in the middle of the path makes creating the folder fail even for the superuser,
  // whom missing permissions would not stop.
  WriteBytes(dir.path() + "/plain-file", "not a folder");
  auto prefs = OpenPrefs(dir.path() + "/plain-file/tarrowin");
  EXPECT_NE(prefs->notice().find("progress will not be kept"), std::string::npos) << prefs->notice();
  prefs->SetInt("SCORE", 1);
  {
    Batch batch(*prefs);
    // Batches must work without a file too: the abandoned one puts SCORE back to 1, and the
    // committed one further down leaves it at 3.
    prefs->SetInt("SCORE", 2);
    prefs->SetString("NAME", "x");
  }
  EXPECT_EQ(prefs->GetInt("SCORE"), 1);
  EXPECT_FALSE(prefs->HasKey("NAME"));
  {
    Batch batch(*prefs);
    prefs->SetInt("SCORE", 3);
    batch.Commit();
  }
  EXPECT_EQ(prefs->GetInt("SCORE"), 3);
  EXPECT_EQ(prefs->save_problem(), platform::SaveProblem::ReadOnly) << "nothing written was kept";
}

// Sets a variable for the length of a scope, or unsets it when the value is null. Objects for the
// same name may be nested, because they are undone in reverse order.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before the change, since setenv may invalidate the pointer from
    // getenv. The optional keeps a variable that was unset apart from one that was empty, so the
    // destructor can restore either.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Holds the pointer, not a copy, so the name must outlive the object; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SqlitePrefs, DefaultDataDirFollowsTheEnvironment) {
  ScopedEnv home("HOME", "/home/ann");
  {
    ScopedEnv data("TARROWIN_DATA_DIR", "/srv/tarrowin-data");
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(sqlite_store::DefaultDataDir(), "/srv/tarrowin-data");
  }
  // Unset explicitly for the rest of the test, so that a value in the environment of whoever runs
  // it cannot decide the result.
  ScopedEnv data("TARROWIN_DATA_DIR", nullptr);
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(sqlite_store::DefaultDataDir(), "/xdg/tarrowin");
  }
  {
    // A relative path here is ignored as if the variable were unset, and the folder under HOME is
    // used.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/path");
    EXPECT_EQ(sqlite_store::DefaultDataDir(), "/home/ann/.local/share/tarrowin");
  }
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(sqlite_store::DefaultDataDir(), "/home/ann/.local/share/tarrowin");
}

// A full save of this many keys, as the table writes after every move.
constexpr int kBatchKeys = 206;

// Writes generation after generation, each a batch of every key, until killed;
// tells `report_fd` each generation once its batch is committed.
[[noreturn]] void WriteGenerationsForever(const std::string& dir, int report_fd) {
  auto prefs = OpenPrefs(dir);
  // Goes on from the stored generation, so numbers keep rising from one killed writer to the next;
  // an empty store reads as 0 and starts at 1.
  for (int gen = prefs->GetInt("GEN") + 1;; ++gen) {
    Batch batch(*prefs);
    prefs->SetInt("GEN", gen);
    for (int i = 1; i < kBatchKeys; ++i) {
      // The values carry their generation: in generation 7, I2 is 7002 and S3 is "7/3". A key left
      // over from generation 6 would read 6002 and give itself away.
      if (i % 2 == 0)
        prefs->SetInt("I" + std::to_string(i), gen * 1000 + i);
      else
        prefs->SetString("S" + std::to_string(i), std::to_string(gen) + "/" + std::to_string(i));
    }
    batch.Commit();
    // Sent after the commit, so a reported generation must be in the file. A kill between the two
    // steps leaves the file one ahead of the reports, which is allowed.
    if (write(report_fd, &gen, sizeof gen) != sizeof gen) _exit(4);
  }
}

// The generation the store holds, checking that every key belongs to it.
int CheckOneGeneration(Prefs& prefs) {
  // Generation 0 means that no batch has landed, and then none of the other keys may exist either;
  // from 1 on they must be there and match.
  const int gen = prefs.GetInt("GEN");
  for (int i = 1; i < kBatchKeys; ++i) {
    if (i % 2 == 0) {
      const std::string key = "I" + std::to_string(i);
      EXPECT_EQ(prefs.HasKey(key), gen > 0) << key;
      if (gen > 0) {
        EXPECT_EQ(prefs.GetInt(key), gen * 1000 + i) << key;
      }
    } else {
      const std::string key = "S" + std::to_string(i);
      EXPECT_EQ(prefs.HasKey(key), gen > 0) << key;
      if (gen > 0) {
        EXPECT_EQ(prefs.GetString(key), std::to_string(gen) + "/" + std::to_string(i)) << key;
      }
    }
  }
  return gen;
}

// The generations a writer reported: reads `count` of them, or all until the
// writer's end is closed when `count` is -1; the last one read, or `last`.
int ReadReports(int fd, int count, int last) {
  // Each read waits for a report, so a count of 2 returns once two batches are committed. A count
  // of 0 reads nothing and returns `last`; -1 moves away from zero, which leaves the end of the
  // pipe to stop the loop.
  for (int value = 0; count != 0 && read(fd, &value, sizeof value) == sizeof value; --count) last = value;
  return last;
}

// Each writer is killed after a chosen number of its batches (none, for a kill
// while it opens the store) and a random pause into the next, so that how far
// the writers get does not depend on how busy the machine is.
TEST(SqlitePrefs, AKillDuringABatchNeverLeavesHalfOfIt) {
  TempDir dir;
  // The fixed seed repeats the same choices of batches and pauses on each run, although the exact
  // moment of a kill still varies.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> batches_before_kill(0, 3);
  std::uniform_int_distribution<int> pause_us(0, 3000);
  int last_gen = 0;
  for (int round = 0; round < 200; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // No store is open in this process now, as the one below ends with its round. An SQLite
    // connection must not be carried across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteGenerationsForever(dir.path(), fds[1]);
    }
    // The parent must give up its own copy of the writing end. While it is open the pipe has no
    // end, and the later read of the remaining reports would wait forever.
    close(fds[1]);
    int reported = ReadReports(fds[0], batches_before_kill(random), last_gen);
    usleep(static_cast<useconds_t>(pause_us(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Picks up what the writer reported during the pause. The writer is dead and reaped, so the
    // pipe ends after the last report and this cannot block.
    reported = ReadReports(fds[0], -1, reported);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was killed, not finished";

    auto prefs = OpenPrefs(dir.path());
    ASSERT_EQ(prefs->notice(), "") << "round " << round;
    const int gen = CheckOneGeneration(*prefs);
    // The checks in CheckOneGeneration record a failure without stopping, so the test stops here,
    // before another writer covers the traces.
    if (::testing::Test::HasFailure()) FAIL() << "half a batch after round " << round;
    ASSERT_GE(gen, reported) << "round " << round << ": a committed batch was lost";
    last_gen = gen;
  }
  // Guards against a test that proves nothing. With 0 to 3 batches awaited in each of 200 rounds,
  // about 300 are to be expected, so 10 is a low bar.
  EXPECT_GT(last_gen, 10) << "the writers committed batches between the kills";
  EXPECT_TRUE(KeptFiles(dir.path()).empty());
}

// Runs `body` in a child process, whose limits, mounts and identity it may
// change, and returns its exit status.
int InChild(const std::function<int()>& body) {
  const pid_t child = fork();
  // _exit skips the destructors of objects copied from the parent; a copied TempDir would
  // otherwise delete the folder the parent still uses. What the body itself created is destroyed
  // as it returns.
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal yields 128 plus its number, 137 for SIGKILL, which stays clear of
  // the small codes the bodies return.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

constexpr int kSkipped = 77;  // a child that could not set up its case

// Ways the disk can refuse a save, each with how room is made again.
struct FullDisk {
  const char* name;
  bool (*fill)(const std::string& dir);
  void (*make_room)(const std::string& dir);
};

// A small file system of its own, mounted where only this child sees it, then filled.
bool MountSmallDisk(const std::string& dir) {
  // The child gets its own set of mounts, and making them private keeps the new one from spreading
  // back to the rest of the system. This needs privileges, so a refusal counts as a case that
  // cannot be set up.
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  return mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=2m") == 0;
}

bool FillDisk(const std::string& dir) {
  std::ofstream ballast(dir + "/ballast", std::ios::binary);
  const std::string block(4096, 'b');
  // Flushing after each block brings the write error out at once, and the failed stream then ends
  // the loop.
  while (ballast.write(block.data(), static_cast<std::streamsize>(block.size())) && ballast.flush()) {
  }
  return true;
}

bool LimitFileSize(const std::string&) {
  signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit fails instead of ending the process
  rlimit limit{};
  // The present limits are read first because only the soft one is lowered. The hard one stays, so
  // LiftFileSizeLimit can raise the soft limit again without privileges.
  getrlimit(RLIMIT_FSIZE, &limit);
  // 65,536 bytes leave room for a small store but not for the text of 300 KiB that the test saves.
  limit.rlim_cur = 64 * 1024;
  return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

void LiftFileSizeLimit(const std::string&) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_FSIZE, &limit);
}

// In the first case the store is opened before the disk is filled, so that its file exists by the
// time no room is left.
const FullDisk kFullDisks[] = {
    {"a full file system",
     [](const std::string& dir) { return MountSmallDisk(dir) && OpenPrefs(dir) && FillDisk(dir); },
     [](const std::string& dir) { fs::remove(dir + "/ballast"); }},
    {"a file size limit", LimitFileSize, LiftFileSizeLimit},
};

// The career point of a save that found no room reaches the disk once there is room again.
TEST(SqlitePrefs, ASaveThatFoundTheDiskFullLandsWhenThereIsRoom) {
  const std::string big(300 * 1024, 'x');
  for (const FullDisk& disk : kFullDisks) {
    SCOPED_TRACE(disk.name);
    TempDir dir;
    const int status = InChild([&] {
      if (!disk.fill(dir.path())) return kSkipped;
      auto prefs = OpenPrefs(dir.path());
      prefs->SetInt("MY_PROGRESS", 100);
      {
        Batch batch(*prefs);
        prefs->SetInt("MY_PROGRESS", 101);
        prefs->SetString("BIG", big);
        batch.Commit();
      }
      // Assertions made in the child would not reach the parent, so each outcome has its own exit
      // code, which the parent explains below.
      if (prefs->save_problem() == platform::SaveProblem::None) return 1;
      disk.make_room(dir.path());
      // Nothing is set again here, so the retry has to work from what the store remembered of the
      // failed batch.
      prefs->RetrySaving();
      if (prefs->save_problem() != platform::SaveProblem::None) return 2;
      prefs.reset();
      auto reopened = OpenPrefs(dir.path());
      // Both keys belonged to the failed batch, so finding one without the other counts as a
      // failure as well.
      return reopened->GetInt("MY_PROGRESS") == 101 && reopened->GetString("BIG") == big ? 0 : 3;
    });
    if (status == kSkipped) {
      std::printf("skipped: %s cannot be made on this machine\n", disk.name);
      continue;
    }
    EXPECT_NE(status, 1) << "the save was reported kept although there was no room";
    EXPECT_NE(status, 2) << "the save did not land once there was room";
    EXPECT_EQ(status, 0);
  }
}

// A disk with little room left must hold the log as well as the file.
TEST(SqlitePrefs, TheLogStaysSmallWhateverIsSaved) {
  TempDir dir;
  auto prefs = OpenPrefs(dir.path());
  std::uintmax_t largest = 0;
  for (int save = 0; save < 60; ++save) {
    Batch batch(*prefs);
    // The save number is part of each value, so KEY_5 goes 5, 1005, 2005. With equal values the
    // later saves would be left out as unchanged and the log would not grow.
    for (int i = 0; i < 206; ++i) prefs->SetString("KEY_" + std::to_string(i), std::to_string(save * 1000 + i));
    batch.Commit();
    std::error_code ec;
    // Measured while the store is open, since a clean close removes the log. The error code covers
    // a moment when there is no log file.
    const std::uintmax_t size = fs::file_size(dir.file() + "-wal", ec);
    if (!ec) largest = std::max(largest, size);
  }
  EXPECT_LE(largest, 128u * 1024u) << "the log is copied into the file and cut back as it goes";
}

// A store written by a process that died, so that its log is still beside it.
void WriteAndDie(const std::string& dir, const std::function<void(Prefs&)>& write) {
  InChild([&] {
    auto prefs = OpenPrefs(dir);
    write(*prefs);
    // Leaves before prefs is destroyed, so the store is not closed and SQLite does not clear its
    // log away. The return after it is there to give the lambda its int result.
    _exit(0);
    return 0;
  });
}

void WriteCareer(Prefs& prefs) {
  prefs.SetInt("MY_LEVEL", 7);
  prefs.SetInt("MY_PROGRESS", 12031);
  prefs.SetInt("SAVE_GAME_FLAG", 1);
}

bool HoldsCareer(Prefs& prefs) {
  return prefs.GetInt("MY_LEVEL") == 7 && prefs.GetInt("MY_PROGRESS") == 12031 && prefs.GetInt("SAVE_GAME_FLAG") == 1;
}

// What a read-only folder can hold.
struct ReadOnlyStore {
  const char* name;
  void (*make)(const std::string& dir);
};

const ReadOnlyStore kReadOnlyStores[] = {
    {"closed cleanly", [](const std::string& dir) { WriteCareer(*OpenPrefs(dir)); }},
    {"with its log but not the log's index",
     [](const std::string& dir) {
       WriteAndDie(dir, WriteCareer);
       // Without the index a reader normally has to build it anew, which cannot be done on disk in
       // a folder it may not write to.
       fs::remove(dir + "/" + sqlite_store::kFileName + "-shm");
     }},
};

TEST(SqlitePrefs, AReadOnlyFolderShowsTheCareerItHolds) {
  for (const ReadOnlyStore& store : kReadOnlyStores) {
    SCOPED_TRACE(store.name);
    TempDir dir;
    store.make(dir.path());
    // Done after the store is made, which needs a writable folder. It also opens the folder to
    // other users, as mkdtemp leaves it to its owner alone.
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    // The change of user happens in the child, so the parent keeps its rights. The group is
    // changed first, because after giving up the superuser's identity the child could no longer do
    // it.
    const int status = InChild([&] {
      // The superuser writes anywhere: the folder is read by an ordinary user instead.
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return kSkipped;
      auto prefs = OpenPrefs(dir.path());
      if (!HoldsCareer(*prefs)) return 1;
      if (prefs->notice().find("progress will not be kept") == std::string::npos) return 2;
      prefs->SetInt("MY_PROGRESS", 12032);
      return prefs->save_problem() == platform::SaveProblem::ReadOnly ? 0 : 3;
    });
    // Comes before the checks: a failed ASSERT returns at once, and TempDir needs a writable
    // folder to remove the files.
    chmod(dir.path().c_str(), 0700);
    ASSERT_NE(status, kSkipped);
    EXPECT_NE(status, 1) << "the career on disk was not shown";
    EXPECT_NE(status, 2) << "the person was not told that progress will not be kept";
    EXPECT_EQ(status, 0);
  }
}

// The log of another kind of database, as its program left it when it died.
std::string ForeignLog(const std::string& dir) {
  const std::string file = dir + "/other.sqlite3";
  InChild([&] {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; CREATE TABLE scores(name TEXT, points INTEGER);"
                 "INSERT INTO scores VALUES('Ann', 99), ('Bo', 98);",
                 nullptr, nullptr, nullptr);
    // Ending without sqlite3_close keeps the log on disk; closing the last connection would copy
    // it into the database and delete it.
    _exit(0);
    return 0;
  });
  return ReadBytes(file + "-wal");
}

TEST(SqlitePrefs, ALogThatIsNotTheFilesOwnIsKeptAsideAndTheFileRead) {
  TempDir dir, other;
  WriteCareer(*OpenPrefs(dir.path()));
  const std::string log = ForeignLog(other.path());
  // A log that was not produced reads as an empty string, and the test would then pass without
  // having put a foreign log in place.
  ASSERT_FALSE(log.empty());
  WriteBytes(dir.file() + "-wal", log);

  auto prefs = OpenPrefs(dir.path());
  EXPECT_TRUE(HoldsCareer(*prefs));
  EXPECT_TRUE(KeptFiles(dir.path()).empty()) << "the file itself was not set aside";
  std::vector<std::string> kept;
  for (const std::string& f : FilesStartingWith(dir.path(), std::string(sqlite_store::kFileName) + ".stray-log-"))
    if (f.ends_with("-wal")) kept.push_back(f);
  // Exactly one log must be set aside, and it has to be there before kept[0] is read.
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadBytes(kept[0]), log) << "the log is kept as it was";
  EXPECT_NE(prefs->notice().find(kept[0]), std::string::npos) << prefs->notice();
  prefs.reset();
  EXPECT_TRUE(HoldsCareer(*OpenPrefs(dir.path()))) << "and the career stays with the file";
}

TEST(FolderClaim, OneProgramAtATimeOnADataFolder) {
  TempDir dir;
  auto first = sqlite_store::FolderClaim::Claim(dir.path() + "/data");
  ASSERT_NE(first, nullptr);
  // The child turns the outcome into its exit code, 1 for refused and 0 for granted. It also holds
  // a copy of the parent's claim, whose destructor does not run there because InChild leaves by
  // _exit.
  EXPECT_EQ(InChild([&] { return sqlite_store::FolderClaim::Claim(dir.path() + "/data") ? 0 : 1; }), 1)
      << "a second program is turned away";
  first.reset();
  EXPECT_EQ(InChild([&] { return sqlite_store::FolderClaim::Claim(dir.path() + "/data") ? 0 : 1; }), 0)
      << "the folder is free once the first lets go";
}

}  // namespace
