#include "engine/typed_bar.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/lines.h"
#include "engine/option_markers.h"
#include "engine/question_boundaries.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

// Where the "|" that the user typed stands: its line and its place there.
struct TypedBar {
  std::size_t line;
  std::size_t at;
};

bool isMathBracket(char16_t unit, bool opening) {
  return std::ranges::any_of(kMathBrackets, [&](const Brackets& pair) {
    return (opening ? pair.open : pair.close)[0] == unit;
  });
}

constexpr std::size_t kCapitalForms = 3;  // badge, inline, bracketed
constexpr std::int8_t kNoLetter = -1;

// For each line and each form, the letter of the first line from it on that
// opens option A or B in that form, or kNoLetter: whether a marker A there
// starts a run, with the B after it.
using NextAOrB = std::vector<std::array<std::int8_t, kCapitalForms>>;
NextAOrB nextAOrBOf(LineSpan lines) {
  NextAOrB next(lines.size() + 1);
  next[lines.size()].fill(kNoLetter);
  for (std::size_t i = lines.size(); i > 0; --i) {
    next[i - 1] = next[i];
    const std::optional<Opening> opening = lines[i - 1].capital();
    const auto form = opening ? static_cast<std::size_t>(opening->form) : kCapitalForms;
    if (form < kCapitalForms && opening->letter <= 1) {
      next[i - 1][form] = static_cast<std::int8_t>(opening->letter);
    }
  }
  return next;
}

// Whether `opening` is option A of a run whose B opens a line from `after` on.
bool startsRun(const std::optional<Opening>& opening, const NextAOrB& next, std::size_t after) {
  if (!opening || opening->letter != 0 || static_cast<std::size_t>(opening->form) >= kCapitalForms) {
    return false;
  }
  return next[after][static_cast<std::size_t>(opening->form)] == 1;
}

// The typed "|" among the lines, if any: alone on its line, or before the
// first question's option A (the stem's first line is never one) with option
// A of a run after it, its form and the B after it. Every "|" after that is
// the text's own ("则 $|A B|=$", "$|PQ|$"). One pass: each line is read once,
// its brackets counted as the "|" go by.
std::optional<TypedBar> typedBarOf(LineSpan lines) {
  if (std::ranges::none_of(lines, [](const LineRecord& line) {
        return line.text.find(kStemEndMark) != kNpos;
      })) {
    return std::nullopt;
  }
  const NextAOrB next = nextAOrBOf(lines);
  // The stem's first line never opens an option ("A、B两地相距…").
  const std::size_t stemStart = stemStartOf(lines, 0, lines.size());
  std::size_t before = 0;  // "|" before this one
  bool pastFirstA = false;  // only a bar alone on its line is typed after the first A
  for (std::size_t i = 0; i < lines.size(); ++i) {
    pastFirstA = pastFirstA || (i != stemStart && startsRun(lines[i].capital(), next, i + 1));
    const std::u16string_view line = lines[i].text;
    if (line.find(kStemEndMark) == kNpos) continue;
    int open = 0;  // brackets opened on the line before the "|" and not closed
    for (std::size_t at = 0; at < line.size(); ++at) {
      const char16_t unit = line[at];
      if (isMathBracket(unit, true)) ++open;
      if (isMathBracket(unit, false) && open > 0) --open;
      if (unit != kStemEndMark[0]) continue;
      const std::u16string_view right = trimSpaces(line.substr(at + 1));
      const bool alone = at == 0 && right.empty();
      const bool beforeOptions =
          // Options follow a typed bar from A on; "P(A|B)" holds the marker "B)".
          (!right.empty() && startsRun(openingOf(right), next, i + 1)) ||
          // An absolute value "|a-b|" that ends a line is closed: an odd number before it.
          (right.empty() && before % 2 == 0 && i + 1 < lines.size() &&
           startsRun(lines[i + 1].capital(), next, i + 2));
      const bool typed = open == 0 && (alone || (!pastFirstA && beforeOptions));
      if (typed) return TypedBar{i, at};
      ++before;
    }
  }
  return std::nullopt;
}

}  // namespace

LineRecords linesAroundBar(std::u16string_view text, std::optional<std::size_t>& beforeBar) {
  LineRecords lines = recordsOf(text);
  const std::optional<TypedBar> bar = typedBarOf(lines);
  if (!bar) return lines;
  const std::u16string_view line = lines[bar->line].text;
  const std::u16string_view left = trimSpaces(line.substr(0, bar->at));
  const std::u16string_view right = trimSpaces(line.substr(bar->at + kStemEndMark.size()));
  const auto place = static_cast<std::ptrdiff_t>(bar->line);
  lines.erase(lines.begin() + place);
  if (!right.empty()) lines.insert(lines.begin() + place, recordOf(right));
  if (!left.empty()) lines.insert(lines.begin() + place, recordOf(left));
  beforeBar = bar->line + (left.empty() ? 0 : 1);
  return lines;
}

}  // namespace quiztidy
