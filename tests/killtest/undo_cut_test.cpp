// A card taken back, the game cut short at every write around it: the game is
// played on a store that stops taking writes after the n-th, the person's card
// goes down, the computers answer and the card is taken back; then the table
// starts again on what the store holds and resumes. Whatever n, the resumed
// game offers the take-back its table shows, and taking it (when offered)
// leaves exactly the table the uncut game had after its take-back.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "Script/GameControl.h"
#include "Script/Scenes.h"
#include "platform/headless/memory_prefs.h"
#include "tests/killtest/dying_store.h"
#include "tests/persistence/Play.h"
#include "tools/harness.h"
#include "tools/table_invariants.h"

namespace {

using killtest::DyingStore;

struct Landings {
  long card = 0;  // once the person's card was saved
  long undo = 0;  // once the take-back was saved
};

// Plays to a trick the person does not lead (or, with `leading`, one they
// lead), their card, the computers' answers, and the take-back.
Landings PlayAndTakeBack(headless::Harness& h, const DyingStore& store, bool leading) {
  Landings l;
  EXPECT_TRUE(persistence_test::PlayUntil(h, [leading](GameControl& t) {
    return t.CanUndo() && (t.trick_leader == 1) == leading && t.no_of_card_played > 0;
  }));
  l.card = store.landings();
  GameControl& t = *h.table();
  while (t.mPlayState == PlayState::GameOn && t.current_player != 1) persistence_test::Step(h);
  t.Undo();
  l.undo = store.landings();
  return l;
}

TEST(UndoCut, TheResumedGameAndItsTakeBackAgreeWithTheUncutGame) {
  for (bool leading : {false, true}) {
    SCOPED_TRACE(leading ? "the person leads the trick" : "the person follows");
    const std::uint64_t seed = 6;
    headless::MemoryPrefs uncut_store;
    DyingStore uncut(uncut_store, std::numeric_limits<long>::max());
    headless::Harness reference(seed, &uncut);
    reference.Boot(kTableScene);
    const Landings at = PlayAndTakeBack(reference, uncut, leading);
    ASSERT_GT(at.undo, at.card);
    const GameControl& expected = *reference.table();

    // From the last write before the person's card to the take-back's own.
    for (long n = at.card - 1; n <= at.undo; ++n) {
      SCOPED_TRACE("store dies at landing " + std::to_string(n));
      headless::MemoryPrefs lasting;
      {
        DyingStore dying(lasting, n);
        headless::Harness h(seed, &dying);
        h.Boot(kTableScene);
        PlayAndTakeBack(h, dying, leading);
      }
      headless::Harness resumed(seed + 100, &lasting);
      resumed.Boot(kTableScene);
      ASSERT_EQ(resumed.table()->mPlayState, PlayState::SaveGame);
      ASSERT_TRUE(resumed.Press("Yes"));
      ASSERT_TRUE(resumed.system.notices.empty()) << resumed.system.notices.front();
      GameControl& t = *resumed.table();
      EXPECT_EQ(headless::TableInvariantProblem(t), "");
      // The take-back had landed, or the card is still there to take back, or it had not been played.
      EXPECT_EQ(t.undo_used, n >= at.undo);
      const bool offered = t.CanUndo();
      EXPECT_EQ(offered, n >= at.card && n < at.undo);
      if (offered) t.Undo();
      EXPECT_EQ(t.current_player, 1);
      EXPECT_EQ(t.player1_cards, expected.player1_cards);
      EXPECT_EQ(t.undo_used, n >= at.card);
      // A lead taken back leaves no card to tell the suit led to the trick
      // before; nothing reads it while the table is empty, and a resumed game
      // has only the suit of the card taken back.
      if (leading) t.first_card_type = expected.first_card_type;
      persistence_test::ExpectSameTable(t, expected, "after the take-back");
    }
  }
}

}  // namespace
