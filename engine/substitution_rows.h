// The eight find/replace rows of the window and the stem flattening, run over
// the stem and the options once the stem has been split off.
#pragma once

#include <cstddef>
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

// applySubstitutionRows with the same results, the options rewritten a stretch
// at a time: every row that rewrites the options runs over one stretch of a
// few ten thousand units, which stays in the processor's cache, before the
// next stretch is read. Stretches end before a unit that no find text holds,
// so no occurrence spans two. Rows whose replacement is longer than their find
// text run over the whole text, one after the other.
// `optionsText` holds the options from `optionsStart` on: what stands before
// them is dropped as the first stretch moves down, so that it holds the
// rewritten options alone afterwards.
void applySubstitutionRowsByStretches(std::u16string& stemText, std::u16string& optionsText,
                                      std::size_t optionsStart,
                                      const ConversionSettings& settings);

// A row's find text: every "回车" of the find box becomes CRLF. Empty stays empty.
[[nodiscard]] std::u16string expandFindText(std::u16string_view findText);

// Every CRLF becomes a space, then every "- " and every remaining "-" is
// deleted. A CR or LF outside a CR LF pair stays, and so do other dashes.
[[nodiscard]] std::u16string flattenStemText(std::u16string_view stemText);

}  // namespace quiztidy
