// The Settings page of the in-game menu, laid out like the table: the names
// and faces of the opponents near their seats, the rule options in the middle.
// Every choice is written to the store at once; the rules act at once, the
// faces reach the table when the menu is left.
#include <array>
#include <charconv>
#include <string>

#include "Script/AvatarControl.h"
#include "Script/GameControl.h"
#include "Script/persistence/PrefKeys.h"
#include "Script/screens/Languages.h"

namespace {

constexpr int kNumberChars = 4;  // so the largest value that can be typed is 9999
constexpr int kModels = 9;

// A name field shows the current name and takes back whatever the field holds,
// cut at six characters (never inside a multi-byte letter).
void NameField(GameControl& g, const platform::Rect& r, std::string& name, int seat) {
  name = platform::Utf8Truncate(g.platform.gui.TextField(r, name, GameControl::kNameChars, g.textfield_style),
                                GameControl::kNameChars);
  g.platform.prefs.SetString(keys::PLAYER_NAME[seat], name);
}

// A number field takes its value only when its edit ends (the field left, or
// Enter pressed), so the steps of an edit ("20" backspaced to "2" on the way
// to "25") are never stored. It keeps only the digits typed; with none left
// the value stays as it was before the edit, and a value below 1 means the
// rule's default.
void NumberField(GameControl& g, const platform::Rect& r, int& value, int default_value, const char* key) {
  const std::string typed = platform::Utf8Truncate(
      g.platform.gui.TextField(r, std::to_string(value), kNumberChars, g.textfield_style), kNumberChars);
  if (!g.platform.gui.TextFieldCommitted()) return;
  std::string digits;
  for (char c : typed)
    if (c >= '0' && c <= '9') digits += c;
  if (digits.empty()) return;
  int parsed = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
  value = parsed < 1 ? default_value : parsed;
  g.platform.prefs.SetInt(key, value);
}

// The name the game service shows for the player, beside the players' names,
// where the service lets it be changed. The field keeps what is typed (a name
// being typed may end in a space, or be blank for a moment); the service is
// told each change and keeps its own cleaned form.
void LeaderboardNameField(GameControl& g) {
  platform::GameServices& services = g.platform.services;
  if (!g.leaderboard_name) g.leaderboard_name = services.PlayerName();
  if (services.PlayerName().empty()) return;
  const float sw = static_cast<float>(g.SW), sh = static_cast<float>(g.SH);
  // The label stands on one line over its field, across the room free above
  // it: under the Pace row in landscape, between the faces in portrait.
  const platform::Rect label = g.Place({{0.655f, 0.185f, 0.33f, 0.06f}, {0.02f, 0.39f, 0.96f, 0.032f}});
  const platform::Rect field = g.Place({{0.7f, 0.25f, 0.25f, 0.065f}, {0.3f, 0.422f, 0.4f, 0.038f}});
  // Asked smaller than the page's other labels, it keeps a size of its own.
  g.Font(g.text_style, sh / 25.0f, sw / 25.0f);
  g.platform.gui.Label(label, Tr("Leaderboard Name: "), g.text_style);
  const std::string typed = platform::Utf8Truncate(
      g.platform.gui.TextField(field, *g.leaderboard_name, GameControl::kServiceNameChars, g.textfield_style),
      GameControl::kServiceNameChars);
  if (typed == *g.leaderboard_name) return;
  g.leaderboard_name = typed;
  services.SetPlayerName(typed);
}

// The computers' level (taking effect at the next deal) and the table's pace
// (at once), in the free top corners; in portrait one above the other, across the top.
void OpponentsAndPaceRows(GameControl& g) {
  int opponents = g.StoredOpponents();
  // Their choices' names are the page's longest captions, so they have the
  // most room: the page's captions all take the size these need.
  g.OnOffRow({{0.01f, 0.03f, 0.27f, 0.08f}, {0.0f, 0.0f, 0.37f, 0.05f}}, TrMark("Opponents: "), opponents, keys::OPPONENTS,
             {{0.01f, 0.11f, 0.13f, 0.07f}, {0.37f, 0.005f, 0.3f, 0.04f}},
             {{0.15f, 0.11f, 0.13f, 0.07f}, {0.68f, 0.005f, 0.3f, 0.04f}}, TrMarkC("choice", "Classic"), TrMarkC("choice", "Expert"));
  int pace = g.pace;
  g.OnOffRow({{0.71f, 0.03f, 0.28f, 0.08f}, {0.0f, 0.05f, 0.37f, 0.05f}}, TrMark("Pace: "), pace, keys::PACE,
             {{0.72f, 0.11f, 0.13f, 0.07f}, {0.37f, 0.055f, 0.3f, 0.04f}},
             {{0.86f, 0.11f, 0.13f, 0.07f}, {0.68f, 0.055f, 0.3f, 0.04f}}, TrMarkC("choice", "Normal"),
             TrMarkC("choice", "Fast"));
  if (pace != g.pace) g.SetPace(pace);
}

int NextModel(int m) { return (m < 1 || m > kModels) ? 1 : m % kModels + 1; }
int PreviousModel(int m) { return (m <= 1 || m > kModels) ? kModels : m - 1; }

int ModelOf(const AvatarControl* face) { return face != nullptr ? face->model_no : 0; }

// Moves one seat's face to the next or previous model that neither other seat
// shows; with three seats and nine models two extra steps always suffice.
void StepModel(GameControl& g, int seat, bool forward) {
  const std::array<AvatarControl*, 3> faces = {g.emotion_2, g.emotion_3, g.emotion_4};
  AvatarControl* face = faces[seat - 2];
  const int other1 = ModelOf(faces[(seat - 2 + 1) % 3]);
  const int other2 = ModelOf(faces[(seat - 2 + 2) % 3]);
  int m = face->model_no;
  m = forward ? NextModel(m) : PreviousModel(m);
  for (int extra = 0; extra < 2 && (m == other1 || m == other2); ++extra)
    m = forward ? NextModel(m) : PreviousModel(m);
  face->model_no = m;
  g.platform.prefs.SetInt(keys::Indexed(keys::MODEL_NO_, seat), m);
}

// Whether played cards glide to the table and collected tricks slide away: an
// option of the picture, not of the rules, so the window reads it every frame
// and nothing of the game does. It stands apart in free space, after
// everything else on the page.
void CardMotionRow(GameControl& g) {
  // Anything but the "Off" choice is the default, "On".
  int motion = g.platform.prefs.GetInt(keys::CARD_MOTION, 0) == 1 ? 1 : 0;
  g.OnOffRow({{0.74f, 0.695f, 0.24f, 0.09f}, {0.19f, 0.922f, 0.4f, 0.06f}}, TrMark("Card Motion: "), motion, keys::CARD_MOTION,
             {{0.75f, 0.79f, 0.1f, 0.09f}, {0.6f, 0.922f, 0.15f, 0.06f}},
             {{0.87f, 0.79f, 0.1f, 0.09f}, {0.79f, 0.922f, 0.15f, 0.06f}});
}

// The language the game speaks, the system's or one chosen, cycled by one
// button and in force at once; below the face on the left in landscape (where
// Card Motion stands on the right), in portrait across the page between the
// top face and the names of the side seats.
void LanguageRow(GameControl& g) {
  const std::span<const LanguageChoice> choices = LanguageChoices();
  const std::size_t chosen = StoredLanguage(g.platform.prefs);
  const float sw = static_cast<float>(g.SW), sh = static_cast<float>(g.SH);
  g.platform.gui.Label(g.Place({{0.02f, 0.695f, 0.22f, 0.09f}, {0.1f, 0.198f, 0.4f, 0.045f}}), Tr("Language: "),
                       g.Font(g.text_style, sh / 20.0f, sw / 20.0f));
  const char* caption = chosen == 0 ? TrC("language", choices[0].name) : choices[chosen].name;
  g.Font(g.toggle_on_style, sw / 40.0f, sw / 20.0f);
  if (!g.platform.gui.Button(g.Place({{0.09f, 0.79f, 0.14f, 0.09f}, {0.52f, 0.2f, 0.33f, 0.04f}}), caption,
                             g.toggle_on_style))
    return;
  const LanguageChoice& next = choices[(chosen + 1) % choices.size()];
  g.platform.prefs.SetString(keys::LANGUAGE, next.code);
  platform::ChooseLanguage(next.code);
}

}  // namespace

void GameControl::OnOffRow(const Placement& label, const char* text, int& option, const char* key,
                           const Placement& on, const Placement& off, const char* on_caption,
                           const char* off_caption) {
  platform::Gui& gui = platform.gui;
  const float sw = static_cast<float>(SW), sh = static_cast<float>(SH);
  gui.Label(Place(label), Tr(text), Font(text_style, sh / 20.0f, sw / 20.0f));
  Font(toggle_style, sw / 40.0f, sw / 20.0f);
  Font(toggle_on_style, sw / 40.0f, sw / 20.0f);
  const struct {
    const char* caption;
    int value;
    const Placement& place;
  } choices[] = {{on_caption, 0, on}, {off_caption, 1, off}};
  for (const auto& c : choices) {
    const bool chosen = option == c.value;
    if (gui.Button(Place(c.place), TrC("choice", c.caption), chosen ? toggle_on_style : toggle_style) && !chosen) {
      option = c.value;
      platform.prefs.SetInt(key, c.value);
    }
  }
}

void GameControl::SettingsPage() {
  platform::Gui& gui = platform.gui;
  // The page's labels read at one size, and so do its choices' captions.
  const platform::SameSizeScope same_size(gui);
  const float sw = static_cast<float>(SW), sh = static_cast<float>(SH);
  Font(text_style, sh / 20.0f, sw / 20.0f);
  Font(textfield_style, sh / 25.0f, sw / 20.0f);

  gui.Label(Place({{0.25f, 0.23f, 0.3f, 0.1f}, {0.25f, 0.28f, 0.5f, 0.07f}}), Tr("Your Name: "), text_style);
  NameField(*this, Place({{0.52f, 0.25f, 0.13f, 0.065f}, {0.395f, 0.35f, 0.21f, 0.04f}}), player1_name, 1);
  NameField(*this, Place({{0.5f, 0.02f, 0.115f, 0.06f}, {0.5f, 0.1f, 0.21f, 0.04f}}), player3_name, 3);
  NameField(*this, Place({{0.775f, 0.35f, 0.1f, 0.06f}, {0.75f, 0.25f, 0.21f, 0.04f}}), player2_name, 2);
  NameField(*this, Place({{0.125f, 0.35f, 0.1f, 0.06f}, {0.04f, 0.25f, 0.21f, 0.04f}}), player4_name, 4);

  gui.Label(Place({{0.25f, 0.34f, 0.5f, 0.1f}, {0.25f, 0.46f, 0.5f, 0.1f}}), Tr("Score to Finish the Game"), text_style);
  NumberField(*this, Place({{0.45f, 0.435f, 0.1f, 0.06f}, {0.42f, 0.535f, 0.16f, 0.04f}}), score_to_finish, 20,
              keys::SCORE_TO_FINISH);
  gui.Label(Place({{0.25f, 0.5f, 0.5f, 0.1f}, {0.25f, 0.57f, 0.5f, 0.1f}}), Tr("Minimum Total Call for a Deal"), text_style);
  NumberField(*this, Place({{0.45f, 0.595f, 0.1f, 0.06f}, {0.42f, 0.645f, 0.16f, 0.04f}}), minimum_total_score, 10,
              keys::MINIMUM_TOTAL_SCORE);

  // Each rule's label fills its row beside the two choices, as high as they
  // are, so that a long name breaks over two lines within the row.
  OnOffRow({{0.25f, 0.69f, 0.25f, 0.09f}, {0.02f, 0.712f, 0.56f, 0.06f}}, TrMark("Low Call Penalty: "), penalty_system,
           keys::PENALTY_SYSTEM, {{0.5f, 0.69f, 0.1f, 0.09f}, {0.6f, 0.712f, 0.15f, 0.06f}},
           {{0.62f, 0.69f, 0.1f, 0.09f}, {0.79f, 0.712f, 0.15f, 0.06f}});
  OnOffRow({{0.25f, 0.79f, 0.25f, 0.09f}, {0.02f, 0.782f, 0.56f, 0.06f}}, TrMark("Must Trump: "), trump_system,
           keys::TRUMP_SYSTEM, {{0.5f, 0.79f, 0.1f, 0.09f}, {0.6f, 0.782f, 0.15f, 0.06f}},
           {{0.62f, 0.79f, 0.1f, 0.09f}, {0.79f, 0.782f, 0.15f, 0.06f}});
  // Over-trumping is a refinement of the duty to trump: without that duty it
  // has no meaning, so its row is hidden (its stored value is kept).
  if (trump_system == 0)
    OnOffRow({{0.25f, 0.89f, 0.25f, 0.09f}, {0.02f, 0.852f, 0.56f, 0.06f}}, TrMark("Must Over Trump: "),
             over_trump_system, keys::OVER_TRUMP_SYSTEM, {{0.5f, 0.89f, 0.1f, 0.09f}, {0.6f, 0.852f, 0.15f, 0.06f}},
             {{0.62f, 0.89f, 0.1f, 0.09f}, {0.79f, 0.852f, 0.15f, 0.06f}});

  // The faces: arrows and preview by each opponent's seat.
  struct SeatLayout {
    int seat;
    float next_lx, next_ly, next_px, next_py;
    float prev_lx, prev_ly, prev_px, prev_py;
    platform::Rect preview;
  };
  const SeatLayout seats[] = {
      {2, 0.84f, 0.6f, 0.87f, 0.42f, 0.77f, 0.6f, 0.74f, 0.42f,
       Place({{0.77f, 0.42f, 0.1f, 0.16f}, {0.79f, 0.31f, 0.15f, 0.08f}})},
      {3, 0.575f, 0.1f, 0.62f, 0.15f, 0.5f, 0.1f, 0.49f, 0.15f,
       Place({{0.38f, 0.01f, 0.1f, 0.16f}, {0.3f, 0.11f, 0.15f, 0.08f}})},
      {4, 0.19f, 0.6f, 0.16f, 0.42f, 0.12f, 0.6f, 0.03f, 0.42f,
       Place({{0.13f, 0.42f, 0.1f, 0.16f}, {0.06f, 0.31f, 0.15f, 0.08f}})},
  };
  const float side = Portrait() ? 0.1f * sw : 0.09f * sh;
  auto square = [&](float lx, float ly, float px, float py) {
    return Portrait() ? platform::Rect{px * sw, py * sh, side, side} : platform::Rect{lx * sw, ly * sh, side, side};
  };
  const std::array<AvatarControl*, 3> faces = {emotion_2, emotion_3, emotion_4};
  for (const SeatLayout& s : seats) {
    if (faces[s.seat - 2] == nullptr) continue;  // a seat without a face has nothing to choose
    if (gui.Button(square(s.next_lx, s.next_ly, s.next_px, s.next_py), "", right_style)) StepModel(*this, s.seat, true);
    if (gui.Button(square(s.prev_lx, s.prev_ly, s.prev_px, s.prev_py), "", left_style)) StepModel(*this, s.seat, false);
  }

  const std::array<const platform::Style*, kModels> previews = {&model1_style, &model2_style, &model3_style,
                                                                &model4_style, &model5_style, &model6_style,
                                                                &model7_style, &model8_style, &model9_style};
  for (const SeatLayout& s : seats) {
    const int m = ModelOf(faces[s.seat - 2]);
    if (m >= 1 && m <= kModels) gui.Box(s.preview, *previews[m - 1]);
  }
  LeaderboardNameField(*this);
  OpponentsAndPaceRows(*this);
  LanguageRow(*this);
  CardMotionRow(*this);
}
