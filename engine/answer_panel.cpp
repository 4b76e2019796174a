#include "engine/answer_panel.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/line_roles.h"
#include "engine/lines.h"
#include "engine/option_markers.h"
#include "engine/panel_words.h"
#include "engine/screen_statistics.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

// Whether a rule of the panel names the line: the panel's own or the screen's.
bool isNamedLine(const LineRecord& line) { return roleAt(line, Place::Panel) != Role::Text; }

// An answer line as written, the explanation that follows it on its line, and
// the screen's next column after a wide gap, which goes by its shape alone.
struct AnswerLine {
  std::u16string written;
  std::u16string_view explanation;
  std::u16string_view column;
};

// Past a wide gap at `at`, its mark of a row too ("答案：A    难度：★★☆",
// "参考答案 B ｜"); `at` where none stands.
std::size_t pastGap(std::u16string_view line, std::size_t at) {
  if (!opensWideGap(line.substr(at))) return at;
  std::size_t end = at;
  while (end < line.size() && isSpace(line[end])) ++end;
  return end < line.size() && kRowSeparators.find(line[end]) != kNpos ? end + 1 : end;
}

// Where the answer ends on its line: at the first attempt word after its mark,
// or before at an explanation heading that stands after a space, a sentence
// mark or the answer's letters ("答案：B　解析：…", "答案：B解析：…"), or at a
// wide gap after the answer, before the screen's next column.
std::size_t answerEnd(std::u16string_view line, const AnswerMark& mark, AnswerLine& answer) {
  const std::size_t attempt = firstAttemptWord(line, mark.end);
  const std::size_t given = mark.end + givenAnswerLength(line.substr(mark.end));
  for (std::size_t at = mark.end; at < attempt; ++at) {
    const bool apart = (given > mark.end && at == given) || endsClause(line[at - 1]);
    if (apart && explanationHeadingAt(line, at)) {
      answer.explanation = line.substr(at);
      return at;
    }
  }
  const std::size_t column = given > mark.end && given < attempt ? pastGap(line, given) : given;
  if (column == given) return attempt;
  if (column < attempt) answer.column = trimSpaces(line.substr(column, attempt - column));
  return given;
}

// The answer line at `at`, written from its mark: the mark's words with the
// spaces inside them closed up, then the rest of the line as the app wrote it,
// up to the student's attempt or the explanation. A mark with nothing after
// it takes the next line, when no rule names that; `at` ends on the last line
// taken.
AnswerLine readAnswerLine(LineSpan lines, std::size_t& at) {
  const std::u16string_view line = lines[at].text;
  const AnswerMark mark = *lines[at].mark();
  AnswerLine answer;
  const std::size_t end = answerEnd(line, mark, answer);
  const bool explained = !answer.explanation.empty();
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
    answer.written = joinLines({answer.written, lines[++at].text});
    return answer;
  }
  answer.written.append(rest);
  return answer;
}

// The panel as it is read: its lines, views into the text.
struct PanelLines {
  std::optional<std::u16string> answer;
  Lines explanation;
  std::vector<Lines> keyPoints;  // each with its wrapped lines, its heading kept
  Lines kept;                    // lines that no rule names
  Lines droppedByShape;          // the screen's by their shape alone
  Lines droppedFromAnswer;       // the screen's columns beside the answer, by their gap
  Lines keptByShape;             // kept where they stand, shaped like the screen's
};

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

// The panel's reading, line by line.
class PanelReader {
 public:
  PanelReader(LineSpan lines, std::size_t from) : lines_(lines) {
    // The short button words stand alone after a button line, also one that
    // ended the options.
    afterButtonLine_ = from > 0 && roleAt(lines[from - 1], Place::Panel) == Role::Buttons;
  }

  PanelLines read(std::size_t from) {
    for (std::size_t at = from; at < lines_.size(); ++at) at = readLine(at);
    return std::move(panel_);
  }

 private:
  // Reads line `at` and what it takes after it; the last line it took.
  std::size_t readLine(std::size_t at) {
    const LineRecord& line = lines_[at];
    if (std::exchange(resultNext_, false) && line.resultLine) return at;
    const Role role = roleAt(line, Place::Panel,
                             {.explaining = explaining_, .afterButtonLine = afterButtonLine_});
    if (role == Role::KeyPoint && !(isBareKeyPoint(line.text) && !unnamedAfter(at))) return readKeyPoint(at);
    if (!explaining_ && startsExplanation(role)) {
      explaining_ = true;
      if (role == Role::Explanation) panel_.explanation.push_back(line.text);
      return at;
    }
    if (role == Role::Answer && !(explaining_ ? panel_.answer.has_value() : answeredOutside_)) {
      return readAnswer(at);
    }
    if (role == Role::ResultHeading) resultNext_ = true;
    if (role == Role::ResultHeading || role == Role::Attempt) return at;
    afterButtonLine_ = role == Role::Buttons;
    if ((role == Role::Statistic && !line.screen.statistic) || role == Role::ButtonsByShape) {
      // A statistic by its shape alone ends the explanation only where nothing
      // but the panel's and the screen's lines follow it ("男生人数 30人" then
      // "则…"); outside it, where one of them follows it. Elsewhere it stays
      // where it stands, shaped like the screen's.
      const bool last = explaining_ ? at + 1 >= lastUnnamed()
                                    : at + 1 == lines_.size() || isNamedLine(lines_[at + 1]);
      (last ? panel_.droppedByShape : panel_.keptByShape).push_back(line.text);
      if (!last) return keep(at);
    }
    // The review panel's statistics and the screen's lines below the panel
    // ("上一题：…", "相关题目") end the explanation; a button line stands
    // inside it ("解析：因为" / "评论 12" / "所以"), a page line anywhere.
    if (role == Role::Statistic || role == Role::Screen) explaining_ = false;
    if (isScreenRole(role)) return at;
    return keep(at);
  }

  // Whether a line that no rule of the panel names follows line `at`.
  [[nodiscard]] bool unnamedAfter(std::size_t at) const {
    return at + 1 < lines_.size() && !isNamedLine(lines_[at + 1]);
  }

  // Keeps line `at` where it stands: in the explanation, or as a line no rule names.
  std::size_t keep(std::size_t at) {
    (explaining_ ? panel_.explanation : panel_.kept).push_back(lines_[at].text);
    return at;
  }

  // The last line that no rule of the panel names, or none; read once.
  std::size_t lastUnnamed() {
    if (!lastUnnamed_) {
      lastUnnamed_ = 0;
      for (std::size_t at = lines_.size(); at-- > 0;) {
        if (!isNamedLine(lines_[at])) {
          lastUnnamed_ = at + 1;
          break;
        }
      }
    }
    return *lastUnnamed_;
  }

  std::size_t readKeyPoint(std::size_t at) {
    explaining_ = false;
    Lines& point = panel_.keyPoints.emplace_back(Lines{lines_[at].text});
    // A word alone, a key point only with its text below, takes its colon
    // before it: "考点" / "中国佛教名山" gives "考点：中国佛教名山".
    if (isBareKeyPoint(lines_[at].text)) point.push_back(kColons[0]);
    while (unnamedAfter(at)) point.push_back(lines_[++at].text);
    return at;
  }

  std::size_t readAnswer(std::size_t at) {
    if (!explaining_) inside_.giveWay(panel_.explanation);
    const std::u16string_view line = lines_[at].text;
    const AnswerLine answer = readAnswerLine(lines_, at);
    panel_.answer = answer.written;
    if (!answer.column.empty()) panel_.droppedFromAnswer.push_back(answer.column);
    answeredOutside_ = !explaining_;
    if (explaining_) inside_ = {line, panel_.explanation.size(), !answer.explanation.empty()};
    if (!answer.explanation.empty()) {
      explaining_ = true;
      panel_.explanation.push_back(answer.explanation);
    }
    return at;
  }

  LineSpan lines_;
  PanelLines panel_;
  bool explaining_ = false;
  bool resultNext_ = false;
  bool answeredOutside_ = false;
  bool afterButtonLine_ = false;
  AnswerInExplanation inside_;
  std::optional<std::size_t> lastUnnamed_;  // one past the last unnamed line, 0 when none
};

}  // namespace

void readPanel(LineSpan lines, std::size_t from, Question& question) {
  PanelLines panel = PanelReader(lines, from).read(from);
  std::vector<Piece>& pieces = question.pieces;
  if (panel.answer) pieces.push_back({PieceRole::Answer, std::move(*panel.answer)});
  if (!panel.explanation.empty()) {
    pieces.push_back({PieceRole::Explanation, joinedBy(panel.explanation, CRLF)});
  }
  for (const Lines& point : panel.keyPoints) pieces.push_back({PieceRole::KeyPoint, joinedBy(point, CRLF)});
  for (const std::u16string_view line : panel.kept) pieces.push_back({PieceRole::Kept, std::u16string(line)});
  // A statistic goes from the explanation it ends, or from beside the answer.
  const PieceRole part = panel.explanation.empty() ? PieceRole::Answer : PieceRole::Explanation;
  for (const std::u16string_view line : panel.droppedByShape) question.droppedByShape.push_back({line, part});
  for (const std::u16string_view column : panel.droppedFromAnswer) {
    question.droppedByShape.push_back({column, PieceRole::Answer});
  }
  for (const std::u16string_view line : panel.keptByShape) {
    question.keptByShape.push_back({line, PieceRole::Explanation});
  }
}

std::optional<TextRange> answerIn(std::u16string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (at > 0 && isLatinLetter(text[at - 1])) continue;
    const std::optional<AnswerMark> mark = answerMarkAt(text, at);
    if (!mark) continue;
    const std::u16string_view rest = text.substr(mark->end);
    const std::size_t letters = letterListLength(rest);
    if (letters > 0 && (letters == rest.size() || !isLatinLetter(rest[letters]))) {
      return TextRange{at, mark->end + letters - at};
    }
  }
  return std::nullopt;
}

}  // namespace quiztidy
