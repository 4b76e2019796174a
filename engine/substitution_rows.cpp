#include "engine/substitution_rows.h"

#include <array>
#include <cstddef>
#include <string>
#include <tuple>

#include "engine/text.h"

namespace quiztidy {
namespace {

// In a find box this word stands for a line break.
constexpr std::u16string_view kLineBreakWord = u"回车";

enum class WorkingText { Stem, Options, Either };

// Which text a row searches for its find text (Either: the stem or the
// options), and which texts it rewrites when it finds it. The plan is fixed,
// whatever the boxes hold: the default rows are tuned to it (the option
// letters stand alone on lines of the options, the app's "未作答" marks stand
// anywhere, the blanks "①" stand in the stem).
struct RowPlan {
  WorkingText probed;
  std::array<WorkingText, 2> replaced;  // the first `replacedCount`, in order
  std::size_t replacedCount;
  // Only occurrences that open a line are replaced: a letter alone on its
  // line is a label, one that ends a line is part of it ("正确答案：AC", "DNA").
  bool atLineStarts;
  bool circledNumberRule;  // the circled-number rule runs right after the row
};

constexpr std::array<RowPlan, 8> kRowPlan = {{
    {WorkingText::Options, {WorkingText::Options}, 1, true, false},
    {WorkingText::Options, {WorkingText::Options}, 1, true, false},
    {WorkingText::Options, {WorkingText::Options}, 1, true, false},
    {WorkingText::Options, {WorkingText::Options}, 1, true, false},
    {WorkingText::Either, {WorkingText::Options, WorkingText::Stem}, 2, false, false},
    {WorkingText::Options, {WorkingText::Options, WorkingText::Stem}, 2, false, false},
    {WorkingText::Stem, {WorkingText::Stem}, 1, false, true},
    {WorkingText::Options, {WorkingText::Options}, 1, false, false},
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

void applyCircledNumberRule(std::u16string& stemText, const SubstitutionRow& row) {
  // The box as typed, not its find text: "回车" never makes a "①".
  if (findFirst(row.findText, kCircledOne) == 0) return;
  for (const std::u16string_view number : kLaterCircledNumbers) {
    replaceAll(stemText, number, row.replaceText);
  }
}

}  // namespace

void applySubstitutionRows(std::u16string& stemText, std::u16string& optionsText,
                           const ConversionSettings& settings) {
  const auto text = [&](WorkingText which) -> std::u16string& {
    return which == WorkingText::Stem ? stemText : optionsText;
  };
  const auto holds = [&](WorkingText which, std::u16string_view find) {
    if (which == WorkingText::Either) {
      return findFirst(stemText, find) > 0 || findFirst(optionsText, find) > 0;
    }
    return findFirst(text(which), find) > 0;
  };
  for (std::size_t index = 0; index < kRowPlan.size(); ++index) {
    const RowPlan& plan = kRowPlan[index];
    const SubstitutionRow& row = settings.rows[index];
    const std::u16string find = expandFindText(row.findText);
    // One search, before any rewrite: the second text of a plan is rewritten
    // whether or not it holds the find text itself. An empty find text is
    // "found" in any text but replaces nothing.
    if (holds(plan.probed, find)) {
      for (std::size_t i = 0; i < plan.replacedCount; ++i) {
        std::u16string& replaced = text(plan.replaced[i]);
        if (plan.atLineStarts) {
          replaceAllAtLineStarts(replaced, find, row.replaceText);
        } else {
          replaceAll(replaced, find, row.replaceText);
        }
      }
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
  for (const Replacement& step : kFlattenSteps) replaceAll(flattened, step.find, step.replacement);
  return flattened;
}

}  // namespace quiztidy
