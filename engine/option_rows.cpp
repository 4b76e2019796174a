#include "engine/option_rows.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/option_markers.h"
#include "engine/panel_words.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

// Where each row of options in line `line` is cut by today's marks: the start
// of the label of each letter after the first; none when the line is no row.
std::vector<std::size_t> markedRowCuts(const LineRecord& line) {
  std::vector<std::size_t> cuts;
  for (const LetterCase letterCase : {LetterCase::Capital, LetterCase::Lower}) {
    const std::optional<Opening> opening = line.opening(letterCase);
    if (!opening || opening->form != MarkerForm::Inline) continue;
    std::size_t start = 0;
    for (std::size_t letter = opening->letter;; ++letter) {
      const std::size_t cut = nextLabelIn(line.text.substr(start), letter, letterCase);
      if (cut == kNpos) break;
      start += cut;
      cuts.push_back(start);
    }
    break;
  }
  return cuts;
}

// A row of labels one space apart ends no sentence inside a label's text.
constexpr std::u16string_view kSentenceMarksInRow = u"。；;！？!?";
// Rows of labels one space apart: three labels or more, or two beside a row
// of the next two letters, or a judgment question's two words.
constexpr std::size_t kLabelsOfRow = 3;

struct SpacedRow {
  std::vector<std::size_t> cuts;  // the start of each label after the first
  std::size_t letter = 0;         // the first label's letter
};

SpacedRow spacedRowOf(const LineRecord& line) {
  for (const LetterCase letterCase : {LetterCase::Capital, LetterCase::Lower}) {
    const std::optional<Opening> opening = line.opening(letterCase);
    if (!opening || opening->form != MarkerForm::Inline) continue;
    return {spacedLabelsIn(line.text, letterCase), opening->letter};
  }
  return {};
}

// "A. 正确 B. 错误": the two words of a judgment question, each after its label.
bool isJudgmentRow(std::u16string_view text, std::size_t cut) {
  const auto wordOf = [](std::u16string_view label) {
    const std::size_t mark = label.find_first_of(u" .．、，,:：)）");
    const std::u16string_view word = mark == kNpos ? label : trimSpaces(label.substr(mark + 1));
    return std::ranges::find(kJudgmentWords, word) - std::begin(kJudgmentWords);
  };
  const auto first = wordOf(trimSpaces(text.substr(1, cut - 1)));
  return first % 2 == 0 && first + 1 < std::ssize(kJudgmentWords) &&
         wordOf(text.substr(cut + 1)) == first + 1;
}

// Where the row of labels one space apart of line `i` of `lines` is cut;
// none when the line is no such row.
std::vector<std::size_t> spacedRowCuts(LineSpan lines, std::size_t i) {
  SpacedRow row = spacedRowOf(lines[i]);
  const std::u16string_view text = lines[i].text;
  if (row.cuts.empty() || text.find_first_of(kSentenceMarksInRow) != kNpos) return {};
  if (row.cuts.size() + 1 >= kLabelsOfRow) return std::move(row.cuts);
  if (row.cuts.size() + 1 != 2) return {};
  const auto pairs = [&](std::size_t other, std::size_t letter) {
    if (other >= lines.size()) return false;
    const SpacedRow next = spacedRowOf(lines[other]);
    return next.cuts.size() == 1 && next.letter == letter;
  };
  const bool beside =
      pairs(i + 1, row.letter + 2) || (i > 0 && row.letter >= 2 && pairs(i - 1, row.letter - 2));
  if (beside || isJudgmentRow(text, row.cuts.front())) return std::move(row.cuts);
  return {};
}

// Where the row of line `i` of `lines` is cut: by today's marks, or as a row
// of labels one space apart where that cuts more ("A．异戊烯基焦磷酸 B．蛋氨酸
// C．色氨酸 D．1-氨基…", whose D no mark's rule finds). A row one space apart is
// none after an explanation heading of the same question ("【解答】A．表述正确；
// B．…" is the explanation's).
std::vector<std::size_t> rowCuts(LineSpan lines, std::size_t i, bool explaining) {
  std::vector<std::size_t> cuts = markedRowCuts(lines[i]);
  if (explaining) return cuts;
  std::vector<std::size_t> spaced = spacedRowCuts(lines, i);
  return spaced.size() > cuts.size() ? spaced : cuts;
}

}  // namespace

LineRecords cutRows(const LineRecords& lines, const std::vector<bool>& whole,
                    std::vector<std::uint32_t>& origin) {
  origin.clear();
  LineRecords pieces;
  bool explaining = false;  // after an explanation heading, until the next question's number
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].number != LineRecord::kNoNumber) explaining = false;
    if (lines[i].heading != HeadingForm::None) explaining = true;
    const std::vector<std::size_t> cuts =
        whole[i] ? std::vector<std::size_t>{} : rowCuts(lines, i, explaining);
    if (cuts.empty() && pieces.empty()) continue;
    if (pieces.empty()) {
      pieces.reserve(lines.size() + cuts.size());
      pieces.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(i));
      for (std::size_t k = 0; k < i; ++k) origin.push_back(static_cast<std::uint32_t>(k));
    }
    const std::u16string_view text = lines[i].text;
    std::size_t start = 0;
    for (const std::size_t cut : cuts) {
      pieces.push_back(recordOf(trimSpaces(text.substr(start, cut - start))));
      origin.push_back(static_cast<std::uint32_t>(i));
      start = cut;
    }
    pieces.push_back(start == 0 ? lines[i] : recordOf(text.substr(start)));
    origin.push_back(static_cast<std::uint32_t>(i));
  }
  return pieces;
}

}  // namespace quiztidy
