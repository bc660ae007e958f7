// The contract of the preference store, run against both of its realisations:
// the SQLite file the game keeps and the in-memory store the tests and the
// simulator play on, so that the double cannot drift from the real store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/headless/memory_prefs.h"
#include "platform/prefs.h"
#include "platform/sqlite/sqlite_prefs.h"

namespace {

namespace fs = std::filesystem;
using platform::Batch;
using platform::Prefs;
using Value = std::variant<int, std::string>;
using Model = std::map<std::string, Value, std::less<>>;

struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<Prefs>(const std::string& dir)> open;
};

const StoreKind kStores[] = {
    {"Memory", [](const std::string&) { return std::make_unique<headless::MemoryPrefs>(); }},
    {"SqliteFile", [](const std::string& dir) { return sqlite_store::OpenPrefs(dir); }},
};

void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

class StoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tarrowin-store-contract-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    store_ = GetParam().open(dir_.string());
  }
  void TearDown() override {
    store_.reset();
    fs::remove_all(dir_);
  }
  Prefs& store() { return *store_; }

  // The store holds exactly the model's values among the keys ever written.
  void ExpectHolds(const Model& model, const std::set<std::string>& written, int round) {
    for (const std::string& key : written) {
      SCOPED_TRACE(key);
      const auto it = model.find(key);
      ASSERT_EQ(store().HasKey(key), it != model.end()) << "after batch " << round;
      if (it == model.end()) continue;
      if (const int* number = std::get_if<int>(&it->second)) {
        ASSERT_EQ(store().GetInt(key, *number + 1), *number) << "after batch " << round;
        ASSERT_EQ(store().GetString(key, "none"), "none") << "after batch " << round;
      } else {
        ASSERT_EQ(store().GetString(key, "none"), std::get<std::string>(it->second)) << "after batch " << round;
        ASSERT_EQ(store().GetInt(key, -7), -7) << "after batch " << round;
      }
    }
  }

 private:
  fs::path dir_;
  std::unique_ptr<Prefs> store_;
};

TEST_P(StoreContract, AKeyHoldsOneValueAndAnAbsentOneReadsAsTheDefault) {
  Prefs& p = store();
  EXPECT_FALSE(p.HasKey("MY_LEVEL"));
  EXPECT_EQ(p.GetInt("MY_LEVEL"), 0);
  EXPECT_EQ(p.GetInt("MY_LEVEL", 7), 7);
  EXPECT_EQ(p.GetString("PLAYER1_NAME", "East"), "East");

  p.SetInt("MY_LEVEL", 3);
  EXPECT_TRUE(p.HasKey("MY_LEVEL"));
  EXPECT_EQ(p.GetInt("MY_LEVEL", 7), 3);
  EXPECT_EQ(p.GetString("MY_LEVEL", "none"), "none") << "an integer does not read as a string";
  p.SetString("MY_LEVEL", "five");
  EXPECT_EQ(p.GetString("MY_LEVEL"), "five");
  EXPECT_EQ(p.GetInt("MY_LEVEL", -1), -1) << "the string replaced the integer";
  p.SetInt("MY_LEVEL", 4);
  EXPECT_EQ(p.GetInt("MY_LEVEL"), 4);
  EXPECT_EQ(p.GetString("MY_LEVEL", "none"), "none");

  p.SetString("ABANDONED_TEXT", "");
  EXPECT_TRUE(p.HasKey("ABANDONED_TEXT")) << "an empty string is a value";
  EXPECT_EQ(p.GetString("ABANDONED_TEXT", "x"), "");
  p.SetInt("MIN", INT_MIN);
  p.SetInt("MAX", INT_MAX);
  EXPECT_EQ(p.GetInt("MIN"), INT_MIN);
  EXPECT_EQ(p.GetInt("MAX"), INT_MAX);
}

TEST_P(StoreContract, KeysAndTextsAreKeptExactlyAsGiven) {
  std::string every_byte;  // every byte but NUL, including ones that are not UTF-8
  for (int b = 1; b < 256; ++b) every_byte.push_back(static_cast<char>(b));
  const std::vector<std::string> texts = {
      "",  "it's", "a'; DROP TABLE prefs; --", "100% of %s %d %n %%", "?1 ?2 :name @x $y",
      "Zoë, Łódź, Ελληνικά, 日本語, ♠♥♣♦", "tab\there\nnew line\r\n", "\x80\xfe\xff broken \xc3 utf-8",
      every_byte, std::string(100000, 'x'),
  };
  for (std::size_t i = 0; i < texts.size(); ++i) {
    store().SetString("TEXT_" + std::to_string(i), texts[i]);
    store().SetInt(texts[i], static_cast<int>(i) + 100);
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(store().GetString("TEXT_" + std::to_string(i), "none"), texts[i]);
    EXPECT_EQ(store().GetInt(texts[i]), static_cast<int>(i) + 100);
  }
  EXPECT_FALSE(store().HasKey("it")) << "keys are matched whole";
  EXPECT_FALSE(store().HasKey("IT'S")) << "keys are matched with their case";
}

TEST_P(StoreContract, ABatchLandsWholeOrNotAtAll) {
  Prefs& p = store();
  p.SetInt("SCORE", 10);
  p.SetString("NAME", "old");
  p.SetInt("TYPE_CHANGE", 1);
  const Model old = {{"SCORE", 10}, {"NAME", std::string("old")}, {"TYPE_CHANGE", 1}};
  const std::set<std::string> keys = {"SCORE", "NAME", "TYPE_CHANGE", "NEW_KEY"};
  const auto write_new = [&p] {
    p.SetInt("SCORE", 11);
    p.SetInt("SCORE", 12);  // changed twice: undone, it is back to the first value
    p.SetString("NAME", "new");
    p.SetString("TYPE_CHANGE", "text");
    p.SetInt("NEW_KEY", 5);  // absent before: absent again when undone
  };
  {
    Batch batch(p);
    write_new();
    EXPECT_EQ(p.GetInt("SCORE"), 12) << "a batch's writes read back while it is open";
  }
  ExpectHolds(old, keys, 0);
  {
    Batch outer(p);
    {
      Batch inner(p);
      write_new();
      inner.Commit();
    }
  }
  ExpectHolds(old, keys, 1);  // the outer batch was abandoned, and the inner one with it
  {
    Batch batch(p);
    write_new();
    batch.Commit();
  }
  ExpectHolds({{"SCORE", 12}, {"NAME", std::string("new")}, {"TYPE_CHANGE", std::string("text")}, {"NEW_KEY", 5}},
              keys, 2);
}

// One write of a batch: an integer, or a text when `text` is set.
struct Write {
  std::string key;
  int number = 0;
  bool text = false;
};

std::string TextOf(int number) { return std::string(static_cast<std::size_t>(number % 31), '-') + std::to_string(number); }

// A batch shaped like a save of the table: fixed keys, then lists whose
// lengths change from one batch to the next, so each batch writes other keys
// than the one before it.
std::vector<Write> SaveLikeBatch(std::mt19937& rng) {
  std::vector<Write> batch;
  std::uniform_int_distribution<int> value(0, 3);
  batch.push_back({"FLAG", 1});
  for (const char* list : {"HAND_A_", "HAND_B_", "ALL_"}) {
    const int n = std::uniform_int_distribution<int>(0, 14)(rng);
    batch.push_back({std::string(list) + "SIZE", n});
    // Mostly a few values, as cards are; now and then any text length.
    for (int i = 0; i < n; ++i)
      batch.push_back({list + std::to_string(i),
                       value(rng) == 0 ? std::uniform_int_distribution<int>(0, 40)(rng) : value(rng), true});
  }
  // Now and then a key written only by this batch, or one kind of value over the other.
  if (value(rng) == 0) batch.push_back({"RARE_" + std::to_string(value(rng)), value(rng)});
  batch.push_back({"MIXED", value(rng), value(rng) == 0});
  batch.push_back({"", value(rng)});
  return batch;
}

TEST_P(StoreContract, ValuesFollowAPlainMapThroughCommittedAndAbandonedBatches) {
  std::mt19937 rng(7);
  Model model;
  std::set<std::string> written;
  const auto apply = [&](const Write& w, bool to_model) {
    written.insert(w.key);
    if (w.text) {
      store().SetString(w.key, TextOf(w.number));
      if (to_model) model[w.key] = TextOf(w.number);
    } else {
      store().SetInt(w.key, w.number);
      if (to_model) model[w.key] = w.number;
    }
  };
  for (int round = 0; round < 1000; ++round) {
    const std::vector<Write> batch = SaveLikeBatch(rng);
    const bool abandon = std::uniform_int_distribution<int>(0, 9)(rng) == 0;
    {
      Batch scope(store());
      for (const Write& w : batch) apply(w, false);
      // Cut short, as a dying save would be.
      if (abandon) continue;
      scope.Commit();
    }
    for (const Write& w : batch) apply(w, true);  // the same values again, outside a batch
    ExpectHolds(model, written, round);
    apply({"LONE_" + std::to_string(round % 5), round}, true);
  }
  ExpectHolds(model, written, -1);
}

// A writer that remembers what it wrote trusts the store as long as its
// revision stands still.
TEST_P(StoreContract, TheRevisionMovesWithEveryChangeAndStandsOtherwise) {
  Prefs& p = store();
  p.SetInt("SCORE", 1);
  std::uint64_t r = p.revision();
  EXPECT_NE(r, 0u);
  p.SetInt("SCORE", 1);
  EXPECT_EQ(p.revision(), r) << "an unchanged value";
  p.SetString("NEW", "x");
  EXPECT_NE(p.revision(), r) << "a new key";
  r = p.revision();
  p.SetString("SCORE", "1");
  EXPECT_NE(p.revision(), r) << "a text in place of a number";
  {
    Batch batch(p);
    p.SetInt("SCORE", 3);
    r = p.revision();
    batch.Commit();
  }
  EXPECT_EQ(p.revision(), r) << "a batch that landed";
  {
    Batch batch(p);
    p.SetInt("SCORE", 4);
    r = p.revision();
  }
  EXPECT_NE(p.revision(), r) << "a batch undone";
}

INSTANTIATE_TEST_SUITE_P(BothStores, StoreContract, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
