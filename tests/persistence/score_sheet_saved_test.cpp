// The score sheet kept with the saved game: recorded as each deal is scored,
// written in the batch of the save that follows, back on resuming; old and
// damaged sheets never keep a game from being resumed.
#include "Script/career/DealHistory.h"
#include "Script/persistence/PrefKeys.h"
#include "tests/persistence/Play.h"

namespace {

using persistence_test::PlayUntil;

// Plays real games through the headless harness and compares the table's live deal_history with
// the HISTORY_ keys in the preference store and with the history of a second table started on a
// copy of that store. Table boots and runs one frame before handing out the table, and Resume goes
// on from there to answer the load dialog. PlayUntil then drives the game until a condition on the
// table holds, and the checks read the table at that moment. The last test leaves the game out and
// checks DealText against ParseDeal directly.
GameControl& Table(headless::Harness& h) {
  h.Boot(1);
  h.Frame();
  return *h.table();
}

// The table resumed from `store` through the load dialog's "Yes".
GameControl& Resume(headless::Harness& h) {
  // The store must already hold a saved game, or no dialog is waiting for "Yes". These checks are
  // EXPECT because an ASSERT cannot be used in a function that returns a value.
  GameControl& t = Table(h);
  EXPECT_EQ(t.mPlayState, PlayState::SaveGame);
  EXPECT_TRUE(h.Press("Yes"));
  return t;
}

// The count is exact, so waiting for n works only while fewer than n deals, or just the nth, are
// scored. The state check stops play while the players' fields still hold that deal's figures.
bool DealsScored(GameControl& t, std::size_t n) {
  return t.mPlayState == PlayState::GameFinished && t.deal_history.size() == n;
}

// A store that notes which keys were written inside a batch.
class BatchWatchingPrefs : public headless::MemoryPrefs {
 public:
  // A count rather than a flag: with two batches open, the first commit still leaves later writes
  // marked as inside.
  void BeginBatch() override {
    ++depth;
    MemoryPrefs::BeginBatch();
  }
  void CommitBatch() override {
    --depth;
    MemoryPrefs::CommitBatch();
  }
  // Both setters have to be watched, as the sheet's size is stored as an int and its entries as
  // strings.
  void SetInt(std::string_view key, int value) override {
    Note(key);
    MemoryPrefs::SetInt(key, value);
  }
  void SetString(std::string_view key, std::string_view value) override {
    Note(key);
    MemoryPrefs::SetString(key, value);
  }
  void Note(std::string_view key) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "HISTORY_0" passes, "MY_HISTORY_0" does not. The conditional yields the member itself, so
    // the key is added to the real list.
    if (key.rfind("HISTORY_", 0) == 0) (depth > 0 ? in_batch : outside).emplace_back(key);
  }
  int depth = 0;
  // Keys stay in the order written, repeats included, and the batch test relies on both.
  std::vector<std::string> in_batch, outside;
};

TEST(ScoreSheetSaved, EachScoredDealIsRecordedAsTheEndOfDealWindowShowsIt) {
  headless::Harness h(5);
  GameControl& t = Table(h);
  ASSERT_TRUE(PlayUntil(h, [](GameControl& g) { return DealsScored(g, 1); }));
  // A reference into the history, read only before play goes on: scoring another deal may move the
  // elements.
  const ScoredDeal& d = t.deal_history.back();
  EXPECT_EQ(d.bid, (std::array<int, 4>{t.player1_bid, t.player2_bid, t.player3_bid, t.player4_bid}));
  EXPECT_EQ(d.tricks, (std::array<int, 4>{t.player1_score, t.player2_score, t.player3_score, t.player4_score}));
  EXPECT_EQ(d.result, (std::array<std::string, 4>{t.player1_finish_state, t.player2_finish_state,
                                                  t.player3_finish_state, t.player4_finish_state}));
  EXPECT_EQ(d.total, (std::array<int, 4>{t.player1_total_score, t.player2_total_score, t.player3_total_score,
                                         t.player4_total_score}));
  // The default of -1 tells a missing key from a stored size of 0.
  EXPECT_EQ(h.prefs.GetInt(keys::HISTORY_SIZE, -1), 1);
  EXPECT_EQ(h.prefs.GetString("HISTORY_0"), DealText(d));

  // A deal thrown in or not yet scored adds nothing; the next scored one does.
  ASSERT_TRUE(PlayUntil(h, [](GameControl& g) { return g.mPlayState == PlayState::GameOn; }));
  EXPECT_EQ(t.deal_history.size(), 1u);
  ASSERT_TRUE(PlayUntil(h, [](GameControl& g) { return DealsScored(g, 2); }));
  EXPECT_EQ(h.prefs.GetInt(keys::HISTORY_SIZE, -1), 2);
}

TEST(ScoreSheetSaved, WrittenInTheBatchOfTheSaveAfterTheScoring) {
  BatchWatchingPrefs store;
  headless::Harness h(5, &store);
  Table(h);
  ASSERT_TRUE(PlayUntil(h, [](GameControl& g) { return DealsScored(g, 1); }));
  // Going on into the next deal's bidding gives later saves a chance to happen; if one wrote the
  // sheet again, its keys would show up as extras below.
  ASSERT_TRUE(PlayUntil(h, [](GameControl& g) { return g.mPlayState == PlayState::BidOn; }));
  EXPECT_TRUE(store.outside.empty());
  // An empty sheet writes its size alone, hence the first HISTORY_SIZE; with one deal scored, the
  // size is followed by one entry.
  EXPECT_EQ(store.in_batch, (std::vector<std::string>{"HISTORY_SIZE", "HISTORY_SIZE", "HISTORY_0"}))
      << "the first save of the table, then the one after the scoring; no other save writes the sheet again";
}

TEST(ScoreSheetSaved, SurvivesSavingAndResumingAtEveryKindOfMoment) {
  headless::Harness first(7);
  GameControl& played = Table(first);
  ASSERT_TRUE(PlayUntil(first, [](GameControl& g) { return DealsScored(g, 2); }));
  // The moments are reached one after another in the same game, and must all come before the third
  // deal is scored, since the sheet is expected to grow to three after them.
  const std::vector<std::function<bool(GameControl&)>> moments = {
      [](GameControl& g) { return g.mPlayState == PlayState::GameFinished; },
      [](GameControl& g) { return g.mPlayState == PlayState::NewDeal; },
      [](GameControl& g) { return g.mPlayState == PlayState::BidOn && g.no_of_bid == 2; },
      [](GameControl& g) { return g.mPlayState == PlayState::GameOn && g.no_of_card_played == 5; },
      [](GameControl& g) { return g.mPlayState == PlayState::Grab; },
  };
  for (std::size_t m = 0; m < moments.size(); ++m) {
    SCOPED_TRACE("moment " + std::to_string(m));
    ASSERT_TRUE(PlayUntil(first, moments[m]));
    // The resumed table writes to its own copy, so the first game can play on to the next moment
    // undisturbed.
    headless::MemoryPrefs copy = first.memory_prefs;
    headless::Harness again(7, &copy);
    GameControl& resumed = Resume(again);
    EXPECT_EQ(resumed.mPlayState, played.mPlayState);
    EXPECT_EQ(resumed.deal_history, played.deal_history);
  }
  // Played on after resuming (its own shuffles from here), the sheet grows from where it was.
  headless::MemoryPrefs copy = first.memory_prefs;
  headless::Harness again(7, &copy);
  GameControl& resumed = Resume(again);
  ASSERT_TRUE(PlayUntil(again, [](GameControl& g) { return DealsScored(g, 3); }));
  // Only the first two deals can be compared with the first game; the third was played after the
  // two games parted.
  EXPECT_EQ(resumed.deal_history[0], played.deal_history[0]);
  EXPECT_EQ(resumed.deal_history[1], played.deal_history[1]);
  EXPECT_EQ(resumed.deal_history[2].total[0], resumed.player1_total_score);
  // A second round of saving and resuming shows that a sheet partly read back and partly added to
  // is itself stored whole.
  headless::MemoryPrefs last = copy;
  headless::Harness third(7, &last);
  EXPECT_EQ(Resume(third).deal_history, resumed.deal_history);
}

TEST(ScoreSheetSaved, AGameSavedWithoutASheetResumesWithAnEmptyOne) {
  headless::Harness first(7);
  GameControl& played = Table(first);
  ASSERT_TRUE(PlayUntil(first, [](GameControl& g) { return DealsScored(g, 1); }));
  // Stops partway through the second deal, so the save holds a game in play with one scored deal
  // behind it.
  ASSERT_TRUE(PlayUntil(first, [](GameControl& g) { return g.mPlayState == PlayState::GameOn && g.no_of_play == 2; }));
  // As a game saved before the sheet was kept.
  headless::MemoryPrefs old = first.memory_prefs;
  old.Remove(keys::HISTORY_SIZE);
  old.Remove("HISTORY_0");
  headless::Harness again(7, &old);
  GameControl& resumed = Resume(again);
  EXPECT_EQ(resumed.mPlayState, PlayState::GameOn);
  EXPECT_TRUE(again.system.notices.empty()) << "nothing to tell: the game resumes";
  EXPECT_EQ(resumed.player1_total_score, played.player1_total_score);
  EXPECT_TRUE(resumed.deal_history.empty());
  // Its next save starts the sheet in the store.
  ASSERT_TRUE(PlayUntil(again, [](GameControl& g) { return g.no_of_play == 3; }));
  // Since the key was removed above, 0 can only come from a new save; -1 would mean that none had
  // written the sheet.
  EXPECT_EQ(old.GetInt(keys::HISTORY_SIZE, -1), 0);
}

TEST(ScoreSheetSaved, ADamagedEntryIsLeftOutAndTheGameStillResumes) {
  headless::Harness first(7);
  GameControl& played = Table(first);
  // Three deals let the damage fall on the first, the middle and the last entry.
  ASSERT_TRUE(PlayUntil(first, [](GameControl& g) { return DealsScored(g, 3); }));
  // A bad entry costs only itself, while a bad size costs the whole sheet. With HISTORY_1 damaged,
  // deals 0 and 2 close up into a sheet of two.
  const struct {
    const char* what;
    std::function<void(headless::MemoryPrefs&)> damage;
    std::vector<std::size_t> kept;  // which of the three deals remain
  } cases[] = {
      {"an entry of another type", [](headless::MemoryPrefs& s) { s.SetInt("HISTORY_1", 7); }, {0, 2}},
      {"an unreadable entry", [](headless::MemoryPrefs& s) { s.SetString("HISTORY_0", "4 5 Perfect"); }, {1, 2}},
      {"an entry missing", [](headless::MemoryPrefs& s) { s.Remove("HISTORY_2"); }, {0, 1}},
      {"a size beyond any game", [](headless::MemoryPrefs& s) { s.SetInt(keys::HISTORY_SIZE, 2000000000); }, {}},
      {"a negative size", [](headless::MemoryPrefs& s) { s.SetInt(keys::HISTORY_SIZE, -3); }, {}},
      {"a size of another type", [](headless::MemoryPrefs& s) { s.SetString(keys::HISTORY_SIZE, "3"); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case keeps one kind of damage from carrying over into the next.
    headless::MemoryPrefs store = first.memory_prefs;
    c.damage(store);
    headless::Harness again(7, &store);
    GameControl& resumed = Resume(again);
    EXPECT_EQ(resumed.mPlayState, PlayState::GameFinished) << "the game is never refused for its sheet";
    EXPECT_TRUE(again.system.notices.empty());
    std::vector<ScoredDeal> expected;
    for (std::size_t i : c.kept) expected.push_back(played.deal_history[i]);
    EXPECT_EQ(resumed.deal_history, expected);
    // The next save writes the sheet as it now stands.
    ASSERT_TRUE(again.Press("Next"));
    // The damaged size is replaced too: 2000000000 becomes 0, and a sheet that lost one entry of
    // three is stored as 2.
    EXPECT_EQ(store.GetInt(keys::HISTORY_SIZE, -1), static_cast<int>(expected.size()));
  }
}

TEST(ScoreSheetSaved, ANewGameWritesItsOwnSheetOverAnOldOne) {
  headless::Harness first(7);
  Table(first);
  ASSERT_TRUE(PlayUntil(first, [](GameControl& g) { return DealsScored(g, 2); }));
  headless::MemoryPrefs store = first.memory_prefs;
  headless::Harness again(7, &store);
  GameControl& fresh = Table(again);
  ASSERT_TRUE(again.Press("No")) << "the old game is declined";
  EXPECT_TRUE(fresh.deal_history.empty());
  ASSERT_TRUE(again.Press("New Deal"));
  // The declined game had stored 2, so 0 shows that the new game's first save replaced it.
  EXPECT_EQ(store.GetInt(keys::HISTORY_SIZE, -1), 0) << "the old game's deals are not this game's";
  headless::MemoryPrefs later = store;
  headless::Harness third(7, &later);
  EXPECT_TRUE(Resume(third).deal_history.empty());
}

TEST(ScoreSheetSaved, ADealsTextReadsBackAndDamageIsRefused) {
  ScoredDeal d;
  // Each position is one player across the four arrays: the first bid 4, took 5 tricks, was
  // "Perfect" and stands at 12, giving "4 5 Perfect 12". The tricks add up to 13.
  d.bid = {4, 3, 13, 2};
  d.tricks = {5, 1, 7, 0};
  d.result = {"Perfect", "Undertrick", "Undertrick", "Undertrick"};
  d.total = {12, -3, -13, 0};
  const std::string text = DealText(d);
  EXPECT_EQ(text, "4 5 Perfect 12;3 1 Undertrick -3;13 7 Undertrick -13;2 0 Undertrick 0");
  // Must stop the test on failure, because the next line dereferences the optional.
  ASSERT_TRUE(ParseDeal(text).has_value());
  EXPECT_EQ(*ParseDeal(text), d);
  // Each text after the empty one strays from the good text in one way: players missing, a
  // trailing separator, an unknown result, a bid of 1, 14 tricks for one player, a stray letter, a
  // number too big for a 32-bit int, a doubled space. "4 6" looks harmless alone but brings the
  // tricks to 6+1+7+0 = 14.
  for (const char* damaged : {"", "4 5 Perfect 12", "4 5 Perfect 12;3 1 Undertrick -3;13 7 Undertrick -13",
                              "4 5 Perfect 12;3 1 Undertrick -3;13 7 Undertrick -13;2 0 Undertrick 0;",
                              "4 5 Great 12;3 1 Undertrick -3;13 7 Undertrick -13;2 0 Undertrick 0",
                              "1 5 Perfect 12;3 1 Undertrick -3;13 7 Undertrick -13;2 0 Undertrick 0",
                              "4 14 Perfect 12;3 1 Undertrick -3;13 7 Undertrick -13;2 0 Undertrick 0",
                              "4 6 Perfect 12;3 1 Undertrick -3;13 7 Undertrick -13;2 0 Undertrick 0",
                              "4 5 Perfect 1x;3 1 Undertrick -3;13 7 Undertrick -13;2 0 Undertrick 0",
                              "4 5 Perfect 99999999999;3 1 Undertrick -3;13 7 Undertrick -13;2 0 Undertrick 0",
                              "4  5 Perfect 12;3 1 Undertrick -3;13 7 Undertrick -13;2 0 Undertrick 0"})
    EXPECT_FALSE(ParseDeal(damaged).has_value()) << damaged;
}

}  // namespace
