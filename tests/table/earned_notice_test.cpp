// The notice of an achievement earned during a deal: shown on the table the
// moment its counter reaches the target, with a sound, and gone a few seconds
// later without holding up the play.
#include "Script/PlayGamesControl.h"
#include "tests/table/TableFixture.h"

namespace {

using table_test::TableTest;

// Boots a table in either layout, sets an achievement's counter and unlocked flag by hand, calls
// CountAchievement and runs a headless frame, then reads the result from the GUI and the audio
// log. The first test checks when the notice comes up. The second follows one notice over time and
// checks that the deal button stays usable under it.
class EarnedNotice : public TableTest {
 protected:
  static constexpr const char* kPoints = "+100 points at the end of this game";
  bool Shown() const { return h.gui.Shows(kPoints); }
};

TEST_F(EarnedNotice, AppearsWhenACounterReachesItsTargetAndOnlyThen) {
  struct Case {
    const char* what;
    int index;
    int count_before;
    bool unlocked;
    bool shown;
    bool game_over = false;
  };
  // M_MIND's rows bracket its target: 49 counts up to 50 and shows the notice, while 48 reaches
  // only 49 and 60 goes past to 61. Passing the target is therefore not enough; the count has to
  // land on it.
  const Case cases[] = {
      {"one short of the target", GameControl::M_MIND, 49, false, true},
      {"two short", GameControl::M_MIND, 48, false, false},
      {"a one-step achievement", GameControl::F_WIN, 0, false, true},
      {"already past the target (an older career)", GameControl::M_MIND, 60, false, false},
      {"already unlocked", GameControl::A_LOVER, 4, true, false},
      {"reached as the game ends: the game-over pages tell", GameControl::F_WIN, 0, false, false, true},
  };
  for (int orientation : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (orientation == 1 ? " (portrait)" : " (landscape)"));
      GameControl& g = BootFresh(orientation);
      g.award_count[c.index] = c.count_before;
      g.award_flag[c.index] = c.unlocked ? 1 : 0;
      if (c.game_over) g.mGameState = GameState::GameOver;
      // Taken just before the count, so sounds already logged do not blur the check for exactly
      // one more, or none.
      const std::size_t sounds = h.audio.played.size();
      g.CountAchievement(c.index);
      h.Frame();
      EXPECT_EQ(Shown(), c.shown);
      EXPECT_EQ(h.gui.Shows(PlayGamesControl::AchievementName(c.index)), c.shown);
      EXPECT_EQ(h.audio.played.size(), sounds + (c.shown ? 1 : 0));
      if (c.shown) {
        EXPECT_EQ(h.audio.played.back(), platform::Clip::Win);
        const headless::Element* line = h.gui.Find(kPoints);
        ASSERT_NE(line, nullptr);
        EXPECT_GE(line->absolute.x, 0);
        EXPECT_LE(line->absolute.x + line->absolute.w, static_cast<float>(g.SW) + 0.5f);
      }
      EXPECT_EQ(g.award_flag[c.index], c.unlocked ? 1 : 0) << "unlocked only at the end of the game";
    }
  }
}

TEST_F(EarnedNotice, FadesAfterAFewSecondsAndHoldsUpNoPlay) {
  GameControl& g = BootFresh();
  g.award_count[GameControl::F_WIN] = 0;
  g.CountAchievement(GameControl::F_WIN);
  h.Frame();
  ASSERT_TRUE(Shown());
  EXPECT_NE(h.gui.FindButton("New Deal"), nullptr) << "the table's own controls are still there";
  EXPECT_TRUE(h.gui.FindButton("New Deal")->enabled);
  // Frames here last 1/60 s and one has already run, so this loop stops four frames short of the
  // notice's full time. The ten frames after it end six past that time, leaving a few frames of
  // slack on both sides.
  const int frames = static_cast<int>(GameControl::kEarnedNoticeSeconds * 60) - 5;
  for (int i = 0; i < frames; ++i) h.Frame();
  EXPECT_TRUE(Shown());
  for (int i = 0; i < 10; ++i) h.Frame();
  EXPECT_FALSE(Shown());
}

}  // namespace
