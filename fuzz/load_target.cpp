// The table's start on a store of any content: the store is filled from the
// input, the table scene starts on it, "Yes" is pressed when it offers the
// saved game, and the person then does what the input says. After the start
// and after every action the table must keep its rules; a broken rule aborts,
// so that the fuzzer (or the test replaying its seeds) reports it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Script/GameControl.h"
#include "Script/Scenes.h"
#include "fuzz/load_target.h"
#include "fuzz/store_input.h"
#include "tools/harness.h"
#include "tools/person_move.h"
#include "tools/table_invariants.h"

namespace {

constexpr const char* kDiscarded = "The saved game could not be read and was discarded.";

[[noreturn]] void Broken(const std::string& when, const std::string& problem) {
  std::fprintf(stderr, "table rule broken %s: %s\n", when.c_str(), problem.c_str());
  std::abort();
}

void Check(headless::Harness& h, const std::string& when) {
  if (GameControl* t = h.table())
    if (std::string problem = headless::TableInvariantProblem(*t); !problem.empty()) Broken(when, problem);
}

const std::string& TableCard(const GameControl& t, int seat) {
  switch (seat) {
    case 1: return t.player1_card;
    case 2: return t.player2_card;
    case 3: return t.player3_card;
    default: return t.player4_card;
  }
}

// The game service answers as the bits say: signed in already, sign-in and
// calls succeeding, a score on the server (one of the edge values); then the
// oldest completion, or all of them, arrive.
void ServiceReplies(headless::Harness& h, std::uint8_t bits) {
  headless::FakeGameServices& s = h.services;
  s.signed_in = (bits & 1) != 0;
  s.sign_in_succeeds = (bits & 2) != 0;
  s.calls_succeed = (bits & 4) != 0;
  if ((bits & 8) != 0)
    s.server_score = static_cast<std::int64_t>(fuzz::InterestingInts()[bits % fuzz::InterestingInts().size()]) *
                     ((bits & 16) != 0 ? 4 : 1);
  else
    s.server_score.reset();
  if ((bits & 32) != 0)
    s.DeliverAll();
  else
    s.DeliverOne();
}

void Act(headless::Harness& h, const fuzz::Action& a) {
  switch (a.kind) {
    case fuzz::ActionKind::Advance: h.Advance(a.argument / 64.0f); break;
    case fuzz::ActionKind::Press: h.Press(fuzz::Captions()[a.argument % fuzz::Captions().size()]); break;
    case fuzz::ActionKind::TapCard: h.Tap(fuzz::InterestingTexts()[a.argument % 52]); break;
    case fuzz::ActionKind::PlayOn:
      for (int i = 0; i < a.argument % 64; ++i) {
        GameControl* t = h.table();
        if (t == nullptr) break;
        headless::PersonMove(h, *t, headless::Wait::Countdown);
        Check(h, "while playing on");
      }
      break;
    case fuzz::ActionKind::Back: h.Back(); break;
    case fuzz::ActionKind::PressIcon: {
      const std::size_t styles = fuzz::IconStyles().size();
      h.PressStyle(fuzz::IconStyles()[a.argument % styles], static_cast<int>(a.argument / styles % 6));
      break;
    }
    case fuzz::ActionKind::Frame: h.Frame(a.argument / 256.0f); break;
    case fuzz::ActionKind::TapTrick:
      if (GameControl* t = h.table()) {
        // Copied: the tap may collect the trick and clear the slot.
        const std::string card = TableCard(*t, a.argument % 4 + 1);
        if (!card.empty()) h.Tap(card);
      }
      break;
    case fuzz::ActionKind::Services: ServiceReplies(h, a.argument); break;
    case fuzz::ActionKind::Ads: h.ads.DeliverAll(); break;
    case fuzz::ActionKind::Key: {
      const auto key = static_cast<platform::Key>(a.argument % 16);
      if (a.argument < 128) {
        h.PressKey(key);
        break;
      }
      // Held down for up to four seconds, then let go.
      h.HoldKey(key, true);
      h.Advance((a.argument - 128) / 32.0f);
      h.HoldKey(key, false);
      h.Frame();
      break;
    }
  }
}

}  // namespace

namespace fuzz {

Outcome StartOnStore(const std::uint8_t* data, std::size_t size) {
  const fuzz::StoreInput input = fuzz::Decode(data, size);
  headless::MemoryPrefs prefs;
  fuzz::Put(input.writes, prefs);

  headless::Harness h(1, &prefs);
  const bool portrait = prefs.GetInt("ORIENTATION_FLAG") == 1;
  h.SetScreen(portrait ? 480 : 1280, portrait ? 960 : 640);
  h.Boot(kTableScene);
  GameControl* t = h.table();
  if (t == nullptr) Broken("at the start", "the table scene has no GameControl");
  Check(h, "at the start");

  Outcome outcome = Outcome::NoSavedGame;
  if (t->mPlayState == PlayState::SaveGame) {
    if (!h.Press("Yes")) Broken("at the load dialog", "no \"Yes\" button");
    const bool refused = !h.system.notices.empty() && h.system.notices.back() == kDiscarded;
    if (refused && (t->mPlayState != PlayState::NewDeal || !t->player1_cards.empty()))
      Broken("after a refused load", "the table is not a fresh one");
    if (!refused && t->mPlayState == PlayState::SaveGame) Broken("after the load", "the load dialog stayed open");
    Check(h, "after the load");
    outcome = refused ? Outcome::Refused : Outcome::Loaded;
  }
  for (const fuzz::Action& a : input.actions) {
    Act(h, a);
    Check(h, "after an action");
  }
  return outcome;
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartOnStore(data, size);
  return 0;
}
