// The phone's status bar at the top of the screen, by its items' words and by
// its shape; it stands above a question's stem only. Engine-internal.
#pragma once

#include <string_view>

namespace quiztidy {

// Whether `line` (trimmed) is the phone's status bar: only status items (a
// clock, a network word, a battery percentage, the carrier's name, a number of
// up to three digits, an icon as recognition reads it), with or without spaces
// between them, at least one of them a clock, a network word or a battery
// percentage ("10:07", "5G 72%", "中国移动 ıl 4G").
[[nodiscard]] bool isStatusBar(std::u16string_view line);

// A status bar by its shape: a clock first, then items of at most 5
// characters each, at least one of them a status item (a network word, a
// percentage, a speed "1.5M/s", a carrier, an icon of the table), whatever
// the others are ("21:36 1.5M/s ✆ 5G 44", "10:24 .ıll 4G 72").
[[nodiscard]] bool isStatusBarByShape(std::u16string_view line);

}  // namespace quiztidy
