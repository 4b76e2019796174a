// The eight find/replace rows of the window and the stem flattening, run over
// the stem and the options once the stem has been split off.
#pragma once

#include <string>
#include <string_view>

#include "engine/choice_question.h"

namespace quiztidy {

// Stage 7. Runs rows 1 to 8 in order, each probing one working text and, only
// when its find text occurs there, rewriting the texts of its plan; row 7 is
// followed by the circled-number rule. Then, when `settings.flattenStem`,
// flattens the stem. An empty text stays empty, whatever the rows say.
void applySubstitutionRows(std::u16string& stemText, std::u16string& optionsText,
                           const ConversionSettings& settings);

// A row's find text: every "回车" of the find box becomes CRLF. Empty stays empty.
[[nodiscard]] std::u16string expandFindText(std::u16string_view findText);

// Every CRLF becomes a space, every lone CR and LF left is deleted, then every
// "- " and every remaining "-" is deleted. Other dashes stay.
[[nodiscard]] std::u16string flattenStemText(std::u16string_view stemText);

}  // namespace quiztidy
