// One of the HUD's texts (two seats' totals, or their tricks against their
// calls) and what it was made from. The HUD is drawn at every GUI pass, and
// making its four texts anew each time cost more than drawing the table's
// buttons: a text is made again only when a name or a number in it changed.
#pragma once

#include <array>
#include <string>
#include <string_view>

class HudText {
 public:
  // "name1: total1" and "name2: total2", with `between` between them.
  const std::string& Totals(std::string_view between, const std::string& name1, int total1, const std::string& name2,
                            int total2);
  // "name1: tricks1 / call1" and "name2: tricks2 / call2", on two lines.
  const std::string& Tricks(const std::string& name1, int tricks1, int call1, const std::string& name2, int tricks2,
                            int call2);

 private:
  enum class Kind { None, Totals, Tricks };
  // Takes these as the text's inputs; true when they differ from the last ones.
  bool Changed(Kind kind, std::string_view between, const std::string& name1, const std::string& name2,
               const std::array<int, 4>& numbers);

  std::string text_;
  Kind kind_ = Kind::None;  // None until the text is first made
  std::string between_;
  std::string name1_, name2_;
  std::array<int, 4> numbers_{};
};
