#include "engine/pattern_search.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace quiztidy {
namespace {

constexpr std::size_t npos = std::u16string_view::npos;

#if QUIZTIDY_SSE2
using scan::equalUnits;

// Eight code units per 128-bit register; a compare mask has two bits per unit.
constexpr std::size_t kLanes = 8;

inline unsigned mask(__m128i v) { return static_cast<unsigned>(_mm_movemask_epi8(v)); }

inline std::size_t firstLane(unsigned bits) {
  return static_cast<std::size_t>(std::countr_zero(bits)) / 2;
}
#endif

// First position j >= from with text[j] == first and text[j + gap] == last, or
// npos. Any alignment of a pattern that fails this test cannot match, so the
// two-way search may jump straight to the next one that passes it.
std::size_t findPair(std::u16string_view text, std::size_t from, char16_t first,
                     char16_t last, std::size_t gap) {
  const char16_t* const units = text.data();
  if (text.size() <= gap) return npos;
  const std::size_t end = text.size() - gap;  // alignments are below end
  std::size_t j = from;
#if QUIZTIDY_SSE2
  const __m128i firstUnit = _mm_set1_epi16(static_cast<std::int16_t>(first));
  const __m128i lastUnit = _mm_set1_epi16(static_cast<std::int16_t>(last));
  for (; j + 2 * kLanes <= end; j += 2 * kLanes) {
    const __m128i a = _mm_and_si128(equalUnits(units + j, firstUnit),
                                    equalUnits(units + j + gap, lastUnit));
    const __m128i b = _mm_and_si128(equalUnits(units + j + kLanes, firstUnit),
                                    equalUnits(units + j + kLanes + gap, lastUnit));
    const unsigned bits = mask(_mm_or_si128(a, b));
    if (bits != 0) {
      const unsigned low = mask(a);
      return low != 0 ? j + firstLane(low) : j + kLanes + firstLane(mask(b));
    }
  }
  for (; j + kLanes <= end; j += kLanes) {
    const unsigned bits = mask(_mm_and_si128(equalUnits(units + j, firstUnit),
                                             equalUnits(units + j + gap, lastUnit)));
    if (bits != 0) return j + firstLane(bits);
  }
#endif
  for (; j < end; ++j) {
    if (units[j] == first && units[j + gap] == last) return j;
  }
  return npos;
}

// The maximal suffix of `pattern` under the order of code units, or under the
// reversed order: its start and its period. The later of the two starts is a
// critical factorisation of the pattern.
struct MaximalSuffix {
  std::size_t start;
  std::size_t period;
};

MaximalSuffix maximalSuffix(std::u16string_view pattern, bool reversedOrder) {
  const std::size_t m = pattern.size();
  // The candidate suffix starts at best; the one compared with it at probe; the
  // units compared so far are `offset` long, and `period` is the candidate's
  // period as far as it has been read.
  std::size_t best = 0;
  std::size_t probe = 1;
  std::size_t offset = 0;
  std::size_t period = 1;
  while (probe + offset < m) {
    const char16_t candidate = pattern[best + offset];
    const char16_t challenger = pattern[probe + offset];
    const bool smaller = reversedOrder ? challenger > candidate : challenger < candidate;
    if (smaller) {
      // The challenger loses: everything read so far is one period.
      probe += offset + 1;
      offset = 0;
      period = probe - best;
    } else if (challenger == candidate) {
      if (offset + 1 == period) {
        probe += period;
        offset = 0;
      } else {
        ++offset;
      }
    } else {
      // The challenger is larger: it becomes the candidate.
      best = probe;
      probe = best + 1;
      offset = 0;
      period = 1;
    }
  }
  return {best, period};
}

}  // namespace

std::size_t findUnit(std::u16string_view text, char16_t unit, std::size_t from) {
  const char16_t* const units = text.data();
  const std::size_t n = text.size();
  std::size_t i = from;
#if QUIZTIDY_SSE2
  const __m128i sought = _mm_set1_epi16(static_cast<std::int16_t>(unit));
  for (; i + 4 * kLanes <= n; i += 4 * kLanes) {
    const __m128i a = equalUnits(units + i, sought);
    const __m128i b = equalUnits(units + i + kLanes, sought);
    const __m128i c = equalUnits(units + i + 2 * kLanes, sought);
    const __m128i d = equalUnits(units + i + 3 * kLanes, sought);
    if (mask(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) != 0) {
      if (const unsigned bits = mask(a)) return i + firstLane(bits);
      if (const unsigned bits = mask(b)) return i + kLanes + firstLane(bits);
      if (const unsigned bits = mask(c)) return i + 2 * kLanes + firstLane(bits);
      return i + 3 * kLanes + firstLane(mask(d));
    }
  }
  for (; i + kLanes <= n; i += kLanes) {
    if (const unsigned bits = mask(equalUnits(units + i, sought))) return i + firstLane(bits);
  }
#endif
  for (; i < n; ++i) {
    if (units[i] == unit) return i;
  }
  return npos;
}

std::size_t findAnyUnit(std::u16string_view text, std::u16string_view units,
                        std::size_t from) {
  const char16_t* const at = text.data();
  const std::size_t n = text.size();
  const std::u16string_view set = units.substr(0, std::min(units.size(), kMaxScanUnits));
  const scan::UnitSetMask hits(set);
  std::size_t i = from;
  // Two blocks a step: most texts searched this way hold the units sparsely.
  for (; i + 2 * scan::kBlock <= n; i += 2 * scan::kBlock) {
    const std::uint32_t low = hits(at + i);
    const std::uint32_t high = hits(at + i + scan::kBlock);
    if ((low | high) != 0) {
      const std::uint64_t bits = low | (std::uint64_t{high} << scan::kBlock);
      return i + static_cast<std::size_t>(std::countr_zero(bits));
    }
  }
  for (; i < n; ++i) {
    if (set.find(at[i]) != std::u16string_view::npos) return i;
  }
  return npos;
}

std::size_t findLastUnit(std::u16string_view text, char16_t unit, std::size_t before) {
  const char16_t* const units = text.data();
  std::size_t i = std::min(before, text.size());
  for (; i >= scan::kBlock; i -= scan::kBlock) {
    if (const std::uint32_t bits = scan::unitMask(units + i - scan::kBlock, unit)) {
      return i - scan::kBlock + static_cast<std::size_t>(std::bit_width(bits)) - 1;
    }
  }
  while (i > 0) {
    if (units[--i] == unit) return i;
  }
  return npos;
}

#if QUIZTIDY_SSE2
namespace {

// Adds up, over the blocks of eight units from `i` on, the compare results
// that `step` gives for each block (all ones in a lane for a hit). A lane
// counts hits with 16 bits, so the counts are gathered before they could wrap.
template <typename Step>
std::size_t countHits(std::size_t& i, std::size_t size, Step step) {
  std::size_t count = 0;
  while (i + kLanes <= size) {
    const std::size_t blocks = std::min<std::size_t>((size - i) / kLanes, 0x7FFF);
    __m128i lanes = _mm_setzero_si128();
    for (std::size_t b = 0; b < blocks; ++b, i += kLanes) {
      lanes = _mm_sub_epi16(lanes, step(i));
    }
    alignas(16) std::int32_t sums[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(sums), _mm_madd_epi16(lanes, _mm_set1_epi16(1)));
    count += static_cast<std::size_t>(sums[0]) + static_cast<std::size_t>(sums[1]) +
             static_cast<std::size_t>(sums[2]) + static_cast<std::size_t>(sums[3]);
  }
  return count;
}

}  // namespace
#endif

std::size_t countUnit(std::u16string_view text, char16_t unit) {
  const char16_t* const units = text.data();
  const std::size_t n = text.size();
  std::size_t count = 0;
  std::size_t i = 0;
#if QUIZTIDY_SSE2
  const __m128i sought = _mm_set1_epi16(static_cast<std::int16_t>(unit));
  count = countHits(i, n, [&](std::size_t at) { return equalUnits(units + at, sought); });
#endif
  for (; i < n; ++i) {
    if (units[i] == unit) ++count;
  }
  return count;
}

UnitCounts countUnits(std::u16string_view text, char16_t first, char16_t second) {
  const char16_t* const units = text.data();
  const std::size_t n = text.size();
  UnitCounts counts{0, 0};
  std::size_t i = 0;
#if QUIZTIDY_SSE2
  const __m128i f = _mm_set1_epi16(static_cast<std::int16_t>(first));
  const __m128i s = _mm_set1_epi16(static_cast<std::int16_t>(second));
  // As in countHits, with a pair of lane counts gathered before they could wrap.
  const auto sum = [](__m128i lanes) {
    alignas(16) std::int32_t sums[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(sums), _mm_madd_epi16(lanes, _mm_set1_epi16(1)));
    return static_cast<std::size_t>(sums[0]) + static_cast<std::size_t>(sums[1]) +
           static_cast<std::size_t>(sums[2]) + static_cast<std::size_t>(sums[3]);
  };
  while (i + kLanes <= n) {
    const std::size_t blocks = std::min<std::size_t>((n - i) / kLanes, 0x7FFF);
    __m128i firstLanes = _mm_setzero_si128();
    __m128i secondLanes = _mm_setzero_si128();
    for (std::size_t b = 0; b < blocks; ++b, i += kLanes) {
      const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
      firstLanes = _mm_sub_epi16(firstLanes, _mm_cmpeq_epi16(here, f));
      secondLanes = _mm_sub_epi16(secondLanes, _mm_cmpeq_epi16(here, s));
    }
    counts.first += sum(firstLanes);
    counts.second += sum(secondLanes);
  }
#endif
  for (; i < n; ++i) {
    if (units[i] == first) ++counts.first;
    if (units[i] == second) ++counts.second;
  }
  return counts;
}

std::size_t countPair(std::u16string_view text, char16_t first, char16_t second) {
  const char16_t* const units = text.data();
  const std::size_t n = text.size() < 1 ? 0 : text.size() - 1;  // alignments
  std::size_t count = 0;
  std::size_t i = 0;
#if QUIZTIDY_SSE2
  const __m128i f = _mm_set1_epi16(static_cast<std::int16_t>(first));
  const __m128i s = _mm_set1_epi16(static_cast<std::int16_t>(second));
  count = countHits(i, n, [&](std::size_t at) {
    return _mm_and_si128(equalUnits(units + at, f), equalUnits(units + at + 1, s));
  });
#endif
  for (; i < n; ++i) {
    if (units[i] == first && units[i + 1] == second) ++count;
  }
  return count;
}

std::size_t overwriteUnits(char16_t* units, std::size_t size, std::u16string_view from,
                           std::u16string_view to) {
  const std::size_t k = std::min(from.size(), kMaxUnitSet);
  std::size_t count = 0;
  std::size_t i = 0;
#if QUIZTIDY_SSE2
  __m128i sought[kMaxUnitSet];
  __m128i put[kMaxUnitSet];
  for (std::size_t j = 0; j < k; ++j) {
    sought[j] = _mm_set1_epi16(static_cast<std::int16_t>(from[j]));
    put[j] = _mm_set1_epi16(static_cast<std::int16_t>(to[j]));
  }
  // Four blocks a group. A group without a hit is left alone, so a text that
  // holds the units sparsely is only read; one with a hit is written back
  // whole, so that dense hits cost no branch per block. A lane counts at most
  // one hit a block, and the counts are gathered before they could wrap.
  constexpr std::size_t kGroup = 4 * kLanes;
  const auto rewrite = [&](const __m128i here, __m128i& written) {
    __m128i hits = _mm_setzero_si128();
    written = here;
    for (std::size_t j = k; j-- > 0;) {
      // Every compare reads the block as it was, so a unit written is not
      // matched again; the first entry for a unit wins, as in the plain loop.
      const __m128i hit = _mm_cmpeq_epi16(here, sought[j]);
      written = _mm_or_si128(_mm_and_si128(hit, put[j]), _mm_andnot_si128(hit, written));
      hits = _mm_or_si128(hits, hit);
    }
    return hits;
  };
  while (i + kGroup <= size) {
    const std::size_t groups = std::min<std::size_t>((size - i) / kGroup, 0x7FFF / 4);
    __m128i lanes = _mm_setzero_si128();
    for (std::size_t g = 0; g < groups; ++g, i += kGroup) {
      __m128i* const block = reinterpret_cast<__m128i*>(units + i);
      __m128i written[4];
      __m128i anyHit = _mm_setzero_si128();
      for (std::size_t b = 0; b < 4; ++b) {
        const __m128i hits = rewrite(_mm_loadu_si128(block + b), written[b]);
        lanes = _mm_sub_epi16(lanes, hits);
        anyHit = _mm_or_si128(anyHit, hits);
      }
      if (mask(anyHit) != 0) {
        for (std::size_t b = 0; b < 4; ++b) _mm_storeu_si128(block + b, written[b]);
      }
    }
    alignas(16) std::int32_t sums[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(sums), _mm_madd_epi16(lanes, _mm_set1_epi16(1)));
    count += static_cast<std::size_t>(sums[0]) + static_cast<std::size_t>(sums[1]) +
             static_cast<std::size_t>(sums[2]) + static_cast<std::size_t>(sums[3]);
  }
#endif
  for (; i < size; ++i) {
    for (std::size_t j = 0; j < k; ++j) {
      if (units[i] == from[j]) {
        units[i] = to[j];
        ++count;
        break;
      }
    }
  }
  return count;
}

PatternSearch::PatternSearch(std::u16string_view pattern) : pattern_(pattern) {
  const std::size_t m = pattern_.size();
  if (m < 2) return;
  const MaximalSuffix forward = maximalSuffix(pattern_, false);
  const MaximalSuffix backward = maximalSuffix(pattern_, true);
  const MaximalSuffix& critical = forward.start > backward.start ? forward : backward;
  split_ = critical.start;
  // When the left half recurs one period further on, the whole pattern has that
  // period; otherwise no shift shorter than the longer half can line it up again.
  periodic_ = critical.period + split_ <= m &&
              pattern_.substr(0, split_) == pattern_.substr(critical.period, split_);
  shift_ = periodic_ ? critical.period : std::max(split_, m - split_) + 1;
}

std::size_t PatternSearch::nextLong(std::u16string_view text, std::size_t from) const {
  const char16_t* const pattern = pattern_.data();
  const char16_t* const units = text.data();
  const std::size_t m = pattern_.size();
  if (text.size() < m || from > text.size() - m) return npos;
  const std::size_t lastAlignment = text.size() - m;

  // Every comparison of the right half either moves the alignment past the unit
  // it read or ends that half; the left half is read at most once per move of
  // shift_ or more. So the search reads each text unit a bounded number of times.
  std::size_t at = from;
  std::size_t known = 0;  // leading pattern units known to match at `at`
  for (;;) {
    if (known == 0) {
      at = findPair(text, at, pattern[0], pattern[m - 1], m - 1);
      if (at == npos) return npos;
    }
    std::size_t i = std::max(split_, known);
    while (i < m && pattern[i] == units[at + i]) ++i;
    if (i < m) {
      at += i - split_ + 1;
      known = 0;
    } else {
      std::size_t k = split_;
      while (k > known && pattern[k - 1] == units[at + k - 1]) --k;
      if (k <= known) return at;
      at += shift_;
      known = periodic_ ? m - shift_ : 0;
    }
    if (at > lastAlignment) return npos;
  }
}

}  // namespace quiztidy
