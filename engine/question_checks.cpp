/*
 * Tests a converted question for signs of misreading and returns what it finds, an empty list when
 * no check fires. A question read from its layout is tested part against part: answer against
 * options, options against each other. One converted without letters has only its stem and output
 * text, so its lines are counted up to the answer mark. Both functions append findings in the
 * order FindingKind declares them, so a new check belongs at its kind's place in that order.
 */
#include "engine/question_checks.h"

#include <cstddef>
#include <optional>

#include "engine/answer_panel.h"
#include "engine/choice_question.h"
#include "engine/option_labels.h"
#include "engine/option_markers.h"
#include "engine/panel_words.h"
#include "engine/units.h"
#include "engine/text.h"

namespace quiztidy {
namespace {

// The letter of option `index`, as its label writes it.
std::u16string letterOf(std::size_t index) {
  // Takes the first unit of the label, so 0 gives the first option's letter. The index is not
  // checked here and must lie within kOptionLabels.
  return std::u16string(kOptionLabels[index].substr(0, 1));
}

}  // namespace

std::vector<Finding> checkReadQuestion(const QuestionParts& parts) {
  std::vector<Finding> findings;
  if (parts.guessedStemStart) findings.push_back({FindingKind::GuessedStemStart, u""});
  const std::size_t count = parts.options.size();
  if (parts.answer) {
    std::u16string missing;
    // Letters count from 0: with three options, an answer of B and D gives 1 and 3, and only 3
    // reaches the count, so "D" is reported. All such letters share one finding.
    for (const std::size_t letter : answerLetters(*parts.answer)) {
      if (letter >= count) missing += letterOf(letter);
    }
    if (!missing.empty()) findings.push_back({FindingKind::AnswerWithoutOption, missing});
  }
  if (parts.outOfTurn) {
    findings.push_back({FindingKind::LetterOutOfTurn,
                        letterOf(parts.outOfTurn->after) + letterOf(parts.outOfTurn->letter)});
  }
  for (const LetterFromTwin& twin : parts.twins) {
    findings.push_back({FindingKind::LetterFromTwin, letterOf(twin.letter), std::u16string(twin.from)});
  }
  if (parts.answerFromTicks) findings.push_back({FindingKind::AnswerFromTicks, u""});
  // An answer inside the stem or an option: recognition ran the panel into it.
  if (holdsAnswer(flattenLines(parts.stem))) findings.push_back({FindingKind::AnswerInStem, u""});
  for (std::size_t i = 0; i < count; ++i) {
    if (holdsAnswer(parts.options[i])) findings.push_back({FindingKind::AnswerInOption, letterOf(i)});
  }
  const std::vector<std::u16string>& options = parts.options;
  for (std::size_t i = 0; i < count; ++i) {
    if (options[i].empty()) findings.push_back({FindingKind::EmptyOption, letterOf(i)});
  }
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = i + 1; j < count; ++j) {
      // Starting j after i reports each pair once: A, B and C alike give "AB", "AC" and "BC".
      // Empty options are left out, having their own finding already.
      if (!options[i].empty() && options[i] == options[j]) {
        findings.push_back({FindingKind::SameOptions, letterOf(i) + letterOf(j)});
      }
    }
  }
  // An answer line of its mark alone ("正确答案：" before the app's buttons)
  // names no answer either.
  const bool answerNamed = parts.answer && [&] {
    const std::optional<AnswerMark> mark = answerMarkOfLine(*parts.answer);
    // A line in which no mark is recognised counts as naming an answer.
    return !mark || !trimSpaces(std::u16string_view(*parts.answer).substr(mark->end)).empty();
  }();
  if (!answerNamed) findings.push_back({FindingKind::NoAnswerLine, u""});
  if (flattenLines(parts.stem).empty()) findings.push_back({FindingKind::EmptyStem, u""});
  // However many lines were kept, one finding is made, quoting the first.
  if (!parts.kept.empty()) {
    findings.push_back({FindingKind::UnnamedLine, u"", std::u16string(parts.kept.front())});
  }
  return findings;
}

std::vector<Finding> checkTextQuestion(std::u16string_view stemText,
                                       std::u16string_view outputText) {
  std::vector<Finding> findings;
  const std::vector<std::u16string_view> lines = splitAll(outputText, CRLF);
  std::size_t optionLines = 0;
  bool answered = false;
  // The output's first line is passed over, and the loop ends at the answer line, so nothing after
  // it counts as an option.
  for (std::size_t at = 1; at < lines.size() && !answered; ++at) {
    answered = findFirst(lines[at], kAnswerMark) > 0;
    if (!answered && !linesOf(lines[at]).empty()) ++optionLines;
  }
  if (!answered) findings.push_back({FindingKind::NoAnswerLine, u""});
  // The stem-end mark is removed first, or a stem of that mark alone would pass as text.
  if (linesOf(replaceAll(stemText, kStemEndMark, u"")).empty()) {
    findings.push_back({FindingKind::EmptyStem, u""});
  }
  if (optionLines > kFourLabels) findings.push_back({FindingKind::MoreThanFourOptions, u""});
  return findings;
}

}  // namespace quiztidy
