#include "engine/question_boundaries.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/line_roles.h"
#include "engine/web_page.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

// Above a question's numbered first line, the lines that say nothing of a
// sentence are the screen's, by their place and shape: a page's title, a
// status bar of unknown signs. A few only: a passage above its question is
// prose.
constexpr std::size_t kMostLinesAboveNumber = 6;

// The context of line `at` above a stem, from the line before it.
PlaceContext aboveStemContext(LineSpan lines, std::size_t at, Role before) {
  PlaceContext context;
  context.afterButtonLine = before == Role::Buttons;
  context.afterOpenSection = at > 0 && isScreenRole(before) && lines[at - 1].top().sectionGoesOn &&
                             !lines[at - 1].endsSentence;
  return context;
}

// Whether line `at` can be one of the screen's lines above a stem; a page
// title without a navigation word only right below the status bar.
bool isAboveStem(LineSpan lines, std::size_t at) {
  const Role before = at > 0 ? roleAt(lines[at - 1], Place::AboveStem) : Role::Text;
  PlaceContext context = aboveStemContext(lines, at, before);
  context.firstBelowStatusBar = isStatusBarRole(before);
  return isScreenRole(roleAt(lines[at], Place::AboveStem, context));
}

// Whether a line between two boundaries can be a stem's: neither the
// screen's own nor the panel's, nor an option's marker line.
bool holdsStemLine(LineSpan lines, std::size_t begin, std::size_t end) {
  for (std::size_t at = begin; at < end; ++at) {
    if (roleAt(lines[at], Place::Stem) == Role::Text) return true;
  }
  return false;
}

// Where the next question's stem begins; kNpos when the next run has no stem of
// its own.
struct Boundary {
  std::size_t stem = kNpos;
  bool guessed = false;
};

// Reads the lines after a question's last marker once, as the runs after it
// come, and says for each where its stem begins: the question's panel is read
// first, then the next stem. A run that begins no question is read on as the
// question's own text.
class BoundaryReader {
 public:
  BoundaryReader(LineSpan lines, std::size_t from, std::optional<std::size_t> number)
      : lines_(lines), at_(from), number_(number) {}

  // The stem of the run whose option A stands at line `to`, at or after line
  // `floor` (the lines before are the question's, a run's among them).
  // `answerAfter`: an answer-panel line follows that run's options.
  Boundary until(std::size_t to, std::size_t floor, bool answerAfter) {
    for (; at_ < to; ++at_) read(at_);
    if (numbered_ != kNpos && numbered_ >= floor) {
      return holdsStemLine(lines_, numbered_, to) ? Boundary{numbered_} : Boundary{};
    }
    if (sure_ != kNpos) {
      const std::size_t stem = std::max(sure_, floor);
      return holdsStemLine(lines_, stem, to) ? Boundary{stem} : Boundary{};
    }
    if (answered_ && !explaining_) return {};
    // Inside an explanation, a run is another question's only when its own
    // answer panel follows it; else it is the explanation's text.
    if (explaining_ && !answerAfter) return {};
    // The stem after the last line that ends a sentence, the line right before
    // A not counted; without one, the line right before A.
    const std::size_t end = lastEnd_ + 1 < to ? lastEnd_ : endBefore_;
    const std::size_t stem = std::max(end != kNpos ? end + 1 : to - 1, floor);
    if (stem >= to || !holdsStemLine(lines_, stem, to)) return {};
    return {stem, true};
  }

 private:
  // The next question's number and the sentences' ends, wherever they stand.
  void noteNumberAndEnd(const LineRecord& line, std::size_t at) {
    if (number_ && line.number != LineRecord::kNoNumber && line.number == *number_ + 1) {
      numbered_ = at;
    }
    if (line.endsSentence) {
      endBefore_ = lastEnd_;
      lastEnd_ = at;
    }
  }

  void read(std::size_t at) {
    const LineRecord& line = lines_[at];
    noteNumberAndEnd(line, at);
    const Role role = boundaryRole(line);
    if (role == Role::PageLine) return;  // it falls anywhere, even inside an option
    if (isPanelRole(role) && !stemBegun_) {
      // The panel goes on: a screen line before it was the panel's, not the end.
      sure_ = kNpos;
    }
    if (startsExplanation(role) || role == Role::KeyPoint) {
      explaining_ = true;
      afterAnswer_ = false;
      return;
    }
    if (role == Role::Answer) {
      answered_ = true;
      afterAnswer_ = true;
      // A mark with nothing after it takes the next line.
      answerNext_ = trimSpaces(line.text.substr(line.mark()->end)).empty();
      return;
    }
    if (isPanelRole(role)) return;  // the student's attempt and result
    if (isScreenRole(role)) {
      answerNext_ = false;
      // The screen's own line after the options or the panel; one the panel
      // goes on after ("查看解析" before the answer) is undone above.
      if (sure_ == kNpos) sure_ = at + 1;
      return;
    }
    if (std::exchange(answerNext_, false)) return;  // the answer's own letters
    if (sure_ != kNpos) stemBegun_ = true;
    // An answer line with no explanation after it: this line begins the next stem.
    if (afterAnswer_ && sure_ == kNpos) {
      sure_ = at;
      stemBegun_ = true;
    }
    afterAnswer_ = false;
  }

  // A row by its shape alone says nothing of where a question ends: "判断题  下列…".
  [[nodiscard]] Role boundaryRole(const LineRecord& line) const {
    const Role role = roleAt(line, Place::Panel, {.explaining = explaining_});
    return role == Role::ButtonsByShape ? Role::Text : role;
  }

  LineSpan lines_;
  std::size_t at_;
  std::optional<std::size_t> number_;
  std::size_t sure_ = kNpos;
  std::size_t numbered_ = kNpos;
  std::size_t lastEnd_ = kNpos;    // the last line that ends a sentence
  std::size_t endBefore_ = kNpos;  // the one before it
  bool explaining_ = false;
  bool answered_ = false;
  bool afterAnswer_ = false;  // the lines after an answer line, up to the first that decides
  bool answerNext_ = false;   // the line after a mark alone, which is the answer's
  bool stemBegun_ = false;    // a line of the next stem stands after the sure boundary
};

// Whether an answer-panel line follows the run's options before line `to`.
bool answerFollows(LineSpan lines, const Run& run, std::size_t to) {
  for (std::size_t at = run.lastLine() + 1; at < to; ++at) {
    const Role role = roleAt(lines[at], Place::Panel);
    if (role == Role::Answer || role == Role::Attempt || role == Role::ResultHeading) return true;
  }
  return false;
}

}  // namespace

std::size_t stemStartOf(LineSpan lines, std::size_t begin, std::size_t end,
                        std::vector<std::u16string_view>* droppedByShape) {
  bool belowStatusBar = false;
  Role before = Role::Text;
  for (std::size_t at = begin; at < end; ++at) {
    PlaceContext context = aboveStemContext(lines, at, at > begin ? before : Role::Text);
    context.firstBelowStatusBar = !belowStatusBar;
    before = roleAt(lines[at], Place::AboveStem, context);
    if (!isScreenRole(before)) {
      // A heading "题目" right above option A is all the stem the question
      // has: the stem's first line never opens an option.
      const std::optional<Opening> opening = lines[at].capital();
      const bool optionA = opening && opening->letter == 0;
      return optionA && at > begin && isQuestionHeading(lines[at - 1].text) ? at - 1 : at;
    }
    if (!isStatusBarRole(before)) belowStatusBar = true;
    if (isShapeRole(before) && droppedByShape != nullptr) droppedByShape->push_back(lines[at].text);
  }
  return end;
}

std::size_t numberedStemStart(LineSpan lines, std::size_t start, std::size_t optionA,
                              std::vector<std::u16string_view>* droppedByShape) {
  const auto screens = [&](std::size_t at) { return isScreenRole(roleAt(lines[at], Place::AboveStem)); };
  std::size_t numbered = kNpos;
  for (std::size_t at = start + 1; at < optionA; ++at) {
    // A counter ("第5题/共20题") is the screen's wherever it stands.
    if (lines[at].number == LineRecord::kNoNumber || screens(at)) continue;
    if (numbered != kNpos) return start;  // numbered statements: the stem's own
    numbered = at;
  }
  if (numbered == kNpos || numbered - start > kMostLinesAboveNumber) return start;
  // "下列说法：" introduces what follows it.
  const std::u16string_view before = lines[numbered - 1].text;
  if (std::ranges::any_of(kColons, [&](std::u16string_view colon) { return before.ends_with(colon); })) {
    return start;
  }
  // A line of the screen's by its words goes unsaid; every other goes by its shape.
  std::vector<std::u16string_view> shaped;
  for (std::size_t at = start; at < numbered; ++at) {
    const LineRecord& line = lines[at];
    const Role role = roleAt(line, Place::AboveStem);
    if (isScreenRole(role) && !isShapeRole(role)) continue;
    if (!isScreenRole(role) && (line.endsSentence || line.text.find_first_of(kProseMarks) != kNpos)) return start;
    shaped.push_back(line.text);
  }
  if (droppedByShape != nullptr) droppedByShape->insert(droppedByShape->end(), shaped.begin(), shaped.end());
  return numbered;
}

std::vector<QuestionPlace> placeQuestions(LineSpan lines, const std::vector<Run>& runs,
                                          std::size_t firstStem) {
  std::vector<QuestionPlace> places;
  if (runs.empty()) return places;
  places.push_back({0, lines.size(), 0, false});
  const auto numberOfStem = [&](std::size_t stem, const Run& run) -> std::optional<std::size_t> {
    if (stem >= run.lines[0] || lines[stem].number == LineRecord::kNoNumber) return std::nullopt;
    return lines[stem].number;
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
    if (boundary.stem == kNpos) continue;  // the text of the question before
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
