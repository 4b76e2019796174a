#include "engine/screen_top.h"

#include <algorithm>
#include <cstddef>

#include "engine/token_reader.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

// The status items that make a line the status bar; a word comes before the
// longer words it begins.
constexpr std::u16string_view kNetworkWords[] = {
    u"2G",
    u"3G",
    u"4G+",
    u"4G",
    u"5G",
    u"LTE",
    u"HD",
    u"VoLTE",
    u"WiFi",
    u"Wi-Fi",
};

// The carrier's name as the status bar shows it.
constexpr std::u16string_view kCarrierNames[] = {
    u"中国移动",
    u"中国联通",
    u"中国电信",
    u"中国广电",
    u"CMCC",
    u"CHN-UNICOM",
    u"CHN-CT",
    u"China Mobile",
    u"China Unicom",
    u"China Telecom",
};

// The status bar's icons as recognition reads them; none is a letter, a digit
// or a punctuation mark by itself, which real text is full of.
constexpr std::u16string_view kStatusIcons[] = {
    u"ııl",  // signal bars
    u"ıll",
    u"ıl",
    u"⊙",    // location, alarm
    u"◎",
    u"令",   // the Wi-Fi fan
    u"奈",
    u"⚡",   // charging
    u"🔋",   // battery
    u"⏰",   // alarm
    u"✱",    // Bluetooth
    u"VPN",
};

// The phone's clock shows the half of the day before the time.
constexpr std::u16string_view kHalvesOfDay[] = {
    u"上午",
    u"下午",
};

// Each item matcher takes its item from the reader and says whether it did;
// `key` says whether the item makes a line the status bar.
struct StatusItem {
  TokenReader::Step match;
  bool key;
};

bool clockItem(TokenReader& r) {
  TokenReader half = r;
  if (half.anyOf(kHalvesOfDay) && half.spaces() && half.clock()) {
    r = half;
    return true;
  }
  return r.clock();
}
bool networkItem(TokenReader& r) { return r.anyOf(kNetworkWords); }
bool batteryItem(TokenReader& r) { return r.digits(1, 3) && r.noDigit() && r.anyOf(kPercentSigns); }
bool carrierItem(TokenReader& r) { return r.anyOf(kCarrierNames); }
bool numberItem(TokenReader& r) { return r.digits(1, 3) && r.noDigit(); }
bool iconItem(TokenReader& r) { return r.anyOf(kStatusIcons); }

// Tried in this order at each position: a clock, a network word and a battery
// percentage before the bare number they begin with.
constexpr StatusItem kStatusItems[] = {
    {clockItem, true},
    {networkItem, true},
    {batteryItem, true},
    {carrierItem, false},
    {numberItem, false},
    {iconItem, false},
};

// The title bar's navigation words, in the order tried.
constexpr std::u16string_view kNavigationWords[] = {
    u"返回",
    u"关闭",
    u"<",
    u"＜",
    u"‹",
    u"〈",
    u"×",
};

// The buttons at the title bar's end.
constexpr std::u16string_view kTitleBarButtons[] = {
    u"交卷",
    u"提交",
    u"更多",
    u"…",
    u"⋯",
    u"...",
};

// The names of the app's pages that a page title is or ends with.
constexpr std::u16string_view kPageNames[] = {
    u"练习",
    u"练习模式",
    u"背题模式",
    u"考试模式",
    u"顺序练习",
    u"随机练习",
    u"章节练习",
    u"专项练习",
    u"每日一练",
    u"模拟考试",
    u"模拟测试",
    u"真题",
    u"历年真题",
    u"错题本",
    u"收藏夹",
    u"我的收藏",
    u"答题卡",
    u"Practice",
    u"Mock Exam",
    u"Quiz",
};

// What stands between a page title's own words and the page name it ends with.
constexpr std::u16string_view kPageNameSeparators = u" \u3000\t·-》";

// A page title: at most this many units.
constexpr std::size_t kPageTitleUnits = 12;

// `line` without the title bar's buttons at its end, nor the spaces before them.
std::u16string_view withoutTitleBarButtons(std::u16string_view line) {
  for (bool cut = true; cut;) {
    cut = false;
    for (const std::u16string_view button : kTitleBarButtons) {
      if (line.ends_with(button)) {
        line = trimSpaces(line.substr(0, line.size() - button.size()));
        cut = true;
      }
    }
  }
  return line;
}

// Whether `title` is a page title; after a navigation word it may end with its
// page name right after its own words ("‹ 地理章节练习").
bool isPageTitle(std::u16string_view title, bool afterNavigation) {
  if (TokenReader r{title}; !r.title(kPageTitleUnits)) return false;
  return std::ranges::any_of(kPageNames, [&](std::u16string_view name) {
    if (title == name) return true;
    if (!title.ends_with(name)) return false;
    const char16_t before = title[title.size() - name.size() - 1];
    return afterNavigation || kPageNameSeparators.find(before) != std::u16string_view::npos;
  });
}

}  // namespace

bool isStatusBar(std::u16string_view line) {
  TokenReader r{line};
  bool key = false;
  while (r.spaces(), !r.atEnd()) {
    const auto* item = std::ranges::find_if(
        kStatusItems, [&](const StatusItem& candidate) { return r.take(candidate.match); });
    if (item == std::end(kStatusItems)) return false;
    key = key || item->key;
  }
  return key;
}

bool isTitleBar(std::u16string_view line, bool pageTitleAlone) {
  TokenReader r{line};
  bool navigation = false;
  while (r.spaces(), r.anyOf(kNavigationWords)) navigation = true;
  const std::u16string_view title = withoutTitleBarButtons(trimSpaces(r.rest()));
  if (title.empty()) return navigation;
  return (navigation || pageTitleAlone) && isPageTitle(title, navigation);
}

}  // namespace quiztidy
