// The in-memory store the simulator and the tests play on: whatever the
// batches and however they end, it holds exactly what a plain map would.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "platform/headless/memory_prefs.h"

namespace {

using headless::MemoryPrefs;
using Model = std::map<std::string, MemoryPrefs::Value, std::less<>>;

// One write of a batch: an integer, or a text when `text` is set.
struct Write {
  std::string key;
  int number = 0;
  bool text = false;
};

// Texts of every length from 1 to 32.
std::string TextOf(int number) {
  return std::string(static_cast<std::size_t>(number % 31), '-') + std::to_string(number);
}

void Apply(platform::Prefs& prefs, const Write& w) {
  if (w.text)
    prefs.SetString(w.key, TextOf(w.number));
  else
    prefs.SetInt(w.key, w.number);
}

void Apply(Model& model, const Write& w) {
  if (w.text)
    model[w.key] = TextOf(w.number);
  else
    model[w.key] = w.number;
}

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
  batch.push_back({"A_VERY_LONG_KEY_OF_MORE_THAN_TWENTY_FOUR_LETTERS", value(rng)});
  batch.push_back({"", value(rng)});
  return batch;
}

void ExpectSame(const MemoryPrefs& store, const Model& model, int round) {
  ASSERT_EQ(store.values(), model) << "after batch " << round;
}

TEST(MemoryStore, ValuesFollowAPlainMapThroughCommittedAndAbandonedBatches) {
  std::mt19937 rng(7);
  MemoryPrefs store;
  Model model;
  for (int round = 0; round < 3000; ++round) {
    const std::vector<Write> batch = SaveLikeBatch(rng);
    const bool abandon = std::uniform_int_distribution<int>(0, 9)(rng) == 0;
    {
      platform::Batch scope(store);
      for (const Write& w : batch) Apply(store, w);
      // Cut short at a random point, as a dying save would be.
      if (abandon) continue;
      scope.Commit();
    }
    for (const Write& w : batch) Apply(model, w);
    ExpectSame(store, model, round);
    // Between batches: a lone write, and now and then a key taken away.
    const Write lone{"LONE_" + std::to_string(round % 5), round};
    Apply(store, lone);
    Apply(model, lone);
    if (round % 97 == 0) {
      store.Remove("HAND_A_3");
      model.erase("HAND_A_3");
    }
  }
  ExpectSame(store, model, -1);
}

TEST(MemoryStore, AnAbandonedBatchLeavesEveryKeyAsItWas) {
  MemoryPrefs store;
  store.SetInt("KEPT", 1);
  store.SetString("TEXT", "before");
  store.SetString("LONG", "a text longer than a card code or a result word");
  const Model before = store.values();
  {
    platform::Batch batch(store);
    store.SetString("LONG", "short");
    store.SetString("LONG", "another text longer than those kept in place");
    store.SetInt("KEPT", 2);
    store.SetInt("KEPT", 3);         // changed twice: back to the first value
    store.SetInt("TEXT", 4);         // a text replaced by a number
    store.SetString("NEW", "only");  // absent before: absent again
  }
  EXPECT_EQ(store.values(), before);
  EXPECT_FALSE(store.HasKey("NEW"));
  EXPECT_EQ(store.GetString("TEXT"), "before");
  EXPECT_EQ(store.batches(), 0);
}

TEST(MemoryStore, AnInnerBatchJoinsTheOuterOne) {
  MemoryPrefs store;
  {
    platform::Batch outer(store);
    {
      platform::Batch inner(store);
      store.SetInt("A", 1);
      inner.Commit();
    }
    store.SetInt("B", 2);
  }
  EXPECT_FALSE(store.HasKey("A")) << "the outer batch was abandoned, and the inner one with it";
  EXPECT_FALSE(store.HasKey("B"));
}

// A copy (the tests damage a copy of a saved game) must never reach into the
// store it was copied from, whatever batches each of them runs afterwards.
TEST(MemoryStore, ACopyAndItsOriginalGoTheirOwnWays) {
  MemoryPrefs original;
  const auto save = [](MemoryPrefs& store, int value) {
    platform::Batch batch(store);
    for (int i = 0; i < 20; ++i) store.SetInt("KEY_" + std::to_string(i), value + i);
    batch.Commit();
  };
  save(original, 0);
  save(original, 100);
  MemoryPrefs copy = original;
  save(copy, 200);
  EXPECT_EQ(original.GetInt("KEY_5"), 105);
  EXPECT_EQ(copy.GetInt("KEY_5"), 205);
  save(original, 300);
  EXPECT_EQ(copy.GetInt("KEY_5"), 205);
  copy = original;
  save(original, 400);
  EXPECT_EQ(copy.GetInt("KEY_5"), 305);
  save(copy, 500);
  EXPECT_EQ(original.GetInt("KEY_5"), 405);
}

TEST(MemoryStore, EveryWriteIsCountedChangedOrNot) {
  MemoryPrefs store;
  store.SetInt("A", 1);
  store.SetInt("A", 1);
  store.SetString("B", "x");
  store.SetString("B", "x");
  EXPECT_EQ(store.writes(), 4);
  EXPECT_EQ(store.GetInt("A"), 1);
  EXPECT_EQ(store.GetString("B"), "x");
  EXPECT_EQ(store.GetInt("B", -1), -1) << "a text is no number";
}

}  // namespace

namespace {

// A writer that remembers what it wrote trusts the store as long as its
// revision stands still: every change must move it.
TEST(MemoryStore, TheRevisionMovesWithEveryChange) {
  MemoryPrefs store;
  store.SetInt("A", 1);
  std::uint64_t r = store.revision();
  EXPECT_NE(r, 0u);
  store.SetInt("A", 1);
  store.SetString("A_TEXT", "x");
  EXPECT_NE(store.revision(), r) << "a new key";
  r = store.revision();
  store.SetString("A_TEXT", "x");
  EXPECT_EQ(store.revision(), r) << "an unchanged value";
  {
    platform::Batch batch(store);
    store.SetString("A_TEXT", "y");
    r = store.revision();
    batch.Commit();
  }
  EXPECT_EQ(store.revision(), r) << "committing changes nothing more";
  {
    platform::Batch batch(store);
    store.SetInt("A", 2);
    r = store.revision();
  }
  EXPECT_NE(store.revision(), r) << "a batch undone";
  r = store.revision();
  store.Remove("A");
  EXPECT_NE(store.revision(), r) << "a key taken away";
  r = store.revision();
  MemoryPrefs other;
  other.SetInt("A", 1);
  store = other;
  EXPECT_NE(store.revision(), r) << "another store's values copied in";
}

}  // namespace
