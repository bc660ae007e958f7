// Every preference key of the program, in one place. Integer keys (I) and
// string keys (S); indexed keys append the decimal index to a prefix.
#pragma once

#include <string>

namespace keys {

// --- the saved game ---
inline constexpr const char* SAVE_GAME_FLAG = "SAVE_GAME_FLAG";                  // I: 1 while a resumable game is stored
inline constexpr const char* SAVED_GAME_FORMAT = "SAVED_GAME_FORMAT";            // I: the snapshot's format; absent: 1
inline constexpr const char* CARDS_SORTING_ORDER_ = "CARDS_SORTING_ORDER_";      // I + 0..51: deal order
inline constexpr const char* PLAYER_CARDS_SIZE[5] = {"", "PLAYER1_CARDS_SIZE", "PLAYER2_CARDS_SIZE",
                                                     "PLAYER3_CARDS_SIZE", "PLAYER4_CARDS_SIZE"};  // I: hand lengths
inline constexpr const char* PLAYER_CARDS_[5] = {"", "PLAYER1_CARDS_", "PLAYER2_CARDS_", "PLAYER3_CARDS_",
                                                 "PLAYER4_CARDS_"};  // S + index: hand card codes
inline constexpr const char* ALL_CARD_LIST_SIZE = "ALL_CARD_LIST_SIZE";  // I
inline constexpr const char* ALL_CARD_LIST_ = "ALL_CARD_LIST_";          // S + index: cards not yet played
inline constexpr const char* CUR_PLAYSTATE = "CUR_PLAYSTATE";            // I: play state 0..7
inline constexpr const char* CURRENT_BIDDER = "CURRENT_BIDDER";
inline constexpr const char* FIRST_BIDDER = "FIRST_BIDDER";
inline constexpr const char* CURRENT_PLAYER = "CURRENT_PLAYER";
inline constexpr const char* FIRST_PLAYER = "FIRST_PLAYER";
inline constexpr const char* NO_OF_PLAY = "NO_OF_PLAY";
inline constexpr const char* NO_OF_CARD_PLAYED = "NO_OF_CARD_PLAYED";
inline constexpr const char* NO_OF_BID = "NO_OF_BID";
inline constexpr const char* FIRST_PLAY_FLAG = "FIRST_PLAY_FLAG";
inline constexpr const char* WRONG_WINDOW_TYPE = "WRONG_WINDOW_TYPE";
inline constexpr const char* PLAYER_BID[5] = {"", "PLAYER1_BID", "PLAYER2_BID", "PLAYER3_BID", "PLAYER4_BID"};
inline constexpr const char* PLAYER_SCORE[5] = {"", "PLAYER1_SCORE", "PLAYER2_SCORE", "PLAYER3_SCORE",
                                                "PLAYER4_SCORE"};  // I: tricks taken
inline constexpr const char* PLAYER_TOTAL_SCORE[5] = {"", "PLAYER1_TOTAL_SCORE", "PLAYER2_TOTAL_SCORE",
                                                      "PLAYER3_TOTAL_SCORE", "PLAYER4_TOTAL_SCORE"};
inline constexpr const char* PLAYER_FINISH_STATE[5] = {"", "PLAYER1_FINISH_STATE", "PLAYER2_FINISH_STATE",
                                                       "PLAYER3_FINISH_STATE", "PLAYER4_FINISH_STATE"};  // S
inline constexpr const char* ABANDONED_TEXT = "ABANDONED_TEXT";    // S
inline constexpr const char* FIRST_CARD_TYPE = "FIRST_CARD_TYPE";  // S: led suit letter or "0"
inline constexpr const char* PLAYER_CARD[5] = {"", "PLAYER1_CARD", "PLAYER2_CARD", "PLAYER3_CARD",
                                               "PLAYER4_CARD"};  // S: table cards
inline constexpr const char* PLAYER_CARD_ORDER[5] = {"", "PLAYER1_CARD_ORDER", "PLAYER2_CARD_ORDER",
                                                     "PLAYER3_CARD_ORDER", "PLAYER4_CARD_ORDER"};  // I
inline constexpr const char* BOARD_INFO_SHOW = "BOARD_INFO_SHOW";
inline constexpr const char* PLAYER_SMILE[5] = {"", "", "PLAYER2_SMILE", "PLAYER3_SMILE", "PLAYER4_SMILE"};
inline constexpr const char* PLAYER_SIDE_OFF[5] = {"", "PLAYER1_SIDE_OFF", "PLAYER2_SIDE_OFF", "PLAYER3_SIDE_OFF",
                                                   "PLAYER4_SIDE_OFF"};
// The score sheet of the game in progress, saved with it.
inline constexpr const char* HISTORY_SIZE = "HISTORY_SIZE";  // I: deals on the sheet
inline constexpr const char* OPPONENTS_LEVEL = "OPPONENTS_LEVEL";  // I: the computers' level in the saved deal (absent: 0)
inline constexpr const char* HISTORY_ = "HISTORY_";          // S + index: one deal, as career/DealHistory.h writes it
inline constexpr const char* UNDO_USED = "UNDO_USED";        // I: 1 when a card was taken back in the saved game (absent: 0)

// --- names, rules, sound and looks ---
inline constexpr const char* PLAYER_NAME[5] = {"", "PLAYER1_NAME", "PLAYER2_NAME", "PLAYER3_NAME",
                                               "PLAYER4_NAME"};  // S
inline constexpr const char* SCORE_TO_FINISH = "SCORE_TO_FINISH";
inline constexpr const char* MINIMUM_TOTAL_SCORE = "MINIMUM_TOTAL_SCORE";
inline constexpr const char* PENALTY_SYSTEM = "PENALTY_SYSTEM";        // 0 on, 1 off
inline constexpr const char* TRUMP_SYSTEM = "TRUMP_SYSTEM";            // 0 on, 1 off
inline constexpr const char* OVER_TRUMP_SYSTEM = "OVER_TRUMP_SYSTEM";  // 0 on, 1 off
inline constexpr const char* SOUND_FLAG = "SOUND_FLAG";                // 1 off
inline constexpr const char* CARD_MOTION = "CARD_MOTION";              // 0 cards glide (absent too), 1 they jump
inline constexpr const char* MUSIC_FLAG = "MUSIC_FLAG";                // 1 off, anything else on
inline constexpr const char* ORIENTATION_FLAG = "ORIENTATION_FLAG";    // 0 landscape, 1 portrait
inline constexpr const char* BACKGROUND_SELECT = "BACKGROUND_SELECT";  // 0..3
inline constexpr const char* CARD_SELECT_LANDSCAPE = "CARD_SELECT_LANDSCAPE";  // 0..3, absent 0
inline constexpr const char* CARD_SELECT_PORTRAIT = "CARD_SELECT_PORTRAIT";    // 0..2, absent 1
inline constexpr const char* MODEL_NO_ = "MODEL_NO_";  // I + seat 2..4: face model 1..9
inline constexpr const char* OPPONENTS = "OPPONENTS";  // 0 Classic (absent and out of range too), 1 Expert
inline constexpr const char* PACE = "PACE";            // 0 Normal (absent and out of range too), 1 Fast
inline constexpr const char* LAST_TRICK_BUTTON = "LAST_TRICK_BUTTON";  // 0 the HUD shows it (absent too), 1 not
inline constexpr const char* LANGUAGE = "LANGUAGE";                    // S: "" the system's (absent too), "en", "de", "fr", "es"
inline constexpr const char* PLAYABLE_CARDS = "PLAYABLE_CARDS";  // 0 refused cards dimmed on the person's turn (absent too), 1 not
inline constexpr const char* RENDERER_CHECKED = "RENDERER_CHECKED";    // S: "gl" or "software", found by checking the machine

// --- career ---
inline constexpr const char* MY_LEVEL = "MY_LEVEL";
inline constexpr const char* MY_PROGRESS = "MY_PROGRESS";
inline constexpr const char* AWARD_FLAG_ = "AWARD_FLAG_";    // I + 0..19
inline constexpr const char* AWARD_COUNT_ = "AWARD_COUNT_";  // I + 0..19
inline constexpr const char* TOTAL_ACHIEVEMENT = "TOTAL_ACHIEVEMENT";
inline constexpr const char* TOTAL_WIN = "TOTAL_WIN";
inline constexpr const char* TOTAL_SECOND = "TOTAL_SECOND";
inline constexpr const char* TOTAL_THIRD = "TOTAL_THIRD";
inline constexpr const char* TOTAL_LOSE = "TOTAL_LOSE";
// Finished and forfeited games, booked from this build on; absent: derived from
// the four place counters above (a career from an earlier build).
inline constexpr const char* GAMES_PLAYED = "GAMES_PLAYED";                  // I
inline constexpr const char* GAMES_WON = "GAMES_WON";                        // I: first places
inline constexpr const char* WIN_STREAK = "WIN_STREAK";                      // I: first places in a row, now
inline constexpr const char* LOSE_STREAK = "LOSE_STREAK";                    // I: games not won in a row, now
inline constexpr const char* LONGEST_WIN_STREAK = "LONGEST_WIN_STREAK";      // I
inline constexpr const char* LONGEST_LOSE_STREAK = "LONGEST_LOSE_STREAK";    // I

// --- game-service bookkeeping ---
inline constexpr const char* OFFLINE_LEADERBOARD = "OFFLINE_LEADERBOARD";
inline constexpr const char* PUT_SCORE_ = "PUT_SCORE_";  // I + incremental achievement index

// An indexed key: the prefix followed by the decimal index.
inline std::string Indexed(const char* prefix, int index) { return prefix + std::to_string(index); }

}  // namespace keys
