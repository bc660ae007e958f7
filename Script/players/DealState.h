// DealState — the deal in progress as the computer players read it: the four
// hands, the cards not yet played, the trick on the table, the calls and the
// tricks taken, whose turn it is and the rule options; and the Classic
// players' calls and card choices over it.
//
// Plain data: `GameControl` is one (it derives from it), and a copy of it can
// be played on away from the table, as the Expert players do with the deals
// they imagine on their worker thread. Nothing here reaches the platform.
#pragma once

#include <array>
#include <string>
#include <vector>

// A computer player's verdict on one suit.
enum class CardState : int {
  Higher = 0,           // its top card is the best still out
  Lower = 1,            // it cannot be sure to win the suit
  Trumpable = 2,        // one other player can ruff (leading) / the trick is or may be trumped (following)
  None = 3,             // it holds no card of the suit
  Ace_Higher = 4,       // ace, best still out, and its next card is the 10, jack or queen
  King_Lower = 5,       // top card the king, the ace still out, two or more cards
  Few_Lower = 6,        // fewer cards of the suit than each other player
  Multi_Trumpable = 7,  // two or three other players can ruff
};

using CardList = std::vector<std::string>;  // card codes, each suit in ascending rank

// Why the rules refuse a seat's card; the person's is kept in wrong_window_type as its value.
enum class Refusal : int {
  None = -1,          // the rules accept the card
  FollowSuit = 0,     // it does not follow the suit led, and the hand holds that suit
  SpadeLead = 1,      // the deal's first lead may not be a spade
  MustTrump = 2,      // void in the suit led, a spade that beats the table must be played
  MustOverTrump = 3,  // that spade must beat the trumps already down
};

struct DealState {
  //---------------------------------------------------------------------------
  // Card codes: suit = first character, rank = the integer after it
  //---------------------------------------------------------------------------
  static constexpr char CLUB = 'C';
  static constexpr char DIAMOND = 'D';
  static constexpr char HEART = 'H';
  static constexpr char SPADE = 'S';  // always trump

  // The first character, or '\0' for "".
  static char SuitOf(const std::string& code) { return code.empty() ? '\0' : code.front(); }
  // 2..14 (11 J, 12 Q, 13 K, 14 A) as the deck spells them ("S5", "H14"), 0
  // for anything else. Read by hand: the computers ask thousands of times a deal.
  static int RankOf(const std::string& code) {
    if (code.size() == 2 && code[1] >= '2' && code[1] <= '9') return code[1] - '0';
    if (code.size() == 3 && code[1] == '1' && code[2] >= '0' && code[2] <= '4') return 10 + (code[2] - '0');
    return 0;
  }
  static bool IsCardName(const std::string& name);  // at most 3 characters: the table's card objects
  // The card's place 0..51 in the deck as the table holds it (its child order:
  // S, H, C, D, each suit in ascending rank), or -1 for a text not spelt as the
  // deck's cards are ("S5", "H14"; not "S05"). One spelling per place.
  static int DeckPlace(const std::string& code) {
    const int rank = RankOf(code);
    if (rank == 0) return -1;
    switch (code.front()) {
      case SPADE: return rank - 2;
      case HEART: return 13 + rank - 2;
      case CLUB: return 26 + rank - 2;
      case DIAMOND: return 39 + rank - 2;
      default: return -1;
    }
  }
  // Takes `code` out of `list`, compared without a library call: a card played
  // is looked for in its hand and among the unplayed cards. A list holds each
  // card once.
  static void RemoveCard(CardList& list, const std::string& code);

  //---------------------------------------------------------------------------
  // Cards, calls and turns
  //---------------------------------------------------------------------------
  CardList player1_cards, player2_cards, player3_cards, player4_cards;  // cards still held, in child order
  CardList all_card_list;                 // every card dealt and not yet played (union of the hands)
  std::string player1_card, player2_card, player3_card, player4_card;  // card on the table this trick, "" if none
  char first_card_type = '0';             // suit led to the current trick; '0' before the first lead
  int player1_bid = 0, player2_bid = 0, player3_bid = 0, player4_bid = 0;          // calls 2..13, 0 = not yet
  int player1_score = 0, player2_score = 0, player3_score = 0, player4_score = 0;  // tricks taken this deal
  int first_player = 1;        // leader of the current trick (after a trick: its winner)
  int trick_leader = 1;        // the seat that led the trick on the table (first_player names the winner in Grab)
  int current_player = 1;      // whose card is awaited
  int no_of_play = 0;          // cards on the table in the current trick, 0..4
  int no_of_card_played = 0;   // tricks completed in this deal, 0..13
  int first_play_flag = 0;     // 1 once the first card of the deal has been played
  // The suits each seat (1..4 at 0..3) has shown it lacks in this deal, a bit
  // per suit (SuitBit): it did not follow the suit led, or, bound to trump
  // before anyone had, it did not trump. Not saved: a resumed deal starts
  // without them.
  std::array<int, 4> shown_voids{};
  static int SuitBit(char suit) { return suit == CLUB ? 1 : suit == DIAMOND ? 2 : suit == HEART ? 4 : suit == SPADE ? 8 : 0; }

  //---------------------------------------------------------------------------
  // Rule options (0 = On, 1 = Off for the three rules)
  //---------------------------------------------------------------------------
  int minimum_total_score = 10;  // smallest allowed sum of the four calls
  int lower_bid = 2;             // the lowest call
  int penalty_system = 0;        // low-call penalty: two or more tricks over the call are punished
  int trump_system = 0;          // must trump when void in the suit led
  int over_trump_system = 0;     // a player bound to trump must beat a spade on the table

  //---------------------------------------------------------------------------
  // The rules of a card played (table/TrickPlay.cpp)
  //---------------------------------------------------------------------------
  // Why the rules refuse `seat` playing `card` now, or Refusal::None.
  Refusal JudgeCard(int seat, const std::string& card) const;
  // Any seat's card to the trick: out of the hand and the unplayed cards, the
  // lead's suit and leader, the voids it shows, the turn passed on.
  void RecordCard(int seat, const std::string& card);
  void NoteVoids(int seat, const std::string& card);  // part of RecordCard, for a card that is not a lead
  // The seat 1..4 whose card wins: the highest trump, else the highest of the
  // suit led (cards[0] is seat 1's).
  static int TrickWinner(char led, const std::array<std::string, 4>& cards);
  int DecideTrick();  // four cards down: the winner leads next (first_player, current_player); returns it
  void ClearTrick();  // the decided trick to its winner's tricks, the table cleared, the trick counted

  // What one player's deal is worth: the call, won or lost, and the word for
  // it (career/Scoring.cpp). Falling short loses the call; with the low-call
  // penalty on, two or more tricks over the call lose it as well.
  struct DealResult {
    int points;
    const char* word;  // "Perfect", "Undertrick" or "Penalty"
  };
  static DealResult ScoreDeal(int call, int tricks, int penalty_system);

  //---------------------------------------------------------------------------
  // The Classic players (players/Bidding.cpp, Leading.cpp, Following.cpp)
  //---------------------------------------------------------------------------
  int CallByCard(int player_no) const;  // a computer's call from its hand (any seat, 1 too)
  bool BidQueenConsider(int player_no, char type, int check_count) const;
  std::string CardMatch(const CardList& my_cards, char check_char, bool up) const;  // lowest/highest of a suit
  CardState SelectCardAsFirst(const CardList& my_cards, const CardList& op1_cards, const CardList& op2_cards,
                              const CardList& op3_cards, char card_type) const;
  CardState SelectCardAsSecond(const CardList& my_cards, const std::string& op1_card, const CardList& op2_cards,
                               const CardList& op3_cards, char card_type) const;
  CardState SelectCardAsThird(const CardList& my_cards, const std::string& op1_card, const std::string& op2_card,
                              const CardList& op3_cards, char card_type) const;
  CardState SelectCardAsFourth(const CardList& my_cards, const std::string& op1_card, const std::string& op2_card,
                               const std::string& op3_card, char card_type) const;
  // The card each seat would choose now, without playing it (also the person's hint).
  std::string ChooseCardAsFirst(int player_no) const;
  std::string ChooseCardAsSecond(int player_no) const;
  std::string ChooseCardAsThird(int player_no) const;
  std::string ChooseCardAsFourth(int player_no) const;
  std::string ChooseClassicCard(int player_no) const;  // one of the four above, by the cards on the table
};
