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

// The form of a marker, an index into the table of forms. All badges (a
// marker alone on its line, its option's text on the lines after it) are one
// form, whatever mark they carry.
using MarkerForm = std::size_t;
extern const MarkerForm kBadgeForm;

struct Opening {
  MarkerForm form;
  std::size_t letter;        // 0 for A
  std::u16string_view text;  // what follows the marker on its line
};

// The option the line opens, if any. The first form whose marker the line
// starts with decides; a marker with nothing after it is a badge.
[[nodiscard]] std::optional<Opening> openingOf(std::u16string_view line);

// A run of markers in one form opening A, B, C, … in order: the line of each.
struct Run {
  MarkerForm form = 0;
  std::size_t count = 0;
  std::array<std::size_t, kMostOptions> lines{};
};

// The longest run of at least A and B from line `from` on, the first of
// equally long ones; a run of no options when there is none. Nothing after
// the start of an explanation is an option, and the rest of the panel ends
// every run.
[[nodiscard]] Run findOptionRun(const Lines& lines, std::size_t from);

}  // namespace quiztidy
