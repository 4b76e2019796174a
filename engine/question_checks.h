// The checks a converted question is put to before the student pastes it:
// what recognition may have got wrong, said of the question as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quiztidy {

struct QuestionParts;

enum class FindingKind {
  GuessedStemStart,     // where the question's stem starts after the one before was guessed
  AnswerWithoutOption,  // the answer names a letter past the last option
  LetterOutOfTurn,      // a line among the options opens a letter out of turn
  LetterFromTwin,       // an option's letter was read from what recognition made of it
  AnswerFromTicks,      // no answer line: the answer is written from the ticks by the options
  AnswerInStem,         // the stem holds an answer mark with option letters
  AnswerInOption,       // an option holds an answer mark with option letters
  EmptyOption,          // an option with no text
  SameOptions,          // two options with the same text
  NoAnswerLine,         // no answer line
  EmptyStem,            // no stem
  UnnamedLine,          // a line kept that no rule names
  MoreThanFourOptions,  // a text without letters gave more than four option lines
};

// One finding: its kind, the option letters it concerns, in the order the
// window says them ("C"; "BG": G stands after B), and the text it quotes (what
// a letter was read from, the line kept), whole.
struct Finding {
  FindingKind kind;
  std::u16string letters;
  std::u16string quote = {};

  friend bool operator==(const Finding&, const Finding&) = default;
};

// The checks of a question read from its layout, in the order above. `parts`
// are as written: rows applied, each option on one line.
[[nodiscard]] std::vector<Finding> checkReadQuestion(const QuestionParts& parts);

// The checks of a question converted without recognised letters: its stem as
// the conversion cut it (a "|" that ends it counts for nothing), and the
// option lines and the answer line of the text it gave.
[[nodiscard]] std::vector<Finding> checkTextQuestion(std::u16string_view stemText,
                                                     std::u16string_view outputText);

}  // namespace quiztidy
