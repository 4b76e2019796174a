#include "engine/substitution_rows.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <tuple>

#include "engine/pattern_search.h"
#include "engine/text.h"

namespace quiztidy {
namespace {

// In a find box this word stands for a line break.
constexpr std::u16string_view kLineBreakWord = u"回车";

enum class WorkingText { Stem, Options };

// Which text a row searches for its find text, and which texts it rewrites
// when it finds it. The plan is fixed, whatever the boxes hold: the default
// rows are tuned to it (the label letters left at line ends are in the options,
// "未作答" marks the stem, the blanks "①" stand in the stem).
struct RowPlan {
  WorkingText probed;
  std::array<WorkingText, 2> replaced;  // the first `replacedCount`, in order
  std::size_t replacedCount;
  bool circledNumberRule;  // the circled-number rule runs right after the row
};

constexpr std::array<RowPlan, 8> kRowPlan = {{
    {WorkingText::Options, {WorkingText::Options}, 1, false},
    {WorkingText::Options, {WorkingText::Options}, 1, false},
    {WorkingText::Options, {WorkingText::Options}, 1, false},
    {WorkingText::Options, {WorkingText::Options}, 1, false},
    {WorkingText::Stem, {WorkingText::Options, WorkingText::Stem}, 2, false},
    {WorkingText::Options, {WorkingText::Options, WorkingText::Stem}, 2, false},
    {WorkingText::Stem, {WorkingText::Stem}, 1, true},
    {WorkingText::Options, {WorkingText::Options}, 1, false},
}};
static_assert(std::tuple_size_v<decltype(ConversionSettings::rows)> == kRowPlan.size());

// A find box holding "①" makes its row's replace text stand in for the next
// circled numbers of the stem as well. "①" itself is left to the row.
constexpr std::u16string_view kCircledOne = u"①";
constexpr std::u16string_view kLaterCircledNumbers[] = {u"②", u"③", u"④"};

struct Replacement {
  std::u16string_view find;
  std::u16string_view replacement;
};

// In this order: the spaces that the line breaks became let "- " take a
// hyphen that ended a line together with the break. Each clipboard line break
// reaches the stem as CR LF CR LF LF (or CR LF LF), so the pairs alone would
// leave a lone LF behind and the stem would still break; the lone units go too.
constexpr Replacement kFlattenSteps[] = {
    {CRLF, u" "},
    {CR, u""},
    {LF, u""},
    {u"- ", u""},
    {u"-", u""},
};

constexpr bool rewrites(const RowPlan& plan, WorkingText which) {
  for (std::size_t i = 0; i < plan.replacedCount; ++i) {
    if (plan.replaced[i] == which) return true;
  }
  return false;
}

// What lets the options be rewritten by stretches, all their rows at once,
// before the stem: every row that rewrites the options either probes them and
// rewrites them first, so that its probe decides nothing (a find text that does
// not occur replaces nothing, and one that does shows in the count of the
// rewrite), or probes the stem before any row has rewritten it.
constexpr bool optionsRewritableFirst() {
  bool stemRewritten = false;
  for (const RowPlan& plan : kRowPlan) {
    const bool ownProbe = plan.probed == WorkingText::Options && plan.replacedCount > 0 &&
                          plan.replaced[0] == WorkingText::Options;
    if (rewrites(plan, WorkingText::Options) && !ownProbe &&
        !(plan.probed == WorkingText::Stem && !stemRewritten)) {
      return false;
    }
    if (rewrites(plan, WorkingText::Stem) && plan.probed == WorkingText::Options && !ownProbe) {
      return false;
    }
    stemRewritten = stemRewritten || rewrites(plan, WorkingText::Stem);
  }
  return true;
}
static_assert(optionsRewritableFirst());

// A stretch of about this many units (64 KiB) and every row's find text fit in
// the cache of one core.
constexpr std::size_t kStretchUnits = std::size_t{1} << 15;

using RowTexts = std::array<std::u16string, kRowPlan.size()>;
using RowFlags = std::array<bool, kRowPlan.size()>;
using RowCounts = std::array<std::size_t, kRowPlan.size()>;

// Rewrites the options with every row that `active` marks, in row order, a
// stretch at a time; counts each row's occurrences. Each stretch moves down to
// where the rewritten text so far ends and is rewritten there: no row makes it
// longer, so the writing never reaches the text still to be read.
void rewriteOptionsByStretches(std::u16string& optionsText, std::size_t optionsStart,
                               const RowTexts& finds, const ConversionSettings& settings,
                               const RowFlags& active, RowCounts& counts) {
  std::array<std::optional<PatternSearch>, kRowPlan.size()> searches;
  std::bitset<0x10000> inFinds;  // the units that some find text holds
  for (std::size_t index = 0; index < kRowPlan.size(); ++index) {
    if (!active[index]) continue;
    searches[index].emplace(finds[index]);
    for (const char16_t unit : finds[index]) inFinds.set(unit);
  }
  char16_t* const units = optionsText.data();
  const std::size_t n = optionsText.size();
  std::size_t read = optionsStart;
  std::size_t write = 0;
  while (read < n) {
    std::size_t end = read + kStretchUnits < n ? read + kStretchUnits : n;
    while (end < n && inFinds.test(units[end])) ++end;
    std::char_traits<char16_t>::move(units + write, units + read, end - read);
    std::size_t size = end - read;
    for (std::size_t index = 0; index < kRowPlan.size(); ++index) {
      if (!active[index]) continue;
      const StretchRewrite rewrite = replaceAllWithin(
          std::span<char16_t>(units + write, size), *searches[index],
          settings.rows[index].replaceText);
      size = rewrite.size;
      counts[index] += rewrite.count;
    }
    write += size;
    read = end;
  }
  optionsText.resize(write);
}

void applyCircledNumberRule(std::u16string& stemText, const SubstitutionRow& row) {
  // The box as typed, not its find text: "回车" never makes a "①".
  if (findFirst(row.findText, kCircledOne) == 0) return;
  for (const std::u16string_view number : kLaterCircledNumbers) {
    replaceAllInPlace(stemText, number, row.replaceText);
  }
}

}  // namespace

void applySubstitutionRows(std::u16string& stemText, std::u16string& optionsText,
                           const ConversionSettings& settings) {
  const auto text = [&](WorkingText which) -> std::u16string& {
    return which == WorkingText::Stem ? stemText : optionsText;
  };
  for (std::size_t index = 0; index < kRowPlan.size(); ++index) {
    const RowPlan& plan = kRowPlan[index];
    const SubstitutionRow& row = settings.rows[index];
    const std::u16string find = expandFindText(row.findText);
    // One search, before any rewrite: the second text of a plan is rewritten
    // whether or not it holds the find text itself. An empty find text is
    // "found" in any text but replaces nothing.
    if (findFirst(text(plan.probed), find) > 0) {
      for (std::size_t i = 0; i < plan.replacedCount; ++i) {
        replaceAllInPlace(text(plan.replaced[i]), find, row.replaceText);
      }
    }
    if (plan.circledNumberRule) applyCircledNumberRule(stemText, row);
  }
  if (settings.flattenStem) stemText = flattenStemText(stemText);
}

void applySubstitutionRowsByStretches(std::u16string& stemText, std::u16string& optionsText,
                                      std::size_t optionsStart,
                                      const ConversionSettings& settings) {
  RowTexts finds;
  RowFlags rewritesOptions{};
  for (std::size_t index = 0; index < kRowPlan.size(); ++index) {
    const RowPlan& plan = kRowPlan[index];
    finds[index] = expandFindText(settings.rows[index].findText);
    if (finds[index].empty() || !rewrites(plan, WorkingText::Options)) continue;
    // The stem is still as the split left it (optionsRewritableFirst).
    rewritesOptions[index] = plan.probed == WorkingText::Options ||
                             findFirst(stemText, finds[index]) > 0;
    if (rewritesOptions[index] && settings.rows[index].replaceText.size() > finds[index].size()) {
      optionsText.erase(0, optionsStart);
      applySubstitutionRows(stemText, optionsText, settings);
      return;
    }
  }
  RowCounts counts{};
  rewriteOptionsByStretches(optionsText, optionsStart, finds, settings, rewritesOptions, counts);
  // Then the stem, row by row, with the probes of the options that the counts
  // of their rewrites tell.
  for (std::size_t index = 0; index < kRowPlan.size(); ++index) {
    const RowPlan& plan = kRowPlan[index];
    const SubstitutionRow& row = settings.rows[index];
    if (!finds[index].empty() && rewrites(plan, WorkingText::Stem)) {
      bool found = false;
      if (plan.probed == WorkingText::Options) {
        found = counts[index] > 0;
      } else if (rewrites(plan, WorkingText::Options)) {
        found = rewritesOptions[index];
      } else {
        found = findFirst(stemText, finds[index]) > 0;
      }
      if (found) replaceAllInPlace(stemText, finds[index], row.replaceText);
    }
    if (plan.circledNumberRule) applyCircledNumberRule(stemText, row);
  }
  if (settings.flattenStem) stemText = flattenStemText(stemText);
}

std::u16string expandFindText(std::u16string_view findText) {
  return replaceAll(findText, kLineBreakWord, CRLF);
}

std::u16string flattenStemText(std::u16string_view stemText) {
  std::u16string flattened(stemText);
  for (const Replacement& step : kFlattenSteps) {
    replaceAllInPlace(flattened, step.find, step.replacement);
  }
  return flattened;
}

}  // namespace quiztidy
