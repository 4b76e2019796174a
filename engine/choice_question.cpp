#include "engine/choice_question.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/choice_question_stages.h"
#include "engine/option_labels.h"
#include "engine/pattern_search.h"
#include "engine/substitution_rows.h"
#include "engine/text.h"

namespace quiztidy {
namespace {

// "|" marks the end of the stem; without one, the first sentence end does.
constexpr std::u16string_view kStemEndMark = u"|";
constexpr std::u16string_view kPeriod = u".";
constexpr std::u16string_view kSentenceEnds[] = {u"。", kPeriod};
// The three marks, each a single unit, for a scan that looks for all at once.
constexpr std::u16string_view kStemEndUnits = u"|。.";
static_assert(kStemEndUnits[0] == kStemEndMark[0] && kStemEndUnits[1] == kSentenceEnds[0][0] &&
              kStemEndUnits[2] == kSentenceEnds[1][0]);
constexpr std::u16string_view kLineBreakUnits = u"\r\n";

// What normaliseLineBreaks makes of each line-break unit: the result of
// LF -> CRLF followed by CR -> CRLF, which meets the CR it inserted.
constexpr std::u16string_view kNormalisedCr = CRLF;
constexpr std::u16string_view kNormalisedLf = u"\r\n\n";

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

// The shield and the escape unit.
constexpr std::u16string_view kShieldUnits = u"\uFDD0\uFDD1";
static_assert(kShieldUnits[0] == kShield[0] && kShieldUnits[1] == kEscape[0]);
// What the one-pass shielding looks for: those and the period, and the units
// it tells the next stages of, the bar and the labels' comma.
constexpr std::u16string_view kShieldScanUnits = u".\uFDD0\uFDD1|、";
static_assert(kShieldScanUnits[0] == kPeriod[0] && kShieldScanUnits.substr(1, 2) == kShieldUnits &&
              kShieldScanUnits[3] == kStemEndMark[0] && kShieldScanUnits[4] == kOptionLabels[0][1]);

// Both escapes in one pass, which inserts no unit it would meet again: the
// same as escaping the escape unit first and the shield unit second.
constexpr UnitReplacement kShieldEscapes[] = {
    {kEscape[0], kEscapedEscape},
    {kShield[0], kEscapedShield},
};

// Afterwards every U+FDD1 starts an escape and no U+FDD0 is left.
void escapeShieldUnits(std::u16string& text) { replaceUnitsInPlace(text, kShieldEscapes); }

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

// How many units of `text` the stem takes (see splitStem).
std::size_t stemLength(std::u16string_view text) {
  // Positions count from 1, so the stem, its mark included, is the first
  // `end` units.
  std::size_t end = findFirst(text, kStemEndMark);
  if (end == 0) {
    for (const std::u16string_view mark : kSentenceEnds) {
      end = earlierPosition(end, findFirst(text, mark));
    }
  }
  if (end == 0) return 0;
  // The rest of the mark's line stays with the stem: option labelling drops
  // whatever stands before the options' first line break, so a stem cut
  // mid-line ("1. Which…", "3.5 m is…", "Fig. 2 shows…") would lose the rest
  // of its line.
  const std::size_t lineEnd = text.find_first_of(kLineBreakUnits, end);
  return lineEnd == std::u16string_view::npos ? text.size() : lineEnd;
}

// Whether an abbreviation of the table ends right before position `period`.
bool endsAbbreviation(std::u16string_view text, std::size_t period) {
  const std::u16string_view before = text.substr(0, period);
  for (const std::u16string_view letters : abbreviationTable) {
    if (before.ends_with(letters)) return true;
  }
  return false;
}

// Stage 10 after the join: one pass turns every two CRLF in a row into one,
// then every "|" becomes the separator.
void collapseDoubleBreaksAndBars(std::u16string& text, std::u16string_view separatorText) {
  std::u16string twoBreaks(CRLF);
  twoBreaks.append(CRLF);
  replaceAllInPlace(text, twoBreaks, CRLF);
  replaceAllInPlace(text, kStemEndMark, separatorText);
}

}  // namespace

std::u16string normaliseLineBreaks(std::u16string_view inputText) {
  using Traits = std::char_traits<char16_t>;
  const UnitCounts breaks = countUnits(inputText, CR[0], LF[0]);
  if (breaks.first + breaks.second == 0) return std::u16string(inputText);
  const std::size_t n = inputText.size();
  std::u16string out;
  out.reserve(n + breaks.first * (kNormalisedCr.size() - 1) +
              breaks.second * (kNormalisedLf.size() - 1));
  // One forward pass, sixteen units at a time. The result is made a stretch
  // at a time in a small buffer and appended, so that its fresh pages are
  // written once; the buffer has room for one block of line breaks and the
  // whole block that copies the stretch before a line break.
  constexpr std::size_t kStretch = 4096;
  char16_t stretch[kStretch + 4 * scan::kBlock];
  char16_t* write = stretch;
  const char16_t* const in = inputText.data();
  std::size_t read = 0;
  const auto copyTo = [&](std::size_t end) {
    if (read + scan::kBlock <= n) {
      scan::copyBlock(write, in + read);
    } else {
      Traits::copy(write, in + read, end - read);
    }
    write += end - read;
    read = end;
  };
  // The line break at `at`; a CR LF pair, the clipboard's usual line break, in
  // one step.
  const auto putBreak = [&](std::size_t at) {
    read = at + 1;
    if (in[at] == CR[0]) {
      write = std::copy(kNormalisedCr.begin(), kNormalisedCr.end(), write);
      if (read == n || in[read] != LF[0]) return;
      ++read;
    }
    write = std::copy(kNormalisedLf.begin(), kNormalisedLf.end(), write);
  };
  const auto flush = [&] {
    out.append(stretch, static_cast<std::size_t>(write - stretch));
    write = stretch;
  };
  std::size_t block = 0;
  for (; block + scan::kBlock <= n; block += scan::kBlock) {
    std::uint32_t bits = scan::anyUnitMask(in + block, kLineBreakUnits);
    while (bits != 0) {
      const std::size_t at = block + static_cast<std::size_t>(std::countr_zero(bits));
      bits &= bits - 1;
      if (at < read) continue;  // the LF of a pair, written with its CR
      copyTo(at);
      putBreak(at);
    }
    if (read < block + scan::kBlock) copyTo(block + scan::kBlock);
    if (write - stretch >= static_cast<std::ptrdiff_t>(kStretch)) flush();
  }
  // Fewer than sixteen units are left, which the buffer holds after a flush.
  flush();
  while (read < n) {
    if (in[read] == CR[0] || in[read] == LF[0]) {
      putBreak(read);
    } else {
      *write++ = in[read++];
    }
  }
  flush();
  return out;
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

ShieldedText shieldAbbreviationsInOnePass(std::u16string_view text) {
  constexpr std::size_t npos = std::u16string_view::npos;
  // A unit to escape makes the text longer and costs one more copy; the input
  // hardly ever holds one.
  ShieldedText shielded;
  std::u16string& out = shielded.text;
  out.reserve(text.size());
  std::size_t done = 0;
  for (std::size_t at = findAnyUnit(text, kShieldScanUnits, 0); at != npos;
       at = findAnyUnit(text, kShieldScanUnits, done)) {
    out.append(text.substr(done, at - done));
    done = at + 1;
    const char16_t unit = text[at];
    if (unit == kEscape[0]) {
      out.append(kEscapedEscape);
    } else if (unit == kShield[0]) {
      out.append(kEscapedShield);
    } else if (unit == kPeriod[0]) {
      // The letters before the period are copied as they are, so the text
      // read shows the same letters that the copy does.
      out.push_back(endsAbbreviation(text, at) ? kShield[0] : kPeriod[0]);
    } else if (unit == kStemEndMark[0]) {
      out.push_back(unit);
      shielded.holdsStemEndMark = true;
    } else {  // the labels' comma, a label with the unit before it
      out.push_back(unit);
      shielded.holdsOptionLabel =
          shielded.holdsOptionLabel || (at > 0 && holdsOptionLabel(text.substr(at - 1, 2)));
    }
  }
  out.append(text.substr(done));
  return shielded;
}

std::u16string stripOptionLabels(std::u16string_view text) {
  std::u16string stripped(text);
  for (const std::u16string_view label : kOptionLabels) {
    replaceAllInPlace(stripped, label, u"");
  }
  return stripped;
}

void stripOptionLabelsInPlace(std::u16string& text) {
  // One scan for any label at all; the passes only run when there is one.
  if (!holdsOptionLabel(text)) return;
  for (const std::u16string_view label : kOptionLabels) {
    replaceAllInPlace(text, label, u"");
  }
}

bool hasStemEnd(std::u16string_view text) {
  // Every mark is one unit: one scan stops at the first of any of them.
  return findAnyUnit(text, kStemEndUnits, 0) != std::u16string_view::npos;
}

std::u16string applySeparator(std::u16string_view text,
                              std::u16string_view separatorText) {
  if (findFirst(text, kStemEndMark) > 0 || findFirst(text, separatorText) == 0) {
    return std::u16string(text);
  }
  return replaceAll(text, separatorText, kStemEndMark);
}

void applySeparatorInPlace(std::u16string& text, std::u16string_view separatorText) {
  applySeparatorInPlace(text, separatorText, findFirst(text, kStemEndMark) > 0);
}

void applySeparatorInPlace(std::u16string& text, std::u16string_view separatorText,
                           bool holdsStemEndMark) {
  if (!holdsStemEndMark) replaceAllInPlace(text, separatorText, kStemEndMark);
}

StemSplit splitStem(std::u16string_view text) {
  const std::size_t end = stemLength(text);
  return {std::u16string(text.substr(0, end)), std::u16string(text.substr(end))};
}

std::u16string stemOf(std::u16string_view text) {
  return std::u16string(text.substr(0, stemLength(text)));
}

std::u16string restoreAbbreviations(std::u16string_view text) {
  std::u16string restored(text);
  replaceAllInPlace(restored, kShield, kPeriod);
  unescapeShieldUnits(restored);
  return restored;
}

void restoreAbbreviationsInPlace(std::u16string& text) {
  // A text without either unit, the options of most questions, is read once.
  if (findAnyUnit(text, kShieldUnits, 0) == std::u16string_view::npos) return;
  replaceAllInPlace(text, kShield, kPeriod);
  if (findUnit(text, kEscape[0], 0) != std::u16string_view::npos) unescapeShieldUnits(text);
}

std::u16string assembleQuestion(std::u16string_view stemText,
                                std::u16string_view optionsText,
                                std::u16string_view separatorText) {
  std::u16string joined;
  joined.reserve(stemText.size() + CRLF.size() + optionsText.size());
  joined.append(stemText).append(CRLF).append(optionsText);
  collapseDoubleBreaksAndBars(joined, separatorText);
  return joined;
}

void assembleQuestionInPlace(std::u16string_view stemText, std::u16string& optionsText,
                             std::u16string_view separatorText) {
  // The options move up once, within their own buffer when it has the room.
  std::u16string head;
  head.reserve(stemText.size() + CRLF.size());
  head.append(stemText).append(CRLF);
  optionsText.insert(0, head);
  collapseDoubleBreaksAndBars(optionsText, separatorText);
}

ConversionResult convertChoiceQuestion(std::u16string_view inputText,
                                       const ConversionSettings& settings) {
  ConversionResult result;
  result.sourceText = normaliseLineBreaks(inputText);
  // One working text from here on: each stage rewrites it where it stands.
  ShieldedText shielded = shieldAbbreviationsInOnePass(result.sourceText);
  std::u16string& text = shielded.text;
  if (shielded.holdsOptionLabel) stripOptionLabelsInPlace(text);
  if (!hasStemEnd(text)) {
    result.outcome = ConversionOutcome::NoStemEnd;
    return result;
  }
  // Up to stage 9 the texts are shielded, and the boxes' texts are escaped to
  // match; from stage 10 on the separator is used as typed. Deleting labels
  // deletes no "|".
  const ConversionSettings escaped = escapedSettings(settings);
  applySeparatorInPlace(text, escaped.separatorText, shielded.holdsStemEndMark);
  // The options stay where they are, after the stem; the rows' first stretch
  // moves them to the start of the text.
  std::u16string stemText = stemOf(text);
  applySubstitutionRowsByStretches(stemText, text, stemText.size(), escaped);
  std::u16string& optionsText = text;
  labelOptionsInPlace(optionsText, settings.labelOptions);
  restoreAbbreviationsInPlace(stemText);
  restoreAbbreviationsInPlace(optionsText);
  assembleQuestionInPlace(stemText, optionsText, settings.separatorText);
  repairAssembledTextInPlace(optionsText);
  result.outputText = std::move(optionsText);
  result.outcome = ConversionOutcome::Converted;
  return result;
}

}  // namespace quiztidy
