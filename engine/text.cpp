#include "engine/text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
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
  const std::size_t m = search.pattern().size();
  if (m == 1) return overwriteUnits(units + at, size - at, search.pattern(), replacement);
  std::size_t count = 0;
  search.forEach(std::u16string_view(units, size), at, [&](std::size_t found) {
    Traits::copy(units + found, replacement.data(), m);
    ++count;
  });
  return count;
}

// Replaces every occurrence from `at` on by a shorter `replacement`, within the
// buffer: the write position trails the read position, and the search only
// reads at or after the read position, which nothing has written. Returns the
// new length.
std::size_t shrinkOccurrences(char16_t* units, std::size_t size, const PatternSearch& search,
                              std::size_t at, std::u16string_view replacement,
                              std::size_t& count) {
  const std::size_t m = search.pattern().size();
  std::size_t written = at;
  std::size_t done = at;
  count = 0;
  search.forEach(std::u16string_view(units, size), at, [&](std::size_t found) {
    Traits::move(units + written, units + done, found - done);
    written += found - done;
    Traits::copy(units + written, replacement.data(), replacement.size());
    written += replacement.size();
    done = found + m;
    ++count;
  });
  Traits::move(units + written, units + done, size - done);
  return written + size - done;
}

// How many occurrences there are from `at` on. A count costs one more scan,
// far less than a buffer that grows by copies and the fresh pages each copy
// touches.
std::size_t countFrom(std::u16string_view text, const PatternSearch& search, std::size_t at) {
  const std::u16string_view pattern = search.pattern();
  if (pattern.size() == 1) return countUnit(text.substr(at), pattern[0]);
  if (pattern.size() == 2 && pattern[0] != pattern[1]) {
    return countPair(text.substr(at), pattern[0], pattern[1]);
  }
  std::size_t count = 0;
  search.forEach(text, at, [&](std::size_t) { ++count; });
  return count;
}

// The whole text with every occurrence from `at` on replaced, built in one
// forward pass into one buffer, sized once from the count of occurrences (or
// the length of the text, for a replacement no longer than the find text) and
// written through a pointer, which costs far less per occurrence than appending.
std::u16string buildReplaced(std::u16string_view text, const PatternSearch& search,
                             std::size_t at, std::u16string_view replacement,
                             std::size_t& count) {
  const std::size_t m = search.pattern().size();
  const char16_t* const units = text.data();
  const std::size_t bound =
      replacement.size() <= m
          ? text.size()
          : text.size() + countFrom(text, search, at) * (replacement.size() - m);
  std::u16string out;
  std::size_t done = 0;
  count = 0;
  out.resize(bound);
  char16_t* const begin = out.data();
  char16_t* write = begin;
  const char16_t* const put = replacement.data();
  const std::size_t putSize = replacement.size();
  search.forEach(text, at, [&](std::size_t found) {
    Traits::copy(write, units + done, found - done);
    write += found - done;
    if (putSize == 1) {
      *write = *put;
    } else {
      Traits::copy(write, put, putSize);
    }
    write += putSize;
    done = found + m;
    ++count;
  });
  Traits::copy(write, units + done, text.size() - done);
  write += text.size() - done;
  out.resize(static_cast<std::size_t>(write - begin));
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

// Grows the text within its capacity to `grown` units, the whole text with
// every occurrence from `at` on replaced. The part from `at` on first moves to
// the end of the grown text; the result is then built forward from `at`, and
// since the text grows by no more than that move, the writing never reaches a
// unit that the search has still to read.
void growForwards(std::u16string& text, const PatternSearch& search, std::size_t at,
                  std::u16string_view replacement, std::size_t grown) {
  const std::size_t size = text.size();
  const std::size_t m = search.pattern().size();
  const std::size_t shift = grown - size;
  text.resize(grown);
  char16_t* const units = text.data();
  Traits::move(units + at + shift, units + at, size - at);
  // The text as it was, at its new place; the search reads nothing before `at`.
  const std::u16string_view moved(units + shift, size);
  std::size_t write = at;
  std::size_t done = at;
  search.forEach(moved, at, [&](std::size_t found) {
    Traits::move(units + write, units + shift + done, found - done);
    write += found - done;
    Traits::copy(units + write, replacement.data(), replacement.size());
    write += replacement.size();
    done = found + m;
  });
  Traits::move(units + write, units + shift + done, size - done);
}

// The units that a set of replacements names, each with its replacement.
struct UnitSet {
  explicit UnitSet(std::span<const UnitReplacement> replacements) {
    for (const UnitReplacement& r : replacements) {
      if (size == kMaxUnitSet) break;
      if (named().find(r.unit) != std::u16string_view::npos) continue;  // the first wins
      units[size] = r.unit;
      texts[size] = r.replacement;
      ++size;
    }
  }
  [[nodiscard]] std::u16string_view named() const { return {units, size}; }
  // The replacement of `unit`, which the set names.
  [[nodiscard]] std::u16string_view of(char16_t unit) const {
    std::size_t i = 0;
    while (units[i] != unit) ++i;
    return texts[i];
  }
  [[nodiscard]] std::size_t longest() const {
    std::size_t most = 0;
    for (std::size_t i = 0; i < size; ++i) most = std::max(most, texts[i].size());
    return most;
  }

  char16_t units[kMaxUnitSet] = {};
  std::u16string_view texts[kMaxUnitSet];
  std::size_t size = 0;
};

// Writes `piece` at `write`, one unit at a time: the pieces are a few units.
inline char16_t* put(char16_t* write, std::u16string_view piece) {
  for (const char16_t unit : piece) *write++ = unit;
  return write;
}

// The text with every unit of the set replaced, into a buffer sized once. Runs
// of sixteen units without any named unit are copied a block at a time, and
// the stretch before a named unit is copied as one block wherever the text
// holds sixteen more units to read; the buffer has a block to spare for it.
std::u16string buildUnitsReplaced(std::u16string_view text, const UnitSet& set,
                                  std::size_t& count) {
  std::size_t size = text.size();
  count = 0;
  for (std::size_t i = 0; i < set.size; ++i) {
    const std::size_t occurrences = countUnit(text, set.units[i]);
    size = size - occurrences + occurrences * set.texts[i].size();
    count += occurrences;
  }
  std::u16string out(size + scan::kBlock, u'\0');
  const char16_t* const units = text.data();
  const std::size_t n = text.size();
  char16_t* write = out.data();
  std::size_t read = 0;
  const auto copyStretch = [&](std::size_t end) {
    if (read + scan::kBlock <= n) {
      scan::copyBlock(write, units + read);
    } else {
      Traits::copy(write, units + read, end - read);
    }
    write += end - read;
  };
  for (std::size_t block = 0; block + scan::kBlock <= n; block += scan::kBlock) {
    std::uint32_t bits = scan::anyUnitMask(units + block, set.named());
    while (bits != 0) {
      const std::size_t at = block + static_cast<std::size_t>(std::countr_zero(bits));
      bits &= bits - 1;
      copyStretch(at);
      write = put(write, set.of(units[at]));
      read = at + 1;
    }
    copyStretch(block + scan::kBlock);
    read = block + scan::kBlock;
  }
  for (; read < n; ++read) {
    const char16_t unit = units[read];
    if (set.named().find(unit) != std::u16string_view::npos) {
      write = put(write, set.of(unit));
    } else {
      *write++ = unit;
    }
  }
  out.resize(size);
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
  const PatternSearch search(delimiter);
  if (delimiter.size() <= 2) pieces.reserve(countFrom(text, search, 0) + 1);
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
    const std::size_t count = countFrom(text, search, at);
    const std::size_t size = text.size();
    const std::size_t grown = size + count * (replacement.size() - m);
    if (grown <= text.capacity()) {
      // Within the capacity the text already has, it grows where it stands.
      if (m == 1) {
        text.resize(grown);
        expandUnitBackwards(text, size, find[0], replacement);
      } else {
        growForwards(text, search, at, replacement, grown);
      }
      return count;
    }
    std::size_t built = 0;
    std::u16string out = buildReplaced(text, search, at, replacement, built);
    text.swap(out);
    return built;
  }

  std::size_t count = 0;
  text.resize(shrinkOccurrences(text.data(), text.size(), search, at, replacement, count));
  return count;
}

StretchRewrite replaceAllWithin(std::span<char16_t> units, const PatternSearch& search,
                                std::u16string_view replacement) {
  const std::u16string_view text(units.data(), units.size());
  const std::size_t at = search.next(text, 0);
  if (at == npos) return {units.size(), 0};
  if (replacement.size() == search.pattern().size()) {
    return {units.size(),
            overwriteOccurrences(units.data(), units.size(), search, at, replacement)};
  }
  StretchRewrite rewrite;
  rewrite.size = shrinkOccurrences(units.data(), units.size(), search, at, replacement,
                                   rewrite.count);
  return rewrite;
}

std::u16string replaceUnits(std::u16string_view text,
                            std::span<const UnitReplacement> replacements) {
  std::size_t count = 0;
  return buildUnitsReplaced(text, UnitSet(replacements), count);
}

std::size_t replaceUnitsInPlace(std::u16string& text,
                                std::span<const UnitReplacement> replacements) {
  const UnitSet set(replacements);
  const std::u16string_view named = set.named();
  const std::size_t first = findAnyUnit(text, named, 0);
  if (first == npos) return 0;

  const std::size_t longest = set.longest();
  if (longest > 1) {
    std::size_t count = 0;
    std::u16string out = buildUnitsReplaced(text, set, count);
    text.swap(out);
    return count;
  }
  // The replacement units are taken out first: a replacement may be a view
  // into the very text that is rewritten.
  bool sameLength = true;
  bool kept[kMaxUnitSet] = {};
  char16_t to[kMaxUnitSet] = {};
  for (std::size_t i = 0; i < set.size; ++i) {
    kept[i] = set.texts[i].size() == 1;
    if (kept[i]) to[i] = set.texts[i][0];
    sameLength = sameLength && kept[i];
  }
  if (sameLength) {
    return overwriteUnits(text.data() + first, text.size() - first, named,
                          std::u16string_view(to, set.size));
  }

  // Some units are deleted: the write position trails the read position.
  char16_t* const units = text.data();
  const std::size_t n = text.size();
  std::size_t write = first;
  std::size_t read = first;
  std::size_t count = 0;
  while (read < n) {
    if (read + scan::kBlock <= n && scan::anyUnitMask(units + read, named) == 0) {
      scan::copyBlock(units + write, units + read);
      write += scan::kBlock;
      read += scan::kBlock;
      continue;
    }
    const char16_t unit = units[read++];
    const std::size_t entry = named.find(unit);
    if (entry == std::u16string_view::npos) {
      units[write++] = unit;
    } else {
      ++count;
      if (kept[entry]) units[write++] = to[entry];
    }
  }
  text.resize(write);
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
