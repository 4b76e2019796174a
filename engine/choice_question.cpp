#include "engine/choice_question.h"

#include <cstddef>

#include "engine/choice_question_stages.h"
#include "engine/option_labels.h"
#include "engine/substitution_rows.h"
#include "engine/text.h"

namespace quiztidy {
namespace {

// "|" marks the end of the stem; without one, the first sentence end does.
constexpr std::u16string_view kStemEndMark = u"|";
constexpr std::u16string_view kPeriod = u".";
constexpr std::u16string_view kSentenceEnds[] = {u"。", kPeriod};
constexpr std::u16string_view kLineBreakUnits = u"\r\n";

// The abbreviations whose period ends no sentence, each given by the letters
// before its period, walked in this order.
constexpr std::u16string_view abbreviationTable[] = {
    u"Ms",
    u"Mrs",
    u"Miss",
    u"Mr",
    u"No",
    u"Dr",
};

// The shielded period: a noncharacter, which no search of the stages, no label
// and no inserted text holds. The input's own U+FDD0, and the escape unit
// itself, travel as two-unit escapes that hold no U+FDD0.
constexpr std::u16string_view kShield = u"\uFDD0";
constexpr std::u16string_view kEscape = u"\uFDD1";
constexpr std::u16string_view kEscapedShield = u"\uFDD1\uFDD3";
constexpr std::u16string_view kEscapedEscape = u"\uFDD1\uFDD2";

// The escape unit first, so that the escapes of the shield unit are not
// escaped again. Afterwards every U+FDD1 starts an escape and no U+FDD0 is left.
void escapeShieldUnits(std::u16string& text) {
  replaceAllInPlace(text, kEscape, kEscapedEscape);
  replaceAllInPlace(text, kShield, kEscapedShield);
}

// The escaped shield first: taken the other way round, an escape unit that
// has just come back could pair with an input's own U+FDD3 that follows it.
void unescapeShieldUnits(std::u16string& text) {
  replaceAllInPlace(text, kEscapedShield, kShield);
  replaceAllInPlace(text, kEscapedEscape, kEscape);
}

// The boxes' texts meet the text in its shielded form, so they carry the same
// escapes: a find or replace text holding U+FDD0 means the input's U+FDD0,
// never a shield. Unchanged for any text without U+FDD0 or U+FDD1.
ConversionSettings escapedSettings(const ConversionSettings& settings) {
  ConversionSettings escaped = settings;
  for (SubstitutionRow& row : escaped.rows) {
    escapeShieldUnits(row.findText);
    escapeShieldUnits(row.replaceText);
  }
  escapeShieldUnits(escaped.separatorText);
  return escaped;
}

// The earlier of two positions counted from 1, where 0 means none.
std::size_t earlierPosition(std::size_t first, std::size_t second) {
  if (first == 0) return second;
  if (second == 0) return first;
  return first < second ? first : second;
}

}  // namespace

std::u16string normaliseLineBreaks(std::u16string_view inputText) {
  return replaceAll(replaceAll(inputText, LF, CRLF), CR, CRLF);
}

std::u16string shieldAbbreviations(std::u16string_view text) {
  std::u16string shielded(text);
  escapeShieldUnits(shielded);
  for (const std::u16string_view letters : abbreviationTable) {
    std::u16string periodForm(letters);
    periodForm.append(kPeriod);
    std::u16string shieldedForm(letters);
    shieldedForm.append(kShield);
    replaceAllInPlace(shielded, periodForm, shieldedForm);
  }
  return shielded;
}

std::u16string stripOptionLabels(std::u16string_view text) {
  std::u16string stripped(text);
  for (const std::u16string_view label : kOptionLabels) {
    replaceAllInPlace(stripped, label, u"");
  }
  return stripped;
}

bool hasStemEnd(std::u16string_view text) {
  if (findFirst(text, kStemEndMark) > 0) return true;
  for (const std::u16string_view mark : kSentenceEnds) {
    if (findFirst(text, mark) > 0) return true;
  }
  return false;
}

std::u16string applySeparator(std::u16string_view text,
                              std::u16string_view separatorText) {
  if (findFirst(text, kStemEndMark) > 0 || findFirst(text, separatorText) == 0) {
    return std::u16string(text);
  }
  return replaceAll(text, separatorText, kStemEndMark);
}

StemSplit splitStem(std::u16string_view text) {
  // Positions count from 1, so the stem, its mark included, is the first
  // `end` units.
  std::size_t end = findFirst(text, kStemEndMark);
  if (end == 0) {
    for (const std::u16string_view mark : kSentenceEnds) {
      end = earlierPosition(end, findFirst(text, mark));
    }
  }
  if (end > 0) {
    // The rest of the mark's line stays with the stem: option labelling drops
    // whatever stands before the options' first line break, so a stem cut
    // mid-line ("1. Which…", "3.5 m is…", "Fig. 2 shows…") would lose the rest
    // of its line.
    const std::size_t lineEnd = text.find_first_of(kLineBreakUnits, end);
    end = lineEnd == std::u16string_view::npos ? text.size() : lineEnd;
  }
  return {std::u16string(text.substr(0, end)), std::u16string(text.substr(end))};
}

std::u16string restoreAbbreviations(std::u16string_view text) {
  std::u16string restored(text);
  replaceAllInPlace(restored, kShield, kPeriod);
  unescapeShieldUnits(restored);
  return restored;
}

std::u16string assembleQuestion(std::u16string_view stemText,
                                std::u16string_view optionsText,
                                std::u16string_view separatorText) {
  std::u16string joined;
  joined.reserve(stemText.size() + CRLF.size() + optionsText.size());
  joined.append(stemText).append(CRLF).append(optionsText);
  std::u16string twoBreaks(CRLF);
  twoBreaks.append(CRLF);
  replaceAllInPlace(joined, twoBreaks, CRLF);
  replaceAllInPlace(joined, kStemEndMark, separatorText);
  return joined;
}

ConversionResult convertChoiceQuestion(std::u16string_view inputText,
                                       const ConversionSettings& settings) {
  ConversionResult result;
  result.sourceText = normaliseLineBreaks(inputText);
  std::u16string text = shieldAbbreviations(result.sourceText);
  text = stripOptionLabels(text);
  if (!hasStemEnd(text)) {
    result.outcome = ConversionOutcome::NoStemEnd;
    return result;
  }
  // Up to stage 9 the texts are shielded, and the boxes' texts are escaped to
  // match; from stage 10 on the separator is used as typed.
  const ConversionSettings escaped = escapedSettings(settings);
  text = applySeparator(text, escaped.separatorText);
  StemSplit split = splitStem(text);
  applySubstitutionRows(split.stemText, split.optionsText, escaped);
  split.optionsText = labelOptions(split.optionsText, settings.labelOptions);
  const std::u16string stemText = restoreAbbreviations(split.stemText);
  const std::u16string optionsText = restoreAbbreviations(split.optionsText);
  result.outputText = repairAssembledText(
      assembleQuestion(stemText, optionsText, settings.separatorText));
  result.outcome = ConversionOutcome::Converted;
  return result;
}

}  // namespace quiztidy
