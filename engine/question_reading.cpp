#include "engine/question_reading.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/answer_panel.h"
#include "engine/kept_shapes.h"
#include "engine/line_record.h"
#include "engine/line_roles.h"
#include "engine/lines.h"
#include "engine/option_runs.h"
#include "engine/option_text.h"
#include "engine/student_results.h"
#include "engine/question_boundaries.h"
#include "engine/typed_bar.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

// Between the answer mark and the letters of an answer written from ticks.
constexpr std::u16string_view kAnswerMarkColon = kColons[0];

// Reads one question: its stem, its options and what follows them.
class QuestionReader {
 public:
  // Where the panel begins among the question's lines, once it is read.
  [[nodiscard]] std::optional<std::size_t> panelAt() const { return panelAt_; }

  QuestionReader(LineSpan lines, const Run& run) : lines_(lines), run_(run) {
    widest_ = widestOf(lines);
  }

  // Reads the question whose stem starts at `stemStart`; the screen's lines
  // above it that went by their shape alone are `droppedByShape`.
  // `topOfScreen`: the stem is the text's first, under the top of the screen.
  Question read(std::size_t stemStart, std::vector<std::u16string_view> droppedByShape,
                bool topOfScreen) {
    // They were dropped from above the stem, the question's first piece.
    for (const std::u16string_view line : droppedByShape) question_.droppedByShape.push_back({line});
    Lines stem;
    const std::size_t stemEnd = run_.lines[0];
    std::u16string firstLine;
    if (stemStart < stemEnd) {
      firstLine = withoutQuestionType(lines_[stemStart].text);
      stem.push_back(firstLine);
    }
    const LineRecord* second = nullptr;  // the stem's second line
    for (std::size_t at = stemStart + 1; at < stemEnd; ++at) {
      if (const Role role = roleAt(lines_[at], Place::Stem); isScreenRole(role)) {
        if (isShapeRole(role)) question_.droppedByShape.push_back({lines_[at].text, PieceRole::Stem});
        continue;
      }
      stem.push_back(lines_[at].text);
      if (second == nullptr) second = &lines_[at];
    }
    // Only the top of the screen holds a page's title.
    if (topOfScreen && second != nullptr && isTitleShapedStemStart(lines_[stemStart], *second)) {
      question_.keptByShape.push_back({lines_[stemStart].text, PieceRole::Stem});
    }
    question_.pieces.push_back({PieceRole::Stem, joinedBy(stem, CRLF)});
    question_.twins = run_.twins;
    options_.resize(run_.count);
    // A badge's text line is its option's whatever it holds.
    if (run_.form == MarkerForm::Badge && !run_.pictures) {
      for (OptionText& option : options_) option.keepFirstLine();
    }
    readOptions();
    return finish();
  }

 private:
  void readOptions() {
    for (std::size_t k = 0; k < run_.count; ++k) {
      if (!readOption(k)) return;
    }
  }

  // Reads option `k`'s lines; false where the panel begins inside them.
  bool readOption(std::size_t k) {
    const std::size_t next = k + 1 < run_.count ? run_.lines[k + 1] : lines_.size();
    if (const std::u16string_view text = run_.text(lines_, k); !text.empty()) addLine(k, text, true);
    std::size_t at = run_.lines[k] + 1;
    // The line right after a badge is its option's text, whatever it holds.
    if (run_.form == MarkerForm::Badge && !run_.pictures && at < next) {
      addLine(k, lines_[at++].text, true);
    }
    bool ended = false;  // by a line of the app's buttons
    for (; at < next; ++at) {
      const LineRecord& line = lines_[at];
      const Role role = roleAt(line, Place::Options, contextAt(at));
      // Only after the last option: any earlier panel line would have ended the run.
      if (isPanelRole(role) && !optionsOwnHeading(line, k)) return panelFrom(at);
      afterButtonLine_ = role == Role::Buttons;
      if (role == Role::Marker && line.capital()->form == run_.form && !question_.outOfTurn) {
        question_.outOfTurn = LetterOutOfTurn{k, line.capital()->letter};
      }
      if (role == Role::Statistic) {
        // A statistic is the review panel's: the options end before it.
        options_.resize(k + 1);
        return panelFrom(at);
      }
      if (role == Role::Buttons) {
        // The last option's end is the panel's start.
        if (k + 1 == run_.count) return panelFrom(at + 1);
        ended = true;
        continue;
      }
      if (dropsAmongOptions(role, at, k)) continue;
      if (ended) {
        kept_.push_back(line.text);
      } else {
        addLine(k, line.text, false);
      }
    }
    return true;
  }

  // Whether line `at` among option `k`'s lines, of `role`, is the screen's
  // own and goes; one that goes by its shape alone is said.
  bool dropsAmongOptions(Role role, std::size_t at, std::size_t k) {
    if (role == Role::Screen || role == Role::PageLine) return true;
    if (isShapeRole(role)) {
      question_.droppedByShape.push_back({lines_[at].text, PieceRole::Option, k});
      return true;
    }
    // Figures alone are the screen's own where more of the screen follows.
    return role == Role::Figures && at + 1 < lines_.size() &&
           isScreenRole(roleAt(lines_[at + 1], Place::Options));
  }

  // "原文：… 解释：…" in every option before the last: the heading is the
  // options' own word, and a line that opens with it goes on with the last.
  [[nodiscard]] bool optionsOwnHeading(const LineRecord& line, std::size_t k) const {
    if (line.heading != HeadingForm::WithText || k < 2) return false;
    const std::size_t end = line.text.find_first_of(u"：:】");
    if (end == kNpos) return false;
    const std::u16string_view heading = line.text.substr(0, end + 1);
    return std::all_of(options_.begin(), options_.begin() + static_cast<std::ptrdiff_t>(k),
                       [&](const OptionText& option) { return option.holds(heading); });
  }

  // What the reader knows of the lines before line `at` among the options.
  [[nodiscard]] PlaceContext contextAt(std::size_t at) const {
    return {.afterButtonLine = afterButtonLine_,
            .continuesLine = continuesLine(lines_[at - 1], widest_)};
  }

  // Adds a line to option `k` without what the app wrote beside it of the
  // student's choice, and a tag of the right answer marks the option. A later
  // line that a result phrase ends is the app's whole ("答对了！", "你选择了 C ·
  // 回答正确"); the option's `own` first line keeps a phrase that is all its
  // text ("回答正确" as an option).
  void addLine(std::size_t k, std::u16string_view line, bool own) {
    if (!own && isResultPhrase(line)) return;
    const OptionResult result = optionResultOf(line);
    if (!own && result.phrase) return;
    if (result.rightTag && (tagged_.empty() || tagged_.back() != k)) tagged_.push_back(k);
    if (!result.text.empty()) options_[k].add(result.text);
  }

  // The last option's last line, kept though shaped like a button.
  void noteButtonShapedEnd() {
    if (options_.empty() || options_.back().beforeLast().empty()) return;
    const OptionText& last = options_.back();
    if (isButtonShapedOptionEnd(last.beforeLast(), last.last())) {
      question_.keptByShape.push_back({last.last(), PieceRole::Option, options_.size() - 1});
    }
  }

  // The explanation's last line, kept though shaped like the screen's: the
  // view of it is its line's, for the piece holds a copy.
  void noteScreenShapedExplanationEnd() {
    const Piece* explanation = question_.find(PieceRole::Explanation);
    if (explanation == nullptr) return;
    const std::u16string_view text = explanation->text;
    const std::size_t lastBreak = text.rfind(CRLF);
    if (lastBreak == kNpos) return;
    const std::u16string_view last = text.substr(lastBreak + CRLF.size());
    const std::size_t beforeBreak = text.rfind(CRLF, lastBreak == 0 ? 0 : lastBreak - 1);
    const std::size_t beforeStart = beforeBreak == kNpos ? 0 : beforeBreak + CRLF.size();
    if (!isScreenShapedExplanationEnd(text.substr(beforeStart, lastBreak - beforeStart), last)) return;
    for (std::size_t at = lines_.size(); at > *panelAt_; --at) {
      if (lines_[at - 1].text != last) continue;
      question_.keptByShape.push_back({lines_[at - 1].text, PieceRole::Explanation});
      return;
    }
  }

  bool panelFrom(std::size_t at) {
    panelAt_ = at;
    return false;
  }

  Question finish() {
    std::vector<std::size_t> ticked;
    noteButtonShapedEnd();
    for (std::size_t k = 0; k < options_.size(); ++k) {
      bool tick = false;
      question_.pieces.push_back({PieceRole::Option, options_[k].finish(tick)});
      // A tick that stood in the place of the option's letter ticks it too.
      if (tick || run_.tickedLetter(k)) ticked.push_back(k);
    }
    const std::size_t afterOptions = question_.pieces.size();
    for (const std::u16string_view line : kept_) {
      question_.pieces.push_back({PieceRole::Kept, std::u16string(line)});
    }
    if (panelAt_) {
      readPanel(lines_, *panelAt_, question_);
      noteScreenShapedExplanationEnd();
    }
    // Without an answer line, the app's "(正确答案)" tags, or else its ticks,
    // say which options are right.
    if (question_.find(PieceRole::Answer) == nullptr) {
      if (!tagged_.empty()) {
        writeAnswer(tagged_, afterOptions);
        question_.answerFromTag = true;
      } else if (!ticked.empty()) {
        writeAnswer(ticked, afterOptions);
        question_.answerFromTicks = true;
      }
    }
    std::vector<Piece>& pieces = question_.pieces;
    std::stable_partition(pieces.begin(), pieces.end(),
                          [](const Piece& piece) { return piece.role != PieceRole::Kept; });
    return std::move(question_);
  }

  // The answer line of options `right`, written after the options.
  void writeAnswer(const std::vector<std::size_t>& right, std::size_t afterOptions) {
    std::u16string answer(kAnswerMark);
    answer.append(kAnswerMarkColon);
    for (const std::size_t k : right) answer.append(kOptionLabels[k].substr(0, 1));
    question_.pieces.insert(question_.pieces.begin() + static_cast<std::ptrdiff_t>(afterOptions),
                            Piece{PieceRole::Answer, std::move(answer)});
  }

  LineSpan lines_;
  const Run& run_;
  Question question_;
  std::vector<OptionText> options_;
  Lines kept_;  // lines after a button line that ended an option
  std::optional<std::size_t> panelAt_;
  bool afterButtonLine_ = false;
  std::vector<std::size_t> tagged_;  // the options a "(正确答案)" tag marks
  std::uint16_t widest_ = 0;         // the question's widest line, in halves
};

// The part of the question that line `at` of its lines stands in: the stem
// before option A's marker, an option up to the panel, the explanation after.
ShapeLine partAt(std::size_t at, const Run& run, std::optional<std::size_t> panelAt) {
  if (at < run.lines[0]) return {{}, PieceRole::Stem};
  if (panelAt && at >= *panelAt) return {{}, PieceRole::Explanation};
  std::size_t k = 0;
  while (k + 1 < run.count && run.lines[k + 1] <= at) ++k;
  return {{}, PieceRole::Option, k};
}

// The watermarks among a question's lines, each dropped by its shape alone:
// the lines that are one, and the ones cut off the end of a line, which stand
// in `text` right after the line's record.
void noteWatermarks(LineSpan own, std::u16string_view text, const Run& run,
                    std::optional<std::size_t> panelAt, Question& question) {
  const char16_t* const first = text.data();
  for (std::size_t at = 0; at < own.size(); ++at) {
    const LineRecord& line = own[at];
    ShapeLine dropped = partAt(at, run, panelAt);
    // The line right after a badge is its option's text, whatever it holds
    // ("http://www.example.com").
    const bool afterBadge = dropped.part == PieceRole::Option && run.form == MarkerForm::Badge &&
                            !run.pictures && at == run.lines[dropped.option] + 1;
    if (line.page == PageLine::Watermark && !afterBadge) {
      dropped.line = line.text;
      question.droppedByShape.push_back(dropped);
      continue;
    }
    if (line.text.data() < first || line.text.data() > first + text.size()) continue;
    const auto end = static_cast<std::size_t>(line.text.data() - first) + line.text.size();
    std::size_t stop = end;
    while (stop < text.size() && !isLineBreak(text[stop])) ++stop;
    const std::u16string_view rest = trimSpaces(text.substr(end, stop - end));
    if (!rest.empty() && pageLineOf(rest) == PageLine::Watermark) {
      dropped.line = rest;
      question.droppedByShape.push_back(dropped);
    }
  }
}

// The run with its lines counted from line `begin`.
Run shifted(Run run, std::size_t begin) {
  for (std::size_t k = 0; k < run.count; ++k) run.lines[k] -= static_cast<std::uint32_t>(begin);
  return run;
}

}  // namespace

void readQuestions(std::u16string_view text, const std::function<void(Question)>& take) {
  std::optional<std::size_t> beforeBar;
  LineRecords lines = linesAroundBar(text, beforeBar);
  std::vector<std::u16string_view> firstDropped;
  std::size_t stemStart = stemStartOf(lines, 0, lines.size(), &firstDropped);
  if (stemStart == lines.size()) return;
  // Options come after the typed bar; without one, the stem's first line never
  // opens an option ("A、B两地相距…").
  OptionLines found = findOptions(std::move(lines), beforeBar.value_or(stemStart + 1));
  const LineSpan all = found.lines;
  if (!found.runs.empty()) stemStart = numberedStemStart(all, stemStart, found.runs[0].lines[0], &firstDropped);
  const std::vector<QuestionPlace> places = placeQuestions(all, found.runs, stemStart);
  // Each question is read on its own lines, as if it were the whole text.
  for (const QuestionPlace& place : places) {
    const LineSpan own = all.subspan(place.begin, place.end - place.begin);
    const Run run = shifted(found.runs[place.run], place.begin);
    std::vector<std::u16string_view> dropped;
    const std::size_t start =
        place.begin == 0 ? stemStart
                         : numberedStemStart(own, stemStartOf(own, 0, run.lines[0], &dropped), run.lines[0], &dropped);
    QuestionReader reader(own, run);
    Question question =
        reader.read(start, place.begin == 0 ? std::move(firstDropped) : dropped, place.begin == 0);
    question.guessedStemStart = place.guessed;
    noteWatermarks(own, text, run, reader.panelAt(), question);
    // The pieces view the text, not its lines: after the last question the
    // lines go before the question is written.
    if (&place == &places.back()) LineRecords().swap(found.lines);
    take(std::move(question));
  }
}

Question readQuestion(std::u16string_view text) {
  std::optional<Question> first;
  readQuestions(text, [&](Question question) {
    if (!first) first = std::move(question);
  });
  return first ? std::move(*first) : Question{};
}

}  // namespace quiztidy
