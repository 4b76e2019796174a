#include "engine/kept_shapes.h"

#include <algorithm>

#include "engine/units.h"

namespace quiztidy {
namespace {

// A screen's words are two ideographs at least ("收藏", "纠错"); a single one
// is a wrapped word's end.
constexpr std::size_t kShortestWords = 2;
constexpr std::size_t kLongestTitle = 10;
constexpr std::size_t kLongestButtons = 8;
constexpr std::size_t kLongestExplanationTail = 10;
// Widths are in halves: an ideograph counts 2.
constexpr std::size_t kHalvesPerIdeograph = 2;

// What makes a line a formula's: "$", "=", a digit or a Latin letter.
constexpr std::u16string_view kFormulaSigns = u"$=";

// The number of ideographs of a line of ideographs only; 0 for any other line.
std::size_t ideographsOnly(std::u16string_view line) {
  return std::ranges::all_of(line, isIdeograph) ? line.size() : 0;
}

bool holdsFormula(std::u16string_view line) {
  return std::ranges::any_of(line, [](char16_t unit) {
    return isDigit(unit) || isLatinLetter(unit) || kFormulaSigns.find(unit) != kNpos;
  });
}

}  // namespace

bool isTitleShapedStemStart(const LineRecord& first, const LineRecord& next) {
  const std::size_t title = ideographsOnly(first.text);
  if (title < kShortestWords || title > kLongestTitle) return false;
  return isIdeograph(next.text.front()) && !holdsFormula(next.text) &&
         next.width >= 2 * first.width;
}

bool isButtonShapedOptionEnd(std::u16string_view before, std::u16string_view last) {
  const std::size_t words = ideographsOnly(last);
  if (words < kShortestWords || words > kLongestButtons) return false;
  return recordOf(before).width <= kLongestButtons * kHalvesPerIdeograph;
}

bool isScreenShapedExplanationEnd(std::u16string_view before, std::u16string_view last) {
  // A few words with no mark ("继续 ›", "打卡  笔记  分享"), not a sentence that
  // names the answer ("故选B").
  const LineRecord tail = recordOf(last);
  const auto words = static_cast<std::size_t>(std::ranges::count_if(last, isIdeograph));
  return words >= kShortestWords && tail.width <= kLongestExplanationTail * kHalvesPerIdeograph &&
         last.find_first_of(kClauseMarks) == kNpos && !tail.namesAnswer &&
         recordOf(before).endsSentence;
}

}  // namespace quiztidy
