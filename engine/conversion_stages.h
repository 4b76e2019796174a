// The stages of a choice-question conversion, in the order
// convertChoiceQuestion runs them. Engine-internal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/conversion.h"
#include "engine/question_shape.h"
#include "engine/substitution_rows.h"

namespace quiztidy {

// The reading is in question_reading.h, the rows in substitution_rows.h, the
// labelling and the answer rules in option_labels.h. A stage that rewrites a
// text takes it by value, so the driver hands it on without a copy.

// Every LF becomes CRLF, then every CR (those just inserted included)
// becomes CRLF: a CRLF of the input gives the five units CR LF CR LF LF, a lone
// LF gives CR LF LF, a lone CR gives CRLF. Later stages collapse the runs.
[[nodiscard]] std::u16string normaliseLineBreaks(std::u16string_view inputText);

// The unit that stands in for the period of an abbreviation while the rows and
// the stem's end are looked for: the first noncharacter from U+FDD0 to U+FDEF
// that neither `text` nor any box nor the separator holds. None when they hold
// all 32.
[[nodiscard]] std::optional<char16_t> chooseShieldUnit(std::u16string_view text,
                                                       const ConversionSettings& settings);

// The period of each abbreviation "Ms.", "Mrs.", "Miss.", "Mr.", "No."
// and "Dr." (case counts, also inside a longer word) becomes `shield`, so that
// it neither ends the stem nor meets the separator. Without a shield the text
// stays as it is, and those periods count as any other.
[[nodiscard]] std::u16string shieldAbbreviations(std::u16string text,
                                                 std::optional<char16_t> shield);

// Run on every text that was shielded: every `shield` becomes ".", also one
// that a substitution row has parted from its letters.
[[nodiscard]] std::u16string restoreAbbreviations(std::u16string text,
                                                  std::optional<char16_t> shield);

// --- A question read from its layout: question_writer.h ---

// --- A text without option markers ---

// Deletes every "A、", then "B、", "C、" and "D、", where it opens a line:
// at the start of the text or right after a CR or LF.
[[nodiscard]] std::u16string stripOptionLabels(std::u16string text);

// Whether the text holds "。", "." or "|", or `separatorText` when
// that is not empty.
[[nodiscard]] bool hasStemEnd(std::u16string_view text, std::u16string_view separatorText);

// A text without "|" has every occurrence of `separatorText` turned
// into "|". A text that holds "|" already, and any text when `separatorText`
// is empty, comes back unchanged.
[[nodiscard]] std::u16string applySeparator(std::u16string text,
                                            std::u16string_view separatorText);

struct StemSplit {
  std::u16string stemText;
  std::u16string optionsText;
};

// The stem runs through the first "|" and on to the end of that line;
// the options are everything after it, from the line break on, later "|"
// included. A text without "|" ends its stem in the same way at its first "。"
// or ".", whichever comes first, that mark kept as it is; a text without any of
// the three gives an empty stem and the whole text as options.
[[nodiscard]] StemSplit splitStem(std::u16string text);

// The stem, a CRLF and the options, joined; then one pass turns every
// two CRLF in a row into one (three give two, four give two); then every "|"
// becomes `separatorText`, or is deleted when that is empty.
[[nodiscard]] std::u16string assembleQuestion(std::u16string_view stemText,
                                              std::u16string_view optionsText,
                                              std::u16string_view separatorText);

}  // namespace quiztidy
