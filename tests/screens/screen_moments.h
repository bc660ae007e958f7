// The moments of the table scene that every screen test lays out: each state
// of a deal with its window, the menu's pages, the score sheet and the
// game-over pages, each reached from a fresh table.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Script/GameControl.h"
#include "tests/table/TableFixture.h"

namespace screens_test {

// One moment of the game to lay out: a name and how to reach it from a fresh table.
struct Moment {
  const char* name;
  // Sets only the fields its moment needs and resets nothing, so each call wants a new table.
  // Flags such as undo_used or score_sheet_show would otherwise carry over into the next moment.
  std::function<void(GameControl&)> set;
};

// With the HUD's tricks during play, and the person's call window while calling.
inline void Deal(GameControl& t, PlayState state) {
  table_test::SetMidDeal(t, state);
  // Compares by the order of PlayState's values, so moving or inserting a state there changes
  // which moments show the board.
  t.board_info_show = state >= PlayState::GameOn && state <= PlayState::GameFinished;
  // Player 1 is the person; with another bidder the calling moment would lack the call window.
  t.current_bidder = 1;
}

// Writes the two states directly instead of pressing buttons, so nothing that a press would do
// besides is done.
inline void Menu(GameControl& t, MenuState page) {
  t.mGameState = GameState::OnMenu;
  t.mMenuState = page;
}

// The list is built on the first call and lives until the program ends, so references to it and
// its moments stay valid. The functions capture nothing and work only on the table they are given.
inline const std::vector<Moment>& TableMoments() {
  static const std::vector<Moment> moments = {
      {"new deal", [](GameControl& t) { Deal(t, PlayState::NewDeal); }},
      {"calling", [](GameControl& t) { Deal(t, PlayState::BidOn); }},
      {"calls shown", [](GameControl& t) { Deal(t, PlayState::InfoWindow); }},
      {"wrong card", [](GameControl& t) { Deal(t, PlayState::WrongWindow); }},
      {"thrown in", [](GameControl& t) { Deal(t, PlayState::Abandoned); }},
      {"trick play", [](GameControl& t) { Deal(t, PlayState::GameOn); }},
      {"trick complete", [](GameControl& t) { Deal(t, PlayState::Grab); }},
      {"card taken back",
       [](GameControl& t) {
         Deal(t, PlayState::GameOn);
         t.undo_used = true;
         // The flag alone records that a card was taken back; the notice also needs time left to
         // run, so it gets its full length.
         t.undo_notice_seconds = GameControl::kUndoNoticeSeconds;
       }},
      {"deal scored", [](GameControl& t) { Deal(t, PlayState::GameFinished); }},
      {"new game?", [](GameControl& t) { Deal(t, PlayState::NewGame); }},
      {"quit?", [](GameControl& t) { Deal(t, PlayState::QuitGame); }},
      {"load the saved game?", [](GameControl& t) { Deal(t, PlayState::SaveGame); }},
      {"main menu", [](GameControl& t) { Menu(t, MenuState::MainMenu); }},
      {"settings", [](GameControl& t) { Menu(t, MenuState::Settings); }},
      {"appearance", [](GameControl& t) { Menu(t, MenuState::Appeareance); }},
      {"statistics", [](GameControl& t) { Menu(t, MenuState::Statistics); }},
      {"reset statistics?",
       [](GameControl& t) {
         Menu(t, MenuState::Statistics);
         t.stats_dialog = GameControl::StatsDialog::ConfirmReset;
       }},
      {"export: choosing where",
       [](GameControl& t) {
         Menu(t, MenuState::Statistics);
         t.stats_dialog = GameControl::StatsDialog::Exporting;
         // A new outcome is made at each call, so no two tables share one.
         t.export_outcome = std::make_shared<GameControl::ExportOutcome>();
       }},
      {"export: written",
       [](GameControl& t) {
         Menu(t, MenuState::Statistics);
         t.stats_dialog = GameControl::StatsDialog::Exported;
         // Filled in by hand, with no file written, so that the window has two long paths to fit
         // in.
         t.export_outcome = std::make_shared<GameControl::ExportOutcome>(GameControl::ExportOutcome{
             true, true, "/home/someone/Documents/tarrowin-career.json", "/home/someone/Documents/tarrowin-career.csv",
             ""});
       }},
      {"help", [](GameControl& t) { Menu(t, MenuState::Help); }},
      {"score sheet",
       [](GameControl& t) {
         // The sheet is drawn in place of the main page, so it needs this menu state together with
         // the flag.
         Menu(t, MenuState::MainMenu);
         t.score_sheet_show = true;
       }},
      {"results",
       [](GameControl& t) {
         t.mGameState = GameState::GameOver;
         // The game-over pages share one game state. This moment sets neither the level nor the
         // achievement flag, and relies on a fresh table having both off.
         t.my_pos = 1;
       }},
      {"results of a game with a card taken back",
       [](GameControl& t) {
         t.mGameState = GameState::GameOver;
         t.my_pos = 1;
         // Differs from the plain results in this flag alone, so whatever the page shows
         // differently comes from it.
         t.undo_used = true;
       }},
      {"level up",
       [](GameControl& t) {
         t.mGameState = GameState::GameOver;
         t.level_changed_flag = true;
       }},
      {"achievement",
       [](GameControl& t) {
         t.mGameState = GameState::GameOver;
         t.got_achivement_flag = true;
       }},
  };
  return moments;
}

}  // namespace screens_test
