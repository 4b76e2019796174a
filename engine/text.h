// Text primitives of the conversion engine. A text is a sequence of UTF-16 code
// units; every search compares code units exactly (no case folding, no
// normalisation), and positions count code units from 1.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quiztidy {

inline constexpr std::u16string_view CR = u"\r";
inline constexpr std::u16string_view LF = u"\n";
inline constexpr std::u16string_view CRLF = u"\r\n";

// No position: what a search that finds nothing gives.
inline constexpr std::size_t kNpos = std::u16string_view::npos;

// Occurrences are found left to right: a match is taken, and the search goes on
// right after it, so occurrences never overlap ('aaa' holds one 'aa').

// Replaces every occurrence of `find`; the replacement is never searched again.
// An empty `find` or `text` gives `text`; an empty `replacement` deletes.
[[nodiscard]] std::u16string replaceAll(std::u16string_view text, std::u16string_view find,
                                        std::u16string_view replacement);

// replaceAll on `text` itself. A text without `find` is left as it is, nothing
// copied; otherwise the result is built once, in a buffer reserved for it.
// `find` and `replacement` must not view `text`.
void replaceAll(std::u16string& text, std::u16string_view find,
                std::u16string_view replacement);

// replaceAll for the occurrences that start a line of `text` as it stands: at
// its very start or right after a CR or LF. The others stay, and like any
// occurrence are not searched into again. A text without such an occurrence
// is left as it is, nothing copied.
void replaceAllAtLineStarts(std::u16string& text, std::u16string_view find,
                            std::u16string_view replacement);

// Position (from 1) of the first occurrence of `sought`, or 0 when there is none.
// An empty `sought` is found at 1 in any non-empty text; an empty text gives 0.
[[nodiscard]] std::size_t findFirst(std::u16string_view text, std::u16string_view sought);

// The stretches before, between and after the occurrences of `delimiter`, as
// views into `text`, which must outlive them; empty pieces count. An empty text
// gives no pieces; an empty delimiter gives `text` as the one piece.
[[nodiscard]] std::vector<std::u16string_view> splitAll(std::u16string_view text,
                                                        std::u16string_view delimiter);

// The pieces one after the other, `separator` between each two.
template <typename Pieces>
[[nodiscard]] std::u16string joinedBy(const Pieces& pieces, std::u16string_view separator) {
  std::u16string joined;
  std::size_t size = 0;
  for (const std::u16string_view piece : pieces) size += piece.size() + separator.size();
  joined.reserve(size);
  bool first = true;
  for (const std::u16string_view piece : pieces) {
    if (!std::exchange(first, false)) joined.append(separator);
    joined.append(piece);
  }
  return joined;
}

}  // namespace quiztidy
