#include "engine/question_boundaries.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/answer_panel.h"
#include "engine/panel_words.h"
#include "engine/screen_lines.h"
#include "engine/token_reader.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

constexpr std::size_t npos = std::u16string_view::npos;

// How a stem opens its question's number: "2." "2、" "（2）" "第2题".
constexpr Brackets kNumberForms[] = {
    {u"", u"."},
    {u"", u"．"},
    {u"", u"、"},
    {u"（", u"）"},
    {u"(", u")"},
    {u"第", u"题"},
};

// The number the line opens with, if any; a digit right after the mark is a
// figure's ("2.0cm").
std::optional<std::size_t> numberOf(std::u16string_view line) {
  for (const Brackets& form : kNumberForms) {
    TokenReader r{line};
    const std::size_t start = form.open.size();
    if (!(r.word(form.open) && r.digits(1, 4) && r.word(form.close))) continue;
    if (!r.atEnd() && isDigit(r.text[r.at])) continue;
    std::size_t number = 0;
    for (std::size_t at = start; at < line.size() && isDigit(line[at]); ++at) {
      number = number * 10 + (line[at] - u'0');
    }
    return number;
  }
  return std::nullopt;
}

// The marks a sentence ends with, and what may close after them.
constexpr std::u16string_view kSentenceEnds = u"。！？.!?";
constexpr std::u16string_view kClosers = u"”’」』）)】]\"'";

bool endsSentence(std::u16string_view line) {
  while (!line.empty() && kClosers.find(line.back()) != npos) line.remove_suffix(1);
  return !line.empty() && kSentenceEnds.find(line.back()) != npos;
}

// Whether line `at` can be one of the screen's lines above a stem; a page
// title without a navigation word only right below the status bar.
bool isAboveStem(const Lines& lines, std::size_t at) {
  ScreenContext context;
  context.firstBelowStatusBar =
      at > 0 && screenLineOf(lines[at - 1], ScreenPlace::AboveStem) == ScreenLine::StatusBar;
  return panelLineOf(lines[at]) == PanelLine::None &&
         screenLineOf(lines[at], ScreenPlace::AboveStem, context) != ScreenLine::None;
}

// Whether a line between two boundaries can be a stem's: neither the
// screen's own nor the panel's, nor an option's marker line.
bool isStemLine(std::u16string_view line) {
  return panelLineOf(line) == PanelLine::None && !openingOf(line) &&
         screenLineOf(line, ScreenPlace::Outside) == ScreenLine::None;
}

bool holdsStemLine(const Lines& lines, std::size_t begin, std::size_t end) {
  for (std::size_t at = begin; at < end; ++at) {
    if (isStemLine(lines[at])) return true;
  }
  return false;
}

// Where the next question's stem begins; npos when the next run has no stem of
// its own.
struct Boundary {
  std::size_t stem = npos;
  bool guessed = false;
};

// Reads the lines after a question's last marker once, as the runs after it
// come, and says for each where its stem begins: the question's panel is read
// first, then the next stem. A run that begins no question is read on as the
// question's own text.
class BoundaryReader {
 public:
  BoundaryReader(const Lines& lines, std::size_t from, std::optional<std::size_t> number)
      : lines_(&lines), at_(from), number_(number) {}

  // The stem of the run whose option A stands at line `to`, at or after line
  // `floor` (the lines before are the question's, a run's among them).
  // `answerAfter`: an answer-panel line follows that run's options.
  Boundary until(std::size_t to, std::size_t floor, bool answerAfter) {
    for (; at_ < to; ++at_) read(at_);
    if (numbered_ != npos && numbered_ >= floor) {
      return holdsStemLine(*lines_, numbered_, to) ? Boundary{numbered_} : Boundary{};
    }
    if (sure_ != npos) {
      const std::size_t stem = std::max(sure_, floor);
      return holdsStemLine(*lines_, stem, to) ? Boundary{stem} : Boundary{};
    }
    if (answered_ && !explaining_) return {};
    // Inside an explanation, a run is another question's only when its own
    // answer panel follows it; else it is the explanation's text.
    if (explaining_ && !answerAfter) return {};
    // The stem after the last line that ends a sentence, the line right before
    // A not counted; without one, the line right before A.
    const std::size_t end = lastEnd_ + 1 < to ? lastEnd_ : endBefore_;
    const std::size_t stem = std::max(end != npos ? end + 1 : to - 1, floor);
    if (stem >= to || !holdsStemLine(*lines_, stem, to)) return {};
    return {stem, true};
  }

 private:
  void read(std::size_t at) {
    const std::u16string_view line = (*lines_)[at];
    if (number_ && numberOf(line) == *number_ + 1) numbered_ = at;
    if (endsSentence(line)) {
      endBefore_ = lastEnd_;
      lastEnd_ = at;
    }
    const PanelLine panel = panelLineOf(line, explaining_);
    const ScreenLine screen =
        panel == PanelLine::None ? screenLineOf(line, ScreenPlace::Outside) : ScreenLine::None;
    if (panel != PanelLine::None && !stemBegun_) {
      // The panel goes on: a screen line before it was the panel's, not the end.
      sure_ = npos;
    }
    if (startsExplanation(panel) || panel == PanelLine::KeyPoint) {
      explaining_ = true;
      afterAnswer_ = false;
      return;
    }
    if (panel == PanelLine::Answer) {
      answered_ = true;
      afterAnswer_ = true;
      // A mark with nothing after it takes the next line.
      const std::optional<AnswerMark> mark = answerMarkOfLine(line);
      answerNext_ = mark && trimSpaces(line.substr(mark->end)).empty();
      return;
    }
    if (panel != PanelLine::None) return;  // the student's attempt and result
    if (screen != ScreenLine::None) {
      answerNext_ = false;
      // The screen's own line after the options or the panel; one the panel
      // goes on after ("查看解析" before the answer) is undone above.
      if (sure_ == npos) sure_ = at + 1;
      return;
    }
    if (std::exchange(answerNext_, false)) return;  // the answer's own letters
    if (sure_ != npos) stemBegun_ = true;
    // An answer line with no explanation after it: this line begins the next stem.
    if (afterAnswer_ && sure_ == npos) {
      sure_ = at;
      stemBegun_ = true;
    }
    afterAnswer_ = false;
  }

  const Lines* lines_;
  std::size_t at_;
  std::optional<std::size_t> number_;
  std::size_t sure_ = npos;
  std::size_t numbered_ = npos;
  std::size_t lastEnd_ = npos;    // the last line that ends a sentence
  std::size_t endBefore_ = npos;  // the one before it
  bool explaining_ = false;
  bool answered_ = false;
  bool afterAnswer_ = false;  // the lines after an answer line, up to the first that decides
  bool answerNext_ = false;   // the line after a mark alone, which is the answer's
  bool stemBegun_ = false;    // a line of the next stem stands after the sure boundary
};

// Whether an answer-panel line follows the run's options before line `to`.
bool answerFollows(const Lines& lines, const Run& run, std::size_t to) {
  for (std::size_t at = run.lastLine() + 1; at < to; ++at) {
    const PanelLine panel = panelLineOf(lines[at]);
    if (panel == PanelLine::Answer || panel == PanelLine::Attempt ||
        panel == PanelLine::ResultHeading) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::size_t stemStartOf(const Lines& lines, std::size_t begin, std::size_t end) {
  ScreenContext context;
  bool belowStatusBar = false;
  for (std::size_t at = begin; at < end; ++at) {
    context.firstBelowStatusBar = !belowStatusBar;
    const ScreenLine screen = screenLineOf(lines[at], ScreenPlace::AboveStem, context);
    if (screen == ScreenLine::None) return at;
    if (screen != ScreenLine::StatusBar) belowStatusBar = true;
    context.afterButtonLine = screen == ScreenLine::Buttons;
  }
  return end;
}

std::vector<QuestionPlace> placeQuestions(const Lines& lines, const std::vector<Run>& runs,
                                          std::size_t firstStem) {
  std::vector<QuestionPlace> places;
  if (runs.empty()) return places;
  places.push_back({0, lines.size(), 0, false});
  const auto numberOfStem = [&](std::size_t stem, const Run& run) {
    return stem < run.lines[0] ? numberOf(lines[stem]) : std::nullopt;
  };
  BoundaryReader reader(lines, runs.front().lastLine() + 1, numberOfStem(firstStem, runs.front()));
  // The line after the last run read so far: a run that begins no question is
  // the text of the one before, never a stem.
  std::size_t read = runs.front().lastLine() + 1;
  for (std::size_t j = 1; j < runs.size(); ++j) {
    const Run& run = runs[j];
    const std::size_t next = j + 1 < runs.size() ? runs[j + 1].lines[0] : lines.size();
    const Boundary boundary = reader.until(run.lines[0], read, answerFollows(lines, run, next));
    const std::size_t floor = std::exchange(read, run.lastLine() + 1);
    if (boundary.stem == npos) continue;  // the text of the question before
    // The screen's lines right above the stem (the status bar, a heading) are
    // the next question's, above its stem, not the panel's of the one before.
    std::size_t begin = boundary.stem;
    while (begin > floor && isAboveStem(lines, begin - 1)) --begin;
    places.back().end = begin;
    places.push_back({begin, lines.size(), j, boundary.guessed});
    const std::size_t stem = stemStartOf(lines, boundary.stem, run.lines[0]);
    reader = BoundaryReader(lines, read, numberOfStem(stem, run));
  }
  return places;
}

}  // namespace quiztidy
