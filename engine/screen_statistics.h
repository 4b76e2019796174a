// The review panel's statistics, which the screen shows after the answer or
// the explanation: by a word of their table ("难度：★★★☆☆", "全站正确率 58%")
// or by their shape alone, a short label and a figure ("平均用时：48秒").
// Engine-internal.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/token_reader.h"

namespace quiztidy {

// Between the items of a row of the screen (buttons, statistics), besides
// spaces: the marks between them and the arrows beside them ("上一题 | 下一题",
// "收藏 · 纠错", "< 上一题    下一题 >").
inline constexpr std::u16string_view kRowSeparators = u"|｜·丨<>‹›〈〉←→";

// Takes the spaces and the marks of kRowSeparators at the reader's place; always true.
bool rowGap(TokenReader& r);

// Whether `rest` opens with a wide gap, which parts two items of a row or
// two columns of the screen: a wide space, a tab, two spaces, or spaces
// before one of kRowSeparators.
[[nodiscard]] bool opensWideGap(std::u16string_view rest);

enum class StatisticForm : std::uint8_t {
  None,
  ByWords,  // each label a word of the table, with a colon or a space
  ByShape,  // a label of 2 to 6 ideographs that the table lacks
};

// How a trimmed line is a line of one or more statistics, a wide space, two
// spaces or a row's mark apart.
[[nodiscard]] StatisticForm statisticOf(std::u16string_view line);

}  // namespace quiztidy
