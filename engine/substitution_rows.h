// The eight find/replace rows of the window, run over the two sides of a
// question once its stem has been told from the rest.
#pragma once

#include <array>
#include <string>
#include <tuple>
#include <string_view>
#include <vector>

#include "engine/conversion.h"
#include "engine/question_shape.h"

namespace quiztidy {

// The rows' find texts (expandFindText of each find box), made once for every
// question of a conversion: a text of many questions runs the rows on each.
using FindTexts = std::array<std::u16string, std::tuple_size_v<decltype(ConversionSettings::rows)>>;
[[nodiscard]] FindTexts expandFindTexts(const ConversionSettings& settings);

// Runs rows 1 to 8 in order over the pieces, each probing one side and, only
// when its find text (of `finds`, made from `settings`) occurs there,
// rewriting the pieces of the sides of its plan; row 7 is followed by the
// circled-number rule. A side is searched as its pieces joined by CRLF, and
// each piece is rewritten by itself; the lines kept are on neither side. With
// `stemNumbersStatements` the stem's circled numbers number statements that
// the options choose among, so row 7 and its circled-number rule are left
// out. An empty text stays empty, whatever the rows say.
void applySubstitutionRows(std::vector<Piece>& pieces, bool stemNumbersStatements,
                           const ConversionSettings& settings, const FindTexts& finds);

// A row's find text: every "回车" of the find box becomes CRLF. Empty stays empty.
[[nodiscard]] std::u16string expandFindText(std::u16string_view findText);

}  // namespace quiztidy
