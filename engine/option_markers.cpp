#include "engine/option_markers.h"

#include <iterator>
#include <utility>

#include "engine/answer_panel.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

constexpr std::size_t npos = std::u16string_view::npos;

// What may stand between the items of a list: the letters of an answer ("A、C",
// "A C") or the circled numbers of an option ("①、②"), wrapped or not.
constexpr std::u16string_view kListSeparators = u" \u3000\t、，,\r\n";

constexpr char16_t kFirstLetters[] = {u'A', u'Ａ'};

bool isOptionLetter(char16_t unit) { return optionLetterIndex(unit).has_value(); }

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

// The letter of an option marker stands between `before` and `after`; an
// empty `after` stands for one or more spaces. Each entry is a form of its
// own: the options of one question are all marked in one form.
struct MarkerShape {
  std::u16string_view before;
  std::u16string_view after;
};

// In this order: a mark is tried before the spaces that may follow it.
constexpr MarkerShape kMarkerForms[] = {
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

constexpr std::size_t kFormCount = std::size(kMarkerForms) + 1;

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

}  // namespace

const MarkerForm kBadgeForm = std::size(kMarkerForms);

std::optional<std::size_t> optionLetterIndex(char16_t unit) {
  for (const char16_t first : kFirstLetters) {
    if (unit >= first && unit < first + kMostOptions) return unit - first;
  }
  return std::nullopt;
}

bool isLetterList(std::u16string_view text) { return isListOf(text, isOptionLetter); }

bool isCircledNumberList(std::u16string_view text) { return isListOf(text, isCircledNumber); }

std::size_t letterListLength(std::u16string_view text) {
  if (text.empty() || !isOptionLetter(text.front())) return 0;
  std::size_t length = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (isOptionLetter(text[at])) {
      length = at + 1;
    } else if (kListSeparators.find(text[at]) == npos) {
      break;
    }
  }
  return length;
}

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

std::optional<Opening> openingOf(std::u16string_view line) {
  for (std::size_t form = 0; form < kBadgeForm; ++form) {
    const MarkerShape& marker = kMarkerForms[form];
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

Run findOptionRun(const Lines& lines, std::size_t from) {
  // Each form keeps its own run, so every line is looked at once.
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

}  // namespace quiztidy
