#include "engine/status_bar.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "engine/line_record.h"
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
    u"▂▄▆█",  // signal bars
    u"⊿",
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

// --- The shapes -------------------------------------------------------------

// A speed the status bar shows: "1.5M/s", "0.4K/s", "12KB/s".
constexpr std::u16string_view kSpeedUnits[] = {
    u"B/s",
    u"K/s",
    u"k/s",
    u"KB/s",
    u"M/s",
    u"MB/s",
};
bool speedItem(TokenReader& r) { return r.number() && r.anyOf(kSpeedUnits); }
bool percentItem(TokenReader& r) { return r.percentage(); }

// The items of which one makes a clock's line the status bar, each a whole item.
constexpr TokenReader::Step kShapeStatusItems[] = {
    networkItem, percentItem, speedItem, carrierItem, iconItem,
};
// An item of a status bar by its shape: at most so many halves.
constexpr std::size_t kStatusItemHalves = 10;

bool isWholeStatusItem(std::u16string_view item) {
  return std::ranges::any_of(kShapeStatusItems, [&](TokenReader::Step step) {
    TokenReader r{item};
    return step(r) && r.atEnd();
  });
}

// A sign an icon draws beside an item: neither a letter, a digit nor an
// ideograph, nor a mark of a figure, nor a bracket ("(3)" is a count).
bool isItemSign(char16_t unit) {
  const bool bracket = std::ranges::any_of(kBrackets, [&](const Brackets& b) {
    return unit == b.open[0] || unit == b.close[0];
  });
  return !bracket && !isIdeograph(unit) && !isLatinLetter(unit) && !isDigit(unit) && !isSpace(unit) &&
         std::u16string_view(u"%％./").find(unit) == kNpos;
}

// A status item, also with an icon's signs beside it: "⚡64%", and a battery's
// figure between its two ends, "⊏91⊐".
bool isStatusItem(std::u16string_view item) {
  if (isWholeStatusItem(item)) return true;
  std::size_t start = 0;
  std::size_t end = item.size();
  while (start < end && isItemSign(item[start])) ++start;
  while (end > start && isItemSign(item[end - 1])) --end;
  if (start == end || (start == 0 && end == item.size())) return false;
  const std::u16string_view core = item.substr(start, end - start);
  const bool battery = start > 0 && end < item.size() && core.size() <= 3 && std::ranges::all_of(core, isDigit);
  return battery || isWholeStatusItem(core);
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

bool isStatusBarByShape(std::u16string_view line) {
  TokenReader r{line};
  // The carrier and the signal may stand before the clock ("中国移动 4G  11:52").
  bool status = false;
  while (r.spaces(), !r.take(clockItem)) {
    const std::size_t start = r.at;
    while (!r.atEnd() && !isSpace(r.text[r.at])) ++r.at;
    if (r.at == start || !isStatusItem(line.substr(start, r.at - start))) return false;
    status = true;
  }
  while (r.spaces(), !r.atEnd()) {
    const std::size_t start = r.at;
    while (!r.atEnd() && !isSpace(r.text[r.at])) ++r.at;
    const std::u16string_view item = line.substr(start, r.at - start);
    if (widthOf(item) > kStatusItemHalves) return false;
    status = status || isStatusItem(item);
  }
  return status;
}

}  // namespace quiztidy
