// Every screen of the game in the test language, drawn through the recording
// GUI in both layouts and several window sizes: every text a person reads went
// through the catalogue (none is left in English), and each fits its
// rectangle in the game's own fonts, shrunk or wrapped as the desktop draws it.
// The test language brackets every text and makes it about 40% longer, more
// than German makes English.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Script/GPGSIds.h"
#include "Script/GameControl.h"
#include "Script/PlayGamesControl.h"
#include "Script/Scenes.h"
#include "Script/persistence/PrefKeys.h"
#include "Script/screens/Languages.h"
#include "platform/desktop/desktop_gui.h"
#include "platform/desktop/fonts.h"
#include "platform/desktop/gettext_catalogue.h"
#include "platform/desktop/local_game_services.h"
#include "platform/desktop/save_notices.h"
#include "platform/headless/recording_gui.h"
#include "platform/headless/test_catalogue.h"
#include "platform/text.h"
#include "tests/desktop/imgui_session.h"
#include "tests/screens/screen_moments.h"
#include "tests/screens/window_fit.h"
#include "tests/support/compiled_languages.h"
#include "tools/harness.h"

namespace {

namespace fs = std::filesystem;
using headless::Element;
using headless::ElementKind;
using screens_test::kSizes;
using screens_test::WindowSize;

// Names of the full six characters, wide letters among them.
const char* const kNames[5] = {"", "Wilmar", "Maxime", "Wombat", "Mwangi"};

bool HasLetter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// Texts shown as they stand in every language: each language's own name on
// the Settings page.
bool ShownAsItStands(const std::string& text) {
  for (const LanguageChoice& choice : LanguageChoices())
    if (text == choice.name) return true;
  return false;
}

// Went through the catalogue: the test language brackets each of its texts (a
// text filled into another's places is bracketed within it), so what is left
// outside every bracket holds no word but the names the person gave and the
// game's own name.
bool Translated(const std::string& text) {
  std::string outside;
  int depth = 0;
  for (char c : text) {
    if (c == '[') ++depth;
    else if (c == ']') depth = std::max(0, depth - 1);
    else if (depth == 0) outside += c;
  }
  std::vector<std::string> own(kNames + 1, kNames + 5);
  own.push_back("Tarrowin");
  for (const std::string& name : own)
    for (std::size_t at = outside.find(name); at != std::string::npos; at = outside.find(name))
      outside.erase(at, name.size());
  return !HasLetter(outside);
}

std::string Describe(const Element& e) { return screens_test::Describe(e); }

// A text of a pass as the desktop draws it: in its face, at the size it is
// shrunk to (shared with the others of its same-size scope).
struct DrawnText {
  const Element* e;
  const ImFont* font;
  float size;
};

std::vector<DrawnText> DrawnTexts(const std::vector<Element>& elements) {
  std::vector<const Element*> shown;
  std::vector<desktop::TextToFit> texts;
  for (const Element& e : elements) {
    if ((e.kind != ElementKind::Label && e.kind != ElementKind::Button) || e.text.empty()) continue;
    const bool caption = e.kind == ElementKind::Button;
    const float asked = static_cast<float>(std::max(1, e.font_size));
    shown.push_back(&e);
    texts.push_back({caption ? fonts::Bold(asked) : fonts::Regular(asked), asked, e.text, e.absolute, caption,
                     e.same_size});
  }
  const std::vector<float> sizes = desktop::FitFontSizes(texts);
  std::vector<DrawnText> drawn;
  for (std::size_t i = 0; i < shown.size(); ++i) drawn.push_back({shown[i], texts[i].font, sizes[i]});
  return drawn;
}

std::vector<desktop::TextLine> Lines(const DrawnText& t) {
  return desktop::LayoutText(t.font, t.size, t.e->text, t.e->absolute, platform::Align::MiddleCenter);
}

// The text at its drawn size, broken between words, fits when no line is
// wider than the rectangle and lines broken over several are no taller than
// it (a single line may stand a little over a low rectangle, centred on it,
// as the buttons' captions do).
void ExpectFits(const DrawnText& t) {
  ASSERT_NE(t.font, nullptr);
  const Element& e = *t.e;
  const platform::Rect& r = e.absolute;
  const std::vector<desktop::TextLine> lines = Lines(t);
  float widest = 0;
  for (const desktop::TextLine& line : lines)
    widest = std::max(widest, t.font->CalcTextSizeA(t.size, FLT_MAX, 0, e.text.data() + line.begin,
                                                     e.text.data() + line.end).x);
  constexpr float kSlack = 1.0f;
  EXPECT_LE(widest, r.w + kSlack) << Describe(e) << " is wider than its rectangle at " << t.size << " px";
  if (lines.size() > 1) {
    EXPECT_LE(static_cast<float>(lines.size()) * t.size, r.h + kSlack)
        << Describe(e) << " takes " << lines.size() << " lines of " << t.size << " px";
  }
}

void ExpectFitting(const std::vector<Element>& elements) {
  for (const DrawnText& t : DrawnTexts(elements)) ExpectFits(t);
}

void ExpectTranslatedAndFitting(const std::vector<Element>& elements) {
  ASSERT_FALSE(elements.empty());
  for (const DrawnText& t : DrawnTexts(elements)) {
    if (!ShownAsItStands(t.e->text)) {
      EXPECT_TRUE(Translated(t.e->text)) << Describe(*t.e) << " did not go through the catalogue";
    }
    ExpectFits(t);
  }
}

std::string At(const char* name, const WindowSize& size, int layout) {
  return std::string(name) + (layout == 1 ? " portrait " : " landscape ") + std::to_string(size.width) + "x" +
         std::to_string(size.height);
}

// A fresh table with the long names, in the layout, in a window of the size;
// the game service lets the person's leaderboard name be changed.
void Start(headless::Harness& h, int layout, const WindowSize& size, int scene = kTableScene) {
  h.prefs.SetInt(keys::ORIENTATION_FLAG, layout);
  for (int p = 1; p <= 4; ++p) h.prefs.SetString(keys::PLAYER_NAME[p], kNames[p]);
  h.services.player_name = kNames[1];
  h.SetScreen(size.width, size.height);
  h.Boot(scene);
}

// Runs `body` in each language the build compiled a catalogue for, that
// catalogue in use and turned to the language.
void ForEachTranslation(const std::function<void(const std::string& lang)>& body) {
  desktop::GettextCatalogue translations(desktop::LocaleFolder(TARROWIN_BINARY_DIR), [](const char*) { return nullptr; });
  const platform::CatalogueScope scope(translations);
  for (const std::string& lang : test_support::CompiledLanguages()) {
    translations.Choose(lang);
    ASSERT_EQ(translations.Language(), lang);
    body(lang);
  }
}

class TranslatedScreens : public desktop_test::ImGuiSuiteTest {
 protected:
  void SetUp() override { platform::UseCatalogue(&catalogue_); }
  void TearDown() override { platform::UseCatalogue(nullptr); }

  headless::TestCatalogue catalogue_;
};

// More of the table than the plain states: what shows only now and then.
std::vector<screens_test::Moment> ExtraMoments() {
  using screens_test::Deal;
  std::vector<screens_test::Moment> moments = {
      {"side off while calling",
       [](GameControl& t) {
         Deal(t, PlayState::BidOn);
         t.player2_side_off = 1;
         t.player4_side_off = 1;
         t.current_bidder = 3;
       }},
      {"the last trick shown",
       [](GameControl& t) {
         Deal(t, PlayState::GameOn);
         t.last_trick = {"H2", "H9", "H13", "H5"};
         t.last_trick_leader = 1;
         t.last_trick_shown = true;
       }},
      {"an achievement earned during play",
       [](GameControl& t) {
         Deal(t, PlayState::GameOn);
         t.earned_notice.index = 11;
         t.earned_notice.seconds_left = 2.0f;
       }},
      {"the score sheet with deals",
       [](GameControl& t) {
         screens_test::Menu(t, MenuState::MainMenu);
         t.score_sheet_show = true;
         t.deal_history = {{{3, 4, 2, 5}, {3, 2, 3, 5}, {"Perfect", "Undertrick", "Penalty", "Perfect"}, {3, -4, -2, 5}},
                           {{2, 2, 4, 3}, {5, 1, 4, 3}, {"Undertrick", "Penalty", "Perfect", "Perfect"}, {1, -6, 2, 8}}};
       }},
      {"the rules",
       [](GameControl& t) {
         screens_test::Menu(t, MenuState::Help);
         t.rules_page_show = true;
       }},
      {"the settings without the duty to trump",
       [](GameControl& t) {
         screens_test::Menu(t, MenuState::Settings);
         t.trump_system = 1;
       }},
  };
  for (int bidder = 2; bidder <= 4; ++bidder)
    moments.push_back({"a computer thinking over its call", [bidder](GameControl& t) {
                         Deal(t, PlayState::BidOn);
                         t.current_bidder = bidder;
                         t.bid_timer = GameControl::kCallPause;
                       }});
  for (int kind = 0; kind <= 3; ++kind)
    moments.push_back({"a refused card", [kind](GameControl& t) {
                         Deal(t, PlayState::WrongWindow);
                         t.wrong_window_type = kind;
                         t.first_card_type = GameControl::DIAMOND;
                       }});
  for (int place = 1; place <= 4; ++place)
    moments.push_back({"results", [place](GameControl& t) {
                         t.mGameState = GameState::GameOver;
                         t.my_pos = place;
                       }});
  return moments;
}

// Every moment of the table, extra ones included, in both layouts and every
// usual window, in the language in use (`lang` names it in a failure), its
// drawing handed to `expect`.
void ExpectOfEveryTableMoment(const std::string& lang, void (*expect)(const std::vector<Element>&)) {
  std::vector<screens_test::Moment> moments = screens_test::TableMoments();
  for (screens_test::Moment& m : ExtraMoments()) moments.push_back(std::move(m));
  for (const int layout : {0, 1}) {
    for (const WindowSize& size : kSizes) {
      for (const screens_test::Moment& m : moments) {
        SCOPED_TRACE(lang + ": " + At(m.name, size, layout));
        headless::Harness h;
        Start(h, layout, size);
        ASSERT_NE(h.table(), nullptr);
        m.set(*h.table());
        h.Frame();
        expect(h.gui.elements());
      }
    }
  }
}

TEST_F(TranslatedScreens, EveryTableScreenIsTranslatedAndFits) {
  ExpectOfEveryTableMoment("xx", ExpectTranslatedAndFitting);
}

// The translations themselves, from the catalogues the build compiled: each
// fits every screen as the test language does.
TEST_F(TranslatedScreens, EveryTableScreenFitsInEachTranslation) {
  ForEachTranslation([](const std::string& lang) { ExpectOfEveryTableMoment(lang, ExpectFitting); });
}

// Texts a person reads as one set — a row of captions, a page's labels —
// are drawn at one size in every language, layout and window; some keep to
// one line besides.
TEST_F(TranslatedScreens, TextsOfOneSetAreDrawnAlike) {
  struct Text {
    const char* context;  // nullptr for none
    const char* english;
  };
  struct Set {
    const char* name;
    std::function<void(GameControl&)> set;
    std::vector<Text> texts;
    bool one_line;
  };
  const auto page = [](MenuState state) { return [state](GameControl& t) { screens_test::Menu(t, state); }; };
  const std::vector<Text> choices = {{"choice", "On"},      {"choice", "Off"},    {"choice", "Classic"},
                                     {"choice", "Expert"},  {"choice", "Normal"}, {"choice", "Fast"},
                                     {"language", "System"}};
  const Set sets[] = {
      {"the menu's captions", page(MenuState::MainMenu),
       {{nullptr, "Settings"}, {nullptr, "Appearance"}, {nullptr, "Statistics"}, {nullptr, "Leaderboard"},
        {nullptr, "Achievements"}, {nullptr, "Help"}},
       false},
      {"the settings' labels", page(MenuState::Settings),
       {{nullptr, "Your Name: "}, {nullptr, "Score to Finish the Game"}, {nullptr, "Minimum Total Call for a Deal"},
        {nullptr, "Low Call Penalty: "}, {nullptr, "Must Trump: "}, {nullptr, "Must Over Trump: "},
        {nullptr, "Opponents: "}, {nullptr, "Pace: "}, {nullptr, "Language: "}, {nullptr, "Card Motion: "}},
       false},
      {"the settings' choices", page(MenuState::Settings), choices, false},
      {"the leaderboard name's label", page(MenuState::Settings), {{nullptr, "Leaderboard Name: "}}, true},
      {"the appearance's labels", page(MenuState::Appeareance),
       {{nullptr, "Last Trick Button: "}, {nullptr, "Show Playable Cards: "}}, false},
      {"the appearance's choices", page(MenuState::Appeareance), {{"choice", "On"}, {"choice", "Off"}}, false},
      {"the statistics' buttons", page(MenuState::Statistics), {{nullptr, "Export"}, {nullptr, "Reset statistics"}},
       false},
      {"the reset's buttons",
       [](GameControl& t) {
         screens_test::Menu(t, MenuState::Statistics);
         t.stats_dialog = GameControl::StatsDialog::ConfirmReset;
       },
       {{nullptr, "Reset"}, {nullptr, "Cancel"}}, false},
  };
  // The usual windows, and the small and large ones a person may open besides.
  std::vector<WindowSize> sizes(std::begin(kSizes), std::end(kSizes));
  sizes.insert(sizes.end(), {{800, 600}, {480, 800}, {1080, 1920}});
  const auto check = [&](const std::string& lang) {
    for (const int layout : {0, 1}) {
      for (const WindowSize& size : sizes) {
        for (const Set& set : sets) {
          SCOPED_TRACE(lang + ": " + At(set.name, size, layout));
          headless::Harness h;
          Start(h, layout, size);
          ASSERT_NE(h.table(), nullptr);
          set.set(*h.table());
          h.Frame();
          const std::vector<DrawnText> drawn = DrawnTexts(h.gui.elements());
          std::vector<const DrawnText*> members;
          for (const Text& text : set.texts) {
            const std::string shown = text.context ? platform::TrC(text.context, text.english) : platform::Tr(text.english);
            const std::size_t before = members.size();
            // What lies disabled under a dialog is not read with it.
            for (const DrawnText& t : drawn)
              if (t.e->text == shown && t.e->enabled) members.push_back(&t);
            EXPECT_GT(members.size(), before) << "'" << shown << "' is not shown";
          }
          for (const DrawnText* t : members) {
            EXPECT_EQ(t->size, members.front()->size)
                << Describe(*t->e) << " is drawn at another size than " << Describe(*members.front()->e);
            if (set.one_line) {
              EXPECT_EQ(Lines(*t).size(), 1u) << Describe(*t->e) << " takes more than one line";
            }
          }
        }
      }
    }
  };
  check("xx");
  ForEachTranslation(check);
}

TEST_F(TranslatedScreens, TheHomeScreenAndCreditsAreTranslatedAndFit) {
  for (const int layout : {0, 1}) {
    for (const WindowSize& size : kSizes) {
      for (const bool credits : {false, true}) {
        SCOPED_TRACE(At(credits ? "credits" : "home", size, layout));
        headless::Harness h;
        Start(h, layout, size, kHomeScene);
        h.Frame();
        if (credits) {
          ASSERT_TRUE(h.PressStyle("credit_style"));
          h.Frame();
        }
        ExpectTranslatedAndFitting(h.gui.elements());
      }
    }
  }
}

// The desktop's own windows over the game: the leaderboard, the achievements
// (each page), and the notice of a save that failed.
TEST_F(TranslatedScreens, TheDesktopsWindowsAreTranslatedAndFit) {
  const fs::path dir = fs::temp_directory_path() / ("tarrowin-translated-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    desktop::LocalGameServices services(dir.string(), PlayGamesControl::ServiceCatalog(), "Wilmar");
    services.ReportScore(1234, GPGSIds::leaderboard_morvish_leaders, [](bool) {});
    services.IncrementAchievement(GPGSIds::achievement_first_win, 1, [](bool) {});
    services.IncrementAchievement(GPGSIds::achievement_master_mind, 7, [](bool) {});
    // Games with every option away from the usual, in each place.
    for (int place = 1; place <= 4; ++place)
      services.RecordGame({0, {31, -12, 8, 22}, place, 100 * (5 - place), 2000 + 100 * place, {20, 10, place % 2 == 0, false, false, true}});
    services.DeliverCompletions();
    headless::RecordingGui gui;
    const auto frame = [&](int w, int h) {
      services.DeliverCompletions();
      gui.BeginPass(w, h);
      services.Draw(gui, w, h);
      gui.EndPass();
    };
    for (const WindowSize& size : kSizes) {
      SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
      services.ShowLeaderboardUI(GPGSIds::leaderboard_morvish_leaders);
      frame(size.width, size.height);
      ExpectTranslatedAndFitting(gui.elements());
      gui.Press(platform::Tr("Close"));
      frame(size.width, size.height);
      services.ShowAchievementsUI();
      for (int page = 0; page < 4; ++page) {
        frame(size.width, size.height);
        ExpectTranslatedAndFitting(gui.elements());
        gui.Press(">");
      }
      gui.Press(platform::Tr("Close"));
      frame(size.width, size.height);
      for (const auto problem : {platform::SaveProblem::DiskFull, platform::SaveProblem::ReadOnly,
                                 platform::SaveProblem::InUse, platform::SaveProblem::Other}) {
        gui.BeginPass(size.width, size.height);
        desktop::DrawSaveProblem(gui, size.width, size.height, problem);
        gui.EndPass();
        ExpectTranslatedAndFitting(gui.elements());
      }
    }
  }
  fs::remove_all(dir);
}

// The code points of UTF-8 text.
std::u32string CodePoints(const std::string& text) {
  std::u32string points;
  for (std::size_t i = 0; i < text.size();) {
    unsigned int c = 0;
    i += static_cast<std::size_t>(ImTextCharFromUtf8(&c, text.c_str() + i, nullptr));
    points += static_cast<char32_t>(c);
  }
  return points;
}

// Each of `text`'s characters is in both faces the game draws with, none left
// to the replacement glyph; `where` names the text in a failure.
void ExpectEveryGlyph(const std::string& text, const std::string& where) {
  std::u32string missing;
  for (ImFont* face : {fonts::Regular(24), fonts::Bold(24)}) {
    ASSERT_NE(face, nullptr);
    for (const char32_t c : CodePoints(text))
      if (face->FindGlyphNoFallback(static_cast<ImWchar>(c)) == nullptr && missing.find(c) == std::u32string::npos)
        missing += c;
  }
  for (const char32_t c : missing) ADD_FAILURE() << where << ": no glyph for U+" << std::hex << static_cast<int>(c);
}

// Every letter German, French and Spanish write (and the test language's own)
// is in the fonts, for the names a person types as much as for the catalogues.
TEST_F(TranslatedScreens, TheFontsHoldEveryLetterOfTheLanguages) {
  ExpectEveryGlyph("äöüÄÖÜß", "German");
  ExpectEveryGlyph("àâæçéèêëîïôœùûüÿÀÂÆÇÉÈÊËÎÏÔŒÙÛŸ«»\u202F", "French, its quotes and its narrow space before : ; ! ?");
  ExpectEveryGlyph("áéíñóúüÁÉÍÑÓÚ¿¡", "Spanish");
  ExpectEveryGlyph("şŞÅ€–—…’“”", "the test language and punctuation");
}

// So is every character of the rules page and of every translation the game ships.
TEST_F(TranslatedScreens, TheFontsHoldEveryCharacterOfTheRulesAndTheCatalogues) {
  const fs::path source = TARROWIN_SOURCE_DIR;
  std::vector<fs::path> files = {source / "docs/rules.html"};
  for (const auto& entry : fs::directory_iterator(source / "po"))
    if (entry.path().extension() == ".po") files.push_back(entry.path());
  for (const fs::path& file : files) {
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      if (!line.starts_with("#")) ExpectEveryGlyph(line, file.filename().string() + ":" + std::to_string(number));
  }
}

}  // namespace
