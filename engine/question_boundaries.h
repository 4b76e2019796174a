// Where one question ends and the next begins, in a text that holds several:
// a long screenshot of a review page, two questions of a scrolled list.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/line_record.h"
#include "engine/option_runs.h"

namespace quiztidy {

// A question's lines, from `begin` (its stem, with the screen's lines above
// it) to `end`, and the run of its options, by its place among the runs.
struct QuestionPlace {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t run = 0;
  bool guessed = false;  // its stem's start was guessed, not read from a sure sign
};

// The questions of `lines`, one for each run that has a stem of its own; the
// first question begins at line 0. A run without a stem of its own is the
// text of the question before it (an explanation that goes through "A.…正确；"
// "B.…错误。"). `runs` must be in the order they start, none empty.
[[nodiscard]] std::vector<QuestionPlace> placeQuestions(LineSpan lines,
                                                        const std::vector<Run>& runs,
                                                        std::size_t firstStem);

// The first line of a stem from `begin` on, before `end`: the lines above it
// that are the screen's own (the status bar, the title bar, counters,
// headings) are skipped. `end` when every line is. The lines skipped by
// their shape alone, no table word confirming them, go onto `droppedByShape`.
[[nodiscard]] std::size_t stemStartOf(LineSpan lines, std::size_t begin, std::size_t end,
                                      std::vector<std::u16string_view>* droppedByShape = nullptr);

// The stem's first line when the stem read from `start` holds, before option
// A at `optionA`, the only line that opens with a question number ("237.驾驶…")
// and the lines above it say nothing of a sentence: they are the screen's,
// dropped by their place and shape onto `droppedByShape`. `start` otherwise.
[[nodiscard]] std::size_t numberedStemStart(LineSpan lines, std::size_t start, std::size_t optionA,
                                            std::vector<std::u16string_view>* droppedByShape);

}  // namespace quiztidy
