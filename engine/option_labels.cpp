#include "engine/option_labels.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/pattern_search.h"
#include "engine/text.h"

namespace quiztidy {
namespace {

// The answer line begins with this mark; a missing option reads "无" after its label.
constexpr std::u16string_view kAnswerMark = u"正确答案";
constexpr std::u16string_view kFillerOption = u"无";

struct Replacement {
  std::u16string_view find;
  std::u16string_view replacement;
};

// The placeholder that every line-break unit becomes while the runs shrink.
constexpr std::u16string_view kPlaceholder = u"□";

// Each step is one pass over the whole text. CR, LF and "□" all become "□" so
// that a run of mixed units shrinks as one; the shrinking passes run once each,
// never until nothing changes, which is why some long runs keep an empty line.
constexpr Replacement kCollapseSteps[] = {
    {LF, kPlaceholder},
    {CR, kPlaceholder},
    {u"□□□□", kPlaceholder},
    {u"□□□", kPlaceholder},
    {u"□□", kPlaceholder},
    {u"□□", kPlaceholder},
    {kPlaceholder, CRLF},
};

// The units that the collapse takes for line breaks: those that the first
// steps turn into the placeholder, and the placeholder itself.
constexpr std::u16string_view kLineBreakUnits = u"\r\n□";

constexpr bool isPlaceholderRun(std::u16string_view text) {
  for (const char16_t unit : text) {
    if (unit != kPlaceholder[0]) return false;
  }
  return !text.empty();
}

constexpr bool lineBreakUnitsMatchSteps() {
  for (const Replacement& step : kCollapseSteps) {
    if (step.replacement == kPlaceholder && step.find.size() == 1 &&
        kLineBreakUnits.find(step.find[0]) == std::u16string_view::npos) {
      return false;
    }
  }
  return kLineBreakUnits.find(kPlaceholder[0]) != std::u16string_view::npos;
}
static_assert(lineBreakUnitsMatchSteps());

// How many CRLFs the collapse steps leave of a run of `length` line-break
// units. A run stands between units that are no line break, so each shrinking
// step works on it alone: n placeholders become n div k times the replacement
// plus the n mod k left over, for a find of k placeholders.
constexpr std::size_t collapsedRunCount(std::size_t length) {
  for (const Replacement& step : kCollapseSteps) {
    if (!isPlaceholderRun(step.find) || !isPlaceholderRun(step.replacement)) continue;
    length = length / step.find.size() * step.replacement.size() + length % step.find.size();
  }
  return length;
}

// The counts of the runs that occur in practice, worked out once.
constexpr std::size_t kShortRuns = 64;
constexpr std::array<std::uint8_t, kShortRuns> kShortRunCounts = [] {
  std::array<std::uint8_t, kShortRuns> counts{};
  for (std::size_t length = 0; length < kShortRuns; ++length) {
    counts[length] = static_cast<std::uint8_t>(collapsedRunCount(length));
  }
  return counts;
}();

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
  replaceAllInPlace(text, ruleFind(rule), ruleReplacement(rule));
}

// The rules that the repair of the assembled text applies.
bool fillsInBehindLabel(const AnswerRule& rule) {
  return rule.answerLabel != kNone && rule.firstFiller != kNone;
}

// Every label is a letter and the same comma, so a label is found by its comma.
constexpr char16_t kLabelComma = kOptionLabels[0][1];
static_assert([] {
  for (const std::u16string_view label : kOptionLabels) {
    if (label.size() != 2 || label[1] != kLabelComma) return false;
  }
  return true;
}());

// The end of every rule's find that has a label: the label's comma, the mark.
constexpr std::u16string_view kCommaBeforeMark = u"、正确答案";
static_assert(kCommaBeforeMark[0] == kLabelComma && kCommaBeforeMark.substr(1) == kAnswerMark);

// The label whose letter is `unit`, or kNone.
constexpr std::size_t labelOfLetter(char16_t unit) {
  for (std::size_t label = 0; label < kOptionLabels.size(); ++label) {
    if (kOptionLabels[label][0] == unit) return label;
  }
  return kNone;
}

bool isProbeGap(char16_t unit) { return unit == CR[0] || unit == LF[0]; }

// What the answer rules ask of answerProbe: which labels it holds, and which
// stand right before the answer mark. Read off the labelled text itself,
// skipping every CR and LF, which is just what the probe leaves out.
struct ProbeFacts {
  std::array<bool, kOptionLabels.size()> held{};
  std::array<bool, kOptionLabels.size()> beforeMark{};
};

ProbeFacts probeFacts(std::u16string_view labelledText) {
  ProbeFacts facts;
  const std::size_t n = labelledText.size();
  PatternSearch(kOptionLabels[0].substr(1)).forEach(labelledText, 0, [&](std::size_t comma) {
    std::size_t before = comma;
    while (before > 0 && isProbeGap(labelledText[before - 1])) --before;
    if (before == 0) return;
    const std::size_t label = labelOfLetter(labelledText[before - 1]);
    if (label == kNone) return;
    facts.held[label] = true;
    std::size_t at = comma + 1;
    for (const char16_t unit : kAnswerMark) {
      while (at < n && isProbeGap(labelledText[at])) ++at;
      if (at == n || labelledText[at] != unit) return;
      ++at;
    }
    facts.beforeMark[label] = true;
  });
  return facts;
}

// ruleApplies, from the facts instead of the probe.
bool ruleApplies(const AnswerRule& rule, const ProbeFacts& facts) {
  if (rule.answerLabel != kNone) return facts.beforeMark[rule.answerLabel];
  for (std::size_t label = 0; label < kOptionLabels.size(); ++label) {
    if (facts.held[label] != (label < rule.labelsHeld)) return false;
  }
  return true;
}

bool isLineBreakUnit(char16_t unit) {
  static_assert(kLineBreakUnits.size() == 3);
  return unit == kLineBreakUnits[0] || unit == kLineBreakUnits[1] || unit == kLineBreakUnits[2];
}

std::size_t collapsedCount(std::size_t runLength) {
  return runLength < kShortRuns ? kShortRunCounts[runLength] : collapsedRunCount(runLength);
}

// labelOptionLines(collapseLineBreaks(text)) written over `text`. The lines are
// written from the start of the buffer while the text still to be read lies
// `lead` units further on. Before a line would reach that text, the rest of the
// text moves up to the end of the buffer's capacity, and where that is not room
// enough, into a new buffer with room for the worst case.
void collapseAndLabelInPlace(std::u16string& text, bool withLabels) {
  using Traits = std::char_traits<char16_t>;
  const std::size_t n = text.size();
  std::size_t lead = 0;  // the buffer holds lead + n units
  bool movedToCapacityEnd = false;
  const char16_t* given = text.data();  // the text as it was given, where it now stands
  const scan::UnitSetMask lineBreakUnits(kLineBreakUnits);
  // Position of the first line-break unit at or after `from`, or n.
  const auto nextLineBreakUnit = [&](std::size_t from) {
    for (; from + scan::kBlock <= n; from += scan::kBlock) {
      if (const std::uint32_t bits = lineBreakUnits(given + from)) {
        return from + static_cast<std::size_t>(std::countr_zero(bits));
      }
    }
    while (from < n && !isLineBreakUnit(given[from])) ++from;
    return from;
  };
  std::size_t write = 0;
  std::size_t index = 0;  // the piece index in the collapsed text
  std::size_t read = nextLineBreakUnit(0);  // piece 0 is dropped
  while (read < n) {
    std::size_t pieceStart = read + 1;
    while (pieceStart < n && isLineBreakUnit(given[pieceStart])) ++pieceStart;
    index += collapsedCount(pieceStart - read);
    const std::size_t pieceEnd = nextLineBreakUnit(pieceStart);
    read = pieceEnd;
    if (pieceEnd == pieceStart) continue;  // an empty piece uses up its label
    const std::u16string_view label =
        withLabels && index <= kOptionLabels.size() ? kOptionLabels[index - 1] : u"";
    const std::size_t head = CRLF.size() + label.size();
    const std::size_t unread = n - pieceStart;
    if (write + head > lead + pieceStart && !movedToCapacityEnd &&
        text.capacity() > text.size()) {
      movedToCapacityEnd = true;
      text.resize(text.capacity());
      const std::size_t newLead = text.size() - n;
      Traits::move(text.data() + newLead + pieceStart, text.data() + lead + pieceStart, unread);
      lead = newLead;
    }
    if (write + head > lead + pieceStart) {
      // A piece and the run before it give at most twice their units, plus a
      // label, so with this much room the writing never reaches the reading.
      const std::size_t room = write + head + 2 * unread + 2 * kOptionLabels.size();
      std::u16string roomy(room, u'\0');
      Traits::copy(roomy.data(), text.data(), write);
      Traits::copy(roomy.data() + room - unread, text.data() + lead + pieceStart, unread);
      text.swap(roomy);
      lead = room - n;
    }
    char16_t* const units = text.data();
    given = units + lead;
    units[write] = CRLF[0];
    units[write + 1] = CRLF[1];
    Traits::copy(units + write + CRLF.size(), label.data(), label.size());
    write += head;
    const std::size_t length = pieceEnd - pieceStart;
    const char16_t* const from = given + pieceStart;
    if (length <= scan::kBlock && lead + pieceStart + scan::kBlock <= text.size() &&
        write + scan::kBlock <= lead + pieceEnd) {
      // A short piece, the usual option line, as one block: the block read
      // lies in the buffer, and the block written ends before the unread text.
      scan::copyBlock(units + write, from);
    } else {
      Traits::move(units + write, from, length);
    }
    write += length;
  }
  text.resize(write);
}

}  // namespace

std::u16string labelOptions(std::u16string_view optionsText, bool withLabels) {
  if (findFirst(optionsText, CRLF) == 0) return std::u16string(optionsText);
  const std::u16string labelled =
      labelOptionLines(collapseLineBreaks(optionsText), withLabels);
  if (!withLabels) return labelled;
  return repairAnswerLine(labelled, answerProbe(labelled));
}

void labelOptionsInPlace(std::u16string& optionsText, bool withLabels) {
  if (findFirst(optionsText, CRLF) == 0) return;
  collapseAndLabelInPlace(optionsText, withLabels);
  if (!withLabels) return;
  const ProbeFacts facts = probeFacts(optionsText);
  for (const AnswerRule& rule : kAnswerRules) {
    if (ruleApplies(rule, facts)) applyRule(optionsText, rule);
  }
}

bool holdsOptionLabel(std::u16string_view text) {
  bool held = false;
  const std::size_t n = text.size();
  for (std::size_t comma = findUnit(text, kLabelComma, 0); comma < n && !held;
       comma = findUnit(text, kLabelComma, comma + 1)) {
    held = comma > 0 && labelOfLetter(text[comma - 1]) != kNone;
  }
  return held;
}

std::u16string collapseLineBreaks(std::u16string_view text) {
  std::u16string collapsed(text);
  for (const Replacement& step : kCollapseSteps) {
    replaceAllInPlace(collapsed, step.find, step.replacement);
  }
  return collapsed;
}

std::u16string labelOptionLines(std::u16string_view collapsedText, bool withLabels) {
  const std::vector<std::u16string_view> pieces = splitViews(collapsedText, CRLF);
  std::u16string labelled;
  // Every piece after the first, with its CRLF, was in the collapsed text;
  // only the four labels are added.
  labelled.reserve(collapsedText.size() + 2 * kOptionLabels.size());
  // The label follows the piece index, not the count of lines written, so an
  // empty piece uses up its label.
  for (std::size_t index = 1; index < pieces.size(); ++index) {
    if (pieces[index].empty()) continue;
    labelled.append(CRLF);
    if (withLabels && index <= kOptionLabels.size()) {
      labelled.append(kOptionLabels[index - 1]);
    }
    labelled.append(pieces[index]);
  }
  return labelled;
}

std::u16string answerProbe(std::u16string_view labelledText) {
  std::u16string probe(labelledText);
  replaceAllInPlace(probe, LF, u"");
  replaceAllInPlace(probe, CR, u"");
  return probe;
}

std::u16string repairAnswerLine(std::u16string_view labelledText,
                                std::u16string_view probe) {
  std::u16string text(labelledText);
  for (const AnswerRule& rule : kAnswerRules) {
    if (ruleApplies(rule, probe)) applyRule(text, rule);
  }
  return text;
}

std::u16string repairAssembledText(std::u16string_view assembledText) {
  // The rules that fill in options behind a labelled answer line, applied
  // without their tests: C first, whose filler holds no "D、正确答案" for the
  // D rule to meet again.
  std::u16string text(assembledText);
  for (const AnswerRule& rule : kAnswerRules) {
    if (fillsInBehindLabel(rule)) applyRule(text, rule);
  }
  return text;
}

void repairAssembledTextInPlace(std::u16string& text) {
  // Both finds end in a label's comma and the answer mark: a text without
  // that, most questions, is read once.
  if (findFirst(text, kCommaBeforeMark) == 0) return;
  for (const AnswerRule& rule : kAnswerRules) {
    if (fillsInBehindLabel(rule)) applyRule(text, rule);
  }
}

}  // namespace quiztidy
