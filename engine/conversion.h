// The conversion engine as the window sees it: the settings a conversion
// reads, its result with what the student should look at again, and the two
// conversions. Pure functions: each reads only its arguments and keeps nothing
// between calls.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quiztidy {

// One find/replace row of the window, as its two boxes hold it. In a find text
// the word "回车" stands for a line break; a replace text is taken as typed.
struct SubstitutionRow {
  std::u16string findText;
  std::u16string replaceText;

  friend bool operator==(const SubstitutionRow&, const SubstitutionRow&) = default;
};

// The window values one choice-question conversion reads: the eight
// find/replace rows, the separator and the two check boxes. The defaults here
// are the window's defaults: the window fills its boxes from a
// default-constructed record.
struct ConversionSettings {
  std::array<SubstitutionRow, 8> rows = {{
      {u"A回车", u""},
      {u"B回车", u""},
      {u"C回车", u""},
      {u"D回车", u""},
      {u"未作答", u""},
      {u"-回车", u""},
      {u"①", u"_____"},
      {u"答题结果回车", u""},
  }};
  // Ends the stem of a text in which no option letters are recognised.
  std::u16string separatorText = u".";
  // The stem on one line (Check1).
  bool flattenStem = true;
  // When false, option lines are still written one per line but get no label,
  // no filler options are added and the answer line is not repaired (Check2).
  bool labelOptions = true;

  friend bool operator==(const ConversionSettings&, const ConversionSettings&) = default;
};

enum class FindingKind {
  GuessedStemStart,     // where the question's stem starts after the one before was guessed
  AnswerWithoutOption,  // the answer names a letter past the last option
  LetterOutOfTurn,      // a line among the options opens a letter out of turn
  LetterFromTwin,       // an option's letter was read from what recognition made of it
  AnswerFromTicks,      // no answer line: the answer is written from the ticks by the options
  AnswerFromTag,        // no answer line: the answer is written from a "(正确答案)" by an option
  AnswerInStem,         // the stem holds an answer mark with option letters
  AnswerInOption,       // an option holds an answer mark with option letters
  EmptyOption,          // an option with no text
  SameOptions,          // two options with the same text
  NoAnswerLine,         // no answer line
  EmptyStem,            // no stem
  UnnamedLine,          // a line kept that no rule names
  DroppedByShape,       // a line dropped as the screen's own by its shape alone, no word of a table
  MoreThanFourOptions,  // a text without letters gave more than four option lines
};

// A stretch of the result text, in code units from 0.
struct TextRange {
  std::size_t start = 0;
  std::size_t length = 0;

  friend bool operator==(const TextRange&, const TextRange&) = default;
};

// What a question, as written, may have wrong: its kind, the option letters it
// concerns, in the order the window says them ("C"; "BG": G stands after B),
// the text it quotes (what a letter was read from, the line kept), whole, and
// where in the result text it is to be checked: the lines it concerns, or the
// answer mark in a stem; none for a part that is missing.
struct Finding {
  FindingKind kind;
  std::u16string letters;
  std::u16string quote = {};
  std::vector<TextRange> ranges = {};

  friend bool operator==(const Finding&, const Finding&) = default;
};

enum class ConversionOutcome {
  Converted,  // every stage ran; outputText holds the question
  // no options recognised, and no "。", ".", "|" or separator left after the
  // labels were stripped
  NoStemEnd,
};

struct ConversionResult {
  std::u16string sourceText;  // the input with its line breaks normalised
  ConversionOutcome outcome = ConversionOutcome::NoStemEnd;
  std::u16string outputText;  // empty unless outcome is Converted
  // The findings of each question, as written, one entry a question in the
  // order they stand (one for a text without recognised options): most
  // telling first, empty for a question that passed every check. No entries
  // unless outcome is Converted.
  std::vector<std::vector<Finding>> findings;
};

// Turns recognised quiz text into tidy questions (stem, options "A、", "B、",
// …, answer line). A text whose option markers are recognised is read from its
// layout; any other text goes through the fixed stages of the text conversion.
[[nodiscard]] ConversionResult convertChoiceQuestion(std::u16string_view inputText,
                                                     const ConversionSettings& settings);

// Other-question flattening, one piece of a question (stem, answer or
// comment) on one line for pasting elsewhere: every CR and LF becomes a space
// of its own, every "- " is deleted, "①" and "②" become the blank " _____ ",
// and the marker "未作答" is deleted. The text is taken exactly as given: no
// line-break normalisation, no trimming.
[[nodiscard]] std::u16string flattenQuestionText(std::u16string_view text);

}  // namespace quiztidy
