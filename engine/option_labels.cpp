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

// A missing option reads "无" after its label.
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

// The label of option `index`, A first.
std::u16string_view label(std::size_t index) { return kOptionLabels[index]; }

bool holds(std::u16string_view probe, std::u16string_view part) {
  return findFirst(probe, part) > 0;
}

// The answer line as it reads when it took the label of option `index`.
std::u16string labelledAnswer(std::size_t index) {
  std::u16string text(label(index));
  return text.append(kAnswerMark);
}

// The answer mark behind the filler options of a question of `optionCount`.
std::u16string answerAfterFillers(std::size_t optionCount) {
  return fillerOptions(optionCount).append(kAnswerMark);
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
  labelled.reserve(collapsedText.size() + 2 * kFourLabels);
  // The label follows the piece index, not the count of lines written, so an
  // empty piece uses up its label.
  for (std::size_t index = 1; index < pieces.size(); ++index) {
    if (pieces[index].empty()) continue;
    labelled.append(CRLF);
    if (withLabels && index <= kFourLabels) labelled.append(kOptionLabels[index - 1]);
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
  // 1. No option stood before the answer line, which took "A、".
  if (holds(probe, labelledAnswer(0))) replaceAll(labelledText, labelledAnswer(0), kAnswerMark);
  // 2. One option: the answer line took "B、"; rule 5 fills in C and D for it.
  if (holds(probe, labelledAnswer(1))) replaceAll(labelledText, labelledAnswer(1), kAnswerMark);
  // 3. Two options: it took "C、".
  if (holds(probe, labelledAnswer(2))) {
    replaceAll(labelledText, labelledAnswer(2), answerAfterFillers(2));
  }
  // 4. Three options: it took "D、".
  if (holds(probe, labelledAnswer(3))) {
    replaceAll(labelledText, labelledAnswer(3), answerAfterFillers(3));
  }
  // 5. Only "A、" and "B、" stand: every answer mark gets C and D before it.
  if (holds(probe, label(0)) && holds(probe, label(1)) && !holds(probe, label(2)) &&
      !holds(probe, label(3))) {
    replaceAll(labelledText, kAnswerMark, answerAfterFillers(2));
  }
  return labelledText;
}

std::u16string repairAssembledText(std::u16string assembledText) {
  // C first: its fillers hold no "D、正确答案" for the D step to meet again.
  replaceAll(assembledText, labelledAnswer(2), answerAfterFillers(2));
  replaceAll(assembledText, labelledAnswer(3), answerAfterFillers(3));
  return assembledText;
}

std::u16string fillerOptions(std::size_t optionCount) {
  std::u16string fillers;
  for (std::size_t index = optionCount; index < kFourLabels; ++index) {
    fillers.append(label(index)).append(kFillerOption).append(CRLF);
  }
  return fillers;
}

}  // namespace quiztidy
