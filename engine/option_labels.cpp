#include "engine/option_labels.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/text.h"

namespace quiztidy {
namespace {

// The answer line begins with this mark; a missing option reads "无" after its label.
constexpr std::u16string_view kAnswerMark = u"正确答案";
constexpr std::u16string_view kFillerOption = u"无";

// The collapse of line breaks, as whole-text passes: every CR and LF becomes
// the placeholder "□", then runs of placeholders shrink in these passes, one
// after the other and each once, never until nothing changes (which is why
// some long runs keep an empty line), and every placeholder left becomes CRLF.
// Each pass replaces runs of the size given by one placeholder.
constexpr std::size_t kShrinkingPasses[] = {4, 3, 2, 2};

// The units that the collapse takes for line breaks: CR and LF, which become
// the placeholder, and the placeholder itself.
constexpr std::u16string_view kLineBreakUnits = u"\r\n□";

// How many CRLFs the passes leave of a run of `length` line-break units. No
// pass reaches past a unit that is no line break, so each run shrinks by
// itself: a pass of k placeholders leaves n div k + n mod k of n.
constexpr std::size_t collapsedRun(std::size_t length) {
  for (const std::size_t k : kShrinkingPasses) length = length / k + length % k;
  return length;
}
static_assert(collapsedRun(34) == 1 && collapsedRun(35) == 2 && collapsedRun(36) == 1);

// Marks a rule field as unused: no label, no filler option.
constexpr std::size_t kNone = kOptionLabels.size();

// An answer rule. With an `answerLabel`, it looks for that label right before
// the answer mark, that is, for the answer line that took the label of the
// option that is missing, and rewrites it. Without one, it looks for a probe
// that holds the labels before `labelsHeld` and none from there on, and
// rewrites every answer mark. The rewrite puts the filler options from
// `firstFiller` to "D、" on lines of their own before the answer mark.
struct AnswerRule {
  std::size_t answerLabel;
  std::size_t labelsHeld;
  std::size_t firstFiller;
};

// In this order, each rewriting what the rule before it returned. The second
// rule drops the "B、" of an answer line that follows a single option, and the
// last rule then fills in "C、" and "D、" for it.
constexpr AnswerRule kAnswerRules[] = {
    {0, 0, kNone},  // no option: the answer line took "A、"
    {1, 0, kNone},  // one option: it took "B、"
    {2, 0, 2},      // two options: it took "C、"
    {3, 0, 3},      // three options: it took "D、"
    {kNone, 2, 2},  // only "A、" and "B、" stand
};

std::u16string ruleFind(const AnswerRule& rule) {
  std::u16string find;
  if (rule.answerLabel != kNone) find.append(kOptionLabels[rule.answerLabel]);
  find.append(kAnswerMark);
  return find;
}

std::u16string ruleReplacement(const AnswerRule& rule) {
  std::u16string replacement;
  for (std::size_t label = rule.firstFiller; label < kOptionLabels.size(); ++label) {
    replacement.append(kOptionLabels[label]).append(kFillerOption).append(CRLF);
  }
  replacement.append(kAnswerMark);
  return replacement;
}

bool ruleApplies(const AnswerRule& rule, std::u16string_view probe) {
  if (rule.answerLabel != kNone) return findFirst(probe, ruleFind(rule)) > 0;
  for (std::size_t label = 0; label < kOptionLabels.size(); ++label) {
    const bool held = findFirst(probe, kOptionLabels[label]) > 0;
    if (held != (label < rule.labelsHeld)) return false;
  }
  return true;
}

void applyRule(std::u16string& text, const AnswerRule& rule) {
  replaceAll(text, ruleFind(rule), ruleReplacement(rule));
}

// The rules that fill in options behind a labelled answer line, which the
// repair of the assembled text applies without their tests.
bool fillsInBehindLabel(const AnswerRule& rule) {
  return rule.answerLabel != kNone && rule.firstFiller != kNone;
}

bool isLineBreakUnit(char16_t unit) {
  return unit == kLineBreakUnits[0] || unit == kLineBreakUnits[1] || unit == kLineBreakUnits[2];
}

}  // namespace

std::u16string labelOptions(std::u16string_view optionsText, bool withLabels) {
  if (findFirst(optionsText, CRLF) == 0) return std::u16string(optionsText);
  std::u16string labelled = labelOptionLines(collapseLineBreaks(optionsText), withLabels);
  if (!withLabels) return labelled;
  const std::u16string probe = answerProbe(labelled);
  return repairAnswerLine(std::move(labelled), probe);
}

std::u16string collapseLineBreaks(std::u16string_view text) {
  // All the passes in one walk: each run of line-break units is measured and
  // written as the CRLFs that the passes leave of it.
  std::u16string collapsed;
  collapsed.reserve(text.size());
  std::size_t done = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!isLineBreakUnit(text[at])) continue;
    collapsed.append(text.substr(done, at - done));
    done = at;
    while (done < text.size() && isLineBreakUnit(text[done])) ++done;
    for (std::size_t n = collapsedRun(done - at); n > 0; --n) collapsed.append(CRLF);
    at = done;
  }
  collapsed.append(text.substr(done));
  return collapsed;
}

std::u16string labelOptionLines(std::u16string_view collapsedText, bool withLabels) {
  const std::vector<std::u16string_view> pieces = splitAll(collapsedText, CRLF);
  std::u16string labelled;
  // Every piece after the first, with its CRLF, was in the collapsed text;
  // only the four labels are added.
  labelled.reserve(collapsedText.size() + 2 * kOptionLabels.size());
  // The label follows the piece index, not the count of lines written, so an
  // empty piece uses up its label.
  for (std::size_t index = 1; index < pieces.size(); ++index) {
    if (pieces[index].empty()) continue;
    labelled.append(CRLF);
    if (withLabels && index <= kOptionLabels.size()) labelled.append(kOptionLabels[index - 1]);
    labelled.append(pieces[index]);
  }
  return labelled;
}

std::u16string answerProbe(std::u16string_view labelledText) {
  std::u16string probe;
  probe.reserve(labelledText.size());
  std::ranges::copy_if(labelledText, std::back_inserter(probe),
                       [](char16_t unit) { return unit != LF[0] && unit != CR[0]; });
  return probe;
}

std::u16string repairAnswerLine(std::u16string labelledText, std::u16string_view probe) {
  for (const AnswerRule& rule : kAnswerRules) {
    if (ruleApplies(rule, probe)) applyRule(labelledText, rule);
  }
  return labelledText;
}

std::u16string repairAssembledText(std::u16string assembledText) {
  // C first: its filler holds no "D、正确答案" for the D rule to meet again.
  for (const AnswerRule& rule : kAnswerRules) {
    if (fillsInBehindLabel(rule)) applyRule(assembledText, rule);
  }
  return assembledText;
}

}  // namespace quiztidy
