// The screen's rows and notes by their shape alone, for the words the tables
// lack: a row of items parted by wide gaps, and a note that an icon opens.
// Engine-internal.
#pragma once

#include <cstddef>
#include <string_view>

namespace quiztidy {

// The length of the longest item of `line` read as a row: items parted by two
// spaces or more, a wide space, a tab, or a separator between spaces, never
// inside brackets (the blank "（  ）"), an item's own spaces single ("☆ 收藏",
// "对 186"). kNpos where the line holds a sentence's marks, leaves a bracket
// open, or is no row of two items or more.
[[nodiscard]] std::size_t longestRowItem(std::u16string_view line);

// After the options, a row of the app's buttons or tabs: items of a few units
// on a short line without a colon ("最佳解析    官方解析"), or a line ending in
// a link's arrow after a space ("真题解析 ›"). `longest` is longestRowItem's.
[[nodiscard]] bool isButtonRowByShape(std::u16string_view line, std::size_t longest);

// Above a stem, a bar of the screen's: items of a few words, with its clocks
// and timers ("GRE Quant · Practice Set 3      ⏱ 01:47", "MULTIPLE CHOICE ·
// 2 POINTS"), not a question type before its stem. `longest` as above.
[[nodiscard]] bool isTopRowByShape(std::u16string_view line, std::size_t longest);

// A note of the app: an icon and a space before its words ("⚠ 本题已更新",
// "🔊 点击喇叭听标准读音").
[[nodiscard]] bool isNoticeByShape(std::u16string_view line);

}  // namespace quiztidy
