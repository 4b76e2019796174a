#include "engine/text.h"

#include <functional>
#include <string>

#include "engine/pattern_search.h"

namespace quiztidy {
namespace {

constexpr std::size_t npos = std::u16string_view::npos;

using Traits = std::char_traits<char16_t>;

// Writes `replacement` over every occurrence from `at` on, where it has the
// length of the pattern: nothing moves, so the buffer is rewritten as it stands.
std::size_t overwriteOccurrences(char16_t* units, std::size_t size, const PatternSearch& search,
                                 std::size_t at, std::u16string_view replacement) {
  const std::u16string_view text(units, size);
  const std::size_t m = search.pattern().size();
  std::size_t count = 0;
  for (; at != npos; at = search.next(text, at + m)) {
    if (m == 1) {
      units[at] = replacement[0];
    } else {
      Traits::copy(units + at, replacement.data(), m);
    }
    ++count;
  }
  return count;
}

// The whole text with every occurrence from `at` on replaced, built in one
// forward pass into one buffer.
std::u16string buildReplaced(std::u16string_view text, const PatternSearch& search,
                             std::size_t at, std::u16string_view replacement,
                             std::size_t& count) {
  const std::size_t m = search.pattern().size();
  std::u16string out;
  if (replacement.size() <= m) {
    out.reserve(text.size());
  } else if (m == 1) {
    // Counting one unit is far cheaper than letting the buffer grow by copies.
    const std::size_t occurrences = countUnit(text.substr(at), text[at]);
    out.reserve(text.size() + occurrences * (replacement.size() - 1));
  } else {
    out.reserve(text.size() + text.size() / 8);
  }
  out.append(text.substr(0, at));
  count = 0;
  while (at != npos) {
    out.append(replacement);
    ++count;
    const std::size_t done = at + m;
    at = search.next(text, done);
    out.append(text.substr(done, (at == npos ? text.size() : at) - done));
  }
  return out;
}

bool overlaps(std::u16string_view a, std::u16string_view b) {
  const std::less<const char16_t*> before;
  return !a.empty() && !b.empty() && before(a.data(), b.data() + b.size()) &&
         before(b.data(), a.data() + a.size());
}

template <typename Piece>
std::vector<Piece> splitInto(std::u16string_view text, std::u16string_view delimiter) {
  std::vector<Piece> pieces;
  if (text.empty()) return pieces;
  if (delimiter.empty()) {
    pieces.emplace_back(text);
    return pieces;
  }
  if (delimiter.size() == 1) pieces.reserve(countUnit(text, delimiter[0]) + 1);
  const PatternSearch search(delimiter);
  std::size_t done = 0;
  for (std::size_t at = search.next(text, 0); at != npos; at = search.next(text, done)) {
    pieces.emplace_back(text.substr(done, at - done));
    done = at + delimiter.size();
  }
  pieces.emplace_back(text.substr(done));
  return pieces;
}

}  // namespace

std::u16string replaceAll(std::u16string_view text, std::u16string_view find,
                          std::u16string_view replacement) {
  if (find.empty() || text.empty()) return std::u16string(text);
  const PatternSearch search(find);
  const std::size_t at = search.next(text, 0);
  if (at == npos) return std::u16string(text);
  if (replacement.size() == find.size()) {
    std::u16string out(text);
    overwriteOccurrences(out.data(), out.size(), search, at, replacement);
    return out;
  }
  std::size_t count = 0;
  return buildReplaced(text, search, at, replacement, count);
}

std::size_t replaceAllInPlace(std::u16string& text, std::u16string_view find,
                              std::u16string_view replacement) {
  if (find.empty() || text.empty()) return 0;
  if (overlaps(text, find) || overlaps(text, replacement)) {
    // The rewrite would change the patterns under the search: work from copies.
    const std::u16string ownFind(find);
    const std::u16string ownReplacement(replacement);
    return replaceAllInPlace(text, ownFind, ownReplacement);
  }
  const PatternSearch search(find);
  const std::size_t m = find.size();
  std::size_t at = search.next(text, 0);
  if (at == npos) return 0;

  if (replacement.size() == m) {
    return overwriteOccurrences(text.data(), text.size(), search, at, replacement);
  }
  if (replacement.size() > m) {
    std::size_t count = 0;
    std::u16string out = buildReplaced(text, search, at, replacement, count);
    text.swap(out);
    return count;
  }

  // Shorter replacement: the write position trails the read position, and the
  // search only reads at or after the read position, which nothing has written.
  char16_t* const units = text.data();
  const std::u16string_view original(units, text.size());
  std::size_t written = at;
  std::size_t count = 0;
  while (at != npos) {
    Traits::copy(units + written, replacement.data(), replacement.size());
    written += replacement.size();
    ++count;
    const std::size_t done = at + m;
    at = search.next(original, done);
    const std::size_t kept = (at == npos ? original.size() : at) - done;
    Traits::move(units + written, units + done, kept);
    written += kept;
  }
  text.resize(written);
  return count;
}

std::size_t findFirst(std::u16string_view text, std::u16string_view sought) {
  if (text.empty()) return 0;
  if (sought.empty()) return 1;
  const std::size_t at = PatternSearch(sought).next(text, 0);
  return at == npos ? 0 : at + 1;
}

std::vector<std::u16string> splitAll(std::u16string_view text,
                                     std::u16string_view delimiter) {
  return splitInto<std::u16string>(text, delimiter);
}

std::vector<std::u16string_view> splitViews(std::u16string_view text,
                                            std::u16string_view delimiter) {
  return splitInto<std::u16string_view>(text, delimiter);
}

std::ptrdiff_t lastIndex(const std::vector<std::u16string>& pieces) {
  return static_cast<std::ptrdiff_t>(pieces.size()) - 1;
}

std::ptrdiff_t lastIndex(const std::vector<std::u16string_view>& pieces) {
  return static_cast<std::ptrdiff_t>(pieces.size()) - 1;
}

}  // namespace quiztidy
