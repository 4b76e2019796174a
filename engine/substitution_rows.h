// The eight find/replace rows of the window, run over the two sides of a
// question once its stem has been told from the rest.
#pragma once

#include <array>
#include <string>
#include <tuple>
#include <string_view>
#include <vector>

#include "engine/conversion_settings.h"

namespace quiztidy {

// The texts the rows act on: the stem side and the options side, each as its
// pieces. A side is searched as its pieces joined by CRLF, and each piece is
// rewritten by itself. A text without option letters has one piece a side; a
// question read from its layout has its stem, and each option's text, the
// answer line and the explanation on the options side.
struct RowSides {
  std::vector<std::u16string> stem;
  std::vector<std::u16string> options;
  // The stem's circled numbers number statements that the options choose
  // among, so the row that makes blanks of them, and its circled-number rule,
  // are left out.
  bool stemNumbersStatements = false;
};

// The rows' find texts (expandFindText of each find box), made once for every
// question of a conversion: a text of many questions runs the rows on each.
using FindTexts = std::array<std::u16string, std::tuple_size_v<decltype(ConversionSettings::rows)>>;
[[nodiscard]] FindTexts expandFindTexts(const ConversionSettings& settings);

// Runs rows 1 to 8 in order, each probing one side and, only when its find
// text (of `finds`, made from `settings`) occurs there, rewriting the sides of
// its plan; row 7 is followed by the circled-number rule. An empty text stays
// empty, whatever the rows say.
[[nodiscard]] RowSides applySubstitutionRows(RowSides sides, const ConversionSettings& settings,
                                             const FindTexts& finds);

// A row's find text: every "回车" of the find box becomes CRLF. Empty stays empty.
[[nodiscard]] std::u16string expandFindText(std::u16string_view findText);

}  // namespace quiztidy
