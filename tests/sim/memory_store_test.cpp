// What the in-memory store does beyond the store's contract (which
// store_contract_test runs against it and the file store alike): copies,
// counts of writes, keys taken away.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/headless/memory_prefs.h"

namespace {

using headless::MemoryPrefs;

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

// Beyond the contract: what only the double can do to its revision.
TEST(MemoryStore, TheRevisionMovesWhenAKeyIsTakenAwayOrAnotherStoreCopiedIn) {
  MemoryPrefs store;
  store.SetInt("A", 1);
  std::uint64_t r = store.revision();
  store.Remove("A");
  EXPECT_NE(store.revision(), r) << "a key taken away";
  r = store.revision();
  MemoryPrefs other;
  other.SetInt("A", 1);
  store = other;
  EXPECT_NE(store.revision(), r) << "another store's values copied in";
}

}  // namespace
