#include "engine/question_boundaries.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/answer_panel.h"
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

bool isReviewPanel(ScreenLine screen) { return screen != ScreenLine::None; }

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

// Where the next question's stem begins among lines [from, to), the lines
// between a question's last marker and the next run's A; npos when the next
// run has no stem of its own there.
struct Boundary {
  std::size_t stem = npos;
  bool guessed = false;
};

class BoundaryReader {
 public:
  BoundaryReader(const Lines& lines, std::optional<std::size_t> number)
      : lines_(lines), number_(number) {}

  // `answerAfter`: an answer-panel line follows the next run's options.
  Boundary between(std::size_t from, std::size_t to, bool answerAfter) {
    std::size_t sure = npos;
    std::size_t numbered = npos;
    std::size_t explanation = npos;  // where the explanation began
    bool answered = false;
    bool afterAnswer = false;  // the lines after an answer line, up to the first that decides
    for (std::size_t at = from; at < to; ++at) {
      const std::u16string_view line = lines_[at];
      if (number_ && numberOf(line) == *number_ + 1) numbered = at;
      const PanelLine panel = panelLineOf(line, explanation != npos);
      const ScreenLine screen = screenLineOf(line, ScreenPlace::Outside);
      if (startsExplanation(panel) || panel == PanelLine::KeyPoint) {
        if (explanation == npos) explanation = at;
        afterAnswer = false;
        continue;
      }
      if (panel == PanelLine::Answer) {
        answered = true;
        afterAnswer = true;
        continue;
      }
      if (panel != PanelLine::None) continue;  // the student's attempt and result
      if (isReviewPanel(screen)) {
        // The screen's own line after the options or the panel.
        if (sure == npos) sure = at + 1;
        continue;
      }
      // An answer line with no explanation after it: this line begins the next stem.
      if (afterAnswer && sure == npos) sure = at;
      afterAnswer = false;
    }
    if (numbered != npos) return holdsStemLine(lines_, numbered, to) ? Boundary{numbered} : Boundary{};
    if (sure != npos) return holdsStemLine(lines_, sure, to) ? Boundary{sure} : Boundary{};
    if (answered && explanation == npos) return {};
    // Inside an explanation, a run is another question's only when its own
    // answer panel follows it; else it is the explanation's text.
    if (explanation != npos && !answerAfter) return {};
    return guess(explanation != npos ? explanation + 1 : from, to);
  }

 private:
  // The stem after the last line that ends a sentence, the line right before
  // A not counted; without one, the line right before A.
  Boundary guess(std::size_t from, std::size_t to) {
    if (to <= from) return {};
    std::size_t stem = to - 1;
    for (std::size_t at = to - 1; at-- > from;) {
      if (endsSentence(lines_[at])) {
        stem = at + 1;
        break;
      }
    }
    if (!holdsStemLine(lines_, stem, to)) return {};
    return {stem, true};
  }

  const Lines& lines_;
  std::optional<std::size_t> number_;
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
  std::size_t stem = firstStem;
  // The line after the last run read so far: a run that begins no question is
  // the text of the one before, never a stem.
  std::size_t read = runs.front().lastLine() + 1;
  for (std::size_t j = 1; j < runs.size(); ++j) {
    QuestionPlace& before = places.back();
    const Run& run = runs[j];
    const std::optional<std::size_t> number =
        stem < runs[before.run].lines[0] ? numberOf(lines[stem]) : std::nullopt;
    const std::size_t next = j + 1 < runs.size() ? runs[j + 1].lines[0] : lines.size();
    const Boundary boundary = BoundaryReader(lines, number)
                                  .between(read, run.lines[0], answerFollows(lines, run, next));
    read = run.lastLine() + 1;
    if (boundary.stem == npos) continue;  // the text of the question before
    before.end = boundary.stem;
    places.push_back({boundary.stem, lines.size(), j, boundary.guessed});
    stem = stemStartOf(lines, boundary.stem, run.lines[0]);
  }
  return places;
}

}  // namespace quiztidy
