#include "engine/question_checks.h"

#include <cstddef>
#include <optional>

#include "engine/answer_panel.h"
#include "engine/lines.h"
#include "engine/option_labels.h"
#include "engine/option_markers.h"
#include "engine/panel_words.h"
#include "engine/text.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

// The letter of option `index`, as its label writes it.
std::u16string letterOf(std::size_t index) {
  return std::u16string(kOptionLabels[index].substr(0, 1));
}

}  // namespace

std::vector<Finding> checkReadQuestion(const Question& question) {
  std::vector<Finding> findings;
  if (question.guessedStemStart) findings.push_back({FindingKind::GuessedStemStart, u""});
  std::vector<std::u16string_view> options;
  for (const Piece& piece : question.pieces) {
    if (piece.role == PieceRole::Option) options.push_back(piece.text);
  }
  const std::size_t count = options.size();
  const Piece* answer = question.find(PieceRole::Answer);
  if (answer != nullptr) {
    std::u16string missing;
    for (const std::size_t letter : answerLetters(answer->text)) {
      if (letter >= count) missing += letterOf(letter);
    }
    if (!missing.empty()) findings.push_back({FindingKind::AnswerWithoutOption, missing});
  }
  if (question.outOfTurn) {
    findings.push_back({FindingKind::LetterOutOfTurn,
                        letterOf(question.outOfTurn->after) + letterOf(question.outOfTurn->letter)});
  }
  for (const LetterFromTwin& twin : question.twins) {
    findings.push_back({FindingKind::LetterFromTwin, letterOf(twin.letter), std::u16string(twin.from)});
  }
  if (question.answerFromTicks) findings.push_back({FindingKind::AnswerFromTicks, u""});
  if (question.answerFromTag) findings.push_back({FindingKind::AnswerFromTag, u""});
  // An answer inside the stem or an option: recognition ran the panel into it.
  const std::u16string stem = flattenLines(question.find(PieceRole::Stem)->text);
  if (holdsAnswer(stem)) findings.push_back({FindingKind::AnswerInStem, u""});
  for (std::size_t i = 0; i < count; ++i) {
    if (holdsAnswer(options[i])) findings.push_back({FindingKind::AnswerInOption, letterOf(i)});
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (options[i].empty()) findings.push_back({FindingKind::EmptyOption, letterOf(i)});
  }
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = i + 1; j < count; ++j) {
      if (!options[i].empty() && options[i] == options[j]) {
        findings.push_back({FindingKind::SameOptions, letterOf(i) + letterOf(j)});
      }
    }
  }
  // An answer line of its mark alone ("正确答案：" before the app's buttons)
  // names no answer either.
  const bool answerNamed = answer != nullptr && [&] {
    const std::optional<AnswerMark> mark = answerMarkOfLine(answer->text);
    return !mark || !trimSpaces(std::u16string_view(answer->text).substr(mark->end)).empty();
  }();
  if (!answerNamed) findings.push_back({FindingKind::NoAnswerLine, u""});
  if (stem.empty()) findings.push_back({FindingKind::EmptyStem, u""});
  // A line kept that no rule names: the first one, whether it stands on its
  // own after the question or where it was, shaped like the screen's.
  if (const Piece* kept = question.find(PieceRole::Kept)) {
    findings.push_back({FindingKind::UnnamedLine, u"", kept->text});
  } else if (!question.keptByShape.empty()) {
    findings.push_back({FindingKind::UnnamedLine, u"", std::u16string(question.keptByShape.front())});
  }
  if (!question.droppedByShape.empty()) {
    findings.push_back(
        {FindingKind::DroppedByShape, u"", std::u16string(question.droppedByShape.front())});
  }
  return findings;
}

std::vector<Finding> checkTextQuestion(std::u16string_view stemText,
                                       std::u16string_view outputText) {
  std::vector<Finding> findings;
  const std::vector<std::u16string_view> lines = splitAll(outputText, CRLF);
  std::size_t optionLines = 0;
  bool answered = false;
  for (std::size_t at = 1; at < lines.size() && !answered; ++at) {
    answered = findFirst(lines[at], kAnswerMark) > 0;
    if (!answered && !linesOf(lines[at]).empty()) ++optionLines;
  }
  if (!answered) findings.push_back({FindingKind::NoAnswerLine, u""});
  if (linesOf(replaceAll(stemText, kStemEndMark, u"")).empty()) {
    findings.push_back({FindingKind::EmptyStem, u""});
  }
  if (optionLines > kFourLabels) findings.push_back({FindingKind::MoreThanFourOptions, u""});
  return findings;
}

}  // namespace quiztidy
