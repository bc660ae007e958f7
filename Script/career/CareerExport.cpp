// The career written out as JSON and as CSV.
#include "Script/career/CareerExport.h"

#include <array>
#include <ctime>

#include "platform/json.h"
#include "platform/text.h"

namespace {

using platform::JsonString;

// A CSV field: quoted when it holds a comma, a quote or a line break, its quotes doubled.
std::string CsvField(const std::string& text) {
  // Text with none of these characters goes out bare. A carriage return or line feed left unquoted
  // would break the row early, since CsvRow ends its rows with that pair.
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// The comma goes before each field but the first, so a table's one-field title row has none.
// Fields must come in raw: CsvField quotes them here, and text quoted beforehand would be quoted
// twice.
std::string CsvRow(const std::vector<std::string>& fields) {
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) row += (i ? "," : "") + CsvField(fields[i]);
  return row + "\r\n";
}

// These are JSON literals and must stay untranslated; YesNo gives the translated words for the
// CSV.
const char* Bool(bool b) { return b ? "true" : "false"; }
const char* YesNo(bool b) { return b ? platform::TrC("in an export", "yes") : platform::TrC("in an export", "no"); }

}  // namespace

std::string IsoTime(std::int64_t seconds) {
  const auto t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  // A moment whose year does not fit in a tm gives an empty text, which CareerCsv writes as an
  // empty field. The count starts at 1970, so 0 gives 1970-01-01T00:00:00Z.
  if (gmtime_r(&t, &tm) == nullptr) return {};
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

std::string CareerJson(const CareerExport& career) {
  std::string j = "{\n  \"statistics\": {";
  for (std::size_t i = 0; i < career.statistics.size(); ++i) {
    const CareerExport::Figure& f = career.statistics[i];
    // A figure marked as a number is written as it stands, so its text must already be a valid
    // JSON number. A name or other text needs `number` set to false, or the document no longer
    // parses.
    j += (i ? ",\n    " : "\n    ") + JsonString(f.key) + ": " + (f.number ? f.text : JsonString(f.text));
  }
  j += "\n  },\n  \"achievements\": [";
  for (std::size_t i = 0; i < career.achievements.size(); ++i) {
    const CareerExport::Achievement& a = career.achievements[i];
    j += (i ? ",\n    " : "\n    ");
    // An unknown unlock time keeps its key with the value null, so each entry has the same keys;
    // the CSV leaves that field empty.
    j += "{\"name\": " + JsonString(a.name) + ", \"steps\": " + std::to_string(a.steps) +
         ", \"target\": " + std::to_string(a.target) + ", \"unlocked\": " + Bool(a.unlocked) +
         ", \"unlocked_at\": " + (a.unlocked_at ? JsonString(IsoTime(*a.unlocked_at)) : std::string("null")) + "}";
  }
  j += "\n  ],\n  \"best_games\": [";
  for (std::size_t i = 0; i < career.games.size(); ++i) {
    const platform::FinishedGame& g = career.games[i];
    const platform::GameOptions& o = g.options;
    j += (i ? ",\n    " : "\n    ");
    j += "{\"finished_at\": " + JsonString(IsoTime(g.finished_at)) + ", \"place\": " + std::to_string(g.place) +
         ", \"points_earned\": " + std::to_string(g.points_earned) +
         ", \"career_points\": " + std::to_string(g.career_points) + ", \"totals\": [";
    for (std::size_t s = 0; s < g.totals.size(); ++s) j += (s ? ", " : "") + std::to_string(g.totals[s]);
    j += "], \"options\": {\"score_to_finish\": " + std::to_string(o.score_to_finish) +
         ", \"minimum_total\": " + std::to_string(o.minimum_total) + ", \"penalty\": " + Bool(o.penalty) +
         ", \"trump\": " + Bool(o.trump) + ", \"over_trump\": " + Bool(o.over_trump) +
         ", \"expert\": " + Bool(o.expert) + "}}";
  }
  return j + "\n  ]\n}\n";
}

std::string CareerCsv(const CareerExport& career) {
  using platform::Tr;
  std::string c = CsvRow({Tr("Statistics")}) + CsvRow({Tr("Statistic"), Tr("Value")});
  for (const CareerExport::Figure& f : career.statistics) c += CsvRow({f.label, f.text});
  c += "\r\n" + CsvRow({Tr("Achievements")}) +
       CsvRow({Tr("Achievement"), Tr("Steps"), Tr("Target"), Tr("Unlocked"), Tr("Unlocked at")});
  for (const CareerExport::Achievement& a : career.achievements)
    c += CsvRow({a.name, std::to_string(a.steps), std::to_string(a.target), YesNo(a.unlocked),
                 a.unlocked_at ? IsoTime(*a.unlocked_at) : std::string()});
  c += "\r\n" + CsvRow({Tr("Best games")}) +
       CsvRow({Tr("Finished at"), Tr("Place"), Tr("Points earned"), Tr("Career points"), Tr("Your total"),
               Tr("Player 2 total"), Tr("Player 3 total"), Tr("Player 4 total"), Tr("Score to finish"),
               Tr("Minimum total"), Tr("Penalty"), Tr("Trump"), Tr("Over-trump"), Tr("Expert")});
  for (const platform::FinishedGame& g : career.games) {
    const platform::GameOptions& o = g.options;
    // The values must keep the order of the fourteen headings above. The totals are taken by seat,
    // the person's own first, and all four must be present.
    c += CsvRow({IsoTime(g.finished_at), std::to_string(g.place), std::to_string(g.points_earned),
                 std::to_string(g.career_points), std::to_string(g.totals[0]), std::to_string(g.totals[1]),
                 std::to_string(g.totals[2]), std::to_string(g.totals[3]), std::to_string(o.score_to_finish),
                 std::to_string(o.minimum_total), YesNo(o.penalty), YesNo(o.trump), YesNo(o.over_trump),
                 YesNo(o.expert)});
  }
  return c;
}

ExportPaths ExportPathsFor(const std::string& chosen) {
  std::string stem = chosen;
  for (const std::string ending : {".json", ".csv"}) {
    if (stem.size() > ending.size() && stem.compare(stem.size() - ending.size(), ending.size(), ending) == 0) {
      stem.resize(stem.size() - ending.size());
      // Only one ending is taken off: "a.json" gives a.json and a.csv, while "a.csv.json" keeps
      // its inner part and gives a.csv.json and a.csv.csv. Without the break the second pass would
      // strip ".csv" as well.
      break;
    }
  }
  return {stem + ".json", stem + ".csv"};
}
