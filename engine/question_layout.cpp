#include "engine/question_layout.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <span>
#include <utility>

namespace quiztidy {
namespace {

constexpr std::size_t npos = std::u16string_view::npos;

bool isSpace(char16_t unit) { return unit == u' ' || unit == u'\u3000' || unit == u'\t'; }
bool isLineBreak(char16_t unit) { return unit == u'\r' || unit == u'\n'; }
bool isDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }
bool isLatinLetter(char16_t unit) {
  return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
}

std::u16string_view trimSpaces(std::u16string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool startsWithAny(std::u16string_view line, std::span<const std::u16string_view> words) {
  return std::ranges::any_of(words,
                             [&](std::u16string_view word) { return line.starts_with(word); });
}

// --- The joining rule ------------------------------------------------------

struct UnitRange {
  char16_t first;
  char16_t last;
};

// Chinese is written without spaces, so nothing comes between two lines where
// one of them meets the break with a character or mark of its own.
constexpr UnitRange kJoinedWithoutSpace[] = {
    {u'\u3400', u'\u4DBF'},  // CJK ideographs, extension A
    {u'\u4E00', u'\u9FFF'},  // CJK ideographs
    {u'\u3000', u'\u303F'},  // CJK marks: 、。（）【】…
    {u'\uFF00', u'\uFFEF'},  // full-width forms: ，：？（）
    {u'\u2460', u'\u24FF'},  // circled numbers
    {u'\u2018', u'\u2019'},  // ‘ ’
    {u'\u201C', u'\u201D'},  // “ ”
    {u'\u2014', u'\u2014'},  // —
    {u'\u2026', u'\u2026'},  // …
    {u'\u00B7', u'\u00B7'},  // ·
};

bool joinsWithoutSpace(char16_t unit) {
  return std::ranges::any_of(kJoinedWithoutSpace, [&](const UnitRange& range) {
    return unit >= range.first && unit <= range.last;
  });
}

bool spaceBetween(std::u16string_view before, std::u16string_view after) {
  const char16_t last = before.back();
  const char16_t first = after.front();
  if (joinsWithoutSpace(last) || joinsWithoutSpace(first)) return false;
  // A number wrapped in the middle ("约63" "00千米").
  if (isDigit(last) && isDigit(first)) return false;
  // A word wrapped at its hyphen ("well-" "known").
  return !(last == u'-' && before.size() > 1 && isLatinLetter(before[before.size() - 2]));
}

// --- The app's own lines ---------------------------------------------------

// Reads a token left to right: each step takes its units and says true, or
// says false; a token is matched when every step of it says true.
struct TokenReader {
  std::u16string_view text;
  std::size_t at = 0;

  bool word(std::u16string_view w) {
    if (!text.substr(at).starts_with(w)) return false;
    at += w.size();
    return true;
  }
  bool digits(std::size_t fewest = 1, std::size_t most = npos) {
    std::size_t n = 0;
    while (at + n < text.size() && n < most && isDigit(text[at + n])) ++n;
    if (n < fewest) return false;
    at += n;
    return true;
  }
  // "2", "0.5".
  bool number() {
    if (!digits()) return false;
    TokenReader fraction = *this;
    if (fraction.word(u".") && fraction.digits()) *this = fraction;
    return true;
  }
};

struct Brackets {
  std::u16string_view open;
  std::u16string_view close;
};

constexpr std::u16string_view kQuestionTypes[] = {
    u"单选题",
    u"多选题",
    u"判断题",
    u"不定项选择题",
    u"单项选择题",
    u"多项选择题",
};
constexpr Brackets kQuestionTypeBrackets[] = {
    {u"", u""},
    {u"【", u"】"},
    {u"[", u"]"},
};

// The app's buttons.
constexpr std::u16string_view kAppWords[] = {
    u"上一题",
    u"下一题",
    u"交卷",
    u"提交",
    u"收藏",
};

constexpr Brackets kScoreBrackets[] = {
    {u"", u""},
    {u"（", u"）"},
    {u"(", u")"},
};
constexpr std::u16string_view kScoreLabels[] = {
    u"",
    u"分值：",
    u"分值:",
};

// Each matcher gives how many units from the start of `text` its token takes,
// 0 when `text` does not start with one.

// "单选题", "【多选题】", "[判断题]".
std::size_t matchQuestionType(std::u16string_view text) {
  for (const Brackets& brackets : kQuestionTypeBrackets) {
    for (const std::u16string_view type : kQuestionTypes) {
      TokenReader r{text};
      if (r.word(brackets.open) && r.word(type) && r.word(brackets.close)) return r.at;
    }
  }
  return 0;
}

// "3/20", "第3题", "第5题/共20题".
std::size_t matchCounter(std::u16string_view text) {
  if (TokenReader r{text}; r.digits() && r.word(u"/") && r.digits()) return r.at;
  TokenReader r{text};
  if (!(r.word(u"第") && r.digits() && r.word(u"题"))) return 0;
  if (TokenReader total = r; total.word(u"/共") && total.digits() && total.word(u"题")) {
    return total.at;
  }
  return r.at;
}

// "2分", "分值：2分", each also in "（…）" or "(…)".
std::size_t matchScore(std::u16string_view text) {
  for (const Brackets& brackets : kScoreBrackets) {
    for (const std::u16string_view label : kScoreLabels) {
      TokenReader r{text};
      if (r.word(brackets.open) && r.word(label) && r.number() && r.word(u"分") &&
          r.word(brackets.close)) {
        return r.at;
      }
    }
  }
  return 0;
}

// "12:03", "9:30": the phone's clock.
std::size_t matchClockTime(std::u16string_view text) {
  TokenReader r{text};
  return r.digits(1, 2) && r.word(u":") && r.digits(2, 2) ? r.at : 0;
}

std::size_t matchAppWord(std::u16string_view text) {
  for (const std::u16string_view word : kAppWords) {
    if (text.starts_with(word)) return word.size();
  }
  return 0;
}

using TokenMatcher = std::size_t (*)(std::u16string_view);

// Tried in this order at each position of a line; the first that matches takes its units.
constexpr TokenMatcher kAppLineTokens[] = {
    matchQuestionType,
    matchCounter,
    matchScore,
    matchClockTime,
    matchAppWord,
};

// The stem's first line without a question-type word that opens it with its
// bracket or a space after it ("【单选题】下列…", "单选题 下列…").
std::u16string_view withoutQuestionType(std::u16string_view line) {
  const std::size_t taken = matchQuestionType(line);
  if (taken == 0 || taken == line.size()) return line;
  const std::u16string_view type = line.substr(0, taken);
  const bool bracketed = std::ranges::any_of(kQuestionTypeBrackets, [&](const Brackets& brackets) {
    return !brackets.close.empty() && type.ends_with(brackets.close);
  });
  if (!bracketed && !isSpace(line[taken])) return line;
  return trimSpaces(line.substr(taken));
}

// --- Option markers --------------------------------------------------------

// The letter of an option marker stands between `before` and `after`; an
// empty `after` stands for one or more spaces. Each entry is a form of its
// own: the options of one question are all marked in one form.
struct MarkerForm {
  std::u16string_view before;
  std::u16string_view after;
};

// In this order: a mark is tried before the spaces that may follow it.
constexpr MarkerForm kMarkerForms[] = {
    {u"", u"、"},
    {u"", u"."},
    {u"", u"．"},
    {u"", u"，"},
    {u"", u":"},
    {u"", u"："},
    {u"", u")"},
    {u"", u"）"},
    {u"(", u")"},
    {u"（", u"）"},
    {u"", u""},
};

// The app's letter badge: a marker alone on its line, its option's text on
// the lines after it. All badges are one form, whatever mark they carry.
constexpr std::size_t kBadgeForm = std::size(kMarkerForms);
constexpr std::size_t kFormCount = kBadgeForm + 1;

// Options A to H, in Latin or full-width letters.
constexpr std::size_t kMostOptions = 8;
constexpr char16_t kFirstLetters[] = {u'A', u'Ａ'};

struct Opening {
  std::size_t form;
  std::size_t letter;         // 0 for A
  std::u16string_view text;   // what follows the marker on its line
};

// The option the line opens, if any. The first form whose marker the line
// starts with decides; a marker with nothing after it is a badge.
std::optional<Opening> openingOf(std::u16string_view line) {
  for (std::size_t form = 0; form < kBadgeForm; ++form) {
    const MarkerForm& marker = kMarkerForms[form];
    if (line.size() <= marker.before.size() || !line.starts_with(marker.before)) continue;
    const std::optional<std::size_t> letter = optionLetterIndex(line[marker.before.size()]);
    if (!letter) continue;
    std::u16string_view rest = line.substr(marker.before.size() + 1);
    if (marker.after.empty()) {
      if (!rest.empty() && !isSpace(rest.front())) continue;
    } else if (rest.starts_with(marker.after)) {
      rest.remove_prefix(marker.after.size());
    } else {
      continue;
    }
    rest = trimSpaces(rest);
    return Opening{rest.empty() ? kBadgeForm : form, *letter, rest};
  }
  return std::nullopt;
}

// --- The answer panel ------------------------------------------------------

// A line beginning with one of these starts the explanation, itself included.
constexpr std::u16string_view kExplanationMarks[] = {
    u"解析：",
    u"解析:",
    u"【解析】",
    u"答案解析：",
    u"答案解析:",
};
// A line that is only one of these starts the explanation after it.
constexpr std::u16string_view kExplanationHeadings[] = {
    u"解析",
    u"答案解析",
};
// The answer's marks, anywhere in a line, spaces between their units allowed.
constexpr std::u16string_view kAnswerMarks[] = {
    u"正确答案",
    u"参考答案",
    u"【答案】",
};
// Marks of the answer only where they open a line.
constexpr std::u16string_view kAnswerMarksOpeningLine[] = {
    u"答案：",
    u"答案:",
};
// The student's own attempt: a line beginning with one of these is dropped,
// and an answer line ends before the first of them.
constexpr std::u16string_view kAttemptWords[] = {
    u"你的答案",
    u"我的答案",
    u"得分",
    u"回答正确",
    u"回答错误",
    u"未作答",
};
// Dropped with the line after it when that holds only the student's result.
constexpr std::u16string_view kResultHeading = u"答题结果";
constexpr std::u16string_view kResultWords[] = {
    u"未作答",
    u"正确",
    u"错误",
    u"对",
    u"错",
};
// What may stand between the items of a list: the letters of an answer ("A、C",
// "A C") or the circled numbers of an option ("①、②"), wrapped or not.
constexpr std::u16string_view kListSeparators = u" \u3000\t、，,\r\n";

// The numbers that number a stem's statements.
constexpr char16_t kFirstCircledNumber = u'\u2460';  // ①
constexpr char16_t kLastCircledNumber = u'\u2473';   // ⑳

bool isOptionLetter(char16_t unit) { return optionLetterIndex(unit).has_value(); }
bool isCircledNumber(char16_t unit) {
  return unit >= kFirstCircledNumber && unit <= kLastCircledNumber;
}

// Whether `text` holds only items that `isItem` takes and list separators, and
// at least one item.
bool isListOf(std::u16string_view text, bool (*isItem)(char16_t)) {
  bool item = false;
  for (const char16_t unit : text) {
    if (isItem(unit)) {
      item = true;
    } else if (kListSeparators.find(unit) == npos) {
      return false;
    }
  }
  return item;
}

// The letters of the run of option letters and separators from `at` on;
// `at` ends past the run.
std::vector<std::size_t> readLetters(std::u16string_view text, std::size_t& at) {
  std::vector<std::size_t> letters;
  for (; at < text.size(); ++at) {
    if (const std::optional<std::size_t> letter = optionLetterIndex(text[at])) {
      letters.push_back(*letter);
    } else if (kListSeparators.find(text[at]) == npos) {
      break;
    }
  }
  return letters;
}

enum class PanelLine { None, Explanation, ExplanationHeading, Answer, ResultHeading, Attempt };

struct Span {
  std::size_t start;
  std::size_t end;
};

// The first occurrence of `mark` in `line`, with any spaces between its units.
std::optional<Span> findSpacedMark(std::u16string_view line, std::u16string_view mark) {
  for (std::size_t start = line.find(mark[0]); start != npos;
       start = line.find(mark[0], start + 1)) {
    std::size_t at = start + 1;
    std::size_t matched = 1;
    for (; matched < mark.size(); ++matched, ++at) {
      while (at < line.size() && isSpace(line[at])) ++at;
      if (at == line.size() || line[at] != mark[matched]) break;
    }
    if (matched == mark.size()) return Span{start, at};
  }
  return std::nullopt;
}

// The leftmost answer mark of the line.
std::optional<Span> answerMarkIn(std::u16string_view line) {
  for (const std::u16string_view mark : kAnswerMarksOpeningLine) {
    if (line.starts_with(mark)) return Span{0, mark.size()};
  }
  std::optional<Span> leftmost;
  for (const std::u16string_view mark : kAnswerMarks) {
    const std::optional<Span> found = findSpacedMark(line, mark);
    if (found && (!leftmost || found->start < leftmost->start)) leftmost = found;
  }
  return leftmost;
}

// In this order: an explanation may quote the answer ("解析：正确答案是A，因
// 为…"), and an answer line may follow the student's attempt on its line.
PanelLine panelLineOf(std::u16string_view line) {
  if (startsWithAny(line, kExplanationMarks)) return PanelLine::Explanation;
  if (std::ranges::find(kExplanationHeadings, line) != std::end(kExplanationHeadings)) {
    return PanelLine::ExplanationHeading;
  }
  if (answerMarkIn(line)) return PanelLine::Answer;
  if (line.starts_with(kResultHeading)) return PanelLine::ResultHeading;
  if (startsWithAny(line, kAttemptWords)) return PanelLine::Attempt;
  return PanelLine::None;
}

bool startsExplanation(PanelLine panel) {
  return panel == PanelLine::Explanation || panel == PanelLine::ExplanationHeading;
}

// The line after "答题结果" that gives the student's result.
bool isResultLine(std::u16string_view line) {
  return std::ranges::find(kResultWords, line) != std::end(kResultWords) ||
         isListOf(line, isOptionLetter);
}

// A line is read as a marker before it is read as part of the panel.
struct LineReading {
  std::optional<Opening> opening;
  PanelLine panel = PanelLine::None;
};

LineReading readLine(std::u16string_view line) {
  LineReading reading{openingOf(line)};
  if (!reading.opening) reading.panel = panelLineOf(line);
  return reading;
}

// The answer line written from its mark: the mark with the spaces inside it
// closed up, then the rest of the line up to the student's attempt. A mark
// with nothing after it takes the next line, when that is neither the panel's
// nor the app's.
std::u16string answerLine(const Lines& lines, std::size_t& at) {
  const std::u16string_view line = lines[at];
  const Span mark = *answerMarkIn(line);
  std::u16string answer;
  std::ranges::copy_if(line.substr(mark.start, mark.end - mark.start),
                       std::back_inserter(answer), [](char16_t unit) { return !isSpace(unit); });
  std::u16string_view rest = line.substr(mark.end);
  for (const std::u16string_view word : kAttemptWords) rest = rest.substr(0, rest.find(word));
  while (!rest.empty() && isSpace(rest.back())) rest.remove_suffix(1);
  const bool nothingAfterMark = std::ranges::all_of(rest, [](char16_t unit) {
    return isSpace(unit) || unit == u':' || unit == u'：';
  });
  if (nothingAfterMark && at + 1 < lines.size() &&
      panelLineOf(lines[at + 1]) == PanelLine::None && !isAppLine(lines[at + 1])) {
    answer.append(trimSpaces(rest));
    return joinLines({answer, lines[++at]});
  }
  return answer.append(rest);
}

// --- Finding the options ---------------------------------------------------

// A run of markers in one form opening A, B, C, … in order: the line of each.
struct Run {
  std::size_t form = 0;
  std::size_t count = 0;
  std::array<std::size_t, kMostOptions> lines{};
};

// The longest run of at least A and B from line `from` on, the first of
// equally long ones; a run of no options when there is none. Each form keeps
// its own run, so every line is looked at once.
Run findOptionRun(const Lines& lines, std::size_t from) {
  std::array<Run, kFormCount> open{};
  Run best;
  const auto close = [&](Run& run) {
    if (run.count >= 2 &&
        (run.count > best.count || (run.count == best.count && run.lines[0] < best.lines[0]))) {
      best = run;
    }
    run.count = 0;
  };
  bool begun = false;
  bool badgeText = false;  // the line is the text of the badge right before it
  for (std::size_t i = from; i < lines.size(); ++i) {
    const bool claimed = std::exchange(badgeText, false);
    const LineReading reading = readLine(lines[i]);
    if (reading.panel != PanelLine::None) {
      // Nothing after the start of an explanation is an option; the rest of the
      // panel ends every run.
      if (begun && !claimed && startsExplanation(reading.panel)) break;
      for (std::size_t form = 0; form < kFormCount; ++form) {
        if (form != kBadgeForm || !claimed) close(open[form]);
      }
      continue;
    }
    if (!reading.opening || (reading.opening->form == kBadgeForm && claimed)) continue;
    const Opening& opening = *reading.opening;
    Run& run = open[opening.form];
    if (opening.letter == 0) {
      close(run);  // also a lone A, which a new A starts anew
      run.form = opening.form;
      run.lines[0] = i;
      run.count = 1;
      begun = true;
    } else if (run.count > 0 && opening.letter == run.count) {
      run.lines[run.count++] = i;
    } else {
      continue;  // a letter out of turn is text
    }
    badgeText = opening.form == kBadgeForm;
  }
  for (Run& run : open) close(run);
  return best;
}

// --- Reading the parts -----------------------------------------------------

// The tail after the options: the answer, the explanation and the lines kept
// as they stand; the student's attempt and the app's own lines dropped.
void readPanel(const Lines& lines, std::size_t from, QuestionLayout& layout) {
  bool explaining = false;
  bool resultNext = false;
  for (std::size_t at = from; at < lines.size(); ++at) {
    const std::u16string_view line = lines[at];
    if (std::exchange(resultNext, false) && isResultLine(line)) continue;
    // Markers play no part once the options have ended.
    const PanelLine panel = panelLineOf(line);
    if (!explaining && startsExplanation(panel)) {
      explaining = true;
      if (panel == PanelLine::Explanation) layout.explanation.push_back(line);
      continue;
    }
    // Within the explanation too, the first answer line is the answer, whatever
    // else its words start.
    if (!layout.answer && answerMarkIn(line)) {
      layout.answer = answerLine(lines, at);
      continue;
    }
    if (panel == PanelLine::ResultHeading) resultNext = true;
    if (panel == PanelLine::ResultHeading || panel == PanelLine::Attempt || isAppLine(line)) {
      continue;
    }
    (explaining ? layout.explanation : layout.kept).push_back(line);
  }
}

}  // namespace

std::vector<std::size_t> answerLetters(std::u16string_view answer) {
  for (std::size_t start = 0; start < answer.size(); ++start) {
    if (!optionLetterIndex(answer[start])) continue;
    if (start > 0 && isLatinLetter(answer[start - 1])) continue;
    std::size_t end = start;
    std::vector<std::size_t> letters = readLetters(answer, end);
    if (end == answer.size() || !isLatinLetter(answer[end])) return letters;
    start = end;
  }
  return {};
}

bool isCircledNumberList(std::u16string_view text) { return isListOf(text, isCircledNumber); }

std::optional<std::size_t> optionLetterIndex(char16_t unit) {
  for (const char16_t first : kFirstLetters) {
    if (unit >= first && unit < first + kMostOptions) return unit - first;
  }
  return std::nullopt;
}

Lines linesOf(std::u16string_view text) {
  Lines lines;
  lines.reserve(static_cast<std::size_t>(std::ranges::count_if(text, isLineBreak)) + 1);
  std::size_t start = 0;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    if (at < text.size() && !isLineBreak(text[at])) continue;
    const std::u16string_view line = trimSpaces(text.substr(start, at - start));
    if (!line.empty()) lines.push_back(line);
    start = at + 1;
  }
  return lines;
}

std::u16string joinLines(const Lines& lines) {
  std::u16string joined;
  std::size_t size = lines.size();
  for (const std::u16string_view line : lines) size += line.size();
  joined.reserve(size);
  std::u16string_view before;
  for (const std::u16string_view line : lines) {
    if (line.empty()) continue;
    if (!before.empty() && spaceBetween(before, line)) joined.push_back(u' ');
    joined.append(line);
    before = line;
  }
  return joined;
}

std::u16string flattenLines(std::u16string_view text) {
  return joinLines(linesOf(text));
}

bool isAppLine(std::u16string_view line) {
  line = trimSpaces(line);
  if (line.empty()) return false;
  for (std::size_t at = 0; at < line.size();) {
    if (isSpace(line[at])) {
      ++at;
      continue;
    }
    std::size_t taken = 0;
    for (const TokenMatcher match : kAppLineTokens) {
      if ((taken = match(line.substr(at))) > 0) break;
    }
    if (taken == 0) return false;
    at += taken;
  }
  return true;
}

QuestionLayout readQuestionLayout(std::u16string_view text) {
  // A typed "|" ends the stem's lines: only the lines after it may open options.
  const std::size_t bar = text.find(u'|');
  Lines lines = linesOf(text.substr(0, bar));
  const std::size_t linesBeforeBar = bar == npos ? 0 : lines.size();
  if (bar != npos) std::ranges::copy(linesOf(text.substr(bar + 1)), std::back_inserter(lines));

  std::size_t stemStart = 0;
  while (stemStart < lines.size() && isAppLine(lines[stemStart])) ++stemStart;
  // The stem's first line never opens an option ("A、B两地相距…").
  const Run run = findOptionRun(lines, std::max(stemStart + 1, linesBeforeBar));
  QuestionLayout layout;
  if (run.count == 0) return layout;

  layout.stem.push_back(withoutQuestionType(lines[stemStart]));
  for (std::size_t at = stemStart + 1; at < run.lines[0]; ++at) {
    if (!isAppLine(lines[at])) layout.stem.push_back(lines[at]);
  }

  layout.options.resize(run.count);
  for (std::size_t k = 0; k < run.count; ++k) {
    Lines& option = layout.options[k];
    const std::size_t marker = run.lines[k];
    const std::size_t next = k + 1 < run.count ? run.lines[k + 1] : lines.size();
    const std::u16string_view first = openingOf(lines[marker])->text;
    if (!first.empty()) option.push_back(first);
    std::size_t at = marker + 1;
    // The line right after a badge is its option's text, whatever it holds.
    if (run.form == kBadgeForm && at < next) option.push_back(lines[at++]);
    bool ended = false;  // by one of the app's own lines
    for (; at < next; ++at) {
      const LineReading reading = readLine(lines[at]);
      // Only after the last option: any earlier panel line would have ended the run.
      if (reading.panel != PanelLine::None) {
        readPanel(lines, at, layout);
        return layout;
      }
      if (reading.opening && reading.opening->form == run.form && !layout.outOfTurn) {
        layout.outOfTurn = LetterOutOfTurn{k, reading.opening->letter};
      }
      if (isAppLine(lines[at])) {
        // The last option's end is the panel's start.
        if (k + 1 == run.count) {
          readPanel(lines, at + 1, layout);
          return layout;
        }
        ended = true;
      } else {
        (ended ? layout.kept : option).push_back(lines[at]);
      }
    }
  }
  return layout;
}

}  // namespace quiztidy
