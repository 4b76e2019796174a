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
std::size_t overwriteOccurrences(std::u16string& text, const PatternSearch& search,
                                 std::size_t at, std::u16string_view replacement) {
  const std::size_t m = search.pattern().size();
  char16_t* const units = text.data();
  if (m == 1) return replaceUnit(units + at, text.size() - at, text[at], replacement[0]);
  std::size_t count = 0;
  search.forEach(text, at, [&](std::size_t found) {
    Traits::copy(units + found, replacement.data(), m);
    ++count;
  });
  return count;
}

// How many occurrences there are from `at` on, where counting is far cheaper
// than a buffer that grows by copies; 0 when it is not.
std::size_t cheapCount(std::u16string_view text, const PatternSearch& search, std::size_t at) {
  const std::u16string_view pattern = search.pattern();
  if (pattern.size() == 1) return countUnit(text.substr(at), pattern[0]);
  if (pattern.size() == 2 && pattern[0] != pattern[1]) {
    return countPair(text.substr(at), pattern[0], pattern[1]);
  }
  std::size_t count = 0;
  if (pattern.size() == 2) search.forEach(text, at, [&](std::size_t) { ++count; });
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
  } else if (const std::size_t occurrences = cheapCount(text, search, at)) {
    out.reserve(text.size() + occurrences * (replacement.size() - m));
  } else {
    out.reserve(text.size() + text.size() / 8);
  }
  const char16_t* const units = text.data();
  std::size_t done = 0;
  count = 0;
  search.forEach(text, at, [&](std::size_t found) {
    out.append(units + done, found - done);
    out.append(replacement);
    done = found + m;
    ++count;
  });
  out.append(units + done, text.size() - done);
  return out;
}

// Grows the text in place: its first `size` units become the whole text with
// every `unit` replaced, which the caller has measured as text.size() units.
// Working from the end, every unit is moved before anything is written over it.
void expandUnitBackwards(std::u16string& text, std::size_t size, char16_t unit,
                         std::u16string_view replacement) {
  char16_t* const units = text.data();
  const std::u16string_view original(units, size);
  std::size_t read = size;
  std::size_t write = text.size();
  while (write > read) {
    const std::size_t at = findLastUnit(original, unit, read);
    const std::size_t kept = read - at - 1;
    write -= kept;
    Traits::move(units + write, units + at + 1, kept);
    write -= replacement.size();
    Traits::copy(units + write, replacement.data(), replacement.size());
    read = at;
  }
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
  const PatternSearch search(delimiter);
  if (delimiter.size() <= 2) pieces.reserve(cheapCount(text, search, 0) + 1);
  std::size_t done = 0;
  search.forEach(text, 0, [&](std::size_t at) {
    pieces.emplace_back(text.substr(done, at - done));
    done = at + delimiter.size();
  });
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
    overwriteOccurrences(out, search, at, replacement);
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
    return overwriteOccurrences(text, search, at, replacement);
  }
  if (replacement.size() > m && m == 1) {
    // Within the capacity the text already has, it grows where it stands.
    const std::size_t count = countUnit(std::u16string_view(text).substr(at), find[0]);
    const std::size_t size = text.size();
    const std::size_t grown = size + count * (replacement.size() - 1);
    if (grown <= text.capacity()) {
      text.resize(grown);
      expandUnitBackwards(text, size, find[0], replacement);
      return count;
    }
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
  std::size_t written = at;
  std::size_t done = at;
  std::size_t count = 0;
  search.forEach(text, at, [&](std::size_t found) {
    Traits::move(units + written, units + done, found - done);
    written += found - done;
    Traits::copy(units + written, replacement.data(), replacement.size());
    written += replacement.size();
    done = found + m;
    ++count;
  });
  Traits::move(units + written, units + done, text.size() - done);
  text.resize(written + text.size() - done);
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
