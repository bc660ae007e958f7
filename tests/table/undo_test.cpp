// Taking a card back: the person's card and the computers' cards after it go
// back into the hands while the trick lies on the table, the computers answer
// the card played instead as if the first had never been, and a game with a
// card taken back books its points but no achievement.
#include <sstream>

#include "Script/GameControl.h"
#include "Script/Scenes.h"
#include "Script/persistence/PrefKeys.h"
#include "tests/comforts/comforts_fixture.h"
#include "tests/persistence/Play.h"
#include "tests/table/TableFixture.h"
#include "tools/table_invariants.h"

namespace {

using platform::Key;
using table_test::TableTest;

// The deal as the rules and the computers read it, and where the table lays it out.
std::string Deal(const GameControl& t, platform::Engine& engine) {
  std::ostringstream o;
  for (const CardList* list : {&t.player1_cards, &t.player2_cards, &t.player3_cards, &t.player4_cards, &t.all_card_list}) {
    for (const std::string& c : *list) o << c << " ";
    o << "\n";
  }
  o << "table " << t.player1_card << "|" << t.player2_card << "|" << t.player3_card << "|" << t.player4_card << " led "
    << t.first_card_type << " first " << t.first_play_flag << " plays " << t.no_of_play << " tricks "
    << t.no_of_card_played << " leader " << t.first_player << "/" << t.trick_leader << " turn " << t.current_player
    << " state " << static_cast<int>(t.mPlayState) << " arrow " << t.arrow_seat << " voids";
  for (int v : t.shown_voids) o << " " << v;
  o << "\n" << comforts_test::Scene(engine, /*rings=*/false);
  return o.str();
}

struct Moment {
  const char* what;
  std::array<std::string, 4> hands;
  int leader, tricks_played;
  std::vector<std::pair<int, std::string>> before;  // the trick's cards before the person's
  const char* mine;
  std::vector<std::pair<int, std::string>> after;   // the computers' answers
};

const Moment kMoments[] = {
    {"the deal's first lead, two answers", {"C3 H4 S3", "C5 D6 H2", "C9 D2 H3", "C7 D3 H9"}, 1, 0, {}, "C3",
     {{2, "C5"}, {3, "C9"}}},
    {"a full trick waiting to be collected", {"C3 H4 S3", "C5 D6 H2", "C9 D2 H3", "C7 D3 H9"}, 3, 2,
     {{3, "C9"}, {4, "C7"}}, "C3", {{2, "C5"}}},
    {"the person last in the trick", {"C3 H4 S3", "C5 D6 H2", "C9 D2 H3", "C7 D3 H9"}, 2, 1,
     {{2, "C5"}, {3, "C9"}, {4, "C7"}}, "C3", {}},
    {"a void shown by an answer", {"C3 H4 S3", "C5 D6 S2", "C9 D2 H3", "C7 D3 H9"}, 1, 1, {}, "H4", {{2, "D6"}}},
};

class Undo : public TableTest {
 protected:
  // The trick of `m` up to the person's turn.
  GameControl& SetUp(const Moment& m, int layout) {
    GameControl& t = BootFresh(layout);
    StartPlay(m.hands, m.leader, m.tricks_played);
    for (const auto& [seat, card] : m.before) Play(seat, card);
    return t;
  }
  // The person's card as a tap, then the computers' answers.
  void PlayMine(const Moment& m) {
    h.Tap(m.mine);
    for (const auto& [seat, card] : m.after) Play(seat, card);
  }
  void CtrlZ() {
    h.HoldKey(Key::Ctrl, true);
    h.PressKey(Key::Z);
    h.HoldKey(Key::Ctrl, false);
  }
};

TEST_F(Undo, TakesBackThePersonsCardAndTheAnswersWhileTheTrickLies) {
  // Landscape by Ctrl+Z, portrait by the HUD's button.
  for (int layout : {0, 1}) {
    for (const Moment& m : kMoments) {
      SCOPED_TRACE(std::string(m.what) + (layout == 1 ? ", portrait" : ", landscape"));
      GameControl& t = SetUp(m, layout);
      h.Frame();  // the person's turn as it is shown: the cards the rules refuse dimmed
      const std::string before = Deal(t, h.engine);
      PlayMine(m);
      ASSERT_TRUE(t.CanUndo());
      h.Frame();
      const headless::Element* button = h.gui.FindButton("Undo");
      ASSERT_NE(button, nullptr);
      EXPECT_TRUE(button->enabled);
      if (layout == 0)
        CtrlZ();
      else
        ASSERT_TRUE(h.Press("Undo"));
      EXPECT_EQ(Deal(t, h.engine), before);
      EXPECT_TRUE(t.undo_used);
      EXPECT_EQ(h.prefs.GetInt(keys::UNDO_USED), 1);
      // Saved as it now stands: the person's card back in the hand.
      EXPECT_EQ(h.prefs.GetString(keys::PLAYER_CARD[1], "?"), "");
      EXPECT_EQ(h.prefs.GetInt(keys::PLAYER_CARDS_SIZE[1]), static_cast<int>(t.player1_cards.size()));
      EXPECT_FALSE(t.CanUndo());
    }
  }
}

TEST_F(Undo, NothingToTakeBackBeforeThePersonPlaysAfterTheCollectionOrBehindAWindow) {
  const Moment& m = kMoments[1];
  const struct {
    const char* what;
    std::function<void(GameControl&)> reach;
    bool button_shown;
  } kNot[] = {
      {"the person to play", [](GameControl&) {}, true},
      {"the trick collected",
       [&](GameControl& t) {
         PlayMine(m);
         t.GrabCards();
       },
       true},
      {"the quit question open",
       [&](GameControl&) {
         PlayMine(m);
         h.Back();
       },
       false},
      {"the calls shown", [](GameControl& t) { t.mPlayState = PlayState::InfoWindow; }, false},
  };
  for (const auto& c : kNot) {
    SCOPED_TRACE(c.what);
    GameControl& t = SetUp(m, 0);
    c.reach(t);
    h.Frame();
    const std::string before = Deal(t, h.engine);
    EXPECT_FALSE(t.CanUndo());
    const headless::Element* button = h.gui.FindButton("Undo");
    EXPECT_EQ(button != nullptr, c.button_shown);
    if (button != nullptr) {
      EXPECT_FALSE(button->enabled);
    }
    CtrlZ();
    t.Undo();
    EXPECT_EQ(Deal(t, h.engine), before);
    EXPECT_FALSE(t.undo_used);
    EXPECT_FALSE(h.prefs.HasKey(keys::UNDO_USED) && h.prefs.GetInt(keys::UNDO_USED) != 0);
  }
}

TEST_F(Undo, ThePersonIsToldTheFirstTimeOnly) {
  const Moment& m = kMoments[0];
  GameControl& t = SetUp(m, 0);
  const char* kTold = "Card taken back. This game still scores,\nbut it earns no achievements.";
  PlayMine(m);
  CtrlZ();
  EXPECT_TRUE(h.gui.Shows(kTold));
  h.Advance(GameControl::kUndoNoticeSeconds);
  EXPECT_FALSE(h.gui.Shows(kTold));
  PlayMine(m);
  CtrlZ();
  EXPECT_TRUE(t.undo_used);
  EXPECT_FALSE(h.gui.Shows(kTold));
}

// The computers answer the card played instead exactly as they would have
// had it been played first: nothing of the card taken back stays with them.
TEST_F(Undo, TheComputersAnswerTheNewCardAfresh) {
  const std::array<std::string, 4> hands = {"C3 H4 S3", "C5 H2 H11 S2", "C9 H3 D2", "C7 H9 D3"};
  // Plays the computers' cards until the trick is full.
  const auto answer = [](headless::Harness& hh, GameControl& t) {
    for (int frames = 0; frames < 1000 && t.mPlayState == PlayState::GameOn && t.current_player != 1; ++frames) {
      t.FinishThinking();
      hh.Frame(0.1f);
    }
    ASSERT_EQ(t.mPlayState, PlayState::Grab);
  };
  for (int level : {0, 1}) {
    for (bool at_once : {false, true}) {
      SCOPED_TRACE(std::string(level == 0 ? "Classic" : "Expert") +
                   (at_once ? ", taken back while the first answer is thought over" : ", taken back from the full trick"));
      GameControl& d = BootFresh();
      StartPlay(hands, 1, 1);
      d.opponents_level = level;
      h.Tap("C3");
      answer(h, d);
      const std::string direct = Deal(d, h.engine);

      GameControl& t = BootFresh();
      StartPlay(hands, 1, 1);
      t.opponents_level = level;
      h.Tap("H4");
      if (at_once) {
        h.Frame();
        t.FinishThinking();
        ASSERT_EQ(t.no_of_play, 1);
      } else {
        answer(h, t);
      }
      CtrlZ();
      ASSERT_EQ(t.player1_card, "");
      h.Tap("C3");
      answer(h, t);
      EXPECT_EQ(Deal(t, h.engine), direct);
    }
  }
}

TEST(UndoMark, IsSavedWithTheGameAndAbsentInOlderSaves) {
  headless::Harness h(4);
  h.Boot(kTableScene);
  ASSERT_TRUE(persistence_test::PlayUntil(h, [](GameControl& t) { return t.CanUndo(); }));
  h.table()->Undo();
  for (bool older : {false, true}) {
    SCOPED_TRACE(older ? "a save from before the mark existed" : "this save");
    headless::MemoryPrefs store = h.memory_prefs;
    if (older) store.Remove(keys::UNDO_USED);
    headless::Harness resumed(2, &store);
    resumed.Boot(kTableScene);
    ASSERT_EQ(resumed.table()->mPlayState, PlayState::SaveGame);
    ASSERT_TRUE(resumed.Press("Yes"));
    EXPECT_TRUE(resumed.system.notices.empty());
    EXPECT_EQ(resumed.table()->undo_used, !older);
  }
}

// Achievement counts and unlocks of a whole game, and the points it books.
struct Booked {
  std::vector<int> counts_at_take_back, counts, flags;
  int unlocked = 0, progress = 0;
  bool told = false;  // the game-over page says a card was taken back
};

Booked PlayAGame(bool take_back) {
  headless::Harness h(5);
  h.prefs.SetInt(keys::SCORE_TO_FINISH, 3);
  h.Boot(kTableScene);
  Booked b;
  if (take_back) {
    EXPECT_TRUE(persistence_test::PlayUntil(h, [](GameControl& t) { return t.CanUndo(); }));
    h.table()->Undo();
    for (int i = 0; i < GameControl::kAchievements; ++i)
      b.counts_at_take_back.push_back(h.prefs.GetInt(keys::Indexed(keys::AWARD_COUNT_, i)));
  }
  persistence_test::PlayUntil(h, [](GameControl&) { return false; });  // to the game's end
  GameControl& t = *h.table();
  EXPECT_EQ(t.mGameState, GameState::GameOver);
  h.Frame();
  b.told = h.gui.Shows("A card was taken back in this game: it earned no achievements.");
  // Through the game-over pages to the next game's table.
  for (int page = 0; page < 5 && h.table() != nullptr && h.table()->mGameState == GameState::GameOver; ++page)
    h.PressStyle("next_style");
  for (int i = 0; i < GameControl::kAchievements; ++i) {
    b.counts.push_back(h.prefs.GetInt(keys::Indexed(keys::AWARD_COUNT_, i)));
    b.flags.push_back(h.prefs.GetInt(keys::Indexed(keys::AWARD_FLAG_, i)));
  }
  b.progress = h.prefs.GetInt(keys::MY_PROGRESS);
  b.unlocked = h.prefs.GetInt(keys::TOTAL_ACHIEVEMENT);
  return b;
}

TEST(UndoInAGame, BooksThePointsButCountsNoAchievementStep) {
  const Booked plain = PlayAGame(false);
  const Booked undone = PlayAGame(true);
  // Every finished game is a step towards one achievement at least.
  EXPECT_GT(plain.counts[GameControl::M_LOVER], 0);
  EXPECT_FALSE(plain.told);
  EXPECT_EQ(undone.counts, undone.counts_at_take_back);
  EXPECT_EQ(undone.flags, std::vector<int>(GameControl::kAchievements, 0));
  EXPECT_EQ(undone.unlocked, 0);
  // The same game, the same card played again: the same points, less those of any unlock (100 each).
  EXPECT_EQ(undone.progress, plain.progress - 100 * plain.unlocked);
  EXPECT_TRUE(undone.told);
}

}  // namespace
