// The searches behind every primitive. Each finds occurrences of a fixed
// pattern in worst-case time linear in the length of the text searched plus the
// length of the pattern, allocates nothing, and reads no unit before `from`, so
// a caller may rewrite the part of a buffer it has already passed.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

// SSE2 is part of every x86-64 processor, so it needs no run-time check. Any
// other target takes the plain loops, which give the same results; defining
// QUIZTIDY_PORTABLE_SCAN makes an x86-64 build take them too, to test them.
#if !defined(QUIZTIDY_PORTABLE_SCAN) && \
    (defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2))
#define QUIZTIDY_SSE2 1
#include <emmintrin.h>
#else
#define QUIZTIDY_SSE2 0
#endif

namespace quiztidy {

// Position of the first `unit` at or after `from`, or npos.
[[nodiscard]] std::size_t findUnit(std::u16string_view text, char16_t unit,
                                   std::size_t from);

// The most units that one scan looks for at once.
inline constexpr std::size_t kMaxScanUnits = 6;

// Position of the first unit at or after `from` that is one of `units` (at most
// kMaxScanUnits of them), or npos.
[[nodiscard]] std::size_t findAnyUnit(std::u16string_view text, std::u16string_view units,
                                      std::size_t from);

// Position of the last `unit` before `before`, or npos.
[[nodiscard]] std::size_t findLastUnit(std::u16string_view text, char16_t unit,
                                       std::size_t before);

// How many times `unit` occurs in `text`.
[[nodiscard]] std::size_t countUnit(std::u16string_view text, char16_t unit);

// How many times each of two units occurs in `text`, counted in one pass.
struct UnitCounts {
  std::size_t first;
  std::size_t second;
};
[[nodiscard]] UnitCounts countUnits(std::u16string_view text, char16_t first, char16_t second);

// How many times `first` directly followed by `second` occurs in `text`; the
// two differ, so no two occurrences overlap.
[[nodiscard]] std::size_t countPair(std::u16string_view text, char16_t first, char16_t second);

// Writes to[i] over every from[i] of the buffer, all at once (a unit written is
// not looked at again), without a branch per unit; returns how many units were
// rewritten. `from` and `to` have the same length, at most kMaxUnitSet units.
// Only the blocks that hold such a unit are written back.
inline constexpr std::size_t kMaxUnitSet = 4;
std::size_t overwriteUnits(char16_t* units, std::size_t size, std::u16string_view from,
                           std::u16string_view to);

namespace scan {

// Sixteen units are tested at a time; bit i of a mask stands for unit i.
inline constexpr std::size_t kBlock = 16;

#if QUIZTIDY_SSE2
inline __m128i equalUnits(const char16_t* at, __m128i unit) {
  return _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), unit);
}

// One bit per unit for two registers of unit-wide compare results.
inline std::uint32_t bitsOf(__m128i low, __m128i high) {
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
}
#endif

// The units of at[0..16) equal to `unit`.
inline std::uint32_t unitMask(const char16_t* at, char16_t unit) {
#if QUIZTIDY_SSE2
  const __m128i sought = _mm_set1_epi16(static_cast<std::int16_t>(unit));
  return bitsOf(equalUnits(at, sought), equalUnits(at + 8, sought));
#else
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < kBlock; ++i) bits |= std::uint32_t{at[i] == unit} << i;
  return bits;
#endif
}

// The units of at[0..16) equal to any of `units`.
inline std::uint32_t anyUnitMask(const char16_t* at, std::u16string_view units) {
  std::uint32_t bits = 0;
  for (const char16_t unit : units) bits |= unitMask(at, unit);
  return bits;
}

// Copies 16 units, all read before any is written, so `to` may lie before `from`
// within the same block.
inline void copyBlock(char16_t* to, const char16_t* from) {
#if QUIZTIDY_SSE2
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 8));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), low);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), high);
#else
  char16_t block[kBlock];
  for (std::size_t i = 0; i < kBlock; ++i) block[i] = from[i];
  for (std::size_t i = 0; i < kBlock; ++i) to[i] = block[i];
#endif
}

// The alignments i of a block of sixteen at which the text holds `first` and,
// `gap` units further on, `last` (for gap 0, `first` alone): the compare
// registers are set up once for a whole scan.
class UnitPairMask {
 public:
  UnitPairMask(char16_t first, char16_t last, std::size_t gap)
      : gap_(gap)
#if QUIZTIDY_SSE2
        ,
        first_(_mm_set1_epi16(static_cast<std::int16_t>(first))),
        last_(_mm_set1_epi16(static_cast<std::int16_t>(last)))
#else
        ,
        first_(first),
        last_(last)
#endif
  {
  }

  [[nodiscard]] std::uint32_t operator()(const char16_t* at) const {
#if QUIZTIDY_SSE2
    if (gap_ == 0) return bitsOf(equalUnits(at, first_), equalUnits(at + 8, first_));
    return bitsOf(_mm_and_si128(equalUnits(at, first_), equalUnits(at + gap_, last_)),
                  _mm_and_si128(equalUnits(at + 8, first_), equalUnits(at + 8 + gap_, last_)));
#else
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < kBlock; ++i) {
      bits |= std::uint32_t{at[i] == first_ && at[i + gap_] == (gap_ == 0 ? first_ : last_)} << i;
    }
    return bits;
#endif
  }

 private:
  std::size_t gap_;
#if QUIZTIDY_SSE2
  __m128i first_;
  __m128i last_;
#else
  char16_t first_;
  char16_t last_;
#endif
};

// The units of a block of sixteen that are any of a few units (at most
// kMaxScanUnits), with the compare registers set up once for a whole scan.
class UnitSetMask {
 public:
  explicit UnitSetMask(std::u16string_view units)
      : size_(std::min(units.size(), kMaxScanUnits)) {
    for (std::size_t i = 0; i < size_; ++i) {
#if QUIZTIDY_SSE2
      units_[i] = _mm_set1_epi16(static_cast<std::int16_t>(units[i]));
#else
      units_[i] = units[i];
#endif
    }
  }

  [[nodiscard]] std::uint32_t operator()(const char16_t* at) const {
#if QUIZTIDY_SSE2
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 8));
    __m128i lowHits = _mm_setzero_si128();
    __m128i highHits = _mm_setzero_si128();
    for (std::size_t i = 0; i < size_; ++i) {
      lowHits = _mm_or_si128(lowHits, _mm_cmpeq_epi16(low, units_[i]));
      highHits = _mm_or_si128(highHits, _mm_cmpeq_epi16(high, units_[i]));
    }
    return bitsOf(lowHits, highHits);
#else
    std::uint32_t bits = 0;
    for (std::size_t b = 0; b < kBlock; ++b) {
      for (std::size_t i = 0; i < size_; ++i) bits |= std::uint32_t{at[b] == units_[i]} << b;
    }
    return bits;
#endif
  }

 private:
  std::size_t size_;
#if QUIZTIDY_SSE2
  __m128i units_[kMaxScanUnits];
#else
  char16_t units_[kMaxScanUnits];
#endif
};

}  // namespace scan

class PatternSearch {
 public:
  // `pattern` must not be empty and must outlive the searcher.
  explicit PatternSearch(std::u16string_view pattern);

  // Start of the first occurrence at or after `from`, or npos.
  [[nodiscard]] std::size_t next(std::u16string_view text, std::size_t from) const {
    return pattern_.size() == 1 ? findUnit(text, pattern_[0], from)
                                : nextLong(text, from);
  }

  // Calls visit(at) for every occurrence at or after `from`, leftmost first and
  // without overlap; `visit` may rewrite the text before the end of the
  // occurrence it is given.
  // Patterns of up to kShortPattern units are read sixteen alignments at a
  // time, those of three units or more checked in full wherever their first
  // and last unit fit, so that dense occurrences (a line break every few
  // units) cost a few instructions each; at most kShortPattern units are read
  // for an alignment, so the search stays linear. Longer patterns take the
  // two-way search.
  template <typename Visit>
  void forEach(std::u16string_view text, std::size_t from, Visit&& visit) const;

  [[nodiscard]] std::u16string_view pattern() const { return pattern_; }

  static constexpr std::size_t kShortPattern = 16;

 private:
  // Two-way search (Crochemore and Perrin) for patterns of two units or more,
  // with a vectorised scan for the pattern's first and last unit wherever the
  // search holds no partial match.
  [[nodiscard]] std::size_t nextLong(std::u16string_view text, std::size_t from) const;

  std::u16string_view pattern_;
  // The critical factorisation: the pattern is split before split_; the right
  // half is compared first, left to right, then the left half, right to left.
  std::size_t split_ = 0;
  // How far the pattern moves after its right half matched.
  std::size_t shift_ = 1;
  // Whether the left half recurs at shift_, so that after such a move the first
  // pattern.size() - shift_ units are already known to match.
  bool periodic_ = false;
};

template <typename Visit>
void PatternSearch::forEach(std::u16string_view text, std::size_t from, Visit&& visit) const {
  const std::size_t m = pattern_.size();
  if (m > kShortPattern) {
    for (std::size_t at = nextLong(text, from); at != std::u16string_view::npos;
         at = nextLong(text, at + m)) {
      visit(at);
    }
    return;
  }
  if (text.size() < m) return;
  // Alignments below `end` fit the pattern. The masks give the alignments
  // whose first and last unit match, which for one or two units is all of it;
  // one that overlaps the occurrence before is skipped. Nothing at or after
  // `allowed` has been rewritten when it is read.
  const char16_t* const units = text.data();
  const char16_t* const pattern = pattern_.data();
  const char16_t first = pattern_[0];
  const char16_t last = pattern_[m - 1];
  const std::size_t end = text.size() - (m - 1);
  const auto inner = [&](std::size_t at) {
    for (std::size_t i = 1; i + 1 < m; ++i) {
      if (units[at + i] != pattern[i]) return false;
    }
    return true;
  };
  const scan::UnitPairMask candidates(first, last, m - 1);
  std::size_t allowed = from;  // the first alignment after the last occurrence
  std::size_t block = from;
  // Two blocks a step, so that a stretch without candidates costs one test.
  for (; block + 2 * scan::kBlock <= end; block += 2 * scan::kBlock) {
    std::uint64_t bits = candidates(units + block) |
                         std::uint64_t{candidates(units + block + scan::kBlock)} << scan::kBlock;
    while (bits != 0) {
      const std::size_t at = block + static_cast<std::size_t>(std::countr_zero(bits));
      bits &= bits - 1;
      if (at < allowed || !inner(at)) continue;
      visit(at);
      allowed = at + m;
    }
  }
  for (std::size_t at = std::max(block, allowed); at < end; ++at) {
    if (units[at] == first && units[at + m - 1] == last && inner(at)) {
      visit(at);
      at += m - 1;
    }
  }
}

}  // namespace quiztidy
