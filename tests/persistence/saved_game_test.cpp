// The saved game: what a save writes, round trips at every kind of moment in
// both layouts, and snapshots that cannot be trusted, refused cleanly.
#include <map>

#include "Script/persistence/PrefKeys.h"
#include "Script/persistence/SavedTable.h"
#include "Script/table/PortraitHand.h"
#include "tests/persistence/Play.h"

namespace {

using persistence_test::ExpectSameTable;
using persistence_test::PlayUntil;
using Predicate = std::function<bool(GameControl&)>;

// Compared word for word with the notice the person gets. It is the same for every damage; the
// particular reason goes to the report instead.
constexpr const char* kDiscarded = "The saved game could not be read and was discarded.";

// A store that notes the order of writes and how they were grouped.
class RecordingPrefs : public headless::MemoryPrefs {
 public:
  // The key is noted before the write is passed on, and a key written twice is listed twice, so
  // the list shows repeated writes as well as the order.
  void SetInt(std::string_view key, int value) override {
    written.emplace_back(key);
    MemoryPrefs::SetInt(key, value);
  }
  void SetString(std::string_view key, std::string_view value) override {
    written.emplace_back(key);
    MemoryPrefs::SetString(key, value);
  }
  // Counts each call, nested ones too, so a count of 1 after a save means that the save opened one
  // batch and no second one inside it.
  void BeginBatch() override {
    ++begun;
    MemoryPrefs::BeginBatch();
  }
  // Starting the table and playing write through this store as well, so a test clears the list
  // just before the save it looks at.
  std::vector<std::string> written;
  int begun = 0;
};

// Sets the flag and the screen before the boot, so that the scene starts in the layout asked for:
// 1 is portrait at 480 by 960, anything else landscape at 1280 by 640. The table returned belongs
// to the harness and must not be used after it is gone.
GameControl& BootTable(headless::Harness& h, int layout) {
  h.prefs.SetInt("ORIENTATION_FLAG", layout);
  h.SetScreen(layout == 1 ? 480 : 1280, layout == 1 ? 960 : 640);
  h.Boot(1);
  h.Frame();
  return *h.table();
}

// Builds the expected keys from the live table, so the list follows the lengths of the hands at
// that moment. A key added to the save, or moved within it, has to be added or moved here too.
TEST(Save, WritesTheWholeTableAsOneBatchInItsOrder) {
  RecordingPrefs store;
  headless::Harness h(3, &store);
  GameControl& t = BootTable(h, 0);
  // With two cards out, some seats have a card on the table and some have none, so both cases of
  // the card order keys below are met.
  ASSERT_TRUE(PlayUntil(h, [](GameControl& g) { return g.mPlayState == PlayState::GameOn && g.no_of_play == 2; }));
  // Anything written since the last save, and the table can no longer know
  // what the store holds of it: the save writes all of it again.
  store.SetString("SOMETHING_ELSE", "x");
  // Cleared after the write above, or that key and those of the saves made during play would stand
  // in the list.
  store.written.clear();
  store.begun = 0;
  // The saves made during play have already raised this count, so only the difference is checked.
  const int batches = store.batches();
  t.Save();
  EXPECT_EQ(store.begun, 1);
  EXPECT_EQ(store.batches(), batches + 1);

  // The flag that offers the game is written ahead of the table it stands for. That order is sound
  // only because the whole list lands as one batch.
  std::vector<std::string> expected = {"SAVE_GAME_FLAG", "SAVED_GAME_FORMAT"};
  for (int i = 0; i < 52; ++i) expected.push_back("CARDS_SORTING_ORDER_" + std::to_string(i));
  const CardList* hands[] = {&t.player1_cards, &t.player2_cards, &t.player3_cards, &t.player4_cards};
  for (int p = 1; p <= 4; ++p) {
    // Seats count from 1 and entries from 0: a hand of 12 at seat 2 gives PLAYER2_CARDS_SIZE, then
    // PLAYER2_CARDS_0 to PLAYER2_CARDS_11, 13 keys in all.
    expected.push_back("PLAYER" + std::to_string(p) + "_CARDS_SIZE");
    for (std::size_t i = 0; i < hands[p - 1]->size(); ++i)
      expected.push_back("PLAYER" + std::to_string(p) + "_CARDS_" + std::to_string(i));
  }
  expected.push_back("ALL_CARD_LIST_SIZE");
  for (std::size_t i = 0; i < t.all_card_list.size(); ++i) expected.push_back("ALL_CARD_LIST_" + std::to_string(i));
  for (const char* k : {"CUR_PLAYSTATE", "CURRENT_BIDDER", "FIRST_BIDDER", "CURRENT_PLAYER", "FIRST_PLAYER",
                        "NO_OF_PLAY", "NO_OF_CARD_PLAYED", "NO_OF_BID", "FIRST_PLAY_FLAG", "WRONG_WINDOW_TYPE"})
    expected.push_back(k);
  // These go field by field, the four calls before the four scores, unlike the hands above, which
  // go seat by seat.
  for (const char* group : {"_BID", "_SCORE", "_TOTAL_SCORE", "_FINISH_STATE"})
    for (int p = 1; p <= 4; ++p) expected.push_back("PLAYER" + std::to_string(p) + group);
  expected.push_back("ABANDONED_TEXT");
  expected.push_back("FIRST_CARD_TYPE");
  for (int p = 1; p <= 4; ++p) expected.push_back("PLAYER" + std::to_string(p) + "_CARD");
  const std::string* table[] = {&t.player1_card, &t.player2_card, &t.player3_card, &t.player4_card};
  // The card key is written for an empty seat too, but the drawing order only for a seat with a
  // card: two cards out give four card keys and two order keys.
  for (int p = 1; p <= 4; ++p)
    if (!table[p - 1]->empty()) expected.push_back("PLAYER" + std::to_string(p) + "_CARD_ORDER");
  expected.push_back("BOARD_INFO_SHOW");
  for (int p = 2; p <= 4; ++p) expected.push_back("PLAYER" + std::to_string(p) + "_SMILE");
  for (int p = 1; p <= 4; ++p) expected.push_back("PLAYER" + std::to_string(p) + "_SIDE_OFF");
  expected.push_back("OPPONENTS_LEVEL");
  expected.push_back("UNDO_USED");
  // Two cards into the first trick, 50 cards in the hands, 50 in the unplayed list and 103 other
  // keys come to 203. Checked before the score sheet is added, because the sheet grows with the
  // deals played.
  EXPECT_LE(expected.size(), 208u);
  // The score sheet goes with the table.
  expected.push_back("HISTORY_SIZE");
  for (std::size_t i = 0; i < t.deal_history.size(); ++i) expected.push_back("HISTORY_" + std::to_string(i));
  // Comparing whole lists also shows that no key is written twice and that no key beyond these is
  // touched.
  EXPECT_EQ(store.written, expected);
}

// What the store holds after a save, the saved game's keys only.
std::map<std::string, headless::MemoryPrefs::Value, std::less<>> Snapshot(const headless::MemoryPrefs& store) {
  // A copy, so dropping the tests' own key leaves the store alone. Any other key, a setting for
  // instance, stays in and is compared as well.
  auto values = store.values();
  values.erase("SOMETHING_ELSE");
  return values;
}

// Reaches the same table in the store by two ways, first by the small save after a move and then
// by a full one. If the small save skipped a changed key, the two snapshots would differ.
TEST(Save, AfterAMoveWritesOnlyWhatChangedAndLeavesTheSameSnapshot) {
  RecordingPrefs store;
  headless::Harness h(3, &store);
  GameControl& t = BootTable(h, 0);
  ASSERT_TRUE(PlayUntil(h, [](GameControl& g) { return g.mPlayState == PlayState::GameOn && g.current_player == 1; }));
  t.Save();
  // The save above brings store and table into step, so what is listed from here on comes from the
  // move alone.
  store.written.clear();
  // No call to Save follows the tap: playing the card has to save the game by itself.
  h.Tap(t.FirstAcceptedCard());
  const std::size_t after_move = store.written.size();
  EXPECT_GT(after_move, 0u) << "the move was saved";
  // Lists are stored by position, so one card played changes more than one key. Taking entry 3 out
  // of a hand of 13 moves nine later cards down one place, which changes entries 3 to 11 and the
  // size.
  EXPECT_LT(after_move, 60u) << "a card played changes a few dozen keys at most";

  const auto incremental = Snapshot(store);
  // The foreign write makes the next save a full one. The snapshot of the small save has to be
  // taken before it.
  store.SetString("SOMETHING_ELSE", "x");
  t.Save();
  EXPECT_EQ(Snapshot(store), incremental) << "writing the whole table again changes nothing";
}

// Takes three ways in which the store can stop matching what the table last wrote: keys changed
// from outside, a save undone with its batch, and a discarded game. After each, a plain Save must
// bring the store back into line.
TEST(Save, PutsBackWhateverElseChangedTheSavedGame) {
  headless::Harness h(3);
  GameControl& t = BootTable(h, 0);
  ASSERT_TRUE(PlayUntil(h, [](GameControl& g) { return g.mPlayState == PlayState::GameOn && g.no_of_play == 2; }));
  t.Save();
  const auto saved = Snapshot(h.memory_prefs);

  // Written behind the table's back.
  h.prefs.SetInt("CURRENT_PLAYER", 9);
  h.prefs.SetString("PLAYER1_CARDS_0", "x");
  // The table itself has not changed since its last save. A save that compared only with its own
  // memory of that save would write nothing, and the 9 and the "x" would stay.
  t.Save();
  EXPECT_EQ(Snapshot(h.memory_prefs), saved);

  // A save inside a batch that is then undone: the store is back before that
  // save, and the next save must not take it for written.
  t.no_of_card_played += 1;
  {
    // This batch ends its scope without a commit, which takes the save inside it back too,
    // although that save finished its own batch.
    platform::Batch outer(h.prefs);
    t.Save();
  }
  // The counter returns to the value the store still holds, and the seat to play moves on one,
  // from 4 round to 1. The next save must therefore write the seat, and must not leave the undone
  // counter behind.
  t.no_of_card_played -= 1;
  t.current_player = t.current_player % 4 + 1;
  t.Save();
  EXPECT_EQ(h.prefs.GetInt("CURRENT_PLAYER"), t.current_player);
  EXPECT_EQ(h.prefs.GetInt("NO_OF_CARD_PLAYED"), t.no_of_card_played);
  // After a discard the save has to raise the flag again, or the game would not be offered at the
  // next start.
  t.DiscardSavedGame();
  t.Save();
  EXPECT_EQ(h.prefs.GetInt("SAVE_GAME_FLAG"), 1);
}

// A load refuses a dialog as the play state, so a save that kept one would lose the game. The test
// sets the states by hand rather than opening each dialog.
TEST(Save, ADialogIsNeverSavedOnlyTheStateUnderIt) {
  headless::Harness h;
  GameControl& t = BootTable(h, 0);
  h.Press("New Deal");
  for (PlayState dialog : {PlayState::NewGame, PlayState::QuitGame, PlayState::SaveGame}) {
    // This field holds the state under the dialog. It is set again in every round, so that no
    // round leans on what the one before left there.
    t.playSaveState = PlayState::BidOn;
    t.mPlayState = dialog;
    t.Save();
    // 1 is the number of BidOn, the state set as lying under the dialog.
    EXPECT_EQ(h.prefs.GetInt("CUR_PLAYSTATE"), 1);
  }
}

// A point in a game worth saving at, with the words that name it in a failure message.
struct Moment {
  const char* what;
  // Given to PlayUntil, which asks it before every step; it may act on the game, as the refused
  // card does.
  Predicate reached;
};

// The person taps a card the rules refuse, when their hand holds one.
Predicate Refused(headless::Harness& h) {
  // Holds the harness by reference, so the predicate must not be called once the harness is gone.
  return [&h](GameControl& t) {
    // The loop runs over a copy of the hand, because a tap acts on the table whose hand is being
    // looked through.
    if (t.mPlayState == PlayState::GameOn && t.current_player == 1)
      for (const std::string& card : CardList(t.player1_cards))
        if (t.JudgePersonCard(card) != Refusal::None) {
          // One refused card is enough: the tap is meant to open the refusal window, and the rest
          // of the hand was judged for the state before it.
          h.Tap(card);
          break;
        }
    // Read after the tap, so the same call that opens the window reports it. With no refusable
    // card in hand this is false and play goes on to a later turn.
    return t.mPlayState == PlayState::WrongWindow;
  };
}

// The list is built for one harness, because the refused card has to be tapped on it. Its length
// and order are the same for every harness, so an index taken from one list names the same moment
// in another.
std::vector<Moment> Moments(headless::Harness& h) {
  return {
      {"calling", [](GameControl& t) { return t.mPlayState == PlayState::BidOn && t.no_of_bid == 2; }},
      {"calls shown", [](GameControl& t) { return t.mPlayState == PlayState::InfoWindow; }},
      {"a refused card", Refused(h)},
      {"mid-trick, a computer to play",
       [](GameControl& t) {
         // At least two tricks are over by then, so the saved table has cards in hand, on the
         // table and out of play all at once.
         return t.mPlayState == PlayState::GameOn && t.no_of_play == 2 && t.current_player != 1 &&
                t.no_of_card_played >= 2;
       }},
      {"mid-trick, the person to play",
       [](GameControl& t) {
         // Three cards are out, so the person is the last to play to this trick.
         return t.mPlayState == PlayState::GameOn && t.no_of_play == 3 && t.current_player == 1;
       }},
      {"four cards on the table",
       [](GameControl& t) { return t.mPlayState == PlayState::Grab && t.no_of_card_played >= 4; }},
      {"between tricks",
       [](GameControl& t) { return t.mPlayState == PlayState::GameOn && t.no_of_play == 0 && t.no_of_card_played == 7; }},
      {"the deal scored", [](GameControl& t) { return t.mPlayState == PlayState::GameFinished; }},
      {"between deals",
       [](GameControl& t) { return t.mPlayState == PlayState::NewDeal && t.first_bidder == 2; }},
  };
}

// Cards that are out of play are moved to exactly this spot, and so is the deck picture once a
// deal is under way, so an exact comparison is enough.
bool Aside(const platform::GameObject& o) { return o.position == platform::Vec3{20, 0, 0}; }

// The pair is the layout the game is saved in, then the one it is loaded in.
class RoundTrip : public ::testing::TestWithParam<std::pair<int, int>> {};

// For each moment a game is played to it and saved, then a second harness loads it from the same
// store. The fields are compared first, then the place of every card object, which the snapshot
// does not hold and the load has to work out.
TEST_P(RoundTrip, EveryKindOfMomentLoadsBackToAnEqualTable) {
  const auto [save_layout, load_layout] = GetParam();
  // Never booted: it only serves to learn how many moments there are.
  headless::Harness probe;
  const std::size_t count = Moments(probe).size();
  for (std::size_t m = 0; m < count; ++m) {
    // A new game with the same seed for each moment, so that neither the store nor the table
    // carries anything over from the moment before.
    headless::Harness a(7);
    GameControl& saved = BootTable(a, save_layout);
    const Moment moment = Moments(a)[m];
    ASSERT_TRUE(PlayUntil(a, moment.reached)) << moment.what;
    // Saved explicitly, so that the store holds exactly this moment whether or not the game saves
    // there by itself.
    saved.Save();

    // Shares the first harness's store while that harness lives on, so the table saved and the
    // table loaded can be compared side by side.
    headless::Harness b(7, &a.memory_prefs);
    GameControl& loaded = BootTable(b, load_layout);
    ASSERT_EQ(loaded.mPlayState, PlayState::SaveGame) << moment.what;
    ASSERT_TRUE(b.Press("Yes")) << moment.what;
    const std::string what = std::string(moment.what) + " saved in layout " + std::to_string(save_layout) +
                             ", loaded in layout " + std::to_string(load_layout);
    // A refused snapshot would show a notice and leave a new table; this tells that case from a
    // load that got a field wrong.
    EXPECT_TRUE(b.system.notices.empty()) << what;
    // Compared straight after the load, before further frames could let a computer play a card.
    ExpectSameTable(saved, loaded, what);

    // Before the deal the deck picture lies on the table; in every other state it has been put
    // aside.
    const bool between_deals = loaded.mPlayState == PlayState::NewDeal;
    EXPECT_EQ(Aside(*b.engine.Find("card_back")), !between_deals) << what;
    const std::string* table_cards[] = {&loaded.player1_card, &loaded.player2_card, &loaded.player3_card,
                                        &loaded.player4_card};
    // Each card falls into one of four cases, tried in this order: on the table, in a hand,
    // waiting for the deal, or out of play.
    for (platform::GameObject* card : loaded.CardObjects()) {
      platform::GameObject* before = saved.CardObject(card->name);
      // Stays 0 when no seat has this card on the table.
      int seat = 0;
      for (int p = 1; p <= 4; ++p)
        if (*table_cards[p - 1] == card->name) seat = p;
      const bool held = std::find(loaded.all_card_list.begin(), loaded.all_card_list.end(), card->name) !=
                        loaded.all_card_list.end();
      if (seat != 0) {
        // The place comes from the layout loaded into, as the saved table's own spot may belong to
        // the other layout. The drawing order is the same in both layouts and is compared with the
        // saved one.
        EXPECT_EQ(card->position, loaded.TableSpot(seat)) << what << " " << card->name;
        EXPECT_EQ(card->sorting_order, before->sorting_order) << what << " " << card->name;
        EXPECT_EQ(card->scale, load_layout == 1 ? loaded.small_size : loaded.landscape_card_size) << what;
      } else if (held) {
        EXPECT_FALSE(Aside(*card)) << what << " " << card->name;
        // In portrait the person's hand is grown into the bottom of the table.
        const bool mine = std::find(loaded.player1_cards.begin(), loaded.player1_cards.end(), card->name) !=
                          loaded.player1_cards.end();
        // The fan is asked for 13 cards however many are left, because the cards keep the size
        // they have in a full hand.
        const platform::Vec3 portrait = mine ? table::PortraitHandFan(13, loaded.normal_size).scale : loaded.normal_size;
        EXPECT_EQ(card->scale, load_layout == 1 ? portrait : loaded.landscape_card_size) << what;
        // A hand is laid out differently in each layout, so its places and drawing order can be
        // compared with the saved table only when the layouts agree.
        if (save_layout == load_layout) {
          EXPECT_EQ(card->position, before->position) << what << " " << card->name;
          EXPECT_EQ(card->sorting_order, before->sorting_order) << what << " " << card->name;
        }
      } else if (between_deals) {
        EXPECT_EQ(card->position, b.engine.Find("card_back")->position) << what << " " << card->name
                                                                         << " lies under the deck picture until dealt";
      } else {
        // What remains are the cards of earlier tricks.
        EXPECT_TRUE(Aside(*card)) << what << " " << card->name << " is out of play for the rest of the deal";
      }
    }
    // Loading leaves the flag raised, so a game closed right after the load can still be resumed
    // from the same save.
    EXPECT_EQ(a.memory_prefs.GetInt("SAVE_GAME_FLAG"), 1);
  }
}

// The pairs of equal layouts also check where the held cards lie; the crossed pairs check that
// nothing in the snapshot ties it to a layout.
INSTANTIATE_TEST_SUITE_P(Layouts, RoundTrip,
                         ::testing::Values(std::make_pair(0, 0), std::make_pair(1, 1), std::make_pair(0, 1),
                                           std::make_pair(1, 0)));

// A game saved with the trick complete has to start its collecting pause anew on load, and both
// ways out of that pause must work.
TEST(Resume, FourCardsOnTheTableAreCollectedAfterThePauseOrATap) {
  for (bool tap : {false, true}) {
    headless::Harness a(5);
    GameControl& saved = BootTable(a, 0);
    ASSERT_TRUE(PlayUntil(a, [](GameControl& t) { return t.mPlayState == PlayState::Grab; }));
    saved.Save();
    // The trick on the table is not counted yet, so collecting it must add exactly one.
    const int tricks = saved.no_of_card_played;
    const std::string card = saved.player2_card;
    const int leader = saved.trick_leader;

    headless::Harness b(5, &a.memory_prefs);
    GameControl& t = BootTable(b, 0);
    b.Press("Yes");
    ASSERT_EQ(t.mPlayState, PlayState::Grab);
    EXPECT_EQ(b.engine.Find("arrow")->position, (platform::Vec3{0, 10, 0})) << "the arrow is not placed on load";
    if (tap) {
      b.Tap(card);
    } else {
      // The trick must still lie there after 1.9 seconds and be gone after 2.1, which puts the end
      // of the pause between the two without resting on an exact sum of tenths.
      b.Advance(1.9f, 0.1f);
      EXPECT_EQ(t.mPlayState, PlayState::Grab);
      b.Advance(0.2f, 0.1f);
    }
    EXPECT_EQ(t.mPlayState, PlayState::GameOn);
    EXPECT_EQ(t.no_of_card_played, tricks + 1);
    EXPECT_EQ(t.last_trick_leader, leader) << "the resumed trick's leader, though the winner now leads";
  }
}

// One card is out and a computer is next, so its card shows as the count going from 1 to 2.
TEST(Resume, AComputerToPlayContinuesPointThreeSecondsAfterTheLoad) {
  headless::Harness a(9);
  GameControl& saved = BootTable(a, 0);
  ASSERT_TRUE(PlayUntil(a, [](GameControl& t) {
    return t.mPlayState == PlayState::GameOn && t.current_player != 1 && t.no_of_play == 1;
  }));
  saved.Save();
  headless::Harness b(9, &a.memory_prefs);
  GameControl& t = BootTable(b, 0);
  b.Press("Yes");
  // 0.25 seconds is still too early; the next frame brings the total to 0.35, past the 0.3 at
  // which play goes on.
  b.Frame(0.25f);
  EXPECT_EQ(t.no_of_play, 1);
  b.Frame(0.1f);
  EXPECT_EQ(t.no_of_play, 2);
}

// The computers' level belongs to the deal: a change of the setting waits
// for the next deal, a resumed game plays on at the level it was saved with,
// and a game saved before there were levels resumes at the Classic one.
TEST(Resume, TheComputersLevelIsTheSavedDeals) {
  headless::Harness a(9);
  // Set before the table starts, so that the first deal already takes this level.
  a.prefs.SetInt(keys::OPPONENTS, 1);
  GameControl& saved = BootTable(a, 0);
  // A small budget keeps each decision short, as the whole way to the moment is played at this
  // level.
  saved.expert_budget = {.card_deals = 2, .call_deals = 2};
  // Each Expert decision is waited for, as the simulator does: the steps then
  // do not depend on how busy the machine is.
  ASSERT_TRUE(PlayUntil(a, [](GameControl& t) {
    t.FinishThinking();
    return t.mPlayState == PlayState::GameOn && t.current_player != 1 && t.no_of_play == 1;
  }));
  EXPECT_EQ(saved.opponents_level, 1);
  a.prefs.SetInt(keys::OPPONENTS, 0);
  EXPECT_EQ(saved.opponents_level, 1) << "not before the next deal";
  saved.Save();

  headless::Harness b(9, &a.memory_prefs);
  GameControl& resumed = BootTable(b, 0);
  b.Press("Yes");
  EXPECT_EQ(resumed.opponents_level, 1);

  // A copy made to look like a save without a level: the level's key goes, while the rest of the
  // deal stays as it was saved.
  headless::MemoryPrefs old = a.memory_prefs;
  // The setting is put at 1 so that the 0 expected after the load can only come from the missing
  // level, not from the setting.
  old.SetInt(keys::OPPONENTS, 1);
  old.Remove(keys::OPPONENTS_LEVEL);
  headless::Harness c(9, &old);
  GameControl& older = BootTable(c, 0);
  c.Press("Yes");
  EXPECT_EQ(older.mPlayState, PlayState::GameOn);
  EXPECT_EQ(older.opponents_level, 0);
  // The next deal takes the setting.
  ASSERT_TRUE(PlayUntil(c, [](GameControl& t) { return t.mPlayState == PlayState::BidOn && t.no_of_card_played == 0; }));
  // The resumed deal was past its calls, so the calling reached here belongs to a new deal, which
  // reads the setting again.
  EXPECT_EQ(older.opponents_level, 1);
}

TEST(Resume, TheCurrentNamesAreShownNotTheOnesOfTheSave) {
  headless::Harness a;
  GameControl& saved = BootTable(a, 0);
  ASSERT_TRUE(PlayUntil(a, [](GameControl& t) { return t.mPlayState == PlayState::GameOn; }));
  saved.Save();
  // Renamed between the save and the load, as if the person had changed the name in the settings.
  a.memory_prefs.SetString("PLAYER3_NAME", "Ada");
  headless::Harness b(1, &a.memory_prefs);
  GameControl& t = BootTable(b, 0);
  b.Press("Yes");
  b.Frame();
  EXPECT_EQ(t.player3_name, "Ada");
  EXPECT_TRUE(b.gui.Shows("Ada: " + std::to_string(t.player3_total_score))) << "its score";
  // Finding the text at position 0 means that the plate begins with the name on a line of its own.
  EXPECT_EQ(t.PlateText(3).rfind("Ada\n", 0), 0u) << "its plate";
  EXPECT_TRUE(b.gui.Shows(t.PlateText(3)));
}

//-----------------------------------------------------------------------------
// Damaged snapshots
//-----------------------------------------------------------------------------

struct Damage {
  const char* what;
  // Gets the store to spoil and the table it was saved from, so that a damage can be built from
  // the cards and seats of the actual deal.
  std::function<void(headless::MemoryPrefs&, GameControl&)> apply;
  // The exact words of SavedTableProblem, which also end the report made when the game is
  // discarded.
  const char* reason;
};

// Key("PLAYER2_CARDS_", 10) is "PLAYER2_CARDS_10", the eleventh card of seat 2.
std::string Key(const char* prefix, std::size_t i) { return prefix + std::to_string(i); }

// A card of hand `from` that would keep hand `to` in child order at entry i.
std::pair<std::size_t, std::string> DuplicateInOrder(const CardList& to, const CardList& from) {
  // Hands are kept in the order of this index. The duplicate has to fit that order, or the
  // snapshot would be refused for its order and not for the duplicate.
  const auto index = [](const std::string& c) { return platform::CardIndex(c.c_str()); };
  for (std::size_t i = 0; i < to.size(); ++i)
    for (const std::string& c : from) {
      // The new card replaces entry i, so it must lie strictly between that entry's neighbours;
      // the ends have only one. With 5, 9 and 14 in `to` and 11 in `from`, entry 0 fails since 11
      // is not below 9, and entry 1 fits, giving 5, 11, 14.
      const bool after_previous = i == 0 || index(c) > index(to[i - 1]);
      const bool before_next = i + 1 == to.size() || index(c) < index(to[i + 1]);
      if (after_previous && before_next) return {i, c};
    }
  // No card fits. The empty card then written gives another reason than the one expected, so the
  // test fails instead of passing without its duplicate.
  return {0, ""};
}

// Each damage leaves the rest of the snapshot consistent as far as it can, so that the check it
// aims at is the one that answers. Many rely on the moment the fixture stops at, two cards out and
// the person to play. The list is built once and shared.
const std::vector<Damage>& Damages() {
  static const std::vector<Damage> damages = {
      {"a snapshot of a later format", [](auto& s, auto&) { s.SetInt("SAVED_GAME_FORMAT", 2); },
       "saved in format 2, not the format 1 this version reads"},
      {"a hand entry missing",
       [](auto& s, auto& t) { s.Remove(Key("PLAYER2_CARDS_", t.player2_cards.size() - 1)); },
       "a key is missing or unreadable"},
      {"a rank beyond the deck", [](auto& s, auto&) { s.SetString("PLAYER3_CARDS_0", "S15"); }, "unknown card in a hand"},
      {"no card at all", [](auto& s, auto&) { s.SetString("PLAYER3_CARDS_0", "X9"); }, "unknown card in a hand"},
      {"a leading zero", [](auto& s, auto&) { s.SetString("PLAYER3_CARDS_0", "S02"); }, "unknown card in a hand"},
      {"an empty hand entry", [](auto& s, auto&) { s.SetString("PLAYER4_CARDS_1", ""); }, "unknown card in a hand"},
      {"a hand entry of a megabyte", [](auto& s, auto&) { s.SetString("PLAYER4_CARDS_1", std::string(1 << 20, 'S')); },
       "a key is missing or unreadable"},
      {"a result word longer than any",
       [](auto& s, auto&) { s.SetString("PLAYER2_FINISH_STATE", "Undertricks"); }, "a key is missing or unreadable"},
      {"an abandoned deal's text of a megabyte",
       [](auto& s, auto&) { s.SetString("ABANDONED_TEXT", std::string(1 << 20, 'x')); },
       "a key is missing or unreadable"},
      {"a card held twice",
       [](auto& s, auto& t) {
         // Replacing an entry leaves the size of the hand unchanged, so the repeated card is what
         // stands out.
         const auto [i, card] = DuplicateInOrder(t.player2_cards, t.player3_cards);
         s.SetString(Key("PLAYER2_CARDS_", i), card);
       },
       "card held twice"},
      {"a table card also held", [](auto& s, auto& t) { s.SetString("PLAYER3_CARD", t.player1_cards.front()); },
       "card both held and on the table"},
      {"a hand cut short",
       [](auto& s, auto& t) { s.SetInt("PLAYER1_CARDS_SIZE", static_cast<int>(t.player1_cards.size()) - 1); },
       "unplayed cards do not match the hands"},
      {"a hand longer than a deal", [](auto& s, auto&) { s.SetInt("PLAYER1_CARDS_SIZE", 40); },
       "a key is missing or unreadable"},
      {"a negative list size", [](auto& s, auto&) { s.SetInt("ALL_CARD_LIST_SIZE", -1); },
       "a key is missing or unreadable"},
      {"a played card listed as unplayed",
       [](auto& s, auto& t) {
         // Gathers the cards that are in no hand: after two tricks, with two more cards out, that
         // is 10 of the 52, leaving 42 unplayed.
         CardList played;
         for (platform::GameObject* c : t.CardObjects())
           if (std::find(t.all_card_list.begin(), t.all_card_list.end(), c->name) == t.all_card_list.end())
             played.push_back(c->name);
         // The played card is put where it keeps the list in order and at its length, so only the
         // comparison with the hands can find it.
         const auto [i, card] = DuplicateInOrder(t.all_card_list, played);
         s.SetString(Key("ALL_CARD_LIST_", i), card);
       },
       "unplayed cards do not match the hands"},
      {"hands out of order",
       [](auto& s, auto& t) {
         // Both cards are read from the table and not from the store, so the first write cannot
         // spoil the second. The hand keeps the same cards and size; only their order is wrong.
         s.SetString("PLAYER1_CARDS_0", t.player1_cards[1]);
         s.SetString("PLAYER1_CARDS_1", t.player1_cards[0]);
       },
       "hand out of order"},
      {"a trick more than the hands show",
       [](auto& s, auto& t) {
         // Counter and score go up together, so the tricks taken still add up to the tricks
         // played, and only the number of cards left in the hands gives the damage away.
         s.SetInt("NO_OF_CARD_PLAYED", t.no_of_card_played + 1);
         s.SetInt("PLAYER1_SCORE", t.player1_score + 1);
       },
       "hand sizes do not match the tricks"},
      {"tricks taken that were never played", [](auto& s, auto& t) { s.SetInt("PLAYER2_SCORE", t.player2_score + 1); },
       "tricks taken do not match the tricks played"},
      {"a dialog as the state", [](auto& s, auto&) { s.SetInt("CUR_PLAYSTATE", 8); }, "play state out of range"},
      {"a state beyond the deal", [](auto& s, auto&) { s.SetInt("CUR_PLAYSTATE", 11); }, "play state out of range"},
      {"a negative state", [](auto& s, auto&) { s.SetInt("CUR_PLAYSTATE", -1); }, "play state out of range"},
      {"the state as text", [](auto& s, auto&) { s.SetString("CUR_PLAYSTATE", "5"); }, "a key is missing or unreadable"},
      {"no calls counter", [](auto& s, auto&) { s.Remove("NO_OF_BID"); }, "a key is missing or unreadable"},
      {"seat 0 to play", [](auto& s, auto&) { s.SetInt("CURRENT_PLAYER", 0); }, "player number out of range"},
      {"seat 5 leads", [](auto& s, auto&) { s.SetInt("FIRST_PLAYER", 5); }, "player number out of range"},
      {"seat 9 calls first", [](auto& s, auto&) { s.SetInt("FIRST_BIDDER", 9); }, "player number out of range"},
      {"seat -1 to call", [](auto& s, auto&) { s.SetInt("CURRENT_BIDDER", -1); }, "player number out of range"},
      {"nine cards in a trick", [](auto& s, auto&) { s.SetInt("NO_OF_PLAY", 9); }, "deal counter out of range"},
      {"fourteen tricks", [](auto& s, auto&) { s.SetInt("NO_OF_CARD_PLAYED", 14); }, "deal counter out of range"},
      {"five calls", [](auto& s, auto&) { s.SetInt("NO_OF_BID", 5); }, "deal counter out of range"},
      {"a fifth kind of refusal", [](auto& s, auto&) { s.SetInt("WRONG_WINDOW_TYPE", 4); }, "flag out of range"},
      {"a first-card flag of 2", [](auto& s, auto&) { s.SetInt("FIRST_PLAY_FLAG", 2); }, "flag out of range"},
      {"a call of 1", [](auto& s, auto&) { s.SetInt("PLAYER2_BID", 1); }, "call out of range"},
      {"a call of 14", [](auto& s, auto&) { s.SetInt("PLAYER3_BID", 14); }, "call out of range"},
      {"a call missing", [](auto& s, auto&) { s.SetInt("PLAYER4_BID", 0); }, "calls do not match the calling order"},
      {"fourteen tricks taken", [](auto& s, auto&) { s.SetInt("PLAYER1_SCORE", 14); }, "tricks out of range"},
      {"a mood of 5", [](auto& s, auto&) { s.SetInt("PLAYER2_SMILE", 5); }, "mood out of range"},
      {"a side-off mark of 2", [](auto& s, auto&) { s.SetInt("PLAYER3_SIDE_OFF", 2); }, "side-off mark out of range"},
      {"an empty suit led", [](auto& s, auto&) { s.SetString("FIRST_CARD_TYPE", ""); }, "suit led unreadable"},
      {"no suit led at all", [](auto& s, auto&) { s.Remove("FIRST_CARD_TYPE"); }, "a key is missing or unreadable"},
      {"a suit that is none", [](auto& s, auto&) { s.SetString("FIRST_CARD_TYPE", "X"); }, "suit led unreadable"},
      {"two suits led", [](auto& s, auto&) { s.SetString("FIRST_CARD_TYPE", "SS"); }, "a key is missing or unreadable"},
      {"another suit than the lead's",
       [](auto& s, auto& t) { s.SetString("FIRST_CARD_TYPE", t.first_card_type == 'S' ? "H" : "S"); },
       "suit led does not match the lead"},
      {"a deal order beyond the deck", [](auto& s, auto&) { s.SetInt("CARDS_SORTING_ORDER_5", 60); },
       "deal order is not 0..51"},
      {"a deal order twice",
       [](auto& s, auto& t) { s.SetInt("CARDS_SORTING_ORDER_5", t.cards_sorting_order[6]); }, "deal order is not 0..51"},
      {"a table card more than counted", [](auto& s, auto& t) { s.SetInt("NO_OF_PLAY", t.no_of_play + 1); },
       "table cards do not match the cards played"},
      {"a table card fewer than counted", [](auto& s, auto& t) { s.SetInt("NO_OF_PLAY", t.no_of_play - 1); },
       "table cards do not match the cards played"},
      {"the lead drawn over the second card",
       [](auto& s, auto& t) { s.SetInt("PLAYER" + std::to_string(t.first_player) + "_CARD_ORDER", 102); },
       "table cards out of order"},
      {"a table card order missing",
       [](auto& s, auto& t) { s.Remove("PLAYER" + std::to_string(t.first_player) + "_CARD_ORDER"); },
       "a key is missing or unreadable"},
      {"the wrong seat to play", [](auto& s, auto& t) { s.SetInt("CURRENT_PLAYER", t.first_player); },
       "player out of turn"},
      {"a scored deal with cards in hand", [](auto& s, auto&) { s.SetInt("CUR_PLAYSTATE", 7); },
       "cards left after the last trick"},
      {"between deals with cards in hand", [](auto& s, auto&) { s.SetInt("CUR_PLAYSTATE", 0); },
       "hands of the wrong size before play"},
      {"calling in the middle of a trick", [](auto& s, auto&) { s.SetInt("CUR_PLAYSTATE", 1); },
       "hands of the wrong size before play"},
      {"collecting half a trick", [](auto& s, auto&) { s.SetInt("CUR_PLAYSTATE", 6); },
       "trick incomplete while collecting"},
  };
  return damages;
}

// A trick half played, the person third to play: the snapshot every damage starts from.
class Damaged : public ::testing::Test {
 protected:
  // Runs anew for each test, which therefore gets its own game and store and may change them
  // freely.
  void SetUp() override {
    base_table = &BootTable(base, 0);
    // At least two finished tricks make sure that there are cards out of play and tricks taken for
    // the damages to work with.
    ASSERT_TRUE(PlayUntil(base, [](GameControl& t) {
      return t.mPlayState == PlayState::GameOn && t.no_of_play == 2 && t.current_player == 1 &&
             t.no_of_card_played >= 2;
    }));
    base_table->Save();
    // Career, settings and statistics that a refused load must leave alone.
    base.memory_prefs.SetInt("MY_PROGRESS", 1234);
    // Put into the store directly, after the save, so that each copy made from it holds both the
    // saved game and these values.
    base.memory_prefs.SetInt("TOTAL_WIN", 3);
    base.memory_prefs.SetInt("AWARD_COUNT_7", 4);
    base.memory_prefs.SetInt("TRUMP_SYSTEM", 1);
    base.memory_prefs.SetString("PLAYER1_NAME", "Mo");
  }
  // Owns the table that base_table points to, so the two live equally long.
  headless::Harness base{11};
  GameControl* base_table = nullptr;
};

// The control for the refusals below: if the starting snapshot were itself refused, their reasons
// would say nothing about the damage.
TEST_F(Damaged, TheUndamagedSnapshotLoads) {
  std::vector<std::string> names;
  for (platform::GameObject* c : base_table->CardObjects()) names.push_back(c->name);
  EXPECT_EQ(base.memory_prefs.GetInt("SAVED_GAME_FORMAT"), 1);
  // An empty text means that no problem was found.
  EXPECT_EQ(SavedTableProblem(ReadSavedTable(base.memory_prefs), names), "");
}

// The games saved before the format was recorded are of format 1, and resume.
TEST_F(Damaged, ASnapshotWithoutItsFormatResumes) {
  headless::MemoryPrefs store = base.memory_prefs;
  // A missing format must be read as 1. Any other missing key is not forgiven so easily: the list
  // above has several that refuse the game.
  store.Remove("SAVED_GAME_FORMAT");
  headless::Harness h(11, &store);
  GameControl& t = BootTable(h, 0);
  ASSERT_EQ(t.mPlayState, PlayState::SaveGame);
  ASSERT_TRUE(h.Press("Yes"));
  EXPECT_EQ(t.mPlayState, PlayState::GameOn);
  EXPECT_EQ(t.player1_cards, base_table->player1_cards);
  EXPECT_EQ(t.no_of_play, 2);
  EXPECT_TRUE(h.system.notices.empty());
  EXPECT_TRUE(h.system.reports.empty());
}

// Checks each damage twice: first by reading the store directly, then by way of the dialog, where
// the table, the store, the notice and the report must all show a clean refusal.
TEST_F(Damaged, EachIsRefusedWithoutTouchingTheTableOrTheCareer) {
  std::vector<std::string> names;
  for (platform::GameObject* c : base_table->CardObjects()) names.push_back(c->name);
  for (const Damage& d : Damages()) {
    // A copy for each damage, so that damages do not pile up.
    headless::MemoryPrefs store = base.memory_prefs;
    d.apply(store, *base_table);
    EXPECT_EQ(SavedTableProblem(ReadSavedTable(store), names), d.reason) << d.what;

    // Taken before the table starts. The start writes the layout flag, but with the 0 that the
    // first game already stored, so it makes no difference to the comparison.
    auto before = store.values();
    headless::Harness h(11, &store);
    GameControl& t = BootTable(h, 0);
    // The game is offered even though it is damaged: the refusal comes only once the person says
    // yes.
    ASSERT_EQ(t.mPlayState, PlayState::SaveGame) << d.what;
    ASSERT_TRUE(h.Press("Yes")) << d.what;
    EXPECT_EQ(t.mPlayState, PlayState::NewDeal) << d.what;
    // The flag has to fall both in the table and in the store, or the same broken game would be
    // offered again at the next start.
    EXPECT_EQ(t.save_game_flag, 0) << d.what;
    EXPECT_EQ(store.GetInt("SAVE_GAME_FLAG"), 0) << d.what;
    EXPECT_EQ(h.system.notices, std::vector<std::string>{kDiscarded}) << d.what;
    // Exactly one report, which carries the particular reason the person's notice leaves out.
    EXPECT_EQ(h.system.reports, std::vector<std::string>{std::string("saved game discarded: ") + d.reason}) << d.what;

    // Nothing but the flag changed in the store.
    auto after = store.values();
    // The flag goes from 1 to 0 by design, so it is taken out of both copies before they are
    // compared.
    before.erase("SAVE_GAME_FLAG");
    after.erase("SAVE_GAME_FLAG");
    EXPECT_TRUE(before == after) << d.what;

    // The table is as a new scene has it.
    for (CardList* hand : {&t.player1_cards, &t.player2_cards, &t.player3_cards, &t.player4_cards, &t.all_card_list})
      EXPECT_TRUE(hand->empty()) << d.what;
    EXPECT_EQ(t.player1_total_score + t.player2_total_score + t.player3_total_score + t.player4_total_score, 0);
    EXPECT_EQ(t.player1_card + t.player2_card + t.player3_card + t.player4_card, "") << d.what;
    EXPECT_EQ(t.first_bidder, 1) << d.what;
    // '0' stands for no suit led yet; a card's suit is a letter.
    EXPECT_EQ(t.first_card_type, '0') << d.what;
    EXPECT_EQ(t.no_of_play + t.no_of_card_played + t.no_of_bid, 0) << d.what;
    // Cards of a new scene lie at the origin, drawn in the order of the list: the first has 0, the
    // next 1, and so on.
    int order = 0;
    for (platform::GameObject* card : t.CardObjects()) {
      EXPECT_EQ(card->position, (platform::Vec3{0, 0, 0})) << d.what;
      EXPECT_EQ(card->sorting_order, order++) << d.what;
    }
    EXPECT_EQ(h.engine.Find("card_back")->position, (platform::Vec3{0, 0, 0})) << d.what;

    // And a new deal can be played from it.
    ASSERT_TRUE(h.Press("New Deal")) << d.what;
    // Leftovers of the refused hands would show here as more than 13 cards.
    EXPECT_EQ(t.player1_cards.size(), 13u) << d.what;
    // Still the one notice from the refused load, so dealing does not bring it up again.
    EXPECT_EQ(h.system.notices.size(), 1u) << "told once: " << d.what;
  }
}

}  // namespace
