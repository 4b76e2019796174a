// Option markers: the letters that open a question's options on their lines,
// in the forms the app and recognition write them, and the runs of them
// (A, B, C, … in turn) that say where each option starts.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/lines.h"
#include "engine/option_labels.h"

namespace quiztidy {

// Options A to H, as many as there are labels to write them with.
inline constexpr std::size_t kMostOptions = kOptionLabels.size();

// The index of an option letter, 0 for A: A to H, or full-width Ａ to Ｈ.
[[nodiscard]] std::optional<std::size_t> optionLetterIndex(char16_t unit);

// Whether the text is a list of option letters ("A、C", "A C"): only letters
// and the separators of a list, at least one letter.
[[nodiscard]] bool isLetterList(std::u16string_view text);

// Whether the text is a list of circled numbers ("①②", "②、④"): only the
// numbers ① to ⑳ and the separators of a list, at least one number.
[[nodiscard]] bool isCircledNumberList(std::u16string_view text);

// How many units from the start of `text` a list of option letters takes:
// its letters and the separators between them, to its last letter ("A、C，x"
// gives 3); 0 when `text` does not open with a letter.
[[nodiscard]] std::size_t letterListLength(std::u16string_view text);

// The option letters an answer names: its first run of letters and separators
// that stands apart from any Latin word ("正确答案：A、C" names A and C;
// "正确答案：Canberra" names none).
[[nodiscard]] std::vector<std::size_t> answerLetters(std::u16string_view answer);

// How a line marks the option it opens.
enum class MarkerForm {
  Badge,      // the letter alone, with or without a mark: its text on the next lines
  Inline,     // the letter, a mark or spaces, then the text: "A、2小时", "A. 1.41", "C 天坛"
  Bracketed,  // "(A)" or "（A）", then the text
  Glued,      // recognition read the badge and its text as one word: "A长城", "B1842年"
};

// Capital letters mark the options; lower-case ones do only where no capital
// run stands, for real stems list statements a, b, c.
enum class LetterCase { Capital, Lower };

struct Opening {
  MarkerForm form;
  std::size_t letter;        // 0 for A
  std::u16string_view text;  // what follows the marker on its line
};

// The option the line opens in the badge, inline or bracketed form, if any.
[[nodiscard]] std::optional<Opening> openingOf(std::u16string_view line,
                                               LetterCase letterCase = LetterCase::Capital);

// A letter read from what recognition made of it: the letter due and the
// marker's own units ("8" for B).
struct LetterFromTwin {
  std::size_t letter;
  std::u16string_view from;
};

// A run of markers in one form opening A, B, C, … in order: the line of each
// and the text after its marker on that line.
struct Run {
  MarkerForm form = MarkerForm::Badge;
  std::size_t count = 0;
  std::array<std::size_t, kMostOptions> lines{};
  std::array<std::u16string_view, kMostOptions> texts{};
  std::vector<LetterFromTwin> twins;
};

// The lines with the options found among them: `lines` as given, but for a
// row of several options ("A. 3    B. 5"), which is cut into a line for each.
// A row is cut before the next letter with a mark other than a space, where
// two spaces or a tab stand before it, or one space when the mark is followed
// by an ideograph; a cut is undone when a later line of the run opens a letter
// that it cut off.
struct OptionLines {
  Lines lines;
  Run run;
};

// The longest run of at least A and B from line `from` on, the first of
// equally long ones, in the badge, inline and bracketed forms; where they have
// none, a glued run of at least A, B and C; then a lower-case run. A run of no
// options when there is none. Nothing after the start of an explanation is an
// option, and the rest of the panel ends every run.
[[nodiscard]] OptionLines findOptions(const Lines& lines, std::size_t from);

// The judgment pair without letters ("正确" "错误", "对" "错", "√" "×",
// "True" "False") among lines `from` on: the line of its first word, when the
// pair is followed by an answer-panel line or the end.
[[nodiscard]] std::optional<std::size_t> findJudgmentPair(const Lines& lines, std::size_t from);

// A tick or cross by an option's text: "√", "✓", "✔", "×", "✗", "✘".
[[nodiscard]] bool isTickOrCross(std::u16string_view text);
// A tick alone: "√", "✓", "✔".
[[nodiscard]] bool isTick(std::u16string_view text);

}  // namespace quiztidy
