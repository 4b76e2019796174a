#include "engine/answer_panel.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/option_markers.h"
#include "engine/panel_words.h"
#include "engine/screen_lines.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

// After the last option the screen's own lines are those outside the options:
// counters, scores and clocks wherever they stand, statistics and buttons.
ScreenLine screenLineInPanel(std::u16string_view line, ScreenContext context = {}) {
  return screenLineOf(line, ScreenPlace::Outside, context);
}

// Whether a rule of the panel names the line: the panel's own or the screen's.
bool isNamedLine(std::u16string_view line) {
  return panelLineOf(line) != PanelLine::None || screenLineInPanel(line) != ScreenLine::None;
}

// An answer line as written, and the explanation that follows it on its line.
struct AnswerLine {
  std::u16string written;
  std::u16string_view explanation;
};

// Where the answer ends on its line: at the first attempt word after its mark,
// or before at an explanation heading that stands after a space, a sentence
// mark or the answer's letters ("答案：B　解析：…", "答案：B解析：…").
std::size_t answerEnd(std::u16string_view line, const AnswerMark& mark, bool& explained) {
  const std::size_t attempt = firstAttemptWord(line, mark.end);
  const std::size_t letters = letterListLength(line.substr(mark.end));
  for (std::size_t at = mark.end; at < attempt; ++at) {
    const bool apart = (letters > 0 && at == mark.end + letters) || endsClause(line[at - 1]);
    if (apart && explanationHeadingAt(line, at)) {
      explained = true;
      return at;
    }
  }
  return attempt;
}

// The answer line at `at`, written from its mark: the mark's words with the
// spaces inside them closed up, then the rest of the line as the app wrote it,
// up to the student's attempt or the explanation. A mark with nothing after
// it takes the next line, when no rule names that; `at` ends on the last line
// taken.
AnswerLine readAnswerLine(const Lines& lines, std::size_t& at, const AnswerMark& mark) {
  const std::u16string_view line = lines[at];
  AnswerLine answer;
  bool explained = false;
  const std::size_t end = answerEnd(line, mark, explained);
  if (explained) answer.explanation = line.substr(end);
  const std::u16string_view words = line.substr(mark.start, mark.wordsEnd - mark.start);
  if (mark.closesUp) {
    std::ranges::copy_if(words, std::back_inserter(answer.written),
                         [](char16_t unit) { return !isSpace(unit); });
  } else {
    answer.written = words;
  }
  std::u16string_view rest = line.substr(mark.wordsEnd, end - mark.wordsEnd);
  while (!rest.empty() && isSpace(rest.back())) rest.remove_suffix(1);
  const bool nothingAfterMark = trimSpaces(line.substr(mark.end, end - mark.end)).empty();
  if (nothingAfterMark && !explained && at + 1 < lines.size() && !isNamedLine(lines[at + 1])) {
    answer.written.append(trimSpaces(rest));
    answer.written = joinLines({answer.written, lines[++at]});
    return answer;
  }
  answer.written.append(rest);
  return answer;
}

// An answer taken inside the explanation gives way to one outside it; its
// line then goes back to the explanation where it stood.
struct AnswerInExplanation {
  std::u16string_view line;  // empty while no answer is taken there
  std::size_t at = 0;        // its place in the explanation
  bool cut = false;          // the explanation's rest of its line stands at `at`

  void giveWay(Lines& explanation) {
    if (line.empty()) return;
    if (cut) {
      explanation[at] = line;
    } else {
      explanation.insert(explanation.begin() + static_cast<std::ptrdiff_t>(at), line);
    }
    line = {};
  }
};

}  // namespace

PanelLine panelLineOf(std::u16string_view line, bool inExplanation) {
  switch (explanationHeadingOf(line)) {
    case HeadingForm::WithText: return PanelLine::Explanation;
    case HeadingForm::Alone: return PanelLine::ExplanationHeading;
    case HeadingForm::None: break;
  }
  if (opensKeyPoint(line)) return PanelLine::KeyPoint;
  if (const std::optional<AnswerMark> mark = answerMarkOfLine(line);
      mark && (!inExplanation || givesAnswerPlainly(line, *mark))) {
    return PanelLine::Answer;
  }
  if (opensResultHeading(line)) return PanelLine::ResultHeading;
  // "得分率：76%" is the review panel's statistic, not the student's "得分".
  if (attemptWordAt(line, 0) > 0 &&
      screenLineInPanel(line) != ScreenLine::Statistic) {
    return PanelLine::Attempt;
  }
  return PanelLine::None;
}

void readPanel(const Lines& lines, std::size_t from, PanelParts& panel) {
  bool explaining = false;
  bool resultNext = false;
  bool answeredOutside = false;
  AnswerInExplanation inside;
  // The short button words stand alone after a button line, also one that
  // ended the options.
  bool afterButtonLine =
      from > 0 && screenLineInPanel(lines[from - 1]) == ScreenLine::Buttons;
  for (std::size_t at = from; at < lines.size(); ++at) {
    const std::u16string_view line = lines[at];
    if (std::exchange(resultNext, false) && isResultLine(line)) continue;
    // Markers play no part once the options have ended.
    const PanelLine kind = panelLineOf(line, explaining);
    if (kind == PanelLine::KeyPoint) {
      explaining = false;
      Lines& point = panel.keyPoints.emplace_back(Lines{line});
      while (at + 1 < lines.size() && !isNamedLine(lines[at + 1])) point.push_back(lines[++at]);
      continue;
    }
    if (!explaining && startsExplanation(kind)) {
      explaining = true;
      if (kind == PanelLine::Explanation) panel.explanation.push_back(line);
      continue;
    }
    if (kind == PanelLine::Answer && !(explaining ? panel.answer.has_value() : answeredOutside)) {
      if (!explaining) inside.giveWay(panel.explanation);
      const AnswerLine answer = readAnswerLine(lines, at, *answerMarkOfLine(line));
      panel.answer = answer.written;
      answeredOutside = !explaining;
      if (explaining) inside = {line, panel.explanation.size(), !answer.explanation.empty()};
      if (!answer.explanation.empty()) {
        explaining = true;
        panel.explanation.push_back(answer.explanation);
      }
      continue;
    }
    if (kind == PanelLine::ResultHeading) resultNext = true;
    if (kind == PanelLine::ResultHeading || kind == PanelLine::Attempt) continue;
    const ScreenLine screen =
        screenLineInPanel(line, {.afterButtonLine = afterButtonLine});
    afterButtonLine = screen == ScreenLine::Buttons;
    if (screen == ScreenLine::Statistic) explaining = false;
    if (screen != ScreenLine::None) continue;
    (explaining ? panel.explanation : panel.kept).push_back(line);
  }
}

bool holdsAnswer(std::u16string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (at > 0 && isLatinLetter(text[at - 1])) continue;
    const std::optional<AnswerMark> mark = answerMarkAt(text, at);
    if (!mark) continue;
    const std::u16string_view rest = text.substr(mark->end);
    const std::size_t letters = letterListLength(rest);
    if (letters > 0 && (letters == rest.size() || !isLatinLetter(rest[letters]))) return true;
  }
  return false;
}

}  // namespace quiztidy
