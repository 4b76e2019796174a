// Text primitives of the conversion engine. A text is a sequence of UTF-16 code
// units; every search compares code units exactly (no case folding, no
// normalisation), and positions count code units from 1.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quiztidy {

inline constexpr std::u16string_view CR = u"\r";
inline constexpr std::u16string_view LF = u"\n";
inline constexpr std::u16string_view CRLF = u"\r\n";

// Occurrences are found left to right: a match is taken, and the search goes on
// right after it, so occurrences never overlap ('aaa' holds one 'aa').

// Replaces every occurrence of `find`; the replacement is never searched again.
// An empty `find` gives `text` unchanged; an empty `replacement` deletes.
[[nodiscard]] std::u16string replaceAll(std::u16string_view text,
                                        std::u16string_view find,
                                        std::u16string_view replacement);

// Position (from 1) of the first occurrence of `sought`, or 0 when there is none.
// An empty `sought` is found at 1 in any non-empty text; an empty text gives 0.
[[nodiscard]] std::size_t findFirst(std::u16string_view text,
                                    std::u16string_view sought);

// The stretches before, between and after the occurrences of `delimiter`; empty
// pieces count. An empty text gives no pieces; an empty delimiter gives `text`.
[[nodiscard]] std::vector<std::u16string> splitAll(std::u16string_view text,
                                                   std::u16string_view delimiter);

// The index of the last piece: the number of pieces minus 1, -1 for none.
[[nodiscard]] std::ptrdiff_t lastIndex(const std::vector<std::u16string>& pieces);

// Forms for long texts, with the same occurrences and results as the ones above.

// replaceAll on `text` itself; returns how many occurrences were replaced. When
// there are none, `text` is left as it was: nothing is allocated or copied. A
// replacement no longer than `find` is written within the text's own buffer, and
// so is a longer one when the capacity holds the result; otherwise the text
// moves to one new buffer. (Named apart from replaceAll so that a call on a
// string can never pick it by accident.)
std::size_t replaceAllInPlace(std::u16string& text, std::u16string_view find,
                              std::u16string_view replacement);

class PatternSearch;

struct StretchRewrite {
  std::size_t size;   // the length of the result
  std::size_t count;  // how many occurrences were replaced
};

// replaceAll over `units`, a stretch of a larger buffer, for a replacement no
// longer than the pattern of `search`: the result is written over the stretch,
// from its start. Nothing is allocated. `replacement` must not lie in the
// stretch.
StretchRewrite replaceAllWithin(std::span<char16_t> units, const PatternSearch& search,
                                std::u16string_view replacement);

// One unit and the text that takes its place, for replaceUnits.
struct UnitReplacement {
  char16_t unit;
  std::u16string_view replacement;
};

// Replaces every unit that one of `replacements` names (at most four, each a
// different unit) by its replacement, all in one pass: nothing inserted is
// looked at again. So {{CR, CRLF}, {LF, CR LF LF}} gives what
// replaceAll(replaceAll(text, LF, CRLF), CR, CRLF) gives.
[[nodiscard]] std::u16string replaceUnits(std::u16string_view text,
                                          std::span<const UnitReplacement> replacements);

// replaceUnits on `text` itself; returns how many units were replaced. When none
// is, `text` is left as it was. Replacements of at most one unit are written
// within the text's own buffer; a longer one moves the text to one new buffer.
std::size_t replaceUnitsInPlace(std::u16string& text,
                                std::span<const UnitReplacement> replacements);

// The pieces of splitAll as views into `text`, which must outlive them; no piece
// is copied.
[[nodiscard]] std::vector<std::u16string_view> splitViews(std::u16string_view text,
                                                          std::u16string_view delimiter);

[[nodiscard]] std::ptrdiff_t lastIndex(const std::vector<std::u16string_view>& pieces);

}  // namespace quiztidy
