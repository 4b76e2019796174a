// The top of the screen: the quiz app's title bar and page titles, which
// stand above a question's stem only. Engine-internal.
#pragma once

#include <string_view>

namespace quiztidy {

// Whether `line` (trimmed) is the app's title bar: navigation words, then
// optionally a page title and the bar's buttons ("‹ 返回 章节练习 交卷").
// A page title without a navigation word counts only where `pageTitleAlone`
// says the line may be one, and only when it is a page name or ends with one
// after a space, "·", "-" or "》" ("地理 · 章节练习").
[[nodiscard]] bool isTitleBar(std::u16string_view line, bool pageTitleAlone);

// The shapes of the same lines, for the words the tables lack. Each admits
// the screen's lines the tables do not hold and nothing of a real question.

// Says whether what follows a title after a space is the screen's own: a
// timer, a counter, a question type, a button.
using BarEnd = bool (*)(std::u16string_view rest);

// A title bar by its shape: a navigation sign or word ("‹", "<", "〈", "←",
// "×", "返回", "关闭") before a space or the line's end, then a short title:
// words separated by a space or "·", at most 14 characters and 14
// ideographs, each of ideographs or Latin letters, or digits alone, no mark
// but a number in brackets at a word's end ("冲刺卷（二）"); then what
// `isBarEnd` or the bar's buttons take.
[[nodiscard]] bool isTitleBarByShape(std::u16string_view line, BarEnd isBarEnd);

// A page title by its ending: words of ideographs, at most 8 each and 14 in
// all, separated by a space or "·", the last of 2 or more ending in a page
// word, then what `isBarEnd` or the bar's buttons take ("考点突破",
// "闯关模式 02:15", "冲刺卷 交卷").
[[nodiscard]] bool isPageTitleByShape(std::u16string_view line, BarEnd isBarEnd);


}  // namespace quiztidy
