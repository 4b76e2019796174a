// The choice-question conversion: turns recognised quiz text into a tidy
// question (stem, options "A、" to "D、", answer line) in eleven fixed stages.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quiztidy {

// One find/replace row of the window, as its two boxes hold it. In a find text
// the word "回车" stands for a line break; a replace text is taken as typed.
struct SubstitutionRow {
  std::u16string findText;
  std::u16string replaceText;

  friend bool operator==(const SubstitutionRow&, const SubstitutionRow&) = default;
};

// The window values one conversion reads. The defaults here are the window's
// defaults: the window fills its boxes from a default-constructed record.
struct ConversionSettings {
  std::array<SubstitutionRow, 8> rows = {{
      {u"A回车", u""},
      {u"B回车", u""},
      {u"C回车", u""},
      {u"D回车", u""},
      {u"未作答", u""},
      {u"-回车", u""},
      {u"①", u"_____"},
      {u"答题结果回车", u""},
  }};
  std::u16string separatorText = u".";
  bool flattenStem = true;
  // When false, option lines are still rebuilt one per line but get no label
  // and the answer line is not repaired.
  bool labelOptions = true;

  friend bool operator==(const ConversionSettings&, const ConversionSettings&) = default;
};

enum class ConversionOutcome {
  Converted,  // every stage ran; outputText holds the question
  NoStemEnd,  // no "。", ".", "|" or separator left after the labels were stripped
};

struct ConversionResult {
  std::u16string sourceText;  // the input with its line breaks normalised
  ConversionOutcome outcome = ConversionOutcome::NoStemEnd;
  std::u16string outputText;  // empty unless outcome is Converted
};

// Pure: reads only its arguments and keeps nothing between calls.
[[nodiscard]] ConversionResult convertChoiceQuestion(std::u16string_view inputText,
                                                     const ConversionSettings& settings);

// --- The driver's own stages, in the order convertChoiceQuestion runs them ---
// Stage 7 is in substitution_rows.h, stages 8 and 11 in option_labels.h. A
// stage that rewrites the working text takes it by value, so the driver hands
// it on without a copy.

// Stage 1. Every LF becomes CRLF, then every CR (those just inserted included)
// becomes CRLF: a CRLF of the input gives the five units CR LF CR LF LF, a lone
// LF gives CR LF LF, a lone CR gives CRLF. Later stages collapse the runs.
[[nodiscard]] std::u16string normaliseLineBreaks(std::u16string_view inputText);

// The unit that stands in for the period of an abbreviation from stage 2 to
// stage 9: the first noncharacter from U+FDD0 on, or failing those another unit
// that no stage writes or looks for, that neither `text` nor any box nor the
// separator holds. None when they hold every such unit.
[[nodiscard]] std::optional<char16_t> chooseShieldUnit(std::u16string_view text,
                                                       const ConversionSettings& settings);

// Stage 2. The period of each abbreviation "Ms.", "Mrs.", "Miss.", "Mr.", "No."
// and "Dr." (case counts, also inside a longer word) becomes `shield`, so that
// it neither ends the stem nor meets the separator. Without a shield the text
// stays as it is, and those periods count as any other.
[[nodiscard]] std::u16string shieldAbbreviations(std::u16string text,
                                                 std::optional<char16_t> shield);

// Stage 3. Deletes every "A、", then "B、", "C、" and "D、", where it opens a line:
// at the start of the text or right after a CR or LF.
[[nodiscard]] std::u16string stripOptionLabels(std::u16string text);

// Stage 4. Whether the text holds "。", "." or "|", or `separatorText` when
// that is not empty.
[[nodiscard]] bool hasStemEnd(std::u16string_view text, std::u16string_view separatorText);

// Stage 5. A text without "|" has every occurrence of `separatorText` turned
// into "|". A text that holds "|" already, and any text when `separatorText`
// is empty, comes back unchanged.
[[nodiscard]] std::u16string applySeparator(std::u16string text,
                                            std::u16string_view separatorText);

struct StemSplit {
  std::u16string stemText;
  std::u16string optionsText;
};

// Stage 6. The stem runs through the first "|" and on to the end of that line;
// the options are everything after it, from the line break on, later "|"
// included. A text without "|" ends its stem in the same way at its first "。"
// or ".", whichever comes first, that mark kept as it is; a text without any of
// the three gives an empty stem and the whole text as options.
[[nodiscard]] StemSplit splitStem(std::u16string text);

// Stage 9, run on the stem and on the options alike: every `shield` becomes
// ".", also one that a substitution row has parted from its letters.
[[nodiscard]] std::u16string restoreAbbreviations(std::u16string text,
                                                  std::optional<char16_t> shield);

// Stage 10. The stem, a CRLF and the options, joined; then one pass turns every
// two CRLF in a row into one (three give two, four give two); then every "|"
// becomes `separatorText`, or is deleted when that is empty.
[[nodiscard]] std::u16string assembleQuestion(std::u16string_view stemText,
                                              std::u16string_view optionsText,
                                              std::u16string_view separatorText);

}  // namespace quiztidy
