// Card motion is the window's alone: a whole deal goes exactly the same way,
// frame by frame and write by write, whether the switch is on, off or unset.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "Script/GameControl.h"
#include "Script/persistence/PrefKeys.h"
#include "tools/harness.h"

namespace {

// A store that notes every write and every look at the motion switch.
class TracingPrefs : public headless::MemoryPrefs {
 public:
  void SetInt(std::string_view key, int value) override {
    log << key << '=' << value << ';';
    MemoryPrefs::SetInt(key, value);
  }
  void SetString(std::string_view key, std::string_view value) override {
    log << key << "='" << value << "';";
    MemoryPrefs::SetString(key, value);
  }
  int GetInt(std::string_view key, int default_value) override {
    if (key == keys::CARD_MOTION) ++motion_reads;
    return MemoryPrefs::GetInt(key, default_value);
  }
  std::ostringstream log;
  int motion_reads = 0;
};

// The table after one frame: its state, counters and timers, and what it wrote.
std::string Line(const GameControl& t, TracingPrefs& store) {
  std::ostringstream line;
  line << static_cast<int>(t.mPlayState) << ' ' << t.no_of_play << ' ' << t.no_of_card_played << ' '
       << t.current_player << ' ' << t.current_bidder << ' ' << t.bid_timer << ' ' << t.play_timer << ' '
       << t.grab_timer << ' ' << store.log.str();
  store.log.str("");
  return line.str();
}

// One deal from "New Deal" to the next deal's window, the person calling 4
// and playing the first card the rules accept, one 1/60 s frame at a time.
std::vector<std::string> PlayADeal(int motion_switch, int& motion_reads) {
  TracingPrefs store;
  if (motion_switch >= 0) store.SetInt(keys::CARD_MOTION, motion_switch);
  headless::Harness h(11, &store);
  h.Boot(1);
  h.Frame();
  store.log.str("");
  std::vector<std::string> trace;
  bool scored = false;
  for (int frame = 0; frame < 20000; ++frame) {
    GameControl& t = *h.table();
    if (scored && t.mPlayState == PlayState::NewDeal) break;
    switch (t.mPlayState) {
      case PlayState::NewDeal: h.Press("New Deal"); break;
      case PlayState::BidOn:
        if (t.current_bidder == 1) h.Press("4");
        h.Frame();
        break;
      case PlayState::InfoWindow:
      case PlayState::WrongWindow: h.Press("OK"); break;
      case PlayState::Abandoned: h.Press("Start Again"); break;
      case PlayState::GameOn:
        if (t.current_player == 1) h.Tap(t.FirstAcceptedCard());
        h.Frame();
        break;
      case PlayState::GameFinished:
        scored = true;
        h.Press("Next");
        break;
      default: h.Frame(); break;
    }
    trace.push_back(Line(*h.table(), store));
  }
  motion_reads = store.motion_reads;
  return trace;
}

TEST(CardMotionLogic, AWholeDealIsTheSameWithMotionOnOffOrUnset) {
  int reads_unset = 0, reads_on = 0, reads_off = 0;
  const std::vector<std::string> unset = PlayADeal(-1, reads_unset);
  const std::vector<std::string> on = PlayADeal(0, reads_on);
  const std::vector<std::string> off = PlayADeal(1, reads_off);
  ASSERT_TRUE(std::any_of(unset.begin(), unset.end(), [](const std::string& l) { return l.rfind("7 ", 0) == 0; }))
      << "the deal was played to its end";
  EXPECT_NE(unset.back().find(keys::CUR_PLAYSTATE), std::string::npos) << "the last frame saved the table";
  ASSERT_EQ(on.size(), unset.size());
  ASSERT_EQ(off.size(), unset.size());
  for (std::size_t i = 0; i < unset.size(); ++i) {
    ASSERT_EQ(on[i], unset[i]) << "frame " << i;
    ASSERT_EQ(off[i], unset[i]) << "frame " << i;
  }
  EXPECT_EQ(reads_unset + reads_on + reads_off, 0) << "nothing of the table's play looks at the switch";
}

}  // namespace
