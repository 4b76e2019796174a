#include "engine/screen_rows.h"

#include <algorithm>
#include <cstddef>

#include "engine/question_types.h"
#include "engine/screen_statistics.h"
#include "engine/token_reader.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

// A panel's button row: short items on a short line; a link's arrow ends a
// line after a space: "免费领取 >", "真题解析 ›".
constexpr std::size_t kLongestShapedButton = 10;
constexpr std::size_t kLongestShapedRow = 60;
constexpr std::u16string_view kLinkArrows = u">›»〉";

// A bar above a stem: items of a few words.
constexpr std::size_t kLongestTopItem = 40;

// The separators that also compare ("i > ii > iii"): they part a row's items
// only at an end of the line ("< 上一题", "下一题 >").
constexpr std::u16string_view kComparisons = u"<>";

// Whether an item of a row ends at `at`: two spaces or more, a wide space or
// a tab, or a separator between spaces or at an end of the line ("Set 3 ·
// 听力", "‹ 返回"; not "斯蒂芬·霍金", "帕特里克 ·莫", "|t| \geqslant").
bool partsItems(std::u16string_view line, std::size_t at) {
  const char16_t unit = line[at];
  if (kRowSeparators.find(unit) != kNpos) {
    const bool end = at == 0 || at + 1 == line.size();
    if (kComparisons.find(unit) != kNpos && !end) return false;
    return (at == 0 || isSpace(line[at - 1])) && (at + 1 == line.size() || isSpace(line[at + 1]));
  }
  // A space alone parts nothing: before a separator, the separator parts.
  return isSpace(unit) && (unit != u' ' || (at + 1 < line.size() && isSpace(line[at + 1])));
}

// How deep inside brackets a row's reading stands after `unit`.
int bracketDepthAfter(char16_t unit, int depth) {
  for (const Brackets& brackets : kBrackets) {
    if (unit == brackets.open[0]) return depth + 1;
    if (unit == brackets.close[0]) return std::max(0, depth - 1);
  }
  return depth;
}

// An app's icon: a pictograph (the emoji, in surrogate pairs), a sign of the
// miscellaneous symbols or dingbats; never a circled number ("①"), which
// numbers a stem's statements.
bool isIcon(char16_t unit) {
  return (unit >= 0xD83C && unit <= 0xD83E) || (unit >= 0x2600 && unit <= 0x27BF) ||
         (unit >= 0x2B00 && unit <= 0x2BFF);
}

}  // namespace

std::size_t longestRowItem(std::u16string_view line) {
  // Most lines hold no space at all, and no row is without one.
  if (std::ranges::none_of(line, isSpace) || line.find_first_of(kProseMarks) != kNpos) return kNpos;
  std::size_t items = 0;
  std::size_t longest = 0;
  int depth = 0;
  for (std::size_t at = 0; at < line.size();) {
    std::size_t end = at;
    while (end < line.size() && (depth > 0 || !partsItems(line, end))) {
      depth = bracketDepthAfter(line[end++], depth);
    }
    if (end > at) ++items;
    longest = std::max(longest, end - at);
    TokenReader gap{line, end};
    rowGap(gap);
    at = std::max(gap.at, end + 1);
  }
  // A bracket still open at the line's end goes on to the next line.
  return items >= 2 && depth == 0 ? longest : kNpos;
}

bool isButtonRowByShape(std::u16string_view line, std::size_t longest) {
  const bool arrow = line.size() >= 2 && kLinkArrows.find(line.back()) != kNpos && isSpace(line[line.size() - 2]);
  if ((!arrow && longest > kLongestShapedButton) || line.size() > kLongestShapedRow ||
      std::ranges::any_of(kColons, [&](std::u16string_view colon) { return line.find(colon) != kNpos; })) {
    return false;
  }
  return longest <= kLongestShapedButton || line.find_first_of(kProseMarks) == kNpos;
}

bool isTopRowByShape(std::u16string_view line, std::size_t longest) {
  if (longest > kLongestTopItem) return false;
  // A question type before its stem on one line ("单选题  下列…") is the
  // stem's first line, the type going.
  TokenReader type{line};
  return !takeQuestionType(type, true);
}

bool isNoticeByShape(std::u16string_view line) {
  if (line.empty() || !isIcon(line[0])) return false;
  const std::size_t icon = line.size() > 1 && line[1] >= 0xDC00 && line[1] <= 0xDFFF ? 2 : 1;
  return icon + 1 < line.size() && isSpace(line[icon]) && !isSpace(line[icon + 1]);
}

}  // namespace quiztidy
