// The career as the person takes it elsewhere: the statistics, the twenty
// achievements and the games kept, written as JSON and as CSV. Plain data
// in, text out: what to gather is the table's (GameControl::GatherCareer).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/game_services.h"

struct CareerExport {
  struct Figure {
    std::string key;    // the JSON name: "games_played"
    std::string label;  // what the person reads: "Games played"
    std::string text;   // a name, or a number in plain decimal
    bool number = true;
  };
  struct Achievement {
    std::string name;
    int steps = 0;
    int target = 1;
    bool unlocked = false;
    std::optional<std::int64_t> unlocked_at;  // seconds since 1970 (UTC); unknown for an older career
  };
  std::vector<Figure> statistics;
  std::vector<Achievement> achievements;
  std::vector<platform::FinishedGame> games;  // best first
};

// A moment in UTC as ISO 8601: 2026-12-25T12:00:00Z.
std::string IsoTime(std::int64_t seconds);

std::string CareerJson(const CareerExport& career);
// Three tables one after another, each under a line with its name and parted
// by an empty line: "Statistics", "Achievements", "Best games" (in the
// person's language, as are the headings; the JSON's names are not translated).
std::string CareerCsv(const CareerExport& career);

// The two files an export writes for the path chosen: the same name ending
// in .json and in .csv (a chosen .json or .csv ending is replaced).
struct ExportPaths {
  std::string json, csv;
};
ExportPaths ExportPathsFor(const std::string& chosen);
