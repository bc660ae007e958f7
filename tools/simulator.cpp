/*
 * Plays whole games by looking at the table's play state and doing the one thing it calls for.
 * PlayGame takes a table and repeats Step until FinishGame sets game_over_, then PassGameOverPages
 * leaves the result pages and so loads the next table. On the way BeginDeal, Observe and
 * FinishDeal fill the shared deal_ record, in that order, and the callbacks hand the results out.
 * Failures go through Fail, which fills error_ and returns the false that travels up to PlayGame's
 * caller. The rest reads the command line into SimOptions and writes the records as JSON.
 */
#include "tools/simulator.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

#include "Script/GameControl.h"
#include "Script/Scenes.h"
#include "Script/persistence/PrefKeys.h"
#include "platform/json.h"

namespace headless {

namespace {

using platform::AppendJsonString;

// A deal takes about a hundred steps; far more means the table stopped moving.
constexpr int kMaxStepsPerDeal = 5000;
// Deals thrown in again and again (a minimum total the calls never reach) would never end a game.
constexpr int kMaxDealsPerGame = 10000;
// Results, level-up and achievement: at most three pages before the next table.
constexpr int kMaxGameOverPages = 3;
// Seat 1's generator must not repeat the shuffle's sequence.
constexpr std::uint64_t kSeat1Stream = 0x9E3779B97F4A7C15ull;

// --- the command line ---

template <typename T>
bool ParseNumber(std::string_view text, T lo, T hi, T& out) {
  // The whole text must be the number. from_chars stops at the first character it cannot use, so
  // "12x" leaves end short of the text's end and is refused, as are an empty text and a number too
  // large for T. On failure out keeps its old value.
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi) return false;
  out = value;
  return true;
}

// Gives the store's own coding, so StartTable can write the value unchanged. Any other word leaves
// out as it was.
bool ParseOnOff(std::string_view text, std::optional<int>& out) {
  if (text == "on") out = 0;
  else if (text == "off") out = 1;
  else return false;
  return true;
}

// --- the trace ---

template <typename List, typename Each>
void AppendList(std::string& out, const List& list, Each each) {
  // The comma goes before an item, not after it, because JSON allows none after the last. An empty
  // list gives []. The each function may call AppendList again, which is how the four hands become
  // a list of lists.
  out += '[';
  bool first = true;
  for (const auto& item : list) {
    if (!first) out += ',';
    first = false;
    each(out, item);
  }
  out += ']';
}

void AppendInt(std::string& out, int value) { out += std::to_string(value); }
void AppendCode(std::string& out, const std::string& code) { AppendJsonString(out, code); }

void AppendInts(std::string& out, const std::array<int, 4>& values) { AppendList(out, values, AppendInt); }

// --- the table ---

std::array<const CardList*, 4> Hands(const GameControl& g) {
  // These point at the table's own lists, so they follow its changes and last no longer than the
  // table. Copy what has to be kept.
  return {&g.player1_cards, &g.player2_cards, &g.player3_cards, &g.player4_cards};
}
// The seat must be 1 to 4, since it becomes an index by subtracting one. The array holds pointers,
// so the returned reference is to the table's own string and outlives the array.
const std::string& TableCard(const GameControl& g, int seat) {
  const std::array<const std::string*, 4> cards = {&g.player1_card, &g.player2_card, &g.player3_card,
                                                   &g.player4_card};
  return *cards[static_cast<std::size_t>(seat - 1)];
}
std::array<int, 4> Bids(const GameControl& g) { return {g.player1_bid, g.player2_bid, g.player3_bid, g.player4_bid}; }
std::array<int, 4> Tricks(const GameControl& g) {
  return {g.player1_score, g.player2_score, g.player3_score, g.player4_score};
}
std::array<int, 4> Totals(const GameControl& g) {
  return {g.player1_total_score, g.player2_total_score, g.player3_total_score, g.player4_total_score};
}

}  // namespace

const char* const kSimUsage =
    "Usage: tarrowin-sim [options]\n"
    "Plays whole games of Tarrowin headless: seats 2-4 are the game's computer players,\n"
    "seat 1 is played by the simulator through the same buttons and taps a person uses.\n"
    "Each game's result pages are left by their next buttons, so the career (points,\n"
    "level, achievements, statistics) grows as in games played by hand.\n"
    "\n"
    "  --games N              games to play (default 1)\n"
    "  --seed S               seed of the shuffle and of seat 1's choices (default 1)\n"
    "  --score-to-finish K    a game ends when a total reaches K (1-9999)\n"
    "  --minimum-total M      deals whose calls add up to less than M are thrown in (1-52)\n"
    "  --penalty on|off       the low-call penalty\n"
    "  --trump on|off         must trump when void in the suit led\n"
    "  --over-trump on|off    must beat a trump already on the table\n"
    "  --seat1 random|lowest|classic|expert\n"
    "                         seat 1 calls and plays at random, always the lowest, or as a Classic or an\n"
    "                         Expert computer would in its place (default random)\n"
    "  --opponents classic|expert\n"
    "                         the level of seats 2-4, set as in the Settings (default classic)\n"
    "  --expert-deals N       deals an Expert imagines for a card, four times as many for a call\n"
    "                         (1-100000; default the game's, at the Normal pace); the simulator's\n"
    "                         Experts think without a clock, so a run repeats exactly\n"
    "  --trace FILE           write every deal and game end as JSON Lines\n"
    "  --data-dir DIR         play against the file store in DIR instead of one in memory\n"
    "  --help                 show this text\n"
    "\n"
    "Rule options left out keep the values in the store (20, 10, on, on, on when it is new).\n";

// Reading stops at the first bad option, with the earlier ones already stored in options, so look
// at error before using them. An option given twice keeps its last value. "--help" does not end
// the reading, so a bad option after it still sets error.
SimCommandLine ParseSimCommandLine(int argc, const char* const* argv) {
  SimCommandLine line;
  SimOptions& o = line.options;
  const auto bad = [&line](const std::string& message) {
    line.error = "tarrowin-sim: " + message;
    return line;
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help") {
      line.help = true;
      continue;
    }
    // Both "--name value" and "--name=value".
    std::string_view name = arg, value;
    bool has_value = false;
    // Only the first equals sign splits, so "--trace=a=b" gives the value "a=b". "--games=" counts
    // as having a value, an empty one, which is refused below instead of taking the next argument.
    if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      has_value = true;
    }
    static constexpr std::string_view kNames[] = {"--games",   "--seed",       "--score-to-finish", "--minimum-total",
                                                  "--penalty", "--trump",      "--over-trump",      "--seat1",
                                                  "--trace",   "--data-dir",   "--opponents",       "--expert-deals"};
    // The name is checked before a value is looked for, so an unknown option in last place is
    // reported as unknown and not as lacking a value. A new option needs an entry here as well as
    // a branch below.
    if (std::find(std::begin(kNames), std::end(kNames), name) == std::end(kNames))
      return bad("unknown option " + std::string(name) + " (see --help)");
    if (!has_value) {
      // "--data-dir --games 5" forgot the folder: the next option is not taken for it.
      if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--"))
        return bad(std::string(name) + " needs a value");
      // Moving i on keeps the value from being read as the next option. "-5" begins with a single
      // dash, so it gets this far and is refused by the range check.
      value = argv[++i];
    }
    const std::string shown = std::string(name) + " " + std::string(value);
    bool ok = true;
    if (name == "--games") {
      ok = ParseNumber(value, 0, 1000000000, o.games);
    } else if (name == "--seed") {
      // The type is spelled out because the bounds, a plain 0 and a 64-bit maximum, would
      // otherwise deduce two different types for T.
      ok = ParseNumber<std::uint64_t>(value, 0, std::numeric_limits<std::uint64_t>::max(), o.seed);
    } else if (name == "--score-to-finish") {
      // Read into a plain int first, so that the optional is set only by a good value and
      // otherwise still means "use the store's".
      int k = 0;
      ok = ParseNumber(value, 1, 9999, k);
      if (ok) o.score_to_finish = k;
    } else if (name == "--minimum-total") {
      // Four calls add up to at most 52: a larger minimum would throw in every deal for ever.
      int m = 0;
      ok = ParseNumber(value, 1, 52, m);
      if (ok) o.minimum_total = m;
    } else if (name == "--penalty") {
      ok = ParseOnOff(value, o.penalty_system);
    } else if (name == "--trump") {
      ok = ParseOnOff(value, o.trump_system);
    } else if (name == "--over-trump") {
      ok = ParseOnOff(value, o.over_trump_system);
    } else if (name == "--seat1") {
      if (value == "random") o.seat1 = Seat1Play::Random;
      else if (value == "lowest") o.seat1 = Seat1Play::Lowest;
      else if (value == "classic") o.seat1 = Seat1Play::Classic;
      else if (value == "expert") o.seat1 = Seat1Play::Expert;
      else ok = false;
    } else if (name == "--opponents") {
      if (value == "classic") o.opponents = Opponents::Classic;
      else if (value == "expert") o.opponents = Opponents::Expert;
      else ok = false;
    } else if (name == "--expert-deals") {
      // The range starts at 1 because 0 is the default that stands for the game's own number.
      ok = ParseNumber(value, 1, 100000, o.expert_deals);
    } else if (name == "--trace") {
      // An empty path is refused because "" in SimOptions means that no trace is wanted.
      ok = !value.empty();
      o.trace_file = value;
    } else {
      // Only "--data-dir" is left here, as unknown names were turned away above.
      ok = !value.empty();
      o.data_dir = value;
    }
    if (!ok) {
      // The last arm serves the three on/off options. The ranges repeat those passed to
      // ParseNumber above, so change both together.
      const char* expected = name == "--games"             ? "a whole number 0-1000000000"
                             : name == "--seed"            ? "a whole number 0-18446744073709551615"
                             : name == "--score-to-finish" ? "a whole number 1-9999"
                             : name == "--minimum-total"   ? "a whole number 1-52"
                             : name == "--seat1"           ? "random, lowest, classic or expert"
                             : name == "--opponents"       ? "classic or expert"
                             : name == "--expert-deals"    ? "a whole number 1-100000"
                             : name == "--trace" || name == "--data-dir" ? "a path"
                                                                         : "on or off";
      return bad("bad value in " + shown + " (expected " + expected + ")");
    }
  }
  return line;
}

std::string ToJson(const DealRecord& d) {
  std::string out;
  out.reserve(2048);
  out += "{\"type\":\"deal\",\"game\":" + std::to_string(d.game) + ",\"deal\":" + std::to_string(d.deal);
  out += ",\"options\":{\"score_to_finish\":" + std::to_string(d.score_to_finish) +
         ",\"minimum_total_score\":" + std::to_string(d.minimum_total_score) +
         ",\"penalty_system\":" + std::to_string(d.penalty_system) +
         ",\"trump_system\":" + std::to_string(d.trump_system) +
         ",\"over_trump_system\":" + std::to_string(d.over_trump_system) + "}";
  out += ",\"first_bidder\":" + std::to_string(d.first_bidder);
  // Looking at the first entry is enough, because BeginDeal fills either all four levels or none.
  if (!d.levels[0].empty()) {
    out += ",\"levels\":";
    AppendList(out, d.levels, [](std::string& o, const std::string& level) { AppendJsonString(o, level); });
  }
  out += ",\"hands\":";
  AppendList(out, d.hands, [](std::string& o, const std::vector<std::string>& hand) { AppendList(o, hand, AppendCode); });
  out += ",\"bids\":";
  AppendInts(out, d.bids);
  out += ",\"abandoned\":";
  // A played deal gets a bare null, so a reader can tell it from a thrown-in deal whatever the
  // reason's text is.
  if (d.abandoned)
    AppendJsonString(out, *d.abandoned);
  else
    out += "null";
  out += ",\"tricks\":";
  AppendList(out, d.tricks, [](std::string& o, const TrickRecord& t) {
    o += "{\"leader\":" + std::to_string(t.leader) + ",\"cards\":";
    AppendList(o, t.cards, AppendCode);
    o += ",\"winner\":" + std::to_string(t.winner) + "}";
  });
  out += ",\"tricks_taken\":";
  AppendInts(out, d.tricks_taken);
  out += ",\"finish\":";
  AppendList(out, d.finish, [](std::string& o, const std::string& word) { AppendJsonString(o, word); });
  out += ",\"totals\":";
  AppendInts(out, d.totals);
  out += '}';
  return out;
}

std::string ToJson(const GameRecord& g) {
  std::string out = "{\"type\":\"game_end\",\"game\":" + std::to_string(g.game) + ",\"totals\":";
  AppendInts(out, g.totals);
  out += ",\"my_pos\":" + std::to_string(g.my_pos) + ",\"placings\":";
  // A placing becomes a list of two, the name and then the total, as in ["A",21].
  AppendList(out, g.placings, [](std::string& o, const std::pair<std::string, int>& place) {
    o += '[';
    AppendJsonString(o, place.first);
    o += ',' + std::to_string(place.second) + ']';
  });
  out += '}';
  return out;
}

// Seat 1 draws from a generator of its own, so its random choices do not use up numbers of the
// harness's generator. The exclusive or keeps different seeds different.
Simulator::Simulator(const SimOptions& options, platform::Prefs* prefs)
    : options_(options), harness_(options.seed, prefs), seat1_random_(options.seed ^ kSeat1Stream) {}

// Always returns false, so a caller can write return Fail(...). The numbers are the counters as
// they stand: BeginDeal has already counted the open deal, so deal 0 of the trace is named deal 1
// here, and the game number has moved on once the game-over pages are being left.
bool Simulator::Fail(std::string what) {
  error_ = "game " + std::to_string(games_) + ", deal " + std::to_string(deal_in_game_) + ": " + std::move(what);
  return false;
}

// The rule options given on the command line are set as the person would set
// them in the settings, then a fresh table scene is loaded for the game.
bool Simulator::StartTable() {
  // The store is written before Boot, so that the new scene finds the values already there. An
  // option left unset writes nothing and the store's value stands.
  platform::Prefs& prefs = harness_.prefs;
  if (options_.score_to_finish) prefs.SetInt(keys::SCORE_TO_FINISH, *options_.score_to_finish);
  if (options_.minimum_total) prefs.SetInt(keys::MINIMUM_TOTAL_SCORE, *options_.minimum_total);
  if (options_.penalty_system) prefs.SetInt(keys::PENALTY_SYSTEM, *options_.penalty_system);
  if (options_.trump_system) prefs.SetInt(keys::TRUMP_SYSTEM, *options_.trump_system);
  if (options_.over_trump_system) prefs.SetInt(keys::OVER_TRUMP_SYSTEM, *options_.over_trump_system);
  // Unlike the rules above, the level has no unset state, so it replaces whatever the store held.
  prefs.SetInt(keys::OPPONENTS, options_.opponents == Opponents::Expert ? 1 : 0);
  harness_.Boot(kTableScene);
  return harness_.table() != nullptr;
}

// The simulator's Experts think without a clock, so that a run repeats
// exactly however busy the machine is.
players::ExpertBudget Simulator::ExpertBudget() const {
  players::ExpertBudget budget = players::BudgetAtPace(false);
  if (options_.expert_deals > 0) {
    budget.card_deals = options_.expert_deals;
    // With expert_deals at 250 a card gets 250 imagined deals and a call 1000. The command line's
    // largest value, 100000, gives 400000, well within an int.
    budget.call_deals = 4 * options_.expert_deals;
  }
  budget.card_seconds = budget.call_seconds = 0;
  return budget;
}

bool Simulator::PlayGame() {
  // The first game starts on a table scene loaded here; every later one on the
  // table the last game's pages loaded.
  if (!next_table_loaded_ && !StartTable()) return Fail("the table scene has no GameControl");
  // Cleared as soon as it is used, so that after a game that fails halfway the next PlayGame boots
  // a fresh table instead of going on with the stuck one.
  next_table_loaded_ = false;
  GameControl& g = *harness_.table();
  // The budget is kept on the GameControl, and a new game has a new one, so it is set again for
  // every game.
  g.expert_budget = ExpertBudget();
  deal_in_game_ = 0;
  game_over_ = false;
  int steps_in_deal = 0;
  int deals_before = deals_;
  while (!game_over_) {
    // BeginDeal raises deals_, so a change means that a new deal has begun and the step count
    // starts again. The deal limit trips when deal 10001 of the game has begun.
    if (deals_ != deals_before) {
      deals_before = deals_;
      steps_in_deal = 0;
      if (deal_in_game_ > kMaxDealsPerGame) return Fail("no game end after " + std::to_string(kMaxDealsPerGame) + " deals");
    }
    if (++steps_in_deal > kMaxStepsPerDeal) return Fail("the table stopped moving");
    if (!Step(g)) return false;
  }
  // Raised only after the loop, so that while a game is played and recorded games_ is its number,
  // counted from 0.
  ++games_;
  return PassGameOverPages();
}

// The game-over pages left as a person leaves them, by the next button of the
// results page, then of the level-up page and of the achievement page where
// those are shown, until the table scene is loaded afresh: the level and the
// achievements of the career are booked by those buttons. The table of the
// game just ended is gone with its scene and is not touched again.
bool Simulator::PassGameOverPages() {
  for (int page = 0; page < kMaxGameOverPages; ++page) {
    if (!harness_.PressStyle("next_style")) return Fail("the game-over page shows no next button");
    // Looked up again after each press, because the press may have replaced the scene and its
    // GameControl.
    const GameControl* table = harness_.table();
    if (table == nullptr) return Fail("the next button left the table scene");
    // A table in play tells the new scene from the old one, which stays out of OnGoing. With a
    // results page and a level-up page, the second press gets here and the loop ends at page 1.
    if (table->mGameState == GameState::OnGoing) {
      next_table_loaded_ = true;
      return true;
    }
  }
  return Fail("the game-over pages never led to a new table");
}

// One thing a person would do, or wait for, in the table's current state.
bool Simulator::Step(GameControl& g) {
  // The game can end only under the "Next" press below, and FinishGame then stops PlayGame's loop.
  // Finding the table out of play at the start of a step is therefore an error.
  if (g.mGameState != GameState::OnGoing) return Fail("the table left play before the game ended");
  switch (g.mPlayState) {
    case PlayState::SaveGame:
      // A game left unfinished in the store is not resumed: every game starts afresh.
      return Press("No");
    case PlayState::NewDeal:
      if (!Press("New Deal")) return false;
      if (g.mPlayState != PlayState::BidOn) return Fail("\"New Deal\" did not start the calling");
      // Must run between the press that deals and the first card played, because it copies the
      // full hands.
      BeginDeal(g);
      return true;
    case PlayState::BidOn:
      if (g.current_bidder != 1) {
        // The answer is fetched before the frame, so that the countdown can run out in that one
        // frame with the decision ready.
        AwaitExpert(g);
        RunFrame(g.bid_timer);
        return true;
      }
      return Press(std::to_string(Seat1Call(g)));
    case PlayState::InfoWindow:
      // Read while the window is still open, before the press moves the table on.
      deal_.bids = Bids(g);
      return Press("OK");
    case PlayState::Abandoned:
      deal_.bids = Bids(g);
      deal_.abandoned = g.abandoned_text;
      ++thrown_in_;
      // The record is closed before "Start Again" is pressed, while the table still holds this
      // deal's values. A thrown-in deal has no tricks, but on_deal is called for it too.
      FinishDeal(g);
      return Press("Start Again");
    case PlayState::GameOn:
      if (g.current_player == 1) {
        if (!PlaySeat1Card(g)) return false;
      } else {
        AwaitExpert(g);
        RunFrame(g.play_timer);
      }
      // Serves seat 1's card and a computer's alike. If the frame brought no card, Observe finds
      // nothing new and records nothing.
      Observe(g);
      return true;
    case PlayState::Grab:
      RunFrame(g.grab_timer);
      Observe(g);
      return true;
    case PlayState::GameFinished:
      // Comes before "Next", so that the last deal reaches on_deal before its game reaches
      // on_game_end. The table turns to GameOver only under that press, which is why the check
      // follows it.
      FinishDeal(g);
      if (!Press("Next")) return false;
      if (g.mGameState == GameState::GameOver) FinishGame(g);
      return true;
    case PlayState::WrongWindow:
      // PlaySeat1Card offers only cards that the rules accepted beforehand, so a refusal means the
      // two judgements disagree. It ends the game instead of being clicked away.
      return Fail("seat 1's card was refused");
    default:
      return Fail("an unexpected dialog is open (state " + std::to_string(static_cast<int>(g.mPlayState)) + ")");
  }
}

bool Simulator::Press(const std::string& caption) {
  if (!harness_.Press(caption)) return Fail("the button \"" + caption + "\" is not shown");
  return true;
}

// One frame as long as the countdown the table is waiting on, so that each
// computer call, computer card and trick collection takes exactly one frame.
void Simulator::RunFrame(float countdown) { harness_.Frame(std::max(countdown, 1.0f / 60.0f)); }

// A computer's decision of its own pace: the table holds the pause open
// until the Expert has thought it through, so the simulator waits for it.
void Simulator::AwaitExpert(GameControl& g) {
  const std::optional<players::ExpertAnswer> answer = g.FinishThinking();
  // A call of 0 marks an answer that chose a card, and its time goes to the card list. No answer,
  // no time.
  if (answer) (answer->call != 0 ? call_seconds_ : card_seconds_).push_back(answer->seconds);
}

players::ExpertAnswer Simulator::AskSeat1Expert(const GameControl& g, bool call) {
  // Think wants a flag that can stop it early. This one is constant and stays false, so the
  // thinking is never cut short through it.
  const std::atomic<bool> never_stop{false};
  players::ExpertAnswer answer = players::Think(players::AskExpert(g, 1, call, ExpertBudget()), never_stop);
  (call ? call_seconds_ : card_seconds_).push_back(answer.seconds);
  return answer;
}

int Simulator::Seat1Call(const GameControl& g) {
  switch (options_.seat1) {
    // The upper end is left out, so the calls run from 2 to 13.
    case Seat1Play::Random: return seat1_random_.Range(2, 14);
    case Seat1Play::Lowest: return 2;
    case Seat1Play::Classic: return g.CallByCard(1);
    case Seat1Play::Expert: return AskSeat1Expert(g, true).call;
  }
  // Reached only by a value outside the enum. It gives the function a result on every path.
  return 2;
}

bool Simulator::PlaySeat1Card(GameControl& g) {
  // The rules are asked about each card in hand without playing it. The hand's order is kept, so
  // the first entry is the first accepted card.
  std::vector<std::string> accepted;
  for (const std::string& card : g.player1_cards)
    if (g.JudgePersonCard(card) == Refusal::None) accepted.push_back(card);
  if (accepted.empty()) return Fail("the rules accept none of seat 1's cards");
  // This is already the choice for Lowest, and the other ways of playing replace it below. With
  // three accepted cards, Range(0, 3) picks index 0, 1 or 2.
  std::string card = accepted.front();
  if (options_.seat1 == Seat1Play::Random)
    card = accepted[static_cast<std::size_t>(seat1_random_.Range(0, static_cast<int>(accepted.size())))];
  else if (options_.seat1 == Seat1Play::Classic)
    card = g.HintCard();
  else if (options_.seat1 == Seat1Play::Expert)
    card = AskSeat1Expert(g, false).card;
  // The card object the table keeps for that code: a tap on it, as on the screen.
  if (platform::GameObject* object = g.CardObject(card)) harness_.engine.TapObject(*object);
  // The tap is judged by its effect, so a card without an object and a tap that did nothing both
  // end here.
  if (g.player1_card != card) return Fail("tapping " + card + " did not put it on the table");
  return true;
}

void Simulator::BeginDeal(const GameControl& g) {
  ++deals_;
  // Wipes the previous deal, calls and tricks included, so FinishDeal must have handed it out
  // before this.
  deal_ = DealRecord{};
  deal_.game = games_;
  deal_.deal = deal_in_game_++;
  deal_.score_to_finish = g.score_to_finish;
  deal_.minimum_total_score = g.minimum_total_score;
  deal_.penalty_system = g.penalty_system;
  deal_.trump_system = g.trump_system;
  deal_.over_trump_system = g.over_trump_system;
  deal_.first_bidder = g.first_bidder;
  if (options_.seat1 == Seat1Play::Expert || g.opponents_level == 1) {
    // Indexed by Seat1Play's value, so the words must stay in the enum's order: Expert is 3 and
    // gives "expert".
    static constexpr const char* kSeat1[] = {"random", "lowest", "classic", "expert"};
    const char* computers = g.opponents_level == 1 ? "expert" : "classic";
    deal_.levels = {kSeat1[static_cast<int>(options_.seat1)], computers, computers, computers};
  }
  const auto hands = Hands(g);
  for (std::size_t i = 0; i < 4; ++i) deal_.hands[i] = *hands[i];
  // Both counters are per deal. Left over from the last one, they would make Observe miss cards or
  // collections.
  cards_seen_ = 0;
  tricks_seen_ = 0;
}

// Records what reached the table since the last step: at most one card, or the
// collection of a finished trick.
void Simulator::Observe(const GameControl& g) {
  // no_of_card_played is read here as the number of tricks collected. The collection is dealt with
  // before any new card, because back() must still be the finished trick when its winner is filled
  // in.
  if (g.no_of_card_played > tricks_seen_ && !deal_.tricks.empty()) {
    tricks_seen_ = g.no_of_card_played;
    deal_.tricks.back().winner = g.first_player;  // the winner leads the next trick
    cards_seen_ = 0;
  }
  // The seats follow the leader in a circle: with leader 3 the cards are taken from seats 3, 4, 1
  // and 2, as (3 - 1 + 2) % 4 + 1 is 1 for the third. Catching up in a loop keeps the playing
  // order even if several cards arrived in one step.
  while (cards_seen_ < g.no_of_play) {
    if (cards_seen_ == 0) deal_.tricks.push_back(TrickRecord{g.first_player, {}, 0});
    TrickRecord& trick = deal_.tricks.back();
    trick.cards.push_back(TableCard(g, (trick.leader - 1 + cards_seen_) % 4 + 1));
    ++cards_seen_;
    if (on_card) on_card(g);
  }
}

void Simulator::FinishDeal(const GameControl& g) {
  deal_.tricks_taken = Tricks(g);
  deal_.finish = {g.player1_finish_state, g.player2_finish_state, g.player3_finish_state, g.player4_finish_state};
  deal_.totals = Totals(g);
  // The callback gets the shared record itself, which the next BeginDeal overwrites. A listener
  // that needs it longer must copy it.
  if (on_deal) on_deal(deal_);
}

void Simulator::FinishGame(const GameControl& g) {
  GameRecord record;
  record.game = games_;
  record.totals = Totals(g);
  record.my_pos = g.my_pos;
  record.placings = {{{g.first_pos_name, g.first_pos_score},
                      {g.second_pos_name, g.second_pos_score},
                      {g.third_pos_name, g.third_pos_score},
                      {g.fourth_pos_name, g.fourth_pos_score}}};
  // places_ has five slots so that a place is its own index, and slot 0 stays empty. A position
  // outside 1 to 4 is still recorded but not counted.
  if (g.my_pos >= 1 && g.my_pos <= 4) ++places_[static_cast<std::size_t>(g.my_pos)];
  // Ends PlayGame's loop after the current step.
  game_over_ = true;
  if (on_game_end) on_game_end(record);
}

}  // namespace headless
