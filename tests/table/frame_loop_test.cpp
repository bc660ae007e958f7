// The frame tick: the back key, the computers' cards every 0.3 s, the trick
// pause of 2 s, the pause while the menu is up, and sound.
#include "tests/table/TableFixture.h"

namespace {

using table_test::TableTest;

class FrameLoop : public TableTest {
 protected:
  // A real deal, calls made, and trick play with `leader` to lead.
  GameControl& DealAndPlay(int leader) {
    GameControl& t = Boot();
    h.Press("New Deal");
    t.player1_bid = t.player2_bid = t.player3_bid = t.player4_bid = 3;
    t.no_of_bid = 4;
    t.current_bidder = t.first_bidder;
    t.first_player = t.current_player = leader;
    t.mPlayState = PlayState::GameOn;
    t.board_info_show = true;
    return t;
  }
  int CardsPlayed() { return 52 - static_cast<int>(T().all_card_list.size()); }
};

TEST_F(FrameLoop, BackKeyOpensTheQuitDialogFromEveryDealState) {
  GameControl& t = Boot();
  for (int s = 0; s <= 7; ++s) {
    const auto state = static_cast<PlayState>(s);
    if (state == PlayState::WrongWindow) continue;  // closed instead: see below
    t.mPlayState = state;
    t.current_player = 1;  // nobody plays by themselves meanwhile
    h.Back();
    EXPECT_EQ(t.mPlayState, PlayState::QuitGame) << s;
    EXPECT_EQ(t.playSaveState, state) << s;
  }
}

// The back key never opens one window over another: over the new-game and
// quit questions it answers "No", over a refused card it closes the window,
// and over the saved game's question (whose "No" throws the game away) it
// does nothing.
TEST_F(FrameLoop, BackKeyOverAWindowAnswersItNeverStacksAnother) {
  GameControl& t = Boot();
  const struct {
    PlayState open, after;
  } cases[] = {
      {PlayState::NewGame, PlayState::GameOn},
      {PlayState::QuitGame, PlayState::GameOn},
      {PlayState::SaveGame, PlayState::SaveGame},
      {PlayState::WrongWindow, PlayState::GameOn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.open));
    t.mPlayState = c.open;
    t.playSaveState = PlayState::GameOn;
    t.current_player = 1;
    h.Back();
    EXPECT_EQ(t.mPlayState, c.after);
  }
}

TEST_F(FrameLoop, QuitDialogFromNewDeal) {
  GameControl& t = Boot();
  h.Back();
  h.Frame();
  EXPECT_TRUE(h.gui.Shows("Do you want to quit?"));
  ASSERT_TRUE(h.Press("No"));
  EXPECT_EQ(t.mPlayState, PlayState::NewDeal);
  h.Back();
  ASSERT_TRUE(h.Press("Yes"));
  EXPECT_EQ(h.engine.scene_index(), 0) << "the home screen";
}

TEST_F(FrameLoop, BackKeyOnTheMenuGoesToItsMainPageThenToTheTable) {
  GameControl& t = Boot();
  t.mGameState = GameState::OnMenu;
  t.mMenuState = MenuState::Statistics;
  t.MoveCamera({0, -12, -10});
  h.Back();
  EXPECT_EQ(t.mGameState, GameState::OnMenu);
  EXPECT_EQ(t.mMenuState, MenuState::MainMenu);
  h.Back();
  EXPECT_EQ(t.mGameState, GameState::OnGoing);
  EXPECT_EQ(Obj("Main Camera").position, (platform::Vec3{0, 0, -10}));
  EXPECT_EQ(t.mPlayState, PlayState::NewDeal) << "the back key left the menu, it did not open the quit dialog";
}

TEST_F(FrameLoop, BackKeyOnTheGameOverPagesGoesHome) {
  GameControl& t = Boot();
  t.mGameState = GameState::GameOver;
  h.Back();
  EXPECT_EQ(h.engine.scene_index(), 0);
}

TEST_F(FrameLoop, ALongFramePlaysOnlyOneComputerCard) {
  GameControl& t = DealAndPlay(2);
  h.Frame(1.0f);
  EXPECT_EQ(CardsPlayed(), 1);
  EXPECT_EQ(t.no_of_play, 1);
  EXPECT_EQ(t.current_player, 3);
  EXPECT_EQ(h.prefs.GetInt("NO_OF_PLAY"), 1) << "saved";
  EXPECT_EQ(h.audio.played.back(), platform::Clip::Play);
  h.Frame(5.0f);
  EXPECT_EQ(CardsPlayed(), 2);
}

TEST_F(FrameLoop, ComputersPlayEveryPointThreeSecondsAndWaitForThePerson) {
  GameControl& t = DealAndPlay(2);
  for (int card = 1; card <= 3; ++card) {
    h.Frame(0.25f);
    EXPECT_EQ(CardsPlayed(), card - 1);
    h.Frame(0.1f);
    EXPECT_EQ(CardsPlayed(), card);
  }
  EXPECT_EQ(t.current_player, 1);
  h.Advance(10.0f, 0.1f);
  EXPECT_EQ(CardsPlayed(), 3) << "the person's turn has no countdown";
}

TEST_F(FrameLoop, AFinishedTrickIsCollectedAfterTwoSeconds) {
  GameControl& t = DealAndPlay(2);
  h.Advance(1.5f, 0.1f);
  ASSERT_EQ(t.current_player, 1);
  h.Tap(T().FirstAcceptedCard());
  ASSERT_EQ(t.mPlayState, PlayState::Grab);
  h.Advance(1.9f, 0.1f);
  EXPECT_EQ(t.mPlayState, PlayState::Grab);
  h.Advance(0.2f, 0.1f);
  EXPECT_EQ(t.mPlayState, PlayState::GameOn);
  EXPECT_EQ(t.no_of_card_played, 1);
  EXPECT_EQ(h.prefs.GetInt("NO_OF_CARD_PLAYED"), 1) << "saved after the collection";
}

TEST_F(FrameLoop, CountdownsStandStillWhileTheMenuIsUp) {
  GameControl& t = DealAndPlay(2);
  h.Frame(0.2f);  // 0.1 s left before player 2's card
  ASSERT_TRUE(h.PressStyle("menu_style"));
  ASSERT_EQ(t.mGameState, GameState::OnMenu);
  h.Advance(5.0f, 0.1f);
  EXPECT_EQ(CardsPlayed(), 0);
  h.Back();  // back to the table (a frame of 1/60 s)
  ASSERT_EQ(t.mGameState, GameState::OnGoing);
  h.Frame(0.05f);
  EXPECT_EQ(CardsPlayed(), 0);
  h.Frame(0.06f);
  EXPECT_EQ(CardsPlayed(), 1) << "the countdown went on where it stopped";

  // A finished trick waits on the menu too.
  h.Advance(1.2f, 0.1f);
  ASSERT_EQ(t.current_player, 1);
  h.Tap(T().FirstAcceptedCard());
  ASSERT_EQ(t.mPlayState, PlayState::Grab);
  h.PressStyle("menu_style");
  h.Advance(5.0f, 0.1f);
  EXPECT_EQ(t.mPlayState, PlayState::Grab);
  h.Back();
  h.Advance(2.1f, 0.1f);
  EXPECT_EQ(t.mPlayState, PlayState::GameOn);
}

TEST_F(FrameLoop, SoundOffSilencesEveryEffect) {
  h.prefs.SetInt("SOUND_FLAG", 1);
  GameControl& t = DealAndPlay(2);
  EXPECT_FLOAT_EQ(t.SoundVolume(), 0.0f);
  h.Advance(3.0f, 0.1f);
  t.Initialize();
  t.PlayAudio(platform::Clip::Win);
  EXPECT_TRUE(h.audio.played.empty());

  t.sound_flag = 0;
  t.ApplySoundVolume();
  EXPECT_FLOAT_EQ(t.SoundVolume(), 1.0f);
  t.PlayAudio(platform::Clip::Grab);
  t.PlayAudio(platform::Clip::None);
  EXPECT_EQ(h.audio.played, std::vector<platform::Clip>{platform::Clip::Grab});
}

TEST_F(FrameLoop, PlayCardDispatchesOnTheCardsAlreadyOnTheTable) {
  GameControl& t = DealAndPlay(2);
  t.no_of_play = 5;  // no such place in a trick: nothing is played
  t.PlayCard(2);
  EXPECT_EQ(CardsPlayed(), 0);
  t.no_of_play = 0;
  t.PlayCard(2);
  EXPECT_EQ(t.player2_card.empty(), false);
  EXPECT_EQ(t.first_card_type, GameControl::SuitOf(t.player2_card)) << "the leader sets the suit led";
}

}  // namespace
