#include "engine/lines.h"

#include <algorithm>
#include <cstddef>

#include "engine/units.h"

namespace quiztidy {
namespace {

struct UnitRange {
  char16_t first;
  char16_t last;
};

// Chinese is written without spaces, so nothing comes between two lines where
// one of them meets the break with a character or mark of its own.
constexpr UnitRange kJoinedWithoutSpace[] = {
    {u'\u3400', u'\u4DBF'},  // CJK ideographs, extension A
    {u'\u4E00', u'\u9FFF'},  // CJK ideographs
    {u'\u3000', u'\u303F'},  // CJK marks: 、。（）【】…
    {u'\uFF00', u'\uFFEF'},  // full-width forms: ，：？（）
    {kFirstCircledNumber, u'\u24FF'},  // circled numbers
    {u'\u2018', u'\u2019'},  // ‘ ’
    {u'\u201C', u'\u201D'},  // “ ”
    {u'\u2014', u'\u2014'},  // —
    {u'\u2026', u'\u2026'},  // …
    {u'\u00B7', u'\u00B7'},  // ·
};

bool joinsWithoutSpace(char16_t unit) {
  return std::ranges::any_of(kJoinedWithoutSpace, [&](const UnitRange& range) {
    return unit >= range.first && unit <= range.last;
  });
}

bool spaceBetween(std::u16string_view before, std::u16string_view after) {
  const char16_t last = before.back();
  const char16_t first = after.front();
  if (joinsWithoutSpace(last) || joinsWithoutSpace(first)) return false;
  // A number wrapped in the middle ("约63" "00千米").
  if (isDigit(last) && isDigit(first)) return false;
  // A word wrapped at its hyphen ("well-" "known").
  return !(last == u'-' && before.size() > 1 && isLatinLetter(before[before.size() - 2]));
}

}  // namespace

Lines linesOf(std::u16string_view text) {
  Lines lines;
  lines.reserve(static_cast<std::size_t>(std::ranges::count_if(text, isLineBreak)) + 1);
  forEachLine(text, [&](std::u16string_view line) { lines.push_back(line); });
  return lines;
}

namespace {

// Appends `line` to `joined` by the joining rule; `before` is the last line
// appended.
void joinLine(std::u16string& joined, std::u16string_view& before, std::u16string_view line) {
  if (line.empty()) return;
  if (!before.empty() && spaceBetween(before, line)) joined.push_back(u' ');
  joined.append(line);
  before = line;
}

}  // namespace

std::u16string joinLines(const Lines& lines) {
  std::u16string joined;
  std::size_t size = lines.size();
  for (const std::u16string_view line : lines) size += line.size();
  joined.reserve(size);
  std::u16string_view before;
  for (const std::u16string_view line : lines) joinLine(joined, before, line);
  return joined;
}

std::u16string flattenLines(std::u16string_view text) {
  // The text's lines are joined as they are cut, never held: a piece of a
  // large text may have millions of them.
  std::u16string joined;
  joined.reserve(text.size());
  std::u16string_view before;
  forEachLine(text, [&](std::u16string_view line) { joinLine(joined, before, line); });
  return joined;
}

}  // namespace quiztidy
