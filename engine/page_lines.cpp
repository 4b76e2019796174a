#include "engine/page_lines.h"

#include <algorithm>

#include "engine/units.h"

namespace quiztidy {
namespace {

// The paper's name before a footer's page words: ideographs only.
constexpr std::size_t kLongestPaperName = 30;
// A watermark's name after its "@", and a name before a bare domain.
constexpr std::size_t kLongestMarkName = 12;
constexpr std::size_t kShortestSiteName = 2;
constexpr std::size_t kLongestSiteName = 6;

constexpr std::u16string_view kAtSigns = u"@＠";

// A footer's page words around a number: "第3页", "共10页", "- 4 -", "— 4 —".
struct PageWord {
  std::u16string_view before;
  std::u16string_view after;
};
constexpr PageWord kPageWords[] = {
    {u"第", u"页"},
    {u"共", u"页"},
    {u"-", u"-"},
    {u"—", u"—"},
    {u"－", u"－"},
};

// What stands between a footer's page words: "第3页/共10页", "第3页，共10页".
constexpr std::u16string_view kPageSeparators = u" \u3000\t/／，,";

// What may stand right before an "@name" that ends a line after its text.
constexpr std::u16string_view kBeforeMark = u" \u3000\t。！？.!?）)】]」』";

bool isWideDigit(char16_t unit) { return unit >= u'０' && unit <= u'９'; }

// The length of the page word at the start of `text` ("第 3 页"), or 0.
std::size_t pageWordAt(std::u16string_view text) {
  for (const PageWord& word : kPageWords) {
    if (!text.starts_with(word.before)) continue;
    std::size_t at = word.before.size();
    while (at < text.size() && isSpace(text[at])) ++at;
    const std::size_t digits = at;
    while (at < text.size() && (isDigit(text[at]) || isWideDigit(text[at]))) ++at;
    if (at == digits) continue;
    while (at < text.size() && isSpace(text[at])) ++at;
    if (text.substr(at).starts_with(word.after)) return at + word.after.size();
  }
  return 0;
}

// Whether `text` is page words only, one at least, with separators between them.
bool isPageWords(std::u16string_view text) {
  bool any = false;
  while (!text.empty()) {
    if (kPageSeparators.find(text.front()) != kNpos) {
      text.remove_prefix(1);
      continue;
    }
    const std::size_t word = pageWordAt(text);
    if (word == 0) return false;
    text.remove_prefix(word);
    any = true;
  }
  return any;
}

// A footer: its page words, after the paper's name and a space where it has
// one ("高一生物 第2页 共6页"); "这本书共5页" is a sentence's end.
bool isFooter(std::u16string_view line) {
  if (isPageWords(line)) return true;
  std::size_t name = 0;
  while (name < line.size() && isIdeograph(line[name])) ++name;
  if (name > kLongestPaperName || name == line.size() || !isSpace(line[name])) return false;
  return isPageWords(line.substr(name));
}

// "@生物百分百": an "@" and a name with an ideograph, no space and no other "@".
bool isMark(std::u16string_view text) {
  if (text.size() < 2 || kAtSigns.find(text.front()) == kNpos) return false;
  const std::u16string_view name = text.substr(1);
  if (name.size() > kLongestMarkName) return false;
  if (std::ranges::any_of(name, [](char16_t unit) {
        return isSpace(unit) || kAtSigns.find(unit) != kNpos;
      })) {
    return false;
  }
  return std::ranges::any_of(name, isIdeograph);
}

// "www.zxxk.com": labels of Latin letters, digits and "-" between dots, the
// last of letters only.
bool isDomain(std::u16string_view text) {
  const std::size_t lastDot = text.rfind(u'.');
  if (lastDot == kNpos || lastDot == 0 || text.size() - lastDot < 3) return false;
  const auto inLabel = [](char16_t unit) { return isLatinLetter(unit) || isDigit(unit) || unit == u'-'; };
  if (!std::ranges::all_of(text.substr(lastDot + 1), isLatinLetter)) return false;
  bool previousDot = true;
  for (const char16_t unit : text) {
    if (unit == u'.') {
      if (previousDot) return false;
      previousDot = true;
    } else if (inLabel(unit)) {
      previousDot = false;
    } else {
      return false;
    }
  }
  return true;
}

// "学科网 www.zxxk.com": a name of a few ideographs, a space and a domain.
bool isSiteLine(std::u16string_view line) {
  std::size_t name = 0;
  while (name < line.size() && isIdeograph(line[name])) ++name;
  if (name < kShortestSiteName || name > kLongestSiteName) return false;
  if (name == line.size() || !isSpace(line[name])) return false;
  return isDomain(trimSpaces(line.substr(name)));
}

// An address alone: a domain after a scheme, or one that opens with "www.", or
// one with a path ("shuatiwang.com/tiku/8823.html"); "IP地址@域名" and an
// address among words are not one.
constexpr std::u16string_view kSchemes[] = {u"http://", u"https://", u"HTTP://", u"HTTPS://"};
constexpr std::u16string_view kWebPrefix = u"www.";
bool isAddress(std::u16string_view line) {
  bool marked = false;
  for (const std::u16string_view scheme : kSchemes) {
    if (line.starts_with(scheme)) {
      line.remove_prefix(scheme.size());
      marked = true;
      break;
    }
  }
  const std::size_t pathStart = std::min(line.find(u'/'), line.size());
  const std::u16string_view path = line.substr(pathStart);
  if (!std::ranges::all_of(path, [](char16_t unit) { return unit > u' ' && unit < 0x7F; })) return false;
  const std::u16string_view host = line.substr(0, pathStart);
  marked = marked || host.starts_with(kWebPrefix) || path.size() > 1;
  return marked && isDomain(host);
}

// A site's footer: its licence number ("京ICP备19023717号-2"), or its copyright
// opening with the sign or the word ("© 2024 刷题网 版权所有", "Copyright ©
// QBank. All rights reserved.") or ending with the words ("刷题网 版权所有").
constexpr std::u16string_view kLicenceWords[] = {u"ICP备", u"ICP证"};
constexpr std::u16string_view kCopyrightOpenings[] = {u"©", u"Copyright", u"COPYRIGHT", u"copyright"};
constexpr std::u16string_view kAllRightsWords[] = {u"版权所有", u"All rights reserved."};
constexpr std::size_t kLongestCopyrightLine = 60;
bool holdsYear(std::u16string_view line) {
  std::size_t run = 0;
  for (const char16_t unit : line) {
    run = isDigit(unit) ? run + 1 : 0;
    if (run == 4) return true;
  }
  return false;
}
bool isSiteFooter(std::u16string_view line) {
  if (std::ranges::any_of(kLicenceWords, [&](std::u16string_view word) { return line.find(word) != kNpos; })) {
    return true;
  }
  if (line.size() > kLongestCopyrightLine) return false;
  const bool opens = std::ranges::any_of(
      kCopyrightOpenings, [&](std::u16string_view word) { return line.starts_with(word); });
  const auto rights = [&](std::u16string_view words) { return line.find(words) != kNpos; };
  if (opens) return holdsYear(line) || std::ranges::any_of(kAllRightsWords, rights);
  return std::ranges::any_of(kAllRightsWords, [&](std::u16string_view words) {
    return line.ends_with(words) && line.size() > words.size() && isSpace(line[line.size() - words.size() - 1]);
  });
}

}  // namespace

PageLine pageLineOf(std::u16string_view line) {
  if (isFooter(line) || isSiteFooter(line)) return PageLine::Footer;
  if (isMark(line) || isSiteLine(line) || isAddress(line)) return PageLine::Watermark;
  return PageLine::None;
}

std::size_t watermarkStart(std::u16string_view line) {
  const std::size_t at = line.find_last_of(kAtSigns);
  if (at == kNpos || at == 0 || kBeforeMark.find(line[at - 1]) == kNpos) return kNpos;
  if (!isMark(line.substr(at)) || trimSpaces(line.substr(0, at)).empty()) return kNpos;
  return at;
}

}  // namespace quiztidy
