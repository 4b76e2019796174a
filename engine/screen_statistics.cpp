#include "engine/screen_statistics.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>

#include "engine/units.h"

namespace quiztidy {
namespace {

bool percentage(TokenReader& r) { return r.percentage(); }

constexpr std::u16string_view kStatisticWords[] = {
    u"难度系数",
    u"难度",
    u"本题得分",
    u"得分率",
    u"正确率",
    u"全站正确率",
    u"平均正确率",
    u"易错项",
    u"作答人数",
    u"Difficulty",
    u"Accuracy",
};
constexpr std::u16string_view kStars = u"★☆";

// A statistic by its shape: a label of a few ideographs, a colon or a space,
// and a value; several on a line stand a wide space or two spaces apart.
constexpr std::size_t kFewestLabelUnits = 2;
constexpr std::size_t kMostLabelUnits = 6;
constexpr std::size_t kFewestStars = 3;
constexpr std::u16string_view kStatisticUnits[] = {
    u"人",
    u"次",
    u"万",
    u"秒",
    u"分",
    u"分钟",
    u"s",
    u"min",
};
// Only a label that ends in one of these takes a word as its value ("难度
// 中等", "易错项 C", "题型 单选题"), or a figure after a space ("答题次数 326").
constexpr std::u16string_view kLabelEndings[] = {
    u"难度",
    u"率",
    u"人数",
    u"次数",
    u"用时",
    u"得分",
    u"易错项",
    u"来源",
    u"题型",
};
// A statistic's short word: "Easy", "中等", "B".
constexpr std::size_t kShortWordUnits = 8;

// "★★★☆☆", "58%", "1.2万", "Easy".
bool statisticValue(TokenReader& r) {
  if (r.unitsOf(kStars) || r.take(percentage)) return r.atEnd() || isSpace(r.text[r.at]);
  const std::size_t start = r.at;
  r.take([](TokenReader& t) { return t.number(); });
  const std::size_t wordStart = r.at;
  while (!r.atEnd() && r.at - wordStart < kShortWordUnits &&
         (isIdeograph(r.text[r.at]) || isLatinLetter(r.text[r.at]) || isDigit(r.text[r.at]))) {
    ++r.at;
  }
  return r.at > start && (r.atEnd() || isSpace(r.text[r.at]));
}
// "难度：★★★☆☆", "全站正确率：58%", "Difficulty: Easy": one or more on a line.
bool isStatistic(std::u16string_view line) {
  TokenReader r{line};
  while (r.spaces(), !r.atEnd()) {
    if (!(r.anyOf(kStatisticWords) && r.spaces() && r.anyOf(kColons) && r.spaces() &&
          statisticValue(r))) {
      return false;
    }
  }
  return true;
}

// A statistic's label by its shape: 2 to 6 ideographs, then a colon or a space.
struct ShapedLabel {
  std::u16string_view words;
  bool colon;
};

// Whether the label ends in a word of kLabelEndings.
bool endsAsALabel(std::u16string_view label) {
  return std::ranges::any_of(kLabelEndings,
                             [&](std::u16string_view ending) { return label.ends_with(ending); });
}

// Past the label of a statistic by its shape, or none.
std::optional<ShapedLabel> shapedLabel(TokenReader& r) {
  const std::size_t start = r.at;
  while (!r.atEnd() && isIdeograph(r.text[r.at]) && r.at - start <= kMostLabelUnits) ++r.at;
  const std::u16string_view label = r.text.substr(start, r.at - start);
  if (label.size() < kFewestLabelUnits || label.size() > kMostLabelUnits) return std::nullopt;
  const std::size_t labelEnd = r.at;
  r.spaces();
  const bool colon = r.anyOf(kColons);
  if (!colon && r.at == labelEnd) return std::nullopt;
  r.spaces();
  return ShapedLabel{label, colon};
}

// Whether the value ends where `r` stands: at the line's end or before the
// next statistic, after a wide gap.
bool valueEnds(const TokenReader& r) { return r.atEnd() || opensWideGap(r.rest()); }

// A number, its thousands perhaps set apart ("1,208", "12，345").
constexpr std::u16string_view kThousandsMarks[] = {u",", u"，"};
constexpr std::size_t kThousandDigits = 3;
bool count(TokenReader& r) {
  if (!r.number()) return false;
  for (TokenReader group = r; group.anyOf(kThousandsMarks) && group.digits(kThousandDigits, kThousandDigits) &&
                              group.noDigit();) {
    r = group;
  }
  return true;
}

// "★★☆☆☆", "71%", "48秒", "326", and a word after a label of kLabelEndings.
// After a space, not a colon, a figure counts only after such a label: "等于 1"
// and "小于 0.05" are a sentence's.
bool shapedValue(TokenReader& r, const ShapedLabel& label) {
  TokenReader v = r;
  if (v.unitsOf(kStars) && v.at - r.at >= kFewestStars && valueEnds(v)) return r = v, true;
  const bool labelled = endsAsALabel(label.words);
  if (!label.colon && !labelled) return false;
  v = r;
  if (v.take(percentage) && valueEnds(v)) return r = v, true;
  v = r;
  if (count(v) && (v.anyOf(kStatisticUnits), v.noDigit()) && valueEnds(v)) return r = v, true;
  v = r;
  return labelled && statisticValue(v) && valueEnds(v) && (r = v, true);
}

// How a line of statistics in the shape of "平均用时：48秒", "答题次数 326",
// "通过率：71%　难度 ★★☆☆☆" stands, whatever its labels: its labels' words
// confirm it when each is a word of kStatisticWords ("全站正确率 91%").
enum class ShapedStatistic { None, ByWords, ByShape };
ShapedStatistic shapedStatisticOf(std::u16string_view line) {
  TokenReader r{line};
  bool byWords = true;
  bool any = false;
  while (rowGap(r), !r.atEnd()) {
    const std::optional<ShapedLabel> label = shapedLabel(r);
    if (!label || !shapedValue(r, *label)) return ShapedStatistic::None;
    byWords = byWords && std::ranges::find(kStatisticWords, label->words) != std::end(kStatisticWords);
    any = true;
  }
  if (!any) return ShapedStatistic::None;
  return byWords ? ShapedStatistic::ByWords : ShapedStatistic::ByShape;
}

}  // namespace

bool opensWideGap(std::u16string_view rest) {
  if (rest.empty() || !isSpace(rest.front())) return false;
  if (rest.front() != u' ' || (rest.size() > 1 && isSpace(rest[1]))) return true;
  const std::u16string_view marked = trimSpaces(rest);
  return !marked.empty() && kRowSeparators.find(marked.front()) != kNpos;
}

bool rowGap(TokenReader& r) {
  while (!r.atEnd() && (isSpace(r.text[r.at]) || kRowSeparators.find(r.text[r.at]) != kNpos)) {
    ++r.at;
  }
  return true;
}

StatisticForm statisticOf(std::u16string_view line) {
  const ShapedStatistic shaped = shapedStatisticOf(line);
  if (isStatistic(line) || shaped == ShapedStatistic::ByWords) return StatisticForm::ByWords;
  return shaped == ShapedStatistic::ByShape ? StatisticForm::ByShape : StatisticForm::None;
}

}  // namespace quiztidy
