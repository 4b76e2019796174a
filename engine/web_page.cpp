#include "engine/web_page.h"

#include <algorithm>
#include <cstddef>

#include "engine/units.h"

namespace quiztidy {
namespace {

// What stands between a breadcrumb's words, spaces around it: "a>b>c" is a
// comparison, "PET/Al/PP" a formula.
constexpr std::u16string_view kCrumbSeparators[] = {
    u" > ", u" ＞ ", u" › ", u" » ", u" / ", u" ／ ",
};
constexpr std::size_t kFewestSeparators = 2;
// A breadcrumb's word: a page's name ("一级MS Office"), never a sentence's part.
constexpr std::size_t kLongestCrumb = 20;
// What a crumb never holds: the marks of a sentence or a clause, brackets.
constexpr std::u16string_view kNotInCrumb = u"。？！，；：、,;:?!（）()【】“”\"";

constexpr std::u16string_view kQuestionHeadings[] = {
    u"题目",
    u"题干",
    u"试题",
};

constexpr std::u16string_view kNeighbourLinks[] = {
    u"上一题",
    u"下一题",
    u"上一篇",
    u"下一篇",
    u"上一道",
    u"下一道",
};

constexpr std::u16string_view kRelatedHeadings[] = {
    u"相关题目",
    u"相关试题",
    u"相关习题",
    u"猜你喜欢",
};

// The separator at `at` of `line`, its length, or 0.
std::size_t separatorAt(std::u16string_view line, std::size_t at) {
  // Every separator opens with its space, and most units are none.
  if (!isSpace(line[at])) return 0;
  for (const std::u16string_view separator : kCrumbSeparators) {
    if (line.substr(at).starts_with(separator)) return separator.size();
  }
  return 0;
}

// A page's name in Latin letters: a capital and two letters more ("Home");
// "ii > iv > i" is a comparison.
constexpr std::size_t kShortestLatinName = 3;
bool isLatinName(std::u16string_view crumb) {
  if (crumb.size() < kShortestLatinName || crumb[0] < u'A' || crumb[0] > u'Z') return false;
  return std::ranges::all_of(crumb.substr(0, kShortestLatinName), isLatinLetter);
}

// A crumb: a few units, an ideograph or a Latin name among them, no sentence mark.
bool isCrumb(std::u16string_view crumb) {
  crumb = trimSpaces(crumb);
  if (crumb.empty() || crumb.size() > kLongestCrumb) return false;
  if (std::ranges::any_of(crumb, [](char16_t unit) { return kNotInCrumb.find(unit) != kNpos; })) {
    return false;
  }
  return std::ranges::any_of(crumb, isIdeograph) || isLatinName(crumb);
}

}  // namespace

bool isBreadcrumb(std::u16string_view line) {
  std::size_t separators = 0;
  std::size_t crumbStart = 0;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t length = separatorAt(line, at);
    if (length == 0) {
      ++at;
      continue;
    }
    if (!isCrumb(line.substr(crumbStart, at - crumbStart))) return false;
    ++separators;
    at += length;
    crumbStart = at;
  }
  return separators >= kFewestSeparators && isCrumb(line.substr(crumbStart));
}

bool isQuestionHeading(std::u16string_view line) {
  return std::ranges::find(kQuestionHeadings, line) != std::end(kQuestionHeadings);
}

bool isNeighbourLink(std::u16string_view line) {
  for (const std::u16string_view word : kNeighbourLinks) {
    if (!line.starts_with(word)) continue;
    std::u16string_view rest = line.substr(word.size());
    for (const std::u16string_view colon : kColons) {
      if (rest.starts_with(colon)) return !trimSpaces(rest.substr(colon.size())).empty();
    }
  }
  return false;
}

bool isRelatedHeading(std::u16string_view line) {
  return std::ranges::find(kRelatedHeadings, line) != std::end(kRelatedHeadings);
}

}  // namespace quiztidy
