#include "engine/answer_panel.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <utility>

#include "engine/option_markers.h"
#include "engine/screen_lines.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

constexpr std::size_t npos = std::u16string_view::npos;

// A line beginning with one of these starts the explanation, itself included.
constexpr std::u16string_view kExplanationMarks[] = {
    u"解析：",
    u"解析:",
    u"【解析】",
    u"答案解析：",
    u"答案解析:",
};
// A line that is only one of these starts the explanation after it.
constexpr std::u16string_view kExplanationHeadings[] = {
    u"解析",
    u"答案解析",
};
// The answer's marks, anywhere in a line, spaces between their units allowed.
constexpr std::u16string_view kAnswerMarks[] = {
    u"正确答案",
    u"参考答案",
    u"【答案】",
};
// Marks of the answer only where they open a line.
constexpr std::u16string_view kAnswerMarksOpeningLine[] = {
    u"答案：",
    u"答案:",
};
// The student's own attempt: a line beginning with one of these is dropped,
// and an answer line ends before the first of them.
constexpr std::u16string_view kAttemptWords[] = {
    u"你的答案",
    u"我的答案",
    u"得分",
    u"回答正确",
    u"回答错误",
    u"未作答",
};
// Dropped with the line after it when that holds only the student's result.
constexpr std::u16string_view kResultHeading = u"答题结果";
constexpr std::u16string_view kResultWords[] = {
    u"未作答",
    u"正确",
    u"错误",
    u"对",
    u"错",
};

bool startsWithAny(std::u16string_view line, std::span<const std::u16string_view> words) {
  return std::ranges::any_of(words,
                             [&](std::u16string_view word) { return line.starts_with(word); });
}

struct Span {
  std::size_t start;
  std::size_t end;
};

// The first occurrence of `mark` in `line`, with any spaces between its units.
std::optional<Span> findSpacedMark(std::u16string_view line, std::u16string_view mark) {
  for (std::size_t start = line.find(mark[0]); start != npos;
       start = line.find(mark[0], start + 1)) {
    std::size_t at = start + 1;
    std::size_t matched = 1;
    for (; matched < mark.size(); ++matched, ++at) {
      while (at < line.size() && isSpace(line[at])) ++at;
      if (at == line.size() || line[at] != mark[matched]) break;
    }
    if (matched == mark.size()) return Span{start, at};
  }
  return std::nullopt;
}

// The leftmost answer mark of the line.
std::optional<Span> answerMarkIn(std::u16string_view line) {
  for (const std::u16string_view mark : kAnswerMarksOpeningLine) {
    if (line.starts_with(mark)) return Span{0, mark.size()};
  }
  std::optional<Span> leftmost;
  for (const std::u16string_view mark : kAnswerMarks) {
    const std::optional<Span> found = findSpacedMark(line, mark);
    if (found && (!leftmost || found->start < leftmost->start)) leftmost = found;
  }
  return leftmost;
}

// The line after "答题结果" that gives the student's result.
bool isResultLine(std::u16string_view line) {
  return std::ranges::find(kResultWords, line) != std::end(kResultWords) ||
         isLetterList(line);
}

// The answer line written from its mark: the mark with the spaces inside it
// closed up, then the rest of the line up to the student's attempt. A mark
// with nothing after it takes the next line, when that is neither the panel's
// nor the app's.
std::u16string answerLine(const Lines& lines, std::size_t& at) {
  const std::u16string_view line = lines[at];
  const Span mark = *answerMarkIn(line);
  std::u16string answer;
  std::ranges::copy_if(line.substr(mark.start, mark.end - mark.start),
                       std::back_inserter(answer), [](char16_t unit) { return !isSpace(unit); });
  std::u16string_view rest = line.substr(mark.end);
  for (const std::u16string_view word : kAttemptWords) rest = rest.substr(0, rest.find(word));
  while (!rest.empty() && isSpace(rest.back())) rest.remove_suffix(1);
  const bool nothingAfterMark = std::ranges::all_of(rest, [](char16_t unit) {
    return isSpace(unit) || unit == u':' || unit == u'：';
  });
  if (nothingAfterMark && at + 1 < lines.size() &&
      panelLineOf(lines[at + 1]) == PanelLine::None && !isAppLine(lines[at + 1])) {
    answer.append(trimSpaces(rest));
    return joinLines({answer, lines[++at]});
  }
  return answer.append(rest);
}

}  // namespace

PanelLine panelLineOf(std::u16string_view line) {
  if (startsWithAny(line, kExplanationMarks)) return PanelLine::Explanation;
  if (std::ranges::find(kExplanationHeadings, line) != std::end(kExplanationHeadings)) {
    return PanelLine::ExplanationHeading;
  }
  if (answerMarkIn(line)) return PanelLine::Answer;
  if (line.starts_with(kResultHeading)) return PanelLine::ResultHeading;
  if (startsWithAny(line, kAttemptWords)) return PanelLine::Attempt;
  return PanelLine::None;
}

void readPanel(const Lines& lines, std::size_t from, PanelParts& panel) {
  bool explaining = false;
  bool resultNext = false;
  for (std::size_t at = from; at < lines.size(); ++at) {
    const std::u16string_view line = lines[at];
    if (std::exchange(resultNext, false) && isResultLine(line)) continue;
    // Markers play no part once the options have ended.
    const PanelLine kind = panelLineOf(line);
    if (!explaining && startsExplanation(kind)) {
      explaining = true;
      if (kind == PanelLine::Explanation) panel.explanation.push_back(line);
      continue;
    }
    // Within the explanation too, the first answer line is the answer, whatever
    // else its words start.
    if (!panel.answer && answerMarkIn(line)) {
      panel.answer = answerLine(lines, at);
      continue;
    }
    if (kind == PanelLine::ResultHeading) resultNext = true;
    if (kind == PanelLine::ResultHeading || kind == PanelLine::Attempt || isAppLine(line)) {
      continue;
    }
    (explaining ? panel.explanation : panel.kept).push_back(line);
  }
}

}  // namespace quiztidy
