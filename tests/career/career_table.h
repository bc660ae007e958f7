// A table controller of our own on the headless platform, with the career
// lists created as the table's start creates them.
#pragma once

#include <string>

#include "Script/GameControl.h"
#include "Script/persistence/PrefKeys.h"
#include "tools/harness.h"

struct CareerTable {
  headless::Harness h;
  GameControl g{h.platform};

  CareerTable() {
    g.award_flag.assign(GameControl::kAchievements, 0);
    g.award_count.assign(GameControl::kAchievements, 0);
  }

  int Stored(const std::string& key) { return h.prefs.GetInt(key, 0); }
  bool Has(const std::string& key) { return h.prefs.HasKey(key); }
  int StoredCount(int index) { return Stored(keys::Indexed(keys::AWARD_COUNT_, index)); }
  int StoredFlag(int index) { return Stored(keys::Indexed(keys::AWARD_FLAG_, index)); }

  void SetTotals(int t1, int t2, int t3, int t4) {
    g.player1_total_score = t1;
    g.player2_total_score = t2;
    g.player3_total_score = t3;
    g.player4_total_score = t4;
  }
};
