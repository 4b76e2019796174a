// Reading a copied question from its layout: its lines, the app's own lines
// around it, the option markers that say where each option starts, and the
// app's answer panel after the options.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quiztidy {

using Lines = std::vector<std::u16string_view>;

// The lines of `text`: cut at every CR and every LF, each trimmed of spaces
// (U+0020, U+3000, tab) at both ends, blank ones skipped. Views into `text`.
[[nodiscard]] Lines linesOf(std::u16string_view text);

// The lines on one line, by the joining rule: nothing between two lines where
// the one before ends or the next begins with a CJK ideograph or a CJK or
// full-width mark, where a digit meets a digit, or where the one before ends
// in a letter and "-"; one space everywhere else.
[[nodiscard]] std::u16string joinLines(const Lines& lines);

// A stem, an option or an explanation on one line: joinLines of its lines.
// Every hyphen stays.
[[nodiscard]] std::u16string flattenLines(std::u16string_view text);

// The index of an option letter, 0 for A: A to H, or full-width Ａ to Ｈ.
[[nodiscard]] std::optional<std::size_t> optionLetterIndex(char16_t unit);

// Whether the text is a list of circled numbers ("①②", "②、④"): only the
// numbers ① to ⑳ and the separators of a list, at least one number.
[[nodiscard]] bool isCircledNumberList(std::u16string_view text);

// The option letters an answer names: its first run of letters and separators
// that stands apart from any Latin word ("正确答案：A、C" names A and C;
// "正确答案：Canberra" names none).
[[nodiscard]] std::vector<std::size_t> answerLetters(std::u16string_view answer);

// A marker in the options' own form that does not continue them: the letter of
// the option it stands in and its own ("A" "x" "B" "y" "G" "z": B, then G).
struct LetterOutOfTurn {
  std::size_t after;
  std::size_t letter;
};

// The parts of a question as the text lays them out, as views into the text
// read (the answer line excepted, which is written from its mark). Without at
// least options A and B in one marker form, `options` is empty and the other
// parts are too.
struct QuestionLayout {
  Lines stem;                   // the lines before option A, less the app's own
  std::vector<Lines> options;   // option A first, each its lines after the marker
  std::optional<std::u16string> answer;
  Lines explanation;
  Lines kept;                   // lines after the options that no rule names
  std::optional<LetterOutOfTurn> outOfTurn;  // the first one among the options

  [[nodiscard]] bool recognised() const { return !options.empty(); }
};

// Reads `text`, which must outlive the layout. The first "|" of the text ends a
// line and is dropped; options are looked for only after it.
[[nodiscard]] QuestionLayout readQuestionLayout(std::u16string_view text);

// Whether the line is one of the app's own: made only of question-type words,
// counters, scores, clock times and the app's buttons, with or without spaces.
[[nodiscard]] bool isAppLine(std::u16string_view line);

}  // namespace quiztidy
