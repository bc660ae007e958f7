// GameControl — the table controller.
//
// One object of this class lives on the scene object "Card" while the table
// scene is loaded. It owns the whole table state as plain public fields (named
// as in the game's data model) and carries every operation of the table: the
// play-state driver, the deal, trick play, the computer players, scoring and
// career, save and load, and all in-game screens. Its member functions are
// defined in the subsystem folders:
//
//   table/        card codes, frame loop, deal, trick play, layout, deal windows
//   players/      calling and computer card play
//   career/       deal scoring, placings, levels, achievements
//   persistence/  save, load, start-up reads (key names in PrefKeys.h)
//   screens/      HUD, game-over pages, in-game menu and its pages
//
// Index:
//   [SECTION] Enumerations
//   [SECTION] Cards and hands
//   [SECTION] Calls, tricks and scores
//   [SECTION] Flow and turns
//   [SECTION] Options
//   [SECTION] Career
//   [SECTION] Layout
//   [SECTION] Looks, sounds and links (set by the scene)
//   [SECTION] Entry points
//   [SECTION] Deal
//   [SECTION] Trick play
//   [SECTION] Computer players
//   [SECTION] Scoring and career
//   [SECTION] Save and load
//   [SECTION] Screens
//   [SECTION] Comforts
//   [SECTION] Score sheet
//   [SECTION] Taking a card back
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Script/persistence/SavedTable.h"
#include "Script/screens/Placement.h"
#include "Script/players/DealState.h"
#include "Script/players/ExpertWorker.h"
#include "platform/platform.h"
#include "platform/text.h"

// The calls that put a text into the person's language, used all through the game.
using platform::Fill;
using platform::Tr;
using platform::TrC;
using platform::TrCN;
using platform::TrMark;
using platform::TrMarkC;
using platform::TrN;

// A deal's result word ("Perfect", "Undertrick", "Penalty") as the person reads
// it: the store and the score sheet keep it in English.
inline const char* ResultWord(const std::string& stored) { return TrC("deal result", stored); }

class AvatarControl;
class PlayGamesControl;
struct CareerExport;

//-----------------------------------------------------------------------------
// [SECTION] Enumerations (stored as integers: the values are fixed)
//-----------------------------------------------------------------------------

enum class GameState : int { OnGoing = 0, GameOver = 1, OnMenu = 2 };

enum class PlayState : int {
  NewDeal = 0,       // between deals; "New Deal" is offered
  BidOn = 1,         // calling, one call per player from first_bidder
  InfoWindow = 2,    // the four calls are shown; "OK" starts the play
  WrongWindow = 3,   // the person's card was refused; the reason is shown
  Abandoned = 4,     // the deal is thrown in; "Start Again"
  GameOn = 5,        // trick play: the card of current_player is awaited
  Grab = 6,          // four cards on the table, about to be collected
  GameFinished = 7,  // the deal is scored; "Next"
  NewGame = 8,       // dialog: forfeit and start a new game?
  QuitGame = 9,      // dialog: quit to the home screen?
  SaveGame = 10,     // dialog: load the saved game?
};

// While one of the three dialogs is open the table stands still behind it.
constexpr bool IsDialog(PlayState state) {
  return state == PlayState::NewGame || state == PlayState::QuitGame || state == PlayState::SaveGame;
}

enum class MenuState : int { MainMenu = 0, Settings = 1, Appeareance = 2, Statistics = 3, Help = 4 };


// One scored deal of the score sheet; players 1..4 at indices 0..3.
struct ScoredDeal {
  std::array<int, 4> bid{};            // the calls, 2..13
  std::array<int, 4> tricks{};         // the tricks taken, adding up to 13
  std::array<std::string, 4> result;   // "Perfect", "Undertrick" or "Penalty"
  std::array<int, 4> total{};          // the game totals after the deal
  friend bool operator==(const ScoredDeal&, const ScoredDeal&) = default;
};

class GameControl : public platform::Behaviour, public DealState {
 public:
  explicit GameControl(platform::Platform& platform);
  ~GameControl() override;

  //---------------------------------------------------------------------------
  // [SECTION] Cards and hands (the hands, the unplayed cards, the trick, the
  // calls and tricks taken, the turn and the rule options are DealState's)
  //---------------------------------------------------------------------------
  std::vector<int> cards_sorting_order;   // 52 entries; entry j mod 4 = the hand that receives card j

  //---------------------------------------------------------------------------
  // [SECTION] Calls, tricks and scores
  //---------------------------------------------------------------------------
  int player1_total_score = 0, player2_total_score = 0, player3_total_score = 0, player4_total_score = 0;
  std::string player1_finish_state, player2_finish_state, player3_finish_state, player4_finish_state;  // "Perfect", …
  std::string player1_name = "East", player2_name = "North", player3_name = "West", player4_name = "South";
  static constexpr int kNameChars = 6;  // the longest name that can be typed, in letters
  static constexpr int kServiceNameChars = 24;  // the longest leaderboard name, in letters
  std::optional<std::string> leaderboard_name;  // as typed on the Settings page; unset until it is first shown

  //---------------------------------------------------------------------------
  // [SECTION] Flow and turns
  //---------------------------------------------------------------------------
  GameState mGameState = GameState::OnGoing;
  PlayState mPlayState = PlayState::NewDeal;
  PlayState playSaveState = PlayState::NewDeal;  // where a dismissed dialog returns; saved while one is open
  MenuState mMenuState = MenuState::MainMenu;
  int first_bidder = 1;        // calls first in this deal, and leads the first trick
  int current_bidder = 1;      // whose call is awaited
  int no_of_bid = 0;           // calls made in this deal, 0..4
  int wrong_window_type = 0;   // kind of the last refused move: a Refusal, 0..3
  bool board_info_show = false;  // calls confirmed: the HUD shows tricks against calls
  std::string abandoned_text;  // why the deal was thrown in
  int player1_side_off = 0, player2_side_off = 0, player3_side_off = 0, player4_side_off = 0;  // hand lacks a suit
  static constexpr float kCallPause = 2.0f;  // "Thinking..." before each computer call
  static constexpr float kPlayPause = 0.3f;  // between two cards of the computers (and after the person's)
  static constexpr float kGrabPause = 2.0f;  // a finished trick stays on the table this long
  float bid_timer = kCallPause;   // seconds before the next computer call
  float play_timer = kPlayPause;  // seconds before the next computer card
  float grab_timer = kGrabPause;  // seconds before a finished trick is collected

  //---------------------------------------------------------------------------
  // [SECTION] Options (0 = On, 1 = Off for the three rules)
  //---------------------------------------------------------------------------
  int score_to_finish = 20;      // a game ends after the deal in which a total reaches this
  int sound_flag = 0;            // 0 sound on, 1 off
  int save_game_flag = 0;        // 1 while a saved game exists
  int orientation_value = 0;     // 1 portrait, 0 landscape; fixed while the table is loaded
  int SW = 0, SH = 0;            // layout area's size in pixels, refreshed every GUI pass

  //---------------------------------------------------------------------------
  // [SECTION] Career, placings and avatars
  //---------------------------------------------------------------------------
  static constexpr int F_WIN = 0, M_MIND = 1, N_GAIN = 2, S_STEADY = 3, B_HERO = 4, H_CRACK = 5, A_ALL = 6,
                       S_ATTACK = 7, D_ACHIEVE = 8, A_LOVER = 9, N_LOVER = 10, D_OPPONENTS = 11, R_BOARD = 12,
                       M_MAN = 13, T_DICTATOR = 14, N_ADDICT = 15, N_PELANTY = 16, S_KING = 17, M_LOVER = 18,
                       B_EMPEROR = 19;
  static constexpr int kAchievements = 20;
  static constexpr std::array<int, kAchievements> kAchievementTargets = {1,  50, 10, 50, 1, 10, 5,  10, 10,   5,
                                                                         10, 20, 1,  20, 5, 50, 10, 10, 1000, 1};
  static const std::array<std::string, 26> Levels;  // 25 rank names, then "Game Over"

  int my_level = 1;              // career level 1..25
  float level_progress = 0.0f;   // fraction of the current level done; not capped at 1
  int my_progress = 0;           // career points
  bool level_changed_flag = false;    // the level-up page is showing
  bool got_achivement_flag = false;   // the achievement page is showing
  std::vector<int> award_flag;        // 20 entries: 1 when achievement i is unlocked
  std::vector<int> award_count;       // 20 entries: the counter of achievement i
  std::array<int, 20> award_achivable_value = kAchievementTargets;
  int my_pos = 0;                // the person's place at the end of a game, 1..4; 0 before
  int first_pos_score = 0, second_pos_score = 0, third_pos_score = 0, fourth_pos_score = 0;
  std::string first_pos_name, second_pos_name, third_pos_name, fourth_pos_name;
  int player2_smile = 0, player3_smile = 0, player4_smile = 0;  // 1 after a "Perfect" deal

  //---------------------------------------------------------------------------
  // [SECTION] Layout (world units)
  //---------------------------------------------------------------------------
  float pos1_y = -3.9f;       // height of the person's fanned hand
  float pos2_x_far = 12.0f;   // player 2's hidden hand, off screen right
  float pos3_y_far = 6.9f;    // player 3's hidden hand, off screen top
  float pos4_x_far = -12.0f;  // player 4's hidden hand, off screen left
  platform::Vec3 normal_size{0.6f, 0.4f, 1.0f};  // portrait: cards in the hands
  platform::Vec3 small_size{0.45f, 0.3f, 1.0f};  // portrait: deck picture and cards on the table
  platform::Vec3 landscape_card_size{1.6f, 1.07f, 1.0f};  // landscape: every card (the scene's own scale)
  int arrow_seat = 0;  // the trick's winner the arrow points at in Grab; 0 while it is out of sight (never restored by a load)

  //---------------------------------------------------------------------------
  // [SECTION] Looks, sounds and links (set by the scene builder)
  //---------------------------------------------------------------------------
  platform::Clip new_game_clip = platform::Clip::NewGame, new_deal_clip = platform::Clip::NewDeal,
                 play_clip = platform::Clip::Play, wrong_clip = platform::Clip::Wrong,
                 grab_clip = platform::Clip::Grab, win_clip = platform::Clip::Win, lose_clip = platform::Clip::Lose;
  platform::Sprite default_background, background_2, background_3, background_4;
  platform::Sprite default_card_back, card_back_2, card_back_3, card_back_4;

  platform::Style text_style, text_style_black, btn_style, box_style, window_style, black_style, think1_style,
      think2_style, bidbox1_style, bidbox2_style;
  platform::Style btn_gui_type_1, btn_gui_type_2, btn_gui_type_3, btn_gui_type_4;
  platform::Style window_type_1, window_type_2, window_type_3, window_type_4;
  platform::Style menu_style, new_game_style, sound_on_style, sound_off_style, quit_style, back_style,
      game_over_style, winner_style_1, winner_style_2, winner_style_3, loser_style, next_style, congra_style,
      achive_style, leader_style, store_style, setting_style, appearance_style, statistics_style,
      leaderboard_style, achivement_style, help_style, frame_style, live_con_style, live1_style, live2_style,
      back1_style, back2_style, back3_style, back4_style, card1_style, card2_style, card3_style, card4_style,
      left_style, right_style, model1_style, model2_style, model3_style, model4_style, model5_style,
      model6_style, model7_style, model8_style, model9_style, textfield_style;

  AvatarControl* emotion_2 = nullptr;  // the faces of players 2..4
  AvatarControl* emotion_3 = nullptr;
  AvatarControl* emotion_4 = nullptr;
  PlayGamesControl* playGamesControl = nullptr;

  platform::Platform& platform;  // engine, GUI, store, audio, system, services, ads

  //---------------------------------------------------------------------------
  // [SECTION] Entry points (table/FrameLoop.cpp)
  //---------------------------------------------------------------------------
  void Start() override;   // scene start: links, lists, start-up reads, GuiChange, saved game detected
  void Update() override;  // frame tick: back key, computer card every 0.3 s, trick collection after 2 s
  void OnGUI() override;   // GUI pass by mGameState
  void PlayCard(int player_no);          // a computer's card, dispatched on no_of_play
  void PlayAudio(platform::Clip clip);   // one-shot, only while sound is on
  void ApplySoundVolume();               // the table's own source: volume 0 when sound is off
  float SoundVolume() const;             // the volume of the table's own source

  //---------------------------------------------------------------------------
  // [SECTION] Deal (table/Deal.cpp)
  //---------------------------------------------------------------------------
  void Initialize();                 // clears the table for the next deal, rotates the first caller
  void NewDeal();                    // shuffles, deals 13 to each hand, lays out, marks side-off hands
  bool SideOffCheck(int player_no);  // the hand lacks at least one suit
  bool Check_For_Abandoned();        // after four calls: throw the deal in? leaves the reason in abandoned_text
  // abandoned_text as the window shows it: in the person's language and laid out for this window.
  std::string AbandonedText() const;

  //---------------------------------------------------------------------------
  // [SECTION] Trick play (table/TrickPlay.cpp) and layout (table/Layout.cpp)
  //---------------------------------------------------------------------------
  void OnCardTap(platform::GameObject& card);  // the person's card, or collecting a finished trick
  // Why the rules refuse the person `card` now, or Refusal::None.
  Refusal JudgePersonCard(const std::string& card) const { return JudgeCard(1, card); }
  // Trick play waits for the person's card, or explains the one just refused.
  bool PersonsTurn() const {
    return (mPlayState == PlayState::GameOn || mPlayState == PlayState::WrongWindow) && current_player == 1;
  }
  std::string FirstAcceptedCard() const;  // the first card of the person's hand the rules accept now, or ""
  // Any seat's card to the trick (DealState::RecordCard); the fourth card
  // enters Grab and finds the winner. The table is then laid out.
  void PlayToTrick(int seat, const std::string& card);
  bool OnTheTable(const std::string& card) const;  // one of the trick's cards
  void HighCardCheck();   // winner of the four table cards; points the arrow at it
  void GrabCards();       // collects the trick; after the 13th, scores the deal
  // Every card, the deck picture and the arrow placed from the fields alone
  // (the only code that moves them), telling the drawing what went to the
  // table or was collected. On the person's turn the keyboard's card stands
  // raised out of the hand, and the cards the rules refuse are dimmed while
  // playable_cards is on. Called by every change of the table before its
  // save, on leaving the menu, and at the end of a GUI pass that changed the
  // raised card or the turn.
  void LayOutTable();
  void CardAllignment();  // fans the four hands from their lists: the table laid out
  void ScallOnStart();    // portrait adjustments at scene start: the board and the faces
  platform::Vec3 TableSpot(int player_no) const;  // where a seat's card lies in the trick
  platform::Vec3 ArrowSpot(int player_no) const;
  static float ArrowRotation(int player_no);
  platform::GameObject* CardObject(const std::string& code);  // the card object named by a code
  std::vector<platform::GameObject*> CardObjects();           // the 52 card objects in child order

  //---------------------------------------------------------------------------
  // [SECTION] Computer players (players/)
  //---------------------------------------------------------------------------
  int BidWindow();                 // the person's call window; player1_bid after this pass's presses
  void CallingTurn();              // one GUI pass of calling: a computer call after 2 s, the end of calling
  void BidByCard(int player_no);   // a computer's call from its hand
  // The Classic calls and choices over the deal are DealState's (players/DealState.h).
  void PlayCardAsFirst(int player_no);
  void PlayCardAsSecond(int player_no);
  void PlayCardAsThird(int player_no);
  void PlayCardAsFourth(int player_no);

  // The computers' level and the table's pace (players/ExpertPlay.cpp). An
  // Expert thinks on a worker thread while the pause before its call or card
  // runs; the table never waits for it, it only holds the pause open until
  // the answer is there.
  int opponents_level = 0;  // seats 2-4 in this deal: 0 Classic, 1 Expert; "OPPONENTS" at each new deal, saved with the game
  int pace = 0;             // 0 Normal, 1 Fast (each pause a quarter as long): "PACE", read at start, set on the Settings page
  players::ExpertBudget expert_budget;  // how long an Expert thinks: from the pace (the simulator sets its own)
  float CallPause() const;  // before a computer call: 2 s at the Normal pace
  float CardPause() const;  // before a computer card: 0.3 s
  float GrabPause() const;  // a finished trick stays on the table: 2 s
  void SetPace(int value);  // the pace and the Experts' budget with it
  bool ExpertSeat(int seat) const;  // a computer seat playing at the Expert level in this deal
  int StoredOpponents() const;      // "OPPONENTS" as a level: Classic for anything but 0 or 1
  // The Expert's answer to the decision of `seat` now due (a call in the
  // calling phase, else a card), or nullptr while it is still thinking; the
  // first ask starts the thinking.
  const players::ExpertAnswer* ExpertDecision(int seat);
  void ForgetExpertDecision();  // the answer was used, or the table moved on
  void PlayExpertCard(int seat, std::string card);  // the answer's card to the trick
  // Waits for the Expert thinking now and returns its answer (once): for
  // tools that drive the table headless and want every decision in full.
  std::optional<players::ExpertAnswer> FinishThinking();

  //---------------------------------------------------------------------------
  // [SECTION] Scoring and career (career/)
  //---------------------------------------------------------------------------
  void ScoreCalculation();     // scores the deal just finished
  void PositionCalculation();  // ranks the four players at the end of a game
  void NextDeal();             // the "Next" button: reset, save, the game-end test, the ad request
  void BookGameEnd();          // placings, career booking and game-over view of a finished game
  platform::FinishedGame FinishedGameRecord(int place_reward) const;  // the game just booked, for the person's record
  bool LevelCalculation();     // level and progress from the points; true when the level changed
  bool AchivementCalculation();  // unlocks reached achievements; true when the unlocked count grew
  void CountAchievement(int index);  // the raise rule: +1 while locked, stored at once

  // The achievement whose counter has just reached its target, announced on
  // the table for a few seconds; it is unlocked, and its points added, when
  // the game ends.
  struct EarnedNotice {
    int index = -1;
    float seconds_left = 0;
  };
  static constexpr float kEarnedNoticeSeconds = 4.0f;
  EarnedNotice earned_notice;
  void AddProgress(int points);      // career points up by `points`, saturating, stored at once
  static int LevelLowerBound(int level);  // points at which `level` (1..25) starts
  static int LevelSpan(int level);
  const std::string& RankName() const;    // Levels entry for my_level, clamped to the table

  //---------------------------------------------------------------------------
  // [SECTION] Save and load (persistence/)
  //---------------------------------------------------------------------------
  void ReadStartupSettings();  // names, options, career, sound, the comforts' switches, achievements, saved-game flag
  void Save();                 // the whole table, one atomic batch
  void Load();                 // rebuilds the table from the snapshot; refuses one it cannot trust
  void DiscardSavedGame();     // save_game_flag and "SAVE_GAME_FLAG" to 0

  //---------------------------------------------------------------------------
  // [SECTION] Screens (table/DealWindows.cpp, screens/)
  //---------------------------------------------------------------------------
  void DealWindows();      // the window of the current PlayState
  void Hud();              // the four scores, a plate for each seat, the icon buttons
  void EarnedNoticeBanner();  // the achievement just earned, over the table
  // Where a passing notice (an achievement earned, the first take-back) stands
  // on the table: clear of the hand with its raised card, the trick, the plates and the buttons.
  platform::Rect NoticePlate() const;
  // A seat's plate: its name, then its call once made, and its tricks against
  // it once the calls are confirmed.
  std::string PlateText(int seat) const;
  platform::Style plate_style;  // light text on a dark plate: readable on every background
  void GameOverScreens();  // results, level-up and achievement pages
  void MenuScreens();      // the in-game menu and its pages
  void SettingsPage();
  void AppearancePage();
  void StatisticsPage();
  void HelpPage();
  void RulesPage();        // the Help page's rules, a screenful at a time
  void MenuBack();         // the back button or key on a menu page: one page up, from the main page to the table
  void GuiChange();        // applies background, window look and card deck
  // A row of a label and the choices for 0 and 1 ("On" and "Off" unless named): the one in force
  // is drawn chosen, a press on the other sets `option` and stores it at once. The texts come
  // in English, marked for the catalogue, and are translated here (the captions in context "choice").
  void OnOffRow(const Placement& label, const char* text, int& option, const char* key, const Placement& on,
                const Placement& off, const char* on_caption = TrMarkC("choice", "On"),
                const char* off_caption = TrMarkC("choice", "Off"));
  platform::Style toggle_style, toggle_on_style;  // an On/Off choice; the one in force
  bool rules_page_show = false;  // the Help page shows the rules
  int rules_first = 0;           // the first paragraph of the rules on screen
  platform::Style rules_style, rules_heading_style, rules_panel_style;  // the rules' text, headings and panel
  // The Statistics page's "Export" and "Reset statistics" (career/CareerRecord.cpp,
  // screens/StatisticsDialogs.cpp), each with its dialog over the page.
  enum class StatsDialog { None, ConfirmReset, Exporting, Exported };
  StatsDialog stats_dialog = StatsDialog::None;
  struct ExportOutcome {
    bool answered = false;  // the person chose where (or closed the chooser)
    bool chosen = false;
    std::string json_path, csv_path;
    std::string problem;    // why a file could not be written; "" when both were
  };
  std::shared_ptr<ExportOutcome> export_outcome;  // of the export under way or just done
  CareerExport GatherCareer();  // the statistics, the achievements and the games kept, best first
  void ExportCareer();          // asks where, then writes the career as JSON and CSV
  void ResetStatistics();       // clears the statistics and the games kept; levels and achievements stay
  void StatisticsButtons();     // "Export" and "Reset statistics" under the page
  void StatisticsDialogs();     // the open dialog, over the page and its back button
  void OpenMenu();         // the HUD's menu button
  void LeaveMenu();        // back from the main page to the table
  void OpenLeaderboard();  // LevelCalculation, AchivementCalculation, then the game service
  void OpenAchievements();
  void MoveCamera(const platform::Vec3& position);
  // Sets a style's font size to the integer part of one of two pixel sizes, by orientation.
  platform::Style& Font(platform::Style& style, float landscape_px, float portrait_px);
  // In pixels from the layout area's corner: x and w of SW, y and h of SH.
  platform::Rect Place(const Placement& place) const;  // its rectangle for the current layout
  platform::Rect Pixels(const FracRect& rect) const;   // a rectangle of the current layout, or the same in both
  void WholeWindowBox(const platform::Style& style);   // a box over the whole window, margins included
  bool Portrait() const { return orientation_value == 1; }

  //---------------------------------------------------------------------------
  // [SECTION] Comforts: keyboard play, hint, last trick (table/Keyboard.cpp,
  // table/Hint.cpp, table/LastTrick.cpp). Each shows something only after a
  // key or the HUD's last-trick button asks; none of it is saved.
  //---------------------------------------------------------------------------
  int hand_highlight = -1;     // the keyboard's card: an index into player1_cards; -1 until an arrow key chooses
  int call_highlight = -1;     // the keyboard's call button, 0..11 for the calls 2..13; -1 until an arrow key chooses
  std::string hint_card;       // the card the hint points at; "" while no hint is shown
  bool hint_waiting = false;   // H was pressed and an Expert is still thinking over the hint
  std::array<std::string, 4> last_trick;  // the last trick collected in this deal, by seat; "" before the first
  int last_trick_leader = 0;   // the seat that led it (its cards overlap in playing order); 0 before the first
  bool last_trick_held = false;   // the HUD's last-trick button is held down in this pass
  bool last_trick_shown = false;  // L or that button held: the last trick lies over the table
  int last_trick_button = 0;      // "LAST_TRICK_BUTTON" as read at start or set on the Appearance page; 1 hides that button
  int playable_cards = 0;         // "PLAYABLE_CARDS" as read at start or set on the Appearance page; 1 dims no card
  bool demo_enter = false;     // the demo's Enter for this frame's GUI pass, pressed as the key is
  platform::Style highlight_style, last_trick_style;  // the keyboard's call button; the HUD's last-trick button
  platform::Style keys_style;  // the Help page's line on the keys
  // The rings and the last trick's pictures, found at the first pass (the
  // table neither makes nor destroys objects while it lives).
  struct ComfortPictures {
    platform::GameObject* hint = nullptr;
    platform::GameObject* chosen = nullptr;
    std::array<platform::GameObject*, 4> trick{};
    bool found = false;
  } comfort_pictures;

  void ComfortKeys();            // frame tick: Left/Right over the hand, Enter or Space plays, H hints
  bool EnterPressed();           // Enter (or the demo's) this frame; used up by the first to ask
  // GUI pass, before anything is drawn: Tab and the arrows move the focus
  // ring, Enter or Space press its button; Ctrl+N a new game, Ctrl+Z takes
  // the last card back, F10 or M the menu, S the score sheet.
  void ScreenKeys();
  float call_one_timer = 0;      // seconds left for a "0".."3" to make 10..13 of the "1" pressed; 0 when none
  int CallKeys();                // call window: arrows choose, Enter, 2..9, or 1 then 0..3 call; the call made, 0 if none
  void PlayHighlightedCard();    // the keyboard's card, tapped
  std::string HintCard() const;  // the Classic choice in the person's place; always one the rules accept
  void ShowHint();               // H: the hint's card ringed and chosen for the keyboard
  void RememberLastTrick();      // as a trick is collected
  void LastTrickButton();        // the HUD's hold button beside the tricks label
  void LastTrickSetting();       // the Appearance page's switch for that button ("LAST_TRICK_BUTTON")
  void PlayableCardsSetting();   // the Appearance page's switch for the dimmed cards ("PLAYABLE_CARDS")
  std::string KeyboardCard() const;  // the keyboard's card while its ring shows, else ""
  void PlaceComforts();          // end of the GUI pass: the rings and the last trick placed, or hidden
  void PlaceLastTrick();         // part of PlaceComforts: the last trick at its seats' spots while asked for

  //---------------------------------------------------------------------------
  // [SECTION] Score sheet (career/DealHistory.cpp, persistence/SavedDealHistory.cpp,
  // screens/ScoreSheet.cpp): every scored deal of the game in progress, saved
  // with it under keys of its own, shown over the menu's backdrop from the
  // HUD's sheet button.
  //---------------------------------------------------------------------------
  std::vector<ScoredDeal> deal_history;  // the deals scored in this game, oldest first
  bool deal_history_stored = false;      // the store holds deal_history as it stands
  bool score_sheet_show = false;         // the sheet is up (mGameState is OnMenu meanwhile)
  int score_sheet_first = -1;            // the first deal listed, from 0; -1 lists the latest

  void RecordDeal();        // the deal just scored onto the sheet: ScoreCalculation's last step
  void SaveDealHistory();   // inside Save's batch: the sheet, when it changed since it was stored
  void LoadDealHistory();   // from Load: the sheet back; a damaged entry is left out, never refused
  void ScoreSheetButton();  // the HUD's icon button that opens the sheet
  void OpenScoreSheet();    // the game pauses as for the menu, and the sheet shows
  void ScoreSheetPage();    // the deals, their totals and the chart; its back button returns to the table

  //---------------------------------------------------------------------------
  // [SECTION] Taking a card back (table/Undo.cpp): Ctrl+Z or the HUD's button
  // takes back the person's last card and the computers' cards after it while
  // that trick lies on the table; the person plays again, the computers answer
  // afresh. A game in which it was used books its points but no achievement.
  //---------------------------------------------------------------------------
  bool undo_used = false;          // a card was taken back in this game; saved with it ("UNDO_USED")
  float undo_notice_seconds = 0;   // the first take-back's message stays up this long
  static constexpr float kUndoNoticeSeconds = 5.0f;
  bool CanUndo() const;            // the person's card lies in the trick still on the table, no window open
  void Undo();                     // takes it back (and what followed it), lays out, saves; nothing when CanUndo is false
  void UndoButton();               // the HUD's labelled button, through trick play; enabled while CanUndo
  void UndoNoticeBanner();         // the first take-back's message over the table

 private:
  // The card objects, found once at scene start (cards are never made or
  // destroyed while the table lives): laying out a hand looks up every card of it.
  void FindCardObjects();
  std::array<platform::GameObject*, 52> card_by_code_{};  // by suit and rank; nullptr before Start
  std::vector<platform::GameObject*> card_objects_;       // in child order
  // The trick winner's arrow, found at its first use (twice a trick).
  platform::GameObject* Arrow();
  platform::GameObject* arrow_ = nullptr;
  // The layout's parts: the hands fanned, and the moves told since the last layout.
  void FanHands();
  void TellMotions();
  struct LaidOut {
    std::array<bool, 52> on_table{};  // by child order
    int arrow_seat = 0;
    bool done = false;  // a layout has been made in this scene
  } laid_out_;
  // What the person's turn shows on the hand: the keyboard's card raised, the
  // refused cards dimmed; as the fields give it now, and as last laid out.
  struct HandMarks {
    std::string raised;     // "" when no card stands raised
    bool dimming = false;   // the cards the rules refuse are dimmed
    friend bool operator==(const HandMarks&, const HandMarks&) = default;
  };
  HandMarks HandMarksNow() const;
  HandMarks laid_out_marks_;

  // What the person's card last overwrote: the suits the seats had shown
  // they lack, and the suit led to the trick before (a lead leaves no card
  // to tell it). A resumed game starts from the table as loaded.
  struct BeforePersonCard {
    std::array<int, 4> shown_voids{};
    char first_card_type = '0';
  } before_person_card_;
  void ReturnToHand(int seat, const std::string& card);  // a table card back into its hand, in child order

  std::unique_ptr<platform::AudioSource> sound_source_;  // the table's own sound source
  platform::ScreenBox layout_area_;   // this GUI pass's layout area (SW × SH) in the window
  // The board and the menu's backdrop, with their scales in a window of the layout's shape.
  struct Background {
    platform::GameObject* object;
    platform::Vec3 scale;
  };
  std::vector<Background> backgrounds_;
  void KeepBackgrounds();                             // at scene start
  void CoverView(const platform::ScreenView& view);  // every GUI pass

  // The decision an Expert is thinking about or has answered: whose, and at
  // which point of the deal (a call is asked at no_of_bid, a card at a trick
  // and a place in it).
  struct ExpertTurn {
    int seat = 0, no_of_bid = 0, no_of_card_played = 0, no_of_play = 0;
    bool call = false;
    friend bool operator==(const ExpertTurn&, const ExpertTurn&) = default;
  };
  ExpertTurn TurnOf(int seat) const;
  players::ExpertWorker expert_worker_;
  std::optional<ExpertTurn> expert_turn_;
  std::optional<players::ExpertAnswer> expert_answer_;

  // What the last save wrote, and the store's revision just after it (0:
  // unknown), so that a save writes only what changed while nothing else
  // touched the store.
  SavedTable last_saved_;
  std::uint64_t saved_revision_ = 0;
};
