// Holds the text primitives against the plain references of reference_text.h:
// both forms of replaceAll, replaceAllAtLineStarts, findFirst and splitAll.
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
// search; 0x20 takes the pattern as a view into the text's own buffer, 0x40
// the replacement too, for the primitives that read the text without
// rewriting it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
  return c;
}

// A view of `length` units of `text`'s own buffer, or as many as there are.
std::u16string_view viewInto(const std::u16string& text, std::size_t seed, std::size_t length) {
  const std::size_t start = text.empty() ? 0 : seed % text.size();
  return std::u16string_view(text).substr(start, length);
}

void checkSplit(std::u16string_view text, std::u16string_view delimiter) {
  const std::vector<std::u16string_view> pieces = splitAll(text, delimiter);
  const std::vector<std::u16string> expected = fuzz::reference::splitAll(text, delimiter);
  check(pieces.size() == expected.size(), "splitAll gives as many pieces as the reference");
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    checkEqual(pieces[k], expected[k], "splitAll piece equals the reference");
  }
}

// replaceAll and replaceAllAtLineStarts on a text of their own, which they
// rewrite. (Their pattern and replacement must not view that text.)
void checkOnAText(std::u16string_view text, std::u16string_view pattern,
                  std::u16string_view replacement) {
  std::u16string rewritten(text);
  replaceAll(rewritten, pattern, replacement);
  checkEqual(rewritten, fuzz::reference::replaceAll(text, pattern, replacement),
             "replaceAll on a text equals the reference");
  std::u16string atLineStarts(text);
  replaceAllAtLineStarts(atLineStarts, pattern, replacement);
  checkEqual(atLineStarts, fuzz::reference::replaceAllAtLineStarts(text, pattern, replacement),
             "replaceAllAtLineStarts equals the reference");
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Case c = decode(data, size);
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
  checkOnAText(c.text, c.pattern, c.replacement);
  return 0;
}
