// Holds the text primitives, their in-place and view forms, and the searches
// under them against the plain references of reference_text.h.
//
// Input layout: byte 0 picks the alphabet and the modes, byte 1 the length of
// the pattern, byte 2 the length of the replacement; then the pattern's bytes,
// the replacement's bytes, and the rest is the text. Each byte is one unit of
// a small alphabet (2 to 8 units: "a", CR, LF, "b", NUL, a lone surrogate,
// U+FFFF, "回"), so that matches, near matches and line-break pairs are
// frequent. Patterns are mostly 0 to 4 units long, sometimes up to 63.
//
// Modes (bits of byte 0): 0x10 builds the text partly from prefixes of the
// pattern, which makes long partial matches and periodic texts that stress the
// long-pattern search; 0x20 takes the pattern as a view into the text's own
// buffer, 0x40 the replacement too; the in-place form then rewrites the very
// buffer that its pattern and replacement point into.
//
// The unit forms (replaceUnits, overwriteUnits) take the distinct units of the
// pattern, at most four, each replaced by a prefix of the replacement, two
// bits of byte 2 giving its length (0 to 3).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pattern_search.h"
#include "engine/text.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/reference_text.h"

namespace {

using namespace quiztidy;
using quiztidy::fuzz::check;
using quiztidy::fuzz::checkEqual;

constexpr char16_t kAlphabet[] = {u'a', u'\r', u'\n', u'b', u'\0', char16_t{0xD800}, u'\uFFFF', u'回'};

struct Case {
  std::u16string text;
  std::u16string pattern;
  std::u16string replacement;
  bool patternInText = false;
  bool replacementInText = false;
  std::uint8_t unitLengths = 0;
};


Case decode(const std::uint8_t* data, std::size_t size) {
  Case c;
  if (size < 3) return c;
  const std::uint8_t mode = data[0];
  const std::size_t alphabetSize = 2 + (mode & 0x07) % 7;
  const auto unit = [&](std::uint8_t b) { return kAlphabet[b % alphabetSize]; };
  std::size_t patternSize = data[1] < 0xC0 ? data[1] % 5 : data[1] % 64;
  std::size_t replacementSize = data[2] % 6;

  std::size_t i = 3;
  for (; i < size && c.pattern.size() < patternSize; ++i) c.pattern.push_back(unit(data[i]));
  for (; i < size && c.replacement.size() < replacementSize; ++i) {
    c.replacement.push_back(unit(data[i]));
  }
  for (; i < size; ++i) {
    if ((mode & 0x10) && (data[i] & 0x80) && !c.pattern.empty()) {
      c.text += std::u16string_view(c.pattern).substr(0, 1 + (data[i] & 0x7F) % c.pattern.size());
    } else {
      c.text.push_back(unit(data[i]));
    }
  }
  c.patternInText = (mode & 0x20) != 0;
  c.replacementInText = (mode & 0x40) != 0;
  c.unitLengths = data[2];
  return c;
}

// A view of `length` units of `text`'s own buffer, or as many as there are.
std::u16string_view viewInto(const std::u16string& text, std::size_t seed, std::size_t length) {
  const std::size_t start = text.empty() ? 0 : seed % text.size();
  return std::u16string_view(text).substr(start, length);
}

void checkSplit(std::u16string_view text, std::u16string_view delimiter) {
  const std::vector<std::u16string> pieces = splitAll(text, delimiter);
  const std::vector<std::u16string> expected = fuzz::reference::splitAll(text, delimiter);
  check(pieces.size() == expected.size(), "splitAll gives as many pieces as the reference");
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    checkEqual(pieces[k], expected[k], "splitAll piece equals the reference");
  }
  check(lastIndex(pieces) == static_cast<std::ptrdiff_t>(expected.size()) - 1,
        "lastIndex is the number of pieces minus 1");
}

void checkSplitViews(std::u16string_view text, std::u16string_view delimiter) {
  const std::vector<std::u16string_view> pieces = splitViews(text, delimiter);
  const std::vector<std::u16string> expected = fuzz::reference::splitAll(text, delimiter);
  check(pieces.size() == expected.size(), "splitViews gives as many pieces as the reference");
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    checkEqual(pieces[k], expected[k], "splitViews piece equals the reference");
  }
  check(lastIndex(pieces) == static_cast<std::ptrdiff_t>(expected.size()) - 1,
        "lastIndex of views is the number of pieces minus 1");
}

// Every start at or after `from` where the pattern matches, overlapping ones
// included, as PatternSearch::next finds them one after another.
void checkSearch(std::u16string_view text, std::u16string_view pattern, std::size_t from) {
  if (pattern.empty()) return;
  const PatternSearch search(pattern);
  std::size_t expected = from;
  while (expected < text.size() && !fuzz::reference::matchesAt(text, expected, pattern)) {
    ++expected;
  }
  const std::size_t found = search.next(text, from);
  if (expected >= text.size()) {
    check(found == std::u16string_view::npos, "PatternSearch::next finds nothing after the last match");
  } else {
    check(found == expected, "PatternSearch::next finds the first match at or after from");
  }
  check(findUnit(text, pattern[0], from) ==
            (from >= text.size() ? std::u16string_view::npos : text.find(pattern[0], from)),
        "findUnit finds the first unit at or after from");
}

void checkSearches(std::u16string_view text, std::u16string_view pattern, std::size_t seed) {
  for (const std::size_t from : {std::size_t{0}, std::size_t{1}, seed % (text.size() + 2),
                                 text.size() / 2, text.size() - 1, text.size(), text.size() + 3}) {
    checkSearch(text, pattern, from);
  }
  if (pattern.empty()) return;
  const PatternSearch search(pattern);
  std::size_t at = search.next(text, 0);
  for (std::size_t start = 0; start < text.size(); ++start) {
    if (!fuzz::reference::matchesAt(text, start, pattern)) continue;
    check(at == start, "PatternSearch::next, stepped by one, meets every match");
    at = search.next(text, start + 1);
  }
  check(at == std::u16string_view::npos, "PatternSearch::next meets no match past the last");
}

// The distinct units of `units`, at most kMaxUnitSet, each with a prefix of
// `replacement` for its replacement, two bits of `lengths` giving its length.
std::vector<UnitReplacement> unitSet(std::u16string_view units, std::u16string_view replacement,
                                     std::uint8_t lengths) {
  std::vector<UnitReplacement> set;
  for (const char16_t unit : units) {
    if (set.size() == kMaxUnitSet) break;
    if (std::any_of(set.begin(), set.end(), [&](const UnitReplacement& r) { return r.unit == unit; })) {
      continue;
    }
    const std::size_t length = (lengths >> (2 * set.size())) & 3;
    set.push_back({unit, replacement.substr(0, length)});
  }
  return set;
}

// Each unit of the set replaced by its text, every other unit kept.
std::u16string replacedUnits(std::u16string_view text, std::span<const UnitReplacement> set,
                             std::size_t& count) {
  std::u16string out;
  count = 0;
  for (const char16_t c : text) {
    const auto named = std::find_if(set.begin(), set.end(),
                                    [&](const UnitReplacement& r) { return r.unit == c; });
    if (named == set.end()) {
      out += c;
    } else {
      out += named->replacement;
      ++count;
    }
  }
  return out;
}

// replaceUnits, replaceUnitsInPlace, overwriteUnits, findLastUnit and
// countPair, each against a loop over the units.
void checkUnitForms(std::u16string_view text, std::u16string_view pattern,
                    std::u16string_view replacement, std::uint8_t lengths, std::size_t seed,
                    bool replacementInside) {
  const std::vector<UnitReplacement> set = unitSet(pattern, replacement, lengths);
  std::size_t count = 0;
  const std::u16string expected = replacedUnits(text, set, count);
  checkEqual(replaceUnits(text, set), expected, "replaceUnits equals the unit-by-unit loop");
  std::u16string rewritten(text);
  check(replaceUnitsInPlace(rewritten, set) == count, "replaceUnitsInPlace counts every unit");
  checkEqual(rewritten, expected, "replaceUnitsInPlace equals the unit-by-unit loop");

  if (replacementInside) {
    // The replacements view the very text that is rewritten.
    std::u16string buffer(text);
    const std::vector<UnitReplacement> inside =
        unitSet(pattern, viewInto(buffer, seed, replacement.size()), lengths);
    std::size_t insideCount = 0;
    const std::u16string insideExpected = replacedUnits(buffer, inside, insideCount);
    check(replaceUnitsInPlace(buffer, inside) == insideCount,
          "replaceUnitsInPlace with replacements inside its own text counts every unit");
    checkEqual(buffer, insideExpected,
               "replaceUnitsInPlace with replacements inside its own text equals the loop");
  }

  // Each unit of the set becomes the next one's unit (the last the first's), so
  // a unit just written is always one that the set names.
  std::u16string from;
  std::u16string to;
  for (std::size_t k = 0; k < set.size(); ++k) {
    from += set[k].unit;
    to += set[(k + 1) % set.size()].unit;
  }
  std::u16string overwritten(text);
  std::u16string expectedOverwritten(text);
  std::size_t expectedCount = 0;
  for (char16_t& c : expectedOverwritten) {
    const std::size_t k = from.find(c);
    if (k == std::u16string::npos) continue;
    c = to[k];
    ++expectedCount;
  }
  check(overwriteUnits(overwritten.data(), overwritten.size(), from, to) == expectedCount,
        "overwriteUnits counts every unit it rewrites");
  checkEqual(overwritten, expectedOverwritten, "overwriteUnits rewrites every named unit once");

  if (pattern.empty()) return;
  const char16_t unit = pattern[0];
  for (const std::size_t before : {std::size_t{0}, std::size_t{1}, seed % (text.size() + 2),
                                   text.size() / 2, text.size(), text.size() + 3}) {
    std::size_t expectedLast = std::u16string_view::npos;
    for (std::size_t i = std::min(before, text.size()); i-- > 0;) {
      if (text[i] == unit) {
        expectedLast = i;
        break;
      }
    }
    check(findLastUnit(text, unit, before) == expectedLast,
          "findLastUnit finds the last unit before `before`");
  }
  std::size_t units = 0;
  for (const char16_t c : text) units += c == unit ? 1 : 0;
  check(countUnit(text, unit) == units, "countUnit counts every occurrence");
  const char16_t second = pattern.size() > 1 && pattern[1] != unit ? pattern[1]
                          : unit == kAlphabet[0]                   ? kAlphabet[1]
                                                                   : kAlphabet[0];
  std::size_t pairs = 0;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    pairs += text[i] == unit && text[i + 1] == second ? 1 : 0;
  }
  check(countPair(text, unit, second) == pairs, "countPair counts every pair");
}

// PatternSearch::forEach from `from` visits the occurrences of the text from
// `from` on, also when each visit overwrites the occurrence it is given.
void checkForEach(std::u16string_view text, std::u16string_view pattern, std::size_t from) {
  if (pattern.empty()) return;
  const PatternSearch search(pattern);
  std::vector<std::size_t> expected;
  if (from <= text.size()) {
    for (const std::size_t at : fuzz::reference::occurrences(text.substr(from), pattern)) {
      expected.push_back(from + at);
    }
  }
  for (const bool overwrite : {false, true}) {
    std::u16string buffer(text);
    std::vector<std::size_t> visited;
    search.forEach(buffer, from, [&](std::size_t at) {
      visited.push_back(at);
      if (overwrite) std::fill_n(buffer.begin() + static_cast<std::ptrdiff_t>(at), pattern.size(), char16_t{0x5A5A});
    });
    check(visited == expected, overwrite ? "PatternSearch::forEach visits every occurrence, "
                                           "also when each visit overwrites its occurrence"
                                         : "PatternSearch::forEach visits every occurrence");
  }
}

// replaceAllInPlace on a copy of the text, and again with the pattern and the
// replacement taken from the very buffer it rewrites.
void checkInPlace(std::u16string_view text, std::u16string_view pattern,
                  std::u16string_view replacement, std::size_t seed, bool patternInside,
                  bool replacementInside) {
  const std::u16string expected = fuzz::reference::replaceAll(text, pattern, replacement);
  const std::size_t occurrences =
      text.empty() ? 0 : fuzz::reference::occurrences(text, pattern).size();
  std::u16string rewritten(text);
  check(replaceAllInPlace(rewritten, pattern, replacement) == occurrences,
        "replaceAllInPlace counts every occurrence");
  checkEqual(rewritten, expected, "replaceAllInPlace equals the reference");

  if (!patternInside && !replacementInside) return;
  std::u16string buffer(text);
  const std::u16string ownPattern(pattern);
  const std::u16string ownReplacement(replacement);
  const std::u16string_view insidePattern =
      patternInside ? viewInto(buffer, seed, pattern.size()) : std::u16string_view(ownPattern);
  const std::u16string_view insideReplacement =
      replacementInside ? viewInto(buffer, seed * 3 + 1, replacement.size())
                        : std::u16string_view(ownReplacement);
  const std::u16string aliasedExpected =
      fuzz::reference::replaceAll(buffer, insidePattern, insideReplacement);
  const std::size_t aliasedOccurrences =
      buffer.empty() ? 0 : fuzz::reference::occurrences(buffer, insidePattern).size();
  check(replaceAllInPlace(buffer, insidePattern, insideReplacement) == aliasedOccurrences,
        "replaceAllInPlace with patterns inside its own buffer counts every occurrence");
  checkEqual(buffer, aliasedExpected,
             "replaceAllInPlace with patterns inside its own buffer equals the reference");
}

void checkAll(std::u16string_view text, std::u16string_view pattern,
              std::u16string_view replacement) {
  checkEqual(replaceAll(text, pattern, replacement),
             fuzz::reference::replaceAll(text, pattern, replacement),
             "replaceAll equals the reference");
  checkEqual(replaceAll(text, replacement, pattern),
             fuzz::reference::replaceAll(text, replacement, pattern),
             "replaceAll (pattern and replacement swapped) equals the reference");
  check(findFirst(text, pattern) == fuzz::reference::findFirst(text, pattern),
        "findFirst equals the reference");
  check(findFirst(text, replacement) == fuzz::reference::findFirst(text, replacement),
        "findFirst (of the replacement) equals the reference");
  checkSplit(text, pattern);
  checkSplit(text, replacement);
  checkSplitViews(text, pattern);
  checkSplitViews(text, replacement);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Case c = decode(data, size);
  checkUnitForms(c.text, c.pattern, c.replacement, c.unitLengths, size, c.replacementInText);
  const std::u16string_view pattern =
      c.patternInText ? viewInto(c.text, size, c.pattern.size()) : std::u16string_view(c.pattern);
  const std::u16string_view replacement =
      c.replacementInText ? viewInto(c.text, size * 7 + 3, c.replacement.size())
                          : std::u16string_view(c.replacement);
  checkAll(c.text, pattern, replacement);
  // Again on a view that starts and ends inside the buffer: a search that reads
  // past the end of its view finds matches there that the reference does not.
  if (c.text.size() >= 2) {
    checkAll(std::u16string_view(c.text).substr(1, c.text.size() - 2), pattern, replacement);
  }
  for (const std::size_t from : {std::size_t{0}, size % (c.text.size() + 2)}) {
    checkForEach(c.text, pattern, from);
    checkForEach(c.text, replacement, from);
  }
  checkSearches(c.text, pattern, size);
  checkSearches(c.text, replacement, size * 5);
  checkInPlace(c.text, c.pattern, c.replacement, size, c.patternInText, c.replacementInText);
  check(lastIndex(std::vector<std::u16string>{}) == -1, "lastIndex of no pieces is -1");
  check(lastIndex(std::vector<std::u16string_view>{}) == -1, "lastIndex of no views is -1");
  return 0;
}
