// The driver's own stages of the choice-question conversion, in the order in
// which convertChoiceQuestion runs them. Stage 7 is in substitution_rows.h,
// stages 8 and 11 in option_labels.h.
//
// The driver runs most stages on its one working text with the InPlace forms:
// each gives exactly what its stage function gives, without a fresh buffer for
// every stage (at clipboard sizes of megabytes, the pages of new buffers cost
// more than the passes themselves).
#pragma once

#include <string>
#include <string_view>

namespace quiztidy {

// Stage 1. Every LF becomes CRLF, then every CR (those just inserted included)
// becomes CRLF: a CRLF of the input gives the five units CR LF CR LF LF, a lone
// LF gives CR LF LF, a lone CR gives CRLF. Later stages collapse the runs.
[[nodiscard]] std::u16string normaliseLineBreaks(std::u16string_view inputText);

// Stage 2. The period of each abbreviation "Ms.", "Mrs.", "Miss.", "Mr.", "No."
// and "Dr." (case counts, also inside a longer word) becomes the noncharacter
// U+FDD0, so that it neither ends the stem nor meets the separator. U+FDD0 and
// U+FDD1 already in the text are escaped first, as U+FDD1 followed by U+FDD3
// and by U+FDD2, so that restoreAbbreviations gives them back untouched.
[[nodiscard]] std::u16string shieldAbbreviations(std::u16string_view text);

// The text that shieldAbbreviationsInOnePass makes, and what the pass saw in
// it, so that the next stages need not read the whole text again to learn it.
struct ShieldedText {
  std::u16string text;
  bool holdsOptionLabel = false;  // "A、" to "D、"
  bool holdsStemEndMark = false;  // "|"
};

// shieldAbbreviations in one pass that copies the text: the escapes and the
// shields are written as the copy meets them. No two abbreviations end in the
// same letters before the period, so at most one can end at any period.
[[nodiscard]] ShieldedText shieldAbbreviationsInOnePass(std::u16string_view text);

// Stage 3. Deletes every "A、", then "B、", "C、" and "D、", wherever they stand.
[[nodiscard]] std::u16string stripOptionLabels(std::u16string_view text);

// stripOptionLabels on `text` itself; a text without any label is only read.
void stripOptionLabelsInPlace(std::u16string& text);

// Stage 4. Whether the text holds "。", "." or "|".
[[nodiscard]] bool hasStemEnd(std::u16string_view text);

// Stage 5. A text without "|" has every occurrence of `separatorText` turned
// into "|". A text that holds "|" already, and any text when `separatorText`
// is empty, comes back unchanged.
[[nodiscard]] std::u16string applySeparator(std::u16string_view text,
                                            std::u16string_view separatorText);

// applySeparator on `text` itself. `separatorText` must not view `text`.
void applySeparatorInPlace(std::u16string& text, std::u16string_view separatorText);

// The same, told whether the text holds "|".
void applySeparatorInPlace(std::u16string& text, std::u16string_view separatorText,
                           bool holdsStemEndMark);

struct StemSplit {
  std::u16string stemText;
  std::u16string optionsText;
};

// Stage 6. The stem runs through the first "|" and on to the end of that line;
// the options are everything after it, from the line break on, later "|"
// included. A text without "|" ends its stem in the same way at its first "。"
// or ".", whichever comes first, that mark kept as it is; a text without any of
// the three gives an empty stem and the whole text as options.
[[nodiscard]] StemSplit splitStem(std::u16string_view text);

// The stem that splitStem gives; the options are the rest of `text`, from the
// stem's length on, where they stand.
[[nodiscard]] std::u16string stemOf(std::u16string_view text);

// Stage 9, run on the stem and on the options alike. Every U+FDD0 becomes ".",
// also one that a substitution row has parted from its letters; then the
// escapes of shieldAbbreviations are undone.
[[nodiscard]] std::u16string restoreAbbreviations(std::u16string_view text);

// restoreAbbreviations on `text` itself.
void restoreAbbreviationsInPlace(std::u16string& text);

// Stage 10. The stem, a CRLF and the options, joined; then one pass turns every
// two CRLF in a row into one (three give two, four give two); then every "|"
// becomes `separatorText`, or is deleted when that is empty.
[[nodiscard]] std::u16string assembleQuestion(std::u16string_view stemText,
                                              std::u16string_view optionsText,
                                              std::u16string_view separatorText);

// assembleQuestion with the options' own buffer: `optionsText` becomes the
// assembled text. Neither `stemText` nor `separatorText` may view it.
void assembleQuestionInPlace(std::u16string_view stemText, std::u16string& optionsText,
                             std::u16string_view separatorText);

}  // namespace quiztidy
