// The top of the screen: the phone's status bar and the quiz app's title bar,
// which stand above a question's stem only. Engine-internal.
#pragma once

#include <string_view>

namespace quiztidy {

// Whether `line` (trimmed) is the phone's status bar: only status items (a
// clock, a network word, a battery percentage, the carrier's name, a number of
// up to three digits, an icon as recognition reads it), with or without spaces
// between them, at least one of them a clock, a network word or a battery
// percentage ("10:07", "5G 72%", "中国移动 ıl 4G").
[[nodiscard]] bool isStatusBar(std::u16string_view line);

// Whether `line` (trimmed) is the app's title bar: navigation words, then
// optionally a page title and the bar's buttons ("‹ 返回 章节练习 交卷").
// A page title without a navigation word counts only where `pageTitleAlone`
// says the line may be one, and only when it is a page name or ends with one
// after a space, "·", "-" or "》" ("地理 · 章节练习").
[[nodiscard]] bool isTitleBar(std::u16string_view line, bool pageTitleAlone);

}  // namespace quiztidy
