#include "engine/option_markers.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <utility>

#include "engine/units.h"

namespace quiztidy {
namespace {

// What may stand between the items of a list: the letters of an answer ("A、C",
// "A C") or the circled numbers of an option ("①、②"), wrapped or not.
constexpr std::u16string_view kListSeparators = u" \u3000\t、，,\r\n";

// The first letter of each alphabet the options are lettered in: plain,
// full-width and enclosed ("Ⓐ", "ⓐ"), the enclosed ones last.
constexpr char16_t kCapitals[] = {u'A', u'Ａ', u'\u24B6'};
constexpr char16_t kLowerCase[] = {u'a', u'ａ', u'\u24D0'};

// The brackets a bracketed marker stands in: round ones, and square ones ("[A]").
constexpr Brackets kMarkerBrackets[] = {kBrackets[0], kBrackets[1], kBrackets[2]};

// The marks between an inline label's letter and its text; spaces alone do too.
constexpr std::u16string_view kInlineMarks[] = {
    u"、", u".", u"．", u"，", u",", u":", u"：", u")", u"）",
};

// "A项错误，…" and "A选项…" are an explanation's sentences, not glued badges.
constexpr std::u16string_view kOptionWords[] = {u"项", u"选项"};

// What recognition reads for a badge's letter: the letter due, and its twin.
// The lower-case due letter is a twin of every letter. A twin that is no
// letter or digit stands before its text after a space too ("© 二维表"); a
// digit that opens a question's number ("5、") is a twin only in brackets.
enum class TwinPlace : std::uint8_t { Anywhere, AlsoBeforeSpace, InBrackets };
struct Twin {
  std::size_t letter;
  std::u16string_view glyph;
  TwinPlace place = TwinPlace::Anywhere;
};
constexpr Twin kTwins[] = {
    {1, u"8"},
    {1, u"13"},
    {2, u"c"},
    {2, u"("},
    {2, u"G"},
    {2, u"©", TwinPlace::AlsoBeforeSpace},
    {2, u"5", TwinPlace::InBrackets},
    {3, u"0"},
    {3, u"O"},
    {3, u"Q"},
    {4, u"F"},
    {4, u"£"},
};

constexpr std::u16string_view kTicks[] = {u"√", u"✓", u"✔"};
// A radio button or a check box that an app draws before an option's label:
// the student's choice at most, never the answer.
constexpr std::u16string_view kRadioSigns = u"○●◯◉◎☐☑□■";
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

bool isEnclosedLetter(char16_t unit) {
  return letterIn(unit, std::span<const char16_t>(&kCapitals[2], 1)).has_value() ||
         letterIn(unit, std::span<const char16_t>(&kLowerCase[2], 1)).has_value();
}

Opening opening(std::u16string_view line, std::size_t letter,
                const std::pair<MarkerForm, std::u16string_view>& shape) {
  // An empty text stands at the line's end.
  const std::size_t start = shape.second.empty()
                                ? line.size()
                                : static_cast<std::size_t>(shape.second.data() - line.data());
  return {shape.first, static_cast<std::uint8_t>(letter),
          static_cast<std::uint16_t>(std::min<std::size_t>(start, Opening::kFarText))};
}

// Whether `text` holds only items that `isItem` takes and list separators, and
// at least one item.
bool isListOf(std::u16string_view text, bool (*isItem)(char16_t)) {
  bool item = false;
  for (const char16_t unit : text) {
    if (isItem(unit)) {
      item = true;
    } else if (kListSeparators.find(unit) == kNpos) {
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
    } else if (kListSeparators.find(text[at]) == kNpos) {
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
  for (const Brackets& brackets : kMarkerBrackets) {
    const std::size_t open = brackets.open.size();
    if (line.starts_with(brackets.open) && line.substr(open).starts_with(glyph) &&
        line.substr(open + glyph.size()).starts_with(brackets.close)) {
      const std::u16string_view rest =
          trimSpaces(line.substr(open + glyph.size() + brackets.close.size()));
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

// A tick or a cross, or a twin that stands before its text after a space:
// spaces alone may stand for their mark.
bool standsBeforeSpace(std::u16string_view glyph) {
  return isTickOrCross(glyph) || std::ranges::any_of(kTwins, [&](const Twin& twin) {
           return twin.place == TwinPlace::AlsoBeforeSpace && twin.glyph == glyph;
         });
}

// The last letter whose twin `glyph` is, or none.
std::optional<std::size_t> twinLetterOf(std::u16string_view glyph, bool bracketed) {
  std::optional<std::size_t> letter;
  if (glyph.size() == 1) letter = letterIn(glyph[0], kLowerCase);
  for (const Twin& twin : kTwins) {
    if (twin.glyph == glyph && (bracketed || twin.place != TwinPlace::InBrackets)) {
      letter = std::max(letter.value_or(0), twin.letter);
    }
  }
  return letter;
}

bool isTwinOf(std::size_t due, std::u16string_view glyph, bool bracketed) {
  if (glyph.size() == 1 && letterIn(glyph[0], kLowerCase) == due) return true;
  return std::ranges::any_of(kTwins, [&](const Twin& twin) {
    return twin.letter == due && twin.glyph == glyph &&
           (bracketed || twin.place != TwinPlace::InBrackets);
  });
}

}  // namespace

MisreadShapes misreadShapesOf(std::u16string_view line) {
  using Shape = std::optional<std::pair<MarkerForm, std::u16string_view>>;
  MisreadShapes shapes;
  // An ideograph is neither a letter's twin nor a sign, nor a bracket.
  if (line.empty() || isIdeograph(line[0])) return shapes;
  const auto note = [&](std::size_t place, std::u16string_view units, const Shape& shape) {
    // A tick or a cross only bare in the letter's place: "✗ 了解…" is a
    // sign there, the student's wrong choice.
    if (!shape || (isTickOrCross(units) && place != 0)) return;
    MisreadPlace& p = shapes.places[place];
    p.form = static_cast<std::uint8_t>(shape->first);
    if (isTick(units)) {
      shapes.ticks |= static_cast<std::uint8_t>(1U << place);
      return;
    }
    if (const std::optional<std::size_t> twin = twinLetterOf(units, place % 2 == 1); twin && *twin < kMostOptions) {
      p.twinOf = static_cast<std::uint8_t>(*twin);
    }
    const char16_t unit = units[0];
    if (units.size() == 1 && !isIdeograph(unit) && !isDigit(unit) && !isLatinLetter(unit) &&
        !isOptionLetter(unit) && !isSpace(unit)) {
      shapes.signs |= static_cast<std::uint8_t>(1U << place);
    }
  };
  // One unit read in the letter's place, or two ("13"); bare, then in brackets.
  for (const std::size_t glyph : {std::size_t{1}, std::size_t{2}}) {
    const std::size_t place = 2 * (glyph - 1);
    if (glyph <= line.size() && !isNumberAt(line, glyph)) {
      const std::u16string_view units = line.substr(0, glyph);
      note(place, units, markerShape(line, glyph, standsBeforeSpace(units)));
    }
    for (const Brackets& brackets : kRoundBrackets) {
      const std::size_t open = brackets.open.size();
      if (!line.starts_with(brackets.open) || open + glyph > line.size()) continue;
      const std::u16string_view units = line.substr(open, glyph);
      note(place + 1, units, bracketedShape(line, units));
    }
  }
  return shapes;
}

std::optional<MisreadMarker> misreadMarkerOf(std::u16string_view line, const MisreadShapes& shapes,
                                             MarkerForm form, std::size_t due) {
  for (std::size_t place = 0; place < kMisreadPlaces; ++place) {
    const MisreadPlace& p = shapes.places[place];
    const bool sign = (shapes.signs >> place & 1U) != 0;
    const bool tick = (shapes.ticks >> place & 1U) != 0;
    if (p.form != static_cast<std::uint8_t>(form) || (p.twinOf != due && !sign && !tick)) continue;
    const std::size_t glyph = place / 2 + 1;
    const bool bracketed = place % 2 == 1;
    const std::u16string_view units = line.substr(bracketed ? 1 : 0, glyph);
    const auto shape = bracketed ? bracketedShape(line, units)
                                 : markerShape(line, glyph, standsBeforeSpace(units));
    return MisreadMarker{units, shape->second, p.twinOf == due, tick};
  }
  return std::nullopt;
}

std::size_t nextLabelIn(std::u16string_view line, std::size_t letter, LetterCase letterCase) {
  const std::span<const char16_t> alphabet = alphabetOf(letterCase);
  // A row whose first label is its letter and a space ("A 4只    B 5只") parts
  // the next label the same way, after a wide gap.
  const bool spaced = line.size() > 2 && line[1] == u' ' && inlineMarkAt(line.substr(1)) == 0;
  for (std::size_t at = 1; at + 1 < line.size(); ++at) {
    if (!isSpace(line[at - 1])) continue;  // a label stands after spaces
    // Recognition may have made a twin of the next label's letter ("96    0. 97"),
    // which a digit never follows ("0.5").
    const bool due = letterIn(line[at], alphabet) == letter + 1;
    if (!due && !(letterCase == LetterCase::Capital && isTwinOf(letter + 1, line.substr(at, 1), false))) {
      continue;
    }
    std::size_t mark = inlineMarkAt(line.substr(at + 1));
    const bool spacedMark = mark == 0 && spaced && due && line[at + 1] == u' ';
    if (spacedMark) {
      while (at + 1 + mark < line.size() && line[at + 1 + mark] == u' ') ++mark;
      if (at + 1 + mark == line.size()) continue;
    }
    if (mark == 0 || (!due && at + 1 + mark < line.size() && isDigit(line[at + 1 + mark]))) continue;
    std::size_t spaces = 0;
    bool tab = false;
    for (std::size_t before = at; before > 0 && isSpace(line[before - 1]); --before) {
      spaces += line[before - 1] == u'\u3000' ? 2 : 1;
      tab = tab || line[before - 1] == u'\t';
    }
    const bool ideographAfter = at + 1 + mark < line.size() && isIdeograph(line[at + 1 + mark]);
    if (spaces >= 2 || tab || (spaces == 1 && ideographAfter && !spacedMark)) return at;
  }
  return kNpos;
}

std::vector<std::size_t> spacedLabelsIn(std::u16string_view line, LetterCase letterCase) {
  const std::span<const char16_t> alphabet = alphabetOf(letterCase);
  std::vector<std::size_t> labels;
  const std::optional<std::size_t> first = line.empty() ? std::nullopt : letterIn(line[0], alphabet);
  const std::size_t markSize = first ? inlineMarkAt(line.substr(1)) : 0;
  if (markSize == 0) return labels;
  const std::u16string_view mark = line.substr(1, markSize);
  std::size_t due = *first + 1;
  for (std::size_t at = 2 + markSize; at + 1 < line.size() && due < kMostOptions; ++at) {
    if (line[at - 1] != u' ' || isSpace(line[at - 2]) || letterIn(line[at], alphabet) != due ||
        !line.substr(at + 1).starts_with(mark)) {
      continue;
    }
    labels.push_back(at);
    ++due;
  }
  return labels;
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

std::size_t radioTextStart(std::u16string_view line) {
  if (line.size() < 3 || kRadioSigns.find(line[0]) == kNpos || !isSpace(line[1])) return 0;
  std::size_t start = 1;
  while (start < line.size() && isSpace(line[start])) ++start;
  return start < line.size() ? start : 0;
}

bool isTickOrCross(std::u16string_view text) {
  return isTick(text) || std::ranges::find(kCrosses, text) != std::end(kCrosses);
}

namespace {

std::optional<Opening> untickedOpeningOf(std::u16string_view line, LetterCase letterCase) {
  if (line.empty()) return std::nullopt;
  const std::span<const char16_t> alphabet = alphabetOf(letterCase);
  const bool capital = letterCase == LetterCase::Capital;
  if (const std::optional<std::size_t> letter = letterIn(line[0], alphabet)) {
    // A lower-case letter alone or before a space is a word ("a", "a cat");
    // an enclosed one never is ("ⓐ Oxygen").
    const auto shape = markerShape(line, 1, capital || isEnclosedLetter(line[0]));
    if (shape && (capital || shape->first != MarkerForm::Badge)) return opening(line, *letter, *shape);
  }
  for (const Brackets& brackets : kMarkerBrackets) {
    const std::size_t open = brackets.open.size();
    if (line.size() <= open || !line.starts_with(brackets.open)) continue;
    const std::optional<std::size_t> letter = letterIn(line[open], alphabet);
    if (!letter) continue;
    const auto shape = bracketedShape(line, line.substr(open, 1));
    if (shape && (capital || shape->first != MarkerForm::Badge)) return opening(line, *letter, *shape);
  }
  return std::nullopt;
}

}  // namespace

std::optional<Opening> openingOf(std::u16string_view line, LetterCase letterCase) {
  // No marker opens with an ideograph, and most lines do.
  if (line.empty() || isIdeograph(line[0])) return std::nullopt;
  const bool tick = isTick(line.substr(0, 1));
  if (line.size() < 3 || !(tick || kRadioSigns.find(line[0]) != kNpos) || !isSpace(line[1])) {
    return untickedOpeningOf(line, letterCase);
  }
  // "✓ A.正当防卫…", "○ B. Antibodies…": the marker after the tick or the
  // radio button, its text counted on the whole line.
  const std::u16string_view rest = trimSpaces(line.substr(1));
  std::optional<Opening> after = untickedOpeningOf(rest, letterCase);
  if (!after) return std::nullopt;
  const std::size_t skipped = line.size() - rest.size();
  if (after->textStart != Opening::kFarText) {
    after->textStart = static_cast<std::uint16_t>(
        std::min<std::size_t>(after->textStart + skipped, Opening::kFarText));
  }
  after->ticked = tick;
  return after;
}

std::u16string_view openingText(std::u16string_view line, const Opening& opening) {
  const std::u16string_view text = line.substr(std::min<std::size_t>(opening.textStart, line.size()));
  // Only a marker followed by that many spaces stands so far from its text.
  return opening.textStart == Opening::kFarText ? trimSpaces(text) : text;
}

std::optional<std::size_t> gluedLetterOf(std::u16string_view line) {
  if (line.size() < 2 || !(isIdeograph(line[1]) || isDigit(line[1]))) return std::nullopt;
  const std::u16string_view rest = line.substr(1);
  if (std::ranges::any_of(kOptionWords, [&](auto word) { return rest.starts_with(word); })) {
    return std::nullopt;
  }
  return optionLetterIndex(line[0]);
}

}  // namespace quiztidy
