#include "engine/option_markers.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <span>
#include <utility>

#include "engine/answer_panel.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

constexpr std::size_t npos = std::u16string_view::npos;

// What may stand between the items of a list: the letters of an answer ("A、C",
// "A C") or the circled numbers of an option ("①、②"), wrapped or not.
constexpr std::u16string_view kListSeparators = u" \u3000\t、，,\r\n";

// The first letter of each alphabet the options are lettered in.
constexpr char16_t kCapitals[] = {u'A', u'Ａ'};
constexpr char16_t kLowerCase[] = {u'a', u'ａ'};

// The marks between an inline label's letter and its text; spaces alone do too.
constexpr std::u16string_view kInlineMarks[] = {
    u"、", u".", u"．", u"，", u",", u":", u"：", u")", u"）",
};
constexpr std::u16string_view kLetterBrackets[][2] = {
    {u"(", u")"},
    {u"（", u"）"},
};

// What recognition reads for a badge's letter: the letter due, and its twin.
// The lower-case due letter is a twin of every letter.
struct Twin {
  std::size_t letter;
  std::u16string_view glyph;
};
constexpr Twin kTwins[] = {
    {1, u"8"},
    {1, u"13"},
    {2, u"c"},
    {2, u"("},
    {2, u"G"},
    {3, u"0"},
    {3, u"O"},
    {3, u"Q"},
    {4, u"F"},
};

constexpr std::u16string_view kTicks[] = {u"√", u"✓", u"✔"};
constexpr std::u16string_view kCrosses[] = {u"×", u"✗", u"✘"};

std::optional<std::size_t> letterIn(char16_t unit, std::span<const char16_t> firsts) {
  for (const char16_t first : firsts) {
    if (unit >= first && unit < first + kMostOptions) return unit - first;
  }
  return std::nullopt;
}

std::span<const char16_t> alphabetOf(LetterCase letterCase) {
  return letterCase == LetterCase::Capital ? std::span<const char16_t>(kCapitals)
                                           : std::span<const char16_t>(kLowerCase);
}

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

std::size_t inlineMarkAt(std::u16string_view text) {
  for (const std::u16string_view mark : kInlineMarks) {
    if (text.starts_with(mark)) return mark.size();
  }
  return 0;
}

// A marker of `glyph` in the place of the letter: its form and its text.
// `spaced` lets spaces alone stand for the inline mark.
std::optional<std::pair<MarkerForm, std::u16string_view>> markerShape(
    std::u16string_view line, std::size_t glyph, bool spaced) {
  std::u16string_view rest = line.substr(glyph);
  if (rest.empty()) return std::pair{MarkerForm::Badge, rest};
  if (const std::size_t mark = inlineMarkAt(rest); mark > 0) {
    rest = trimSpaces(rest.substr(mark));
    return std::pair{rest.empty() ? MarkerForm::Badge : MarkerForm::Inline, rest};
  }
  if (spaced && isSpace(rest.front())) return std::pair{MarkerForm::Inline, trimSpaces(rest)};
  return std::nullopt;
}

std::optional<std::pair<MarkerForm, std::u16string_view>> bracketedShape(
    std::u16string_view line, std::u16string_view glyph) {
  for (const auto& brackets : kLetterBrackets) {
    const std::size_t open = brackets[0].size();
    if (line.starts_with(brackets[0]) && line.substr(open).starts_with(glyph) &&
        line.substr(open + glyph.size()).starts_with(brackets[1])) {
      const std::u16string_view rest =
          trimSpaces(line.substr(open + glyph.size() + brackets[1].size()));
      return std::pair{rest.empty() ? MarkerForm::Badge : MarkerForm::Bracketed, rest};
    }
  }
  return std::nullopt;
}

// "0.5", "8.3": a digit, a mark and a digit are a number, never a marker.
bool isNumberAt(std::u16string_view line, std::size_t glyph) {
  if (!isDigit(line[glyph - 1])) return false;
  const std::size_t mark = inlineMarkAt(line.substr(glyph));
  return mark > 0 && glyph + mark < line.size() && isDigit(line[glyph + mark]);
}

bool isTwinOf(std::size_t due, std::u16string_view glyph) {
  if (glyph.size() == 1 && letterIn(glyph[0], kLowerCase) == due) return true;
  return std::ranges::any_of(kTwins, [&](const Twin& twin) {
    return twin.letter == due && twin.glyph == glyph;
  });
}

}  // namespace

std::optional<MisreadMarker> misreadMarkerOf(std::u16string_view line, MarkerForm form,
                                             std::size_t due) {
  using Shape = std::optional<std::pair<MarkerForm, std::u16string_view>>;
  const auto misread = [&](std::u16string_view units, const Shape& shape) {
    std::optional<MisreadMarker> marker;
    if (!shape || shape->first != form || isTickOrCross(units)) return marker;
    const bool twin = isTwinOf(due, units);
    const char16_t unit = units[0];
    const bool sign = units.size() == 1 && !isIdeograph(unit) && !isDigit(unit) &&
                      !isLatinLetter(unit) && !isOptionLetter(unit) && !isSpace(unit);
    if (twin || sign) marker = MisreadMarker{units, shape->second, twin};
    return marker;
  };
  // One unit read in the letter's place, or two ("13").
  for (const std::size_t glyph : {std::size_t{1}, std::size_t{2}}) {
    if (glyph <= line.size() && !isNumberAt(line, glyph)) {
      if (auto marker = misread(line.substr(0, glyph), markerShape(line, glyph, false))) {
        return marker;
      }
    }
    for (const auto& brackets : kLetterBrackets) {
      const std::size_t open = brackets[0].size();
      if (!line.starts_with(brackets[0]) || open + glyph > line.size()) continue;
      const std::u16string_view units = line.substr(open, glyph);
      if (auto marker = misread(units, bracketedShape(line, units))) return marker;
    }
  }
  return std::nullopt;
}

std::size_t nextLabelIn(std::u16string_view line, std::size_t letter, LetterCase letterCase) {
  const std::span<const char16_t> alphabet = alphabetOf(letterCase);
  for (std::size_t at = 1; at + 1 < line.size(); ++at) {
    if (letterIn(line[at], alphabet) != letter + 1) continue;
    const std::size_t mark = inlineMarkAt(line.substr(at + 1));
    if (mark == 0) continue;
    std::size_t spaces = 0;
    bool tab = false;
    for (std::size_t before = at; before > 0 && isSpace(line[before - 1]); --before) {
      spaces += line[before - 1] == u'\u3000' ? 2 : 1;
      tab = tab || line[before - 1] == u'\t';
    }
    const bool ideographAfter = at + 1 + mark < line.size() && isIdeograph(line[at + 1 + mark]);
    if (spaces >= 2 || tab || (spaces == 1 && ideographAfter)) return at;
  }
  return npos;
}


std::optional<std::size_t> optionLetterIndex(char16_t unit) { return letterIn(unit, kCapitals); }

bool isLetterList(std::u16string_view text) { return isListOf(text, isOptionLetter); }

bool isCircledNumberList(std::u16string_view text) { return isListOf(text, isCircledNumber); }

std::size_t letterListLength(std::u16string_view text) {
  if (text.empty() || !isOptionLetter(text.front())) return 0;
  std::size_t end = 0;
  (void)readLetters(text, end);
  // The run of letters ends at its last letter, not at the separators after it.
  while (!isOptionLetter(text[end - 1])) --end;
  return end;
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

bool isTick(std::u16string_view text) {
  return std::ranges::find(kTicks, text) != std::end(kTicks);
}

bool isTickOrCross(std::u16string_view text) {
  return isTick(text) || std::ranges::find(kCrosses, text) != std::end(kCrosses);
}

std::optional<Opening> openingOf(std::u16string_view line, LetterCase letterCase) {
  if (line.empty()) return std::nullopt;
  const std::span<const char16_t> alphabet = alphabetOf(letterCase);
  const bool capital = letterCase == LetterCase::Capital;
  if (const std::optional<std::size_t> letter = letterIn(line[0], alphabet)) {
    // A lower-case letter alone or before a space is a word ("a", "a cat").
    const auto shape = markerShape(line, 1, capital);
    if (shape && (capital || shape->first != MarkerForm::Badge)) {
      return Opening{shape->first, *letter, shape->second};
    }
  }
  for (const auto& brackets : kLetterBrackets) {
    const std::size_t open = brackets[0].size();
    if (line.size() <= open || !line.starts_with(brackets[0])) continue;
    const std::optional<std::size_t> letter = letterIn(line[open], alphabet);
    if (!letter) continue;
    const auto shape = bracketedShape(line, line.substr(open, 1));
    if (shape && (capital || shape->first != MarkerForm::Badge)) {
      return Opening{shape->first, *letter, shape->second};
    }
  }
  return std::nullopt;
}

}  // namespace quiztidy
