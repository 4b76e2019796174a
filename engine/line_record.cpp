#include "engine/line_record.h"

#include <algorithm>
#include <iterator>

#include "engine/lines.h"
#include "engine/token_reader.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

// How a stem opens its question's number: "2." "2、" "（2）" "第2题".
constexpr Brackets kNumberForms[] = {
    {u"", u"."},
    {u"", u"．"},
    {u"", u"、"},
    kRoundBrackets[1],
    kRoundBrackets[0],
    {u"第", u"题"},
};

// The marks after which a year may follow the number: "22、1852年…",
// "（3）2019年…"; after "." a digit is a figure's ("2.0cm").
constexpr std::u16string_view kMarksBeforeYear = u"、)）";

// Whether a year stands at `at`: four digits and "年".
bool yearAt(std::u16string_view line, std::size_t at) {
  TokenReader r{line, at};
  return r.digits(4, 4) && r.word(u"年");
}

}  // namespace

std::size_t numberEndOf(std::u16string_view line) {
  for (const Brackets& form : kNumberForms) {
    TokenReader r{line};
    if (!(r.word(form.open) && r.digits(1, 4) && r.word(form.close))) continue;
    const bool figureAfter = !r.atEnd() && isDigit(r.text[r.at]);
    if (figureAfter && !(kMarksBeforeYear.find(form.close.back()) != kNpos && yearAt(line, r.at))) {
      continue;
    }
    return r.at;
  }
  return 0;
}

namespace {

// The number the line opens with, if any.
std::uint16_t numberOf(std::u16string_view line) {
  std::size_t at = 0;
  if (numberEndOf(line) == 0) return LineRecord::kNoNumber;
  while (at < line.size() && !isDigit(line[at])) ++at;
  std::uint16_t number = 0;
  for (; at < line.size() && isDigit(line[at]); ++at) {
    number = static_cast<std::uint16_t>(number * 10 + (line[at] - u'0'));
  }
  return number;
}

// The student's attempt opens the line, also after the app's tick or cross
// and a space ("✔ 回答正确    本题用时 00:38").
bool opensAttempt(std::u16string_view line) {
  if (attemptWordAt(line, 0) > 0) return true;
  return line.size() > 2 && isTickOrCross(line.substr(0, 1)) && isSpace(line[1]) && attemptWordAt(line, 2) > 0;
}

bool endsSentence(std::u16string_view line) {
  while (!line.empty() && kClosers.find(line.back()) != kNpos) line.remove_suffix(1);
  return !line.empty() && kSentenceEnds.find(line.back()) != kNpos;
}

// East Asian wide and full-width units: ideographs, kana, hangul, CJK and
// full-width marks.
bool isWide(char16_t unit) {
  return (unit >= u'\u1100' && unit <= u'\u115F') || (unit >= u'\u2E80' && unit <= u'\uA4CF') ||
         (unit >= u'\uAC00' && unit <= u'\uD7A3') || (unit >= u'\uF900' && unit <= u'\uFAFF') ||
         (unit >= u'\uFE30' && unit <= u'\uFE4F') || (unit >= u'\uFF00' && unit <= u'\uFF60') ||
         (unit >= u'\uFFE0' && unit <= u'\uFFE6');
}

void readPanelWords(std::u16string_view line, LineRecord& record) {
  record.heading = explanationHeadingOf(line);
  record.keyPoint = opensKeyPoint(line);
  if (const std::optional<AnswerMark> mark = answerMarkOfLine(line)) {
    record.answerMark = true;
    record.plainAnswer = givesAnswerPlainly(line, *mark);
    record.markClosesUp = mark->closesUp;
    const auto length = [](std::size_t from, std::size_t to) {
      return static_cast<std::uint16_t>(std::min<std::size_t>(to - from, LineRecord::kFar));
    };
    record.markStart = static_cast<std::uint32_t>(mark->start);
    record.markWords = length(mark->start, mark->wordsEnd);
    record.markTail = length(mark->wordsEnd, mark->end);
  }
  record.resultHeading = opensResultHeading(line);
  record.attempt = opensAttempt(line);
  record.resultLine = isResultLine(line);
  record.namesAnswer = namesAnswer(line);
}

void readMarkers(std::u16string_view line, LineRecord& record) {
  record.capitalOpening = PackedOpening(openingOf(line, LetterCase::Capital));
  record.lowerOpening = PackedOpening(openingOf(line, LetterCase::Lower));
  record.misread = misreadShapesOf(line);
  if (const std::optional<std::size_t> letter = gluedLetterOf(line)) {
    record.gluedLetter = static_cast<std::uint8_t>(*letter);
  }
  const auto* judgment = std::ranges::find(kJudgmentWords, line);
  if (judgment != std::end(kJudgmentWords)) {
    record.judgment = static_cast<std::uint8_t>(judgment - std::begin(kJudgmentWords));
  }
}

}  // namespace

std::uint16_t widthOf(std::u16string_view text) {
  std::size_t halves = 0;
  for (const char16_t unit : text) {
    if (unit >= 0xDC00 && unit <= 0xDFFF) continue;  // a pair's second half
    halves += isWide(unit) ? 2 : 1;
  }
  return static_cast<std::uint16_t>(std::min<std::size_t>(halves, LineRecord::kWidest));
}

std::optional<AnswerMark> LineRecord::mark() const {
  if (!answerMark) return std::nullopt;
  // Only a mark spread over that many spaces is so long: it is read again.
  if (markWords == kFar || markTail == kFar) return answerMarkOfLine(text);
  const std::size_t wordsEnd = markStart + markWords;
  return AnswerMark{markStart, wordsEnd, wordsEnd + markTail, markClosesUp};
}

LineRecord recordOf(std::u16string_view whole) {
  const std::size_t watermark = watermarkStart(whole);
  const std::u16string_view line = watermark == kNpos ? whole : trimSpaces(whole.substr(0, watermark));
  LineRecord record;
  record.text = line;
  record.page = pageLineOf(line);
  readMarkers(line, record);
  readPanelWords(line, record);
  record.screen = screenFactsOf(line);
  record.number = numberOf(line);
  record.endsSentence = endsSentence(line) || record.namesAnswer;
  record.width = widthOf(line);
  return record;
}

std::uint16_t widestOf(LineSpan lines) {
  std::uint16_t widest = 0;
  for (const LineRecord& line : lines) widest = std::max(widest, line.width);
  return widest;
}

// A wrapped line is at least this share of the widest line, in tenths.
constexpr unsigned kWrappedTenths = 9;
constexpr std::u16string_view kGoesOnAfter = u"，、（([【";

bool continuesLine(const LineRecord& before, std::uint16_t widest) {
  if (before.endsSentence) return false;
  return before.width * 10U >= widest * kWrappedTenths ||
         kGoesOnAfter.find(before.text.back()) != kNpos;
}

LineRecords recordsOf(std::u16string_view text) {
  LineRecords records;
  forEachLine(text, [&](std::u16string_view line) { records.push_back(recordOf(line)); });
  return records;
}

}  // namespace quiztidy
