#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/conversion.h"
#include "engine/conversion_stages.h"
#include "engine/lines.h"
#include "engine/option_labels.h"
#include "engine/option_markers.h"
#include "engine/question_checks.h"
#include "engine/question_reading.h"
#include "engine/question_writer.h"
#include "engine/substitution_rows.h"
#include "engine/text.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

// What normaliseLineBreaks makes of each line-break unit: the result of
// LF -> CRLF followed by CR -> CRLF, which meets the CR that the first inserted.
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

// The noncharacters U+FDD0 to U+FDEF, which no text should hold and no stage
// writes or looks for, are the shields, tried in this order.
constexpr char16_t kFirstShield = u'\uFDD0';
constexpr std::size_t kShieldCount = 32;

// How many units of `text` the stem takes (see splitStem).
std::size_t stemLength(std::u16string_view text) {
  std::size_t mark = text.find(kStemEndMark);
  if (mark == kNpos) mark = std::min(text.find(kStemEnds[0]), text.find(kStemEnds[1]));
  if (mark == kNpos) return 0;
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

// One blank line between two questions of one text.
constexpr std::u16string_view kBetweenQuestions = u"\r\n\r\n";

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
  std::uint32_t taken = 0;
  const auto take = [&](std::u16string_view units) {
    for (const char16_t unit : units) {
      if (unit >= kFirstShield && unit < kFirstShield + kShieldCount) {
        taken |= std::uint32_t{1} << (unit - kFirstShield);
      }
    }
  };
  take(text);
  for (const SubstitutionRow& row : settings.rows) {
    take(row.findText);
    take(row.replaceText);
  }
  take(settings.separatorText);
  if (taken == ~std::uint32_t{0}) return std::nullopt;
  return static_cast<char16_t>(kFirstShield + std::countr_one(taken));
}

std::u16string shieldAbbreviations(std::u16string text, std::optional<char16_t> shield) {
  if (!shield) return text;
  for (std::size_t at = text.find(kPeriod); at != kNpos; at = text.find(kPeriod, at + 1)) {
    if (endsAbbreviation(text, at)) text[at] = *shield;
  }
  return text;
}

std::u16string stripOptionLabels(std::u16string text) {
  // Only a label that opens a line is one: elsewhere "A、" is part of what a
  // line says, such as the answer "正确答案：A、C" or "DNA、RNA".
  for (const std::u16string_view label : std::span(kOptionLabels).first(kFourLabels)) {
    replaceAllAtLineStarts(text, label, u"");
  }
  return text;
}

bool hasStemEnd(std::u16string_view text, std::u16string_view separatorText) {
  // The separator ends the stem as well: applySeparator turns it into "|".
  return findFirst(text, kStemEndMark) > 0 ||
         std::ranges::any_of(kStemEnds,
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
  result.outcome = ConversionOutcome::Converted;
  const std::optional<char16_t> shield = chooseShieldUnit(result.sourceText, settings);

  const FindTexts finds = expandFindTexts(settings);
  std::u16string output;
  readQuestions(inputText, [&](Question question) {
    applyRowsToQuestion(question, shield, finds, settings);
    if (!result.findings.empty()) output.append(kBetweenQuestions);
    const WrittenQuestion written = writeQuestion(question, settings);
    // Each finding's places count in the whole result, after the questions before.
    result.findings.push_back(checkReadQuestion(question, written, output.size()));
    output.append(written.text);
  });
  if (!result.findings.empty()) {
    result.outputText = restoreAbbreviations(std::move(output), shield);
    return result;
  }

  std::u16string text = shieldAbbreviations(result.sourceText, shield);
  text = stripOptionLabels(std::move(text));
  if (!hasStemEnd(text, settings.separatorText)) {
    result.outcome = ConversionOutcome::NoStemEnd;
    return result;
  }
  text = applySeparator(std::move(text), settings.separatorText);
  auto [stemText, optionsText] = splitStem(std::move(text));
  std::vector<Piece> sides;
  sides.push_back({PieceRole::Stem, std::move(stemText)});
  sides.push_back({PieceRole::Option, std::move(optionsText)});
  applySubstitutionRows(sides, false, settings, finds);
  stemText = std::move(sides[0].text);
  optionsText = std::move(sides[1].text);
  if (settings.flattenStem) stemText = flattenLines(stemText);
  optionsText = labelOptions(optionsText, settings.labelOptions);
  std::u16string assembled = assembleQuestion(stemText, optionsText, settings.separatorText);
  assembled = repairAssembledText(std::move(assembled));
  result.outputText = restoreAbbreviations(std::move(assembled), shield);
  result.findings.push_back(checkTextQuestion(stemText, result.outputText));
  return result;
}

}  // namespace quiztidy
