#include "engine/question_checks.h"

#include <cstddef>
#include <optional>
#include <string>

#include "engine/answer_panel.h"
#include "engine/lines.h"
#include "engine/option_labels.h"
#include "engine/option_markers.h"
#include "engine/panel_words.h"
#include "engine/screen_rows.h"
#include "engine/text.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

// The letter of option `index`, as its label writes it.
std::u16string letterOf(std::size_t index) {
  // Takes the first unit of the label, so 0 gives the first option's letter. The index is not
  // checked here and must lie within kOptionLabels.
  return std::u16string(kOptionLabels[index].substr(0, 1));
}

// The checks of one written question, each finding with the places of the
// result it concerns.
class QuestionChecker {
 public:
  QuestionChecker(const Question& question, const WrittenQuestion& written, std::size_t offset)
      : question_(question), written_(written), offset_(offset) {
    for (std::size_t index = 0; index < question.pieces.size(); ++index) {
      const PieceRole role = question.pieces[index].role;
      if (role == PieceRole::Option) options_.push_back(index);
      if (role == PieceRole::Answer) answer_ = index;
    }
  }

  std::vector<Finding> check() {
    // In the order of the kinds: the most telling first.
    if (question_.guessedStemStart) add(FindingKind::GuessedStemStart, u"", stemStart());
    checkLetters();
    checkAnswersInside();
    checkOptions();
    checkAnswerLine();
    checkLinesOfTheScreen();
    return std::move(findings_);
  }

 private:
  void add(FindingKind kind, std::u16string letters, std::vector<TextRange> ranges,
           std::u16string quote = {}) {
    for (TextRange& range : ranges) range.start += offset_;
    findings_.push_back({kind, std::move(letters), std::move(quote), std::move(ranges)});
  }

  std::vector<TextRange> lines(std::size_t piece) const { return written_.linesOf(piece); }
  std::vector<TextRange> optionLine(std::size_t k) const { return lines(options_[k]); }
  std::vector<TextRange> answerLine() const { return answer_ ? lines(*answer_) : std::vector<TextRange>{}; }
  std::vector<TextRange> stemStart() const {
    std::vector<TextRange> stem = lines(0);
    if (stem.size() > 1) stem.resize(1);
    return stem;
  }
  std::u16string_view option(std::size_t k) const { return question_.pieces[options_[k]].text; }

  // The lines of the part a line of the screen's shape stood in or went from;
  // none when that part is not written.
  std::vector<TextRange> partLines(const ShapeLine& line) const {
    switch (line.part) {
      case PieceRole::Stem: return lines(0);
      case PieceRole::Option:
        return line.option < options_.size() ? optionLine(line.option) : std::vector<TextRange>{};
      default:
        if (const Piece* piece = question_.find(line.part)) {
          return lines(static_cast<std::size_t>(piece - question_.pieces.data()));
        }
        return {};
    }
  }

  // The answer names a letter with no option; a letter out of turn; letters
  // read from twins; an answer written from ticks or a tag.
  void checkLetters() {
    if (answer_) {
      std::u16string missing;
      for (const std::size_t letter : answerLetters(question_.pieces[*answer_].text)) {
        if (letter >= options_.size()) missing += letterOf(letter);
      }
      if (!missing.empty()) add(FindingKind::AnswerWithoutOption, missing, answerLine());
    }
    if (const std::optional<LetterOutOfTurn> out = question_.outOfTurn) {
      add(FindingKind::LetterOutOfTurn, letterOf(out->after) + letterOf(out->letter),
          optionLine(out->after));
    }
    for (const LetterFromTwin& twin : question_.twins) {
      add(FindingKind::LetterFromTwin, letterOf(twin.letter), optionLine(twin.letter),
          std::u16string(twin.from));
    }
    if (question_.answerFromTicks) add(FindingKind::AnswerFromTicks, u"", answerLine());
    if (question_.answerFromTag) add(FindingKind::AnswerFromTag, u"", answerLine());
  }

  // An answer inside the stem or an option: recognition ran the panel into it.
  void checkAnswersInside() {
    if (holdsAnswer(flattenLines(question_.pieces[0].text))) {
      add(FindingKind::AnswerInStem, u"", answerMarkInStem());
    }
    for (std::size_t k = 0; k < options_.size(); ++k) {
      if (holdsAnswer(option(k))) add(FindingKind::AnswerInOption, letterOf(k), optionLine(k));
    }
  }

  // The mark as the stem is written; the stem's first line where it stands
  // only across two written lines.
  std::vector<TextRange> answerMarkInStem() const {
    for (const TextRange line : lines(0)) {
      const std::u16string_view text = std::u16string_view(written_.text).substr(line.start, line.length);
      if (const std::optional<TextRange> mark = answerIn(text)) {
        return {{line.start + mark->start, mark->length}};
      }
    }
    return stemStart();
  }

  // An empty option, or two options alike.
  void checkOptions() {
    for (std::size_t k = 0; k < options_.size(); ++k) {
      if (option(k).empty()) add(FindingKind::EmptyOption, letterOf(k), optionLine(k));
    }
    for (std::size_t i = 0; i < options_.size(); ++i) {
      for (std::size_t j = i + 1; j < options_.size(); ++j) {
        if (option(i).empty() || option(i) != option(j)) continue;
        std::vector<TextRange> both = optionLine(i);
        for (const TextRange line : optionLine(j)) both.push_back(line);
        add(FindingKind::SameOptions, letterOf(i) + letterOf(j), both);
      }
    }
  }

  // No answer line, or one of its mark alone ("正确答案：" before the app's
  // buttons), which names no answer either; no stem.
  void checkAnswerLine() {
    const bool named = answer_ && [&] {
      const std::u16string_view answer = question_.pieces[*answer_].text;
      const std::optional<AnswerMark> mark = answerMarkOfLine(answer);
      return !mark || !trimSpaces(answer.substr(mark->end)).empty();
    }();
    if (!named) add(FindingKind::NoAnswerLine, u"", {});
    if (flattenLines(question_.pieces[0].text).empty()) add(FindingKind::EmptyStem, u"", {});
  }

  // A line kept that no rule names: the first one, whether it stands on its
  // own after the question or where it was, shaped like the screen's; a line
  // dropped by its shape alone, marked on the part it was dropped from.
  void checkLinesOfTheScreen() {
    if (const Piece* kept = question_.find(PieceRole::Kept)) {
      add(FindingKind::UnnamedLine, u"", lines(static_cast<std::size_t>(kept - question_.pieces.data())),
          kept->text);
    } else if (!question_.keptByShape.empty()) {
      const ShapeLine& line = question_.keptByShape.front();
      add(FindingKind::UnnamedLine, u"", partLines(line), std::u16string(line.line));
    }
    if (!question_.droppedByShape.empty()) {
      const ShapeLine& line = question_.droppedByShape.front();
      add(FindingKind::DroppedByShape, u"", partLines(line), std::u16string(line.line));
    }
  }

  const Question& question_;
  const WrittenQuestion& written_;
  std::size_t offset_;
  std::vector<std::size_t> options_;  // the pieces of the options, A first
  std::optional<std::size_t> answer_;
  std::vector<Finding> findings_;
};

}  // namespace

std::vector<Finding> checkReadQuestion(const Question& question, const WrittenQuestion& written,
                                       std::size_t offset) {
  return QuestionChecker(question, written, offset).check();
}

namespace {

// An option line of a text without letters without the label it was given.
std::u16string_view withoutLabel(std::u16string_view line) {
  for (const std::u16string_view label : kOptionLabels) {
    if (line.starts_with(label)) return line.substr(label.size());
  }
  return line;
}

// The letter that such a line opens with after its label ("B、C.3    D.4"
// opens C), or none.
std::optional<std::size_t> ownLetterOf(std::u16string_view line) {
  const std::optional<Opening> opening = openingOf(withoutLabel(line), LetterCase::Capital);
  if (!opening) return std::nullopt;
  return opening->letter;
}

// What the checks of a text read without a run note of its lines as they come.
class TextLines {
 public:
  // An option line at `range` of the result.
  void option(std::u16string_view line, TextRange range) {
    // Letters of their own not in turn ("A.1    8.2" then "C.3    D.4"): the
    // letters were there, but no run of them was read.
    const std::optional<std::size_t> letter = ownLetterOf(line);
    if (letter && lastLetter_ && *letter != *lastLetter_ + 1 && !outOfTurn_) {
      outOfTurn_ = Finding{FindingKind::LetterOutOfTurn, letterOf(*lastLetter_) + letterOf(*letter), u"", {range}};
    }
    if (letter) lastLetter_ = letter;
    // A row of items parted by wide gaps ("对          错") is several lines' worth.
    if (longestRowItem(trimSpaces(withoutLabel(line))) != kNpos) unnamed(line, range);
    if (++options_ == kFourLabels + 1) fifth_ = range;
  }
  // A line after the answer line: another answer means another question that
  // this reading took for the first one's text.
  void afterAnswer(std::u16string_view line, TextRange range) {
    if (findFirst(line, kAnswerMark) > 0) unnamed(line, range);
  }

  void addTo(std::vector<Finding>& findings) const {
    if (outOfTurn_) findings.push_back(*outOfTurn_);
    if (unnamed_) findings.push_back(*unnamed_);
    if (fifth_) findings.push_back({FindingKind::MoreThanFourOptions, u"", u"", {*fifth_}});
  }

 private:
  void unnamed(std::u16string_view line, TextRange range) {
    if (!unnamed_) unnamed_ = Finding{FindingKind::UnnamedLine, u"", std::u16string(line), {range}};
  }

  std::size_t options_ = 0;
  std::optional<std::size_t> lastLetter_;
  std::optional<TextRange> fifth_;
  std::optional<Finding> outOfTurn_;
  std::optional<Finding> unnamed_;
};

}  // namespace

std::vector<Finding> checkTextQuestion(std::u16string_view stemText,
                                       std::u16string_view outputText) {
  std::vector<Finding> findings;
  const std::vector<std::u16string_view> lines = splitAll(outputText, CRLF);
  TextLines checked;
  bool answered = false;
  std::size_t start = lines.empty() ? 0 : lines[0].size() + CRLF.size();
  for (std::size_t at = 1; at < lines.size(); ++at) {
    const TextRange range{start, lines[at].size()};
    start += lines[at].size() + CRLF.size();
    if (answered) {
      checked.afterAnswer(lines[at], range);
      continue;
    }
    answered = findFirst(lines[at], kAnswerMark) > 0;
    if (!answered && !linesOf(lines[at]).empty()) checked.option(lines[at], range);
  }
  if (!answered) findings.push_back({FindingKind::NoAnswerLine, u""});
  if (linesOf(replaceAll(stemText, kStemEndMark, u"")).empty()) {
    findings.push_back({FindingKind::EmptyStem, u""});
  }
  checked.addTo(findings);
  return findings;
}

}  // namespace quiztidy
