// The Help page: the title, a few words on the game, the keys, and the
// "Rules" button that opens the rules page within the game. That page scrolls
// through the rules (the same page the browser shows, built into the game)
// and can open them in the system browser as well.
#include <algorithm>
#include <string>
#include <utility>

#include "Script/GameControl.h"
#include "Script/screens/RulesText.h"

namespace {

constexpr const char* kKeysHelp = TrMark(
    "Keys: Tab or the arrows move between buttons, Enter or Space press one, Escape goes back or answers No, "
    "Y and N answer a question. At the table Left and Right choose a card, Enter or Space plays it, H suggests "
    "one, hold L to see the last trick; a digit calls, 1 then 0 to 3 calls 10 to 13; Ctrl+Z takes your last card "
    "back while its trick is still on the table; Ctrl+N starts a new game, F10 or M opens the menu, S the score "
    "sheet.");

}  // namespace

void GameControl::HelpPage() {
  if (rules_page_show) {
    RulesPage();
    return;
  }
  platform::Gui& gui = platform.gui;
  const float sw = static_cast<float>(SW), sh = static_cast<float>(SH);

  Font(text_style, sh / 13.0f, sw / 10.0f);
  gui.Label({0.0f, 0.14f * sh, sw, 0.1f * sh}, "Tarrowin", text_style);

  const char* description =
      Tr("Tarrowin (Velcadi) is a game of tricks, trumps and calls, a simpler variation of Morvish.\n\n"
         "The rules of the game are one button away.");
  Font(text_style, sw / 42.0f, sw / 20.0f);
  gui.Label(Pixels({0.15f, 0.22f, 0.7f, 0.43f}), description, text_style);

  Font(text_style, sw / 35.0f, sw / 20.0f);
  const platform::Rect rules = Place({{0.4f, 0.65f, 0.2f, 0.125f}, {0.35f, 0.6f, 0.3f, 1.0f / 12.0f}});
  const bool pressed = gui.Button(rules, "", frame_style);
  gui.Label(rules, Tr("Rules"), text_style);
  if (pressed) {
    rules_page_show = true;
    rules_first = 0;
  }

  // Below everything else on the page: the keys for those who play at a keyboard.
  Font(keys_style, sw / 64.0f, sw / 28.0f);
  gui.Label(Place({{0.1f, 0.79f, 0.8f, 0.12f}, {0.1f, 0.7f, 0.8f, 0.2f}}), Tr(kKeysHelp), keys_style);
}

void GameControl::RulesPage() {
  platform::Gui& gui = platform.gui;
  const std::vector<RulesParagraph>& rules = GameRules();
  const int count = static_cast<int>(rules.size());
  const float sw = static_cast<float>(SW), sh = static_cast<float>(SH);

  Font(text_style, sh / 15.0f, sw / 11.0f);
  gui.Label(Place({{0.0f, 0.03f, 1.0f, 0.09f}, {0.0f, 0.02f, 1.0f, 0.06f}}), Tr("Rules"), text_style);

  const platform::Rect area = Place({{0.1f, 0.13f, 0.8f, 0.7f}, {0.06f, 0.09f, 0.88f, 0.78f}});
  gui.Box(area, rules_panel_style);
  const float pad = 0.02f * std::min(sw, sh);
  const float text_w = area.w - 2 * pad, room = area.h - 2 * pad;
  // Each paragraph in its style, at its size, and the height it takes.
  struct Shown {
    platform::Style* style;
    std::string text;
    float h;
    bool heading;
  };
  const auto shown_as = [&](int i) {
    const RulesParagraph& p = rules[static_cast<std::size_t>(i)];
    const bool heading = p.kind == RulesParagraph::Kind::Title || p.kind == RulesParagraph::Kind::Heading ||
                         p.kind == RulesParagraph::Kind::Subheading;
    platform::Style& style = Font(heading ? rules_heading_style : rules_style, heading ? sh / 22.0f : sh / 30.0f,
                                  heading ? sw / 17.0f : sw / 25.0f);
    const float px = static_cast<float>(style.font_size);
    std::string text = p.kind == RulesParagraph::Kind::Item ? "•  " + p.text : p.text;
    const float h = static_cast<float>(gui.TextLines(text, text_w, style)) * px + 0.6f * px;
    return Shown{&style, std::move(text), h, heading};
  };

  rules_first = std::clamp(rules_first, 0, std::max(0, count - 1));
  gui.BeginGroup(area);
  float y = pad;
  int next = rules_first;
  for (; next < count; ++next) {
    const Shown p = shown_as(next);
    // A heading goes over to the next screenful with the paragraph it heads.
    const float needed = p.heading && next + 1 < count ? p.h + shown_as(next + 1).h : p.h;
    if (y + needed > pad + room && next > rules_first) break;
    gui.Label({pad, y, text_w, p.h}, p.text, *p.style);
    y += p.h;
  }
  gui.EndGroup();

  // The arrows page through the rules a screenful at a time, both ways.
  int previous = rules_first;
  for (float above = 0; previous > 0; --previous) {
    above += shown_as(previous - 1).h;
    if (above > room) break;
  }
  Font(btn_style, sh / 20.0f, sw / 16.0f);
  gui.SetEnabled(rules_first > 0);
  if (gui.Button(Place({{0.91f, 0.13f, 0.07f, 0.12f}, {0.78f, 0.885f, 0.1f, 0.06f}}), "↑", btn_style))
    rules_first = std::min(previous, rules_first - 1);
  gui.SetEnabled(next < count);
  if (gui.Button(Place({{0.91f, 0.71f, 0.07f, 0.12f}, {0.89f, 0.885f, 0.1f, 0.06f}}), "↓", btn_style))
    rules_first = next;
  gui.SetEnabled(true);

  Font(btn_style, sh / 24.0f, sw / 22.0f);
  if (gui.Button(Place({{0.38f, 0.86f, 0.24f, 0.09f}, {0.3f, 0.885f, 0.4f, 0.06f}}), Tr("Open in Browser"), btn_style)) {
    const std::string url = platform.system.RulesUrl();
    if (!platform.system.OpenUrl(url)) platform.system.Notify(Fill(Tr("The rules page could not be opened: {1}"), url));
  }
}
