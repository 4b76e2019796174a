#include "engine/choice_question.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/option_labels.h"
#include "engine/substitution_rows.h"
#include "engine/text.h"

namespace quiztidy {
namespace {

constexpr std::size_t npos = std::u16string_view::npos;

// "|" marks the end of the stem; without one, the first sentence end does.
constexpr std::u16string_view kStemEndMark = u"|";
constexpr std::u16string_view kPeriod = u".";
constexpr std::u16string_view kSentenceEnds[] = {u"。", kPeriod};

// What stage 1 makes of each line-break unit: the result of LF -> CRLF
// followed by CR -> CRLF, which meets the CR that the first inserted.
constexpr std::u16string_view kNormalisedCr = CRLF;
constexpr std::u16string_view kNormalisedLf = u"\r\n\n";

// The abbreviations whose period ends no sentence, each given by the letters
// before its period. No two end in the same letters, so at most one ends at
// any period, and shielding one never makes or breaks another.
constexpr std::u16string_view abbreviationTable[] = {
    u"Ms",
    u"Mrs",
    u"Miss",
    u"Mr",
    u"No",
    u"Dr",
};

// Shields are tried in this order: the noncharacters U+FDD0 to U+FDEF, which
// no text should hold, and then every other unit from U+FFFF down.
constexpr char16_t kFirstShield = u'\uFDD0';
constexpr char16_t kLastNoncharacterShield = u'\uFDEF';

// Every unit that a stage from 2 on writes or looks for by itself: the period
// and the letters of the abbreviations, the stem-end marks, the option labels,
// the line breaks and the placeholder of their collapse, the answer mark and
// the filler option, the blanks and circled numbers, the hyphen and the space
// of the stem's flattening. A shield among them would be taken for one of them.
constexpr std::u16string_view kUnitsOfTheStages =
    u".MsrioNDr。|ABCD、\r\n□正确答案无①②③④_- 回车";

// How many units of `text` the stem takes (see splitStem).
std::size_t stemLength(std::u16string_view text) {
  std::size_t mark = text.find(kStemEndMark);
  if (mark == npos) mark = std::min(text.find(kSentenceEnds[0]), text.find(kSentenceEnds[1]));
  if (mark == npos) return 0;
  // The rest of the mark's line stays with the stem: option labelling drops
  // whatever stands before the options' first line break, so a stem cut
  // mid-line ("1. Which…", "3.5 m is…", "Fig. 2 shows…") would lose the rest
  // of its line.
  return std::min(text.find_first_of(CRLF, mark + 1), text.size());
}

// Whether an abbreviation of the table ends right before position `period`.
bool endsAbbreviation(std::u16string_view text, std::size_t period) {
  const std::u16string_view before = text.substr(0, period);
  return std::ranges::any_of(abbreviationTable, [&](std::u16string_view letters) {
    return before.ends_with(letters);
  });
}

}  // namespace

std::u16string normaliseLineBreaks(std::u16string_view inputText) {
  // Both replacements in one pass: each unit is looked at once and each line
  // break written as the two passes together leave it.
  const auto crs = static_cast<std::size_t>(std::ranges::count(inputText, CR[0]));
  const auto lfs = static_cast<std::size_t>(std::ranges::count(inputText, LF[0]));
  std::u16string text;
  text.reserve(inputText.size() + crs * (kNormalisedCr.size() - 1) +
               lfs * (kNormalisedLf.size() - 1));
  std::size_t done = 0;
  for (std::size_t at = 0; at < inputText.size(); ++at) {
    const char16_t unit = inputText[at];
    if (unit != CR[0] && unit != LF[0]) continue;
    text.append(inputText.substr(done, at - done));
    text.append(unit == LF[0] ? kNormalisedLf : kNormalisedCr);
    done = at + 1;
  }
  text.append(inputText.substr(done));
  return text;
}

std::optional<char16_t> chooseShieldUnit(std::u16string_view text,
                                         const ConversionSettings& settings) {
  std::vector<bool> taken(0x10000);
  const auto take = [&](std::u16string_view units) {
    for (const char16_t unit : units) taken[unit] = true;
  };
  take(kUnitsOfTheStages);
  take(text);
  for (const SubstitutionRow& row : settings.rows) {
    take(row.findText);
    take(row.replaceText);
  }
  take(settings.separatorText);
  for (char16_t unit = kFirstShield; unit <= kLastNoncharacterShield; ++unit) {
    if (!taken[unit]) return unit;
  }
  for (std::size_t unit = taken.size(); unit-- > 0;) {
    if (!taken[unit]) return static_cast<char16_t>(unit);
  }
  return std::nullopt;
}

std::u16string shieldAbbreviations(std::u16string text, std::optional<char16_t> shield) {
  if (!shield) return text;
  for (std::size_t at = text.find(kPeriod); at != npos; at = text.find(kPeriod, at + 1)) {
    if (endsAbbreviation(text, at)) text[at] = *shield;
  }
  return text;
}

std::u16string stripOptionLabels(std::u16string text) {
  // Only a label that opens a line is one: elsewhere "A、" is part of what a
  // line says, such as the answer "正确答案：A、C" or "DNA、RNA".
  for (const std::u16string_view label : kOptionLabels) replaceAllAtLineStarts(text, label, u"");
  return text;
}

bool hasStemEnd(std::u16string_view text, std::u16string_view separatorText) {
  // The separator ends the stem as well: stage 5 turns it into "|".
  return findFirst(text, kStemEndMark) > 0 ||
         std::ranges::any_of(kSentenceEnds,
                             [&](std::u16string_view mark) { return findFirst(text, mark) > 0; }) ||
         (!separatorText.empty() && findFirst(text, separatorText) > 0);
}

std::u16string applySeparator(std::u16string text, std::u16string_view separatorText) {
  if (findFirst(text, kStemEndMark) == 0) replaceAll(text, separatorText, kStemEndMark);
  return text;
}

StemSplit splitStem(std::u16string text) {
  const std::size_t end = stemLength(text);
  StemSplit split;
  split.stemText = text.substr(0, end);
  text.erase(0, end);
  split.optionsText = std::move(text);
  return split;
}

std::u16string restoreAbbreviations(std::u16string text, std::optional<char16_t> shield) {
  if (shield) replaceAll(text, std::u16string_view(&*shield, 1), kPeriod);
  return text;
}

std::u16string assembleQuestion(std::u16string_view stemText, std::u16string_view optionsText,
                                std::u16string_view separatorText) {
  std::u16string text;
  text.reserve(stemText.size() + CRLF.size() + optionsText.size());
  text.append(stemText).append(CRLF).append(optionsText);
  std::u16string twoBreaks(CRLF);
  twoBreaks.append(CRLF);
  replaceAll(text, twoBreaks, CRLF);
  replaceAll(text, kStemEndMark, separatorText);
  return text;
}

ConversionResult convertChoiceQuestion(std::u16string_view inputText,
                                       const ConversionSettings& settings) {
  ConversionResult result;
  result.sourceText = normaliseLineBreaks(inputText);
  const std::optional<char16_t> shield = chooseShieldUnit(result.sourceText, settings);
  std::u16string text = shieldAbbreviations(result.sourceText, shield);
  text = stripOptionLabels(std::move(text));
  if (!hasStemEnd(text, settings.separatorText)) {
    result.outcome = ConversionOutcome::NoStemEnd;
    return result;
  }
  text = applySeparator(std::move(text), settings.separatorText);
  auto [stemText, optionsText] = splitStem(std::move(text));
  applySubstitutionRows(stemText, optionsText, settings);
  optionsText = labelOptions(optionsText, settings.labelOptions);
  stemText = restoreAbbreviations(std::move(stemText), shield);
  optionsText = restoreAbbreviations(std::move(optionsText), shield);
  std::u16string assembled = assembleQuestion(stemText, optionsText, settings.separatorText);
  result.outputText = repairAssembledText(std::move(assembled));
  result.outcome = ConversionOutcome::Converted;
  return result;
}

}  // namespace quiztidy
